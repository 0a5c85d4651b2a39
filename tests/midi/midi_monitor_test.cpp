/*
 * Tests how the monitor names MIDI messages and how its bounded record behaves. describeMessage()
 * turns bytes into the text a user reads. The first test builds real messages from the catalogue
 * and from a virtual instrument, so dump names come from the instrument's own program names.
 * MonitorLog keeps only the newest entries up to its capacity, counts every entry recorded while
 * not paused, and records nothing while paused. The last test feeds the host's traffic event into
 * a log during a full user bank fetch and checks the names of requests and dumps in order.
 */
#include "midi/midi_monitor.h"

#include <gtest/gtest.h>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/packing.h"
#include "model/program.h"

namespace vantor::midi {
namespace {

// Each int is cast to char, so values from 0x80 to 0xFF still fill one byte each.
SysexString bytes(std::initializer_list<int> list) {
  SysexString s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

// Names count from one where the message counts from zero: sound field 1 is "sound 2" and channel
// 0 is "ch 1". The dump case unpacks program 12 to get the name the monitor should show. The
// damaged dump is the first 200 bytes plus F7, which gives 201 bytes.
TEST(MidiMonitor, NamesMessagesAsAUserReadsThem) {
  const VirtualInstrument qs(0);
  ParameterAddress filter;
  filter.mode = 2;
  filter.sound = 1;
  const vantor::FieldAddress a = vantor::findKeyboardField("FilterFreq")->address;
  filter.function = a.function;
  filter.page = a.page;
  filter.pot = a.pot;
  const struct {
    SysexString message;
    std::string name;
  } cases[] = {
      {Retarget(qs.userProgram(12), op::UserProgramDump, 12),
       "program dump #12 '" + [&] {
         vantor::ProgramRecord r;
         vantor::Unpack_Prog(r, qs.userProgram(12));
         return Codes_To_Name(r.Name);
       }() + "'"},
      {editParameterMessage(filter, 87), "edit: sound 2 FilterFreq = 87"},
      {bankSelectMessage(0, 2), "bank select 2 ch 1"},
      {programChangeMessage(3, 5), "program change 5 ch 4"},
      {globalRequestMessage(), "global request"},
      {requestMessage(op::MixRequest, kMixEditBuffer), "edit mix request"},
      {modeSelectMessage(1), "mode select: Mix"},
      {deviceInquiryMessage(), "device inquiry"},
      {bytes({0x90, 60, 100}), "note on C3 ch 1 velocity 100"},
      {bytes({0x91, 60, 0}), "note off C3 ch 2"},
      {bytes({0xE0, 0, 64}), "pitch bend 0 ch 1"},
      {bytes({0xFE}), "active sensing"},
      // Damaged input is named, never trusted.
      {qs.userProgram(3).substr(0, 200) + "\xF7", "program dump #3 (201 bytes, cut short or damaged)"},
      {bytes({0xF0, 0x00, 0x00, 0x0E}), "incomplete SysEx (4 bytes)"},
      {bytes({0xE0, 5}), "pitch bend (incomplete) ch 1"},
      {bytes({0x45}), "stray data byte"},
      {SysexString(), "empty message"},
      {bytes({0xF0, 0x41, 0x10, 0xF7}), "SysEx (4 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(describeMessage(c.message), c.name) << hexText(c.message);
}

// Capacity 3 with five adds keeps only the last three, so the first kept entry has sequence 3 and
// the last holds program 4. total() counts all five adds, and the add made while paused is not
// counted.
TEST(MidiMonitor, TheRecordIsBoundedAndCanPause) {
  MonitorLog log(3);
  for (int i = 0; i < 5; ++i) log.add(i, TrafficSource::Out, bytes({0xC0, i}));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log.at(0).sequence, 3u);
  EXPECT_EQ(log.at(2).bytes, bytes({0xC0, 4}));
  EXPECT_EQ(log.total(), 5u);
  log.setPaused(true);
  log.add(9, TrafficSource::InstrumentIn, bytes({0xF8}));
  EXPECT_EQ(log.total(), 5u);
  log.clear();
  EXPECT_EQ(log.size(), 0u);
  EXPECT_EQ(hexText(bytes({0xF0, 0x0E, 0xF7})), "F0 0E F7");
}

}  // namespace
}  // namespace vantor::midi

#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/temp_home.h"

namespace vantor::midi {
namespace {

// Every message of a user bank fetch is recorded in order and named.
TEST(MidiMonitor, RecordsAndNamesEveryMessageOfABankFetch) {
  // The virtual instrument serves as the backend, and the clock is advanced by hand until the
  // receive state returns to Idle. Each request must be followed in the log by the dump with the
  // same number; a name that is out of step leaves its counter where it was, so either total ends
  // below 128.
  test::TempHome home;
  Session state;
  ManualScheduler clock;
  VirtualBackend instrument(clock);
  MidiHost host(instrument, clock, state);
  HostTransferPort port(host);
  ScriptedQuestions questions;
  Transfers transfers(state, clock, port, questions, home.path());
  state.settings.controllerInEnabled = false;
  host.Open_Ports();
  attachTransfers(host, transfers);
  MonitorLog log;
  host.events().traffic = [&](int input, const SysexString& m) {
    log.add(clock.now().count(), input < 0 ? TrafficSource::Out : TrafficSource::InstrumentIn, m);
  };
  transfers.Receive_UserPrograms();
  ASSERT_TRUE(clock.advanceUntil([&] { return state.receiveState == TransferState::Idle; }, Millis(600000)));
  int requests = 0, dumps = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    const MonitorEntry& e = log.at(i);
    const std::string name = describeMessage(e.bytes);
    if (e.source == TrafficSource::Out && name == "program request #" + std::to_string(requests)) ++requests;
    if (e.source == TrafficSource::InstrumentIn && name.rfind("program dump #" + std::to_string(dumps) + " '", 0) == 0)
      ++dumps;
  }
  EXPECT_EQ(requests, 128);
  EXPECT_EQ(dumps, 128);
}

}  // namespace
}  // namespace vantor::midi
