/*
 * Builds and guards the per-bank program and mix name lists. forModel first puts a number list in
 * all 22 banks of each array, then overwrites banks 1..4 with the model's preset names, which come
 * from the built-in tables through presetTableSet. The getters and setters check bank and slot
 * with inRange. An out-of-range read returns a reference to a shared empty object, and an
 * out-of-range write changes nothing and returns false.
 */
#include "model/names/bank_name_lists.h"

namespace vantor::names {
namespace {

// These live in static storage, so the getters can return const references to them for any
// out-of-range bank or slot.
const std::string kNoName;
const NameList kNoNames;

bool inRange(int value, int count) { return value >= 0 && value < count; }

// Builds the numbers 0..count-1 through numberText; count 3 gives "00", "01", "02".
NameList numberList(int count) {
  NameList list;
  list.reserve(count);
  for (int n = 0; n < count; ++n) list.push_back(numberText(n));
  return list;
}

// Banks outside 1..4 return empty without looking at the built-ins. Otherwise the string_view span
// is copied into owned strings, and the result is empty when the table set has no such list.
NameList presetNames(ListKind kind, int model, int bank) {
  if (bank < kFirstPresetBank || bank > kLastPresetBank) return {};
  const auto names = builtinList(kind, presetTableSet(model), bank);
  return NameList(names.begin(), names.end());
}

const NameList& listAt(const std::array<NameList, kBankListCount>& lists, int bank) {
  return inRange(bank, kBankListCount) ? lists[bank] : kNoNames;
}

const std::string& entryAt(const NameList& list, int slot) {
  return inRange(slot, static_cast<int>(list.size())) ? list[slot] : kNoName;
}

// Never grows a list: the slot must lie inside the current size, so writing slot 5 of an empty
// bank fails.
bool setEntry(std::array<NameList, kBankListCount>& lists, int bank, int slot, std::string name) {
  if (!inRange(bank, kBankListCount)) return false;
  NameList& list = lists[bank];
  if (!inRange(slot, static_cast<int>(list.size()))) return false;
  list[slot] = std::move(name);
  return true;
}

}  // namespace

NameList defaultProgramNumberList() { return numberList(kProgramsPerBank); }
NameList defaultMixNumberList() { return numberList(kMixesPerBank); }

NameList presetProgramNames(int model, int bank) {
  return presetNames(ListKind::Programs, model, bank);
}

NameList presetMixNames(int model, int bank) { return presetNames(ListKind::Mixes, model, bank); }

BankNameLists BankNameLists::forModel(int model) {
  BankNameLists lists;
  // fill copies the number list into every bank, so banks 0 and 5..21 keep plain numbers.
  lists.programs_.fill(defaultProgramNumberList());
  lists.mixes_.fill(defaultMixNumberList());
  for (int bank = kFirstPresetBank; bank <= kLastPresetBank; ++bank) {
    // If the model's table set has no list for this bank, the bank ends up empty rather than
    // numbered.
    lists.programs_[bank] = presetProgramNames(model, bank);
    lists.mixes_[bank] = presetMixNames(model, bank);
  }
  return lists;
}

const NameList& BankNameLists::programNames(int bank) const { return listAt(programs_, bank); }
const NameList& BankNameLists::mixNames(int bank) const { return listAt(mixes_, bank); }

const std::string& BankNameLists::programName(int bank, int slot) const {
  return entryAt(programNames(bank), slot);
}

const std::string& BankNameLists::mixName(int bank, int slot) const {
  return entryAt(mixNames(bank), slot);
}

// Any length is accepted, empty included; setProgramName then only reaches slots inside the new
// length.
bool BankNameLists::setProgramNames(int bank, NameList names) {
  if (!inRange(bank, kBankListCount)) return false;
  programs_[bank] = std::move(names);
  return true;
}

bool BankNameLists::setMixNames(int bank, NameList names) {
  if (!inRange(bank, kBankListCount)) return false;
  mixes_[bank] = std::move(names);
  return true;
}

bool BankNameLists::setProgramName(int bank, int slot, std::string name) {
  return setEntry(programs_, bank, slot, std::move(name));
}

bool BankNameLists::setMixName(int bank, int slot, std::string name) {
  return setEntry(mixes_, bank, slot, std::move(name));
}

}  // namespace vantor::names
