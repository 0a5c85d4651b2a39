/*
 * Connects the program to a MidiBackend: it opens one output and two inputs by list position from
 * the session settings, sends every message through sendRaw, and moves input from the MIDI
 * system's threads onto the program's thread. Each input owns a shared Inbox; the receiver pushes
 * messages under the Inbox mutex and posts a drain through the Scheduler only when none is pending
 * (drainPosted). drain clears that flag, then takes messages one at a time while events stay on,
 * giving instrument SysEx to the transfer hooks and controller messages to MIDI thru and the
 * routes. Posted drains hold a weak_ptr to alive_, so one that runs after the host is gone does
 * nothing.
 */
#include "midi/midi_host.h"

#include <algorithm>

namespace vantor::midi {
namespace {

constexpr int kNoteOn = 0x90;

// Matches any channel 0x90..0x9F with at least three bytes, whatever the velocity, so a note-on of
// velocity 0 passes too.
bool isNoteOn(const SysexString& m) { return m.size() >= 3 && (byteAt(m, 0) & 0xF0) == kNoteOn; }
// A missing byte reads as 0, e.g. index 2 of a two-byte message gives 0.
int dataByte(const SysexString& m, std::size_t i) { return m.size() > i ? byteAt(m, i) : 0; }

template <typename F, typename... Args>
void call(const F& hook, Args&&... args) {
  // Empty hooks are skipped, since calling an empty std::function throws bad_function_call.
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

bool isFilteredRealtime(const SysexString& m) {
  // Only single-byte messages are filtered; a longer message starting with F8 is kept.
  if (m.size() != 1) return false;
  const int status = byteAt(m, 0);
  return status == 0xF8 || status == 0xF9 || status == 0xFE;
}

MidiHost::MidiHost(MidiBackend& backend, Scheduler& scheduler, Session& state)
    : backend_(backend), scheduler_(scheduler), state_(state) {}

MidiHost::~MidiHost() { Close_Ports(); }

// --- Port life cycle ---------------------------------------------------------

void MidiHost::Open_Ports() {
  EditorSettings& s = state_.settings;
  s.stepInterval = raisedStepIntervals(s.stepInterval);
  // A disabled port is closed rather than left alone, so a port from an earlier call does not stay
  // open.
  if (s.instrumentInEnabled)
    openInput(Input::Instrument, s.instrumentInDevice);
  else
    closeInput(Input::Instrument);
  if (s.controllerInEnabled)
    openInput(Input::Controller, s.controllerInDevice);
  else
    closeInput(Input::Controller);
  if (s.outEnabled)
    Open_Out(s.outDevice);
  else
    output_.reset();
}

void MidiHost::Close_Ports() {
  // Every open port is closed, whether or not its box is still ticked: a port
  // left open after "Stop" would go on delivering.
  closeInput(Input::Instrument);
  closeInput(Input::Controller);
  output_.reset();
}

void MidiHost::start_midi() {
  Close_Ports();
  Open_Ports();
  // Written after reopening, so the stored step interval raised by Open_Ports reaches the settings
  // file.
  call(events_.writeSettings);
}

bool MidiHost::offered(bool output, int position) {
  std::size_t count = 0;
  try {
    count = output ? backend_.outputNames().size() : backend_.inputNames().size();
  } catch (const std::exception&) {
    // Any exception from listing counts as an empty list.
    count = 0;  // a system that cannot list its devices offers none
  }
  // Negative positions and positions at or past the end, e.g. 3 in a three-name list, are not
  // offered.
  return position >= 0 && static_cast<std::size_t>(position) < count;
}

void MidiHost::openInput(Input which, int position) {
  // Closing first drops the old port and its queued messages before the new port can deliver.
  closeInput(which);
  // A position the list does not offer leaves the port closed without a word
  // (start-up reports it first).
  if (!offered(false, position)) return;

  InputSlot& slot = inputs_[index(which)];
  std::shared_ptr<Inbox> inbox = slot.inbox;
  {
    std::lock_guard lock(inbox->mutex);
    inbox->filterRealtime = true;
  }
  std::weak_ptr<int> alive = alive_;
  Scheduler* scheduler = &scheduler_;
  // The lambda holds the Inbox by shared_ptr, so it can still queue safely; `this` is only reached
  // through the posted task, which checks `alive` first.
  MidiReceiver receiver = [inbox, alive, scheduler, which, this](SysexString message) {
    bool post = false;
    {
      std::lock_guard lock(inbox->mutex);
      if (inbox->filterRealtime && isFilteredRealtime(message)) return;
      inbox->queue.push_back(std::move(message));
      // Coalesces bursts: ten messages arriving before the drain runs post one task, and that
      // drain takes all ten.
      if (!inbox->drainPosted) post = inbox->drainPosted = true;
    }
    if (post)
      scheduler->post([alive, which, this] {
        if (alive.lock()) drain(which);
      });
  };
  try {
    slot.port = backend_.openInput(position, std::move(receiver));
  } catch (const std::exception&) {
    slot.port.reset();
  }
  // Reached both when openInput throws and when it returns no port.
  if (!slot.port) report(kInOpenFailed);
}

void MidiHost::closeInput(Input which) {
  InputSlot& slot = inputs_[index(which)];
  // The port goes first so no receiver can push after the queue is cleared; clearing first could
  // leave a late message behind.
  slot.port.reset();  // stops delivery before returning
  std::lock_guard lock(slot.inbox->mutex);
  slot.inbox->queue.clear();
}

void MidiHost::Open_Out(int position) {
  output_.reset();
  if (!offered(true, position)) return;
  try {
    output_ = backend_.openOutput(position);
  } catch (const std::exception&) {
    output_.reset();
  }
  if (!output_) report(kOutOpenFailed);
}

void MidiHost::report(const std::string& text) { call(events_.showMessage, text); }

// --- Sending -----------------------------------------------------------------

void MidiHost::sendRaw(const SysexString& message) {
  // The traffic hook sees the message before sending, even when the send then fails.
  if (!output_ || message.empty()) return;  // a closed output loses it
  if (events_.traffic) events_.traffic(-1, message);
  try {
    output_->send(message);
  } catch (const MidiError& e) {
    report(e.what());
  }
}

void MidiHost::Send_Sysex(const SysexString& message) {
  // Recorded even when the output is closed or the send fails.
  lastSent_ = message;
  sendRaw(message);
}

void MidiHost::Send_Short(int status, int data1, int data2) { sendRaw(shortMessage(status, data1, data2)); }

void MidiHost::Send_EditPar() { Send_Sysex(editParameterMessage(editAddress, editValue)); }

void MidiHost::Send_EditParAt(int function, int page, int channel, int pot, int value) {
  // A copy, so the shared editAddress stays as callers set it; its mode and sound carry over.
  ParameterAddress a = editAddress;
  a.function = function;
  a.page = page;
  a.channel = channel;
  a.pot = pot;
  Send_Sysex(editParameterMessage(a, value));
}

void MidiHost::Send_Program(int number, int bank) {
  // Goes through sendRaw, so these messages do not become Last_Sent.
  for (const SysexString& m : programSelectMessages(state_.settings.transmitChannel, number, bank)) sendRaw(m);
}

// --- Input -------------------------------------------------------------------

void MidiHost::setInputEvents(Input which, bool on) {
  inputs_[index(which)].eventsOn = on;
  // New arrivals post their own drain; only messages that waited while events were off need one
  // posted here.
  if (on && queuedCount(which) > 0) postDrain(which);
}

std::size_t MidiHost::queuedCount(Input which) const {
  const auto& inbox = inputs_[index(which)].inbox;
  std::lock_guard lock(inbox->mutex);
  return inbox->queue.size();
}

void MidiHost::postDrain(Input which) {
  auto& inbox = inputs_[index(which)].inbox;
  {
    std::lock_guard lock(inbox->mutex);
    // The same guard the receiver uses, so at most one drain is pending per input.
    if (inbox->drainPosted) return;
    inbox->drainPosted = true;
  }
  std::weak_ptr<int> alive = alive_;
  scheduler_.post([alive, which, this] {
    if (alive.lock()) drain(which);
  });
}

bool MidiHost::takeOne(Input which, SysexString& message) {
  auto& inbox = inputs_[index(which)].inbox;
  std::lock_guard lock(inbox->mutex);
  while (!inbox->queue.empty() && inbox->queue.front().empty()) inbox->queue.pop_front();
  if (inbox->queue.empty()) return false;
  message = std::move(inbox->queue.front());
  inbox->queue.pop_front();
  return true;
}

void MidiHost::drain(Input which) {
  {
    auto& inbox = inputs_[index(which)].inbox;
    std::lock_guard lock(inbox->mutex);
    // Cleared before handling, so a message arriving during this drain posts a fresh one instead
    // of waiting unseen.
    inbox->drainPosted = false;
    if (inbox->queue.empty()) return;
  }
  // Events switched off: the messages wait until they are switched on again.
  if (!inputs_[index(which)].eventsOn) return;
  SysexString message;
  if (which == Input::Instrument) {
    call(events_.activityLed, true);
    // eventsOn is checked before each message, so a hook that switches events off stops the loop
    // and leaves the rest queued.
    while (inputs_[index(which)].eventsOn && takeOne(which, message)) {
      if (events_.traffic) events_.traffic(static_cast<int>(which), message);
      handleInstrument(message);
    }
    call(events_.activityLed, false);
  } else {
    while (inputs_[index(which)].eventsOn && takeOne(which, message)) {
      if (events_.traffic) events_.traffic(static_cast<int>(which), message);
      handleController(message);
    }
  }
}

void MidiHost::handleInstrument(const SysexString& message) {
  // Stored as lastSysex before the hooks run, so they can read it from the session.
  if (message.size() > 5 && byteAt(message, 0) == 0xF0) {
    state_.lastSysex = message;
    if (isDeviceInquiryReply(message)) call(events_.inquiryReply, message);
    call(events_.instrumentSysex, message);
    return;
  }
  // Short messages (and SysEx of 5 bytes or less) only feed the zone windows;
  // they are never passed to the output.
  routeNote(message);
}

void MidiHost::routeNote(const SysexString& message) {
  if (noteRoute_ != NoteRoute::None && isNoteOn(message))
    call(events_.zoneNote, static_cast<int>(noteRoute_), dataByte(message, 1), dataByte(message, 2));
}

void MidiHost::handleController(const SysexString& message) {
  // Controller SysEx is never passed through; only the drum-module editor route receives it.
  if (byteAt(message, 0) == 0xF0) {
    if (controllerRoute_ == ControllerRoute::DrumModuleEditor) call(events_.drumModuleSysex, message);
    return;
  }
  // Thru and note routing happen for every short message, whatever the controller route.
  sendRaw(message);  // MIDI thru, unchanged
  routeNote(message);
  switch (controllerRoute_) {
    case ControllerRoute::None: break;
    case ControllerRoute::JoystickMeter: call(events_.joystickLevel, dataByte(message, 2)); break;
    case ControllerRoute::DrumCalibration:
    case ControllerRoute::DrumModuleEditor:
      call(events_.drumCalibration, dataByte(message, 1), dataByte(message, 2));
      break;
  }
}

}  // namespace vantor::midi
