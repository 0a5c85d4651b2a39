#pragma once
// The device lists the program offers: the built-in virtual instrument first
// (the place of the system's default device, so a first start on a machine
// without MIDI hardware talks to it), then the ALSA sequencer's ports, then
// JACK's.

#include <memory>

#include "midi/composite_backend.h"
#include "midi/scheduler.h"
#include "midi/virtual/virtual_backend.h"

namespace vantor::midi {

// Name of the built-in instrument's entry in the output and input lists.
inline constexpr const char* kVirtualInstrumentName = "Vantor Virtual QS";

// The built-in instrument's ports. `options` give its model family and the
// home folder its memory is kept in (none: the memory is not kept).
std::unique_ptr<MidiBackend> makeVirtualInstrumentBackend(Scheduler& scheduler,
                                                          VirtualOptions options = {});

// The virtual instrument, then (when withSystemPorts) ALSA and JACK.
// `instrument` (when given) receives the virtual instrument's backend, for
// its wire-speed and fault choices.
std::unique_ptr<CompositeBackend> makeProgramBackend(Scheduler& scheduler, bool withSystemPorts = true,
                                                     VirtualOptions virtualOptions = {},
                                                     VirtualBackend** instrument = nullptr);

}  // namespace vantor::midi
