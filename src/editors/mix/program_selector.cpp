/*
 * Builds a window that picks one mix channel's bank and program from a channel combo, five bank
 * buttons, a card-bank combo and a wrapping list of program names. Each user pick is written
 * through context_.edits as the channel's Bank or Program field, and showChannel then redraws
 * every control from the shared mix state. The filling_ counter silences the controls' own change
 * signals while the code sets them, and editing_ keeps the selector's own writes from reaching
 * fieldChanged as outside changes. setChannel records the bank and program that restore() writes
 * back.
 */
#include "editors/mix/program_selector.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <optional>

#include "editors/program/controls/value_control.h"
#include "model/mix.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

// Number of card entries offered when the model is below 2; models from 2 up get 8.
constexpr int kCardBanks = 16;
// Bank number of the first card entry: card entry k is bank k + 5, so entry 0 is bank 5 and entry
// 15 is bank 20.
constexpr int kFirstCardBank = 5;

// Looks a mix channel field up by name; the assert only stops a name the table lacks in debug
// builds.
const MixChannelField& channelField(const char* name) {
  const MixChannelField* f = findMixChannelField(name);
  Q_ASSERT(f);
  return *f;
}

// The list entry as shown: the cache's 15 characters without trailing blanks.
QString entryText(const std::string& entry) {
  // Latin-1 maps each byte to one character, so a 15-byte entry gives 15 characters before the
  // trailing blanks are chopped.
  QString text = QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

// Models 3 and 4 relabel the fifth bank button from "Gen Midi" to "Preset 4".
bool fourPresetBanks(int model) { return model == 3 || model == 4; }

}  // namespace

ProgramSelector::ProgramSelector(AppContext& context, std::function<void(int bank)> loadNames, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), loadNames_(std::move(loadNames)) {
  setObjectName("selprgm");
  setWindowTitle("Select Program (Mix Chn 1)");
  // 7410 x 4590 twips at least.
  setMinimumSize(494, 306);
  resize(620, 420);
  // Listening lets edits made elsewhere to the shown channel redraw the window; the destructor
  // removes the listener again.
  if (context_.edits) context_.edits->addListener(this);
  const int model = context_.state.qsModel();

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  fschan_ = new QComboBox(this);
  fschan_->setObjectName("fschan");
  fschan_->setToolTip("Switch to over Channels");
  fschan_->setAccessibleName("Mix channel");
  for (int c = 1; c <= kMixChannels; ++c) fschan_->addItem(QString("Chn %1").arg(c));
  top->addWidget(fschan_);

  const char* const captions[kBankButtons] = {"User Bank", "Preset 1", "Preset 2", "Preset 3", "Gen Midi"};
  const char* const tips[kBankButtons] = {
      "Select Program from User Bank", "Select Program from Preset 1 Bank",
      "Select Program from Preset 2 Bank", "Select Program from Preset 3 Bank",
      "Select Program from General Midi Bank"};
  for (int i = 0; i < kBankButtons; ++i) {
    auto* button = new QPushButton(captions[i], this);
    button->setObjectName(QString("bank%1").arg(i));
    button->setToolTip(tips[i]);
    // Capturing i ties each button to its bank index 0..4, which chooseBank writes as the
    // channel's Bank.
    connect(button, &QPushButton::clicked, this, [this, i] { chooseBank(i); });
    bankButtons_[static_cast<std::size_t>(i)] = button;
    top->addWidget(button);
  }
  if (fourPresetBanks(model)) {
    bankButtons_[4]->setText("Preset 4");
    bankButtons_[4]->setToolTip("Select Program from Preset 4");
  }
  cardCombo_ = new QComboBox(this);
  cardCombo_->setObjectName("CardCombo");
  cardCombo_->setToolTip("Select Program from a Card Bank");
  cardCombo_->setAccessibleName("Card bank");
  // With 8 entries the combo reaches banks 5..12, with 16 entries banks 5..20.
  const int cards = model >= 2 ? 8 : kCardBanks;
  for (int k = 1; k <= cards; ++k) cardCombo_->addItem(QString("CARD Bn.%1").arg(k));
  cardCombo_->setPlaceholderText("CARD Bn.");
  // No entry is current at start, so the placeholder shows until markBank selects the channel's
  // card bank.
  cardCombo_->setCurrentIndex(-1);
  top->addWidget(cardCombo_);
  top->addStretch(1);
  layout->addLayout(top);

  prglist_ = new QListWidget(this);
  prglist_->setObjectName("prglist");
  prglist_->setAccessibleName("Programs of the bank");
  prglist_->setFlow(QListView::LeftToRight);
  prglist_->setWrapping(true);
  prglist_->setResizeMode(QListView::Adjust);
  prglist_->setUniformItemSizes(true);
  prglist_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  prglist_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(prglist_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  restore_ = new QPushButton("Restore", this);
  restore_->setObjectName("SSCommand1");
  restore_->setToolTip("Back to the bank and program the channel had when it was chosen");
  done_ = new QPushButton("Done", this);
  done_->setObjectName("SSCommand2");
  bottom->addWidget(restore_);
  bottom->addWidget(done_);
  layout->addLayout(bottom);

  // The filling_ guard stops showChannel's own index change from re-entering setChannel and
  // overwriting the saved bank and program.
  connect(fschan_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (filling_ > 0 || index < 0) return;
    setChannel(index);
  });
  // activated fires only on a user pick, so markBank setting the index writes no bank.
  connect(cardCombo_, &QComboBox::activated, this, [this](int index) { chooseCard(index); });
  // Refilling or reselecting in showChannel and fillPrograms fires this with filling_ raised, so
  // only a user's row change sends a Program edit.
  connect(prglist_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ > 0 || row < 0) return;
    chooseProgram(row);
  });
  connect(restore_, &QPushButton::clicked, this, [this] { restore(); });
  connect(done_, &QPushButton::clicked, this, [this] { done(); });
  tools::installNotePlayer(this);
  // Room for five columns of whole names.
  const int column = prglist_->fontMetrics().horizontalAdvance("127  Mmmmmmmmmm") + 16;
  resize(std::max(width(), 5 * column + 60), height());
  // Runs after every connection exists; it stores channel 0's bank and program for Restore and
  // draws them.
  setChannel(0);
}

ProgramSelector::~ProgramSelector() {
  if (context_.edits) context_.edits->removeListener(this);
}

MixChannel& ProgramSelector::mixChannel() {
  // Indexing relies on setChannel keeping channel_ in 0..kMixChannels-1.
  return context_.state.mix.Channel[static_cast<std::size_t>(channel_)];
}

void ProgramSelector::setChannel(int channel) {
  // An out-of-range channel leaves the current channel and the saved values untouched.
  if (channel < 0 || channel >= kMixChannels) return;
  channel_ = channel;
  // The pair is saved at each channel switch, so Restore goes back to the values the channel had
  // when it was switched to.
  savedBank_ = mixChannel().Bank;
  savedProgram_ = mixChannel().Program;
  setWindowTitle(QString("Select Program (Mix Chn %1)").arg(channel + 1));
  showChannel();
  if (channelShown_) channelShown_(channel);
}

void ProgramSelector::showChannel() {
  // Raising filling_ for the whole redraw makes the signals fired by the setters below do nothing.
  ++filling_;
  std::optional<EditPath::Filling> edits;
  // The Filling scope on the edit path is held until the redraw returns, alongside filling_.
  if (context_.edits) edits.emplace(*context_.edits);
  fschan_->setCurrentIndex(channel_);
  const int bank = mixChannel().Bank;
  markBank(bank);
  fillPrograms(bank);
  const int program = mixChannel().Program;
  // A program outside the list's rows, such as -1 or 130, clears the selection instead of pointing
  // at a row.
  prglist_->setCurrentRow(program >= 0 && program < prglist_->count() ? program : -1);
  if (prglist_->currentItem()) prglist_->scrollToItem(prglist_->currentItem());
  --filling_;
}

void ProgramSelector::markBank(int bank) {
  // Reset first, so a bank matching neither a button nor a card entry leaves markedBank_ at -1.
  markedBank_ = -1;
  for (int i = 0; i < kBankButtons; ++i) {
    const bool marked = i == bank;
    bankButtons_[static_cast<std::size_t>(i)]->setStyleSheet(marked ? "color: #d01010; font-weight: bold;" : "");
    if (marked) markedBank_ = i;
  }
  // Bank 7 gives card entry 2; banks 0..4 give a negative entry, and with 8 cards bank 13 gives 8,
  // past the count, so neither marks a card.
  const int card = bank - kFirstCardBank;
  const bool cardMarked = card >= 0 && card < cardCombo_->count();
  ++filling_;
  // filling_ counts, so this nested raise inside showChannel's is harmless.
  cardCombo_->setCurrentIndex(cardMarked ? card : -1);
  --filling_;
  cardCombo_->setStyleSheet(cardMarked ? "color: #d01010; font-weight: bold;" : "");
  if (cardMarked) markedBank_ = bank;
}

void ProgramSelector::fillPrograms(int bank) {
  ++filling_;
  prglist_->clear();
  // A bank outside 0..kBankCount-1 leaves the list empty.
  if (bank >= 0 && bank < kBankCount) {
    auto& names = context_.state.programNames[static_cast<std::size_t>(bank)];
    // A list not loaded yet, or a user or card bank whose first entry is
    // still a bare number, is loaded first.
    if (loadNames_ && (names.size() < static_cast<std::size_t>(kProgramsPerBank) ||
                       (bank != 1 && bank != 2 && bank != 3 && bank != 4 && names[0].size() < 4)))
      loadNames_(bank);
    // Names the loader did not provide fall back to the zero-padded number: program 7 shows "07",
    // program 100 shows "100".
    for (int p = 0; p < kProgramsPerBank; ++p)
      prglist_->addItem(static_cast<std::size_t>(p) < names.size()
                            ? entryText(names[static_cast<std::size_t>(p)])
                            : QString("%1").arg(p, 2, 10, QChar('0')));
  }
  // The grid depends on the viewport width, so it is recomputed after every refill.
  fitList();
  --filling_;
}

void ProgramSelector::fitList() {
  // Five columns over the list's width.
  const int width = prglist_->viewport()->width();
  const QFontMetrics metrics(prglist_->font());
  // Each cell is a fifth of the viewport minus one pixel, never under 40: a 600-pixel viewport
  // gives 119-pixel cells, each the line height plus 6 high.
  prglist_->setGridSize(QSize(std::max(40, width / 5 - 1), metrics.height() + 6));
}

void ProgramSelector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The viewport width follows the window, so the grid is refitted on every resize.
  fitList();
}

void ProgramSelector::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The viewport width is only final once the window is shown.
  fitList();
}

void ProgramSelector::chooseBank(int bank) {
  // Calls during a redraw and indexes outside 0..4 are ignored.
  if (filling_ > 0 || bank < 0 || bank >= kBankButtons) return;
  if (context_.edits) {
    ++editing_;
    // editing_ keeps fieldChanged from redrawing during the write; showChannel below redraws once
    // from the updated state.
    context_.edits->set(EditField::mixChannelField(channel_, channelField("Bank")), bank, true);
    --editing_;
  }
  // Without an edit path nothing is written, so this redraws the unchanged bank.
  showChannel();
}

void ProgramSelector::chooseCard(int entry) {
  if (filling_ > 0 || entry < 0 || entry >= cardCombo_->count()) return;
  if (context_.edits) {
    ++editing_;
    // Entry 0 writes bank 5, entry 3 writes bank 8.
    context_.edits->set(EditField::mixChannelField(channel_, channelField("Bank")), entry + kFirstCardBank, true);
    --editing_;
  }
  showChannel();
}

void ProgramSelector::chooseProgram(int program) {
  if (filling_ > 0 || program < 0 || program >= kProgramsPerBank) return;
  if (context_.edits) {
    ++editing_;
    context_.edits->set(EditField::mixChannelField(channel_, channelField("Program")), program, true);
    --editing_;
  }
  ++filling_;
  // A user's click already set the row; the check serves direct calls, and filling_ keeps the row
  // change from calling back here.
  if (prglist_->currentRow() != program) prglist_->setCurrentRow(program);
  --filling_;
}

void ProgramSelector::restore() {
  if (context_.edits) {
    ++editing_;
    // The Step object spans both the Bank and the Program write and ends when this block closes.
    EditPath::Step step(*context_.edits);
    context_.edits->set(EditField::mixChannelField(channel_, channelField("Bank")), savedBank_);
    context_.edits->set(EditField::mixChannelField(channel_, channelField("Program")), savedProgram_);
    --editing_;
  }
  showChannel();
}

void ProgramSelector::done() {
  hide();
  // The window is only hidden; the callback runs only in Edit Program in Mix mode and when one is
  // set.
  if (context_.state.qsMode == QsMode::EditProgramInMix && doneInMix_) doneInMix_(channel_);
}

void ProgramSelector::fieldChanged(const EditField& field, int) {
  // The selector's own writes and edits of other records are skipped; only a change to a field of
  // the shown channel redraws.
  if (editing_ || field.record != EditRecord::Mix) return;
  if (field.mixChannel && field.channel == channel_) showChannel();
}

void ProgramSelector::recordChanged(EditRecord record) {
  // A whole mix record change redraws the current channel; the values saved for Restore stay as
  // they were.
  if (record == EditRecord::Mix) showChannel();
}

}  // namespace vantor
