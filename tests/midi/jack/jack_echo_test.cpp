// Vantor's MIDI host through real JACK ports: an echo peer of the test suite
// sends back everything it receives, and what comes back must be byte-exact
// and in order. Needs a running JACK server (scripts/jack-server starts a
// private one and sets VANTOR_JACK_SERVER_RUNNING); in CI its absence fails.

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "midi/midi_host.h"
#include "midi/rtmidi/rtmidi_backend.h"

namespace vantor::midi {
namespace {

using Clock = std::chrono::steady_clock;

bool skipWithoutJack() {
  if (std::getenv("VANTOR_JACK_SERVER_RUNNING")) return false;
  if (std::getenv("CI")) {
    ADD_FAILURE() << "CI is set but no JACK server runs (VANTOR_JACK_SERVER_RUNNING is unset); "
                     "scripts/test starts one through scripts/jack-server";
    return true;
  }
  return true;
}

// Client names of this process's echo peer: tests of other processes may run
// against the same server at the same time.
std::string echoClient(const char* direction) {
  return "vantor-echo-" + std::to_string(::getpid()) + "-" + direction;
}

// A JACK client with one input and one output port; whatever arrives on the
// input is sent back on the output at once.
class EchoPeer {
 public:
  EchoPeer() : in_(RtMidi::UNIX_JACK, echoClient("in")), out_(RtMidi::UNIX_JACK, echoClient("out")) {
    out_.openVirtualPort("echo out");
    in_.ignoreTypes(false, false, false);
    in_.setCallback(&EchoPeer::echo, this);
    in_.openVirtualPort("echo in");
  }
  ~EchoPeer() {
    in_.closePort();
    in_.cancelCallback();
  }

 private:
  static void echo(double, std::vector<unsigned char>* message, void* self) {
    auto* peer = static_cast<EchoPeer*>(self);
    peer->out_.sendMessage(message);
  }
  RtMidiIn in_;
  RtMidiOut out_;
};

int positionOf(const std::vector<std::string>& names, const std::string& suffix) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].size() >= suffix.size() && names[i].compare(names[i].size() - suffix.size(), suffix.size(), suffix) == 0)
      return static_cast<int>(i);
  return -1;
}

class JackEcho : public ::testing::Test {
 protected:
  void SetUp() override {
    if (skipWithoutJack()) GTEST_SKIP() << "no JACK server: set VANTOR_JACK_SERVER_RUNNING after starting one";
    peer = std::make_unique<EchoPeer>();
    backend = std::make_unique<RtMidiBackend>(RtApi::Jack, "vantor-test");
    const int out = positionOf(backend->outputNames(), echoClient("in") + ":echo in");
    const int in = positionOf(backend->inputNames(), echoClient("out") + ":echo out");
    ASSERT_GE(out, 0) << "the echo peer's input is not listed";
    ASSERT_GE(in, 0) << "the echo peer's output is not listed";
    for (const auto& n : backend->outputNames()) EXPECT_EQ(n.rfind("JACK: ", 0), 0u) << n;

    state.settings.outDevice = out;
    state.settings.instrumentInDevice = in;
    state.settings.controllerInEnabled = false;  // thru back into the echo would loop
    host = std::make_unique<MidiHost>(*backend, scheduler, state);
    host->events().showMessage = [this](const std::string& t) { messages.push_back(t); };
    host->events().instrumentSysex = [this](const SysexString& m) { sysex.push_back(m); };
    host->events().zoneNote = [this](int w, int n, int v) { notes.push_back(bytes({w, n, v})); };
    // A second, plain reader on the echo's output sees the short messages too.
    recorder = backend->openInput(in, [this](SysexString m) {
      std::lock_guard lock(mutex);
      recorded.push_back(std::move(m));
    });
    host->start_midi();
    ASSERT_TRUE(host->outputOpen());
    ASSERT_TRUE(host->inputOpen(MidiHost::Input::Instrument));
  }

  void TearDown() override {
    recorder.reset();
    host.reset();
    backend.reset();
    peer.reset();
  }

  std::size_t recordedCount() {
    std::lock_guard lock(mutex);
    return recorded.size();
  }

  // Handles arriving messages on this thread until `done` or the time limit.
  bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      scheduler.runPending();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    scheduler.runPending();
    return done();
  }

  std::unique_ptr<EchoPeer> peer;
  std::unique_ptr<RtMidiBackend> backend;
  Session state;
  ManualScheduler scheduler;
  std::unique_ptr<MidiHost> host;
  std::unique_ptr<MidiInPort> recorder;
  std::mutex mutex;
  std::vector<SysexString> recorded, sysex, notes;
  std::vector<std::string> messages;
};

SysexString programDump(int number) {
  SysexString m = requestMessage(op::UserProgramDump, number);
  m.pop_back();
  for (std::size_t i = 7; i < kProgramDumpLength - 1; ++i) m.push_back(toByte((i * 7 + number) % 128));
  m.push_back(toByte(0xF7));
  return m;
}

TEST_F(JackEcho, RequestDumpAndShortMessagesComeBackExactAndInOrder) {
  host->setNoteRoute(NoteRoute::ProgramZoneWindow);
  std::vector<SysexString> expected;
  host->Request(op::EditProgramRequest, 0);
  expected.push_back(requestMessage(op::EditProgramRequest, 0));
  const SysexString dump = programDump(0);
  ASSERT_EQ(dump.size(), 408u);
  host->Send_Sysex(dump);
  expected.push_back(dump);
  const std::vector<std::array<int, 3>> shorts = {
      {0x90, 60, 100}, {0x80, 60, 0}, {0xB0, 7, 99}, {0xC0, 5, 0}, {0xE0, 0, 64}, {0x90, 61, 0}};
  for (const auto& s : shorts) {
    host->Send_Short(s[0], s[1], s[2]);
    expected.push_back(shortMessage(s[0], s[1], s[2]));
  }
  host->Send_EditParAt(3, 4, 0, 1, -1);
  expected.push_back(editParameterMessage({0, 3, 0, 4, 0, 1}, -1));

  ASSERT_TRUE(waitFor([&] { return recordedCount() >= expected.size() && sysex.size() >= 3; }))
      << recordedCount() << " of " << expected.size() << " came back";
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(recorded, expected);
  }
  EXPECT_EQ(sysex, (std::vector<SysexString>{expected[0], dump, expected.back()}));
  EXPECT_EQ(state.lastSysex, expected.back());
  // note-ons (velocity 0 included) reached the zone window in order
  EXPECT_EQ(notes, (std::vector<SysexString>{bytes({1, 60, 100}), bytes({1, 61, 0})}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(JackEcho, AWholeBankSentBackToBackArrivesComplete) {
  // Four banks of 128 program dumps, 208 KB in one go: far more than a JACK
  // port passes per period. Every dump arrives whole and in order.
  constexpr int kDumps = 4 * 128;
  for (int n = 0; n < kDumps; ++n) host->Send_Sysex(programDump(n % 128));
  ASSERT_TRUE(waitFor([&] { return sysex.size() >= kDumps; })) << sysex.size() << " of " << kDumps << " came back";
  for (int n = 0; n < kDumps; ++n) EXPECT_EQ(sysex[n], programDump(n % 128)) << "dump " << n;
  EXPECT_TRUE(messages.empty());
}

TEST_F(JackEcho, AMessageTooLongForJackIsReportedNotLost) {
  SysexString huge = requestMessage(op::UserProgramDump, 0);
  huge.pop_back();
  huge.append(RtMidiBackend::kJackMessageLimit, '\x01');
  huge.push_back(toByte(0xF7));
  host->Send_Sysex(huge);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("too long"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace vantor::midi
