/*
 * Tests the effect dump codec. A bit-addressed image is packed into a sysex dump and unpacked into
 * an EffectRecord, whose decoded fields depend on the configuration stored in bits 70..73 and on
 * each bus's effect type. Apply_Effect_Edit writes an edit addressed by bus and FieldAddress
 * straight into an image and returns the name of the field it touched, or an empty string. The
 * local setBits and bits helpers read and write fields independently of the code under test, so
 * the expected bit positions stand on their own.
 */
#include "model/effect.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vantor {
namespace {

using Image = std::array<std::uint8_t, kEffectImageLength>;

// Writes the low width bits of value, least significant first. Bit b lives in byte b / 8 at
// position b % 8. For example, bit 70, width 4, value 3 sets bits 6 and 7 of byte 8 and clears
// bits 0 and 1 of byte 9.
void setBits(Image& im, int bit, int width, int value) {
  for (int k = 0; k < width; ++k) {
    const int b = bit + k;
    im[static_cast<std::size_t>(b / 8)] = static_cast<std::uint8_t>(
        (im[static_cast<std::size_t>(b / 8)] & ~(1 << (b % 8))) | (((value >> k) & 1) << (b % 8)));
  }
}
// Reads the same layout back that setBits writes.
int bits(const Image& im, int bit, int width) {
  int v = 0;
  for (int k = 0; k < width; ++k) v |= ((im[static_cast<std::size_t>((bit + k) / 8)] >> ((bit + k) % 8)) & 1) << k;
  return v;
}
SysexString dumpOf(const Image& im, int opcode = 8, int number = 0) {
  return buildDump(opcode, number, packEffectImage(im));
}
// EXPECT_TRUE only records a failure, so a rejected dump still returns the record to the caller.
EffectRecord unpacked(const Image& im) {
  EffectRecord r;
  EXPECT_TRUE(Unpack_Effect(r, dumpOf(im)));
  return r;
}
// Bus -1 selects fields that belong to no bus, such as the EQ. A missing field yields -1000, so
// the comparison fails instead of reading Values out of range.
int valueOf(const EffectRecord& r, int bus, std::string_view name) {
  const int i = findEffectField(r, bus, name);
  EXPECT_GE(i, 0) << name << " on bus " << bus + 1;
  return i < 0 ? -1000 : r.Values[static_cast<std::size_t>(i)];
}

TEST(Effect, DumpShape) {
  Image im{};
  im.fill(0xFF);
  const auto msg = dumpOf(im, 6, 12);
  ASSERT_EQ(msg.size(), kEffectsDumpLength);
  // An image of all ones is the worst case for packing: every byte between F0 and F7 must still
  // fit in seven bits.
  for (std::size_t i = 1; i + 1 < msg.size(); ++i) EXPECT_LT(byteAt(msg, i), 0x80) << i;
  EXPECT_EQ(effectImage(msg), im);
  EffectRecord r;
  ASSERT_TRUE(Unpack_Effect(r, msg));
  EXPECT_EQ(r.Message, msg);
}

TEST(Effect, EqualizerOfConfiguration3) {
  Image im{};
  setBits(im, 70, 4, 3);
  setBits(im, 350, 3, 5);
  setBits(im, 365, 3, 7);
  setBits(im, 358, 4, 12);
  EffectRecord r = unpacked(im);
  EXPECT_EQ(r.Configuration, 3);
  EXPECT_EQ(valueOf(r, -1, "EQ low frequency"), 5);
  // Low frequency index 5 reads "180 Hz" and index 0 reads "30 Hz".
  EXPECT_EQ(eqLowFrequencyText(valueOf(r, -1, "EQ low frequency")), "180 Hz");
  EXPECT_EQ(eqLowFrequencyText(0), "30 Hz");
  EXPECT_EQ(eqHighFrequencyText(valueOf(r, -1, "EQ high frequency")), "10 kHz");
  EXPECT_EQ(valueOf(r, -1, "EQ low gain"), 12);
}

TEST(Effect, TensAndUnitsDelayOfConfiguration1) {
  Image im{};
  setBits(im, 70, 4, 1);
  setBits(im, 74, 7, 119);
  setBits(im, 81, 4, 9);
  // Tens 119 in 7 bits at 74 and units 9 in 4 bits at 81 combine as 119 * 10 + 9 = 1199.
  EXPECT_EQ(valueOf(unpacked(im), 0, "Delay: Delay"), 1199);

  // The editor sends 4/0/1 value 119, then 4/0/2 value 9.
  Image edited{};
  setBits(edited, 70, 4, 1);
  const int i = findEffectField(unpacked(edited), 0, "Delay: Delay");
  const EffectField& f = effectFields(1)[static_cast<std::size_t>(i)];
  EXPECT_EQ(f.address, (FieldAddress{4, 0, 1}));
  EXPECT_EQ(f.unitsPot, 2);
  // Both pots report the same field name because they write the tens half and the units half of
  // one value.
  EXPECT_EQ(Apply_Effect_Edit(edited, 0, {4, 0, 1}, 119), "Delay: Delay");
  EXPECT_EQ(Apply_Effect_Edit(edited, 0, {4, 0, 2}, 9), "Delay: Delay");
  EXPECT_EQ(edited, im);
}

TEST(Effect, DetuneReplacesSpeedAndShape) {
  // Stored values are offset by 99: 0 decodes to -99, 198 to 99 and 99 to 0.
  for (int stored : {0, 198, 99}) {
    Image im{};
    setBits(im, 70, 4, 0);
    setBits(im, 74, 3, 4);   // bus 1: Pitch Detune
    // Detune takes 8 bits at 77 on bus 1 and 8 bits at 249 on bus 2.
    setBits(im, 77, 8, stored);
    setBits(im, 246, 3, 4);  // bus 2: Pitch Detune
    setBits(im, 249, 8, stored);
    const EffectRecord r = unpacked(im);
    EXPECT_EQ(valueOf(r, 0, "Pitch: Detune"), stored - 99);
    EXPECT_EQ(valueOf(r, 1, "Pitch: Detune"), stored - 99);
    // While the type is detune, speed and shape are not decoded at all.
    EXPECT_EQ(findEffectField(r, 1, "Pitch: Speed"), -1);
    EXPECT_EQ(findEffectField(r, 1, "Pitch: Shape"), -1);
  }
  // A chorus reads speed and shape from the same bits instead.
  Image im{};
  setBits(im, 246, 3, 1);
  // Speed (7 bits at 249) and shape (1 bit at 256) cover the same bits 249..256 that detune uses
  // as one 8-bit value.
  setBits(im, 249, 7, 42);
  setBits(im, 256, 1, 1);
  const EffectRecord r = unpacked(im);
  EXPECT_EQ(valueOf(r, 1, "Pitch: Speed"), 42);
  EXPECT_EQ(valueOf(r, 1, "Pitch: Shape"), 1);
  EXPECT_EQ(findEffectField(r, 1, "Pitch: Detune"), -1);
}

TEST(Effect, ResonatorTuneWidthByConfiguration) {
  Image im{};
  setBits(im, 70, 4, 4);
  setBits(im, 74, 2, 2);  // Resonator of the three-type list
  // 0x40 | 37 is 101. Configuration 4 reads only six bits, giving 37, while the six-type list
  // reads seven bits, giving 101.
  setBits(im, 77, 7, 0x40 | 37);
  EXPECT_EQ(valueOf(unpacked(im), 0, "Pitch: Resn Tune"), 37) << "six bits in configuration 4";
  setBits(im, 70, 4, 0);
  setBits(im, 74, 3, 5);  // Resonator of the six-type list
  EXPECT_EQ(valueOf(unpacked(im), 0, "Pitch: Resn Tune"), 0x40 | 37) << "seven bits elsewhere";
}

TEST(Effect, HornLevelsAreTwosComplement) {
  // configuration, horn bit, stored, decoded
  const std::vector<std::tuple<int, int, int, int>> cases = {
      {2, 85, 122, -6}, {2, 85, 6, 6}, {2, 85, 10, 10}, {2, 85, 11, -117},
      {4, 316, 122, -6}, {4, 316, 7, 7}, {4, 316, 8, -120}, {4, 316, 0, 0}};
  // Per these cases, a stored horn level above 10 in configuration 2, or above 7 in configuration
  // 4, decodes as stored minus 128. For example, 122 gives -6 and 11 gives -117.
  for (auto [conf, bit, stored, value] : cases) {
    Image im{};
    setBits(im, 70, 4, conf);
    setBits(im, bit, 7, stored);
    const EffectRecord r = unpacked(im);
    EXPECT_EQ(valueOf(r, conf == 2 ? 0 : -1, conf == 2 ? "Pitch: Lezl Horn" : "Lezlie horn level"), value)
        << conf << " stored " << stored;
  }
  Image im{};
  setBits(im, 70, 4, 4);
  // The edit stores -6 as -6 + 128 = 122, the inverse of the decoding.
  Apply_Effect_Edit(im, 0, {0, 3, 2}, -6);
  EXPECT_EQ(bits(im, 316, 7), 122);
}

TEST(Effect, SecondModulationLevelReachesIntoTheLastBytes) {
  // The configuration runs through 0..4, so the second route's level at bits 498..505 decodes as
  // stored minus 99 under every configuration.
  for (int stored = 0; stored <= 198; ++stored) {
    Image im{};
    setBits(im, 70, 4, stored % 5);
    setBits(im, 498, 8, stored);
    const EffectRecord r = unpacked(im);
    ASSERT_EQ(r.ModRoute[1].Level, stored - 99) << stored;
  }
  Image im{};
  // Route 0 is source (4 bits at 470), destination (6 bits at 474) and level (8 bits at 480).
  // Route 1 repeats the layout at 488, 492 and 498. Both levels are left at 0, which decodes to
  // -99.
  setBits(im, 470, 4, 10);
  setBits(im, 474, 6, 36);
  setBits(im, 480, 8, 0);
  setBits(im, 488, 4, 3);
  setBits(im, 492, 6, 22);
  const EffectRecord r = unpacked(im);
  EXPECT_EQ(r.ModRoute[0], (EffectModRoute{10, 36, -99}));
  EXPECT_EQ(r.ModRoute[1], (EffectModRoute{3, 22, -99}));
}

// With configuration 9 every other bit is set, yet values and mod routes stay zero and no field
// can be found.
TEST(Effect, ConfigurationAbove4DecodesNothingFurther) {
  Image im{};
  im.fill(0xFF);
  setBits(im, 70, 4, 9);
  const EffectRecord r = unpacked(im);
  EXPECT_EQ(r.Configuration, 9);
  EXPECT_EQ(r.Values, (std::array<std::int16_t, kMaxEffectFields>{}));
  EXPECT_EQ(r.ModRoute, (std::array<EffectModRoute, 2>{}));
  EXPECT_EQ(findEffectField(r, 0, "Pitch type"), -1);
}

// A dump that is one byte too short or too long returns false and leaves the record as it was.
TEST(Effect, OtherLengthsChangeNothing) {
  Image im{};
  const auto msg = dumpOf(im);
  EffectRecord r;
  r.Configuration = 2;
  const auto before = r;
  EXPECT_FALSE(Unpack_Effect(r, msg.substr(0, 82)));
  EXPECT_FALSE(Unpack_Effect(r, msg + "\x01"));
  EXPECT_EQ(r, before);
}

// For each configuration, any two rows that share a bit must be variants of the same type field
// with disjoint type masks, so at most one of them applies at a time. Every row must also end
// within 520 bits.
TEST(Effect, RowsOnlyShareBitsAsTypeVariants) {
  for (int conf = 0; conf < kEffectConfigurations; ++conf) {
    const auto fields = effectFields(conf);
    std::vector<const EffectField*> all;
    for (const auto& f : fields) all.push_back(&f);
    all.push_back(&effectConfigurationField());
    for (const auto& m : effectModFields()) all.push_back(&m);
    auto covers = [](const EffectField& f, int b) {
      // A tens-and-units row also occupies its separate units bits.
      return (b >= f.bit && b < f.bit + f.width) || (f.tensUnits() && b >= f.unitsBit && b < f.unitsBit + f.unitsWidth);
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        const EffectField& a = *all[i];
        const EffectField& b = *all[j];
        bool overlap = false;
        for (int bit = 0; bit < 520 && !overlap; ++bit) overlap = covers(a, bit) && covers(b, bit);
        if (!overlap) continue;
        EXPECT_TRUE(a.typeField >= 0 && a.typeField == b.typeField && (a.typeMask & b.typeMask) == 0)
            << "configuration " << conf << ": " << a.name << " / " << b.name;
      }
      EXPECT_LE(all[i]->bit + all[i]->width, 520);
    }
  }
}

// Random images: unpack, then write the decoded values back into an empty
// image; every bit the configuration's applicable rows define comes back.
// (A units part holds 0..9: the random image is kept to that.)
TEST(Effect, RandomImagesComeBackWhereTheLayoutDefinesThem) {
  // The fixed seed makes any failing trial reproducible.
  std::mt19937 rng(17);
  for (int trial = 0; trial < 1000; ++trial) {
    Image im;
    for (auto& b : im) b = static_cast<std::uint8_t>(rng());
    // The configuration is held to 0..4 because higher ones decode nothing.
    setBits(im, 70, 4, trial % 5);
    for (const auto& f : effectFields(trial % 5))
      if (f.tensUnits()) setBits(im, f.unitsBit, f.unitsWidth, bits(im, f.unitsBit, f.unitsWidth) % 10);
    const EffectRecord r = unpacked(im);
    Image rebuilt{};
    effectConfigurationField().encode(rebuilt, r.Configuration);
    const auto fields = effectFields(r.Configuration);
    // mask records every bit a row writes. Bits that no applicable row defines are never read, so
    // they are left out of the comparison.
    Image mask{};
    auto markBits = [&](int bit, int width) { setBits(mask, bit, width, (1 << width) - 1); };
    markBits(70, 4);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // A row that does not apply to the current type is skipped; encoding it would overwrite bits
      // shared with the variant that does apply.
      if (!effectFieldApplies(r, i)) continue;
      const EffectField& f = fields[i];
      f.encode(rebuilt, r.Values[i]);
      markBits(f.bit, f.width);
      if (f.tensUnits()) markBits(f.unitsBit, f.unitsWidth);
    }
    const auto mods = effectModFields();
    for (std::size_t i = 0; i < mods.size(); ++i) {
      // Mod fields come in triples per route, ordered source, destination, level: i / 3 picks the
      // route and i % 3 the member.
      const auto& route = r.ModRoute[i / 3];
      mods[i].encode(rebuilt, i % 3 == 0 ? route.Source : i % 3 == 1 ? route.Dest : route.Level);
      markBits(mods[i].bit, mods[i].width);
    }
    for (std::size_t k = 0; k < im.size(); ++k)
      ASSERT_EQ(rebuilt[k] & mask[k], im[k] & mask[k]) << "trial " << trial << " byte " << k;
    EffectRecord again = unpacked(rebuilt);
    // The rebuilt image has zeros where the random one had undefined bits, so the raw message
    // differs. Copying it over compares only the decoded values.
    again.Message = r.Message;
    ASSERT_EQ(again, r) << trial;
  }
}

TEST(Effect, EditsFollowBusAndType) {
  Image im{};
  setBits(im, 70, 4, 0);
  setBits(im, 246, 3, 4);  // bus 2: Pitch Detune
  // On bus 2, address {0, 1, 0} means detune while the type is detune and shape after the type
  // becomes mono chorus. -99 is stored as 0.
  EXPECT_EQ(Apply_Effect_Edit(im, 1, {0, 1, 0}, -99), "Pitch: Detune");
  EXPECT_EQ(bits(im, 249, 8), 0);
  setBits(im, 246, 3, 0);  // bus 2: Mono Chorus
  EXPECT_EQ(Apply_Effect_Edit(im, 1, {0, 1, 0}, 1), "Pitch: Shape");
  EXPECT_EQ(bits(im, 256, 1), 1);
  EXPECT_EQ(Apply_Effect_Edit(im, 3, {5, 0, 0}, 77), "Delay: Delay Mix");
  EXPECT_EQ(bits(im, 448, 7), 77);
  EXPECT_EQ(Apply_Effect_Edit(im, 0, {1, 1, 2}, -99), "Mod 2 level");
  EXPECT_EQ(bits(im, 498, 8), 0);
  // The tens part of bus 0's delay here is 7 bits at 116, and 150 is held to 79.
  EXPECT_EQ(Apply_Effect_Edit(im, 0, {4, 1, 1}, 150), "Delay: Delay") << "tens cut to 79";
  EXPECT_EQ(bits(im, 116, 7), 79);
  // An address no row uses returns an empty name and changes nothing.
  EXPECT_EQ(Apply_Effect_Edit(im, 2, {7, 0, 0}, 1), "");
  EXPECT_EQ(Apply_Effect_Edit(im, 0, {2, 0, 0}, 4), "Configuration");
  EXPECT_EQ(bits(im, 70, 4), 4);
  EXPECT_EQ(Apply_Effect_Edit(im, 0, {6, 2, 3}, 9), "EQ high gain");
  EXPECT_EQ(bits(im, 372, 4), 9);
}

TEST(Effect, Configuration2Bus4DelayAddressAsInConfiguration0) {
  for (int conf : {0, 2}) {
    Image im{};
    setBits(im, 70, 4, conf);
    const EffectRecord r = unpacked(im);
    const int i = findEffectField(r, 3, "Delay: Delay");
    ASSERT_GE(i, 0);
    const EffectField& f = effectFields(conf)[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.sound(), 3);
    EXPECT_EQ(f.address, (FieldAddress{4, 0, 1}));
    EXPECT_EQ(f.unitsPot, 2);
    // Tens 25 and units 0 give 250 under both configurations.
    Apply_Effect_Edit(im, 3, {4, 0, 1}, 25);
    Apply_Effect_Edit(im, 3, {4, 0, 2}, 0);
    EXPECT_EQ(valueOf(unpacked(im), 3, "Delay: Delay"), 250);
  }
}

TEST(Effect, Lists) {
  EXPECT_EQ(effectModDestinations(0).size(), 37u);
  EXPECT_EQ(effectModDestinations(1).size(), 21u);
  EXPECT_EQ(effectModDestinations(2).size(), 37u);
  EXPECT_EQ(effectModDestinations(3).size(), 37u);
  EXPECT_EQ(effectModDestinations(4).size(), 23u);
  // Configurations past the last one have no destination list.
  EXPECT_TRUE(effectModDestinations(5).empty());
  EXPECT_EQ(effectModDestinations(2)[1], "P1 MOTOR");
  EXPECT_EQ(effectModDestinations(2)[3], "D1 INPUT");
  EXPECT_EQ(effectModDestinations(2)[33], "REV LOW DEC");
  EXPECT_EQ(effectModDestinations(0)[33], "REV LO DEC");
  EXPECT_EQ(effectTypeList(0, 2, EffectBlock::Pitch).size(), 3u);
  EXPECT_EQ(effectTypeList(2, 0, EffectBlock::Pitch)[0], "Lezlie");
  EXPECT_EQ(effectTypeList(4, 0, EffectBlock::Delay).size(), 3u);
  EXPECT_TRUE(effectTypeList(0, 1, EffectBlock::Reverb).empty());
  EXPECT_EQ(effectTypeList(1, 2, EffectBlock::Reverb).size(), 7u);
  // Every type field's range matches the list its bus offers.
  for (int conf = 0; conf < kEffectConfigurations; ++conf)
    for (const auto& f : effectFields(conf))
      if (f.name == "Pitch type" || f.name == "Delay type") {
        // A type field's largest value must index the last entry of its bus's type list.
        EXPECT_EQ(static_cast<std::size_t>(f.max + 1), effectTypeList(conf, f.bus, f.block).size())
            << conf << " " << f.name << " bus " << f.bus;
      }
}

}  // namespace
}  // namespace vantor
