/*
 * Wires the main window to whichever services the AppContext holds. The constructor fills a
 * MainWindowServices with callbacks, registers command handlers on the window, hooks MIDI host
 * events and adds a transfer listener, then passes the services over with setServices. Two nested
 * listeners turn transfer reports and edit-path history into window updates. The small windows are
 * made on first use and owned by the link, except the setup window, which is only borrowed. The
 * destructor unhooks the host callbacks, the troubleshooting callback and the transfer listener,
 * because each of them captures the link or something it owns.
 */
#include "app/main_services.h"

#include <QAction>
#include <QWidget>

#include "app/main_window.h"
#include "app/troubleshooting_window.h"
#include "app/midi_monitor_window.h"
#include <QComboBox>
#include <chrono>
#include "app/midi_setup_window.h"
#include "editors/global/globals_window.h"
#include "editors/program/program_panel.h"
#include "app/write_dialog.h"
#include "editors/effects/effects_window.h"
#include "genetics/ui/genetics_window.h"
#include "library/ui/bank_windows.h"
#include "library/ui/file_commands.h"
#include "midi/edit_path.h"
#include "midi/midi_host.h"
#include "midi/transfers.h"
#include "model/mix.h"
#include "model/names/bank_name_lists.h"
#include "model/names/model_tables.h"

namespace vantor {

// What the transfers report, shown in the main window.
class MainWindowLink::Listener : public TransferListener {
 public:
  // Holds references only, so the window and the context must outlive the listener. The link keeps
  // it in listener_ and removes it from the transfers before it is destroyed.
  Listener(MainWindow& window, AppContext& context) : window_(window), context_(context) {}

  void programReceived(const std::string& name) override {
    window_.programReceived(name);
    // After the name is shown, the program panel, if it is a ProgramPanel, redraws from the newly
    // received program.
    if (auto* panel = qobject_cast<ProgramPanel*>(window_.programPanel())) panel->Show_Program();
  }
  void mixReceived(const std::string& name) override { window_.mixReceived(name); }
  void globalReceived() override {
    window_.showGlobalStatus(context_.state.global);
  }
  void bankEntryChanged(DumpKind kind, int bank, int slot) override {
    // Effects entries have no list in the main window and are dropped. Other kinds pass a flag
    // that is true for programs and false for mixes.
    if (kind != DumpKind::Effects) window_.bankEntryChanged(kind == DumpKind::Program, bank, slot);
  }
  void bankCompleted(DumpKind kind, int bank) override {
    const AppState& state = context_.state;
    // A finished bank reloads its names only when it is the bank currently shown for its kind. A
    // bank fetched in the background leaves the visible list alone.
    if (kind == DumpKind::Program && bank == state.programBank) window_.loadPrgNames(bank);
    if (kind == DumpKind::Mix && bank == state.mixBank) window_.loadMixNames(bank);
  }
  void progressChanged(int value, int maximum) override {
    // A maximum of zero or less means there is no transfer in progress, so the bar is cleared
    // instead of given a range.
    if (maximum <= 0)
      window_.clearProgress();
    else
      window_.setProgress(value, maximum);
  }
  void statusChanged(const std::string& text) override {
    // The status text is treated as Latin-1 bytes, decoded byte for byte with its explicit length.
    window_.setStatusText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  void currentNameChanged(const std::string& name) override {
    // The name goes to the mix caption only in Mix mode. Program mode and Edit Program in Mix both
    // show it as the program name.
    if (context_.state.qsMode == QsMode::Mix)
      window_.mixReceived(name);
    else
      window_.programReceived(name);
  }

 private:
  MainWindow& window_;
  AppContext& context_;
};

// The Edit menu's undo and redo and the tool bar's "Compare" follow the edit path.
class MainWindowLink::EditsListener : public EditListener {
 public:
  // Registers itself at once and calls historyChanged, so Undo and Redo start out with the right
  // enabled state before any edit is reported.
  EditsListener(MainWindow& window, EditPath& edits) : window_(window), edits_(edits) {
    edits_.addListener(this);
    historyChanged();
  }
  // Unregisters in the destructor, so the edit path never calls a listener that has been
  // destroyed.
  ~EditsListener() override { edits_.removeListener(this); }

  void historyChanged() override {
    if (QAction* a = window_.action(MainCommand::Undo)) a->setEnabled(edits_.canUndo());
    if (QAction* a = window_.action(MainCommand::Redo)) a->setEnabled(edits_.canRedo());
  }
  void compareChanged(bool original) override {
    // The Compare button mirrors which side is sounding: checked means the original.
    if (QAction* a = window_.toolButton("compare")) a->setChecked(original);
    window_.setStatusText(original ? QStringLiteral("Compare: the original sounds - click Compare for the edited one")
                                   : QStringLiteral("Compare: the edited one sounds"));
  }

 private:
  MainWindow& window_;
  EditPath& edits_;
};

MainWindowLink::MainWindowLink(MainWindow& window, AppContext& context, QWidget* setupWindow)
    : window_(window), context_(context), listener_(std::make_unique<Listener>(window, context)) {
  MainWindowServices services;
  AppState& state = context.state;
  if (midi::MidiHost* host = context.host) {
    services.send = [host](const SysexString& message) { host->sendRaw(message); };
    host->events().activityLed = [&window](bool lit) { window.setActivity(lit); };
  }
  // The small windows, made on first use and shown again later.
  const auto showOnce = [](std::unique_ptr<QWidget>& slot, const std::function<QWidget*()>& make) {
    // The factory runs only while the slot is empty. Later calls show, raise and focus the same
    // window again.
    if (!slot) slot.reset(make());
    slot->show();
    slot->raise();
    slot->activateWindow();
  };
  window.setCommandHandler(MainCommand::LastCommand, [this, showOnce, &context, &window] {
    showOnce(lastCommand_, [&] { return new LastCommandWindow(context, &window); });
    // The window is refreshed on every open, including reopenings of the kept window, so it shows
    // the latest command.
    static_cast<LastCommandWindow*>(lastCommand_.get())->refresh();
  });
  window.setCommandHandler(MainCommand::HelpAbout, [this, showOnce, &window] {
    showOnce(support_, [&] { return new SupportWindow(&window); });
  });
  setupWindow_ = setupWindow;
  // The MIDI monitor's record runs from the start.
  monitorLog_ = std::make_unique<midi::MonitorLog>();
  if (midi::MidiHost* host = context.host) {
    // A device-inquiry reply names the instrument's software in the global window's title.
    host->events().inquiryReply = [this](const SysexString& reply) {
      // Replies shorter than 16 bytes are ignored. Bytes 12 to 15 are each shown as one character
      // in the title, and only once the global window has been made.
      if (globals_ && reply.size() >= 16)
        globals_->setWindowTitle(QString("Alesis Rom Software Version %1%2.%3%4")
                                     .arg(QChar(reply[12]), QChar(reply[13]), QChar(reply[14]), QChar(reply[15])));
    };
    // Each traffic entry is stamped with the milliseconds since the link was built.
    const auto start = std::chrono::steady_clock::now();
    midi::MonitorLog* log = monitorLog_.get();
    host->events().traffic = [log, start](int input, const SysexString& message) {
      const auto millis =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      // A negative input number marks outgoing traffic, input 1 is the instrument and every other
      // input is the controller. For example, input 0 is logged as ControllerIn.
      const midi::TrafficSource source = input < 0   ? midi::TrafficSource::Out
                                         : input == 1 ? midi::TrafficSource::InstrumentIn
                                                      : midi::TrafficSource::ControllerIn;
      // The log lives as long as the link, and the destructor clears this callback before the log
      // is destroyed.
      log->add(millis, source, message);
    };
  }
  window.setCommandHandler(MainCommand::MidiMonitor, [this, showOnce, setupWindow, &window] {
    showOnce(monitor_, [&] {
      auto* setup = qobject_cast<MidiSetupWindow*>(setupWindow);
      auto portName = [setup](midi::TrafficSource source) {
        // Without the setup window, the fixed source name is used. With it, the monitor shows the
        // port currently chosen in the matching combo box: cbo for output, cbi(1) for the
        // instrument and cbi(0) for the controller.
        if (!setup) return QString(midi::sourceName(source));
        switch (source) {
          case midi::TrafficSource::Out: return setup->cbo()->currentText();
          case midi::TrafficSource::InstrumentIn: return setup->cbi(1)->currentText();
          case midi::TrafficSource::ControllerIn: return setup->cbi(0)->currentText();
        }
        return QString();
      };
      return new MidiMonitorWindow(*monitorLog_, portName, &window);
    });
  });
  if (auto* setup = qobject_cast<MidiSetupWindow*>(setupWindow)) {
    setup->setTroubleShooting([this, showOnce, setup, &context, &window] {
      showOnce(troubleshooting_, [&] {
        auto* t = new TroubleshootingWindow(context, *setup);
        // The troubleshooting window switches to Program mode with fromMenu false, so the switch
        // sends no bank select, Program Select or global request.
        t->setProgramMode([&window] { window.setProgMode(false); });
        return t;
      });
    });
  }
  if (setupWindow) {
    window.setCommandHandler(MainCommand::MidiSetup, [setupWindow] {
      setupWindow->show();
      setupWindow->raise();
      setupWindow->activateWindow();
    });
  }
  services.loadModelTables = [&context](int model) {
    // The tables are replaced only when the context carries a table store.
    if (context.tables) *context.tables = names::ModelTables::load(model, context.home);
  };
  services.presetNames = [&state](int bank, bool programs) {
    return programs ? names::presetProgramNames(state.qsModel(), bank)
                    : names::presetMixNames(state.qsModel(), bank);
  };
  // The channels' programs come from the current mix.
  services.channelProgram = [&state](int channel) {
    // A channel outside 0 to kMixChannels minus 1 yields bank 0, program 0 instead of reading past
    // the mix's channel array.
    if (channel < 0 || channel >= kMixChannels) return std::pair<int, int>(0, 0);
    const MixChannel& c = state.mix.Channel[static_cast<std::size_t>(channel)];
    return std::pair<int, int>(c.Bank, c.Program);
  };
  // The editor takes over Program Select: the global record keeps the value.
  services.storeProgramSelect = [&state](int value) {
    // The value is narrowed to 16 bits to fit the global record's field.
    state.global.ProgramSelect = static_cast<std::int16_t>(value);
  };
  if (Transfers* transfers = context.transfers) {
    services.selectProgram = [transfers](int bank, int number) {
      transfers->selectProgram(bank, number);
    };
    services.selectMix = [transfers](int bank, int number) { transfers->selectMix(bank, number); };
    services.pasteProgram = [transfers](const SysexString& dump) { transfers->pasteProgram(dump); };
    services.pasteMix = [transfers](const SysexString& dump) { transfers->pasteMix(dump); };
    transfers->addListener(listener_.get());
    window.setCommandHandler(MainCommand::WriteProgram, [transfers, &window] {
      // Edit Program in Mix counts as program writing; only Mix mode writes a mix.
      const auto purpose = window.mode() == QsMode::Mix ? WriteDialog::Purpose::Mix
                                                        : WriteDialog::Purpose::Program;
      WriteDialog dialog(*transfers, purpose, &window);
      dialog.exec();
    });
    window.setCommandHandler(MainCommand::Receive, [transfers, &window] {
      // Each strip's current tab is passed, so the program bank and the mix bank are both named
      // whatever the mode.
      transfers->Receive_Bank(window.bankOfStrip(true), window.bankOfStrip(false));
    });
  }
  // The File menu's single-file commands.
  window.setCommandHandler(MainCommand::LoadSingleProgram, [&window, &context] {
    files::ui::loadSingleProgramFromDisk(&window, context);
  });
  window.setCommandHandler(MainCommand::LoadSingleMix, [&window, &context] {
    files::ui::loadSingleMixFromDisk(&window, context);
  });
  window.setCommandHandler(MainCommand::SaveCurrentMix, [&window, &context] {
    files::ui::saveCurrentMixToDisk(&window, context);
  });
  // Options > Genetics; its librarian buttons open the librarians the main window offers.
  window.setCommandHandler(MainCommand::Genetics, [&window, &context] {
    auto* genetics = genetics::ui::showGenetics(context, &window);
    // The opener is null when the menu item is missing or disabled, so the genetics window gets no
    // librarian button action for a librarian the main window cannot open.
    auto opener = [&window](MainCommand command) -> std::function<void()> {
      QAction* item = window.action(command);
      if (!item || !item->isEnabled()) return nullptr;
      return [item] { item->trigger(); };
    };
    genetics->setLibrarianOpeners(opener(MainCommand::Librarian), opener(MainCommand::EffectLibrarian));
  });
  window.setCommandHandler(MainCommand::EffectEditor, [this] { showEffectsWindow(); });
  // The dump argument is ignored; the file command saves the context's current program itself.
  services.saveProgramFile = [&window, &context](const SysexString&) {
    files::ui::saveCurrentProgramToDisk(&window, context);
  };
  // This moves every service collected above into the window at once. Command handlers are
  // separate, so those registered after this line still take effect.
  window.setServices(std::move(services));
  if (EditPath* edits = context.edits) {
    window.setCommandHandler(MainCommand::Undo, [edits] { edits->undo(); });
    window.setCommandHandler(MainCommand::Redo, [edits] { edits->redo(); });
    window.setCommandHandler(MainCommand::Compare, [edits, &window, &state] {
      const EditRecord record = state.qsMode == QsMode::Mix ? EditRecord::Mix : EditRecord::Program;
      QAction* button = window.toolButton("compare");
      // The record to compare follows the mode, and the button's checked state asks for the
      // original side.
      const bool original = button && button->isChecked();
      const EditOutcome outcome = edits->setCompare(record, original);
      if (outcome == EditOutcome::Refused)
        window.setStatusText(QStringLiteral("Compare: nothing received or loaded yet"));
      // The button shows what sounds.
      if (button) button->setChecked(edits->comparedRecord() == record);
    });
    editsListener_ = std::make_unique<EditsListener>(window, *edits);
    // Global Settings is registered only inside this branch, so without an edit path the command
    // gets no handler.
    window.setCommandHandler(MainCommand::GlobalSettings, [this, &context] {
      if (!globals_) globals_ = std::make_unique<GlobalsWindow>(context);
      globals_->show();
      globals_->raise();
      globals_->activateWindow();
    });
  }
  // Built last, after the window has its services.
  bankWindows_ = std::make_unique<files::ui::BankWindows>(window, context);
}

// Returns null both before the first open and after the window has been deleted elsewhere, since
// effects_ is a QPointer.
EffectsWindow* MainWindowLink::effectsWindow() const { return effects_.data(); }

EffectsWindow* MainWindowLink::showEffectsWindow() {
  if (!effects_) {
    effects_ = new EffectsWindow(context_, &window_);
    // The FX library opener is copied only when the window is made, so setFxLibrary must be called
    // before the first open to reach the editor.
    effects_->setFxLibrary(fxLibrary_);
  }
  effects_->show();
  effects_->raise();
  effects_->activateWindow();
  return effects_;
}

MainWindowLink::~MainWindowLink() {
  // The effects window is deleted explicitly here; the QPointer is already null if the window was
  // deleted earlier.
  delete effects_;
  if (context_.host) {
    // The traffic and inquiry callbacks capture the monitor log and the link, so they are cleared
    // before those go away.
    context_.host->events().traffic = nullptr;
    context_.host->events().inquiryReply = nullptr;
  }
  if (auto* setup = qobject_cast<MidiSetupWindow*>(setupWindow_)) setup->setTroubleShooting(nullptr);
  if (context_.transfers) context_.transfers->removeListener(listener_.get());
  if (context_.host) context_.host->events().activityLed = nullptr;
}

}  // namespace vantor
