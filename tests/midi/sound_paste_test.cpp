// Pasting and initialising a sound: the messages, their count and order as the
// instrument expects them, paced by the paste queue, one undo step, and a
// queue that is cancelled or cut short. Runs against the virtual instrument.

#include "midi/sound_paste.h"

#include <gtest/gtest.h>

#include <tuple>

#include "library/sound_library.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/edit_queue.h"
#include "midi/virtual/virtual_instrument.h"

namespace vantor {
namespace {

using Address = std::tuple<int, int, int>;  // function, page, pot

// The keyboard order as the instrument's paste table lists it.
std::vector<Address> keyboardTable() {
  // The first 31 addresses are listed as they stand. The loops below append 32, 21, 11 and 24
  // more, 119 in all, which the test asserts.
  std::vector<Address> t = {{0, 0, 0}, {0, 0, 2}, {16, 0, 3}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 0},
                            {2, 0, 1}, {6, 0, 2}, {6, 0, 0},  {6, 0, 1}, {3, 2, 3}, {3, 2, 0}, {3, 2, 2},
                            {3, 0, 0}, {3, 0, 2}, {3, 1, 0},  {3, 1, 1}, {3, 1, 2}, {3, 1, 3}, {3, 0, 3},
                            {4, 0, 0}, {4, 0, 3}, {4, 1, 0},  {4, 1, 1}, {4, 1, 2}, {4, 1, 3}, {4, 0, 1},
                            {5, 0, 0}, {5, 0, 1}, {5, 0, 2}};
  // Functions 12, 13 and 14 each get these six page and pot pairs first and then their own tail of
  // five, five and four entries: 11 + 11 + 10 = 32 addresses.
  const std::vector<std::pair<int, int>> common = {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 1}, {0, 3}};
  const std::vector<std::vector<std::pair<int, int>>> tails = {
      {{2, 2}, {2, 3}, {1, 3}, {2, 0}, {2, 1}}, {{1, 3}, {2, 2}, {2, 3}, {2, 0}, {2, 1}}, {{1, 3}, {2, 2}, {2, 0}, {2, 1}}};
  for (int e = 0; e < 3; ++e) {
    for (auto [pg, pot] : common) t.emplace_back(12 + e, pg, pot);
    for (auto [pg, pot] : tails[static_cast<std::size_t>(e)]) t.emplace_back(12 + e, pg, pot);
  }
  // Functions 9, 10 and 11 each get the same seven addresses, 21 in all.
  for (int l = 0; l < 3; ++l)
    for (auto [pg, pot] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}})
      t.emplace_back(9 + l, pg, pot);
  // For p = 0 .. 10, (p + 1) / 4 and (p + 1) % 4 walk pages 0 to 2 from pot 1 onward: p = 0 gives
  // (0, 1), p = 3 gives (1, 0) and p = 10 gives (2, 3). Page 0 pot 0 is left out.
  for (int p = 0; p < 11; ++p) t.emplace_back(15, (p + 1) / 4, (p + 1) % 4);
  // Six pages of four pots under function 7 make the last 24 entries.
  for (int k = 0; k < 6; ++k)
    for (int pot = 0; pot < 4; ++pot) t.emplace_back(7, k, pot);
  return t;
}

class SoundPasteTest : public ::testing::Test {
 protected:
  // Fills the records from the virtual instrument's own edit buffers, so records and instrument
  // start out equal and each test can compare them after a paste.
  SoundPasteTest() {
    programDump = instrument.programEditBuffer(0);
    Unpack_Prog(program, programDump);
    Unpack_Mix(mix, instrument.mixEditBuffer());
    mixDump = instrument.mixEditBuffer();
    Unpack_Global(global, instrument.global());
    // The queue asks this flag whether a transfer is running; tests raise it to cut a queue short.
    queue.setTransferRunning([this] { return transferRunning; });
  }

  EditPathHooks hooks() {
    EditPathHooks h;
    // Every edit the path makes goes into the queue rather than straight to the instrument, so the
    // queue decides when each message leaves.
    h.send = [this](const SysexString& m) { queue.submit(m); };
    h.qsModel = [] { return 0; };
    return h;
  }

  // Each message the queue releases is both logged and applied to the virtual instrument, which
  // lets tests compare instrumentProgram with the record.
  void toInstrument(const SysexString& m) {
    sent.push_back(m);
    instrument.handle(m);
  }

  // Runs `edits` as one step with its messages queued, as pasteEdits does.
  void paste(const std::string& what, const std::function<void()>& edits) {
    // The step makes all edits one undo entry. The hold is built after it and so released before
    // it, and it keeps the messages waiting in the queue under the given name until the scope
    // ends.
    EditPath::Step step(path);
    midi::QueueHold hold(&queue, what);
    edits();
  }

  std::vector<midi::EditParameter> sentEdits() const {
    std::vector<midi::EditParameter> out;
    // Messages that do not parse as edit-parameter messages are left out, so the counts below are
    // of edits only.
    for (const auto& m : sent)
      if (auto e = midi::parseEditParameterMessage(m)) out.push_back(*e);
    return out;
  }

  SysexString instrumentProgram() { return instrument.programEditBuffer(0); }
  // Packs the record into the same edit-program dump form the instrument returns, so equality
  // means the instrument holds exactly what the record holds.
  SysexString recordPacked() { return buildDump(midi::op::EditProgramDump, 0, Pack_Prog(program, 0)); }

  ManualScheduler clock;
  midi::VirtualInstrument instrument{0};
  ProgramRecord program;
  MixRecord mix;
  EffectRecord effects;
  GlobalRecord global;
  SysexString programDump, mixDump;
  std::vector<SysexString> sent;
  bool transferRunning = false;
  // Declared after the clock so it is built with a live scheduler; path is declared after the
  // records and the queue it uses.
  midi::EditQueue queue{clock, [this](const SysexString& m) { toInstrument(m); }};
  EditPath path{EditRecords{program, mix, effects, global, programDump, mixDump}, hooks()};
};

// Records what the queue reports: the name and count at the start, each position, how it ended and
// with what text, and how many times it ended.
class QueueLog : public midi::EditQueueListener {
 public:
  void queueStarted(const std::string& what, std::size_t count) override {
    started = what;
    maximum = count;
  }
  void queueProgress(std::size_t position, std::size_t) override { positions.push_back(position); }
  void queueEnded(midi::QueueEnd e, const std::string& t) override {
    end = e;
    text = t;
    ++ends;
  }
  std::string started;
  std::size_t maximum = 0;
  std::vector<std::size_t> positions;
  std::optional<midi::QueueEnd> end;
  std::string text;
  int ends = 0;
};

TEST_F(SoundPasteTest, AKeyboardSoundGoesOutAs120MessagesInTheTablesOrderOnePerTick) {
  ASSERT_EQ(program.Sound[0].DrumMode, 0);
  SoundRecord source = program.Sound[0];
  source.Volume = 12;
  // 120 is the layout message plus the 119 table entries. Volume differs and is carried; the
  // tracking input adds no message because it matches.
  source.TrackInput = program.Sound[2].TrackInput;  // the tracking input is the same: not sent
  QueueLog log;
  queue.addListener(&log);
  paste("Sound 3", [&] { pasteSound(path, 2, source); });
  // Nothing has gone yet: the queue sends one message per 1 ms tick.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(log.started, "Sound 3");
  EXPECT_EQ(log.maximum, 120u);
  // After one 1 ms tick exactly one message has gone.
  clock.advance(Millis(1));
  EXPECT_EQ(sent.size(), 1u);
  // 200 ms is well past the 120 ticks needed, so the queue has drained and reported Done.
  clock.advance(Millis(200));
  ASSERT_EQ(sent.size(), 120u);
  EXPECT_EQ(log.end, midi::QueueEnd::Done);
  EXPECT_EQ(log.positions.back(), 120u);

  const auto edits = sentEdits();
  ASSERT_EQ(edits.size(), 120u);
  // The layout message: function 16 for the keyboard sound it is, value 0.
  EXPECT_EQ(std::make_tuple(edits[0].address.function, edits[0].address.page, edits[0].address.pot),
            std::make_tuple(16, 0, 0));
  EXPECT_EQ(edits[0].value, 0);
  const auto table = keyboardTable();
  // 31 + 32 + 21 + 11 + 24 = 119 addresses, one for each message after the layout message.
  ASSERT_EQ(table.size(), 119u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& a = edits[i + 1].address;
    EXPECT_EQ(std::make_tuple(a.function, a.page, a.pot), table[i]) << "message " << i + 1;
    EXPECT_EQ(a.mode, 2);
    EXPECT_EQ(a.sound, 2);
  }
  EXPECT_EQ(program.Sound[2].Volume, 12);
  EXPECT_EQ(instrumentProgram(), recordPacked());
}

TEST_F(SoundPasteTest, ADrumSoundOntoAKeyboardSoundSelectsEachDrumBeforeIts15Fields) {
  SoundRecord source = program.Sound[1];
  source.DrumMode = 1;
  source.Enabled = 1;
  for (int d = 0; d < kDrumCount; ++d) {
    source.Drum[static_cast<std::size_t>(d)].Level = static_cast<std::int16_t>(d + 3);
    source.Drum[static_cast<std::size_t>(d)].Note = static_cast<std::int16_t>(40 + d);
  }
  ASSERT_EQ(program.Sound[1].DrumMode, 0);
  paste("Sound 2", [&] { pasteSound(path, 1, source); });
  // 400 ms covers all 162 ticks.
  clock.advance(Millis(400));
  const auto edits = sentEdits();
  // 162 is one layout message, then one select plus 15 fields for each drum (16 per drum), then
  // one final message. With selects at 1 + 16 d and the last message at 161, that makes 10 drums.
  ASSERT_EQ(edits.size(), 162u);
  EXPECT_EQ(edits[0].address.function, 16);
  EXPECT_EQ(edits[0].value, 1);
  for (int d = 0; d < kDrumCount; ++d) {
    const auto& select = edits[static_cast<std::size_t>(1 + 16 * d)];
    EXPECT_EQ(std::make_tuple(select.address.function, select.address.page, select.address.pot, select.value),
              std::make_tuple(8, 0, 3, d));
    // The fields of drum d follow its select, in drumFields order.
    std::size_t k = static_cast<std::size_t>(2 + 16 * d);
    for (const DrumField& f : drumFields()) {
      EXPECT_EQ(edits[k].address.function, f.address.function) << f.name;
      EXPECT_EQ(edits[k].address.pot, f.address.pot) << f.name;
      ++k;
    }
  }
  EXPECT_EQ(std::make_tuple(edits[161].address.function, edits[161].address.pot, edits[161].value),
            std::make_tuple(9, 3, 1));
  EXPECT_EQ(instrumentProgram(), recordPacked());
  // Drum 9 got Note 40 + 9 from the loop above.
  EXPECT_EQ(program.Sound[1].Drum[9].Note, 49);
}

TEST_F(SoundPasteTest, OneUndoRevertsAWholePasteOnTheInstrumentToo) {
  const SysexString before = instrumentProgram();
  SoundRecord source = defaultSound();
  paste("Sound 4", [&] { pasteSound(path, 3, source); });
  clock.advance(Millis(400));
  // The whole paste counts as one undo entry.
  EXPECT_EQ(path.undoCount(), 1u);
  EXPECT_EQ(path.undo(), EditOutcome::Done);
  // Undo's messages go through the same queue, so the clock must move again before the instrument
  // is checked.
  clock.advance(Millis(400));
  EXPECT_EQ(instrumentProgram(), before);
  EXPECT_EQ(instrumentProgram(), recordPacked());
}

TEST_F(SoundPasteTest, InitialiseSendsTheDefaultSound) {
  const SoundRecord initial = defaultSound();
  EXPECT_EQ(files::defaultSoundText().size(), 363u);
  EXPECT_EQ(initial.DrumMode, 0);
  EXPECT_EQ(initial.WaveGroup, 9);
  EXPECT_EQ(initial.Volume, 99);
  EXPECT_EQ(initial.Overlap, 20);
  EXPECT_EQ(initial.KeyHigh, 127);
  EXPECT_EQ(initial.Env[0].Sustain, 99);
  EXPECT_EQ(initial.Env[0].Release, 10);
  EXPECT_EQ(initial.Lfo[0].Speed, 47);
  EXPECT_EQ(initial.Lfo[0].Aftertouch, 0);
  EXPECT_EQ(initial.TrackPoint[10], 100);
  // This makes the target's tracking input match the default sound's. The expected count of 120
  // holds only then, since a differing input adds one message.
  program.Sound[0].TrackInput = 0;
  paste("Sound 1", [&] { pasteSound(path, 0, initial); });
  clock.advance(Millis(400));
  EXPECT_EQ(sentEdits().size(), 120u);
  // Every field in the paste order now matches the default sound on the target.
  for (const SoundField* f : keyboardPasteOrder()) EXPECT_EQ(f->get(program.Sound[0]), f->get(initial)) << f->name;
  EXPECT_EQ(instrumentProgram(), recordPacked());
}

TEST_F(SoundPasteTest, ATrackingInputThatDiffersIsCarriedToo) {
  SoundRecord source = program.Sound[0];
  // Adding 5 modulo 23 gives a value unlike the target's, so the tracking-input message is sent:
  // 121 = 120 + 1.
  source.TrackInput = static_cast<std::int16_t>((program.Sound[1].TrackInput + 5) % 23);
  paste("Sound 2", [&] { pasteSound(path, 1, source); });
  clock.advance(Millis(400));
  EXPECT_EQ(sentEdits().size(), 121u);
  EXPECT_EQ(program.Sound[1].TrackInput, source.TrackInput);
  EXPECT_EQ(instrumentProgram(), recordPacked());
}

TEST_F(SoundPasteTest, PasteFromCopiesOneGroupInItsOrder) {
  struct Case {
    SoundGroup group;
    std::size_t count;
    int function;
  };
  // Each case gives how many messages the group sends and the one function number they all carry;
  // for example, Modulation sends 24, all under function 7.
  for (const Case& c : {Case{SoundGroup::Pitch, 7, 3}, Case{SoundGroup::Filter, 7, 4}, Case{SoundGroup::Amp, 3, 5},
                        Case{SoundGroup::PitchEnvelope, 11, 12}, Case{SoundGroup::AmpEnvelope, 10, 14},
                        Case{SoundGroup::FilterLfo, 7, 10}, Case{SoundGroup::Modulation, 24, 7}}) {
    // Cleared for each case so it counts only its own messages. The record carries over between
    // cases, which the final comparison relies on.
    sent.clear();
    SoundRecord source = program.Sound[0];
    paste("Sound 2", [&] { pasteSoundGroup(path, 1, source, c.group); });
    clock.advance(Millis(100));
    const auto edits = sentEdits();
    ASSERT_EQ(edits.size(), c.count) << static_cast<int>(c.group);
    for (const auto& e : edits) EXPECT_EQ(e.address.function, c.function);
    for (const SoundField* f : soundGroupOrder(c.group)) EXPECT_EQ(f->get(program.Sound[1]), f->get(source));
  }
  EXPECT_EQ(instrumentProgram(), recordPacked());
}

TEST_F(SoundPasteTest, CancelAndInterruptionEndTheQueueAndNameTheIncompleteSound) {
  QueueLog log;
  queue.addListener(&log);
  SoundRecord source = defaultSound();
  paste("Sound 3", [&] { pasteSound(path, 2, source); });
  clock.advance(Millis(40));
  // At one message per ms, 40 are out after 40 ms.
  EXPECT_EQ(sent.size(), 40u);
  queue.cancel();
  clock.advance(Millis(200));
  // After the cancel the remaining 80 are dropped, not sent later.
  EXPECT_EQ(sent.size(), 40u);
  EXPECT_FALSE(queue.running());
  EXPECT_EQ(log.end, midi::QueueEnd::Cancelled);
  EXPECT_NE(log.text.find("Sound 3 on the instrument is incomplete: 40 of 120"), std::string::npos) << log.text;
  // An edit after the cancel goes out at once again.
  path.set(EditField::programSound(0, *findKeyboardField("Volume")), 3);
  // The direct edit going out at once shows the queue no longer holds messages back.
  EXPECT_EQ(sent.size(), 41u);

  // A transfer that starts cuts the next queue short.
  sent.clear();
  paste("Sound 1", [&] { pasteSound(path, 0, source); });
  clock.advance(Millis(10));
  // Ten messages have gone; raising the flag stops the queue before the next one.
  transferRunning = true;
  clock.advance(Millis(100));
  EXPECT_EQ(sent.size(), 10u);
  EXPECT_EQ(log.end, midi::QueueEnd::Interrupted);
  EXPECT_NE(log.text.find("Sound 1 on the instrument is incomplete: 10 of 120"), std::string::npos) << log.text;
  EXPECT_NE(log.text.find("A transfer started"), std::string::npos);
  // One end for the cancel and one for the interruption.
  EXPECT_EQ(log.ends, 2);

  // A reply awaited when the paste starts does not stop it.
  sent.clear();
  // transferRunning is still true from above, yet this paste runs all 120 messages to Done.
  paste("Sound 2", [&] { pasteSound(path, 1, source); });
  clock.advance(Millis(200));
  EXPECT_EQ(sent.size(), 120u);
  EXPECT_EQ(log.end, midi::QueueEnd::Done);
}

TEST_F(SoundPasteTest, EditsWhileTheQueueSendsWaitBehindIt) {
  paste("Sound 1", [&] { pasteSound(path, 0, defaultSound()); });
  clock.advance(Millis(5));
  // The edit queues behind the paste: after 5 ms only the paste's first five messages are out.
  path.set(EditField::programSound(0, *findKeyboardField("Volume")), 7);
  EXPECT_EQ(sent.size(), 5u);
  clock.advance(Millis(200));
  // The 120 paste messages go first, then the edit, last, with value 7.
  ASSERT_EQ(sent.size(), 121u);
  const auto last = midi::parseEditParameterMessage(sent.back());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->value, 7);
  EXPECT_EQ(instrumentProgram(), recordPacked());
}

}  // namespace
}  // namespace vantor
