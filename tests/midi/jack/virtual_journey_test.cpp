// The user's journey with the virtual instrument over a real JACK server:
// select a program, edit it, write it to a user slot, fetch the user bank and
// find the edit. The instrument runs in this process as a JACK peer with ports
// of its own; the Vantor side is a separate RtMidi JACK client.

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "midi/catalogue.h"
#include "midi/loop_scheduler.h"
#include "midi/virtual/standalone/rtmidi_peer.h"
#include "midi/virtual/virtual_backend.h"
#include "model/program.h"
#include "support/temp_home.h"

namespace vantor::midi {
namespace {

bool jackServerRunning() {
  const char* running = std::getenv("VANTOR_JACK_SERVER_RUNNING");
  return running && *running;
}

// The first port of `api` whose name contains `part`, or -1.
template <typename Port>
int findPort(Port& port, const std::string& part) {
  for (unsigned i = 0; i < port.getPortCount(); ++i)
    if (port.getPortName(i).find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Vantor's side: an output and an input connected to the instrument's ports.
class VantorSide {
 public:
  VantorSide(LoopScheduler& loop, const std::string& peer)
      : loop_(loop), out_(RtMidi::UNIX_JACK, "Vantor journey out"),
        in_(RtMidi::UNIX_JACK, "Vantor journey in", 1024) {
    in_.ignoreTypes(false, true, true);
    in_.setCallback(&VantorSide::onMessage, this);
    const int outPort = findPort(out_, RtMidiPeer::inputPortName(peer));
    const int inPort = findPort(in_, RtMidiPeer::outputPortName(peer));
    if (outPort < 0 || inPort < 0) return;
    out_.openPort(static_cast<unsigned>(outPort));
    in_.openPort(static_cast<unsigned>(inPort));
    connected_ = true;
  }
  ~VantorSide() { in_.cancelCallback(); }

  bool connected() const { return connected_; }

  void send(const SysexString& m) {
    std::vector<unsigned char> bytes(m.begin(), m.end());
    out_.sendMessage(&bytes);
  }

  // Sends a request and runs the loop until a SysEx reply arrives.
  std::optional<SysexString> ask(const SysexString& request) {
    send(request);
    loop_.runUntil([this] { return !received_.empty(); }, Millis(5000));
    if (received_.empty()) return std::nullopt;
    SysexString reply = received_.front();
    received_.pop_front();
    return reply;
  }

 private:
  // On JACK's thread: hand the message to the loop, as the program does.
  static void onMessage(double, std::vector<unsigned char>* m, void* self) {
    auto* side = static_cast<VantorSide*>(self);
    if (!m || m->empty() || (*m)[0] != 0xF0) return;
    SysexString message(m->begin(), m->end());
    side->loop_.post([side, message] { side->received_.push_back(message); });
  }

  LoopScheduler& loop_;
  RtMidiOut out_;
  RtMidiIn in_;
  std::deque<SysexString> received_;
  bool connected_ = false;
};

TEST(VirtualJackJourney, AnEditWrittenToAUserSlotComesBackInTheUserBank) {
  if (!jackServerRunning()) {
    if (std::getenv("CI")) FAIL() << "CI is set but no JACK server runs (VANTOR_JACK_SERVER_RUNNING)";
    GTEST_SKIP() << "no JACK server (VANTOR_JACK_SERVER_RUNNING is not set)";
  }
  vantor::test::TempHome home;
  LoopScheduler loop;
  VirtualOptions options;
  options.home = home.path();
  VirtualBackend backend(loop, options);
  const std::string peerName = "Vantor Virtual QS journey";
  RtMidiPeer peer(loop, backend, RtMidi::UNIX_JACK, peerName);
  VantorSide vantor(loop, peerName);
  ASSERT_TRUE(vantor.connected()) << "the instrument's JACK ports were not found";

  // Select user program 12, as a click in the program list does.
  for (const SysexString& m : programSelectMessages(0, 12, 0)) vantor.send(m);
  const auto selected = vantor.ask(requestMessage(op::EditProgramRequest, 0));
  ASSERT_TRUE(selected.has_value());
  ASSERT_EQ(selected->size(), kProgramDumpLength);
  ProgramRecord before;
  ASSERT_TRUE(Unpack_Prog(before, *selected));

  // Edit the filter frequency of sound 1.
  const SoundField* freq = findKeyboardField("FilterFreq");
  ASSERT_NE(freq, nullptr);
  const int value = before.Sound[0].FilterFreq == freq->max ? freq->min : freq->max;
  vantor.send(editParameterMessage(
      ParameterAddress{2, freq->address.function, 0, freq->address.page, 0, freq->address.pot}, value));

  // Write it to user slot 40: fetch the edit buffer, re-head it, send it.
  const auto edited = vantor.ask(requestMessage(op::EditProgramRequest, 0));
  ASSERT_TRUE(edited.has_value());
  vantor.send(Retarget(*edited, op::UserProgramDump, 40));

  // Fetch the user bank and find the edit in slot 40 only.
  std::vector<SysexString> bank;
  for (int n = 0; n < 128; ++n) {
    const auto reply = vantor.ask(requestMessage(op::UserProgramRequest, n));
    ASSERT_TRUE(reply.has_value()) << "no reply for user program " << n;
    ASSERT_EQ(opcodeOf(*reply), op::UserProgramDump);
    ASSERT_EQ(numberOf(*reply), n);
    bank.push_back(*reply);
  }
  ProgramRecord written, original;
  ASSERT_TRUE(Unpack_Prog(written, bank[40]));
  ASSERT_TRUE(Unpack_Prog(original, bank[12]));
  EXPECT_EQ(written.Sound[0].FilterFreq, value);
  EXPECT_EQ(written.Name, before.Name);
  EXPECT_EQ(original.Sound[0].FilterFreq, before.Sound[0].FilterFreq);
}

}  // namespace
}  // namespace vantor::midi
