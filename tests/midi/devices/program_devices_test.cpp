/*
 * Tests the program's backend from makeProgramBackend and the CompositeBackend that joins several
 * backends into one flat port list. The first test checks the name lists: the virtual instrument
 * at position 0, then every other entry prefixed "ALSA: " or "JACK: ", with no ALSA entry after a
 * JACK one. The second starts a MidiHost on a default Session, sends an edit-program request and
 * advances a ManualScheduler until the virtual instrument's one dump comes back. The third checks
 * how a flat position maps to a part and to its port number inside that part.
 */
#include "midi/devices/program_devices.h"

#include <gtest/gtest.h>

#include "midi/loopback_backend.h"
#include "midi/midi_host.h"

namespace vantor::midi {
namespace {

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

TEST(ProgramDevices, TheVirtualInstrumentComesFirstThenTheSystemsPorts) {
  ManualScheduler scheduler;
  auto backend = makeProgramBackend(scheduler);
  ASSERT_EQ(backend->partCount(), 3u);
  for (const auto& names : {backend->outputNames(), backend->inputNames()}) {
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], kVirtualInstrumentName);
    // ALSA entries before JACK entries, each named by its system
    bool seenJack = false;
    for (std::size_t i = 1; i < names.size(); ++i) {
      const bool alsa = startsWith(names[i], "ALSA: "), jack = startsWith(names[i], "JACK: ");
      EXPECT_TRUE(alsa || jack) << names[i];
      // seenJack turns true at the first JACK entry, so any ALSA entry after it fails the order
      // check without knowing how many entries each system has.
      EXPECT_FALSE(alsa && seenJack) << names[i];
      seenJack = seenJack || jack;
    }
  }
}

TEST(ProgramDevices, AFirstStartTalksToTheVirtualInstrument) {
  ManualScheduler scheduler;
  auto backend = makeProgramBackend(scheduler, false);
  Session state;  // default settings: every device at list position 0
  MidiHost host(*backend, scheduler, state);
  std::vector<SysexString> received;
  std::vector<std::string> messages;
  host.events().instrumentSysex = [&](const SysexString& m) { received.push_back(m); };
  host.events().showMessage = [&](const std::string& t) { messages.push_back(t); };
  host.start_midi();
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(host.outputOpen());
  host.Request(op::EditProgramRequest, 0);
  // The manual clock moves only here, until a reply is received or 2000 ms have passed.
  scheduler.advanceUntil([&] { return !received.empty(); }, Millis(2000));
  // the instrument answers with its program edit buffer
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(opcodeOf(received[0]), op::EditProgramDump);
  EXPECT_EQ(received[0].size(), kProgramDumpLength);
}

TEST(CompositeBackend, PositionsFallIntoTheirPart) {
  CompositeBackend all;
  auto* a = new LoopbackBackend({"a0", "a1"}, {"ai0"});
  auto* b = new LoopbackBackend({"b0"}, {"bi0", "bi1"});
  all.add(std::unique_ptr<MidiBackend>(a));
  all.add(std::unique_ptr<MidiBackend>(b));
  EXPECT_EQ(all.outputNames(), (std::vector<std::string>{"a0", "a1", "b0"}));
  EXPECT_EQ(all.inputNames(), (std::vector<std::string>{"ai0", "bi0", "bi1"}));
  // Position 2 lies past a's two outputs, so it is b's output 2 - 2 = 0, the port whose sent
  // messages are checked below.
  auto out = all.openOutput(2);
  out->send(bytes({0x90, 1, 2}));
  EXPECT_EQ(b->sent(0), std::vector<SysexString>{bytes({0x90, 1, 2})});
  EXPECT_TRUE(a->sent(0).empty() && a->sent(1).empty());
  // Input position 2: a has one input, so this is b's input 2 - 1 = 1.
  auto in = all.openInput(2, [](SysexString) {});
  EXPECT_TRUE(b->inputOpen(1));
  EXPECT_FALSE(b->inputOpen(0));
  // Positions run 0 to 2 over three outputs; 3 is one past the end, and -1 below is before the
  // start.
  EXPECT_THROW(all.openOutput(3), MidiError);
  EXPECT_THROW(all.openInput(-1, [](SysexString) {}), MidiError);
}

}  // namespace
}  // namespace vantor::midi
