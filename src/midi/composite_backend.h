#pragma once
// Several MIDI systems shown as one: the device lists are the lists of the
// parts laid end to end, in the order the parts were added, and a position
// opens the device of the part it falls into.

#include <memory>
#include <vector>

#include "midi/midi_device.h"

namespace vantor::midi {

class CompositeBackend : public MidiBackend {
 public:
  void add(std::unique_ptr<MidiBackend> part);
  std::size_t partCount() const { return parts_.size(); }
  MidiBackend& part(std::size_t i) { return *parts_.at(i); }

  // A part whose system fails to list its devices offers none.
  std::vector<std::string> outputNames() override;
  std::vector<std::string> inputNames() override;
  std::unique_ptr<MidiOutPort> openOutput(int position) override;
  std::unique_ptr<MidiInPort> openInput(int position, MidiReceiver receiver) override;

 private:
  std::vector<std::string> allNames(bool output);
  // The part and the position inside it; nullptr when beyond every list.
  std::pair<MidiBackend*, int> locate(int position, bool output);

  std::vector<std::unique_ptr<MidiBackend>> parts_;
};

}  // namespace vantor::midi
