#pragma once
// The device lists the program offers: the built-in virtual instrument first
// (the place of the system's default device, so a first start on a machine
// without MIDI hardware talks to it), then the ALSA sequencer's ports, then
// JACK's.

#include <memory>

#include "midi/composite_backend.h"
#include "midi/scheduler.h"

namespace vantor::midi {

// Name of the built-in instrument's entry in the output and input lists.
inline constexpr const char* kVirtualInstrumentName = "Vantor Virtual QS";

// The built-in instrument's ports. Until the instrument itself is present an
// in-process loopback stands in: what is sent to it comes back on its input.
std::unique_ptr<MidiBackend> makeVirtualInstrumentBackend(Scheduler& scheduler);

// The virtual instrument, then (when withSystemPorts) ALSA and JACK.
std::unique_ptr<CompositeBackend> makeProgramBackend(Scheduler& scheduler, bool withSystemPorts = true);

}  // namespace vantor::midi
