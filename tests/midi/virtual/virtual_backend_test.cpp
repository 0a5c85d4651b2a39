/*
 * Checks the virtual instrument backend as the program sees it through its ports, driven by a
 * manual clock. A Link opens the single output and input and keeps every message that arrives;
 * each test sends requests or dumps and then runs or advances the clock, because replies only
 * arrive through scheduled callbacks. The tests cover port naming, delivery to every open input,
 * wire-speed timing, injected faults, saving the memory to a file after a delay or on close,
 * falling back to the factory state when the file is damaged, reporting a failed save, and
 * dropping replies that fall due after the backend is gone.
 */
#include "midi/virtual/virtual_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/file_io.h"
#include "midi/catalogue.h"
#include "support/temp_home.h"
#include "virtual_fixtures.h"

namespace vantor::midi {
namespace {

// The program's side of the virtual instrument: its ports and what arrived,
// with the time of arrival.
struct Link {
  // Members are built in declaration order, so received exists before the input opens with a
  // callback that fills it, and the input closes before received is destroyed.
  explicit Link(VirtualBackend& backend)
      : out(backend.openOutput(0)),
        in(backend.openInput(0, [this](SysexString m) { received.push_back(std::move(m)); })) {}
  std::unique_ptr<MidiOutPort> out;
  std::vector<SysexString> received;
  std::unique_ptr<MidiInPort> in;
};

TEST(VirtualBackend, OffersOneOutputAndOneInputByItsName) {
  ManualScheduler clock;
  VirtualBackend backend(clock);
  EXPECT_EQ(backend.outputNames(), std::vector<std::string>{"Vantor Virtual QS"});
  EXPECT_EQ(backend.inputNames(), std::vector<std::string>{"Vantor Virtual QS"});
  // Only index 0 exists, so indices 1 and -1 throw MidiError.
  EXPECT_THROW(backend.openOutput(1), MidiError);
  EXPECT_THROW(backend.openInput(-1, [](SysexString) {}), MidiError);
}

TEST(VirtualBackend, RepliesArriveThroughTheSchedulerNeverInsideSend) {
  ManualScheduler clock;
  VirtualBackend backend(clock);
  Link link(backend);
  link.out->send(requestMessage(op::UserProgramRequest, 7));
  // Nothing arrives during send itself; the reply waits until the clock runs its pending
  // callbacks.
  EXPECT_TRUE(link.received.empty());
  clock.runPending();
  ASSERT_EQ(link.received.size(), 1u);
  EXPECT_EQ(link.received[0], backend.instrument().userProgram(7));
}

TEST(VirtualBackend, EveryOpenInputHearsTheRepliesUntilItIsClosed) {
  ManualScheduler clock;
  VirtualBackend backend(clock);
  Link link(backend);
  std::vector<SysexString> second;
  auto other = backend.openInput(0, [&](SysexString m) { second.push_back(std::move(m)); });
  link.out->send(globalRequestMessage());
  clock.runPending();
  EXPECT_EQ(link.received.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  // Resetting the second input closes it, so the next reply reaches only the first.
  other.reset();
  link.out->send(globalRequestMessage());
  clock.runPending();
  EXPECT_EQ(link.received.size(), 2u);
  EXPECT_EQ(second.size(), 1u);
}

TEST(VirtualBackend, WireSpeedAndLatencyDelayTheReply) {
  ManualScheduler clock;
  VirtualOptions options;
  options.wireSpeed = true;
  options.replyLatency = Millis(20);
  VirtualBackend backend(clock, options);
  Link link(backend);
  // An 8-byte request and a 408-byte reply at 0.32 ms a byte, plus 20 ms.
  const double expectedMs = (8 + 408) * 0.32 + 20;
  link.out->send(requestMessage(op::UserProgramRequest, 0));
  clock.runPending();
  clock.advance(Millis(static_cast<int>(expectedMs)));
  EXPECT_TRUE(link.received.empty());
  clock.advance(Millis(1));
  EXPECT_EQ(link.received.size(), 1u);

  // Back-to-back replies queue on the wire: the second ends 408 bytes later.
  const Millis start = clock.now();
  link.out->send(requestMessage(op::UserProgramRequest, 1));
  link.out->send(requestMessage(op::UserProgramRequest, 2));
  clock.runPending();
  ASSERT_TRUE(clock.advanceUntil([&] { return link.received.size() == 2; }, Millis(1000)));
  const Millis first = clock.now() - start;
  ASSERT_TRUE(clock.advanceUntil([&] { return link.received.size() == 3; }, Millis(1000)));
  const Millis gap = clock.now() - start - first;
  // Sent back to back, the second reply waits for the first on the wire; 408 bytes at 0.32 ms is
  // 130.56 ms, so the gap falls between 130 and 132 ms.
  EXPECT_GE(gap.count(), 130);
  EXPECT_LE(gap.count(), 132);
}

TEST(VirtualBackend, AtWireSpeedADumpSentToTheInstrumentHoldsUpTheNextRequest) {
  ManualScheduler clock;
  VirtualOptions options;
  options.wireSpeed = true;
  VirtualBackend backend(clock, options);
  Link link(backend);
  // Program 9, re-targeted as a dump for user slot 3.
  const SysexString dump = Retarget(backend.instrument().userProgram(9), op::UserProgramDump, 3);
  link.out->send(dump);
  link.out->send(requestMessage(op::UserProgramRequest, 3));
  clock.runPending();
  // 408 + 8 bytes in, 408 bytes out: 263.68 ms.
  clock.advance(Millis(263));
  // At 263 ms the reply is still on the wire, and at 264 ms it has arrived.
  EXPECT_TRUE(link.received.empty());
  clock.advance(Millis(1));
  ASSERT_EQ(link.received.size(), 1u);
  // The request is answered after the dump is stored, so it returns the dump that was just
  // written.
  EXPECT_EQ(link.received[0], dump);
}

TEST(VirtualBackend, InjectedFaultsShapeTheReplies) {
  ManualScheduler clock;
  VirtualBackend backend(clock);
  Link link(backend);
  FaultPlan plan;
  // Indices count replies from 0: reply 1 vanishes, reply 2 is cut to 100 bytes, and a foreign
  // message comes before reply 3.
  plan.dropReplies = {1};
  plan.truncateReplies = {{2, 100}};
  plan.foreignSysexBefore = {3};
  backend.setFaults(plan);
  for (int n = 0; n < 4; ++n) link.out->send(requestMessage(op::UserProgramRequest, n));
  clock.runPending();
  const auto& qs = backend.instrument();
  ASSERT_EQ(link.received.size(), 4u);
  EXPECT_EQ(link.received[0], qs.userProgram(0));
  // Reply 1 dropped; reply 2 cut to 100 bytes, still ended by F7.
  ASSERT_EQ(link.received[1].size(), 100u);
  EXPECT_EQ(link.received[1].substr(0, 99), qs.userProgram(2).substr(0, 99));
  EXPECT_EQ(byteAt(link.received[1], 99), 0xF7);
  EXPECT_EQ(link.received[2], foreignSysexMessage());
  EXPECT_EQ(link.received[3], qs.userProgram(3));
  EXPECT_EQ(backend.repliesSent(), 4);

  FaultPlan realtime;
  realtime.realtimeBetweenMessages = true;
  backend.setFaults(realtime);
  link.received.clear();
  link.out->send(globalRequestMessage());
  clock.runPending();
  // With realtime bytes between messages, one global request yields three messages: 0xF8, 0xFE,
  // then the global dump with 0xF8 inserted at its midpoint.
  ASSERT_EQ(link.received.size(), 3u);
  EXPECT_EQ(link.received[0], bytes({0xF8}));
  EXPECT_EQ(link.received[1], bytes({0xFE}));
  // A clock byte inside the reply too, as a wire shared with a clock carries it.
  SysexString global = qs.global();
  global.insert(global.size() / 2, 1, toByte(0xF8));
  EXPECT_EQ(link.received[2], global);
}

TEST(VirtualBackend, TheMemoryOutlivesARestart) {
  vantor::test::TempHome home;
  ManualScheduler clock;
  VirtualOptions options;
  options.home = home.path();
  SysexString written;
  {
    VirtualBackend backend(clock, options);
    // The fresh home holds no memory file yet.
    EXPECT_EQ(backend.loadResult(), VirtualBackend::LoadResult::NoFile);
    Link link(backend);
    written = Retarget(backend.instrument().userProgram(5), op::UserProgramDump, 60);
    link.out->send(written);
    clock.runPending();
    // Saving waits kSaveDelay, so the file is absent right after the dump and present once that
    // delay has passed.
    EXPECT_FALSE(std::filesystem::exists(home.file("Virtual QS.syx")));
    clock.advance(VirtualBackend::kSaveDelay);
    EXPECT_TRUE(std::filesystem::exists(home.file("Virtual QS.syx")));
    // A later change that was not yet written goes out when the backend closes.
    link.out->send(Retarget(written, op::UserProgramDump, 61));
    clock.runPending();
  }
  VirtualBackend again(clock, options);
  // A new backend on the same home reports Loaded and gets back both slot 60 from the timed save
  // and slot 61 from the save on close.
  EXPECT_EQ(again.loadResult(), VirtualBackend::LoadResult::Loaded);
  EXPECT_EQ(again.instrument().userProgram(60), written);
  EXPECT_EQ(again.instrument().userProgram(61), Retarget(written, op::UserProgramDump, 61));
}

TEST(VirtualBackend, ADamagedMemoryFileGivesTheFactoryState) {
  vantor::test::TempHome home;
  ManualScheduler clock;
  VirtualOptions options;
  options.home = home.path();
  const SysexString factory = VirtualInstrument().dumpAll();
  SysexString damaged = factory;
  // Three bad files are tried: the factory image with F7 at index 300, its first 5000 bytes, and a
  // few ASCII letters; each loads as Damaged and leaves the factory memory in place.
  damaged[300] = toByte(0xF7);
  for (const SysexString& content : {damaged, factory.substr(0, 5000), SysexString("garbage")}) {
    ASSERT_TRUE(files::writeFileAtomically(home.file("Virtual QS.syx"), content));
    VirtualBackend backend(clock, options);
    EXPECT_EQ(backend.loadResult(), VirtualBackend::LoadResult::Damaged);
    EXPECT_EQ(backend.instrument().dumpAll(), factory);
  }
}

TEST(VirtualBackend, AFailedWriteIsReported) {
  vantor::test::TempHome home;
  ManualScheduler clock;
  VirtualOptions options;
  // The home path names a regular file, so the backend cannot use it as a folder.
  options.home = home.path() / "not-a-folder";
  { std::ofstream(options.home) << "x"; }  // a file where the folder should be
  VirtualBackend backend(clock, options);
  std::string reported;
  // The handler receives the reason when the timed save fails, saveError keeps it, and a direct
  // save fails as well with its own text.
  backend.setSaveFailedHandler([&](const std::string& why) { reported = why; });
  Link link(backend);
  link.out->send(Retarget(backend.instrument().userProgram(1), op::UserProgramDump, 2));
  clock.runPending();
  clock.advance(VirtualBackend::kSaveDelay);
  EXPECT_FALSE(reported.empty());
  EXPECT_FALSE(backend.saveError().empty());
  std::string error;
  EXPECT_FALSE(backend.save(&error));
  EXPECT_FALSE(error.empty());
}

TEST(VirtualBackend, RepliesDueAfterTheBackendIsGoneAreDropped) {
  ManualScheduler clock;
  std::vector<SysexString> received;
  {
    VirtualOptions options;
    options.replyLatency = Millis(50);
    VirtualBackend backend(clock, options);
    auto out = backend.openOutput(0);
    auto in = backend.openInput(0, [&](SysexString m) { received.push_back(std::move(m)); });
    // The reply falls due 50 ms later, after the backend and its ports are destroyed at the end of
    // this block.
    out->send(globalRequestMessage());
    clock.runPending();
  }
  clock.advance(Millis(100));
  // Nothing is delivered once the backend is gone.
  EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace vantor::midi
