#pragma once
// The program's connection to the MIDI system: one output that carries every
// message to the instrument, the instrument input that brings its replies, and
// the controller input whose short messages are passed through to the output.
// It also owns the four transfer step timers and the request timer that sends
// a prepared request a little after a program change.
//
// MIDI input may arrive on any thread; it is queued here and handled on the
// program's thread through the Scheduler, one queue drain per posted event.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/app_state.h"
#include "midi/catalogue.h"
#include "midi/midi_device.h"
#include "midi/scheduler.h"

namespace vantor::midi {

// What the host hands to the rest of the program. Every hook is optional: an
// empty one does nothing. Hooks run on the program's thread.
struct HostEvents {
  // The main window's activity LED: lit while the instrument input's queue is handled.
  std::function<void(bool lit)> activityLed;
  // A message box with one "OK" button.
  std::function<void(const std::string& text)> showMessage;
  // Every SysEx message from the instrument input longer than 5 bytes, after
  // it was stored as AppState::lastSysex. The transfers choose the single-dump
  // dispatcher (receiveState <= 110) or the bank dispatcher.
  std::function<void(const SysexString& message)> instrumentSysex;
  // A device-inquiry reply (F0 7E <id> 06 02 …, 16 bytes or more); called
  // before instrumentSysex for the same message.
  std::function<void(const SysexString& reply)> inquiryReply;
  // A note-on (velocity 0 included) while a keyboard-zone window captures:
  // window 1 the program zones, 2 the mix zones.
  std::function<void(int window, int note, int velocity)> zoneNote;
  // controllerRouting -1: the joystick window's level meter follows data 2.
  std::function<void(int level)> joystickLevel;
  // controllerRouting below -1: the drum-trigger calibration gets data 1 and 2.
  std::function<void(int data1, int data2)> drumCalibration;
  // controllerRouting -3: SysEx from the controller input goes to the drum-module editor.
  std::function<void(const SysexString& message)> drumModuleSysex;
  // "Start" writes the settings file after reopening the ports.
  std::function<void()> writeSettings;
  // Every message that goes out and every message an input brings (after the
  // realtime filter), for the MIDI monitor; `input` is -1 for the output.
  std::function<void(int input, const SysexString& message)> traffic;
  // The program number the program-bank and mix-bank step timers select.
  std::function<int()> transferIndex;
};

class MidiHost {
 public:
  static constexpr const char* kInOpenFailed = "Midi-IN Interface could not be set!";
  static constexpr const char* kOutOpenFailed = "Midi-OUT Interface could not be set!";

  enum class Input { Controller = 0, Instrument = 1 };

  MidiHost(MidiBackend& backend, Scheduler& scheduler, AppState& state);
  ~MidiHost();  // closes the ports
  MidiHost(const MidiHost&) = delete;
  MidiHost& operator=(const MidiHost&) = delete;

  HostEvents& events() { return events_; }
  MidiBackend& backend() { return backend_; }
  Scheduler& scheduler() { return scheduler_; }

  // --- Port life cycle -------------------------------------------------------
  // Sets the timer intervals from the settings (raising values below their
  // minimum and storing the raised value back), then opens the enabled ports
  // at the stored list positions.
  void Open_Ports();
  // Closes every open port.
  void Close_Ports();
  // The setup window's "Start": close and reopen the ports, write the settings.
  void start_midi();
  // The setup window's "Stop": close the ports; the settings file stays as it is.
  void stop_midi() { Close_Ports(); }

  bool outputOpen() const { return output_ != nullptr; }
  bool inputOpen(Input which) const { return inputs_[index(which)].port != nullptr; }

  // --- Sending ---------------------------------------------------------------
  // Sends a whole SysEx message (F0 … F7) at once; it also becomes the prepared message.
  void Send_Sysex(const SysexString& message);
  // Prepares a message for a timer to send later (replaces the prepared one).
  void prepareSysex(const SysexString& message) { prepared_ = message; }
  // Sends the prepared message (nothing when none was prepared).
  void sendPrepared();
  // The last SysEx message prepared or sent.
  const SysexString& Last_Sent() const { return prepared_; }
  // Sends a channel message at once: program change and channel pressure
  // carry one data byte, the other channel messages two.
  void Send_Short(int status, int data1, int data2);
  // Any whole message, as given. A closed output loses it; a failure reported
  // by the MIDI system is shown in a message box.
  void sendRaw(const SysexString& message);

  // --- The catalogue's senders ----------------------------------------------
  // The shared edit-parameter fields: callers set them, then call Send_EditPar.
  ParameterAddress editAddress;
  int editValue = 0;
  void Send_EditPar();
  // Mode and sound from the shared fields, the other five given.
  void Send_EditParAt(int function, int page, int channel, int pot, int value);
  void Request(int opcode, int number) { Send_Sysex(requestMessage(opcode, number)); }
  void Request_Global() { Send_Sysex(globalRequestMessage()); }
  void Mode_Select(int mode) { Send_Sysex(modeSelectMessage(mode)); }
  void Device_Inquiry() { Send_Sysex(deviceInquiryMessage()); }
  // Bank select (bank >= 0) and program change on the transmit channel.
  void Send_Program(int number, int bank = -1);

  // --- Timers ----------------------------------------------------------------
  // Step timers of the bank transfers; each disables itself when it ticks.
  // timer1: sends the prepared message. timerPr / timerMx: program change to
  // transferIndex (programs on the transmit channel, mixes on channel 1), then
  // prepare the edit-program / edit-mix request and start the request timer.
  // timerFx only carries its interval.
  Timer& Timer1() { return timer1_; }
  Timer& TimerPr() { return timerPr_; }
  Timer& TimerMx() { return timerMx_; }
  Timer& TimerFx() { return timerFx_; }
  // The main window's request timer: sends the prepared message and stops.
  // Its interval is the one its last starter set (50 ms at first).
  Timer& requestTimer() { return requestTimer_; }

  // Smallest intervals and what a smaller stored value becomes.
  static int raisedInterval(int timer, int stored);

  // --- Input events ----------------------------------------------------------
  // While off, arriving messages wait in the input's queue; switching back on
  // handles them.
  void setInputEvents(Input which, bool on);
  void setInputEvents(bool on) {
    setInputEvents(Input::Controller, on);
    setInputEvents(Input::Instrument, on);
  }
  bool inputEvents(Input which) const { return inputs_[index(which)].eventsOn; }
  // Messages waiting in an input's queue.
  std::size_t queuedCount(Input which) const;

 private:
  struct Inbox {
    std::mutex mutex;
    std::deque<SysexString> queue;
    bool drainPosted = false;
    bool filterRealtime = true;  // drop F8, F9 and FE before queuing
  };
  struct InputSlot {
    std::unique_ptr<MidiInPort> port;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    bool eventsOn = true;
  };
  static std::size_t index(Input which) { return static_cast<std::size_t>(which); }

  // True when the device list offers this position.
  bool offered(bool output, int position);
  void openInput(Input which, int position);
  void closeInput(Input which);
  void Open_Out(int position);
  void postDrain(Input which);
  void drain(Input which);
  bool takeOne(Input which, SysexString& message);
  void handleInstrument(const SysexString& message);
  void handleController(const SysexString& message);
  void report(const std::string& text);
  void stepProgramChange(int channel, int requestOpcode, int requestNumber);

  MidiBackend& backend_;
  Scheduler& scheduler_;
  AppState& state_;
  HostEvents events_;
  std::unique_ptr<MidiOutPort> output_;
  std::array<InputSlot, 2> inputs_;
  SysexString prepared_;
  Timer timer1_, timerPr_, timerMx_, timerFx_, requestTimer_;
  // Posted drains check this token: a drain posted before the host was
  // destroyed does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// True for the realtime messages the inputs drop: tick F9, active sensing FE
// and timing clock F8.
bool isFilteredRealtime(const SysexString& message);

// A realtime byte (F8..FF) may come between any two bytes of a SysEx message
// on the wire; it is a message of its own and no part of the SysEx. Returns
// those bytes as single messages, in order, followed by the SysEx without
// them; anything else comes back alone and unchanged.
std::vector<SysexString> splitRealtime(SysexString message);

}  // namespace vantor::midi
