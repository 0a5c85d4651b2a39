/*
 * Wires the virtual instrument, MIDI host, transfer port and Transfers into one AppContext driven
 * by a manual clock, and records every prompt and file dialog so tests can check them. Members are
 * built in declaration order, so home, state and clock exist before the instrument, host and
 * transfers that take them. The constructor installs the chooser globally and the destructor
 * removes it. Scripted answers sit in deques and are taken front first; an empty queue answers
 * cancel for dialogs, yes for questions and Discard for save questions.
 */
#pragma once
// A stand for the bank windows' tests: the built-in virtual instrument on a
// ManualScheduler behind the program's MIDI host and transfers, scripted file
// dialogs and scripted boxes.

#include <QString>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/core/app_context.h"
#include "editors/program/controls/gui_app.h"
#include "library/file_io.h"
#include "library/ui/bank_window_support.h"
#include "library/ui/file_commands.h"
#include "library/ui/file_dialogs.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/temp_home.h"

namespace vantor::test {

// Answers each dialog with the next scripted path (nothing = cancel).
class ScriptedFiles : public files::ui::FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget*, const files::ui::FileDialogSpec& layout,
                                              const std::filesystem::path&, const QString& offered) override {
    // Title and offered name are recorded before answering, so a cancelled dialog still shows up
    // in titles.
    titles.push_back(layout.title);
    offeredNames.push_back(offered);
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<std::string> titles;
  std::vector<QString> offeredNames;
};

struct BankStand {
  BankStand() : instrument(clock), host(instrument, clock, state), port(host),
                transfers(state, clock, port, questions, home.path()) {
    ensureGuiApp();
    // Cleared so folders remembered by an earlier stand do not steer this stand's dialogs.
    files::ui::lastFolders().clear();
    files::ui::setFileChooser(&chooser);
    attachTransfers(host, transfers);
    context.scheduler = &clock;
    context.backend = &instrument;
    context.host = &host;
    context.transfers = &transfers;
    // The ports are opened only after the context points at the host and the transfers.
    host.Open_Ports();
    prompts.warn = [this](const QString& t) { warnings.push_back(t); };
    prompts.inform = [this](const QString& t) { informed.push_back(t); };
    prompts.ask = [this](const QString& q) {
      asked.push_back(q);
      bool a = askAnswers.empty() ? true : askAnswers.front();
      if (!askAnswers.empty()) askAnswers.pop_front();
      return a;
    };
    prompts.askSave = [this](const QString& q) {
      asked.push_back(q);
      auto a = saveAnswers.empty() ? files::ui::BankPrompts::SaveAnswer::Discard : saveAnswers.front();
      if (!saveAnswers.empty()) saveAnswers.pop_front();
      return a;
    };
  }
  // The chooser dies with this stand, so it is unregistered and the global hook does not point at
  // it afterwards.
  ~BankStand() { files::ui::setFileChooser(nullptr); }

  // The window's hooks, with the boxes going to the script.
  files::ui::FileCommandHooks hooks(QWidget* parent) {
    // Only inform is replaced; every other hook still goes to the real context.
    auto h = files::ui::hooksFor(context, parent);
    h.inform = [this](const QString& t) { informed.push_back(t); };
    return h;
  }
  std::filesystem::path put(const std::string& name, const std::string& content) {
    const auto p = home.file(name);
    files::writeFileAtomically(p, content);
    return p;
  }
  bool runUntil(const std::function<bool()>& done, Millis limit = Millis(600000)) {
    // Passes done, the limit (600000 ms, ten minutes of clock time by default) and a 5 ms step to
    // the clock, and returns what advanceUntil returns.
    return clock.advanceUntil(done, limit, Millis(5));
  }
  midi::VirtualInstrument& qs() { return instrument.instrument(); }

  // Declared first so the home folder exists before Transfers and the context take its path.
  TempHome home;
  AppState state;
  ManualScheduler clock;
  midi::VirtualBackend instrument;
  midi::MidiHost host;
  HostTransferPort port;
  ScriptedQuestions questions;
  Transfers transfers;
  AppContext context{state, home.path()};
  ScriptedFiles chooser;
  files::ui::BankPrompts prompts;
  std::vector<QString> warnings, informed, asked;
  std::deque<bool> askAnswers;
  std::deque<files::ui::BankPrompts::SaveAnswer> saveAnswers;
};

}  // namespace vantor::test
