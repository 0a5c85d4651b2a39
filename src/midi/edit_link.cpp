/*
 * Connects an EditPath to the running session. Its hooks read the session's mode, edit channel,
 * model and transfer state, send each edit message through the queue to the MIDI host, and forward
 * history texts to the status callback. The link registers itself with the transfers for its
 * lifetime.
 */
#include "midi/edit_link.h"

#include <algorithm>

#include "midi/midi_host.h"

namespace vantor {

EditPathHooks EditLink::hooks(Session& state, midi::MidiHost& host, EditLink& self) {
  EditPathHooks h;
  h.send = [&self](const SysexString& message) { self.queue_.submit(message); };
  const auto inMixProgram = [&state] { return state.qsMode == QsMode::EditProgramInMix; };
  // EditChannel is 0 outside Edit Program in Mix.
  h.programChannel = [&state] { return std::clamp(state.editChannel, 0, 15); };
  h.programEditBuffer = [&state, inMixProgram] {
    // Example: editChannel 3 in Edit Program in Mix gives edit buffer 4; every other mode gives 0.
    return inMixProgram() ? std::clamp(state.editChannel, 0, 15) + 1 : 0;
  };
  h.effectsEditBuffer = [&state] { return state.qsMode == QsMode::Program ? 0 : 1; };
  h.qsModel = [&state] { return state.qsModel(); };
  h.transferRunning = [&state] { return state.receiveState != TransferState::Idle; };
  h.status = [&self](const std::string& text) {
    if (self.status_) self.status_(text);
  };
  return h;
}

EditLink::EditLink(Session& state, midi::MidiHost& host, Transfers& transfers)
    : transfers_(transfers),
      queue_(host.scheduler(), [&host](const SysexString& message) { host.Send_Sysex(message); }),
      path_(EditRecords{state.program, state.mix, state.effects, state.global, state.currentProgramDump,
                        state.currentMixDump},
            hooks(state, host, *this)) {
  // The queue gets the same transfer test as the path's transferRunning hook.
  queue_.setTransferRunning([&state] { return state.receiveState != TransferState::Idle; });
  // Registering at the end of the constructor means transfer callbacks only reach a fully built
  // path; the destructor removes the registration.
  transfers_.addListener(this);
}

EditLink::~EditLink() { transfers_.removeListener(this); }

}  // namespace vantor
