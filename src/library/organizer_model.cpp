/*
 * Holds the organizer's source and destination lists for one kind at a time and carries out the
 * window's gestures on them. open() checks a file with accepts(), splits it into records and fills
 * the source. copyToDestination, remove, fillWithBlanks and clearDestination change only the
 * destination, while swap and rename work on either side. Every change sets the list's modified
 * mark. saveText and auditionRecord turn the entries back into file text or a single dump, using
 * the kind that the last open set.
 */
#include "library/organizer_model.h"

#include <cstdio>

#include "library/bank_lists.h"
#include "library/file_formats.h"
#include "model/mix.h"
#include "model/program.h"

namespace vantor::files {

std::string organizerCaption(OrganKind kind) {
  switch (kind) {
    case OrganKind::Programs: return "Organize Programs";
    case OrganKind::Mixes: return "Organize Mixes";
    case OrganKind::Effects: return "Organize Effects";
    case OrganKind::None: break;
  }
  return "Organize";
}

// Effects and the None state map onto their dump kinds here, with None falling back to programs so
// that the record helpers always get a valid kind.
DumpKind OrganizerModel::dumpKind() const {
  switch (kind_) {
    case OrganKind::Mixes: return DumpKind::Mix;
    case OrganKind::Effects: return DumpKind::Effects;
    default: return DumpKind::Program;
  }
}

std::string OrganizerModel::line(OrganSide side, std::size_t index) const {
  const auto& entries = list(side).entries;
  if (index >= entries.size()) return {};
  char number[24];
  // The number is zero-padded to three digits, so index 7 of "Strings   " reads "007  Strings   ".
  std::snprintf(number, sizeof number, "%03zu", index);
  return std::string(number) + "  " + entries[index].name;
}

namespace {

std::size_t organRecordSize(OrganKind kind) {
  switch (kind) {
    case OrganKind::Programs: return kProgramDumpLength;
    case OrganKind::Mixes: return kMixDumpLength;
    case OrganKind::Effects: return kEffectLibraryRecordSize;
    case OrganKind::None: break;
  }
  // None has no record size, so splitRecords gets 0 for it.
  return 0;
}

std::size_t organCapacity(OrganKind kind) {
  // A full bank holds 100 mixes, or 128 programs or effect records.
  return kind == OrganKind::Mixes ? 100 : 128;
}

// The records a file gives, whole records only; effects all, the others at
// most a bank. Nothing when a record is not framed.
std::optional<std::vector<SysexString>> recordsOf(OrganKind kind, std::string_view data) {
  const std::size_t size = organRecordSize(kind);
  // Effects pass 0 as the limit and programs and mixes pass their bank size, so a longer bank file
  // yields at most one bank.
  const std::size_t max = kind == OrganKind::Effects ? 0 : organCapacity(kind);
  auto records = splitRecords(data, size, max);
  for (const auto& r : records) {
    // An effect record begins with its description, so only the dump after it is checked for
    // framing.
    const std::string_view dump =
        kind == OrganKind::Effects ? std::string_view(r).substr(kEffectDescriptionSize) : std::string_view(r);
    if (!isFramedRecord(dump)) return std::nullopt;
  }
  return records;
}

}  // namespace

bool OrganizerModel::accepts(OrganKind kind, const std::filesystem::path& path, std::string_view data) {
  switch (kind) {
    case OrganKind::Programs:
      // A program file passes either by its extension or by being exactly one bank long; a ".syx"
      // file of 52224 bytes qualifies. Either way, each record must still be framed.
      if (!hasExtension(path, ".qlp") && data.size() != bankSize(DumpKind::Program)) return false;
      break;
    case OrganKind::Mixes:
      if (!hasExtension(path, ".qlm") && data.size() != bankSize(DumpKind::Mix)) return false;
      break;
    case OrganKind::Effects:
      // Effects have no bank-sized form, so they are recognised by extension alone.
      if (!hasExtension(path, ".lfx")) return false;
      break;
    case OrganKind::None: return false;
  }
  return recordsOf(kind, data).has_value();
}

OrganEntry OrganizerModel::entryOf(const SysexString& record) const {
  if (kind_ == OrganKind::Effects)
    return {record.substr(0, kEffectDescriptionSize), record};
  return {recordName(dumpKind(), record), record};
}

bool OrganizerModel::open(OrganKind kind, const std::filesystem::path& path, std::string_view data) {
  // A rejected file returns before any state is touched, so both lists and the kind stay as they
  // were.
  if (!accepts(kind, path, data)) return false;
  // The destination is kept when the same kind is reopened, which lets entries from several files
  // be collected into it.
  if (kind != kind_) {
    list(OrganSide::Destination) = List{};
    kind_ = kind;
  }
  List& source = list(OrganSide::Source);
  // Resetting the source also clears its modified mark.
  source = List{};
  // accepts() already showed that this split succeeds, so dereferencing the result below is backed
  // by that check.
  const auto records = recordsOf(kind, data);
  for (const auto& r : *records) source.entries.push_back(entryOf(r));
  return true;
}

bool OrganizerModel::swap(OrganSide side, std::size_t from, std::size_t to) {
  List& l = list(side);
  if (from == to || from >= l.entries.size() || to >= l.entries.size()) return false;
  if (side == OrganSide::Destination && l.entries.size() < 2) return false;
  std::swap(l.entries[from], l.entries[to]);
  l.modified = true;
  return true;
}

std::size_t OrganizerModel::capacity() const { return organCapacity(kind_); }

bool OrganizerModel::copyToDestination(std::size_t index) {
  const List& source = list(OrganSide::Source);
  List& dest = list(OrganSide::Destination);
  // The copy is refused once the destination reaches the kind's capacity, for example the 101st
  // mix.
  if (index >= source.entries.size() || dest.entries.size() >= capacity()) return false;
  dest.entries.push_back(source.entries[index]);
  dest.modified = true;
  return true;
}

bool OrganizerModel::remove(std::size_t index) {
  List& dest = list(OrganSide::Destination);
  if (index >= dest.entries.size()) return false;
  dest.entries.erase(dest.entries.begin() + static_cast<std::ptrdiff_t>(index));
  dest.modified = true;
  return true;
}

void OrganizerModel::clearDestination() { list(OrganSide::Destination) = List{}; }

void OrganizerModel::fillWithBlanks(int qsModel) {
  List& dest = list(OrganSide::Destination);
  if (kind_ != OrganKind::Programs && kind_ != OrganKind::Mixes) return;
  dest.modified = true;
  // For programs, the blank depends on the instrument model that is passed in.
  const SysexString blank = kind_ == OrganKind::Programs ? Init_Prog(qsModel) : Init_Mix();
  const std::string name = kind_ == OrganKind::Programs ? "IniProgram" : "InitialMix";
  while (dest.entries.size() < capacity()) dest.entries.push_back({name, blank});
}

bool OrganizerModel::rename(OrganSide side, std::size_t index, std::string_view text) {
  List& l = list(side);
  if (index >= l.entries.size()) return false;
  OrganEntry& e = l.entries[index];
  l.modified = true;
  if (kind_ == OrganKind::Effects) {
    // The description is padded or cut to the field width and then overwritten in place, so the
    // record keeps its length.
    const std::string description = fitText(text, kEffectDescriptionSize);
    e.record.replace(0, kEffectDescriptionSize, description);
    e.name = description;
    return true;
  }
  // If renaming the record fails, the old record is kept. The name is then read back from the
  // record, so the line shows what was actually stored.
  e.record = renamedRecord(dumpKind(), e.record, text).value_or(e.record);
  e.name = recordName(dumpKind(), e.record);
  return true;
}

std::optional<OrganSave> OrganizerModel::saveText(OrganSide side) const {
  const List& l = list(side);
  if (l.entries.empty()) return std::nullopt;
  OrganSave save{};
  if (kind_ == OrganKind::Effects) {
    // Effect records are written exactly as held, with no re-heading.
    for (const auto& e : l.entries) save.text += e.record;
    save.filter = "EFFECT Library (*.lfx)|*.lfx|";
    save.defaultExtension = "lfx";
    return save;
  }
  const DumpKind dk = dumpKind();
  for (std::size_t k = 0; k < l.entries.size(); ++k)
    save.text += reheadForUserSlot(dk, l.entries[k].record, static_cast<int>(k));
  // Only a full bank matches, for example 128 program records of 408 bytes giving 52224. Anything
  // shorter is offered as a library.
  const bool bank = save.text.size() == bankSize(dk);
  if (kind_ == OrganKind::Programs) {
    save.filter = bank ? "QS Program Bank (*.qbp)|*.qbp|QS Bank Sysex (*.syx)|*.syx|"
                       : "Program Library (*.qlp)|*.qlp|";
    save.defaultExtension = bank ? "qbp" : "qlp";
  } else {
    save.filter = bank ? "QS Mix Bank (*.qbm)|*.qbm|QS Bank Sysex (*.syx)|*.syx|"
                       : "Mix Library (*.qlm)|*.qlm|";
    save.defaultExtension = bank ? "qbm" : "qlm";
  }
  return save;
}

std::optional<SysexString> OrganizerModel::auditionRecord(std::size_t index) const {
  // Only source entries can be auditioned.
  const auto& entries = list(OrganSide::Source).entries;
  if (index >= entries.size()) return std::nullopt;
  const SysexString& r = entries[index].record;
  switch (kind_) {
    case OrganKind::Programs:
    case OrganKind::Mixes:
      if (!isRecordOf(dumpKind(), r)) return std::nullopt;
      return r;
    case OrganKind::Effects: {
      if (r.size() != kEffectLibraryRecordSize) return std::nullopt;
      // An effect is heard through its dump alone, with the description removed.
      SysexString dump = r.substr(kEffectDescriptionSize);
      if (!isRecordOf(DumpKind::Effects, dump)) return std::nullopt;
      return dump;
    }
    case OrganKind::None: break;
  }
  return std::nullopt;
}

}  // namespace vantor::files
