#pragma once
// The virtual instrument behind real MIDI ports: an RtMidi input and output
// port of its own (JACK or ALSA sequencer) that other programs connect to.
// What arrives at the input goes to the instrument on the loop's thread; the
// instrument's replies leave through the output.

#include <rtmidi/RtMidi.h>

#include <memory>
#include <string>

#include "midi/scheduler.h"
#include "midi/virtual/virtual_backend.h"

namespace vantor::midi {

class RtMidiPeer {
 public:
  // Each port needs a client of its own on the MIDI system: the input is port
  // "in" of client `client`, the output port "out" of client `client` + " out".
  // These are the parts of the full port names others look for.
  static std::string inputPortName(const std::string& client) { return client + ":in"; }
  static std::string outputPortName(const std::string& client) { return client + " out:out"; }

  // Opens both ports. Throws RtMidiError when the system refuses.
  RtMidiPeer(Scheduler& loop, VirtualBackend& backend, RtMidi::Api api, const std::string& client)
      : loop_(loop),
        alive_(std::make_shared<bool>(true)),
        midiIn_(api, client, 1024),
        midiOut_(api, client + " out") {
    toInstrument_ = backend.openOutput(0);
    fromInstrument_ = backend.openInput(0, [this](SysexString m) { forward(m); });
    midiIn_.ignoreTypes(false, true, true);  // SysEx in; clock and active sensing out
    midiIn_.setCallback(&RtMidiPeer::onMessage, this);
    midiIn_.openVirtualPort("in");
    midiOut_.openVirtualPort("out");
  }
  ~RtMidiPeer() {
    midiIn_.cancelCallback();
    midiIn_.closePort();
    *alive_ = false;
  }
  RtMidiPeer(const RtMidiPeer&) = delete;
  RtMidiPeer& operator=(const RtMidiPeer&) = delete;

  RtMidi::Api api() { return midiOut_.getCurrentApi(); }

 private:
  // On a thread of the MIDI system: hand the message to the loop.
  static void onMessage(double, std::vector<unsigned char>* message, void* self) {
    if (!message || message->empty()) return;
    auto* peer = static_cast<RtMidiPeer*>(self);
    SysexString m(message->begin(), message->end());
    std::weak_ptr<bool> alive = peer->alive_;
    peer->loop_.post([peer, alive, m = std::move(m)] {
      if (auto a = alive.lock(); a && *a) peer->toInstrument_->send(m);
    });
  }

  void forward(const SysexString& m) {
    std::vector<unsigned char> bytes(m.begin(), m.end());
    try {
      midiOut_.sendMessage(&bytes);
    } catch (const RtMidiError&) {
      // Nobody to take it: a reply on an unplugged cable is lost.
    }
  }

  Scheduler& loop_;
  std::shared_ptr<bool> alive_;
  RtMidiIn midiIn_;
  RtMidiOut midiOut_;
  std::unique_ptr<MidiOutPort> toInstrument_;
  std::unique_ptr<MidiInPort> fromInstrument_;
};

}  // namespace vantor::midi
