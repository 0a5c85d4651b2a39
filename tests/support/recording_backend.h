/*
 * Forwards the port lists and input opening to the wrapped backend unchanged. Each opened output
 * is wrapped so that whatever is sent through it is first appended to the shared sent vector and
 * then passed to the real port. All outputs log into that one vector, so it holds every port's
 * messages in send order. The wrapped ports keep a reference to the vector, so this backend must
 * outlive them.
 */
#pragma once
// A MIDI system that passes everything to another one (the built-in
// instrument) and keeps every message the program sent, in order.

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_device.h"

namespace vantor::test {

class RecordingBackend : public midi::MidiBackend {
 public:
  explicit RecordingBackend(midi::MidiBackend& inner) : inner_(inner) {}
  std::vector<std::string> outputNames() override { return inner_.outputNames(); }
  std::vector<std::string> inputNames() override { return inner_.inputNames(); }
  std::unique_ptr<midi::MidiOutPort> openOutput(int position) override {
    return std::make_unique<Out>(inner_.openOutput(position), sent);
  }
  std::unique_ptr<midi::MidiInPort> openInput(int position, midi::MidiReceiver receiver) override {
    return inner_.openInput(position, std::move(receiver));
  }
  std::vector<SysexString> sent;

 private:
  struct Out : midi::MidiOutPort {
    Out(std::unique_ptr<midi::MidiOutPort> port, std::vector<SysexString>& log)
        : port_(std::move(port)), log_(log) {}
    void send(const SysexString& m) override {
      log_.push_back(m);
      port_->send(m);
    }
    std::unique_ptr<midi::MidiOutPort> port_;
    std::vector<SysexString>& log_;
  };
  midi::MidiBackend& inner_;
};

}  // namespace vantor::test
