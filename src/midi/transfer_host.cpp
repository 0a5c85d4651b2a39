/*
 * Routes each instrument SysEx message from the host into the transfers.
 */
#include "midi/transfer_host.h"

namespace vantor {

void attachTransfers(midi::MidiHost& host, Transfers& transfers) {
  // Captures transfers by reference, so it must outlive the host's event hook.
  host.events().instrumentSysex = [&transfers](const SysexString& message) {
    transfers.handleInstrumentSysex(message);
  };
}

}  // namespace vantor
