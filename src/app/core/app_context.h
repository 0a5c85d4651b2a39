#pragma once
// What every window is given: the shared state and the services of the core.
// main.cpp builds the services and fills this in; windows never own them.

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/app_state.h"
#include "midi/edit_path.h"

namespace vantor {
class Scheduler;
namespace midi {
class MidiBackend;
class MidiHost;
}  // namespace midi
class Transfers;
class EditPath;
namespace names {
class ModelTables;
}  // namespace names

struct AppContext {
  AppState& state;
  std::filesystem::path home;  // the home folder: settings, caches, name files
  Scheduler* scheduler = nullptr;
  midi::MidiBackend* backend = nullptr;
  midi::MidiHost* host = nullptr;
  Transfers* transfers = nullptr;
  EditPath* edits = nullptr;  // the one way edits reach the records and the instrument
  names::ModelTables* tables = nullptr;  // the selected model's name tables

  // Runs `run` (which sets fields through `edits`) as one step of the history.
  void pasteEdits(std::string what, std::function<void()> run) {
    (void)what;
    if (!edits) return;
    EditPath::Step step(*edits);
    run();
  }
};

}  // namespace vantor
