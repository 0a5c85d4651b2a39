/*
 * Keeps the transfer window's source banks and selections as fixed arrays of slots, with an empty
 * string standing for an empty slot. Loading functions fit incoming records to the slot count. The
 * copy and move operations move records between banks and return the slot to highlight. Output
 * functions re-head complete records for their user slots or build bank and library text. A record
 * counts only when it is complete for the window's kind, and every index is checked before use, so
 * a bad index does nothing.
 */
#include "library/transfer_model.h"

#include <algorithm>

#include "library/bank_lists.h"

namespace vantor::files {

std::string boxLabel(const std::filesystem::path& path) {
  const std::string text = path.string();
  // For example, a 45-character path shows only its last 30 characters.
  return text.size() > 30 ? text.substr(text.size() - 30) : text;
}

std::string transferLine(DumpKind kind, int slot, std::string_view record) {
  // From slot 100 on, the number has three digits, so it takes one blank instead of two to keep
  // the names lined up.
  std::string line = slot < 100 ? slotNumber(slot) + "  " : std::to_string(slot) + " ";
  if (isRecordOf(kind, record)) line += recordName(kind, record);
  return line;
}

// Any kind other than Mix is treated as Program. Entry 0 of each box starts as a full row of empty
// slots.
TransferModel::TransferModel(DumpKind kind) : kind_(kind == DumpKind::Mix ? DumpKind::Mix : DumpKind::Program) {
  sources_.push_back({"USER BANK", std::vector<SysexString>(static_cast<std::size_t>(slotCount()))});
  selections_.push_back({"LIBRARY", std::vector<SysexString>(static_cast<std::size_t>(slotCount()))});
}

int TransferModel::slotCount() const { return static_cast<int>(shapeOf(kind_).bankSlots); }

namespace {
std::vector<SysexString> fitted(std::vector<SysexString> records, int count) {
  // Extra records are dropped, and a short list is padded with empty slots.
  records.resize(static_cast<std::size_t>(count));
  return records;
}
}  // namespace

void TransferModel::setUserBank(const std::vector<SysexString>& records) {
  sources_[0].records = fitted(records, slotCount());
}

int TransferModel::addSourceBank(const std::string& label, std::vector<SysexString> records) {
  sources_.push_back({label, fitted(std::move(records), slotCount())});
  return static_cast<int>(sources_.size()) - 1;
}

int TransferModel::addSelection(const std::string& label, const std::vector<SysexString>& records) {
  TransferBank bank{label, std::vector<SysexString>(static_cast<std::size_t>(slotCount()))};
  const std::size_t n = std::min(records.size(), bank.records.size());
  for (std::size_t k = 0; k < n; ++k)
    if (complete(records[k])) bank.records[k] = records[k];
  selections_.push_back(std::move(bank));
  return static_cast<int>(selections_.size()) - 1;
}

std::vector<std::string> TransferModel::sourceLines(int source) const {
  std::vector<std::string> lines;
  if (!validSource(source)) return lines;
  for (int k = 0; k < slotCount(); ++k) lines.push_back(transferLine(kind_, k, sources_[source].records[k]));
  return lines;
}

std::vector<std::string> TransferModel::selectionLines(int selection) const {
  std::vector<std::string> lines;
  if (!validSelection(selection)) return lines;
  for (int k = 0; k < slotCount(); ++k)
    lines.push_back(transferLine(kind_, k, selections_[selection].records[k]));
  return lines;
}

bool TransferModel::selectionSlotComplete(int selection, int slot) const {
  return validSelection(selection) && validSlot(slot) && complete(selections_[selection].records[slot]);
}

int TransferModel::copyToSelection(int source, const std::vector<int>& sourceSlots, int selection,
                                   int startSlot) {
  if (!validSource(source) || !validSelection(selection)) return 0;
  // An invalid start slot falls back to slot 0.
  int s = validSlot(startSlot) ? startSlot : 0;
  std::vector<int> chosen = sourceSlots;
  // Source slots are copied in ascending order whatever order they were chosen in. A slot listed
  // twice is copied twice.
  std::sort(chosen.begin(), chosen.end());
  for (int j : chosen) {
    if (!validSlot(j)) continue;
    selections_[selection].records[s] = sources_[source].records[j];
    // Copying stops at the last slot. With 128 slots, a start of 126 and chosen {3, 5, 9}, slot 3
    // goes to 126 and slot 5 to 127, slot 9 is dropped, and 127 is returned.
    if (s == slotCount() - 1) break;
    ++s;
  }
  // The return value is the slot after the last one written (or the last slot itself), and the
  // start slot when nothing was copied.
  return s;
}

void TransferModel::moveToSource(int selection, int source) {
  if (!validSource(source) || !validSelection(selection)) return;
  for (int k = 0; k < slotCount(); ++k)
    if (complete(selections_[selection].records[k]))
      sources_[source].records[k] = selections_[selection].records[k];
}

int TransferModel::moveUp(int selection, int slot) {
  if (!validSelection(selection) || !validSlot(slot) || slot == 0) return slot;
  std::swap(selections_[selection].records[slot], selections_[selection].records[slot - 1]);
  return slot - 1;
}

int TransferModel::moveDown(int selection, int slot) {
  if (!validSelection(selection) || !validSlot(slot) || slot == slotCount() - 1) return slot;
  std::swap(selections_[selection].records[slot], selections_[selection].records[slot + 1]);
  return slot + 1;
}

int TransferModel::remove(int selection, int slot) {
  if (!validSelection(selection) || !validSlot(slot)) return slot;
  selections_[selection].records[slot].clear();
  // The highlight moves to the next slot but stays on the last one.
  return std::min(slot + 1, slotCount() - 1);
}

void TransferModel::clear(int selection) {
  if (!validSelection(selection)) return;
  for (auto& r : selections_[selection].records) r.clear();
}

std::vector<std::pair<int, SysexString>> TransferModel::messagesOf(const TransferBank& bank) const {
  std::vector<std::pair<int, SysexString>> out;
  for (int k = 0; k < slotCount(); ++k)
    if (complete(bank.records[k])) out.emplace_back(k, reheadForUserSlot(kind_, bank.records[k], k));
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
  for (int k = 0; k < slotCount(); ++k)
    if (!complete(sources_[source].records[k])) missing.push_back(k);
  return missing;
}

std::optional<SysexString> TransferModel::sourceBankText(int source) const {
  if (!validSource(source)) return std::nullopt;
  // buildBankText decides whether a bank can be made from these slots.
  return buildBankText(kind_, sources_[source].records);
}

SelectionSave TransferModel::selectionSave(int selection) const {
  SelectionSave save;
  if (!validSelection(selection)) return save;
  std::vector<SysexString> records;
  // The complete records are gathered in slot order, and gaps are closed up.
  for (const auto& r : selections_[selection].records)
    if (complete(r)) records.push_back(r);
  if (records.empty()) return save;
  // A bank needs every slot to be complete. A single complete record is saved on its own, and any
  // other count is saved as a library.
  if (records.size() == static_cast<std::size_t>(slotCount())) {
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
