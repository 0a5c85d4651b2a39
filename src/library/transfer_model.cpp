#include "library/transfer_model.h"

#include <algorithm>

#include "library/bank_lists.h"

namespace vantor::files {

std::string boxLabel(const std::filesystem::path& path) {
  const std::string text = path.string();
  return text.size() > 30 ? text.substr(text.size() - 30) : text;
}

std::string transferLine(DumpKind kind, int slot, std::string_view record) {
  std::string line = slot < 100 ? slotNumber(slot) + "  " : std::to_string(slot) + " ";
  if (isRecordOf(kind, record)) line += recordName(kind, record);
  return line;
}

TransferModel::TransferModel(DumpKind kind) : kind_(kind == DumpKind::Mix ? DumpKind::Mix : DumpKind::Program) {
  sources_.push_back({"USER BANK", std::vector<SysexString>(static_cast<std::size_t>(slots()))});
  selections_.push_back({"LIBRARY", std::vector<SysexString>(static_cast<std::size_t>(slots()))});
}

int TransferModel::slots() const { return static_cast<int>(kindInfo(kind_).bankSlots); }

namespace {
std::vector<SysexString> fitted(std::vector<SysexString> records, int slots) {
  records.resize(static_cast<std::size_t>(slots));
  return records;
}
}  // namespace

void TransferModel::setUserBank(const std::vector<SysexString>& records) {
  sources_[0].slots = fitted(records, slots());
}

int TransferModel::addSourceBank(const std::string& label, std::vector<SysexString> records) {
  sources_.push_back({label, fitted(std::move(records), slots())});
  return static_cast<int>(sources_.size()) - 1;
}

int TransferModel::addSelection(const std::string& label, const std::vector<SysexString>& records) {
  TransferBank bank{label, std::vector<SysexString>(static_cast<std::size_t>(slots()))};
  const std::size_t n = std::min(records.size(), bank.slots.size());
  for (std::size_t k = 0; k < n; ++k)
    if (complete(records[k])) bank.slots[k] = records[k];
  selections_.push_back(std::move(bank));
  return static_cast<int>(selections_.size()) - 1;
}

std::vector<std::string> TransferModel::sourceLines(int source) const {
  std::vector<std::string> lines;
  if (!validSource(source)) return lines;
  for (int k = 0; k < slots(); ++k) lines.push_back(transferLine(kind_, k, sources_[source].slots[k]));
  return lines;
}

std::vector<std::string> TransferModel::selectionLines(int selection) const {
  std::vector<std::string> lines;
  if (!validSelection(selection)) return lines;
  for (int k = 0; k < slots(); ++k)
    lines.push_back(transferLine(kind_, k, selections_[selection].slots[k]));
  return lines;
}

bool TransferModel::selectionSlotComplete(int selection, int slot) const {
  return validSelection(selection) && validSlot(slot) && complete(selections_[selection].slots[slot]);
}

int TransferModel::copyToSelection(int source, const std::vector<int>& sourceSlots, int selection,
                                   int startSlot) {
  if (!validSource(source) || !validSelection(selection)) return 0;
  int s = validSlot(startSlot) ? startSlot : 0;
  std::vector<int> chosen = sourceSlots;
  std::sort(chosen.begin(), chosen.end());
  for (int j : chosen) {
    if (!validSlot(j)) continue;
    selections_[selection].slots[s] = sources_[source].slots[j];
    if (s == slots() - 1) break;
    ++s;
  }
  return s;
}

void TransferModel::moveToSource(int selection, int source) {
  if (!validSource(source) || !validSelection(selection)) return;
  for (int k = 0; k < slots(); ++k)
    if (complete(selections_[selection].slots[k]))
      sources_[source].slots[k] = selections_[selection].slots[k];
}

int TransferModel::moveUp(int selection, int slot) {
  if (!validSelection(selection) || !validSlot(slot) || slot == 0) return slot;
  std::swap(selections_[selection].slots[slot], selections_[selection].slots[slot - 1]);
  return slot - 1;
}

int TransferModel::moveDown(int selection, int slot) {
  if (!validSelection(selection) || !validSlot(slot) || slot == slots() - 1) return slot;
  std::swap(selections_[selection].slots[slot], selections_[selection].slots[slot + 1]);
  return slot + 1;
}

int TransferModel::remove(int selection, int slot) {
  if (!validSelection(selection) || !validSlot(slot)) return slot;
  selections_[selection].slots[slot].clear();
  return std::min(slot + 1, slots() - 1);
}

void TransferModel::clear(int selection) {
  if (!validSelection(selection)) return;
  for (auto& r : selections_[selection].slots) r.clear();
}

std::vector<std::pair<int, SysexString>> TransferModel::messagesOf(const TransferBank& bank) const {
  std::vector<std::pair<int, SysexString>> out;
  for (int k = 0; k < slots(); ++k)
    if (complete(bank.slots[k])) out.emplace_back(k, reheadForUserSlot(kind_, bank.slots[k], k));
  return out;
}

std::vector<std::pair<int, SysexString>> TransferModel::selectionMessages(int selection) const {
  if (!validSelection(selection)) return {};
  return messagesOf(selections_[selection]);
}

std::vector<std::pair<int, SysexString>> TransferModel::sourceMessages(int source) const {
  if (!validSource(source)) return {};
  return messagesOf(sources_[source]);
}

std::vector<int> TransferModel::missingSourceSlots(int source) const {
  std::vector<int> missing;
  if (!validSource(source)) return missing;
  for (int k = 0; k < slots(); ++k)
    if (!complete(sources_[source].slots[k])) missing.push_back(k);
  return missing;
}

std::optional<SysexString> TransferModel::sourceBankText(int source) const {
  if (!validSource(source)) return std::nullopt;
  return buildBankText(kind_, sources_[source].slots);
}

SelectionSave TransferModel::selectionSave(int selection) const {
  SelectionSave save;
  if (!validSelection(selection)) return save;
  std::vector<SysexString> records;
  for (const auto& r : selections_[selection].slots)
    if (complete(r)) records.push_back(r);
  if (records.empty()) return save;
  if (records.size() == static_cast<std::size_t>(slots())) {
    save.kind = SelectionSave::Kind::Bank;
    save.text = *buildBankText(kind_, records);
  } else if (records.size() == 1) {
    save.kind = SelectionSave::Kind::Single;
    save.text = records.front();
  } else {
    save.kind = SelectionSave::Kind::Library;
    save.text = joinRecords(records);
  }
  return save;
}

}  // namespace vantor::files
