/*
 * Tests the global dump. Every byte of the image from byte 1 on holds one field, and some bytes
 * are two's complement. Edits are addressed by function, page and pot. A record unpacks only from
 * a dump of the exact length. Packing random in-range values and unpacking them gives the same
 * values back. The two status settings are also rendered as text.
 */
#include "model/global.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vantor {
namespace {

SysexString globalDump(const std::vector<std::uint8_t>& image) {
  return buildDump(op::GlobalDump, 0, Pack_Bytes(std::span<const std::uint8_t>(image)));
}

TEST(Global, DumpLengthAndEveryByteIsOneField) {
  std::vector<std::uint8_t> image(kGlobalImageLength);
  // Byte k holds 3k + 1, so each decoded value names its byte. For example, MasterPitch 4 comes
  // from byte 1 and MidiOut 58 from byte 19.
  for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<std::uint8_t>(k * 3 + 1);
  const auto msg = globalDump(image);
  ASSERT_EQ(msg.size(), kGlobalDumpLength);
  GlobalRecord r;
  ASSERT_TRUE(Unpack_Global(r, msg));
  EXPECT_EQ(r.Message, msg);
  // Byte 0 would hold 1, but it is not decoded.
  EXPECT_EQ(r.Unused0, 0) << "image byte 0 is not read";
  EXPECT_EQ(r.MasterPitch, 4);
  EXPECT_EQ(r.KeyboardSetting1, 10);
  EXPECT_EQ(r.KeyboardTranspose, 19);
  EXPECT_EQ(r.ControllerA, 22);
  EXPECT_EQ(r.ControllerD, 31);
  EXPECT_EQ(r.Pedal2, 37);
  EXPECT_EQ(r.ProgramSelect, 40);
  EXPECT_EQ(r.MixGroupChannel, 49);
  EXPECT_EQ(r.GeneralMidi, 52);
  EXPECT_EQ(r.MidiOut, 58);
}

TEST(Global, TwosComplementFields) {
  // stored value of bytes 1, 2 and 5 -> decoded value
  const std::vector<std::tuple<int, int, int>> cases = {
      {1, 244, -12}, {1, 12, 12}, {1, 13, -243}, {1, 0, 0},
      {2, 255, -1},  {2, 99, 99}, {2, 100, -156}, {2, 157, -99},
      {5, 244, -12}, {5, 7, 7}};
  for (auto [byte, stored, value] : cases) {
    std::vector<std::uint8_t> image(kGlobalImageLength, 0);
    image[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(stored);
    GlobalRecord r;
    ASSERT_TRUE(Unpack_Global(r, globalDump(image)));
    const int got = byte == 1 ? r.MasterPitch : byte == 2 ? r.MasterTune : r.KeyboardSetting4;
    EXPECT_EQ(got, value) << "byte " << byte << " stored " << stored;
  }
}

TEST(Global, OtherLengthsChangeNothing) {
  std::vector<std::uint8_t> image(kGlobalImageLength, 5);
  const auto msg = globalDump(image);
  GlobalRecord r;
  // A short or an overlong dump returns false and leaves the record at its default.
  EXPECT_FALSE(Unpack_Global(r, msg.substr(0, 30)));
  EXPECT_FALSE(Unpack_Global(r, msg + "x"));
  EXPECT_EQ(r, GlobalRecord{});
}

TEST(Global, StatusText) {
  GlobalValues v;
  v.ProgramSelect = 5;
  v.GeneralMidi = 0;
  // Per these cases, ProgramSelect 0 reads OFF, 1 reads ON, and values from 2 up read as channel
  // value - 1 (5 gives Ch4, 17 gives Ch16). Only GeneralMidi 1 reads GM-ON.
  EXPECT_EQ(globalStatusText(v), " GM-OFF MPS-Ch4");
  v.GeneralMidi = 1;
  v.ProgramSelect = 0;
  EXPECT_EQ(globalStatusText(v), " GM-ON MPS-OFF");
  v.GeneralMidi = 2;
  v.ProgramSelect = 1;
  EXPECT_EQ(globalStatusText(v), " GM-OFF MPS-ON");
  EXPECT_EQ(programSelectText(17), "MPS-Ch16");
}

TEST(Global, PackedValuesComeBack) {
  std::mt19937 rng(1);
  for (int trial = 0; trial < 300; ++trial) {
    GlobalValues v;
    for (const auto& f : globalFields()) f.set(v, std::uniform_int_distribution<int>(f.min, f.max)(rng));
    const auto packed = packGlobal(v);
    ASSERT_EQ(packed.size(), kGlobalPackedLength);
    GlobalRecord r;
    ASSERT_TRUE(Unpack_Global(r, buildDump(op::GlobalDump, 0, packed)));
    // GlobalRecord is compared through its GlobalValues part, so Message is left out.
    ASSERT_EQ(static_cast<const GlobalValues&>(r), v) << trial;
  }
}

TEST(Global, AddressesAndEdits) {
  const std::vector<std::pair<FieldAddress, std::string_view>> cases = {
      {{0, 0, 1}, "GeneralMidi"}, {{0, 0, 2}, "MasterPitch"},    {{0, 0, 3}, "MasterTune"},
      {{0, 1, 0}, "KeyboardSetting1"}, {{0, 1, 1}, "KeyboardSetting2"}, {{0, 1, 2}, "KeyboardTranspose"},
      {{0, 1, 3}, "KeyboardSetting4"}, {{0, 2, 2}, "ControllerC"}, {{0, 4, 0}, "Pedal1"},
      {{0, 4, 2}, "Pedal2"}, {{0, 5, 0}, "ProgramSelect"}, {{0, 6, 0}, "MixGroupChannel"},
      {{0, 5, 1}, "MidiOut"}};
  for (const auto& [a, name] : cases) {
    const auto* f = globalFieldAt(a);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->name, name);
  }
  GlobalValues v;
  EXPECT_EQ(Apply_Global_Edit(v, {0, 0, 2}, -12), "MasterPitch");
  EXPECT_EQ(v.MasterPitch, -12);
  Apply_Global_Edit(v, {0, 6, 0}, 16);
  EXPECT_EQ(v.MixGroupChannel, 16);
  Apply_Global_Edit(v, {0, 2, 0}, 127);
  // Values beyond a field's range are clamped: 127 becomes ControllerA's 120.
  EXPECT_EQ(v.ControllerA, 120);
  // An address with no field returns an empty name.
  EXPECT_EQ(Apply_Global_Edit(v, {0, 7, 0}, 1), "");
  EXPECT_EQ(Apply_Global_Edit(v, {1, 0, 2}, 1), "");
}

}  // namespace
}  // namespace vantor
