/*
 * Tests MidiHost over a loopback backend and a manual scheduler. A delivered message is only
 * queued; nothing reaches a handler until scheduler.runPending() drains the queues on the test's
 * thread. The fixture wires every host event to a vector or to the shared log, so a test can
 * compare the exact order of LED flashes, inquiry replies and SysEx hand-offs. Instrument input
 * feeds the zone windows and the SysEx handlers, while controller input passes short messages
 * through to output 0 and routes notes and SysEx by the chosen note and controller routes. Each
 * test opens the ports through start() or start_midi() before delivering.
 */
#include "midi/midi_host.h"

#include <gtest/gtest.h>

#include <thread>

#include "midi/loopback_backend.h"

namespace vantor::midi {
namespace {

using Input = MidiHost::Input;

// Positions in the backend's input list: the controller reads "In A" and the instrument reads "In
// B".
constexpr int kControllerIn = 0;
constexpr int kInstrumentIn = 1;

// One recorded zoneNote event. In these tests window 1 goes with the program zone route and window
// 2 with the mix zone route. The defaulted == lets whole vectors be compared with EXPECT_EQ.
struct ZoneNote {
  int window, note, velocity;
  bool operator==(const ZoneNote&) const = default;
};

class HostTest : public ::testing::Test {
 protected:
  // The settings are set before any test opens the ports, so start_midi() opens exactly these
  // positions. Each handler only appends to a vector, which keeps the order of calls checkable.
  // writeSettings counts calls: the stop test expects one write after the start and none from the
  // stop.
  HostTest() {
    state.settings.controllerInDevice = kControllerIn;
    state.settings.instrumentInDevice = kInstrumentIn;
    state.settings.outDevice = 0;
    auto& e = host->events();
    e.activityLed = [this](bool lit) { log.push_back(lit ? "led on" : "led off"); };
    e.showMessage = [this](const std::string& t) { messages.push_back(t); };
    e.instrumentSysex = [this](const SysexString& m) {
      log.push_back("sysex");
      sysex.push_back(m);
    };
    e.inquiryReply = [this](const SysexString&) { log.push_back("inquiry"); };
    e.zoneNote = [this](int w, int n, int v) { zones.push_back({w, n, v}); };
    e.joystickLevel = [this](int v) { joystick.push_back(v); };
    e.drumCalibration = [this](int a, int b) { drums.push_back({a, b}); };
    e.drumModuleSysex = [this](const SysexString& m) { drumModule.push_back(m); };
    e.writeSettings = [this] { ++writes; };
  }

  // An ASSERT inside this void helper only returns from the helper, so a test that calls it goes
  // on even when a port failed to open.
  void start() {
    host->start_midi();
    ASSERT_TRUE(host->outputOpen());
    ASSERT_TRUE(host->inputOpen(Input::Instrument));
    ASSERT_TRUE(host->inputOpen(Input::Controller));
  }

  // Two outputs and two inputs; sent(0) is what reached "Out A", the output chosen by outDevice 0.
  LoopbackBackend backend{{"Out A", "Out B"}, {"In A", "In B"}};
  Session state;
  ManualScheduler scheduler;
  // Held through a unique_ptr so that a test can destroy the host while a drain is still pending
  // in the scheduler.
  std::unique_ptr<MidiHost> host = std::make_unique<MidiHost>(backend, scheduler, state);

  std::vector<std::string> log, messages;
  std::vector<SysexString> sysex, drumModule;
  std::vector<ZoneNote> zones;
  std::vector<int> joystick;
  std::vector<std::pair<int, int>> drums;
  int writes = 0;
};

// Builds a SysEx of exactly `length` bytes. It takes the request header, drops its closing F7,
// pads with each byte's position % 128 so that no pad byte has the high bit set, and closes with
// F7. For length 31 the message has its header, then pad bytes, then F7 at position 30.
SysexString dumpOf(std::size_t length, int opcode = 0x02) {
  SysexString m = requestMessage(opcode, 0);
  m.pop_back();
  while (m.size() + 1 < length) m.push_back(toByte(m.size() % 128));
  m.push_back(toByte(0xF7));
  return m;
}

// Both dumps sit in the queue until runPending(), and one drain handles them both. That is why a
// single LED on/off pair surrounds the two hand-offs and why lastSysex ends up holding the second
// dump.
TEST_F(HostTest, InstrumentSysexIsQueuedThenStoredAndHandedOn) {
  start();
  const SysexString dump = dumpOf(408);
  ASSERT_TRUE(backend.deliver(kInstrumentIn, dump));
  ASSERT_TRUE(backend.deliver(kInstrumentIn, dumpOf(31, 0x0A)));
  // Nothing runs on the MIDI system's thread.
  EXPECT_TRUE(sysex.empty());
  EXPECT_EQ(host->queuedCount(Input::Instrument), 2u);
  scheduler.runPending();
  ASSERT_EQ(sysex.size(), 2u);
  EXPECT_EQ(sysex[0], dump);
  EXPECT_EQ(state.lastSysex, dumpOf(31, 0x0A));
  // one queue drain, one LED flash around both messages
  EXPECT_EQ(log, (std::vector<std::string>{"led on", "sysex", "sysex", "led off"}));
  // replies are never passed through to the output
  EXPECT_TRUE(backend.sent(0).empty());
}

// Each case starts from cleared records. A note-on goes to the routed window even with velocity 0,
// and 0x95 (channel 6) reaches the mix window as 2. A note-off or route None records nothing. The
// short SysEx reaches neither the SysEx handler nor lastSysex.
TEST_F(HostTest, InstrumentShortMessagesOnlyFeedTheZoneWindows) {
  start();
  struct Case {
    NoteRoute route;
    SysexString message;
    std::vector<ZoneNote> expected;
  };
  constexpr NoteRoute kProgramZones = NoteRoute::ProgramZoneWindow;
  const Case cases[] = {
      {kProgramZones, bytes({0x90, 60, 100}), {{1, 60, 100}}},
      {NoteRoute::MixZoneWindow, bytes({0x95, 61, 1}), {{2, 61, 1}}},
      // a note-on with velocity 0 goes to the zone window too
      {kProgramZones, bytes({0x90, 62, 0}), {{1, 62, 0}}},
      {kProgramZones, bytes({0x80, 60, 64}), {}},
      {NoteRoute::None, bytes({0x90, 60, 100}), {}},
      // a SysEx of five bytes or less counts as a short message
      {kProgramZones, bytes({0xF0, 0x7E, 0x7F, 0x06, 0xF7}), {}},
  };
  for (const auto& c : cases) {
    zones.clear();
    sysex.clear();
    state.lastSysex.clear();
    host->setNoteRoute(c.route);
    backend.deliver(kInstrumentIn, c.message);
    scheduler.runPending();
    EXPECT_EQ(zones, c.expected) << "status " << byteAt(c.message, 0) << " route "
                                 << static_cast<int>(c.route);
    EXPECT_TRUE(sysex.empty());
    EXPECT_TRUE(state.lastSysex.empty());
  }
  EXPECT_TRUE(backend.sent(0).empty());
}

// The 17-byte reply calls the inquiry handler first and then the ordinary SysEx handler, both
// inside the same LED flash. The first message of the second batch is 14 bytes long; the second
// has 00 where the reply has 7E. Both only reach the SysEx handler.
TEST_F(HostTest, InquiryReplyIsPassedBeforeTheDispatcher) {
  start();
  SysexString reply = bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0, 0, 0x0E, 0x0E, 0, 3, 0, '1', '0', '3', '2', 0xF7});
  backend.deliver(kInstrumentIn, reply);
  scheduler.runPending();
  EXPECT_EQ(log, (std::vector<std::string>{"led on", "inquiry", "sysex", "led off"}));

  // Byte 2 alone being 7F does not make a reply; a reply shorter than 16 bytes is ignored.
  log.clear();
  backend.deliver(kInstrumentIn, bytes({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0, 0, 0x0E, 0x0E, 0, 3, 0, '1', 0xF7}));
  backend.deliver(kInstrumentIn, bytes({0xF0, 0x00, 0x7F, 0x0E, 0x0E, 0x02, 0x00, 0xF7}));
  scheduler.runPending();
  EXPECT_EQ(log, (std::vector<std::string>{"led on", "sysex", "sysex", "led off"}));
}

// The messages leave output 0 in the order they came and with their bytes unchanged. Even the
// note-on produces no zone note, because controller notes are routed only by the routes set in
// ControllerRouting.
TEST_F(HostTest, ControllerShortMessagesPassThroughUnchanged) {
  start();
  const std::vector<SysexString> thru = {
      bytes({0x80, 60, 64}),   // note-off
      bytes({0xE3, 0x00, 0x40}),  // pitch bend
      bytes({0xB0, 7, 100}),   // controller
      bytes({0xC1, 5}),        // program change
      bytes({0x90, 64, 0}),    // note-on, velocity 0
  };
  for (const auto& m : thru) backend.deliver(kControllerIn, m);
  scheduler.runPending();
  EXPECT_EQ(backend.sent(0), thru);
  EXPECT_TRUE(zones.empty());
  // the controller input has no activity LED
  EXPECT_TRUE(log.empty());
}

// Every case sends the same drum SysEx and the same note-on on channel 10 (0x99). The note reaches
// the zone window of the note route. JoystickMeter records its velocity 90, and both drum routes
// record the pair (36, 90). Only DrumModuleEditor also receives the SysEx.
TEST_F(HostTest, ControllerRouting) {
  start();
  const SysexString drumSysex = bytes({0xF0, 0x00, 0x00, 0x0E, 0x01, 0x00, 0x7F, 0xF7});
  struct Case {
    NoteRoute notes;
    ControllerRoute routing;
    std::vector<ZoneNote> zones;
    std::vector<int> joystick;
    std::vector<std::pair<int, int>> drums;
    std::size_t drumModuleSysex;
  };
  const Case cases[] = {
      {NoteRoute::ProgramZoneWindow, ControllerRoute::None, {{1, 36, 90}}, {}, {}, 0},
      {NoteRoute::MixZoneWindow, ControllerRoute::JoystickMeter, {{2, 36, 90}}, {90}, {}, 0},
      {NoteRoute::None, ControllerRoute::DrumCalibration, {}, {}, {{36, 90}}, 0},
      {NoteRoute::None, ControllerRoute::DrumModuleEditor, {}, {}, {{36, 90}}, 1},
      {NoteRoute::None, ControllerRoute::None, {}, {}, {}, 0},
  };
  for (const auto& c : cases) {
    zones.clear(), joystick.clear(), drums.clear(), drumModule.clear();
    backend.clearSent();
    host->setNoteRoute(c.notes);
    host->setControllerRoute(c.routing);
    backend.deliver(kControllerIn, drumSysex);
    backend.deliver(kControllerIn, bytes({0x99, 36, 90}));
    scheduler.runPending();
    SCOPED_TRACE(static_cast<int>(c.routing));
    EXPECT_EQ(zones, c.zones);
    EXPECT_EQ(joystick, c.joystick);
    EXPECT_EQ(drums, c.drums);
    ASSERT_EQ(drumModule.size(), c.drumModuleSysex);
    if (c.drumModuleSysex) {
      EXPECT_EQ(drumModule[0], drumSysex);
    }
    // SysEx from the controller input is never passed through; the note always is.
    EXPECT_EQ(backend.sent(0), std::vector<SysexString>{bytes({0x99, 36, 90})});
    EXPECT_TRUE(sysex.empty());
  }
}

// 0xF8, 0xF9 and 0xFE are dropped before queueing on both inputs, so both queue counts stay zero.
// 0xFA from the controller is queued and passed through like any short message, and it lights no
// LED.
TEST_F(HostTest, RealtimeMessagesNeverArrive) {
  start();
  host->setNoteRoute(NoteRoute::ProgramZoneWindow);
  for (int input : {kControllerIn, kInstrumentIn})
    for (int status : {0xF8, 0xF9, 0xFE}) backend.deliver(input, bytes({status}));
  EXPECT_EQ(host->queuedCount(Input::Instrument), 0u);
  EXPECT_EQ(host->queuedCount(Input::Controller), 0u);
  backend.deliver(kControllerIn, bytes({0xFA}));  // start: other realtime passes
  scheduler.runPending();
  EXPECT_EQ(backend.sent(0), std::vector<SysexString>{bytes({0xFA})});
  EXPECT_TRUE(log.empty());
}

// With events off, both queues keep their messages through runPending(). Switching events back on
// lets the next drain deliver them in order.
TEST_F(HostTest, MessagesWaitWhileEventsAreOff) {
  start();
  host->setInputEvents(false);
  backend.deliver(kInstrumentIn, dumpOf(83, 0x08));
  backend.deliver(kControllerIn, bytes({0xB0, 1, 2}));
  scheduler.runPending();
  EXPECT_TRUE(sysex.empty());
  EXPECT_TRUE(backend.sent(0).empty());
  EXPECT_EQ(host->queuedCount(Input::Instrument), 1u);

  host->setInputEvents(true);
  scheduler.runPending();
  EXPECT_EQ(sysex, std::vector<SysexString>{dumpOf(83, 0x08)});
  EXPECT_EQ(backend.sent(0), std::vector<SysexString>{bytes({0xB0, 1, 2})});

  // A handler that opens a dialog switches the events off: the rest of the
  // queue waits for it.
  sysex.clear();
  // This handler switches events off from inside the drain. The drain stops after the current
  // message, so the second dump stays queued. The handler is restored before re-enabling so that
  // the next drain does not stop again.
  host->events().instrumentSysex = [this](const SysexString& m) {
    sysex.push_back(m);
    host->setInputEvents(false);
  };
  backend.deliver(kInstrumentIn, dumpOf(166, 0x0E));
  backend.deliver(kInstrumentIn, dumpOf(31, 0x0A));
  scheduler.runPending();
  EXPECT_EQ(sysex.size(), 1u);
  EXPECT_EQ(host->queuedCount(Input::Instrument), 1u);
  host->events().instrumentSysex = [this](const SysexString& m) { sysex.push_back(m); };
  host->setInputEvents(true);
  scheduler.runPending();
  EXPECT_EQ(sysex, (std::vector<SysexString>{dumpOf(166, 0x0E), dumpOf(31, 0x0A)}));
}

// A separate thread delivers 500 dumps with lengths from 8 to 57 and opcodes from 0 to 15 while
// this thread drains. The producer is joined once the queue is seen empty; join waits for the
// remaining deliveries, and the loop and the final runPending() drain whatever they left. The
// result must match delivery order exactly.
TEST_F(HostTest, MessagesFromAnotherThreadArriveInOrder) {
  start();
  std::vector<SysexString> expected;
  for (int i = 0; i < 500; ++i) expected.push_back(dumpOf(8 + i % 50, i % 16));
  std::thread midiThread([&] {
    for (const auto& m : expected) backend.deliver(kInstrumentIn, m);
  });
  while (sysex.size() < expected.size() && (midiThread.joinable() || host->queuedCount(Input::Instrument))) {
    scheduler.runPending();
    if (sysex.size() < expected.size() && midiThread.joinable() && host->queuedCount(Input::Instrument) == 0) {
      midiThread.join();
    }
  }
  if (midiThread.joinable()) midiThread.join();
  scheduler.runPending();
  EXPECT_EQ(sysex, expected);
}

// Open_Ports() needs no devices here (the backend's lists are empty). It writes the raised
// intervals back into the settings, and raisedStepIntervals() gives the same result as a plain
// function. The cases show the minimums 20, 50 and 10 for the first, second and fourth values, and
// 49 becomes 10 while 50 stays. For example {19, 49, 49, 9} becomes {20, 50, 10, 10}.
TEST(HostSettings, OpeningThePortsRaisesTheStepIntervals) {
  struct Case {
    std::array<int, 4> stored, used;
  };
  const Case cases[] = {
      {{5, 10, 30, 3}, {20, 50, 10, 10}},    // the mix-bank step below 50 becomes 10, not 50
      {{19, 49, 49, 9}, {20, 50, 10, 10}},
      {{20, 50, 50, 10}, {20, 50, 50, 10}},
      {{25, 150, 100, 40}, {25, 150, 100, 40}},
      {{-7, 0, -1, 0}, {20, 50, 10, 10}},
  };
  for (const auto& c : cases) {
    LoopbackBackend backend{{}, {}};
    Session state;
    ManualScheduler scheduler;
    MidiHost host(backend, scheduler, state);
    state.settings.stepInterval = c.stored;
    host.Open_Ports();
    EXPECT_EQ(state.settings.stepInterval, c.used);  // stored back
    EXPECT_EQ(raisedStepIntervals(c.stored), c.used);
  }
}

// transmitChannel 3 puts 3 into the channel nibble: B3 for bank select and C3 for program change.
// Send_Program without a bank sends only the program change. Send_Short comes last yet Last_Sent()
// still holds the device inquiry.
TEST_F(HostTest, SendersOfTheCatalogue) {
  start();
  state.settings.transmitChannel = 3;
  host->editAddress = {2, 9, 1, 4, 0, 1};
  host->editValue = -5;
  host->Send_EditPar();
  host->Send_EditParAt(3, 6, 2, 3, 127);
  host->Send_Program(12, 2);
  host->Send_Program(13);
  host->Request_Global();
  host->Mode_Select(1);
  host->Device_Inquiry();
  host->Send_Short(0x93, 60, 0);
  const std::vector<SysexString> expected = {
      editParameterMessage({2, 9, 1, 4, 0, 1}, -5),
      editParameterMessage({2, 3, 1, 6, 2, 3}, 127),
      bytes({0xB3, 0, 2}),
      bytes({0xC3, 12}),
      bytes({0xC3, 13}),
      globalRequestMessage(),
      modeSelectMessage(1),
      deviceInquiryMessage(),
      bytes({0x93, 60, 0}),
  };
  EXPECT_EQ(backend.sent(0), expected);
  EXPECT_EQ(host->Last_Sent(), deviceInquiryMessage());  // short messages do not replace it
}

// The first argument of setOpenFails picks the output (true) or an input (false), as the calls
// here use it. A failed port is reported once through showMessage, and the other ports still open.
TEST_F(HostTest, OpenFailuresAreReportedAndTheRestGoesOn) {
  backend.setOpenFails(false, kInstrumentIn, true);
  host->start_midi();
  EXPECT_EQ(messages, std::vector<std::string>{"Midi-IN Interface could not be set!"});
  EXPECT_FALSE(host->inputOpen(Input::Instrument));
  EXPECT_TRUE(host->inputOpen(Input::Controller));
  EXPECT_TRUE(host->outputOpen());

  messages.clear();
  backend.setOpenFails(false, kInstrumentIn, false);
  backend.setOpenFails(true, 0, true);
  host->start_midi();
  EXPECT_EQ(messages, std::vector<std::string>{"Midi-OUT Interface could not be set!"});
  EXPECT_FALSE(host->outputOpen());
  EXPECT_TRUE(host->inputOpen(Input::Instrument));
  // a send to the closed output is lost without a word
  host->Request(op::EditProgramRequest, 0);
  EXPECT_TRUE(backend.sent(0).empty());
  EXPECT_EQ(messages.size(), 1u);

  // Positions the lists do not offer leave the ports closed without a message.
  messages.clear();
  // With two entries per list, positions 2, -1 and 5 are outside the lists. They leave every port
  // closed and show nothing.
  backend.setOpenFails(true, 0, false);
  state.settings.instrumentInDevice = 2;
  state.settings.controllerInDevice = -1;
  state.settings.outDevice = 5;
  host->start_midi();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(host->outputOpen());
  EXPECT_FALSE(host->inputOpen(Input::Instrument));
  EXPECT_FALSE(host->inputOpen(Input::Controller));
}

// failNextSend spoils only one send. Its error text reaches showMessage, the failed message is not
// recorded as sent, and the next send goes out normally.
TEST_F(HostTest, OutputErrorsAreShown) {
  start();
  backend.failNextSend(0, "the port went away");
  host->Send_Short(0x90, 60, 100);
  EXPECT_EQ(messages, std::vector<std::string>{"the port went away"});
  host->Send_Short(0x80, 60, 0);
  EXPECT_EQ(backend.sent(0), std::vector<SysexString>{bytes({0x80, 60, 0})});
}

// Only the instrument input and the output are disabled. The controller input, whose flag is left
// alone, still opens, and nothing is shown for the closed ports.
TEST_F(HostTest, DisabledPortsStayClosed) {
  state.settings.instrumentInEnabled = false;
  state.settings.outEnabled = false;
  host->start_midi();
  EXPECT_FALSE(backend.inputOpen(kInstrumentIn));
  EXPECT_TRUE(backend.inputOpen(kControllerIn));
  EXPECT_FALSE(backend.outputOpen(0));
  EXPECT_TRUE(messages.empty());
}

// Opening writes the settings once and stopping writes nothing more. The raised step intervals
// stay as the start left them. deliver() returns false once the input is closed.
TEST_F(HostTest, StopClosesEveryPortAndWritesNothing) {
  start();
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(backend.outputOpen(0));
  const EditorSettings before = state.settings;
  // A box cleared after the start does not keep its port open through "Stop".
  state.settings.controllerInEnabled = false;
  host->stop_midi();
  EXPECT_FALSE(backend.outputOpen(0));
  EXPECT_FALSE(backend.inputOpen(kInstrumentIn));
  EXPECT_FALSE(backend.inputOpen(kControllerIn));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(state.settings.stepInterval, before.stepInterval);
  // Messages that arrive after closing never reach a handler.
  EXPECT_FALSE(backend.deliver(kInstrumentIn, dumpOf(408)));
  scheduler.runPending();
  EXPECT_TRUE(sysex.empty());
}

// The dump is queued and its drain is already posted when the host is destroyed. Destroying the
// host closes its input, and running the stale drain afterwards hands nothing to the handlers.
TEST_F(HostTest, ADrainPostedBeforeTheHostIsGoneDoesNothing) {
  start();
  backend.deliver(kInstrumentIn, dumpOf(408));
  host.reset();
  EXPECT_FALSE(backend.inputOpen(kInstrumentIn));
  scheduler.runPending();
  EXPECT_TRUE(sysex.empty());
}

}  // namespace
}  // namespace vantor::midi
