#pragma once
// A test stand for the transfers: the virtual instrument behind a
// TransferPort, answering after a short delay on a ManualScheduler, with a
// hook that may change or drop any reply on its way; a listener that writes
// down what the windows would be told.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "midi/catalogue.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_instrument.h"
#include "support/temp_home.h"

namespace vantor::test {

class InstrumentPeer : public TransferPort {
 public:
  explicit InstrumentPeer(ManualScheduler& scheduler) : scheduler_(scheduler) {}

  struct Sent {
    Millis at;
    SysexString message;
  };

  void sendSysex(const SysexString& message) override { take(message); }
  void sendShort(int status, int data1, int data2) override {
    take(midi::shortMessage(status, data1, data2));
  }
  void setInputEvents(bool on) override {
    eventsOn = on;
    if (!on) {
      ++inputsSwitchedOff;
      return;
    }
    // What waited in the queue is handled now, oldest first.
    while (eventsOn && !held.empty()) {
      SysexString m = held.front();
      held.pop_front();
      if (transfers) transfers->handleInstrumentSysex(m);
    }
  }

  // The SysEx messages sent with this opcode, in order.
  std::vector<SysexString> sentWithOpcode(int opcode) const {
    std::vector<SysexString> out;
    for (const auto& s : sent)
      if (midi::opcodeOf(s.message) == opcode) out.push_back(s.message);
    return out;
  }
  // Every message sent from position `from` on.
  std::vector<SysexString> sentFrom(std::size_t from) const {
    std::vector<SysexString> out;
    for (std::size_t i = from; i < sent.size(); ++i) out.push_back(sent[i].message);
    return out;
  }

  midi::VirtualInstrument instrument;
  Transfers* transfers = nullptr;
  std::vector<Sent> sent;
  Millis replyDelay{5};
  // May change a reply or drop it (nullopt); `request` is what asked for it.
  std::function<std::optional<SysexString>(const SysexString& request, const SysexString& reply)>
      fault;
  bool eventsOn = true;
  int inputsSwitchedOff = 0;
  std::deque<SysexString> held;

 private:
  void take(const SysexString& message) {
    sent.push_back({scheduler_.now(), message});
    for (SysexString reply : instrument.handle(message)) {
      if (fault) {
        auto changed = fault(message, reply);
        if (!changed) continue;
        reply = *changed;
      }
      scheduler_.callAfter(replyDelay, [this, reply] { deliver(reply); });
    }
  }
  void deliver(const SysexString& reply) {
    if (!eventsOn) {
      held.push_back(reply);
      return;
    }
    if (transfers) transfers->handleInstrumentSysex(reply);
  }

  ManualScheduler& scheduler_;
};

// Writes down what the transfers tell the windows.
struct RecordingListener : TransferListener {
  std::vector<std::string> statuses;
  std::vector<std::pair<int, int>> progress;
  std::vector<std::pair<DumpKind, int>> completed;
  std::vector<TransferEnd> ended;
  std::vector<std::string> programs, mixes, names;
  std::vector<SysexString> libraryCaptures, copies;
  std::vector<int> channelsWritten;
  int effects = 0, globals = 0, writes = 0;

  void programReceived(const std::string& name) override { programs.push_back(name); }
  void mixReceived(const std::string& name) override { mixes.push_back(name); }
  void effectsReceived() override { ++effects; }
  void globalReceived() override { ++globals; }
  void bankCompleted(DumpKind kind, int bank) override { completed.emplace_back(kind, bank); }
  void transferEnded(TransferEnd why) override { ended.push_back(why); }
  void progressChanged(int value, int maximum) override { progress.emplace_back(value, maximum); }
  void statusChanged(const std::string& text) override { statuses.push_back(text); }
  void effectsCopied(const SysexString& dump) override { copies.push_back(dump); }
  void effectsForLibrary(const SysexString& dump) override { libraryCaptures.push_back(dump); }
  void writeFinished() override { ++writes; }
  void channelWrittenToUserBank(int channel) override { channelsWritten.push_back(channel); }
  void currentNameChanged(const std::string& name) override { names.push_back(name); }
};

// The whole stand: state, clock, instrument, questions and transfers.
struct TransferStand {
  TransferStand() : transfers(state, scheduler, peer, questions, home.path()) {
    peer.transfers = &transfers;
    transfers.addListener(&listener);
  }

  // Runs the clock until the state word is 0 again (at most `limit`).
  bool runUntilIdle(Millis limit = Millis(120000)) {
    return scheduler.advanceUntil([this] { return state.receiveState == TransferState::Idle; }, limit);
  }

  TempHome home;
  Session state;
  ManualScheduler scheduler;
  InstrumentPeer peer{scheduler};
  ScriptedQuestions questions;
  Transfers transfers;
  RecordingListener listener;
};

}  // namespace vantor::test
