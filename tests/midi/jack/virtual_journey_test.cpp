// The user's journey with the virtual instrument over a real JACK server:
// select a program, edit it, write it to a user slot, fetch the user bank and
// find the edit. The instrument runs in this process as a JACK peer with ports
// of its own; the Vantor side is the program's own JACK backend, a separate
// JACK client.

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "midi/catalogue.h"
#include "midi/loop_scheduler.h"
#include "midi/rtmidi/rtmidi_backend.h"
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

// The position of the first entry whose name contains `part`, or -1.
int findEntry(const std::vector<std::string>& names, const std::string& part) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Vantor's side: the program's own JACK backend, its output and input opened
// on the instrument's ports.
class VantorSide {
 public:
  VantorSide(LoopScheduler& loop, const std::string& peer)
      : loop_(loop), jack_(RtApi::Jack, "Vantor journey") {
    const int outPort = findEntry(jack_.outputNames(), RtMidiPeer::inputPortName(peer));
    const int inPort = findEntry(jack_.inputNames(), RtMidiPeer::outputPortName(peer));
    if (outPort < 0 || inPort < 0) return;
    out_ = jack_.openOutput(outPort);
    // On JACK's thread: hand the message to the loop, as the program does.
    in_ = jack_.openInput(inPort, [this](SysexString m) {
      if (m.empty() || byteAt(m, 0) != 0xF0) return;
      loop_.post([this, m = std::move(m)] { received_.push_back(m); });
    });
  }

  bool connected() const { return out_ && in_; }
  void send(const SysexString& m) { out_->send(m); }

  // A new JACK connection carries nothing until the server has taken it into
  // its graph, and a loaded machine can take seconds for that. Asks for the
  // global dump once a second until one comes back; stray answers are dropped
  // by ask() since nothing else asks for the global dump.
  bool waitForTheLink(Millis limit) {
    const Millis until = loop_.now() + limit;
    while (loop_.now() < until) {
      send(requestMessage(op::GlobalRequest, 0));
      if (loop_.runUntil([this] { return !received_.empty(); }, Millis(1000))) {
        received_.clear();
        return true;
      }
    }
    return false;
  }

  // Sends a request and runs the loop until a reply with `opcode` and `number`
  // arrives; anything else that arrives meanwhile is dropped.
  std::optional<SysexString> ask(const SysexString& request, int opcode, int number) {
    send(request);
    const auto matches = [&](const SysexString& m) {
      return opcodeOf(m) == opcode && numberOf(m) == number;
    };
    loop_.runUntil(
        [&] {
          while (!received_.empty() && !matches(received_.front())) received_.pop_front();
          return !received_.empty();
        },
        Millis(20000));
    if (received_.empty()) return std::nullopt;
    SysexString reply = received_.front();
    received_.pop_front();
    return reply;
  }

 private:
  LoopScheduler& loop_;
  RtMidiBackend jack_;
  std::unique_ptr<MidiOutPort> out_;
  std::unique_ptr<MidiInPort> in_;
  std::deque<SysexString> received_;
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
  ASSERT_TRUE(vantor.waitForTheLink(Millis(60000))) << "the instrument never answered over JACK";

  // Select user program 12, as a click in the program list does.
  for (const SysexString& m : programSelectMessages(0, 12, 0)) vantor.send(m);
  const auto selected = vantor.ask(requestMessage(op::EditProgramRequest, 0), op::EditProgramDump, 0);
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
  const auto edited = vantor.ask(requestMessage(op::EditProgramRequest, 0), op::EditProgramDump, 0);
  ASSERT_TRUE(edited.has_value());
  vantor.send(Retarget(*edited, op::UserProgramDump, 40));

  // Fetch the user bank and find the edit in slot 40 only.
  std::vector<SysexString> bank;
  for (int n = 0; n < 128; ++n) {
    const auto reply = vantor.ask(requestMessage(op::UserProgramRequest, n), op::UserProgramDump, n);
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
