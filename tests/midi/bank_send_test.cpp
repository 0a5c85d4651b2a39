// Sending user banks at the pace of the cable, with progress, remaining time
// and cancelling; what the sent slots make of the editor's user bank.

#include <gtest/gtest.h>

#include "library/bank_cache.h"
#include "library/file_io.h"
#include "midi/bank_send.h"
#include "midi/transfer_records.h"
#include "transfers_peer.h"

namespace vantor::test {
namespace {

// Takes the first count presets of bank 1, retargeted to user program slots 0..count-1; each item
// pairs its slot with its message.
std::vector<BankSend::Item> userPrograms(TransferStand& s, int count) {
  std::vector<BankSend::Item> items;
  for (int k = 0; k < count; ++k)
    items.push_back({k, midi::Retarget(s.peer.instrument.presetProgram(1, k), midi::op::UserProgramDump, k)});
  return items;
}

TEST(BankSend, PacesByWireTimeAndReportsTheRest) {
  // Wire time rounds up to whole milliseconds: 408 / 3125 s is 130.56 ms, and 52224 bytes give
  // 16711.68 ms.
  EXPECT_EQ(wireTime(408), Millis(131));  // 408 bytes at 3125 bytes/s, rounded up
  EXPECT_EQ(wireTime(52224), Millis(16712));
  // The remaining text shows whole seconds, minutes with two-digit seconds from one minute up, and
  // nothing at zero.
  EXPECT_EQ(remainingText(Millis(16712)), "17 s left");
  EXPECT_EQ(remainingText(Millis(65000)), "1 min 05 s left");
  EXPECT_EQ(remainingText(Millis(0)), "");

  TransferStand s;
  // BankSend paces itself on the stand's scheduler and hands each message to the callback given
  // here.
  BankSend send(s.scheduler, [&](const SysexString& m) { s.peer.sendSysex(m); });
  std::vector<std::tuple<int, int, Millis>> progress;
  send.onProgress = [&](int done, int total, Millis left) { progress.emplace_back(done, total, left); };
  std::optional<bool> completed;
  send.onFinished = [&](bool ok, const std::vector<BankSend::Item>&) { completed = ok; };

  const auto items = userPrograms(s, 3);
  ASSERT_TRUE(send.start(items));
  EXPECT_FALSE(send.start(items)) << "one send at a time";
  ASSERT_EQ(s.peer.sent.size(), 1u) << "the first message goes at once";
  // The second message is due 131 ms after the first, one wire time of 408 bytes.
  s.scheduler.advance(Millis(130));
  EXPECT_EQ(s.peer.sent.size(), 1u) << "the next waits until the first has left the cable";
  s.scheduler.advance(Millis(1));
  EXPECT_EQ(s.peer.sent.size(), 2u);
  s.scheduler.advance(Millis(131));
  ASSERT_EQ(s.peer.sent.size(), 3u);
  // onFinished has already fired, as soon as the third message was handed over at 262 ms.
  ASSERT_TRUE(completed);
  EXPECT_TRUE(*completed);
  ASSERT_EQ(progress.size(), 3u);
  // After the first message two remain: 2 × 131 = 262 ms left.
  EXPECT_EQ(progress[0], std::make_tuple(1, 3, Millis(262)));
  EXPECT_EQ(progress[2], std::make_tuple(3, 3, Millis(0)));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.peer.instrument.userProgram(k), items[k].message);
}

TEST(BankSend, CancelStopsBeforeTheNextMessage) {
  TransferStand s;
  BankSend send(s.scheduler, [&](const SysexString& m) { s.peer.sendSysex(m); });
  std::vector<BankSend::Item> sent;
  std::optional<bool> completed;
  send.onFinished = [&](bool ok, const std::vector<BankSend::Item>& done) {
    completed = ok;
    sent = done;
  };
  ASSERT_TRUE(send.start(userPrograms(s, 10)));
  // By 300 ms, messages went out at 0, 131 and 262 ms: three in all.
  s.scheduler.advance(Millis(300));
  send.cancel();
  ASSERT_TRUE(completed);
  EXPECT_FALSE(*completed);
  // The finish callback gets the items sent so far.
  EXPECT_EQ(sent.size(), 3u);
  s.scheduler.advance(Millis(5000));
  EXPECT_EQ(s.peer.sent.size(), 3u);
  EXPECT_FALSE(send.running());
}

TEST(UserSlotsSent, AWholeBankRewritesTheCachesSomeSlotsOnlyTheirNames) {
  TransferStand s;
  std::vector<std::pair<int, SysexString>> bank;
  for (const auto& item : userPrograms(s, 128)) bank.emplace_back(item.slot, item.message);
  // A full 128-slot program bank updates the user bank dumps, the dump cache file and the name
  // cache, and notifies the listener once.
  s.transfers.userSlotsSent(DumpKind::Program, bank);
  EXPECT_EQ(s.state.programBankDumps[0][9], bank[9].second);
  const auto cache = files::readFile(files::dumpCachePath(s.home.path(), files::DumpKind::Program, 0));
  ASSERT_TRUE(cache);
  // 128 × 408 = 52224 bytes.
  EXPECT_EQ(cache->size(), 52224u);
  const std::string name9 = transfer_records::programName(bank[9].second);
  EXPECT_EQ(s.state.programNames[0][9], files::nameCacheLine(9, name9));
  ASSERT_EQ(s.listener.completed.size(), 1u);
  EXPECT_EQ(s.listener.completed[0], std::make_pair(DumpKind::Program, 0));

  // Two mixes into an unknown user bank: their names change, the rest keeps its entries.
  TransferStand t;
  const SysexString mix = midi::Retarget(t.peer.instrument.presetMix(1, 4), midi::op::MixDump, 7);
  t.transfers.userSlotsSent(DumpKind::Mix, {{7, mix}, {300, mix}});
  const auto names = files::loadNameCache(t.home.path(), files::DumpKind::Mix, 0).entries;
  EXPECT_EQ(names[7], files::nameCacheLine(7, transfer_records::mixName(mix)));
  EXPECT_EQ(names[8], files::defaultNameCacheEntries(files::DumpKind::Mix)[8]);
  EXPECT_FALSE(files::readFile(files::dumpCachePath(t.home.path(), files::DumpKind::Mix, 0)))
      << "no dump cache for an incomplete bank";
}

}  // namespace
}  // namespace vantor::test
