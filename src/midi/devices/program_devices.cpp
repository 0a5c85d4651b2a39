/*
 * Assembles the program's device lists. The virtual instrument's backend is always added first, so
 * it takes position 0, and the ALSA and JACK backends from the RtMidi layer follow only when
 * system ports are requested.
 */
#include "midi/devices/program_devices.h"

#include "midi/rtmidi/rtmidi_backend.h"

namespace vantor::midi {

std::unique_ptr<MidiBackend> makeVirtualInstrumentBackend(Scheduler& scheduler, VirtualOptions options) {
  return std::make_unique<VirtualBackend>(scheduler, std::move(options));
}

std::unique_ptr<CompositeBackend> makeProgramBackend(Scheduler& scheduler, bool withSystemPorts,
                                                     VirtualOptions virtualOptions, VirtualBackend** instrument) {
  auto all = std::make_unique<CompositeBackend>();
  auto qs = std::make_unique<VirtualBackend>(scheduler, std::move(virtualOptions));
  // The raw pointer is taken before ownership moves into the composite, and it stays valid as long
  // as the composite lives.
  if (instrument) *instrument = qs.get();
  all->add(std::move(qs));
  if (withSystemPorts) {
    all->add(std::make_unique<RtMidiBackend>(RtApi::Alsa));
    all->add(std::make_unique<RtMidiBackend>(RtApi::Jack));
  }
  return all;
}

}  // namespace vantor::midi
