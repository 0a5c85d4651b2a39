#include "model/names/builtin_names.h"

namespace vantor::names {

std::span<const std::string_view> builtinList(ListKind kind, TableSet set, int number) {
  for (const BuiltinList& list : builtinLists()) {
    if (list.kind == kind && list.set == set && list.number == number) return list.names;
  }
  return {};
}

}  // namespace vantor::names
