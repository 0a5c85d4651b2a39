#pragma once
// The transfers on the program's MIDI host: sends go to its active output,
// the question switches its input events, and every SysEx message of the
// instrument input reaches the transfers' dispatchers.

#include "midi/midi_host.h"
#include "midi/transfers.h"

namespace vantor {

class HostTransferPort : public TransferPort {
 public:
  explicit HostTransferPort(midi::MidiHost& host) : host_(host) {}
  void sendSysex(const SysexString& message) override { host_.Send_Sysex(message); }
  void sendShort(int status, int data1, int data2) override { host_.Send_Short(status, data1, data2); }
  void setInputEvents(bool on) override { host_.setInputEvents(on); }

 private:
  midi::MidiHost& host_;
};

// Hands every SysEx message of the host's instrument input to the transfers
// (the single-dump dispatcher up to state 110, the bank dispatcher above).
void attachTransfers(midi::MidiHost& host, Transfers& transfers);

}  // namespace vantor
