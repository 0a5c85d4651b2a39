#pragma once
// The name lists built into the program, one set per table set of the model
// families. The lists themselves are data (data/model_names.txt, compiled in
// through the generated builtin_names_data.cpp); this header only finds them.

#include <cstdint>
#include <span>
#include <string_view>

namespace vantor::names {

// The table sets. The wave and drum tables exist in all five; the preset name
// tables in 7, 6, 5 and 4 (the QS6.1 plays the QS7/QS8 presets).
enum class TableSet : std::uint8_t { Set7, Set61, Set6, Set5, Set4 };

enum class ListKind : std::uint8_t {
  WaveGroups,  // wave group names
  Wave,        // the waves of one wave group (number = group)
  DrumGroups,  // drum group names
  Drum,        // the drum waves of one drum group (number = drum group)
  Programs,    // a preset program bank (number = bank 1..4)
  Mixes,       // a preset mix bank (number = bank 1..4)
};

struct BuiltinList {
  ListKind kind;
  TableSet set;
  int number;  // 0 for the group-name lists
  std::span<const std::string_view> names;
};

// Every built-in list, in data-file order.
std::span<const BuiltinList> builtinLists();

// One built-in list, or an empty span when the set has no such list (an open
// group, a group number out of range, a preset bank out of 1..4).
std::span<const std::string_view> builtinList(ListKind kind, TableSet set, int number = 0);

}  // namespace vantor::names
