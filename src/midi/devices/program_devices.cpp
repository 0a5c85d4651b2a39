#include "midi/devices/program_devices.h"

#include "midi/loopback_backend.h"
#include "midi/rtmidi/rtmidi_backend.h"

namespace vantor::midi {

std::unique_ptr<MidiBackend> makeVirtualInstrumentBackend(Scheduler&) {
  // Stand-in for the built-in instrument: a loopback of one port each way.
  auto loopback = std::make_unique<LoopbackBackend>(std::vector<std::string>{kVirtualInstrumentName},
                                                    std::vector<std::string>{kVirtualInstrumentName});
  loopback->setLoop(0, 0);
  return loopback;
}

std::unique_ptr<CompositeBackend> makeProgramBackend(Scheduler& scheduler, bool withSystemPorts) {
  auto all = std::make_unique<CompositeBackend>();
  all->add(makeVirtualInstrumentBackend(scheduler));
  if (withSystemPorts) {
    all->add(std::make_unique<RtMidiBackend>(RtApi::Alsa));
    all->add(std::make_unique<RtMidiBackend>(RtApi::Jack));
  }
  return all;
}

}  // namespace vantor::midi
