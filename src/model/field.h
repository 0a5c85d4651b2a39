#pragma once
// One row of a record layout: where a field of a record sits in the dump's bit
// stream, how its value is stored, its legal range and its edit address. The
// codecs, the editors, the virtual instrument and the JSON export all read the
// same rows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/packing.h"

namespace vantor {

// Function, page and pot of the edit-parameter message that changes a field.
// The mode comes with the record kind (0 global, 1 mix, 2 program, 3 effects);
// sound and channel come from where the field is edited.
struct FieldAddress {
  int function = -1;  // -1: the field has no edit address
  int page = 0;
  int pot = 0;
  constexpr bool valid() const { return function >= 0; }
  friend constexpr bool operator==(const FieldAddress&, const FieldAddress&) = default;
};
inline constexpr FieldAddress kNoAddress{};

// How the range guard before packing generated programs treats a field.
enum class LimitKind : std::uint8_t {
  None,        // left alone
  Upper,       // above hi: hi (no lower limit)
  Clamp,       // into lo..hi
  ZeroAbove,   // above hi: 0
  WaveNumber,  // below the number of waves of the record's wave group
  DrumNumber,  // below the number of drum waves of the drum's group
};

// A field of the plain record type R, held as a 16-bit signed integer.
template <typename R>
struct RecordField {
  std::string_view name;  // as in the record: "FilterFreq", "Mod[2].Level"
  int bit;                // first stream bit, relative to the layout's start
  int width;              // bits
  int offset;             // stored = value + offset
  int min, max;           // legal range of the value as held in the record
  FieldAddress address;
  std::uint16_t member;   // byte offset of the int16 inside R
  LimitKind limit = LimitKind::None;
  int limitLo = 0, limitHi = 0;
  // Two's complement: a stored value above this limit is the value minus
  // 2^width (0: not a two's-complement field).
  int twosAbove = 0;

  std::int16_t& ref(R& r) const {
    return *reinterpret_cast<std::int16_t*>(reinterpret_cast<char*>(&r) + member);
  }
  int get(const R& r) const {
    return *reinterpret_cast<const std::int16_t*>(reinterpret_cast<const char*>(&r) + member);
  }
  void set(R& r, int value) const { ref(r) = static_cast<std::int16_t>(value); }

  // The value as it stands in the stream.
  int read(std::span<const std::uint8_t> block, int base) const {
    const int stored = static_cast<int>(readBitsFast(block, base + bit, width));
    if (twosAbove > 0 && stored > twosAbove) return stored - (1 << width);
    return stored - offset;
  }
  template <std::size_t N>
  int read(const BitBlock<N>& block, int base) const {
    const int stored = static_cast<int>(block.get(base + bit, width));
    if (twosAbove > 0 && stored > twosAbove) return stored - (1 << width);
    return stored - offset;
  }
  template <std::size_t N>
  void write(BitBlock<N>& block, int base, const R& r) const {
    block.put(base + bit, width, static_cast<std::int64_t>(get(r)) + offset);
  }
  // Value plus offset, cut to the field's width: never spills into a neighbour.
  void write(std::span<std::uint8_t> block, int base, const R& r) const {
    writeBitsFast(block, base + bit, width, static_cast<std::int64_t>(get(r)) + offset);
  }
};

// The row of `fields` with this name, or nullptr.
template <typename R>
const RecordField<R>* findField(std::span<const RecordField<R>> fields, std::string_view name) {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// The row of `fields` with this name; a name no row has is a fault of the
// program and throws std::logic_error naming it, in every build.
template <typename R>
const RecordField<R>& requireField(std::span<const RecordField<R>> fields, std::string_view name) {
  if (const RecordField<R>* f = findField(fields, name)) return *f;
  throw std::logic_error("no record field named \"" + std::string(name) + "\"");
}

// The row of `fields` edited by this address, or nullptr.
template <typename R>
const RecordField<R>* fieldAtAddress(std::span<const RecordField<R>> fields, FieldAddress a) {
  if (!a.valid()) return nullptr;
  for (const auto& f : fields)
    if (f.address == a) return &f;
  return nullptr;
}

// Applies a limit rule to one value.
int applyLimit(LimitKind kind, int lo, int hi, int value);

}  // namespace vantor
