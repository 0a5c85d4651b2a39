/*
 * Presents several MIDI backends as one, with the device lists laid end to end in the order the
 * parts were added. Opening a device maps the combined position back to a part and a local
 * position. Each lookup lists the parts' devices again, so the mapping always uses the lists as
 * they are at that moment.
 */
#include "midi/composite_backend.h"

namespace vantor::midi {
namespace {

std::vector<std::string> namesOf(MidiBackend& part, bool output) {
  try {
    // A part whose listing throws contributes an empty list, so one failing system does not hide
    // the others.
    return output ? part.outputNames() : part.inputNames();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void CompositeBackend::add(std::unique_ptr<MidiBackend> part) {
  if (part) parts_.push_back(std::move(part));
}

std::vector<std::string> CompositeBackend::allNames(bool output) {
  std::vector<std::string> all;
  for (auto& p : parts_) {
    auto names = namesOf(*p, output);
    all.insert(all.end(), names.begin(), names.end());
  }
  return all;
}

std::vector<std::string> CompositeBackend::outputNames() { return allNames(true); }
std::vector<std::string> CompositeBackend::inputNames() { return allNames(false); }

std::pair<MidiBackend*, int> CompositeBackend::locate(int position, bool output) {
  if (position < 0) return {nullptr, 0};
  // Walks the parts, subtracting each list's size. With parts of 2 and 3 outputs, position 3 falls
  // into the second part at local position 1, and position 5 gives nullptr.
  int rest = position;
  for (auto& p : parts_) {
    const int count = static_cast<int>(namesOf(*p, output).size());
    if (rest < count) return {p.get(), rest};
    rest -= count;
  }
  return {nullptr, 0};
}

std::unique_ptr<MidiOutPort> CompositeBackend::openOutput(int position) {
  auto [part, local] = locate(position, true);
  if (!part) throw MidiError("no such output");
  return part->openOutput(local);
}

std::unique_ptr<MidiInPort> CompositeBackend::openInput(int position, MidiReceiver receiver) {
  auto [part, local] = locate(position, false);
  if (!part) throw MidiError("no such input");
  return part->openInput(local, std::move(receiver));
}

}  // namespace vantor::midi
