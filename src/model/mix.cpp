/*
 * Describes a mix dump as rows and converts between its 166-byte message and MixRecord. The header
 * rows hold the effects flags and ten 7-bit name codes. The channel rows describe one channel
 * block, which is read and written again for each channel at the base bit that mixChannelBit
 * gives. Unpacking and packing go through a zero-padded image of the packed data, and edits look
 * up a row by address, header rows first, then clamp the value.
 */
#include "model/mix.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace vantor {

static_assert(std::is_standard_layout_v<MixRecord>);

namespace {

// Header rows take a raw byte offset into MixRecord rather than a member name, so each name
// character can point at its own element of Name.
#define HF(name, member, bit, width, lo, hi, fn, pg, pot)                                    \
  MixField {                                                                                  \
    name, bit, width, 0, lo, hi, FieldAddress{fn, pg, pot},                                   \
        static_cast<std::uint16_t>(member), LimitKind::None, 0, 0                             \
  }
// Name[k] is the k-th two-byte element of Name and sits at stream bits 5 + 7k for 7 bits, so
// Name[9] ends at bit 74. It is edited with function 6, page k, pot 0.
#define NF(k) HF("Name[" #k "]", offsetof(MixRecord, Name) + 2 * (k), 5 + 7 * (k), 7, 0, kMaxNameCode, 6, k, 0)
// Channel rows store value + offset: Semitone -3 with offset 12 goes into its 5 bits as 9, and
// Octave -2 with offset 2 goes in as 0.
#define CF(path, bit, width, off, lo, hi, fn, pg, pot)                                       \
  MixChannelField {                                                                           \
    #path, bit, width, off, lo, hi, FieldAddress{fn, pg, pot},                                \
        static_cast<std::uint16_t>(offsetof(MixChannel, path)), LimitKind::None, 0, 0         \
  }

// Bits 75..79 of the header are 0.
const MixField kHeader[] = {
    HF("FxProgramChange", offsetof(MixRecord, FxProgramChange), 0, 1, 0, 1, 5, 0, 1),
    HF("FxChannel", offsetof(MixRecord, FxChannel), 1, 4, 0, 15, 5, 0, 3),
    NF(0), NF(1), NF(2), NF(3), NF(4), NF(5), NF(6), NF(7), NF(8), NF(9),
};

// One channel: 64 bits, the last one 0. Bank holds 0..20 in the record (card
// banks up to 16) but only four bits in the image.
const MixChannelField kChannel[] = {
    CF(Program, 0, 7, 0, 0, 127, 0, 0, 1),
    CF(Bank, 7, 4, 0, 0, 20, 0, 0, 0),
    CF(Enable, 11, 1, 0, 0, 1, 0, 0, 3),
    CF(Volume, 12, 7, 0, 0, 99, 1, 0, 0),
    CF(Pan, 19, 3, 0, 0, 7, 1, 0, 1),
    CF(Output, 22, 2, 0, 0, 3, 1, 0, 2),
    CF(FxLevel, 24, 7, 0, 0, 100, 2, 0, 0),
    CF(FxBus, 31, 3, 0, 0, 4, 2, 0, 1),
    CF(Octave, 34, 3, 2, -2, 2, 3, 0, 0),
    CF(Semitone, 37, 5, 12, -12, 12, 3, 0, 2),
    CF(KeyLow, 42, 7, 0, 0, 127, 4, 0, 0),
    CF(KeyHigh, 49, 7, 0, 0, 127, 4, 0, 1),
    CF(MidiIn, 56, 1, 0, 0, 1, 4, 1, 0),
    CF(MidiOut, 57, 1, 0, 0, 1, 4, 1, 2),
    CF(MidiGroup, 58, 1, 0, 0, 1, 4, 1, 3),
    CF(Wheels, 59, 1, 0, 0, 1, 4, 2, 0),
    CF(Aftertouch, 60, 1, 0, 0, 1, 4, 2, 1),
    CF(Sustain, 61, 1, 0, 0, 1, 4, 2, 2),
    CF(Controllers, 62, 1, 0, 0, 1, 4, 2, 3),
};

#undef HF
#undef NF
#undef CF

constexpr std::size_t kPaddedImage = kMixImageLength + 8;
using PaddedImage = std::array<std::uint8_t, kPaddedImage>;

// Unpack_Mix passes an uninitialised image, so the image is cleared here before the data fills its
// first kMixImageLength bytes.
void readImage(std::string_view message, PaddedImage& image) {
  image.fill(0);
  unpackData(packedPart(message, kMixPackedLength), std::span<std::uint8_t>(image.data(), kMixImageLength));
}

}  // namespace

std::span<const MixField> mixHeaderFields() { return kHeader; }
std::span<const MixChannelField> mixChannelFields() { return kChannel; }
const MixField* findMixHeaderField(std::string_view name) { return findField(mixHeaderFields(), name); }
const MixChannelField* findMixChannelField(std::string_view name) {
  return findField(mixChannelFields(), name);
}
const MixField* mixHeaderFieldAt(FieldAddress a) { return fieldAtAddress(mixHeaderFields(), a); }
const MixChannelField* mixChannelFieldAt(FieldAddress a) { return fieldAtAddress(mixChannelFields(), a); }

MixEditResult Apply_Mix_Edit(MixRecord& record, int channel, FieldAddress address, int value) {
  // Header rows use functions 5 and 6 and channel rows use 0 to 4, so trying the header first
  // never hides a channel row. A header edit ignores channel.
  if (const MixField* f = mixHeaderFieldAt(address)) {
    f->set(record, std::clamp(value, f->min, f->max));
    return {MixEditKind::Header, f->name};
  }
  const MixChannelField* f = mixChannelFieldAt(address);
  // An unknown address, or a channel outside 0..kMixChannels-1, changes nothing and returns the
  // default result.
  if (!f || channel < 0 || channel >= kMixChannels) return {};
  f->set(record.Channel[static_cast<std::size_t>(channel)], std::clamp(value, f->min, f->max));
  return {MixEditKind::Channel, f->name};
}

bool Unpack_Mix(MixRecord& record, std::string_view message) {
  if (message.size() != kMixDumpLength) return false;
  PaddedImage image;
  readImage(message, image);
  for (const auto& f : mixHeaderFields()) f.set(record, f.read(image, 0));
  for (int c = 0; c < kMixChannels; ++c)
    for (const auto& f : mixChannelFields()) f.set(record.Channel[c], f.read(image, mixChannelBit(c)));
  return true;
}

SysexString Pack_Mix(MixRecord& record) {
  // Name codes are limited inside the caller's own record, which is why the record is taken by
  // non-const reference.
  for (auto& code : record.Name) code = limitNameCode(code);
  PaddedImage image{};
  for (const auto& f : mixHeaderFields()) f.write(image, 0, record);
  for (int c = 0; c < kMixChannels; ++c)
    for (const auto& f : mixChannelFields()) f.write(image, mixChannelBit(c), record.Channel[c]);
  return Pack_Bytes(std::span<const std::uint8_t>(image.data(), kMixImageLength));
}

std::string Peek_Mix_Name(std::string_view message) {
  // The name lies in image bytes 0..9: the first packed group and four bytes of the second.
  std::array<std::uint8_t, 10 + 8> image{};
  unpackData(packedPart(message, 12), std::span<std::uint8_t>(image.data(), 10));
  // Every header row is read into this scratch record, but only the name is returned.
  MixRecord work;
  for (const auto& f : mixHeaderFields()) f.set(work, f.read(image, 0));
  return Codes_To_Name(work.Name);
}

MixRecord initialMixRecord() {
  MixRecord r;
  r.FxProgramChange = 1;
  r.FxChannel = 0;
  r.Name = Name_To_Codes("InitialMix");
  MixChannel c;
  c.Program = 0;
  // Bank 1 is the first preset bank. The channels start disabled, at full volume, over the whole
  // key range.
  c.Bank = 1;
  c.Enable = 0;
  c.Volume = 99;
  c.Pan = 3;
  c.Output = 3;
  c.FxLevel = 0;
  c.FxBus = 4;
  c.KeyLow = 0;
  c.KeyHigh = 127;
  c.MidiIn = 1;
  c.Wheels = c.Aftertouch = c.Sustain = c.Controllers = 1;
  for (int i = 0; i < kMixChannels; ++i) r.Channel[static_cast<std::size_t>(i)] = c;
  return r;
}

SysexString Init_Mix() {
  MixRecord r = initialMixRecord();
  // Number 100 addresses the mix edit buffer.
  return buildDump(op::MixDump, kMixEditBuffer, Pack_Mix(r));
}

std::string mixBankName(int bank, int qsModel) {
  if (bank < 0) return {};
  if (bank == 0) return "UB";
  if (bank <= 3) return "P" + std::to_string(bank);
  // Bank 4 reads "P4" for qsModel 3 or 4 and "GM" for any other model.
  if (bank == 4) return qsModel == 3 || qsModel == 4 ? "P4" : "GM";
  // Banks 5..12 are cards 1A..8A and banks 13..20 are cards 1B..8B, so bank 13 gives "1B".
  if (bank <= 12) return std::to_string(bank - 4) + "A";
  return std::to_string(bank - 12) + "B";
}

}  // namespace vantor
