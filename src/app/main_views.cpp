// The main window's three views, the model menu, the bank tabs and lists, the
// copy and paste, saving a bank and the status bar.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QDialog>
#include <QDialogButtonBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/bank_tabs.h"
#include "app/core/version.h"
#include "app/main_window.h"
#include "app/message_window.h"
#include "library/bank_cache.h"
#include "library/dump_records.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/catalogue.h"
#include "midi/midi_host.h"
#include "midi/scheduler.h"
#include "midi/transfer_records.h"

namespace vantor {

namespace {

// Decodes byte for byte using the string's explicit length, so embedded zero bytes are kept.
QString latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A list entry as shown: the cache's 15 characters without trailing blanks.
QString entryText(const std::string& entry) {
  QString text = latin1(entry);
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

// Bank indices run from 0 to kBankCount minus 1; every list and store lookup below checks this
// first.
bool validBank(int bank) { return bank >= 0 && bank < kBankCount; }

}  // namespace

QsMode MainWindow::mode() const { return context_.state.qsMode; }

// Edit Program in Mix counts as a program view; only Mix mode does not.
bool MainWindow::inProgramView() const { return context_.state.qsMode != QsMode::Mix; }

QString MainWindow::tabCaption(const QTabBar* strip, int bank) const {
  // Returns an empty caption for a bank beyond the strip's tabs. This can happen after
  // applyModelTabs has removed tabs.
  return bank >= 0 && bank < strip->count() ? strip->tabText(bank) : QString();
}

int MainWindow::bankOfStrip(bool programs) const {
  // This reads the tab strip itself, not the bank kept in the AppState.
  return (programs ? programTabs_ : mixTabs_)->currentIndex();
}

bool MainWindow::userBankShown() const {
  // Bank 0 is the user bank of the kind shown. Paste is offered only while it is shown.
  return inProgramView() ? context_.state.programBank == 0 : context_.state.mixBank == 0;
}

// ---------------------------------------------------------------- sending

void MainWindow::send(const SysexString& message) {
  // Without a MIDI host, the send service is never set and messages are dropped.
  if (services_.send) services_.send(message);
}

void MainWindow::sendBankSelect(int bank) {
  send(midi::bankSelectMessage(context_.state.settings.transmitChannel, bank));
}

void MainWindow::takeOverProgramSelect(int value) {
  // Global MIDI Program Select: mode 0, function 0, sound 0, page 5, channel 0, pot 0.
  midi::ParameterAddress address;
  address.page = 5;
  send(midi::editParameterMessage(address, value));
  // The value sent is also stored through the service so the global record matches what the
  // instrument was told.
  if (services_.storeProgramSelect) services_.storeProgramSelect(value);
}

// ---------------------------------------------------------------- the views

void MainWindow::setFileItems(bool programItems, bool mixItems) {
  // action() is dereferenced unchecked, so every command named here must have a menu item.
  action(MainCommand::LoadSingleProgram)->setVisible(programItems);
  action(MainCommand::SaveCurrentProgram)->setVisible(programItems);
  action(MainCommand::LoadSingleMix)->setVisible(mixItems);
  action(MainCommand::SaveCurrentMix)->setVisible(mixItems);
}

void MainWindow::setEditSoundItems(bool visible) {
  for (MainCommand c : {MainCommand::EditSound1, MainCommand::EditSound2, MainCommand::EditSound3,
                        MainCommand::EditSound4})
    action(c)->setVisible(visible);
}

void MainWindow::setModeChecks(bool program, bool mix, bool prgInMix) {
  action(MainCommand::ProgramMode)->setChecked(program);
  action(MainCommand::MixMode)->setChecked(mix);
  action(MainCommand::EditProgramInMix)->setChecked(prgInMix);
}

void MainWindow::setProgramToolBar(bool prgMixKey) {
  // The write button stays disabled until programReceived re-enables it with the first received
  // program.
  toolButtons_.at("progmode")->setVisible(false);
  QAction* mixButton = toolButtons_.at("mixmode");
  mixButton->setVisible(true);
  // With prgMixKey, the mix button takes the name PrgMix and the Back to Mix Mode tip. setMixMode
  // restores the name mixmode.
  mixButton->setObjectName(prgMixKey ? "PrgMix" : "mixmode");
  mixButton->setToolTip(prgMixKey ? "Back to Mix Mode" : "Switch to Mix Mode");
  QAction* write = toolButtons_.at("writeprg");
  write->setEnabled(false);
  write->setToolTip("Save Current Program to QuadraSynth ");
  toolButtons_.at("PrginMix")->setVisible(false);
  button1Separator_->setVisible(true);
}

void MainWindow::setBankTips() {
  QAction* save = toolButtons_.at("savefile");
  QAction* receive = toolButtons_.at("receive");
  QAction* transmit = toolButtons_.at("transmit");
  // In the program view, banks 1 to 4 leave the tips as they were. Only the user bank 0 and banks
  // 5 and up get new text.
  if (inProgramView()) {
    const int bank = context_.state.programBank;
    const QString caption = tabCaption(programTabs_, bank);
    if (bank == 0) {
      save->setToolTip("Save User Pogram Bank to Disk");
      receive->setToolTip("Receive User Program Bank");
      transmit->setToolTip("Transmit User Program Bank");
    } else if (bank >= 5) {
      // The tab caption is placed directly in front of the rest of the tip, with no space added.
      save->setToolTip("Save " + caption + "Pogram Bank");
      receive->setToolTip("Receive " + caption + "Program Bank");
      transmit->setToolTip("Transmit " + caption + "Program Bank");
    }
  } else {
    const int bank = context_.state.mixBank;
    const QString caption = tabCaption(mixTabs_, bank);
    // The mix view always updates receive and transmit. Save changes only for bank 0 or banks 5
    // and up.
    receive->setToolTip("Receive " + caption + "Mix Bank");
    transmit->setToolTip("Transmit " + caption + "Mix Bank");
    if (bank == 0)
      save->setToolTip("Save User Mix Bank to Disk");
    else if (bank >= 5)
      save->setToolTip("Save " + caption + "Mix Bank");
  }
}

void MainWindow::setProgMode(bool fromMenu) {
  AppState& state = context_.state;
  state.qsMode = QsMode::Program;
  state.editChannel = 0;
  setFileItems(true, false);
  action(MainCommand::SoundLibrary)->setVisible(true);
  setModeChecks(true, false, false);
  // Mode 0 is sent for Program mode here and mode 1 in setMixMode.
  send(midi::modeSelectMessage(0));
  setEditSoundItems(true);
  mixName_->hide();
  mixScroll_->hide();
  mixArea_->hide();
  programTabs_->show();
  programArea_->show();
  programPanelHost_->show();
  soundNames_->show();
  // Lifts the height cap that mix mode or Edit Program in Mix set on the mix scroll area.
  mixScroll_->setMaximumHeight(QWIDGETSIZE_MAX);
  setProgramToolBar(false);
  showProgramNameOnly();
  setBankTips();
  updateCommandStates();
  if (fromMenu) {
    // onTabClicked takes a position counted from 1, so the current index plus one reselects the
    // shown bank. That reloads its names and sends the bank select again.
    onTabClicked(true, programTabs_->currentIndex() + 1);
    // Program Select is taken over only when the noProgramSelect setting is 0. In Program mode the
    // value is 1.
    if (state.settings.noProgramSelect == 0) takeOverProgramSelect(1);
    send(midi::globalRequestMessage());
  }
}

void MainWindow::setMixMode(bool fromMenu) {
  AppState& state = context_.state;
  const bool wasPrgInMix = state.qsMode == QsMode::EditProgramInMix;
  state.qsMode = QsMode::Mix;
  state.editChannel = 0;
  QAction* write = toolButtons_.at("writeprg");
  write->setToolTip("Save Current Mix to QuadraSynth ");
  action(MainCommand::SoundLibrary)->setVisible(false);
  setModeChecks(false, true, false);
  programPanelHost_->hide();
  soundNames_->hide();
  // The whole grid, and no more, when the window is tall enough.
  mixScroll_->setMaximumHeight(mixPanelHost_->sizeHint().height() + 2 * mixScroll_->frameWidth());
  // Kept hidden while the mix panel host's layout holds no items.
  mixScroll_->setVisible(mixPanelHost_->layout()->count() > 0);
  setFileItems(false, true);
  // The mode select is skipped when coming from Edit Program in Mix.
  if (!wasPrgInMix) send(midi::modeSelectMessage(1));
  mixName_->show();
  setEditSoundItems(false);
  programArea_->hide();
  mixArea_->show();
  mixTabs_->show();
  toolButtons_.at("mixmode")->setVisible(false);
  toolButtons_.at("mixmode")->setObjectName("mixmode");
  toolButtons_.at("progmode")->setVisible(true);
  toolButtons_.at("PrginMix")->setVisible(true);
  button1Separator_->setVisible(false);
  setBankTips();
  updateCommandStates();
  // Write is enabled only when a WriteProgram handler exists, which needs the transfers.
  write->setEnabled(handlers_.count(MainCommand::WriteProgram) > 0);
  if (fromMenu) {
    onTabClicked(false, mixTabs_->currentIndex() + 1);
    if (state.settings.noProgramSelect == 0)
      takeOverProgramSelect(state.settings.transmitChannel + 2);
    send(midi::globalRequestMessage());
  }
}

void MainWindow::setPrgInMix(int channel) {
  AppState& state = context_.state;
  // Any channel outside 0 to 15 falls back to channel 0.
  if (channel < 0 || channel > 15) channel = 0;
  // The program panel above, the mix panel scrolling under it.
  programTabs_->hide();
  programArea_->hide();
  programPanelHost_->show();
  soundNames_->show();
  mixScroll_->show();
  // Shows about 14 text lines of the mix grid under the program panel.
  mixScroll_->setMaximumHeight(fontMetrics().height() * 14);
  // Overrides the show above when the mix panel has no items.
  mixScroll_->setVisible(mixPanelHost_->layout()->count() > 0);
  mixArea_->show();
  state.qsMode = QsMode::EditProgramInMix;
  state.editChannel = channel;
  setModeChecks(true, false, true);
  action(MainCommand::SoundLibrary)->setVisible(true);
  setFileItems(true, true);
  setEditSoundItems(true);
  mixName_->hide();
  setProgramToolBar(true);
  setBankTips();
  updateCommandStates();
  showChannelProgramNames();
  soundNames_->setCurrentRow(channel);  // fetches the channel's program
}

void MainWindow::showProgramNameOnly() {
  // The guard is held while the list is rebuilt. The row handler returns early while filling_ is
  // above zero, so clearing and adding rows fetches nothing.
  FillGuard guard(*this);
  soundNames_->clear();
  soundNames_->addItem(currentProgramName_);
  fitSoundNames();
}

void MainWindow::fitSoundNames() {
  // Every entry whole: the grid takes the widest entry, the height the rows
  // the entries need at the list's width.
  const QFontMetrics metrics(soundNames_->font());
  // The cell is never narrower than ten wide letters, even for short names.
  int widest = metrics.horizontalAdvance(QString(10, 'M'));
  for (int i = 0; i < soundNames_->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(soundNames_->item(i)->text()));
  const QSize cell(widest + metrics.averageCharWidth() * 3, metrics.height() + 8);
  soundNames_->setGridSize(cell);
  // Every value below derives from the viewport width, which is why resizeEvent calls this again.
  // For example, 16 names with 5 cells per row need (16 + 4) / 5 = 4 rows, and the list height is
  // 4 cell heights plus both frames plus 4.
  const int perRow = std::max(1, soundNames_->viewport()->width() / cell.width());
  const int rows = std::max(1, (soundNames_->count() + perRow - 1) / perRow);
  soundNames_->setFixedHeight(rows * cell.height() + 2 * soundNames_->frameWidth() + 4);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  fitSoundNames();
}

void MainWindow::showChannelProgramNames() {
  FillGuard guard(*this);
  soundNames_->clear();
  // One row per channel, 0 to 15, shown as the channel counted from 1 followed by its program
  // name.
  for (int channel = 0; channel < 16; ++channel) {
    const auto [bank, program] = channelProgram(channel);
    QString name;
    if (validBank(bank)) {
      auto& names = context_.state.programNames[static_cast<std::size_t>(bank)];
      // The bank's names are reloaded when the program lies past the list, or when an entry of the
      // user bank or of bank 5 and up is shorter than 4 characters. names is a reference, so it
      // sees the reloaded list.
      if (static_cast<std::size_t>(program) >= names.size() ||
          ((bank == 0 || bank >= 5) && names[static_cast<std::size_t>(program)].size() < 4))
        loadPrgNames(bank);
      if (program >= 0 && static_cast<std::size_t>(program) < names.size())
        name = latin1(names[static_cast<std::size_t>(program)]).mid(3).trimmed();
    }
    soundNames_->addItem(QString("%1 %2").arg(channel + 1).arg(name));
  }
  fitSoundNames();
}

std::pair<int, int> MainWindow::channelProgram(int channel) const {
  if (!services_.channelProgram) return {0, 0};
  auto [bank, program] = services_.channelProgram(channel);
  // Out-of-range values from the service become bank 0 or program 0, so callers can index without
  // further checks.
  if (!validBank(bank)) bank = 0;
  if (program < 0 || program >= kProgramsPerBank) program = 0;
  return {bank, program};
}

void MainWindow::selectEditChannel(int channel) {
  if (mode() != QsMode::EditProgramInMix || channel < 0 || channel >= soundNames_->count()) return;
  selectedMixChannel_ = channel;
  // Setting the row that is already current emits no change, so the handler is called directly to
  // fetch the channel again.
  if (soundNames_->currentRow() == channel)
    onSoundNameRow(channel);
  else
    soundNames_->setCurrentRow(channel);
}

void MainWindow::onSoundNameRow(int row) {
  // Works only in Edit Program in Mix, for rows 0 to 15, and not during a list fill.
  if (filling_ > 0 || mode() != QsMode::EditProgramInMix || row < 0 || row > 15) return;
  AppState& state = context_.state;
  state.editChannel = row;
  const auto [bank, program] = channelProgram(row);
  state.programBank = bank;
  state.programNumber = program;
  // The request carries the channel counted from 1, so row 0 asks for channel 1.
  send(midi::requestMessage(midi::op::EditProgramRequest, row + 1));
}

// ---------------------------------------------------------------- the model

void MainWindow::applyModelTabs(int model) {
  FillGuard guard(*this);
  // Tabs beyond the model's count are removed and the rest are relabelled. The loop never adds
  // tabs, so a strip shorter than the model's list keeps its count.
  for (QTabBar* strip : {programTabs_, mixTabs_}) {
    const auto kind = strip == programTabs_ ? TabStripKind::Programs : TabStripKind::Mixes;
    const std::vector<BankTab> tabs = bankTabsForModel(kind, model);
    while (strip->count() > static_cast<int>(tabs.size())) strip->removeTab(strip->count() - 1);
    for (int i = 0; i < strip->count(); ++i) {
      strip->setTabText(i, QString::fromStdString(tabs[static_cast<std::size_t>(i)].caption));
      strip->setTabToolTip(i, QString::fromStdString(tabs[static_cast<std::size_t>(i)].tip));
    }
  }
}

void MainWindow::selectModel(int model) {
  // Only models 0 to 4 are accepted; anything else is ignored.
  if (model < 0 || model > 4) return;
  AppState& state = context_.state;
  const MainCommand items[] = {MainCommand::Model0, MainCommand::Model1, MainCommand::Model2,
                               MainCommand::Model3, MainCommand::Model4};
  for (int i = 0; i < 5; ++i) action(items[i])->setChecked(i == model);
  // A change of model is stored and the window closes before any table is loaded. Only reselecting
  // the current model goes on to set the title, tables and tabs.
  if (model != state.qsModel()) {
    state.setQsModel(model);
    showMessage("QS Model Setting has changed.\nPlease restart VANTOR");
    close();
    return;
  }
  QString caption = action(items[model])->text();
  setWindowTitle("Vantor (" + caption + ")");
  if (services_.loadModelTables) services_.loadModelTables(model);
  applyModelTabs(model);
}

// ---------------------------------------------------------------- tabs and lists

void MainWindow::onTabClicked(bool programs, int position) {
  if (filling_ > 0) return;
  QTabBar* strip = programs ? programTabs_ : mixTabs_;
  // Positions count from 1, so position 1 is bank 0, the user bank.
  const int bank = position - 1;
  if (bank < 0 || bank >= strip->count()) return;
  strip->setCurrentIndex(bank);
  const QString caption = strip->tabText(bank);
  if (programs) {
    toolButtons_.at("receive")->setToolTip("Receive Program Bank " + caption);
    context_.state.programBank = bank;
    loadPrgNames(bank);
  } else {
    toolButtons_.at("receive")->setToolTip("Receive Mix Bank " + caption);
    context_.state.mixBank = bank;
    loadMixNames(bank);
  }
  // The bank select is sent after the names are loaded, whichever kind was clicked.
  sendBankSelect(bank);
}

void MainWindow::fillList(QListWidget* list, const std::vector<std::string>& names, int selected) {
  FillGuard guard(*this);
  // Painting is paused during the refill. The saved row is selected only when it lies inside the
  // new list.
  list->setUpdatesEnabled(false);
  list->clear();
  for (const std::string& name : names) list->addItem(entryText(name));
  if (selected >= 0 && selected < list->count()) list->setCurrentRow(selected);
  list->setUpdatesEnabled(true);
}

void MainWindow::loadBankNames(int bank, bool programs) {
  if (!validBank(bank)) return;
  AppState& state = context_.state;
  std::vector<std::string> names;
  // Banks 1 to 4 take their names from the preset tables. Bank 0 and banks 5 and up come from the
  // name cache on disk.
  if (bank >= 1 && bank <= 4) {
    if (services_.presetNames) names = services_.presetNames(bank, programs);
  } else {
    files::NameCacheLoad load = files::loadNameCache(
        context_.home, programs ? files::DumpKind::Program : files::DumpKind::Mix, bank);
    // A cache error is only reported in the status bar; whatever entries the load returned are
    // still used.
    if (!load.error.empty())
      setStatusText(QString("Name list of bank %1 could not be written: %2")
                        .arg(bank)
                        .arg(QString::fromStdString(load.error)));
    names = std::move(load.entries);
  }
  auto& list = programs ? state.programNames : state.mixNames;
  list[static_cast<std::size_t>(bank)] = names;
  const bool shown = programs ? state.programBank == bank : state.mixBank == bank;
  // The visible list is refilled when this bank is the one shown, or when the list is still empty.
  if (shown || (programs ? programList_->count() == 0 : mixList_->count() == 0))
    fillList(programs ? programList_ : mixList_, names,
             programs ? state.programNumber : state.mixNumber);
}

void MainWindow::loadPrgNames(int bank) { loadBankNames(bank, true); }
void MainWindow::loadMixNames(int bank) { loadBankNames(bank, false); }

void MainWindow::onListRow(bool programs, int row) {
  if (filling_ > 0) return;
  QListWidget* list = programs ? programList_ : mixList_;
  if (row < 0 || row >= list->count()) {
    // An out-of-range row, such as a click on empty space, only shows the usage hint.
    setStatusText(programs ? "Select Program - Use Right Mouse to Display Menu"
                           : "Select Mix - Use Right Mouse to Display Menu");
    return;
  }
  // The bank comes from the strip's current tab, not from the AppState.
  const int bank = (programs ? programTabs_ : mixTabs_)->currentIndex();
  if (!validBank(bank)) return;
  // The transfers select the item, end what runs and fetch the reply as the
  // slot's content.
  const auto& select = programs ? services_.selectProgram : services_.selectMix;
  if (select) select(bank, row);
}

// ---------------------------------------------------------------- received data

void MainWindow::bankEntryChanged(bool programs, int bank, int slot) {
  if (!validBank(bank)) return;
  const AppState& state = context_.state;
  QListWidget* list = programs ? programList_ : mixList_;
  QTabBar* strip = programs ? programTabs_ : mixTabs_;
  const auto& names = (programs ? state.programNames : state.mixNames)[static_cast<std::size_t>(bank)];
  // Only one row is replaced, and only when the bank is the tab shown and the slot exists in both
  // the list and the names.
  if (bank != strip->currentIndex() || slot < 0 || slot >= list->count() ||
      static_cast<std::size_t>(slot) >= names.size())
    return;
  FillGuard guard(*this);
  list->item(slot)->setText(entryText(names[static_cast<std::size_t>(slot)]));
}

void MainWindow::programReceived(const std::string& name) {
  AppState& state = context_.state;
  currentProgramName_ = latin1(name).trimmed();
  {
    FillGuard guard(*this);
    if (mode() == QsMode::EditProgramInMix) {
      showChannelProgramNames();
      soundNames_->setCurrentRow(state.editChannel);
    } else {
      showProgramNameOnly();
    }
  }
  // A received program makes writing possible, provided a WriteProgram handler exists.
  toolButtons_.at("writeprg")->setEnabled(handlers_.count(MainCommand::WriteProgram) > 0);
  QAction* save = action(MainCommand::SaveCurrentProgram);
  // A checked Save Current Program item is the pending-save mark set by saveCurrentProgramToDisk.
  // It is cleared first, then the program just received is saved.
  if (save->isChecked()) {
    save->setChecked(false);
    if (services_.saveProgramFile) services_.saveProgramFile(state.currentProgramDump);
  }
}

void MainWindow::mixReceived(const std::string& name) {
  currentMixName_ = latin1(name).trimmed();
  mixName_->setText(currentMixName_);
  // The write button follows a mix only in the mix view; in program views, programReceived drives
  // it.
  if (!inProgramView())
    toolButtons_.at("writeprg")->setEnabled(handlers_.count(MainCommand::WriteProgram) > 0);
}

// ---------------------------------------------------------------- menus that change when opened

void MainWindow::prepareFileMenu() {
  QAction* load = action(MainCommand::LoadSingleProgram);
  QAction* save = action(MainCommand::SaveCurrentProgram);
  const bool program = inProgramView();
  if (mode() == QsMode::EditProgramInMix) {
    // The channel is shown counted from 1, so edit channel 2 reads Chn.3.
    const QString channel = QString::number(context_.state.editChannel + 1);
    load->setText("Load Program from Disk - Chn." + channel);
    save->setText("Save Program from Chn." + channel + " to Disk");
  } else {
    load->setText("Load Single Program from Disk");
    save->setText("Save Current Program to Disk");
  }
  // Both items are disabled in the mix view.
  load->setEnabled(program && handlers_.count(MainCommand::LoadSingleProgram) > 0);
  save->setEnabled(program && services_.saveProgramFile != nullptr);
}

void MainWindow::prepareEditMenu() {
  const AppState& state = context_.state;
  // "Edit Sound n" only for keyboard sounds.
  const MainCommand editSound[] = {MainCommand::EditSound1, MainCommand::EditSound2,
                                   MainCommand::EditSound3, MainCommand::EditSound4};
  for (std::size_t sound = 0; sound < 4; ++sound)
    action(editSound[sound])->setEnabled(state.program.Sound[sound].DrumMode == 0);
  QAction* copy = action(MainCommand::Copy);
  QAction* paste = action(MainCommand::Paste);
  const bool programs = inProgramView();
  const SysexString& current = programs ? state.currentProgramDump : state.currentMixDump;
  const SysexString& clip = programs ? state.clipboards.program : state.clipboards.mix;
  const std::size_t length = programs ? kProgramDumpLength : kMixDumpLength;
  copy->setText("&Copy:  " + (programs ? currentProgramName_ : currentMixName_));
  // Copy needs a current dump of exactly the full length.
  copy->setEnabled(current.size() == length);
  // The clipboard may have been filled elsewhere (a list menu, the genetics
  // window's "&Copy"): then the caption names what it holds.
  const bool held = clip.size() == length;
  const SysexString& captionDump = programs ? programCaptionDump_ : mixCaptionDump_;
  // When the clipboard still holds what this window copied, the caption saved at copy time is
  // used. Otherwise the name is read from the clipboard's dump.
  paste->setText(!held                ? QString("&Paste")
                 : clip == captionDump ? (programs ? programPasteCaption_ : mixPasteCaption_)
                                       : "Paste " + clipboardName(programs));
  // Paste needs the user bank shown, a paste service and a full-length clipboard.
  paste->setEnabled(userBankShown() && (programs ? services_.pasteProgram : services_.pasteMix) && held);
}

QString MainWindow::clipboardName(bool programs) const {
  const AppState& state = context_.state;
  if (programs) {
    // A clipboard of the wrong length gives an empty name.
    if (state.clipboards.program.size() != kProgramDumpLength) return {};
    return latin1(transfer_records::programName(state.clipboards.program)).trimmed();
  }
  if (state.clipboards.mix.size() != kMixDumpLength) return {};
  return latin1(transfer_records::mixName(state.clipboards.mix)).trimmed();
}

void MainWindow::prepareMidiMenu() {
  // The MIDI menu captions copy the tool buttons' tips, so setBankTips and onTabClicked decide
  // them.
  action(MainCommand::Receive)->setText(toolButtons_.at("receive")->toolTip());
  QAction* transmit = action(MainCommand::Transmit);
  transmit->setText(toolButtons_.at("transmit")->toolTip());
  transmit->setEnabled(toolButtons_.at("transmit")->isEnabled());
  action(MainCommand::WriteProgram)->setText(toolButtons_.at("writeprg")->toolTip());
}

void MainWindow::prepareHelpMenu() {
  action(MainCommand::Version)
      ->setText(QString("VANTOR Ver. %1.%2.%3")
                    .arg(kVersionMajor)
                    .arg(kVersionMinor)
                    .arg(kVersionRevision));
}

// ---------------------------------------------------------------- copy, paste, save

void MainWindow::copyCurrent(bool programs) {
  AppState& state = context_.state;
  if (programs) {
    if (state.currentProgramDump.size() != kProgramDumpLength) return;
    state.clipboards.program = state.currentProgramDump;
    // The dump is kept next to its caption so prepareEditMenu can tell whether the clipboard still
    // holds this copy.
    programCaptionDump_ = state.clipboards.program;
    programPasteCaption_ = "Paste " + currentProgramName_;
  } else {
    if (state.currentMixDump.size() != kMixDumpLength) return;
    state.clipboards.mix = state.currentMixDump;
    mixCaptionDump_ = state.clipboards.mix;
    mixPasteCaption_ = "Paste " + currentMixName_;
  }
}

void MainWindow::pasteClipboard(bool programs) {
  const AppState& state = context_.state;
  // Only a slot of the user bank takes a pasted program or mix; the transfers
  // write the clipboard into the selected user slot.
  if (programs) {
    // Both the AppState's bank and the strip's tab must be the user bank 0.
    if (state.programBank != 0 || bankOfStrip(true) != 0) return;
    if (state.clipboards.program.size() == kProgramDumpLength && services_.pasteProgram)
      services_.pasteProgram(state.clipboards.program);
  } else {
    if (state.mixBank != 0 || bankOfStrip(false) != 0) return;
    if (state.clipboards.mix.size() == kMixDumpLength && services_.pasteMix)
      services_.pasteMix(state.clipboards.mix);
  }
}

void MainWindow::saveBankAs() {
  const AppState& state = context_.state;
  const bool programs = inProgramView();
  const int bank = programs ? state.programBank : state.mixBank;
  if (!validBank(bank)) return;
  const auto kind = programs ? files::DumpKind::Program : files::DumpKind::Mix;
  std::vector<SysexString> records;
  if (programs) {
    const auto& store = state.programBankDumps[static_cast<std::size_t>(bank)];
    records.assign(store.begin(), store.end());
  } else {
    const auto& store = state.mixBankDumps[static_cast<std::size_t>(bank)];
    records.assign(store.begin(), store.end());
  }
  // The bar is shown full while the text is built and cleared afterwards. An empty bank passes -1
  // for both, which setProgress turns into the range 0 to 1.
  setProgress(static_cast<int>(records.size()) - 1, static_cast<int>(records.size()) - 1);
  const std::optional<SysexString> text = files::buildBankText(kind, records);
  clearProgress();
  // No text means the bank's records could not be built into a file, and the user is told that no
  // data is loaded.
  if (!text) {
    showMessage(programs ? "No Program Bank Data Loaded..." : "No Mix Bank Data Loaded...");
    return;
  }
  // A chooser set from outside replaces the file dialog. An empty path means the save was
  // cancelled.
  const QString path = bankFileChooser_ ? bankFileChooser_(programs) : chooseBankFile(programs);
  if (path.isEmpty()) return;
  std::string error;
  if (!files::writeFileAtomically(path.toStdString(), *text, &error))
    showMessage("The bank could not be saved: " + QString::fromStdString(error));
}

// The bank file dialog of the file operations: its title, filter, folder slot,
// and the MIDI inputs off while it is open.
QString MainWindow::chooseBankFile(bool programs) {
  using files::ui::FileOperation;
  midi::MidiHost* host = context_.host;
  const auto path = files::ui::chooseFile(
      this, files::ui::dialogSpec(programs ? FileOperation::SavePrgBank : FileOperation::SaveMixBank),
      QString(), [host](bool on) {
        if (host) host->setInputEvents(on);
      });
  // A cancelled dialog returns an empty string.
  return path ? QString::fromStdString(path->string()) : QString();
}

void MainWindow::saveCurrentProgramToDisk() {
  // The checked item marks a pending save. programReceived saves the file when the requested
  // program arrives.
  action(MainCommand::SaveCurrentProgram)->setChecked(true);
  // Outside Edit Program in Mix, number 0 is requested. Inside it, the edit channel counted from 1
  // is requested.
  const int number = mode() == QsMode::EditProgramInMix ? context_.state.editChannel + 1 : 0;
  send(midi::requestMessage(midi::op::EditProgramRequest, number));
}

// ---------------------------------------------------------------- status bar and messages

void MainWindow::showGlobalStatus(const GlobalValues& values) {
  const QString text = QString::fromStdString(globalStatusText(values));
  globalStatus_->setText(text);
  // The status-bar tool button named GlbSt, if present, mirrors the same text.
  if (auto* button = statusBar()->findChild<QToolButton*>("GlbSt")) button->setText(text);
}

QString MainWindow::globalStatus() const { return globalStatus_->text(); }

void MainWindow::setProgress(int value, int maximum) {
  // The range is at least 0 to 1, and the value is clamped into it. A maximum of 0 with value 5
  // shows 1 of 1.
  progress_->setRange(0, std::max(1, maximum));
  progress_->setValue(std::clamp(value, 0, std::max(1, maximum)));
}

void MainWindow::clearProgress() { progress_->setValue(0); }

void MainWindow::setActivity(bool on) {
  const int d = led_->width();
  // A radius of half the width draws the LED as a circle. The lit property records its state.
  led_->setStyleSheet(QString("background:%1; border:1px solid #444; border-radius:%2px;")
                          .arg(on ? "#3ddc4a" : "#2a3a2c")
                          .arg(d / 2));
  led_->setProperty("lit", on);
}

void MainWindow::setStatusText(const QString& text) { runningText_->setText(text); }

QString MainWindow::statusText() const { return runningText_->text(); }

void MainWindow::showMessage(const QString& text) {
  // A message handler, when set, replaces the dialog entirely.
  if (messageHandler_) {
    messageHandler_(text);
    return;
  }
  Show_Message(text, true, this);
}

void MainWindow::showHelp() {
  QDialog dialog(this);
  dialog.setWindowTitle("Vantor Help");
  auto* layout = new QVBoxLayout(&dialog);
  auto* browser = new QTextBrowser(&dialog);
  browser->setHtml(
      "<h2>Vantor</h2>"
      "<p>Vantor edits and keeps the programs, mixes, effects and global settings of the "
      "QuadraSynth family.</p>"
      "<h3>Main window</h3><ul>"
      "<li><b>F5</b> Program mode, <b>F6</b> Mix mode, <b>Ctrl+E</b> Edit Program in Mix "
      "(from Mix mode).</li>"
      "<li>The tabs choose the bank that is listed; a click on a program or mix selects it on "
      "the instrument and fetches it into the editor.</li>"
      "<li><b>Edit &gt; Copy</b> keeps the current program or mix; <b>Paste</b> writes it into "
      "the selected slot of the user bank.</li>"
      "<li><b>Save bank As...</b> saves the shown bank once every slot has been received.</li>"
      "<li>The second status-bar panel shows General MIDI and Program Select; click it to "
      "ask the instrument again.</li></ul>"
      "<h3>QS Model</h3><p>Choose the model family of your instrument; a change takes effect "
      "after a restart.</p>");
  layout->addWidget(browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(520, 420);
  // The help dialog is modal and is destroyed when exec returns.
  dialog.exec();
}

}  // namespace vantor
