#pragma once
// The program's connection to the MIDI system: one output that carries every
// message to the instrument, the instrument input that brings its replies, and
// the controller input whose short messages are passed through to the output.
// The steps and waits of the dump transfers live in the transfers
// (transfers.h), not here. Which window takes incoming notes and controllers
// is a route the application sets (NoteRoute, ControllerRoute).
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

#include "midi/catalogue.h"
#include "midi/midi_device.h"
#include "midi/scheduler.h"
#include "midi/session.h"

namespace vantor::midi {

// Where note-ons of either input go besides the output: none, or the program
// (1) or mix (2) keyboard-zone window that captures them.
enum class NoteRoute { None = 0, ProgramZoneWindow = 1, MixZoneWindow = 2 };

// Which window takes the controller input: the joystick window's level meter
// (data 2), the drum-trigger calibration (data 1 and 2), or the drum-module
// editor, which takes the calibration's data and the input's SysEx.
enum class ControllerRoute { None, JoystickMeter, DrumCalibration, DrumModuleEditor };

// What the host hands to the rest of the program. Every hook is optional: an
// empty one does nothing. Hooks run on the program's thread.
struct HostEvents {
  // The main window's activity LED: lit while the instrument input's queue is handled.
  std::function<void(bool lit)> activityLed;
  // A message box with one "OK" button.
  std::function<void(const std::string& text)> showMessage;
  // Every SysEx message from the instrument input longer than 5 bytes, after
  // it was stored as Session::lastSysex. The transfers choose the single-dump
  // dispatcher (receiveState <= 110) or the bank dispatcher.
  std::function<void(const SysexString& message)> instrumentSysex;
  // A device-inquiry reply (F0 7E <id> 06 02 …, 16 bytes or more); called
  // before instrumentSysex for the same message.
  std::function<void(const SysexString& reply)> inquiryReply;
  // A note-on (velocity 0 included) while a keyboard-zone window captures
  // (the NoteRoute's number: 1 the program zones, 2 the mix zones).
  std::function<void(int window, int note, int velocity)> zoneNote;
  // ControllerRoute::JoystickMeter: the joystick window's level meter follows data 2.
  std::function<void(int level)> joystickLevel;
  // ControllerRoute::DrumCalibration and DrumModuleEditor: the drum-trigger
  // calibration gets data 1 and 2.
  std::function<void(int data1, int data2)> drumCalibration;
  // ControllerRoute::DrumModuleEditor: SysEx from the controller input.
  std::function<void(const SysexString& message)> drumModuleSysex;
  // "Start" writes the settings file after reopening the ports.
  std::function<void()> writeSettings;
  // Every message that goes out and every message an input brings (after the
  // realtime filter), for the MIDI monitor; `input` is -1 for the output.
  std::function<void(int input, const SysexString& message)> traffic;
};

class MidiHost {
 public:
  static constexpr const char* kInOpenFailed = "Midi-IN Interface could not be set!";
  static constexpr const char* kOutOpenFailed = "Midi-OUT Interface could not be set!";

  enum class Input { Controller = 0, Instrument = 1 };

  MidiHost(MidiBackend& backend, Scheduler& scheduler, Session& state);
  ~MidiHost();  // closes the ports
  MidiHost(const MidiHost&) = delete;
  MidiHost& operator=(const MidiHost&) = delete;

  HostEvents& events() { return events_; }
  MidiBackend& backend() { return backend_; }
  Scheduler& scheduler() { return scheduler_; }

  // --- Port life cycle -------------------------------------------------------
  // Raises the stored step intervals below their minimum (raisedStepInterval)
  // and stores the raised value back, then opens the enabled ports at the
  // stored list positions.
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
  // Sends a whole SysEx message (F0 … F7) at once; it becomes Last_Sent.
  void Send_Sysex(const SysexString& message);
  // The last SysEx message sent.
  const SysexString& Last_Sent() const { return lastSent_; }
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

  // --- Input routes ----------------------------------------------------------
  // The application sets these when a window starts or stops capturing input.
  void setNoteRoute(NoteRoute route) { noteRoute_ = route; }
  NoteRoute noteRoute() const { return noteRoute_; }
  void setControllerRoute(ControllerRoute route) { controllerRoute_ = route; }
  ControllerRoute controllerRoute() const { return controllerRoute_; }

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
  void routeNote(const SysexString& message);

  MidiBackend& backend_;
  Scheduler& scheduler_;
  Session& state_;
  HostEvents events_;
  std::unique_ptr<MidiOutPort> output_;
  std::array<InputSlot, 2> inputs_;
  SysexString lastSent_;
  NoteRoute noteRoute_ = NoteRoute::None;
  ControllerRoute controllerRoute_ = ControllerRoute::None;
  // Posted drains check this token: a drain posted before the host was
  // destroyed does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// True for the realtime messages the inputs drop: tick F9, active sensing FE
// and timing clock F8.
bool isFilteredRealtime(const SysexString& message);

}  // namespace vantor::midi
