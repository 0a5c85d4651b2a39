/*
 * Drives one VirtualInstrument through sysex and channel messages and checks only what it replies
 * or stores. Requests get one dump back of a fixed length per kind: program 408, effects 83, mix
 * 166, global 31. Malformed, foreign or out-of-range messages give no reply and leave memory and
 * mode alone. Received dumps are stored, and program changes load the edit buffer of the current
 * mode. Parameter edits land in keyboard, drum, name and mix-channel fields. The dumpAll image
 * loads completely or not at all.
 */
#include "midi/virtual/virtual_instrument.h"

#include <gtest/gtest.h>

#include <set>

#include "midi/catalogue.h"
#include "model/program.h"
#include "virtual_fixtures.h"

namespace vantor::midi {
namespace {

using test::edit;
using test::onlyReply;
using test::programName;
using test::programOf;

// F0 00 00 0E 0E opcode number F7 with any number byte (requestMessage clamps).
SysexString rawRequest(int opcode, int number) {
  // Built from raw bytes so that numbers outside a request's legal range still reach the
  // instrument; the opcode sits at index 5 and the number at index 6.
  return bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, opcode, number, 0xF7});
}

// The header is F0, four ID bytes, opcode and number; the length guard keeps substr from throwing
// on an empty reply from onlyReply.
SysexString dataOf(const SysexString& dump) { return dump.size() > 7 ? dump.substr(7) : ""; }

TEST(VirtualInstrument, AnswersEachRequestWithTheDumpOfItsOpcodeNumberAndLength) {
  VirtualInstrument qs;
  struct Case {
    SysexString request;
    int opcode, number;
    std::size_t length;
    SysexString stored;
  };
  // Edit-program numbers reach 16 and edit-effects numbers reach 1. Mix number 100 is answered
  // from the mix edit buffer rather than a user mix, and the global reply carries number 0.
  const Case cases[] = {
      {requestMessage(op::UserProgramRequest, 0), 0x00, 0, 408, qs.userProgram(0)},
      {requestMessage(op::UserProgramRequest, 127), 0x00, 127, 408, qs.userProgram(127)},
      {requestMessage(op::EditProgramRequest, 0), 0x02, 0, 408, qs.programEditBuffer(0)},
      {requestMessage(op::EditProgramRequest, 16), 0x02, 16, 408, qs.programEditBuffer(16)},
      {requestMessage(op::UserEffectsRequest, 5), 0x06, 5, 83, qs.userEffects(5)},
      {requestMessage(op::UserEffectsRequest, 127), 0x06, 127, 83, qs.userEffects(127)},
      {requestMessage(op::EditEffectsRequest, 0), 0x08, 0, 83, qs.effectsEditBuffer(0)},
      {requestMessage(op::EditEffectsRequest, 1), 0x08, 1, 83, qs.effectsEditBuffer(1)},
      {requestMessage(op::MixRequest, 0), 0x0E, 0, 166, qs.userMix(0)},
      {requestMessage(op::MixRequest, 99), 0x0E, 99, 166, qs.userMix(99)},
      {requestMessage(op::MixRequest, 100), 0x0E, 100, 166, qs.mixEditBuffer()},
      {globalRequestMessage(), 0x0A, 0, 31, qs.global()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opcode " << c.opcode << " number " << c.number);
    const SysexString reply = onlyReply(qs, c.request);
    // Stops this case on a wrong length, so byteAt never indexes reply.size() - 1 of an empty
    // reply.
    ASSERT_EQ(reply.size(), c.length);
    EXPECT_EQ(opcodeOf(reply), c.opcode);
    EXPECT_EQ(numberOf(reply), c.number);
    EXPECT_EQ(byteAt(reply, reply.size() - 1), 0xF7);
    // Only the data is compared; the header was already checked field by field above.
    EXPECT_EQ(dataOf(reply), dataOf(c.stored));
  }
}

TEST(VirtualInstrument, IgnoresWhatTheInstrumentDoesNotAccept) {
  VirtualInstrument qs;
  const SysexString before = qs.dumpAll();
  const SysexString program = qs.userProgram(3);
  SysexString unframed = Retarget(program, op::UserProgramDump, 4);
  // 0x90 has its top bit set, so the dump holds a status byte where only 7-bit data may stand.
  unframed[100] = toByte(0x90);  // a status byte inside the data
  SysexString noEnd = program;
  noEnd.back() = 0x00;
  // The requests each ask one past their range: user program 128, edit program 17, user effects
  // 128, edit effects 2, mix 101. The retargeted dumps do the same for stores.
  const SysexString ignored[] = {
      rawRequest(op::UserProgramRequest, 128),
      rawRequest(op::EditProgramRequest, 17),
      rawRequest(op::UserEffectsRequest, 0x7F + 1),
      rawRequest(op::EditEffectsRequest, 2),
      rawRequest(op::MixRequest, 101),
      bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x01, 0x05, 0x00, 0xF7}),  // too long
      bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x01, 0x05}),              // no F7
      bytes({0xF0, 0x00, 0x00, 0x0E, 0x0F, 0x01, 0x05, 0xF7}),        // another family
      bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),  // another maker
      bytes({0xF0, 0x7E, 0x10, 0x06, 0x01, 0xF7}),                    // inquiry for device 10
      bytes({0xF0, 0xF7}),
      bytes({0xF0}),
      bytes({0xF7}),
      bytes({0x05, 0x06}),
      unframed,
      noEnd,
      program.substr(0, 407) + "\xF7",
      Retarget(qs.userMix(0), op::MixDump, 101),
      Retarget(qs.global(), op::GlobalDump, 1),
      Retarget(qs.userEffects(0), op::EditEffectsDump, 2),
      Retarget(qs.userProgram(0), op::EditProgramDump, 17),
      bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x0D, 0x02, 0xF7}),  // no such mode
      bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x10, 0x41, 0x00, 0x00, 0x05, 0x00, 0xF7}),
  };
  for (const SysexString& m : ignored) {
    EXPECT_TRUE(qs.handle(m).empty());
  }
  // An unchanged dumpAll shows none of these messages touched kept memory, and the mode check
  // shows the bad mode select was refused.
  EXPECT_EQ(qs.dumpAll(), before);
  EXPECT_EQ(qs.mode(), VirtualInstrument::Mode::Program);
}

TEST(VirtualInstrument, StoresTheDumpsSentToIt) {
  VirtualInstrument qs;
  const SysexString program = qs.userProgram(9);
  const SysexString mix = qs.userMix(7);
  const SysexString effects = qs.userEffects(8);
  SysexString global = qs.global();
  // Masking with 0x7F keeps the byte a data byte; 0x7F would wrap to 0x00 rather than become a
  // status byte.
  global[10] = toByte((byteAt(global, 10) + 1) & 0x7F);  // a global dump that differs
  struct Case {
    SysexString dump;
    SysexString request;
  };
  const Case cases[] = {
      {Retarget(program, op::UserProgramDump, 40), requestMessage(op::UserProgramRequest, 40)},
      {Retarget(program, op::EditProgramDump, 0), requestMessage(op::EditProgramRequest, 0)},
      {Retarget(program, op::EditProgramDump, 16), requestMessage(op::EditProgramRequest, 16)},
      {Retarget(effects, op::UserEffectsDump, 100), requestMessage(op::UserEffectsRequest, 100)},
      {Retarget(effects, op::EditEffectsDump, 1), requestMessage(op::EditEffectsRequest, 1)},
      {Retarget(mix, op::MixDump, 99), requestMessage(op::MixRequest, 99)},
      {Retarget(mix, op::MixDump, 100), requestMessage(op::MixRequest, 100)},
      {global, globalRequestMessage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opcode " << opcodeOf(c.dump) << " number " << numberOf(c.dump));
    // A dump is stored silently. The request then returns it whole, header included, since the
    // reply carries the same opcode and number.
    EXPECT_TRUE(qs.handle(c.dump).empty());
    EXPECT_EQ(onlyReply(qs, c.request), c.dump);
  }
}

TEST(VirtualInstrument, KeptMemoryChangesOnlyWithUserDumpsAndGlobalData) {
  VirtualInstrument qs;
  const auto start = qs.memoryGeneration();
  // Neither an edit-buffer dump nor a request may count as a change to kept memory.
  qs.handle(Retarget(qs.userProgram(1), op::EditProgramDump, 0));
  qs.handle(requestMessage(op::UserProgramRequest, 0));
  EXPECT_EQ(qs.memoryGeneration(), start);
  qs.handle(Retarget(qs.userProgram(1), op::UserProgramDump, 2));
  EXPECT_GT(qs.memoryGeneration(), start);
}

TEST(VirtualInstrument, BankSelectAndProgramChangeLoadTheProgramEditBuffer) {
  VirtualInstrument qs;
  struct Case {
    int channel, bank, number;
    SysexString expected;
  };
  // Bank 0 is the user bank and banks 1 to 4 are presets. In Program mode the channel does not
  // matter: channels 0, 3 and 15 all load edit buffer 0.
  const Case cases[] = {
      {0, 0, 5, qs.userProgram(5)},
      {3, 0, 127, qs.userProgram(127)},
      {0, 1, 0, qs.presetProgram(1, 0)},
      {15, 2, 64, qs.presetProgram(2, 64)},
      {0, 4, 127, qs.presetProgram(4, 127)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bank " << c.bank << " program " << c.number);
    test::sendAll(qs, programSelectMessages(c.channel, c.number, c.bank));
    const SysexString reply = onlyReply(qs, requestMessage(op::EditProgramRequest, 0));
    EXPECT_EQ(dataOf(reply), dataOf(c.expected));
    EXPECT_EQ(programName(reply), programName(c.expected));
  }
  // A program of the user bank brings its effects into the Program-mode effects.
  test::sendAll(qs, programSelectMessages(0, 17, 0));
  // Effects edit buffer 0 is the Program-mode one, and user program 17 loads user effects 17
  // alongside it.
  EXPECT_EQ(dataOf(onlyReply(qs, requestMessage(op::EditEffectsRequest, 0))),
            dataOf(qs.userEffects(17)));

  // A card bank holds nothing: the edit buffer stays.
  const SysexString before = qs.programEditBuffer(0);
  // Bank 7 is a card bank.
  test::sendAll(qs, programSelectMessages(0, 3, 7));
  EXPECT_EQ(qs.programEditBuffer(0), before);
}

TEST(VirtualInstrument, PresetBanksCarryTheModelFamilysPresetNames) {
  // The two instruments are built with different constructor arguments, and their first preset of
  // bank 1 must be named differently.
  VirtualInstrument qs7(0), qs4(4);
  EXPECT_EQ(programName(qs7.presetProgram(1, 0)), "TrueStereo");
  EXPECT_NE(programName(qs4.presetProgram(1, 0)), programName(qs7.presetProgram(1, 0)));
  std::set<std::string> names;
  for (int bank = 1; bank <= 4; ++bank)
    for (int n = 0; n < 128; n += 9) names.insert(programName(qs7.presetProgram(bank, n)));
  EXPECT_GT(names.size(), 50u);
  // Banks outside 1 to 4 have no preset programs and return an empty string.
  EXPECT_TRUE(qs7.presetProgram(5, 0).empty());
  EXPECT_TRUE(qs7.presetProgram(0, 0).empty());
}

TEST(VirtualInstrument, InMixModeAProgramChangeLoadsTheEditMix) {
  VirtualInstrument qs;
  qs.handle(modeSelectMessage(1));
  ASSERT_EQ(qs.mode(), VirtualInstrument::Mode::Mix);
  const SysexString programBefore = qs.programEditBuffer(0);
  test::sendAll(qs, programSelectMessages(0, 42, 0));
  // In Mix mode a program change selects a mix: bank 0 number 42 loads user mix 42, and bank 2
  // loads preset mix (2, 3).
  EXPECT_EQ(dataOf(onlyReply(qs, requestMessage(op::MixRequest, 100))), dataOf(qs.userMix(42)));
  test::sendAll(qs, programSelectMessages(0, 3, 2));
  EXPECT_EQ(dataOf(onlyReply(qs, requestMessage(op::MixRequest, 100))),
            dataOf(qs.presetMix(2, 3)));
  EXPECT_EQ(qs.programEditBuffer(0), programBefore);
  // Mixes go up to 99.
  const SysexString mixBefore = qs.mixEditBuffer();
  // Number 100 is one past the last mix, so the mix edit buffer must stay as it was.
  test::sendAll(qs, programSelectMessages(0, 100, 0));
  EXPECT_EQ(qs.mixEditBuffer(), mixBefore);
  qs.handle(modeSelectMessage(0));
  EXPECT_EQ(qs.mode(), VirtualInstrument::Mode::Program);
}

TEST(VirtualInstrument, FactoryStateIsReproducibleAndItsUserProgramsDiffer) {
  VirtualInstrument a, b;
  EXPECT_EQ(a.dumpAll(), b.dumpAll());
  a.handle(Retarget(a.userProgram(3), op::UserProgramDump, 4));
  // resetToFactory must undo the stored user dump and give back the same image as a new
  // instrument.
  a.resetToFactory();
  EXPECT_EQ(a.dumpAll(), b.dumpAll());

  std::set<std::string> names;
  std::set<std::pair<int, int>> waves;
  std::set<int> volumes, attacks, filters;
  for (int n = 0; n < VirtualInstrument::kUserPrograms; ++n) {
    const ProgramRecord r = programOf(a.userProgram(n));
    names.insert(Codes_To_Name(r.Name));
    const SoundRecord& s = r.Sound[0];
    EXPECT_EQ(s.Enabled, 1);
    waves.insert({s.WaveGroup, s.WaveNumber});
    volumes.insert(s.Volume);
    attacks.insert(s.Env[2].Attack);
    filters.insert(s.FilterFreq);
  }
  EXPECT_EQ(names.size(), 128u);
  // Demands real variety across the 128 factory programs: each must be enabled, with more than 60
  // wave pairs and more than 20 values each for volume, attack and filter frequency.
  EXPECT_GT(waves.size(), 60u);
  EXPECT_GT(volumes.size(), 20u);
  EXPECT_GT(attacks.size(), 20u);
  EXPECT_GT(filters.size(), 20u);
  // Another model family has its own factory state.
  EXPECT_NE(VirtualInstrument(3).dumpAll(), a.dumpAll());
}

TEST(VirtualInstrument, EveryKeyboardSoundEditLandsInItsField) {
  VirtualInstrument qs;
  const int sound = 1;
  for (const SoundField& f : keyboardFields()) {
    // DrumMode is skipped so that sound 1 stays a keyboard sound; the ASSERT below checks this on
    // every pass.
    if (!f.address.valid() || f.name == "DrumMode") continue;
    SCOPED_TRACE(std::string(f.name));
    ProgramRecord expected = programOf(qs.programEditBuffer(0));
    ASSERT_EQ(expected.Sound[sound].DrumMode, 0);
    const int value = test::otherValue(f, f.get(expected.Sound[sound]));
    f.set(expected.Sound[sound], value);
    EXPECT_TRUE(qs.handle(edit(2, f.address.function, sound, f.address.page, 0, f.address.pot,
                               value))
                    .empty());
    // The whole record is compared, so any stray change to another field of any sound fails the
    // test.
    EXPECT_EQ(programOf(qs.programEditBuffer(0)), expected);
  }
}

// ">>Rename" sends the name character by character to sound 1's last function.
TEST(VirtualInstrument, ANameSentCharacterByCharacterRenamesTheEditBuffer) {
  VirtualInstrument qs;
  ASSERT_EQ(programOf(qs.programEditBuffer(0)).Sound[0].DrumMode, 0);
  const NameCodes codes = Name_To_Codes("Renamed!");
  for (int k = 0; k < kNameLength; ++k)
    EXPECT_TRUE(qs.handle(edit(2, 8, 0, k, 0, 0, codes[static_cast<std::size_t>(k)])).empty());
  // The read-back name keeps two padding spaces after the eight characters sent.
  EXPECT_EQ(Codes_To_Name(programOf(qs.programEditBuffer(0)).Name), "Renamed!  ");
}

TEST(VirtualInstrument, DrumEditsGoToTheDrumSelectedBefore) {
  VirtualInstrument qs;
  const int sound = 2;
  const FieldAddress toDrums = drumModeAddress(1);
  // An edit of value 1 at the drum-mode address switches sound 2 into drum mode, so later
  // drum-field edits address its Drum entries.
  qs.handle(edit(2, toDrums.function, sound, toDrums.page, 0, toDrums.pot, 1));
  ASSERT_EQ(programOf(qs.programEditBuffer(0)).Sound[sound].DrumMode, 1);
  // Drums are selected in the order 6, 0, 9, so drum 9 is the last one selected, which the
  // out-of-range check below relies on.
  for (int drum : {6, 0, 9}) {
    qs.handle(edit(2, kSelectDrumAddress.function, sound, kSelectDrumAddress.page, 0,
                   kSelectDrumAddress.pot, drum));
    for (const DrumField& f : drumFields()) {
      if (!f.address.valid()) continue;
      SCOPED_TRACE(testing::Message() << f.name << " of drum " << drum);
      ProgramRecord expected = programOf(qs.programEditBuffer(0));
      const int value = test::otherValue(f, f.get(expected.Sound[sound].Drum[drum]));
      f.set(expected.Sound[sound].Drum[drum], value);
      qs.handle(edit(2, f.address.function, sound, f.address.page, 0, f.address.pot, value));
      EXPECT_EQ(programOf(qs.programEditBuffer(0)), expected);
    }
  }
  // A drum number out of range selects nothing: the edit goes to the last drum selected.
  qs.handle(edit(2, kSelectDrumAddress.function, sound, 0, 0, kSelectDrumAddress.pot, 12));
  const DrumField* level = findDrumField("Level");
  ASSERT_NE(level, nullptr);
  qs.handle(edit(2, level->address.function, sound, level->address.page, 0, level->address.pot, 3));
  EXPECT_EQ(programOf(qs.programEditBuffer(0)).Sound[sound].Drum[9].Level, 3);
}

TEST(VirtualInstrument, InMixModeAProgramEditGoesToTheChannelsEditBuffer) {
  VirtualInstrument qs;
  qs.handle(modeSelectMessage(1));
  const SoundField* freq = findKeyboardField("FilterFreq");
  ASSERT_NE(freq, nullptr);
  const ProgramRecord before = programOf(qs.programEditBuffer(5));
  const int value = test::otherValue(before.Sound[0].FilterFreq, freq->min, freq->max);
  const SysexString program0 = qs.programEditBuffer(0);
  // With channel 4 in Mix mode the edit lands in edit buffer 5, while buffer 0, the Program-mode
  // buffer, must not move.
  qs.handle(edit(2, freq->address.function, 0, freq->address.page, 4, freq->address.pot, value));
  EXPECT_EQ(programOf(qs.programEditBuffer(5)).Sound[0].FilterFreq, value);
  EXPECT_EQ(qs.programEditBuffer(0), program0);
}

TEST(VirtualInstrument, AnEditWrittenToAUserSlotIsFoundWhenTheBankIsFetched) {
  VirtualInstrument qs;
  test::sendAll(qs, programSelectMessages(0, 10, 0));
  const SoundField* attack = findKeyboardField("Env[2].Attack");
  ASSERT_NE(attack, nullptr);
  const int value = test::otherValue(programOf(qs.userProgram(10)).Sound[0].Env[2].Attack,
                                     attack->min, attack->max);
  qs.handle(edit(2, attack->address.function, 0, attack->address.page, 0, attack->address.pot, value));
  // Write: ask for the edit buffer, re-head the reply for user slot 20, send it.
  const SysexString buffer = onlyReply(qs, requestMessage(op::EditProgramRequest, 0));
  // Storing goes through the user-program dump with the edit buffer's data, renumbered as slot 20.
  qs.handle(Retarget(buffer, op::UserProgramDump, 20));
  std::vector<SysexString> bank;
  for (int n = 0; n < 128; ++n) bank.push_back(onlyReply(qs, requestMessage(op::UserProgramRequest, n)));
  EXPECT_EQ(programOf(bank[20]).Sound[0].Env[2].Attack, value);
  EXPECT_EQ(programName(bank[20]), programName(qs.userProgram(10)));
  // Slot 10 keeps its old attack, because editing the edit buffer never writes back to the slot it
  // was loaded from.
  EXPECT_NE(programOf(bank[10]).Sound[0].Env[2].Attack, value);
}

TEST(VirtualInstrument, AnswersTheDeviceInquiryWithItsVersion) {
  VirtualInstrument qs;
  // The inquiry is answered for device ID 0x7F and also for 0x00.
  for (int id : {0x7F, 0x00}) {
    const SysexString reply = onlyReply(qs, bytes({0xF0, 0x7E, id, 0x06, 0x01, 0xF7}));
    EXPECT_TRUE(isDeviceInquiryReply(reply));
    const std::string v(VirtualInstrument::kVersionCharacters);
    // The title splits the version characters into two pairs; "1234" would read as 12.34.
    EXPECT_EQ(romVersionTitle(reply),
              "Alesis Rom Software Version " + v.substr(0, 2) + "." + v.substr(2, 2));
    EXPECT_EQ(byteAt(reply, reply.size() - 1), 0xF7);
  }
}

TEST(VirtualInstrument, DumpAllImageRoundTripsInAnyBlockOrder) {
  VirtualInstrument a;
  a.handle(Retarget(a.userProgram(3), op::UserProgramDump, 77));
  a.handle(Retarget(a.userMix(3), op::MixDump, 55));
  const SysexString image = a.dumpAll();
  ASSERT_EQ(image.size(), VirtualInstrument::kDumpAllSize);

  VirtualInstrument b;
  ASSERT_TRUE(b.loadDumpAll(image));
  EXPECT_EQ(b.dumpAll(), image);

  // Programs, mixes, effects, global: the same memory.
  const std::size_t p = 128 * 408, e = 128 * 83, m = 100 * 166;
  const SysexString reordered =
      image.substr(0, p) + image.substr(p + e, m) + image.substr(p, e) + image.substr(p + e + m);
  VirtualInstrument c;
  ASSERT_TRUE(c.loadDumpAll(reordered));
  EXPECT_EQ(c.dumpAll(), image);
}

TEST(VirtualInstrument, ADamagedDumpAllImageChangesNothing) {
  VirtualInstrument a;
  a.handle(Retarget(a.userProgram(3), op::UserProgramDump, 77));
  const SysexString good = a.dumpAll();
  const std::size_t p = 128 * 408;
  SysexString statusInside = good;
  // Offset 5000 lies inside the program block, so a status byte appears among the data.
  statusInside[5000] = toByte(0x80);
  SysexString twoProgramBlocks = good;
  twoProgramBlocks.replace(p, 408, good.substr(0, 408));  // effects block starts with a program
  SysexString editInPrograms = good;
  // Index 408 + 5 is the opcode of the second program dump, now turned into an edit-program dump.
  editInPrograms[408 + 5] = 0x02;  // an edit-buffer dump among the user programs
  SysexString noGlobal = good;
  // Changes the opcode of the final 31-byte global dump, so the image has no global block.
  noGlobal[good.size() - 31 + 5] = 0x0B;
  const SysexString bad[] = {good.substr(1), good + "\xF7", statusInside, twoProgramBlocks,
                             editInPrograms, noGlobal, SysexString(good.size(), '\0')};
  VirtualInstrument fresh;
  const SysexString factory = fresh.dumpAll();
  for (const SysexString& image : bad) {
    EXPECT_FALSE(fresh.loadDumpAll(image));
    // Each failed load must leave the factory image untouched, so loadDumpAll applies all of an
    // image or none of it.
    EXPECT_EQ(fresh.dumpAll(), factory);
  }
}

}  // namespace
}  // namespace vantor::midi

namespace vantor::midi {
namespace {

TEST(VirtualInstrumentPlaying, KeepsWhatPlaysAndKnowsWhichNotesStillSound) {
  VirtualInstrument qs;
  qs.handle(bytes({0xB0, 0x00, 0x02}));  // bank select: not playing
  qs.handle(bytes({0xC0, 0x05}));        // program change: not playing
  qs.handle(bytes({0x90, 60, 100}));
  qs.handle(bytes({0x93, 62, 90}));
  qs.handle(bytes({0x99, 38, 80}));
  qs.handle(bytes({0xB2, 0x02, 0x40}));
  qs.handle(bytes({0xE0, 0x00, 0x40}));
  qs.handle(bytes({0x90, 60, 0}));        // note-on of velocity 0 ends the note
  qs.handle(bytes({0x83, 62, 0}));
  // Bank select and program change are not kept, so seven are: three note-ons, the controller, the
  // pitch bend and the two note endings.
  EXPECT_EQ(qs.playedMessages().size(), 7u);
  EXPECT_EQ(qs.playedMessages().front(), bytes({0x90, 60, 100}));
  // Notes are (channel, note) pairs; 60 on channel 0 and 62 on channel 3 ended, leaving drum 38 on
  // channel 9.
  EXPECT_EQ(qs.soundingNotes(), (std::set<std::pair<int, int>>{{9, 38}}));
  qs.handle(bytes({0xB9, 123, 0}));       // all notes off on channel 10
  EXPECT_TRUE(qs.soundingNotes().empty());
  qs.handle(bytes({0x90, 200, 100}));     // a data byte above 7F: ignored
  // The all-notes-off message is kept too, giving 8, and the bad note-on adds nothing.
  EXPECT_EQ(qs.playedMessages().size(), 8u);
}

}  // namespace
}  // namespace vantor::midi
