/*
 * Checks the program dump: how a ProgramRecord packs into the block (a 10-byte head with a 70-bit
 * name, then four 85-byte sounds) and back, the Limit_Prog range guard, and how edit addresses map
 * to fields. A sound is read as a keyboard sound through keyboardFields(), or, when its bit 0 is
 * set, as ten 8-byte drums through drumFields(). Each table entry gives a bit position, width,
 * range, name, address and setter. The local put/get helpers address the block directly, so packed
 * bits are checked without the code under test. Round trips run both ways: record to dump to
 * record, and random block to record to canonical block.
 */
#include "model/program.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace vantor {
namespace {

using Block = std::vector<std::uint8_t>;

// Sets a field straight into a block, by block byte and bit as the dump layout gives them.
void put(Block& block, int byte, int bit, int width, int stored) {
  // Bit b is byte*8 + bit + k, so bit may exceed 7 and a field may run into later bytes; value bit
  // k goes to block bit b, low bit first, the order the dump uses.
  for (int k = 0; k < width; ++k) {
    const int b = byte * 8 + bit + k;
    const auto mask = static_cast<std::uint8_t>(1u << (b % 8));
    if ((stored >> k) & 1)
      block[b / 8] |= mask;
    else
      block[b / 8] &= static_cast<std::uint8_t>(~mask);
  }
}
// Reads width bits from the same positions put writes; for example, get(b, 13, 0, 2) reads block
// bits 104 and 105.
int get(const Block& block, int byte, int bit, int width) {
  int v = 0;
  for (int k = 0; k < width; ++k) {
    const int b = byte * 8 + bit + k;
    v |= ((block[b / 8] >> (b % 8)) & 1) << k;
  }
  return v;
}

// Wraps a raw block as a complete program dump message, so Unpack_Prog can read hand-made bit
// patterns.
SysexString dumpOf(const Block& block) { return buildDump(0x02, 0, Pack_Bytes(std::span<const std::uint8_t>(block))); }

// packProgramBlock takes the record by non-const reference; NameCodesAreLimitedWhenPacked shows it
// clamps the record's own name codes.
Block blockOf(ProgramRecord& r, int model) {
  const auto b = packProgramBlock(r, model);
  return Block(b.begin(), b.end());
}

TEST(ProgramInit, FrameAndFirstGroup) {
  const auto msg = Init_Prog(0);
  ASSERT_EQ(msg.size(), kProgramDumpLength);
  EXPECT_EQ(msg.substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x00, 0x6D}));
  // The message has 7 head bytes, 400 packed bytes and the closing 0xF7 at index 407.
  EXPECT_EQ(byteAt(msg, 407), 0xF7);
  // Record bytes 00 29 67 92 9A 0C 32 (header zero, "Ini...") pack to these.
  EXPECT_EQ(msg.substr(7, 8), bytes({0x00, 0x52, 0x1C, 0x13, 0x29, 0x13, 0x03, 0x19}));
  // Starts after the leading 0xF0 and stops before the final 0xF7; every byte between them must be
  // 7-bit.
  for (std::size_t i = 1; i + 1 < msg.size(); ++i) EXPECT_LT(byteAt(msg, i), 0x80) << i;
}

TEST(ProgramInit, UnpacksToTheTemplateAndPacksBackByteExact) {
  // Models 0..4 all unpack to the same template, because the model only changes block bit 9.7,
  // which belongs to no record field.
  for (int model = 0; model <= 4; ++model) {
    const auto msg = Init_Prog(model);
    ProgramRecord r;
    ASSERT_TRUE(Unpack_Prog(r, msg));
    EXPECT_EQ(Codes_To_Name(r.Name), "InitialPrg");
    for (const auto& s : r.Sound) {
      EXPECT_EQ(s.WaveGroup, 9);
      EXPECT_EQ(s.WaveNumber, 1);
      EXPECT_EQ(s.Volume, 99);
      EXPECT_EQ(s.Pan, 3);
      EXPECT_EQ(s.PitchLfoDepth, 99);
      EXPECT_EQ(s.KeyMode, 1);
      EXPECT_EQ(s.KeyHigh, 127);
      EXPECT_EQ(s.Overlap, 20);
      EXPECT_EQ(s.Lfo[0].ModWheel, 20);
      EXPECT_EQ(s.Lfo[2].Speed, 47);
      EXPECT_EQ(s.Env[1].Decay, 50);
      EXPECT_EQ(s.Env[2].SustainPedal, 1);
      EXPECT_EQ(s.TrackPoint[10], 100);
      EXPECT_EQ(s.Enabled, 1);
    }
    EXPECT_EQ(r, initialProgramRecord());
    // Pack_Prog returns only the 400 packed bytes, without the head or the 0xF7, hence substr(7,
    // 400).
    EXPECT_EQ(Pack_Prog(r, model), msg.substr(7, 400));
  }
}

TEST(ProgramLayout, NewModelFlagByModel) {
  for (int model = 0; model <= 4; ++model) {
    ProgramRecord r = initialProgramRecord();
    // Name character 9 fills bits 8.7..9.5 with ones, right next to bits 9.6 and 9.7, so a leak
    // either way would show.
    r.Name[9] = 127 - 32;
    const Block b = blockOf(r, model);
    // Models 0..2 set the flag at 9.7 and models 3 and 4 clear it; bit 9.6 and byte 0 are written
    // as 0 for every model.
    EXPECT_EQ(get(b, 9, 7, 1), model <= 2 ? 1 : 0) << model;
    EXPECT_EQ(get(b, 9, 6, 1), 0);
    EXPECT_EQ(get(b, 8, 7, 7), 95) << "name character 9 is unaffected";
    EXPECT_EQ(b[0], 0);
  }
}

TEST(ProgramLayout, NameIsReadableStraightFromTheMessage) {
  ProgramRecord r;
  r.Name = Name_To_Codes("Pad Sweep!");
  const auto msg = buildDump(0, 0, Pack_Prog(r, 0));
  for (int k = 0; k < 10; ++k) {
    // Name character k is record bits 8+7k..14+7k. Message byte 8+k holds its low six bits in bits
    // 1..6, and message byte 9+k holds its bit 6 in bit 0. For 'P', code 48 comes back as (48 << 1
    // >> 1) + 0 + 32 = 80.
    const int c = (byteAt(msg, 8 + k) >> 1) + 64 * (byteAt(msg, 9 + k) & 1) + 32;
    EXPECT_EQ(c, static_cast<unsigned char>("Pad Sweep!"[k])) << k;
  }
}

TEST(ProgramLayout, KeyModeSpansTwoBytes) {
  for (int mode = 0; mode < 4; ++mode) {
    ProgramRecord r = initialProgramRecord();
    r.Sound[1].KeyMode = static_cast<std::int16_t>(mode);
    const Block b = blockOf(r, 0);
    // Sound s starts at block byte 10 + 85*s. KeyMode's low bit is bit 7 of sound byte 10 and its
    // high bit is bit 0 of sound byte 11.
    const int base = 10 + 85;  // sound 1
    EXPECT_EQ(get(b, base + 10, 7, 1), mode & 1);
    EXPECT_EQ(get(b, base + 11, 0, 1), mode >> 1);
    ProgramRecord back;
    ASSERT_TRUE(Unpack_Prog(back, dumpOf(b)));
    EXPECT_EQ(back.Sound[1].KeyMode, mode);
  }
}

TEST(ProgramLayout, SignedFieldsAreStoredWithTheirOffset) {
  ProgramRecord r = initialProgramRecord();
  SoundRecord& s = r.Sound[0];
  s.SemiTune = -24;
  s.FineTune = 99;
  s.FilterEnvDepth = -99;
  s.Mod[3].Level = -1;
  s.Env[1].Velocity = 5;
  const Block b = blockOf(r, 0);
  // Signed fields are stored as value plus an offset: SemiTune -24+24=0, FineTune 99+99=198,
  // FilterEnvDepth -99+99=0, Mod Level -1+99=98, Env Velocity 5+99=104.
  EXPECT_EQ(get(b, 10 + 4, 3, 6), 0);
  EXPECT_EQ(get(b, 10 + 5, 1, 8), 198);
  EXPECT_EQ(get(b, 10 + 16, 1, 8), 0);
  EXPECT_EQ(get(b, 10 + 30, 5, 8), 98);
  EXPECT_EQ(get(b, 10 + 66, 4, 8), 104);
}

TEST(ProgramLayout, SpareBitsGoBackOutUnchanged) {
  ProgramRecord r = initialProgramRecord();
  Block b = blockOf(r, 0);
  // In sound 2, Spare is bits 84.4..84.7 and TrackPoint[10] is bits 83.4..84.2; Enabled at 84.3,
  // between them, must stay 1.
  const int base = 10 + 85 * 2;
  put(b, base + 84, 4, 4, 5);
  put(b, base + 83, 4, 7, 100);
  ProgramRecord got;
  ASSERT_TRUE(Unpack_Prog(got, dumpOf(b)));
  EXPECT_EQ(got.Sound[2].Spare, 5);
  EXPECT_EQ(got.Sound[2].TrackPoint[10], 100);
  EXPECT_EQ(got.Sound[2].Enabled, 1);
  const Block again = blockOf(got, 0);
  EXPECT_EQ(get(again, base + 84, 4, 4), 5);
  EXPECT_EQ(get(again, base + 83, 4, 7), 100);
  // A record read from a block packs back to the same block, so Spare carries bits that no named
  // field uses.
  EXPECT_EQ(again, b);
}

TEST(ProgramLayout, DrumSoundEnabledAndLayoutSwitch) {
  // Only drum bits of sound 3 are set. DrumMode is bit 0, drum d takes the 8 bytes from sound byte
  // 1 + 8d, and a drum sound's Enabled is bit 81.0 rather than the keyboard bit 84.3.
  Block b(kProgramBlockLength, 0);
  const int base = 10 + 85 * 3;
  put(b, base, 0, 1, 1);           // drum sound
  put(b, base + 81, 0, 1, 1);      // Enabled of a drum sound
  put(b, base + 84, 3, 1, 0);      // the keyboard Enabled bit is clear
  put(b, base + 1 + 8 * 4 + 2, 3, 2, 2);  // drum 4 Output
  put(b, base + 1 + 8 * 4 + 3, 5, 7, 8);  // drum 4 Pitch -40
  put(b, base + 1 + 8 * 9 + 6, 4, 7, 110);  // drum 9 AmpDecay
  ProgramRecord r;
  ASSERT_TRUE(Unpack_Prog(r, dumpOf(b)));
  const SoundRecord& s = r.Sound[3];
  EXPECT_EQ(s.DrumMode, 1);
  EXPECT_EQ(s.Enabled, 1);
  EXPECT_EQ(s.Drum[4].Output, 2);
  // Pitch is stored with an offset of 48: the stored 8 reads as 8 - 48 = -40.
  EXPECT_EQ(s.Drum[4].Pitch, -40);
  EXPECT_EQ(s.Drum[9].AmpDecay, 110);

  // With bit 0 clear, the same bytes read as a keyboard sound. Enabled now comes from 84.3, which
  // is 0, and unpacking leaves r's Drum array as it was.
  put(b, base, 0, 1, 0);  // the same bytes read as a keyboard sound
  ASSERT_TRUE(Unpack_Prog(r, dumpOf(b)));
  EXPECT_EQ(r.Sound[3].DrumMode, 0);
  EXPECT_EQ(r.Sound[3].Enabled, 0);
  EXPECT_EQ(r.Sound[3].Drum[4].Pitch, -40) << "the drum fields keep their values";
}

TEST(ProgramLayout, DrumSoundPacksOnlyItsOwnBits) {
  ProgramRecord r = initialProgramRecord();  // keyboard fields all set
  SoundRecord& s = r.Sound[0];
  s.DrumMode = 1;
  s.Enabled = 1;
  // Every drum field is at its maximum, so each drum bit that packs shows up, while the template's
  // keyboard values must not appear.
  for (auto& d : s.Drum) d = DrumRecord{15, 127, 31, 6, 2, 63, 3, 48, 7, 3, 12, 127, 127, 3, 3};
  const Block b = blockOf(r, 0);
  // Only DrumMode is kept in sound byte 0; the keyboard fields that share this byte are written as
  // 0.
  EXPECT_EQ(b[10], 1) << "bits 0.1..0.7 are 0";
  EXPECT_EQ(b[10 + 81], 1);
  EXPECT_EQ(b[10 + 82], 0);
  EXPECT_EQ(b[10 + 83], 0);
  EXPECT_EQ(b[10 + 84], 0);
  // Bit 63 of each drum, bit 7 of its eighth byte, is unused and packs as 0; drum 0's eighth byte
  // is sound byte 8.
  for (int d = 0; d < 10; ++d) EXPECT_EQ(get(b, 10 + 8 + 8 * d, 7, 1), 0) << "drum " << d << " bit 7.7";
  EXPECT_EQ(b[10 + 8], 0x7F) << "drum 0's last byte: bit 7.7 is 0";
}

TEST(ProgramLayout, NameCodesAreLimitedWhenPacked) {
  ProgramRecord r;
  r.Name[0] = 100;
  r.Name[1] = -4;
  const Block b = blockOf(r, 0);
  // Packing clamped the record's codes to 0..95 before writing them.
  EXPECT_EQ(r.Name[0], 95);
  EXPECT_EQ(r.Name[1], 0);
  EXPECT_EQ(get(b, 1, 0, 7), 95);
  EXPECT_EQ(get(b, 1, 7, 7), 0);
}

TEST(ProgramLayout, FieldsNeverSpillIntoNeighbours) {
  ProgramRecord r = initialProgramRecord();
  // Values wider than a field keep only their low bits: Pan 9 is binary 1001, which leaves 1 in 3
  // bits, and Output -1 leaves 3 in 2 bits.
  r.Sound[0].Pan = 9;       // 3 bits: stored as 1
  r.Sound[0].Output = -1;   // 2 bits: stored as 3
  const Block b = blockOf(r, 0);
  EXPECT_EQ(get(b, 10 + 2, 5, 3), 1);
  EXPECT_EQ(get(b, 10 + 1, 6, 7), 99) << "Volume intact";
  EXPECT_EQ(get(b, 10 + 3, 0, 2), 3);
  EXPECT_EQ(get(b, 10 + 3, 2, 7), 0) << "FxLevel intact";
}

TEST(ProgramLayout, ShortOrLongMessagesAreNotUnpacked) {
  ProgramRecord r = initialProgramRecord();
  const auto before = r;
  const auto msg = Init_Prog(0);
  ProgramRecord other;
  other.Name = Name_To_Codes("Other");
  const auto otherMsg = buildDump(0x02, 0, Pack_Prog(other, 0));
  // Only exactly kProgramDumpLength bytes are accepted. One byte short, one extra, or an empty
  // message returns false and leaves r unchanged.
  EXPECT_FALSE(Unpack_Prog(r, otherMsg.substr(0, 407)));
  EXPECT_FALSE(Unpack_Prog(r, otherMsg + '\xF7'));
  EXPECT_FALSE(Unpack_Prog(r, ""));
  EXPECT_EQ(r, before);
  EXPECT_TRUE(Unpack_Prog(r, otherMsg));
  EXPECT_EQ(Codes_To_Name(r.Name), "Other     ");
  (void)msg;
}

// Every bit of a keyboard sound belongs to exactly one field; a drum uses
// 63 bits of its 64.
TEST(ProgramLayout, TablesCoverTheSoundWithoutOverlap) {
  // A sound is 85 bytes, or 680 bits. Each bit must be owned exactly once across the 122 keyboard
  // fields, while drum bits 0..62 are owned once each and bit 63 by none.
  std::vector<int> owner(680, 0);
  for (const auto& f : keyboardFields())
    for (int k = 0; k < f.width; ++k) ++owner.at(static_cast<std::size_t>(f.bit + k));
  for (std::size_t i = 0; i < owner.size(); ++i) EXPECT_EQ(owner[i], 1) << "bit " << i;
  std::vector<int> drumOwner(64, 0);
  for (const auto& f : drumFields())
    for (int k = 0; k < f.width; ++k) ++drumOwner.at(static_cast<std::size_t>(f.bit + k));
  for (int i = 0; i < 63; ++i) EXPECT_EQ(drumOwner[i], 1) << "drum bit " << i;
  EXPECT_EQ(drumOwner[63], 0);
  EXPECT_EQ(keyboardFields().size(), 122u);
}

// --- the round-trip properties ----------------------------------------------------

ProgramRecord randomRecord(std::mt19937& rng) {
  // Uniform integer in [lo, hi], cut to the record's int16 field type.
  auto pick = [&](int lo, int hi) { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
  ProgramRecord r;
  for (auto& c : r.Name) c = pick(0, 95);
  for (auto& s : r.Sound) {
    // About one sound in three becomes a drum sound; its keyboard fields stay at their defaults,
    // as they are in the fresh record the dump is read into.
    if (pick(0, 2) == 0) {
      s.DrumMode = 1;
      for (auto& d : s.Drum)
        for (const auto& f : drumFields()) f.set(d, pick(f.min, f.max));
      s.Enabled = pick(0, 1);
    } else {
      // DrumMode is in the keyboard table too, so it is reset after the loop to keep this a
      // keyboard sound.
      for (const auto& f : keyboardFields()) f.set(s, pick(f.min, f.max));
      s.DrumMode = 0;
    }
  }
  return r;
}

TEST(ProgramRoundTrip, RandomRecordsComeBack) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 500; ++trial) {
    ProgramRecord r = randomRecord(rng);
    // trial % 5 cycles through models 0..4; the model flag is not stored in the record, so it
    // never affects equality.
    const auto msg = buildDump(0x02, 0, Pack_Prog(r, trial % 5));
    ASSERT_EQ(msg.size(), kProgramDumpLength);
    ProgramRecord back;
    ASSERT_TRUE(Unpack_Prog(back, msg));
    ASSERT_EQ(back, r) << "trial " << trial;
  }
}

// The bits the layout defines, taken from the dump's description: byte 0,
// bits 9.6 and 9.7 are rewritten, name codes above 95 go out as 95; a drum sound keeps only DrumMode, its drums
// (without bit 7.7) and Enabled.
Block canonical(Block b, int model) {
  b[0] = 0;
  for (int k = 0; k < 10; ++k)
    if (get(b, 1, 7 * k, 7) > 95) put(b, 1, 7 * k, 7, 95);
  put(b, 9, 6, 1, 0);
  put(b, 9, 7, 1, newModelFlag(model) ? 1 : 0);
  for (int s = 0; s < 4; ++s) {
    const int base = 10 + 85 * s;
    // A keyboard sound keeps every bit, since its fields cover all 680.
    if (get(b, base, 0, 1) == 0) continue;
    // For a drum sound, clear bits 1..7 of sound byte 0, bit 63 of each drum, bits 81.1..81.7 and
    // bytes 82..84; packing writes all of these as 0.
    put(b, base, 1, 7, 0);
    for (int d = 0; d < 10; ++d) put(b, base + 8 + 8 * d, 7, 1, 0);
    put(b, base + 81, 1, 7, 0);
    b[base + 82] = b[base + 83] = b[base + 84] = 0;
  }
  return b;
}

TEST(ProgramRoundTrip, RandomDumpsPackBackWhereTheLayoutDefinesThem) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 500; ++trial) {
    Block b(kProgramBlockLength);
    // Any byte pattern must unpack, and repacking it must equal the block with canonical's bits
    // rewritten.
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    ProgramRecord r;
    ASSERT_TRUE(Unpack_Prog(r, dumpOf(b)));
    const int model = trial % 5;
    ASSERT_EQ(blockOf(r, model), canonical(b, model)) << "trial " << trial;
  }
}

// --- the range guard ---------------------------------------------------------------

WaveCounts counts() {
  // The first list gives keyboard group g 20 + g waves, except group 3, which has none; the second
  // gives 8 drums per group, except group 2, which has none.
  return {[](int group) { return group == 3 ? 0 : 20 + group; }, [](int group) { return group == 2 ? 0 : 8; }};
}

TEST(ProgramLimit, KeyboardRules) {
  ProgramRecord r = initialProgramRecord();
  SoundRecord& s = r.Sound[0];
  s.Overlap = 120;
  s.FxBus = 3;
  s.KeyMode = 3;
  s.Lfo[1].Wave = 7;
  s.Env[0].Decay = 100;
  s.Env[0].Delay = 100;
  s.Env[2].Delay = 101;
  s.SemiTune = -30;
  s.FineTune = 150;
  s.Volume = -5;
  s.PortaCurve = 3;
  s.Mod[2].Source = 30;
  s.TrackPoint[4] = 101;
  s.DrumMode = 2;
  s.WaveGroup = 60;
  s.WaveNumber = 90;
  Limit_Prog(r, counts());
  // Overlap and DrumMode out of range drop to 0, while most fields clamp to their limit: Decay 100
  // becomes 99, Delay allows up to 100, SemiTune stops at -24 and FineTune at 99.
  EXPECT_EQ(s.Overlap, 0);
  EXPECT_EQ(s.FxBus, 3);
  EXPECT_EQ(s.KeyMode, 3);
  EXPECT_EQ(s.Lfo[1].Wave, 7);
  EXPECT_EQ(s.Env[0].Decay, 99);
  EXPECT_EQ(s.Env[0].Delay, 100);
  EXPECT_EQ(s.Env[2].Delay, 100);
  EXPECT_EQ(s.SemiTune, -24);
  EXPECT_EQ(s.FineTune, 99);
  EXPECT_EQ(s.Volume, -5) << "no lower limit";
  EXPECT_EQ(s.PortaCurve, 2);
  EXPECT_EQ(s.Mod[2].Source, 24);
  EXPECT_EQ(s.TrackPoint[4], 100);
  EXPECT_EQ(s.DrumMode, 0);
  // WaveGroup is clamped to 47 first, then WaveNumber is checked against that group's 20 + 47 = 67
  // waves, so its last index is 66.
  EXPECT_EQ(s.WaveGroup, 47);
  EXPECT_EQ(s.WaveNumber, 20 + 47 - 1);

  s.FxBus = 4;
  s.KeyMode = 5;
  s.Lfo[1].Wave = 8;
  s.WaveGroup = 3;  // a group without a list
  Limit_Prog(r, counts());
  EXPECT_EQ(s.FxBus, 3);
  EXPECT_EQ(s.KeyMode, 3);
  EXPECT_EQ(s.Lfo[1].Wave, 7);
  // Group 3 has no waves, so WaveNumber becomes 0; a negative WaveNumber also becomes 0.
  EXPECT_EQ(s.WaveNumber, 0);
  s.WaveGroup = 1;
  s.WaveNumber = -3;
  Limit_Prog(r, counts());
  EXPECT_EQ(s.WaveNumber, 0);
}

TEST(ProgramLimit, DrumSoundLimitsOnlyDrums) {
  ProgramRecord r;
  r.Name[2] = 120;
  SoundRecord& s = r.Sound[1];
  s.DrumMode = 1;
  s.Volume = 200;
  s.Enabled = 3;
  s.Drum[0] = DrumRecord{20, 30, 40, 9, 5, 70, 4, 60, 9, 5, 13, 200, 130, 4, 4};
  s.Drum[1].DrumGroup = 2;  // no list
  s.Drum[1].DrumNumber = 5;
  s.Drum[2].Pitch = -60;
  Limit_Prog(r, counts());
  // The name is limited even on a drum sound, while the drum sound's Volume and Enabled are left
  // as they are.
  EXPECT_EQ(r.Name[2], 95);
  EXPECT_EQ(s.Volume, 200);
  EXPECT_EQ(s.Enabled, 3);
  // Each drum field clamps to its maximum, and DrumNumber 30 becomes 7 because group 15 has 8
  // drums.
  EXPECT_EQ(s.Drum[0], (DrumRecord{15, 7, 31, 6, 2, 63, 3, 48, 7, 3, 12, 127, 127, 3, 3}));
  // Drum group 2 has no drums, so any DrumNumber becomes 0.
  EXPECT_EQ(s.Drum[1].DrumNumber, 0);
  // -48 is Pitch's lower limit, the negative of its storage offset.
  EXPECT_EQ(s.Drum[2].Pitch, -48);
}

TEST(ProgramLimit, WithoutCountsWaveNumbersBecomeZero) {
  ProgramRecord r = initialProgramRecord();
  Limit_Prog(r, WaveCounts{});
  // Empty counts act as groups without waves, so every WaveNumber becomes 0.
  EXPECT_EQ(r.Sound[0].WaveNumber, 0);
}

// --- edit addresses ------------------------------------------------------------------

TEST(ProgramAddresses, KeyboardFieldsByAddress) {
  // A FieldAddress is {function, page, pot}; one function can hold fields on several pages, such
  // as Env[1].Trigger on page 1 and Env[1].Velocity on page 2.
  const std::vector<std::pair<FieldAddress, std::string_view>> cases = {
      {{0, 0, 0}, "WaveGroup"},        {{0, 0, 2}, "WaveNumber"},       {{1, 0, 2}, "Output"},
      {{3, 0, 2}, "FineTune"},         {{3, 1, 3}, "PitchEnvDepth"},    {{3, 2, 3}, "KeyMode"},
      {{4, 0, 3}, "FilterVelocity"},   {{5, 0, 2}, "AmpLfoDepth"},      {{6, 0, 2}, "Overlap"},
      {{7, 0, 0}, "Mod[0].Source"},    {{7, 4, 2}, "Mod[4].Level"},     {{7, 5, 3}, "Mod[5].Gate"},
      {{9, 0, 0}, "Lfo[0].Wave"},      {{10, 1, 1}, "Lfo[1].ModWheel"}, {{11, 0, 3}, "Lfo[2].Trigger"},
      {{12, 0, 0}, "Env[0].Attack"},   {{13, 1, 3}, "Env[1].Trigger"},  {{14, 2, 1}, "Env[2].SustainPedal"},
      {{13, 2, 3}, "Env[1].Velocity"}, {{15, 0, 0}, "TrackInput"},      {{15, 0, 1}, "TrackPoint[0]"},
      {{15, 2, 3}, "TrackPoint[10]"},  {{16, 0, 3}, "Enabled"},         {{16, 0, 0}, "DrumMode"}};
  for (const auto& [a, name] : cases) {
    const SoundField* f = keyboardFieldAt(a);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->name, name);
  }
  EXPECT_EQ(keyboardFieldAt({14, 2, 3}), nullptr) << "the amp envelope has no velocity";
  EXPECT_EQ(keyboardFieldAt({8, 0, 0}), nullptr);
  // Spare has no edit address, and each valid address must belong to exactly one keyboard field.
  EXPECT_FALSE(findKeyboardField("Spare")->address.valid());
  std::set<std::tuple<int, int, int>> seen;
  for (const auto& f : keyboardFields())
    if (f.address.valid()) { EXPECT_TRUE(seen.insert({f.address.function, f.address.page, f.address.pot}).second) << f.name; }
}

TEST(ProgramAddresses, DrumFieldsByAddress) {
  const std::vector<std::pair<FieldAddress, std::string_view>> cases = {
      {{0, 0, 0}, "DrumGroup"}, {{0, 0, 2}, "DrumNumber"},     {{1, 0, 1}, "Pan"},
      {{2, 0, 1}, "FxBus"},     {{3, 0, 1}, "PitchVelocity"},  {{4, 0, 0}, "FilterVelocity"},
      {{5, 0, 0}, "VelCurve"},  {{6, 0, 1}, "NoteRange"},      {{8, 0, 0}, "AmpDecay"},
      {{8, 0, 1}, "MuteGroup"}};
  for (const auto& [a, name] : cases) {
    const DrumField* f = drumFieldAt(a);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->name, name);
  }
  // The drum-select address matches no drum field, because Apply_Program_Edit handles it itself.
  EXPECT_EQ(drumFieldAt(kSelectDrumAddress), nullptr);
  // The mode switch sits at 16/0/0 on a keyboard sound and at 9/0/0 on a drum sound; Enabled moves
  // from 16/0/3 to 9/0/3 the same way.
  EXPECT_EQ(drumModeAddress(1), (FieldAddress{16, 0, 0}));
  EXPECT_EQ(drumModeAddress(0), (FieldAddress{9, 0, 0}));
  EXPECT_EQ(enabledAddress(true), (FieldAddress{9, 0, 3}));
  EXPECT_EQ(enabledAddress(false), (FieldAddress{16, 0, 3}));
}

TEST(ProgramAddresses, ApplyingEditsAsTheInstrumentDoes) {
  ProgramRecord r = initialProgramRecord();
  // drum is the selected drum; the caller keeps it, SelectDrum edits change it, and later
  // DrumField edits use it.
  int drum = 0;
  // Keyboard sound: 9/0/0 is the pitch LFO's wave.
  EXPECT_EQ(Apply_Program_Edit(r, drum, 0, {9, 0, 0}, 5).field, "Lfo[0].Wave");
  EXPECT_EQ(r.Sound[0].Lfo[0].Wave, 5);
  Apply_Program_Edit(r, drum, 0, {3, 0, 2}, -50);
  EXPECT_EQ(r.Sound[0].FineTune, -50);
  Apply_Program_Edit(r, drum, 0, {4, 0, 0}, 127);
  EXPECT_EQ(r.Sound[0].FilterFreq, 99) << "kept in the field's range";
  // Switch sound 2 to drums, select drum 3 and set its level.
  EXPECT_EQ(Apply_Program_Edit(r, drum, 2, drumModeAddress(1), 1).kind, ProgramEditKind::DrumMode);
  EXPECT_EQ(r.Sound[2].DrumMode, 1);
  EXPECT_EQ(Apply_Program_Edit(r, drum, 2, kSelectDrumAddress, 3).kind, ProgramEditKind::SelectDrum);
  EXPECT_EQ(drum, 3);
  EXPECT_EQ(Apply_Program_Edit(r, drum, 2, {1, 0, 0}, 20).kind, ProgramEditKind::DrumField);
  EXPECT_EQ(r.Sound[2].Drum[3].Level, 20);
  Apply_Program_Edit(r, drum, 2, {3, 0, 0}, -12);
  EXPECT_EQ(r.Sound[2].Drum[3].Pitch, -12);
  // Drums are numbered 0..9, so selecting 10 is ignored and the selection stays 3.
  EXPECT_EQ(Apply_Program_Edit(r, drum, 2, kSelectDrumAddress, 10).kind, ProgramEditKind::Ignored);
  EXPECT_EQ(drum, 3);
  Apply_Program_Edit(r, drum, 2, enabledAddress(true), 0);
  EXPECT_EQ(r.Sound[2].Enabled, 0);
  // 9/0/0 on a drum sound switches it back to keyboard.
  EXPECT_EQ(Apply_Program_Edit(r, drum, 2, {9, 0, 0}, 0).kind, ProgramEditKind::DrumMode);
  EXPECT_EQ(r.Sound[2].DrumMode, 0);
  EXPECT_EQ(r.Sound[2].Lfo[0].Wave, 0);
  // Sounds 4 and -1 lie outside 0..3, and 31/31/3 maps to no field, so all three edits are
  // ignored.
  EXPECT_EQ(Apply_Program_Edit(r, drum, 4, {1, 0, 0}, 1).kind, ProgramEditKind::Ignored);
  EXPECT_EQ(Apply_Program_Edit(r, drum, -1, {1, 0, 0}, 1).kind, ProgramEditKind::Ignored);
  EXPECT_EQ(Apply_Program_Edit(r, drum, 0, {31, 31, 3}, 1).kind, ProgramEditKind::Ignored);
}

TEST(ProgramValues, NoteNamesAndLists) {
  // Note 0 is C-2, so the octave is note / 12 - 2. 61 gives C#3 and 127 gives G8; notes outside
  // 0..127 give an empty name.
  EXPECT_EQ(noteName(0), "C-2");
  EXPECT_EQ(noteName(12), "C-1");
  EXPECT_EQ(noteName(61), "C#3");
  EXPECT_EQ(noteName(127), "G8");
  EXPECT_EQ(noteName(128), "");
  EXPECT_EQ(noteName(-1), "");
  // listEntry gives an empty string past the end of a list.
  EXPECT_EQ(listEntry(kKeyModeNames, 3), "1-PMONO");
  EXPECT_EQ(listEntry(kKeyModeNames, 4), "");
  EXPECT_EQ(listEntry(kTrackInputNames, 17), "Random ");
}

}  // namespace
}  // namespace vantor
