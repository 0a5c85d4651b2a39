#pragma once
// For window tests that need no instrument: the program's state, a
// hand-driven clock, a MIDI host on a loopback system (output "Out A", input
// "In A"; `backend.sent(0)` holds what the program sent), the context windows
// read, and an edit path over the state's records that sends through the host
// on the program's edit channel, as the program's own edit link does.

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/core/app_context.h"
#include "app/core/app_state.h"
#include "editors/program/controls/gui_app.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "midi/scheduler.h"

namespace vantor::test {

struct LoopbackStand {
  LoopbackStand() {
    host.Open_Ports();
    context.scheduler = &clock;
    context.host = &host;
    EditPathHooks hooks;
    hooks.send = [this](const SysexString& m) { host.Send_Sysex(m); };
    hooks.programChannel = [this] { return std::clamp(state.editChannel, 0, 15); };
    edits = std::make_unique<EditPath>(EditRecords{state.program, state.mix, state.effects, state.global,
                                                   state.currentProgramDump, state.currentMixDump},
                                       std::move(hooks));
    context.edits = edits.get();
  }
  LoopbackStand(const LoopbackStand&) = delete;
  LoopbackStand& operator=(const LoopbackStand&) = delete;

  bool app_ = (ensureGuiApp(), true);  // before the first widget
  AppState state;
  ManualScheduler clock;
  midi::LoopbackBackend backend{{"Out A"}, {"In A"}};
  midi::MidiHost host{backend, clock, state};
  AppContext context{state, std::filesystem::temp_directory_path()};
  std::unique_ptr<EditPath> edits;
};

}  // namespace vantor::test
