/*
 * Runs a modal dialog that writes the current program, mix or effects into a user-bank slot
 * through Transfers, then listens to Transfers for the result. Each time the dialog is shown,
 * activate sets the title from purposeTitle, fills the rename field and reselects the first bank
 * row, so chooseBank refills the slot list from the Session names. OK calls write, which sets
 * waiting_ and passes the chosen slot and an optional name to Transfers. writeFinished then
 * accepts the dialog, while transferEnded only re-enables OK. Both callbacks do nothing unless
 * waiting_ is set.
 */
#include "app/write_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/bank_cache.h"
#include "midi/transfer_records.h"

namespace vantor {

namespace {

// Passes the length explicitly, so the result has one character per byte, embedded zero bytes
// included, and a byte above 127 keeps its Latin-1 code point.
QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// Strips only trailing spaces: "Piano   " becomes "Piano", while leading spaces and tabs stay.
std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The user bank's list lines, completed with the default entries.
std::vector<std::string> userLines(const std::vector<std::string>& names, files::DumpKind kind) {
  std::vector<std::string> lines = files::defaultNameCacheEntries(kind);
  for (std::size_t k = 0; k < names.size() && k < lines.size(); ++k) lines[k] = names[k];
  return lines;
}

}  // namespace

// Transfers and its Session are held by reference, so both must outlive the dialog; the Session is
// reread on every show.
WriteDialog::WriteDialog(Transfers& transfers, Purpose purpose, QWidget* parent)
    : QDialog(parent), transfers_(transfers), state_(transfers.state()), purpose_(purpose) {
  setWindowTitle(QStringLiteral("Save"));
  setModal(true);
  setSizeGripEnabled(false);

  // Row 0 is the user bank; chooseBank leaves the slot list empty for rows 1-8.
  banks_ = new QListWidget(this);
  for (const char* entry : {"UB", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"})
    banks_->addItem(QString::fromLatin1(entry));
  slots_ = new QListWidget(this);
  renameLabel_ = new QLabel(QStringLiteral("Name"), this);
  rename_ = new QLineEdit(this);
  rename_->setMaxLength(15);
  renameButton_ = new QPushButton(QStringLiteral(">>Rename"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  // OK stays off until updateOk sees the user bank and a selected slot.
  ok_->setEnabled(false);

  connect(banks_, &QListWidget::currentRowChanged, this, [this](int row) { chooseBank(row); });
  connect(slots_, &QListWidget::currentRowChanged, this, [this] { updateOk(); });
  connect(renameButton_, &QPushButton::clicked, this, [this] { rename(); });
  connect(ok_, &QPushButton::clicked, this, [this] { write(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });

  auto* lists = new QHBoxLayout;
  lists->addWidget(banks_, 1);
  lists->addWidget(slots_, 4);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(renameLabel_);
  nameRow->addWidget(rename_, 1);
  nameRow->addWidget(renameButton_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(nameRow);
  layout->addLayout(buttons);

  // The destructor removes this registration, so Transfers never calls back into a destroyed
  // dialog.
  transfers_.addListener(this);
}

WriteDialog::~WriteDialog() { transfers_.removeListener(this); }

QString WriteDialog::purposeTitle() const {
  switch (purpose_) {
    case Purpose::Program: {
      const std::string name = transfer_records::currentProgramName(state_);
      // In program-in-mix editing the title names the 1-based channel: editChannel 0 shows as
      // "Chn: 1".
      if (state_.qsMode == QsMode::EditProgramInMix)
        return QStringLiteral("Write Program Chn: ") + QString::number(state_.editChannel + 1) +
               QStringLiteral(" : ") + latin1(name) + QStringLiteral(" to QS");
      return QStringLiteral("Write Program : ") + latin1(name) + QStringLiteral(" to QS");
    }
    case Purpose::Mix:
      return QStringLiteral("Write Mix : ") + latin1(transfer_records::currentMixName(state_)) +
             QStringLiteral(" to QS");
    case Purpose::Effects:
      break;
  }
  // Effects writes keep the current title, which is "Save" until something else sets it.
  return windowTitle();
}

void WriteDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs on every show, so reopening rereads the names and clears a stale waiting_.
  activate();
}

void WriteDialog::activate() {
  setWindowTitle(purposeTitle());
  const bool effects = purpose_ == Purpose::Effects;
  renameLabel_->setVisible(!effects);
  rename_->setVisible(!effects);
  renameButton_->setVisible(!effects);
  if (!effects) {
    const std::string name = purpose_ == Purpose::Mix ? transfer_records::currentMixName(state_)
                                                      : transfer_records::currentProgramName(state_);
    // The field gets the name without its padding; an empty field at write time keeps the current
    // name.
    rename_->setText(latin1(trimmedRight(name)));
  }
  waiting_ = false;
  // Stepping through -1 makes currentRowChanged fire even if row 0 was already current, so the
  // slot list is rebuilt from the current Session each time.
  banks_->setCurrentRow(-1);
  banks_->setCurrentRow(0);
}

void WriteDialog::chooseBank(int row) {
  slots_->clear();
  if (row == 0) {
    std::vector<std::string> lines;
    int current = 0;
    switch (purpose_) {
      case Purpose::Program:
        lines = userLines(state_.programNames[0], files::DumpKind::Program);
        // When editing a program inside a mix, the preselected slot is the program of the edited
        // channel rather than programNumber.
        current = state_.qsMode == QsMode::EditProgramInMix
                      ? transfer_records::mixChannelProgram(state_, state_.editChannel)
                      : state_.programNumber;
        break;
      case Purpose::Mix:
        lines = userLines(state_.mixNames[0], files::DumpKind::Mix);
        current = state_.mixNumber;
        break;
      case Purpose::Effects:
        lines = userLines(state_.programNames[0], files::DumpKind::Program);
        // Effects slots are listed under the program names with "- FX" added; outside program mode
        // slot 0 is preselected.
        for (auto& line : lines) line += "- FX";
        current = state_.qsMode == QsMode::Program ? state_.programNumber : 0;
        break;
    }
    for (const auto& line : lines) slots_->addItem(latin1(line));
    // An out-of-range number, such as -1, leaves no slot selected, so OK stays off until the user
    // picks one.
    if (current >= 0 && current < slots_->count()) slots_->setCurrentRow(current);
  }
  // The card entries offer no slots.
  updateOk();
}

void WriteDialog::updateOk() {
  ok_->setEnabled(!waiting_ && banks_->currentRow() == 0 && slots_->currentRow() >= 0);
}

std::string WriteDialog::renameText() const {
  const QByteArray bytes = rename_->text().toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Renames through Transfers without writing; Effects has no rename field, so nothing happens for
// it.
void WriteDialog::rename() {
  if (purpose_ == Purpose::Program)
    transfers_.renameProgram(renameText());
  else if (purpose_ == Purpose::Mix)
    transfers_.renameMix(renameText());
}

void WriteDialog::write() {
  const int slot = slots_->currentRow();
  if (banks_->currentRow() != 0 || slot < 0) return;
  // An empty name field keeps the current name.
  std::optional<std::string> name;
  if (!rename_->text().isEmpty()) name = renameText();
  // Setting waiting_ before the call disables OK for the whole write and lets writeFinished accept
  // the dialog.
  waiting_ = true;
  starting_ = true;  // what the write replaces ends meanwhile; that is not ours
  updateOk();
  switch (purpose_) {
    case Purpose::Program: transfers_.writeProgram(slot, name); break;
    case Purpose::Mix: transfers_.writeMix(slot, name); break;
    case Purpose::Effects: transfers_.writeEffects(slot); break;
  }
  // Only transfer ends reported after the write call has returned can release waiting_.
  starting_ = false;
}

void WriteDialog::cancel() {
  waiting_ = false;
  // waiting_ is cleared first, so a writeFinished caused by the cancel does not also accept the
  // dialog.
  transfers_.cancelWrite();
  reject();
}

void WriteDialog::writeFinished() {
  // A finish while no write of this dialog is pending, for example after cancel, is ignored.
  if (!waiting_) return;
  waiting_ = false;
  accept();
}

void WriteDialog::transferEnded(TransferEnd why) {
  // why is not inspected: any end reported while waiting, outside the write call, re-enables OK.
  if (!waiting_ || starting_) return;
  // No answer came: the dialog stays open for another try.
  waiting_ = false;
  updateOk();
}

}  // namespace vantor
