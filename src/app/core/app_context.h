#pragma once
// What every window is given: the shared state and the services of the core.
// main.cpp builds the services and fills this in; windows never own them.

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/app_state.h"
#include "midi/midi_host.h"

namespace vantor {
class Scheduler;
namespace midi {
class MidiBackend;
class MidiHost;
class EditQueue;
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
  midi::EditQueue* editQueue = nullptr;  // paces the edit messages of a paste

  // Which window takes the controller input: the host's route (None without a host).
  midi::ControllerRoute controllerRoute() const {
    return host ? host->controllerRoute() : midi::ControllerRoute::None;
  }
  void setControllerRoute(midi::ControllerRoute route) const {
    if (host) host->setControllerRoute(route);
  }
  // Which keyboard-zone window captures notes: the host's route (None without a host).
  midi::NoteRoute noteRoute() const { return host ? host->noteRoute() : midi::NoteRoute::None; }
  void setNoteRoute(midi::NoteRoute route) const {
    if (host) host->setNoteRoute(route);
  }

  // A paste or an initialise of many fields: `apply` makes its edits through
  // `edits`, and they form one history step, so one undo reverts them.
  // `what` names the target for the user ("Sound 3", "Channel 5"). With the
  // paste queue its messages go out one per tick while the main window shows
  // the progress; a paste that is cancelled or cut short names `what` as
  // incomplete on the instrument.
  void pasteEdits(const std::string& what, const std::function<void()>& apply) const;
};

}  // namespace vantor
