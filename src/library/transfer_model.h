#pragma once
// The SysEx transfer window's data: source banks (entry 0 the instrument's
// user bank as last received, then bank files loaded in this run) and
// selections (entry 0 empty, then library files added in this run), slot by
// slot, with the editing the window offers and the messages and files it
// makes of them. Programs in Program mode (128 slots), mixes in Mix mode (100).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

// The last 30 characters of a path, as the boxes list it.
std::string boxLabel(const std::filesystem::path& path);

// A slot's line: the number as two digits below 100 followed by two blanks,
// or three digits and one blank, then the record's name; an empty or
// incomplete slot shows the number part alone.
std::string transferLine(DumpKind kind, int slot, std::string_view record);

struct TransferBank {
  std::string label;
  std::vector<SysexString> records;  // the kind's slot count; empty string = empty slot
};

// What a selection's "Save As..." writes.
struct SelectionSave {
  enum class Kind { Nothing, Bank, Library, Single } kind = Kind::Nothing;
  SysexString text;  // the bank text (re-headed), the library text, or the single record
};

class TransferModel {
 public:
  explicit TransferModel(DumpKind kind);
  DumpKind kind() const { return kind_; }
  int slotCount() const;

  // Entry 0 of the source box: a copy of the user bank (the kind's stored dumps).
  void setUserBank(const std::vector<SysexString>& records);
  // Adds a loaded bank file; returns its entry.
  int addSourceBank(const std::string& label, std::vector<SysexString> records);
  // Adds a library's records into slots 0..N-1 of a new selection; returns its entry.
  int addSelection(const std::string& label, const std::vector<SysexString>& records);

  const std::vector<TransferBank>& sources() const { return sources_; }
  const std::vector<TransferBank>& selections() const { return selections_; }
  std::vector<std::string> sourceLines(int source) const;
  std::vector<std::string> selectionLines(int selection) const;
  bool selectionSlotComplete(int selection, int slot) const;

  // ">>>>>>": the chosen source slots (ascending) fill the selection from
  // `startSlot` on, stopping at the last slot. Returns the slot the
  // selection's highlight moves to.
  int copyToSelection(int source, const std::vector<int>& sourceSlots, int selection, int startSlot);
  // "<<<<<<": every complete selection record replaces the source record of the same slot.
  void moveToSource(int selection, int source);
  // "UP" / "DOWN": the slot and its neighbour exchange their records. Returns
  // the new highlight (the slot itself when there is no neighbour).
  int moveUp(int selection, int slot);
  int moveDown(int selection, int slot);
  // "REMOVE": empties the slot; returns the next slot (the last stays).
  int remove(int selection, int slot);
  // "CLEAR": empties every slot.
  void clear(int selection);

  // The messages "Dump Programs" / "Dump Source Bank" send: every complete
  // record re-headed for its user slot, in slot order.
  std::vector<std::pair<int, SysexString>> selectionMessages(int selection) const;
  std::vector<std::pair<int, SysexString>> sourceMessages(int source) const;
  // The slots of a source that hold no complete record.
  std::vector<int> missingSourceSlots(int source) const;
  // The source's bank text, re-headed; nothing when a slot is missing.
  std::optional<SysexString> sourceBankText(int source) const;
  SelectionSave selectionSave(int selection) const;

 private:
  bool validSource(int k) const { return k >= 0 && k < static_cast<int>(sources_.size()); }
  bool validSelection(int k) const { return k >= 0 && k < static_cast<int>(selections_.size()); }
  bool validSlot(int s) const { return s >= 0 && s < slotCount(); }
  bool complete(std::string_view record) const { return isRecordOf(kind_, record); }
  std::vector<std::pair<int, SysexString>> messagesOf(const TransferBank& bank) const;

  DumpKind kind_;
  std::vector<TransferBank> sources_;
  std::vector<TransferBank> selections_;
};

}  // namespace vantor::files
