#include "model/names/builtin_names.h"

#include <deque>
#include <vector>

#include "model/names/builtin_names_data.h"

namespace vantor::names {
namespace {

// The lists with their changes applied, built once on first use.
struct Resolved {
  std::deque<std::vector<std::string_view>> changedCopies;
  std::vector<BuiltinList> lists;

  Resolved() {
    for (const ListSpec& spec : builtinListSpecs()) {
      std::span<const std::string_view> names = spec.names;
      if (!spec.changes.empty()) {
        auto& copy = changedCopies.emplace_back(names.begin(), names.end());
        for (const NameChange& change : spec.changes) {
          if (change.position < copy.size()) copy[change.position] = change.name;
        }
        names = copy;
      }
      lists.push_back({spec.kind, spec.set, spec.number, names});
    }
  }
};

const Resolved& resolved() {
  static const Resolved instance;
  return instance;
}

}  // namespace

std::span<const BuiltinList> builtinLists() { return resolved().lists; }

std::span<const std::string_view> builtinList(ListKind kind, TableSet set, int number) {
  for (const BuiltinList& list : builtinLists()) {
    if (list.kind == kind && list.set == set && list.number == number) return list.names;
  }
  return {};
}

}  // namespace vantor::names
