#pragma once
// What every window is given: the shared state and the services of the core.
// main.cpp builds the services and fills this in; windows never own them.

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/app_state.h"
#include "midi/edit_path.h"
#include "midi/edit_queue.h"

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
  midi::EditQueue* editQueue = nullptr;  // paces the messages of a paste

  // Runs `edits` (calls of edits->set) as one step of the history; their
  // messages go out paced by the paste queue, for `what` ("Sound 3").
  void pasteEdits(const std::string& what, const std::function<void()>& run) const {
    if (!edits) return;
    EditPath::Step step(*edits);
    midi::QueueHold hold(editQueue, what);
    run();
  }
};

}  // namespace vantor
