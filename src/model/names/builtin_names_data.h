#pragma once
// How the generated data describes the built-in lists: each list rests on one
// explicit array, and a list shared with another table set names the entries
// it changes there.

#include <cstddef>
#include <span>
#include <string_view>

#include "model/names/builtin_names.h"

namespace vantor::names {

struct NameChange {
  std::size_t position;
  std::string_view name;
};

struct ListSpec {
  ListKind kind;
  TableSet set;
  int number;
  std::span<const std::string_view> names;  // the explicit list this one rests on
  std::span<const NameChange> changes;      // entries replaced in it
};

// Every built-in list, in data-file order (generated).
std::span<const ListSpec> builtinListSpecs();

}  // namespace vantor::names
