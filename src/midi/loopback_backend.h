#pragma once
// An in-process MIDI system: named outputs and inputs, where what an output
// sends is recorded and may be looped back to an input. It stands in for the
// built-in instrument until that is present, and for real ports in tests.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "midi/midi_device.h"

namespace vantor::midi {

class LoopbackBackend : public MidiBackend {
 public:
  LoopbackBackend(std::vector<std::string> outputs, std::vector<std::string> inputs);
  ~LoopbackBackend() override;

  std::vector<std::string> outputNames() override;
  std::vector<std::string> inputNames() override;
  std::unique_ptr<MidiOutPort> openOutput(int position) override;
  std::unique_ptr<MidiInPort> openInput(int position, MidiReceiver receiver) override;

  // What output `output` sends also reaches input `input` (when it is open).
  void setLoop(int output, int input);
  // Opening this output / input fails with a MidiError.
  void setOpenFails(bool output, int position, bool fails);
  // The next send on this output fails with a MidiError of this text.
  void failNextSend(int output, std::string text);

  // Every message sent on an output, in order.
  std::vector<SysexString> sent(int output) const;
  void clearSent();
  // Delivers a message on an input as the device would; false when closed.
  bool deliver(int input, SysexString message);
  bool outputOpen(int position) const;
  bool inputOpen(int position) const;

 private:
  struct InputState {
    std::mutex mutex;
    // One receiver per open port: an input may be opened more than once, as
    // system ports may, and every opening gets every message.
    std::map<int, MidiReceiver> receivers;
    int nextId = 0;
  };
  class Out;
  class In;
  void record(int output, const SysexString& message);

  std::vector<std::string> outputs_, inputs_;
  mutable std::mutex mutex_;
  std::map<int, std::vector<SysexString>> sent_;
  std::map<int, int> loops_;
  std::set<int> failingOutputs_, failingInputs_;
  std::map<int, std::string> sendErrors_;
  std::set<int> openOutputs_;
  std::vector<std::shared_ptr<InputState>> inputStates_;
  // Ports that outlive the backend find it gone.
  std::shared_ptr<LoopbackBackend*> self_;
};

}  // namespace vantor::midi
