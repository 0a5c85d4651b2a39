// The edit path against the virtual instrument: after every edit, undo and
// redo the instrument's edit buffer holds exactly what the record holds.

#include "midi/edit_path.h"

#include <gtest/gtest.h>

#include <random>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/packing.h"

namespace vantor {
namespace {

// Each test gets a virtual instrument, records unpacked from its edit buffers, and an EditPath
// whose hooks feed every message straight to that instrument.
class EditPathTest : public ::testing::Test {
 protected:
  EditPathTest() {
    programDump = instrument.programEditBuffer(0);
    mixDump = instrument.mixEditBuffer();
    Unpack_Prog(program, programDump);
    Unpack_Mix(mix, mixDump);
    Unpack_Effect(effects, instrument.effectsEditBuffer(0));
    Unpack_Global(global, instrument.global());
  }

  EditPathHooks hooks() {
    EditPathHooks h;
    // Sending is synchronous: each message is logged and applied to the instrument before set,
    // undo or redo returns, so the buffer can be checked right after.
    h.send = [this](const SysexString& m) {
      sent.push_back(m);
      instrument.handle(m);
    };
    h.qsModel = [] { return 0; };
    // busy is the fixture's switch for a running transfer; tests set it to get Busy refusals.
    h.transferRunning = [this] { return busy; };
    h.status = [this](const std::string& t) { statusText = t; };
    return h;
  }

  // The edit buffer as the instrument holds it, against the record packed.
  void expectInstrumentHoldsProgram() {
    // The instrument's buffer must equal, byte for byte, the record packed and wrapped as
    // edit-program dump number 0.
    EXPECT_EQ(instrument.programEditBuffer(0), buildDump(midi::op::EditProgramDump, 0, Pack_Prog(program, 0)));
  }
  void expectInstrumentHoldsMix() {
    EXPECT_EQ(instrument.mixEditBuffer(), buildDump(midi::op::MixDump, midi::kMixEditBuffer, Pack_Mix(mix)));
  }

  static const SoundField& soundRow(std::string_view name) {
    const SoundField* f = findKeyboardField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }

  midi::VirtualInstrument instrument{0};
  ProgramRecord program;
  MixRecord mix;
  EffectRecord effects;
  GlobalRecord global;
  SysexString programDump, mixDump;
  std::vector<SysexString> sent;
  std::string statusText;
  bool busy = false;
  // Declared last, so it is built after the records and dumps it refers to, since members are
  // built in declaration order.
  EditPath path{EditRecords{program, mix, effects, global, programDump, mixDump}, hooks()};
};

// Random edits of every keyboard field with an address, undone and redone at
// random: the instrument follows the record at every step.
TEST_F(EditPathTest, InstrumentFollowsEditsUndosAndRedosOfProgramFields) {
  std::vector<const SoundField*> rows;
  for (const auto& f : keyboardFields())
    if (f.address.valid() && f.name != "DrumMode") rows.push_back(&f);
  ASSERT_GT(rows.size(), 50u);
  std::mt19937 random(7);
  std::vector<ProgramRecord> states{program};  // states[k]: after k undoable steps
  for (int i = 0; i < 400; ++i) {
    const int action = static_cast<int>(random() % 10);
    if (action < 6) {
      const SoundField& row = *rows[random() % rows.size()];
      const int sound = static_cast<int>(random() % kSoundCount);
      // A value drawn uniformly from min to max inclusive; for a row of -64 to 63 the modulus is
      // 128.
      const int value = row.min + static_cast<int>(random() % static_cast<unsigned>(row.max - row.min + 1));
      if (path.set(EditField::programSound(sound, row), value) == EditOutcome::Done) {
        // A new step drops the redo tail: undoCount is now k + 1, resize keeps states 0 to k and
        // the new record becomes states[k + 1].
        states.resize(path.undoCount());
        states.push_back(program);
      }
    } else if (action < 8) {
      path.undo();
    } else {
      path.redo();
    }
    // undoCount must always index an entry of states, which is undoCount + 1 long after each edit.
    ASSERT_LT(path.undoCount(), states.size());
    ASSERT_EQ(program, states[path.undoCount()]) << "step " << i;
    expectInstrumentHoldsProgram();
  }
  // Undoing until Nothing must bring back the record and the buffer as first read.
  while (path.undo() == EditOutcome::Done) {}
  EXPECT_EQ(program, states.front());
  expectInstrumentHoldsProgram();
}

TEST_F(EditPathTest, DrumEditsSelectTheirDrumAndUndoOnIt) {
  path.set(EditField::programSound(1, soundRow("DrumMode")), 1);
  const DrumField* level = findDrumField("Level");
  ASSERT_NE(level, nullptr);
  const int before3 = program.Sound[1].Drum[3].Level;
  const int before7 = program.Sound[1].Drum[7].Level;
  // The new level is always unlike the old one, 11 when it was already 10, so the edit is a real
  // step.
  path.set(EditField::programDrum(1, 3, *level), before3 == 10 ? 11 : 10);
  path.set(EditField::programDrum(1, 7, *level), before7 == 20 ? 21 : 20);
  expectInstrumentHoldsProgram();
  path.undo();  // drum 7 back: the instrument must have drum 7 selected again
  EXPECT_EQ(program.Sound[1].Drum[7].Level, before7);
  expectInstrumentHoldsProgram();
  path.undo();
  EXPECT_EQ(program.Sound[1].Drum[3].Level, before3);
  expectInstrumentHoldsProgram();
}

TEST_F(EditPathTest, ADragIsOneStepAndSendsEveryValue) {
  const EditField volume = EditField::programSound(0, soundRow("Volume"));
  const int start = program.Sound[0].Volume;
  {
    // The Step object groups every set made during its life into one undo step, ended at the
    // closing brace.
    EditPath::Step drag(path);
    for (int v = 10; v <= 40; ++v) path.set(volume, v);
  }
  // 31 messages, one for each value from 10 to 40.
  EXPECT_EQ(sent.size(), 31u);  // every position is heard
  EXPECT_EQ(path.undoCount(), 1u);
  EXPECT_EQ(path.undo(), EditOutcome::Done);
  EXPECT_EQ(program.Sound[0].Volume, start);
  expectInstrumentHoldsProgram();
  EXPECT_EQ(path.redo(), EditOutcome::Done);
  EXPECT_EQ(program.Sound[0].Volume, 40);
  expectInstrumentHoldsProgram();
  // After the one step is redone there is nothing left to redo.
  EXPECT_EQ(path.redo(), EditOutcome::Nothing);
}

TEST_F(EditPathTest, MixEffectsAndGlobalEditsReachTheInstrumentAndUndo) {
  const MixChannelField* vol = findMixChannelField("Volume");
  ASSERT_NE(vol, nullptr);
  const int before = mix.Channel[5].Volume;
  path.set(EditField::mixChannelField(5, *vol), before == 50 ? 51 : 50);
  expectInstrumentHoldsMix();
  path.undo();
  EXPECT_EQ(mix.Channel[5].Volume, before);
  expectInstrumentHoldsMix();

  const GlobalField* tune = findGlobalField("MasterTune");
  ASSERT_NE(tune, nullptr);
  // A negative value must come through the global dump unchanged.
  path.set(EditField::globalField(*tune), -37);
  GlobalRecord held;
  ASSERT_TRUE(Unpack_Global(held, instrument.global()));
  EXPECT_EQ(held.MasterTune, -37);
  path.undo();
  ASSERT_TRUE(Unpack_Global(held, instrument.global()));
  EXPECT_EQ(held.MasterTune, global.MasterTune);

  // Every applicable row of the effects' configuration, tens/units and type
  // rows included; undoing a type change brings back values of the other
  // type's rows that no edit message could carry.
  const auto rows = effectFields(effects.Configuration);
  ASSERT_FALSE(rows.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!effectFieldApplies(effects, i)) continue;  // a type row before it changed the type
    const EditField f = EditField::effectField(rows[i]);
    // Picks min when the value is already max and max otherwise, so each set changes the value
    // whenever min and max differ.
    const int v = path.value(f) == rows[i].max ? rows[i].min : rows[i].max;
    path.set(f, v);
    EXPECT_EQ(path.value(f), v) << rows[i].name;
    EffectRecord held2;
    ASSERT_TRUE(Unpack_Effect(held2, instrument.effectsEditBuffer(0)));
    EXPECT_EQ(held2.Values, effects.Values) << rows[i].name;
  }
  // Undoing every step, type changes included, must restore both the record and the instrument to
  // the unpacked original.
  while (path.undo() == EditOutcome::Done) {}
  EffectRecord original;
  ASSERT_TRUE(Unpack_Effect(original, effects.Message));
  EffectRecord held3;
  ASSERT_TRUE(Unpack_Effect(held3, instrument.effectsEditBuffer(0)));
  EXPECT_EQ(held3.Values, original.Values);
  EXPECT_EQ(effects.Values, original.Values);
}

TEST_F(EditPathTest, CompareSendsTheOriginalAndBack) {
  path.set(EditField::programSound(2, soundRow("FilterFreq")), 3);
  const SysexString edited = instrument.programEditBuffer(0);
  ASSERT_NE(edited, programDump);
  // Compare sends the dump as first read; the edit still counts as changed while the original
  // sounds.
  EXPECT_EQ(path.setCompare(EditRecord::Program, true), EditOutcome::Done);
  EXPECT_EQ(instrument.programEditBuffer(0), programDump);
  EXPECT_TRUE(path.comparing());
  EXPECT_TRUE(path.changed(EditField::programSound(2, soundRow("FilterFreq"))));
  EXPECT_EQ(path.setCompare(EditRecord::Program, false), EditOutcome::Done);
  EXPECT_EQ(instrument.programEditBuffer(0), edited);
  // An edit while the original sounds puts the edited program back first.
  path.setCompare(EditRecord::Program, true);
  path.set(EditField::programSound(2, soundRow("FilterFreq")), 4);
  EXPECT_FALSE(path.comparing());
  expectInstrumentHoldsProgram();
}

TEST_F(EditPathTest, RefusalsAndLimits) {
  const EditField pan = EditField::programSound(0, soundRow("Pan"));
  EXPECT_EQ(path.undo(), EditOutcome::Nothing);  // empty history
  {
    // While a Filling object lives, set is refused with Nothing and sends no message.
    EditPath::Filling filling(path);
    EXPECT_EQ(path.set(pan, 1), EditOutcome::Nothing);
  }
  EXPECT_TRUE(sent.empty());
  // 99 is above the range and is clamped to the field's maximum.
  path.set(pan, 99);  // out of range: the field's maximum
  EXPECT_EQ(program.Sound[0].Pan, soundRow("Pan").max);

  busy = true;
  sent.clear();
  EXPECT_EQ(path.undo(), EditOutcome::Busy);
  EXPECT_EQ(statusText, EditPath::kBusyText);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(path.setCompare(EditRecord::Program, true), EditOutcome::Busy);
  busy = false;

  // With a cap of 3, seven sets (0 to 6) keep only the steps to 4, 5 and 6, so undoing all of them
  // ends at 3.
  path.setHistoryCap(3);
  for (int v = 0; v <= 6; ++v) path.set(pan, v);
  EXPECT_EQ(path.undoCount(), 3u);
  while (path.undo() == EditOutcome::Done) {}
  EXPECT_EQ(program.Sound[0].Pan, 3);  // the oldest steps were dropped
}

TEST_F(EditPathTest, ANewProgramStartsANewHistory) {
  const MixChannelField* vol = findMixChannelField("Volume");
  ASSERT_NE(vol, nullptr);
  path.set(EditField::programSound(0, soundRow("Volume")), 3);
  path.set(EditField::mixChannelField(0, *vol), 3);
  path.set(EditField::programSound(0, soundRow("Volume")), 4);
  EXPECT_EQ(path.undoCount(), 3u);
  // Replacing the program drops only the program's steps: three become one, the mix edit.
  path.recordReplaced(EditRecord::Program);
  EXPECT_EQ(path.undoCount(), 1u);  // the mix edit stays
  EXPECT_EQ(statusText, "1 edit, undo with Ctrl+Z");
  path.undo();
  expectInstrumentHoldsMix();
}

}  // namespace
}  // namespace vantor
