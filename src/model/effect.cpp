/*
 * Decodes and encodes the fields of an effects program in the 65-byte image carried inside an
 * effects dump. EffectField turns stored bits into displayed values and back, for plain, plus-99,
 * two's-complement and split tens/units fields. Unpack_Effect fills an EffectRecord from a whole
 * dump, reading each type row before the rows that depend on it. Apply_Effect_Edit writes one edit
 * straight into an image, picking the row by configuration, sound, address and the type currently
 * stored. effectImage and packEffectImage convert between the packed dump data and the image.
 */
#include "model/effect.h"

#include <algorithm>

namespace vantor {

namespace {

// Unpack_Effect unpacks into the first 65 bytes of a zero-filled buffer 8 bytes longer, so the
// extra bytes past the image read as 0.
constexpr std::size_t kPadded = kEffectImageLength + 8;

int readStored(std::span<const std::uint8_t> image, int bit, int width) {
  return static_cast<int>(readBits(image, bit, width));
}

// The type value a row depends on, read from the image; -1 for a row of no type.
int typeValueOf(std::span<const EffectField> fields, const EffectField& f, std::span<const std::uint8_t> image) {
  // A type index outside the table gives -1, which appliesTo rejects for any typed row.
  if (f.typeField < 0 || static_cast<std::size_t>(f.typeField) >= fields.size()) return -1;
  return fields[static_cast<std::size_t>(f.typeField)].decode(image);
}

// Rows 0..2 belong to route 1 and rows 3..5 to route 2; row modulo 3 picks the member, so row 4 is
// route 2's destination.
EffectModRoute& routeOf(std::array<EffectModRoute, 2>& routes, std::size_t row) { return routes[row / 3]; }
std::int16_t& routeMember(EffectModRoute& r, std::size_t row) {
  switch (row % 3) {
    case 0: return r.Source;
    case 1: return r.Dest;
    default: return r.Level;
  }
}

}  // namespace

int EffectField::decode(std::span<const std::uint8_t> image) const {
  const int stored = readStored(image, bit, width);
  // Tens 3 and units 7 decode as 37.
  if (tensUnits()) return stored * 10 + readStored(image, unitsBit, unitsWidth);
  switch (store) {
    case EffectStore::Plus99: return stored - 99;
    // With width 7 and twosAbove 63, a stored 120 decodes as 120 - 128 = -8.
    case EffectStore::Twos: return stored > twosAbove ? stored - (1 << width) : stored;
    default: return stored;
  }
}

void EffectField::encode(std::span<std::uint8_t> image, int value) const {
  if (tensUnits()) {
    writeBits(image, bit, width, value / 10);
    writeBits(image, unitsBit, unitsWidth, value % 10);
    return;
  }
  // Only Plus99 rows are shifted on the way in; Value and Twos rows are written as given.
  writeBits(image, bit, width, store == EffectStore::Plus99 ? value + 99 : value);
}

bool effectFieldApplies(const EffectRecord& record, std::size_t index) {
  const auto fields = effectFields(record.Configuration);
  if (index >= fields.size()) return false;
  const EffectField& f = fields[index];
  if (f.typeField < 0) return true;
  // The type field's slot in Values holds its decoded type, which Unpack_Effect fills before any
  // row that depends on it.
  return f.appliesTo(record.Values[static_cast<std::size_t>(f.typeField)]);
}

int findEffectField(const EffectRecord& record, int bus, std::string_view name) {
  const auto fields = effectFields(record.Configuration);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].bus == bus && fields[i].name == name && effectFieldApplies(record, i)) return static_cast<int>(i);
  return -1;
}

std::array<std::uint8_t, kEffectImageLength> effectImage(std::string_view message) {
  std::array<std::uint8_t, kEffectImageLength> image{};
  unpackData(packedPart(message, kEffectPackedLength), image);
  return image;
}

SysexString packEffectImage(std::span<const std::uint8_t> image) {
  std::array<std::uint8_t, kEffectImageLength> exact{};
  // A shorter image leaves the remaining bytes at zero; bytes past 65 are ignored.
  std::copy_n(image.begin(), std::min(image.size(), exact.size()), exact.begin());
  return Pack_Bytes(std::span<const std::uint8_t>(exact));
}

bool Unpack_Effect(EffectRecord& record, std::string_view message) {
  // The length check comes before any write, so a rejected message leaves the record untouched.
  if (message.size() != kEffectsDumpLength) return false;
  std::array<std::uint8_t, kPadded> image{};
  unpackData(packedPart(message, kEffectPackedLength), std::span<std::uint8_t>(image.data(), kEffectImageLength));
  record.Message = SysexString(message);
  record.Configuration = static_cast<std::int16_t>(effectConfigurationField().decode(image));
  record.Values.fill(0);
  record.ModRoute = {};
  const auto fields = effectFields(record.Configuration);
  // A configuration above 4 returns true with Values and ModRoute all zero.
  if (fields.empty()) return true;
  // Type rows come before the rows that depend on them.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const EffectField& f = fields[i];
    // A row whose type does not match is skipped and keeps 0.
    if (f.typeField >= 0 && !f.appliesTo(record.Values[static_cast<std::size_t>(f.typeField)])) continue;
    record.Values[i] = static_cast<std::int16_t>(f.decode(image));
  }
  const auto mods = effectModFields();
  for (std::size_t i = 0; i < mods.size(); ++i)
    routeMember(routeOf(record.ModRoute, i), i) = static_cast<std::int16_t>(mods[i].decode(image));
  return true;
}

std::string_view Apply_Effect_Edit(std::span<std::uint8_t> image, int sound, FieldAddress address, int value) {
  const EffectField& conf = effectConfigurationField();
  // A configuration edit matches whatever the sound and rewrites only the configuration bits.
  if (address == conf.address) {
    conf.encode(image, std::clamp(value, conf.min, conf.max));
    return conf.name;
  }
  const int configuration = conf.decode(image);
  const auto fields = effectFields(configuration);
  if (fields.empty()) return {};
  // Modulation routes match only with sound 0 and are checked before the bus rows.
  if (sound == 0) {
    for (const auto& m : effectModFields()) {
      if (m.address != address) continue;
      m.encode(image, std::clamp(value, m.min, m.max));
      return m.name;
    }
  }
  for (const auto& f : fields) {
    // The type is read from the image itself, so an earlier type edit to the same image already
    // selects the variant.
    if (f.sound() != sound || !f.appliesTo(typeValueOf(fields, f, image))) continue;
    if (f.address == address) {
      if (!f.tensUnits()) {
        f.encode(image, std::clamp(value, f.min, f.max));
      } else {
        const int units = readStored(image, f.unitsBit, f.unitsWidth);
        // On the tens pot the value is the tens digit and the stored units stay: with max 99,
        // value 4 and units 6 the row becomes 46, and a value of 12 is first cut to 9.
        f.encode(image, std::clamp(std::clamp(value, 0, f.max / 10) * 10 + units, f.min, f.max));
      }
      return f.name;
    }
    if (f.tensUnits() && address == FieldAddress{f.address.function, f.address.page, f.unitsPot}) {
      const int tens = readStored(image, f.bit, f.width);
      // On the units pot the stored tens stay: tens 4 and value 8 give 48, which is then held
      // within the row's range.
      f.encode(image, std::clamp(tens * 10 + std::clamp(value, 0, 9), f.min, f.max));
      return f.name;
    }
  }
  return {};
}

// Low values 0..5 read "30 Hz".."180 Hz"; high values 0..7 read "3 kHz".."10 kHz".
std::string eqLowFrequencyText(int value) { return std::to_string(30 + 30 * value) + " Hz"; }
std::string eqHighFrequencyText(int value) { return std::to_string(value + 3) + " kHz"; }

}  // namespace vantor
