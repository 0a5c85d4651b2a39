/*
 * Tests Pack_Mix and Unpack_Mix on a bit-addressed mix image. Ten 7-bit name codes start at bit 5,
 * bits 75..79 are packed as zero, and 16 channels of 64 bits follow from bit 80; bit 63 of each
 * channel belongs to no field. Signed channel fields are stored with an offset, name codes are
 * clamped to 0..95, and the clipboard channel slot is neither packed nor overwritten. Edits are
 * addressed per channel by function, page and pot.
 */
#include "model/mix.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vantor {
namespace {

using Image = std::vector<std::uint8_t>;

// unpackData expands the 7-bit packed body back into kMixImageLength image bytes.
Image imageOf(std::string_view packed) {
  Image image;
  unpackData(packed, kMixImageLength, image);
  return image;
}
int bits(const Image& im, int bit, int width) {
  int v = 0;
  for (int k = 0; k < width; ++k) v |= ((im[(bit + k) / 8] >> ((bit + k) % 8)) & 1) << k;
  return v;
}
void setBits(Image& im, int bit, int width, int value) {
  for (int k = 0; k < width; ++k) {
    const int b = bit + k;
    im[b / 8] = static_cast<std::uint8_t>((im[b / 8] & ~(1 << (b % 8))) | (((value >> k) & 1) << (b % 8)));
  }
}
SysexString dumpOf(const Image& im) {
  return buildDump(op::MixDump, 5, Pack_Bytes(std::span<const std::uint8_t>(im)));
}

TEST(Mix, HeaderWorkedExample) {
  MixRecord r;
  r.Name = Name_To_Codes("ABCDEFGHIJ");
  r.FxChannel = 3;
  r.FxProgramChange = 1;
  const auto packed = Pack_Mix(r);
  const Image im = imageOf(packed);
  // The top three bits of byte 0 carry the low bits of the first name code (33 & 7 = 1), which
  // gives 0x27 here.
  EXPECT_EQ(im[0], 0x27);
  // Codes are characters minus 32, so the first name code is 'A' - 32 = 33, and the tenth, at bit
  // 5 + 63, is 'J' - 32 = 42.
  EXPECT_EQ(bits(im, 5, 7), 33);
  EXPECT_EQ(bits(im, 5 + 7 * 9, 7), 42);
  EXPECT_EQ(bits(im, 75, 5), 0);
  MixRecord back;
  ASSERT_TRUE(Unpack_Mix(back, buildDump(op::MixDump, 0, packed)));
  EXPECT_EQ(back, r);
  EXPECT_EQ(mixNameText(back), "ABCDEFGHIJ");
}

TEST(Mix, SignedFieldsAndTheirStoredForm) {
  const std::vector<std::tuple<int, int, int, int>> cases = {
      // octave, semitone, stored octave, stored semitone
      {-2, -12, 0, 0}, {2, 12, 4, 24}, {0, 0, 2, 12}, {-1, 7, 1, 19}};
  for (auto [oct, semi, so, ss] : cases) {
    MixRecord r;
    r.Channel[9].Octave = static_cast<std::int16_t>(oct);
    r.Channel[9].Semitone = static_cast<std::int16_t>(semi);
    const Image im = imageOf(Pack_Mix(r));
    // Channel c starts at bit 80 + 64 * c.
    const int base = 80 + 64 * 9;
    EXPECT_EQ(bits(im, base + 34, 3), so);
    EXPECT_EQ(bits(im, base + 37, 5), ss);
    MixRecord back;
    ASSERT_TRUE(Unpack_Mix(back, dumpOf(im)));
    EXPECT_EQ(back.Channel[9].Octave, oct);
    EXPECT_EQ(back.Channel[9].Semitone, semi);
  }
}

// A stored 7 and a stored 31 decode without clamping, as 7 - 2 = 5 and 31 - 12 = 19.
TEST(Mix, OutOfRangeStoredTuningIsDecodedAsItIs) {
  Image im(kMixImageLength, 0);
  setBits(im, 80 + 34, 3, 7);
  setBits(im, 80 + 37, 5, 31);
  MixRecord r;
  ASSERT_TRUE(Unpack_Mix(r, dumpOf(im)));
  EXPECT_EQ(r.Channel[0].Octave, 5);
  EXPECT_EQ(r.Channel[0].Semitone, 19);
}

// Packing clamps the name codes to 0..95 in the record itself as well as in the image.
TEST(Mix, NameCodesAreLimited) {
  MixRecord r;
  r.Name[0] = 100;
  r.Name[1] = -1;
  const Image im = imageOf(Pack_Mix(r));
  EXPECT_EQ(r.Name[0], 95);
  EXPECT_EQ(r.Name[1], 0);
  EXPECT_EQ(bits(im, 5, 7), 95);
  EXPECT_EQ(bits(im, 12, 7), 0);
}

TEST(Mix, LengthsAndSevenBitBytes) {
  MixRecord r = initialMixRecord();
  // Largest values, so any packed byte that could reach 0x80 would show up.
  for (auto& c : r.Channel) c.KeyHigh = 127, c.FxLevel = 100, c.Program = 127, c.Bank = 15;
  const auto packed = Pack_Mix(r);
  ASSERT_EQ(packed.size(), kMixPackedLength);
  for (std::size_t i = 0; i < packed.size(); ++i) EXPECT_LT(byteAt(packed, i), 0x80) << i;
  EXPECT_EQ(buildDump(op::MixDump, 100, packed).size(), kMixDumpLength);
}

// Bank 17 is cut to its 4 bits, giving 1, and does not spill into the enable bit or the volume.
TEST(Mix, BankAbove15NeverReachesEnable) {
  for (int enable = 0; enable <= 1; ++enable) {
    MixRecord r;
    r.Channel[4].Bank = 17;
    r.Channel[4].Enable = static_cast<std::int16_t>(enable);
    r.Channel[4].Program = 0x7F;
    const Image im = imageOf(Pack_Mix(r));
    const int base = 80 + 64 * 4;
    EXPECT_EQ(bits(im, base + 11, 1), enable);
    EXPECT_EQ(bits(im, base + 7, 4), 1);
    EXPECT_EQ(bits(im, base + 0, 7), 0x7F);
    EXPECT_EQ(bits(im, base + 12, 7), 0) << "Volume untouched";
  }
}

// Channel kMixClipboardSlot is left out of packing and kept as it was by unpacking.
TEST(Mix, ClipboardSlotIsNeitherPackedNorOverwritten) {
  MixRecord r = initialMixRecord();
  const auto packed = Pack_Mix(r);
  r.Channel[kMixClipboardSlot].Volume = 42;
  r.Channel[kMixClipboardSlot].Bank = 7;
  EXPECT_EQ(Pack_Mix(r), packed);
  ASSERT_TRUE(Unpack_Mix(r, Init_Mix()));
  EXPECT_EQ(r.Channel[kMixClipboardSlot].Volume, 42);
  EXPECT_EQ(r.Channel[kMixClipboardSlot].Bank, 7);
}

TEST(Mix, InitialMix) {
  const auto msg = Init_Mix();
  ASSERT_EQ(msg.size(), kMixDumpLength);
  EXPECT_EQ(msg.substr(0, 7), bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x0E, 0x64}));
  EXPECT_EQ(byteAt(msg, 165), 0xF7);
  const Image im = imageOf(msg.substr(7, 158));
  // The low bit of byte 0 is 1, and bits 5..7 hold the low three bits of 'I' - 32.
  EXPECT_EQ(im[0], 1 + 32 * (('I' - 32) & 7));
  for (int c = 0; c < 16; ++c) {
    const int base = 80 + 64 * c;
    EXPECT_EQ(bits(im, base, 7), 0);        // Program
    EXPECT_EQ(bits(im, base + 7, 4), 1);    // Bank P1
    EXPECT_EQ(bits(im, base + 11, 1), 0);   // Enable
    EXPECT_EQ(bits(im, base + 12, 7), 99);  // Volume
    EXPECT_EQ(bits(im, base + 19, 3), 3);
    EXPECT_EQ(bits(im, base + 22, 2), 3);
    EXPECT_EQ(bits(im, base + 31, 3), 4);
    EXPECT_EQ(bits(im, base + 34, 3), 2);
    EXPECT_EQ(bits(im, base + 37, 5), 12);
    EXPECT_EQ(bits(im, base + 49, 7), 127);
    // Bits 56..63 of the channel; bit 63 is zero.
    EXPECT_EQ(bits(im, base + 56, 8), 0x79);  // MidiIn, Wheels, Aftertouch, Sustain, Controllers
  }
  MixRecord r;
  ASSERT_TRUE(Unpack_Mix(r, msg));
  EXPECT_EQ(mixNameText(r), "InitialMix");
  EXPECT_EQ(r, initialMixRecord());
}

TEST(Mix, OtherLengthsAreNotUnpacked) {
  MixRecord r = initialMixRecord();
  const auto before = r;
  MixRecord other;
  other.Name = Name_To_Codes("Other");
  const auto msg = buildDump(op::MixDump, 0, Pack_Mix(other));
  // The full dump is 166 bytes, since byte 165 is F7. One byte short, or two dumps joined, leaves
  // the record untouched.
  EXPECT_FALSE(Unpack_Mix(r, msg.substr(0, 165)));
  EXPECT_FALSE(Unpack_Mix(r, msg + msg));
  EXPECT_EQ(r, before);
}

TEST(Mix, PeekReadsTheNameOnly) {
  MixRecord other;
  other.Name = Name_To_Codes("Strings 12");
  const auto msg = buildDump(op::MixDump, 3, Pack_Mix(other));
  EXPECT_EQ(Peek_Mix_Name(msg), "Strings 12");
  // Only message bytes 7..18 are needed.
  EXPECT_EQ(Peek_Mix_Name(msg.substr(0, 19)), "Strings 12");
  // A dump cut before the name still yields ten characters, and an empty string yields ten spaces.
  EXPECT_EQ(Peek_Mix_Name(msg.substr(0, 9)).size(), 10u);
  EXPECT_EQ(Peek_Mix_Name(""), "          ");
}

MixRecord randomMix(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
  MixRecord r;
  for (const auto& f : mixHeaderFields()) f.set(r, pick(f.min, f.max));
  for (int c = 0; c < 16; ++c)
    for (const auto& f : mixChannelFields()) f.set(r.Channel[c], pick(f.min, std::min(f.max, (1 << f.width) - 1 - f.offset)));
  return r;
}

TEST(Mix, RandomRecordsComeBack) {
  std::mt19937 rng(3);
  for (int trial = 0; trial < 500; ++trial) {
    MixRecord r = randomMix(rng);
    MixRecord back;
    ASSERT_TRUE(Unpack_Mix(back, buildDump(op::MixDump, 1, Pack_Mix(r))));
    ASSERT_EQ(back, r) << trial;
  }
}

TEST(Mix, RandomImagesPackBackWhereTheLayoutDefinesThem) {
  std::mt19937 rng(9);
  for (int trial = 0; trial < 500; ++trial) {
    Image im(kMixImageLength);
    for (auto& b : im) b = static_cast<std::uint8_t>(rng());
    MixRecord r;
    ASSERT_TRUE(Unpack_Mix(r, dumpOf(im)));
    Image expected = im;
    // The expected image is the random one with the packer's rules applied: bits 75..79 cleared,
    // name codes above 95 clamped, and channel bit 63 cleared.
    setBits(expected, 75, 5, 0);
    for (int k = 0; k < 10; ++k)
      if (bits(expected, 5 + 7 * k, 7) > 95) setBits(expected, 5 + 7 * k, 7, 95);
    for (int c = 0; c < 16; ++c) setBits(expected, 80 + 64 * c + 63, 1, 0);
    ASSERT_EQ(imageOf(Pack_Mix(r)), expected) << trial;
  }
}

TEST(Mix, TablesCoverTheChannel) {
  std::vector<int> owner(64, 0);
  for (const auto& f : mixChannelFields())
    for (int k = 0; k < f.width; ++k) ++owner.at(static_cast<std::size_t>(f.bit + k));
  // Bits 0..62 of a channel each belong to exactly one field, so no field overlaps another.
  for (int i = 0; i < 63; ++i) EXPECT_EQ(owner[i], 1) << i;
  EXPECT_EQ(owner[63], 0);
}

TEST(Mix, AddressesAndEdits) {
  const std::vector<std::pair<FieldAddress, std::string_view>> channelCases = {
      {{0, 0, 0}, "Bank"},     {{0, 0, 1}, "Program"},   {{0, 0, 3}, "Enable"},    {{1, 0, 2}, "Output"},
      {{2, 0, 1}, "FxBus"},    {{3, 0, 2}, "Semitone"},  {{4, 0, 1}, "KeyHigh"},   {{4, 1, 2}, "MidiOut"},
      {{4, 1, 3}, "MidiGroup"}, {{4, 2, 0}, "Wheels"},   {{4, 2, 3}, "Controllers"}};
  for (const auto& [a, name] : channelCases) {
    const auto* f = mixChannelFieldAt(a);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->name, name);
  }
  EXPECT_EQ(mixHeaderFieldAt({5, 0, 1})->name, "FxProgramChange");
  EXPECT_EQ(mixHeaderFieldAt({5, 0, 3})->name, "FxChannel");
  EXPECT_EQ(mixHeaderFieldAt({6, 7, 0})->name, "Name[7]");

  MixRecord r = initialMixRecord();
  EXPECT_EQ(Apply_Mix_Edit(r, 5, {3, 0, 0}, -2).kind, MixEditKind::Channel);
  EXPECT_EQ(r.Channel[5].Octave, -2);
  EXPECT_EQ(r.Channel[4].Octave, 0);
  // Header addresses ignore the channel: channel 9 edits the third name character.
  EXPECT_EQ(Apply_Mix_Edit(r, 9, {6, 2, 0}, 'Z' - 32).kind, MixEditKind::Header);
  EXPECT_EQ(mixNameText(r), "InZtialMix");
  Apply_Mix_Edit(r, 0, {1, 0, 0}, 120);
  // A volume of 120 is clamped to 99.
  EXPECT_EQ(r.Channel[0].Volume, 99);
  // Channels outside 0..15 and unknown functions are ignored, and the clipboard slot stays at its
  // default.
  EXPECT_EQ(Apply_Mix_Edit(r, 16, {1, 0, 0}, 5).kind, MixEditKind::Ignored);
  EXPECT_EQ(Apply_Mix_Edit(r, -1, {1, 0, 0}, 5).kind, MixEditKind::Ignored);
  EXPECT_EQ(Apply_Mix_Edit(r, 0, {7, 0, 0}, 5).kind, MixEditKind::Ignored);
  EXPECT_EQ(r.Channel[kMixClipboardSlot], MixChannel{});
}

TEST(Mix, BankNames) {
  // Per these cases, bank 0 is UB and banks 5..20 name 1A..8A then 1B..8B. Bank 4 reads GM only
  // when the second argument is 0.
  EXPECT_EQ(mixBankName(0, 0), "UB");
  EXPECT_EQ(mixBankName(3, 0), "P3");
  EXPECT_EQ(mixBankName(4, 0), "GM");
  EXPECT_EQ(mixBankName(4, 3), "P4");
  EXPECT_EQ(mixBankName(4, 4), "P4");
  EXPECT_EQ(mixBankName(5, 0), "1A");
  EXPECT_EQ(mixBankName(12, 0), "8A");
  EXPECT_EQ(mixBankName(13, 0), "1B");
  EXPECT_EQ(mixBankName(20, 0), "8B");
}

}  // namespace
}  // namespace vantor
