/*
 * Implements the modal Mix Loader, which gathers one mix with its sixteen programs and its effects
 * dump into mix_, loaderPrograms_ and effects_. Get fills them through MixLoader, whose callbacks
 * (loaderStatus, loaderMix, loaderProgram, loaderComplete, loaderEnded) update the view. Load
 * fills them from a file and also sends the mix to the edit buffer. complete() decides whether
 * Save and Write are enabled. Each channel has a destination slot in the user bank: the scroll bar
 * moves all of them together, and choosing a channel then clicking a list entry moves one. finish
 * detaches and closes the loader once, whichever closing path runs first.
 */
#include "editors/mix/mix_loader_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/program/program_panel.h"
#include "library/bank_cache.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"
#include "model/mix.h"

namespace vantor {

namespace {

// Each filter is a description and a pattern, separated by '|'.
const char* const kFilter = "Single QS Mix (*.qmp)|*.qmp|Sysex (*.syx)|*.syx|All files (*.*)|*.*|";
const files::ui::FileDialogSpec kLoadSpec{files::ui::DialogMode::Open, "QS Mix with Programs", kFilter, "qmp",
                                          files::ui::FolderSlot::MixFile};
const files::ui::FileDialogSpec kSaveSpec{files::ui::DialogMode::Save, "Save Mix with Programs ", kFilter, "qmp",
                                          files::ui::FolderSlot::MixFile};

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Names are padded with trailing spaces, and these are removed for display.
QString entryText(const std::string& entry) {
  QString text = latin1(entry);
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

}  // namespace

MixLoaderWindow::MixLoaderWindow(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), context_(context) {
  setObjectName("MixQS");
  setWindowTitle("Mix Loader");
  setModal(true);
  // A loader exists only with a transfer layer, and Get is disabled without one.
  if (context_.transfers) loader_ = std::make_unique<MixLoader>(*context_.transfers, this);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  const auto button = [&](const char* caption, const char* name, const char* tip) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Auto-default is off, so Enter in the name field does not press one of these buttons.
    b->setAutoDefault(false);
    top->addWidget(b);
    return b;
  };
  get_ = button("Get", "SSCommand1", "Receive current Mix with all Programs and Effect");
  load_ = button("Load", "SSCommand2", "Load from disk current Mix with all Programs and Effect");
  save_ = button("Save", "SSCommand5", "Save to disk current Mix with all Programs and Effect");
  write_ = button("Write", "SSCommand4", "Send and Write Mix with all Programs and Effect to QS");
  get_->setEnabled(loader_ != nullptr);
  mixCap_ = new QLineEdit(this);
  mixCap_->setObjectName("MixCap");
  // Ten characters, the same length mixToWrite cuts and pads the name to.
  mixCap_->setMaxLength(10);
  mixCap_->setAccessibleName("Mix name");
  top->addWidget(new QLabel("Mix:", this));
  top->addWidget(mixCap_, 1);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(1);
  grid->addWidget(new QLabel("Chn", this), 0, 0);
  grid->addWidget(new QLabel("Program", this), 0, 1);
  grid->addWidget(new QLabel("Destination", this), 0, 2);
  for (int c = 0; c < kChannels; ++c) {
    const QString n = QString::number(c + 1);
    grid->addWidget(new QLabel(n, this), c + 1, 0);
    auto* program = new QLabel(this);
    program->setObjectName(QString("SSp_%1").arg(c));
    program->setToolTip("Program on Chn " + n);
    program->setFrameShape(QFrame::Panel);
    program->setFrameShadow(QFrame::Sunken);
    program->setMinimumWidth(program->fontMetrics().horizontalAdvance(QString(12, 'M')));
    programs_[static_cast<std::size_t>(c)] = program;
    auto* destination = new ClickPanel(this);
    destination->setObjectName(QString("Des_%1").arg(c));
    destination->setToolTip("Chn " + n + " Destination ");
    destination->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    destination->setMinimumWidth(destination->fontMetrics().horizontalAdvance(QString(14, 'M')));
    destinationPanels_[static_cast<std::size_t>(c)] = destination;
    auto* check = new QCheckBox(this);
    check->setObjectName(QString("Check1_%1").arg(c));
    // By default every channel's program is included in a write.
    check->setChecked(true);
    check->setToolTip("Include Program when dumping");
    check->setAccessibleName("Include program of channel " + n);
    checks_[static_cast<std::size_t>(c)] = check;
    grid->addWidget(program, c + 1, 1);
    grid->addWidget(destination, c + 1, 2);
    grid->addWidget(check, c + 1, 3);
    connect(destination, &ClickPanel::clicked, this, [this, c] { selectDestination(c); });
  }
  middle->addLayout(grid);
  vscroll1_ = new QScrollBar(Qt::Vertical, this);
  vscroll1_->setObjectName("VScroll1");
  // The range 0..112 with sixteen channels keeps the top destination at 112 + 15 = 127, the last
  // slot.
  vscroll1_->setRange(0, 112);
  vscroll1_->setPageStep(16);
  vscroll1_->setToolTip("Moves every destination through the user bank");
  middle->addWidget(vscroll1_);
  prglist_ = new QListWidget(this);
  prglist_->setObjectName("prglist");
  prglist_->setToolTip("Destination Select");
  prglist_->setMinimumWidth(prglist_->fontMetrics().horizontalAdvance(QString(16, 'M')));
  middle->addWidget(prglist_, 1);
  layout->addLayout(middle);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Mix destination:", this));
  combo1_ = new QComboBox(this);
  combo1_->setObjectName("Combo1");
  combo1_->setToolTip("Mix Destination");
  bottom->addWidget(combo1_, 1);
  auto* fxLabel = new QLabel("Mix FX Channel :", this);
  bottom->addWidget(fxLabel);
  fschan_ = new QComboBox(this);
  fschan_->setObjectName("fschan");
  fschan_->setToolTip("Effect from Program on selected Chn will be Used For Entire MIX.");
  fxLabel->setBuddy(fschan_);
  for (int c = 1; c <= kChannels; ++c) fschan_->addItem(QString("Chn %1").arg(c));
  bottom->addWidget(fschan_);
  layout->addLayout(bottom);

  auto* statusRow = new QHBoxLayout;
  stat_ = new QLabel(this);
  stat_->setObjectName("Stat");
  stat_->setFrameShape(QFrame::Panel);
  stat_->setFrameShadow(QFrame::Sunken);
  statusRow->addWidget(stat_, 1);
  exit_ = new QPushButton("Exit", this);
  exit_->setObjectName("SSCommand9");
  exit_->setAutoDefault(false);
  statusRow->addWidget(exit_);
  layout->addLayout(statusRow);

  connect(get_, &QPushButton::clicked, this, [this] { get(); });
  connect(load_, &QPushButton::clicked, this, [this] { load(); });
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  connect(write_, &QPushButton::clicked, this, [this] { write(); });
  connect(exit_, &QPushButton::clicked, this, [this] { reject(); });
  connect(vscroll1_, &QScrollBar::valueChanged, this, [this](int v) { setDestinationScroll(v); });
  connect(prglist_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { chooseDestinationProgram(prglist_->row(item)); });

  // Save and Write stay disabled until a complete set of data is present.
  setComplete(false);
  fillLists();
}

// Destruction also ends any running receive.
MixLoaderWindow::~MixLoaderWindow() { finish(); }

bool MixLoaderWindow::complete() const {
  // Every piece must have exactly its dump length. An empty mix_ or any short program gives false.
  if (mix_.size() != kMixDumpLength || effects_.size() != midi::kEffectsDumpLength) return false;
  for (const auto& p : loaderPrograms_)
    if (p.size() != midi::kProgramDumpLength) return false;
  return true;
}

void MixLoaderWindow::setComplete(bool on) {
  save_->setEnabled(on);
  // Write additionally needs the transfer layer.
  write_->setEnabled(on && context_.transfers);
}

void MixLoaderWindow::fillLists() {
  AppState& state = context_.state;
  // The user bank's names (read from their cache when not loaded yet).
  auto& programNames = state.programNames[0];
  // A bank's name list shorter than a full bank is replaced from its on-disk cache.
  if (programNames.size() < static_cast<std::size_t>(kProgramsPerBank))
    programNames = files::loadNameCache(context_.home, files::DumpKind::Program, 0).entries;
  auto& mixNames = state.mixNames[0];
  if (mixNames.size() < static_cast<std::size_t>(kMixesPerBank))
    mixNames = files::loadNameCache(context_.home, files::DumpKind::Mix, 0).entries;
  prglist_->clear();
  for (const auto& name : programNames) prglist_->addItem(entryText(name));
  combo1_->clear();
  for (const auto& name : mixNames) combo1_->addItem(entryText(name));
  // The mix destination starts at the current mix number when the list has that entry.
  if (state.mixNumber >= 0 && state.mixNumber < combo1_->count()) combo1_->setCurrentIndex(state.mixNumber);
  setDestinationScroll(vscroll1_->value());
}

void MixLoaderWindow::setDestinationScroll(int value) {
  // Channel c goes to slot c + value, clamped to 0..127. For example, value 40 sends channel 1 to
  // slot 40 and channel 16 to slot 55. Any single destinations picked earlier are overwritten.
  for (int c = 0; c < kChannels; ++c) destinations_[static_cast<std::size_t>(c)] = std::clamp(c + value, 0, 127);
  showDestinations();
}

void MixLoaderWindow::showDestinations() {
  for (int c = 0; c < kChannels; ++c) {
    const int d = destinations_[static_cast<std::size_t>(c)];
    // The slot's program name is shown when the list has that entry, otherwise its number.
    destinationPanels_[static_cast<std::size_t>(c)]->setText(
        d < prglist_->count() ? prglist_->item(d)->text() : QString::number(d));
  }
}

// Only one channel is marked at a time: the previous mark is cleared before the new channel's
// program and destination turn red.
void MixLoaderWindow::selectDestination(int c) {
  if (c < 0 || c >= kChannels) return;
  const auto mark = [this](int channel, bool red) {
    const QString style = red ? "color: #d01010;" : "";
    programs_[static_cast<std::size_t>(channel)]->setStyleSheet(style);
    destinationPanels_[static_cast<std::size_t>(channel)]->setStyleSheet(style);
  };
  if (selected_ >= 0) mark(selected_, false);
  selected_ = c;
  mark(c, true);
}

void MixLoaderWindow::chooseDestinationProgram(int program) {
  // A list click does nothing until a channel has been selected.
  if (selected_ < 0 || program < 0 || program >= kProgramsPerBank) return;
  destinations_[static_cast<std::size_t>(selected_)] = program;
  showDestinations();
}

// ---------------------------------------------------------------- Get

void MixLoaderWindow::get() {
  if (!loader_) return;
  // Save and Write are disabled until loaderComplete finds the new data complete.
  changed_ = true;
  setComplete(false);
  loader_->start();
}

void MixLoaderWindow::loaderStatus(const std::string& text) { stat_->setText(latin1(text)); }

void MixLoaderWindow::loaderMix(const std::string& name, int effectsChannel) {
  mixCap_->setText(latin1(name).trimmed());
  // An effects channel outside the channel range leaves the combo unchanged.
  if (effectsChannel >= 0 && effectsChannel < kChannels) fschan_->setCurrentIndex(effectsChannel);
}

void MixLoaderWindow::loaderProgram(int channel, const std::string& caption) {
  // The loader counts channels from 1, while the panels are indexed from 0.
  if (channel >= 1 && channel <= kChannels) programs_[static_cast<std::size_t>(channel - 1)]->setText(latin1(caption));
}

void MixLoaderWindow::loaderComplete() {
  mix_ = loader_->mix();
  loaderPrograms_ = loader_->programs();
  // The transfers took the effects as the current effects dump.
  effects_ = context_.state.currentEffectsDump;
  // Save and Write are enabled only if all sizes check out.
  setComplete(complete());
}

void MixLoaderWindow::loaderEnded(TransferEnd) {
  // The end reason is not used. Save and Write stay as get left them, which is disabled.
  stat_->setText(" Receiving ended before the mix, its programs and its effect were all there");
}

// ---------------------------------------------------------------- Load and Save

bool MixLoaderWindow::load() {
  midi::MidiHost* host = context_.host;
  // chooseFile receives a switch for the host's input events. A missing host makes it do nothing.
  const auto inputs = [host](bool on) {
    if (host) host->setInputEvents(on);
  };
  // The loop repeats until a readable file is given or the dialog is cancelled, in which case
  // false is returned.
  for (;;) {
    const auto path = files::ui::chooseFile(this, kLoadSpec, QString(), inputs);
    if (!path) return false;
    const auto data = files::readFile(*path);
    // Anything but a complete, well-framed mix with its programs and effect
    // is refused: the dialog opens again and nothing is sent.
    const auto content = data ? files::readMixWithPrograms(*data) : std::nullopt;
    if (!content) {
      stat_->setText(" Not a mix with programs: " + QString::fromStdString(path->filename().string()));
      continue;
    }
    AppState& state = context_.state;
    // The file's mix is turned into an edit buffer message, sent to the instrument, stored as the
    // current mix dump, and announced through Mix_Received.
    const SysexString message = files::mixForEditBuffer(content->mix);
    if (host) host->sendRaw(message);
    state.currentMixDump = message;
    mix_ = message;
    if (context_.transfers) context_.transfers->Mix_Received();
    mixCap_->setText(latin1(Peek_Mix_Name(message)).trimmed());
    // The effects channel is read from state.mix after Mix_Received, and only if it lies in the
    // channel range.
    if (state.mix.FxChannel >= 0 && state.mix.FxChannel < kChannels) fschan_->setCurrentIndex(state.mix.FxChannel);
    for (int c = 0; c < kChannels; ++c) {
      loaderPrograms_[static_cast<std::size_t>(c)] = content->programs[static_cast<std::size_t>(c)];
      // Each program panel shows the program's name from its dump, after one leading space.
      programs_[static_cast<std::size_t>(c)]->setText(
          " " + latin1(transfer_records::programName(content->programs[static_cast<std::size_t>(c)])).trimmed());
    }
    effects_ = content->effects;
    stat_->clear();
    setComplete(complete());
    return true;
  }
}

// Builds a mix dump for slot number from mix_ without touching the current mix. The name box is
// cut or padded to ten characters, e.g. "Piano" becomes "Piano" followed by five spaces.
SysexString MixLoaderWindow::mixToWrite(int number, bool applyDestinations) const {
  // A work record: the current mix changes only when the mix is written.
  MixRecord work;
  Unpack_Mix(work, mix_);
  std::string name = mixCap_->text().toLatin1().toStdString().substr(0, 10);
  name.resize(10, ' ');
  work.Name = Name_To_Codes(name);
  // With destinations applied, each checked channel points to its destination slot in bank 0 and
  // the mix takes the chosen effects channel. Unchecked channels keep their programs.
  if (applyDestinations) {
    // An empty combo gives -1, which becomes channel index 0.
    work.FxChannel = static_cast<std::int16_t>(std::max(0, fschan_->currentIndex()));
    for (int c = 0; c < kChannels; ++c) {
      if (!checks_[static_cast<std::size_t>(c)]->isChecked()) continue;
      work.Channel[static_cast<std::size_t>(c)].Program = static_cast<std::int16_t>(destinations_[static_cast<std::size_t>(c)]);
      work.Channel[static_cast<std::size_t>(c)].Bank = 0;
    }
  }
  return buildDump(op::MixDump, number, Pack_Mix(work));
}

void MixLoaderWindow::save() {
  files::MixWithPrograms content;
  content.mix = mix_;
  content.programs = loaderPrograms_;
  content.effects = effects_;
  const SysexString joined = files::joinMixWithPrograms(content);
  // Any size other than the file format's full size is refused, with a status describing the
  // incomplete data.
  if (joined.size() != files::kMixWithProgramsSize) {
    stat_->setText(QString::fromStdString(files::incompleteDataText(joined.size())));
    return;
  }
  stat_->setText("Mix Data Complete");
  midi::MidiHost* host = context_.host;
  const auto path = files::ui::chooseFile(this, kSaveSpec, files::ui::offeredFileName(mixCap_->text().toStdString()),
                                          [host](bool on) {
                                            if (host) host->setInputEvents(on);
                                          });
  if (!path) return;
  // The saved mix carries the name box's text, addressed to the edit buffer, and without
  // destinations applied.
  content.mix = mixToWrite(kMixEditBuffer, false);
  std::string error;
  // The file is written atomically, and a failure shows its error text.
  if (!files::writeFileAtomically(*path, files::joinMixWithPrograms(content), &error))
    stat_->setText(" Not saved: " + QString::fromStdString(error));
}

// ---------------------------------------------------------------- Write

void MixLoaderWindow::write() {
  Transfers* transfers = context_.transfers;
  // Write requires the transfer layer and a complete set of data.
  if (!transfers || !complete()) return;
  AppState& state = context_.state;
  // The program bank and number are put back after the program writes.
  const int savedBank = state.programBank;
  const int savedNumber = state.programNumber;
  setCursor(Qt::WaitCursor);
  for (int c = 0; c < kChannels; ++c) {
    if (!checks_[static_cast<std::size_t>(c)]->isChecked()) continue;
    stat_->setText(QString(" Sending Program Channel %1").arg(c + 1));
    // Only checked channels send their program, each to its own destination slot.
    transfers->writeProgramRecord(destinations_[static_cast<std::size_t>(c)], loaderPrograms_[static_cast<std::size_t>(c)]);
  }
  state.programBank = savedBank;
  state.programNumber = savedNumber;
  stat_->setText(" Sending Mix");
  // An empty mix destination combo gives slot 0. The current mix bank and number are set to the
  // written slot.
  const int mixSlot = std::max(0, combo1_->currentIndex());
  state.mixBank = 0;
  state.mixNumber = mixSlot;
  transfers->writeMixRecord(mixSlot, mixToWrite(mixSlot, true));
  // This makes sure fx indexes checks_ and destinations_ within range.
  if (fschan_->currentIndex() < 0) fschan_->setCurrentIndex(0);
  // The effect goes with the effects channel's program, and only when that
  // program is written too (else it would land beside an unrelated program).
  const int fx = fschan_->currentIndex();
  if (checks_[static_cast<std::size_t>(fx)]->isChecked()) {
    stat_->setText(" Sending Effect");
    transfers->writeEffectsRecord(destinations_[static_cast<std::size_t>(fx)], effects_);
  }
  // The lists are refilled so the written names show.
  fillLists();
  unsetCursor();
  stat_->clear();
  changed_ = true;
}

// ---------------------------------------------------------------- closing

void MixLoaderWindow::finish() {
  // Idempotent, because the destructor, closeEvent and done can each call it.
  if (finished_) return;
  finished_ = true;
  // A running receive ends; later replies never reach the closed window.
  if (loader_) {
    // The loader is detached from this view before it is closed.
    loader_->setView(nullptr);
    loader_->close();
  }
}

void MixLoaderWindow::closeEvent(QCloseEvent* event) {
  // A close from the title bar ends the receive before the dialog closes.
  finish();
  QDialog::closeEvent(event);
}

void MixLoaderWindow::done(int result) {
  // Exit (reject) and any other done result end the receive the same way.
  finish();
  QDialog::done(result);
}

}  // namespace vantor
