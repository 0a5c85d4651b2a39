#pragma once
// The MIDI system as the rest of the program sees it: lists of devices by
// position, and ports opened by position. One implementation per system
// (RtMidi on the ALSA sequencer and on JACK, the built-in virtual instrument,
// test peers); the program never sees which one runs.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/sysex.h"

namespace vantor::midi {

// An error that prevents a port from opening or a message from being sent.
class MidiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MidiOutPort {
 public:
  virtual ~MidiOutPort() = default;
  // Sends one whole message at once: a channel message of 1..3 bytes or a
  // SysEx message F0 … F7. Throws MidiError when the system reports a failure.
  virtual void send(const SysexString& message) = 0;
};

// Receives whole messages. The callback may run on a thread of the MIDI
// system: it must only hand the message on (MidiHost queues it onto the
// program's thread through its Scheduler).
using MidiReceiver = std::function<void(SysexString message)>;

class MidiInPort {
 public:
  virtual ~MidiInPort() = default;  // closing stops all delivery before returning
};

class MidiBackend {
 public:
  virtual ~MidiBackend() = default;
  // Device names in list order, as shown to the user.
  virtual std::vector<std::string> outputNames() = 0;
  virtual std::vector<std::string> inputNames() = 0;
  // Opens by list position; throws MidiError when it cannot be opened.
  virtual std::unique_ptr<MidiOutPort> openOutput(int position) = 0;
  virtual std::unique_ptr<MidiInPort> openInput(int position, MidiReceiver receiver) = 0;
};

}  // namespace vantor::midi
