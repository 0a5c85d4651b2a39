/*
 * Turns the generated ListSpec entries into BuiltinList views, once, on the first call. A spec
 * without changes keeps pointing at its own array. A spec with changes gets a private copy with
 * those positions replaced. builtinList then scans all lists linearly for a matching kind, set and
 * number.
 */
#include "model/names/builtin_names.h"

#include <deque>
#include <vector>

#include "model/names/builtin_names_data.h"

namespace vantor::names {
namespace {

// The lists with their changes applied, built once on first use.
struct Resolved {
  // A deque never moves existing elements on emplace_back, so the spans stored in lists stay
  // valid.
  std::deque<std::vector<std::string_view>> changedCopies;
  std::vector<BuiltinList> lists;

  Resolved() {
    for (const ListSpec& source : builtinListSpecs()) {
      std::span<const std::string_view> names = source.names;
      if (!source.changes.empty()) {
        auto& copy = changedCopies.emplace_back(names.begin(), names.end());
        for (const NameChange& change : source.changes) {
          // A change whose position lies past the list's end is skipped.
          if (change.position < copy.size()) copy[change.position] = change.name;
        }
        names = copy;
      }
      lists.push_back({source.kind, source.set, source.number, names});
    }
  }
};

const Resolved& resolved() {
  // A function-local static is built on the first call, and its initialisation is thread-safe.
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
