#pragma once
// The bank organizer's two lists: the source (a bank or library file as
// opened) and the destination (built by copying entries into it). Each list
// holds records of one kind with their list lines, and a modified mark that
// every change sets. The window draws the lists and routes the user's
// gestures here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

// What the organizer holds: programs, mixes or effect library records; None
// before the first open.
enum class OrganKind { None, Programs, Mixes, Effects };

// The window's caption for a kind ("Organize Programs", ...; "Organize" for None).
std::string organizerCaption(OrganKind kind);

struct OrganEntry {
  std::string name;    // the name part of the line: ten characters, or an effect's description
  SysexString record;  // as read or dropped: 408, 166 or 168 bytes
};

enum class OrganSide { Source = 0, Destination = 1 };

// The file text of a save and the dialog it is offered through.
struct OrganSave {
  SysexString text;
  const char* filter;
  const char* defaultExtension;
};

class OrganizerModel {
 public:
  OrganKind kind() const { return kind_; }
  const std::vector<OrganEntry>& entries(OrganSide side) const { return list(side).entries; }
  std::size_t size(OrganSide side) const { return list(side).entries.size(); }
  bool modified(OrganSide side) const { return list(side).modified; }
  // A list was written to a file: its mark is cleared.
  void markSaved(OrganSide side) { list(side).modified = false; }
  // Either list changed since it was opened or cleared.
  bool anyModified() const { return modified(OrganSide::Source) || modified(OrganSide::Destination); }

  // The line of entry `index`: its position as three digits, two blanks, the name part.
  std::string line(OrganSide side, std::size_t index) const;

  // Whether a file may be opened as `kind`: programs ".qlp" or a 52224-byte
  // bank, mixes ".qlm" or a 16600-byte bank, effects ".lfx"; every record
  // taken must be framed as the instrument's message.
  static bool accepts(OrganKind kind, const std::filesystem::path& path, std::string_view data);
  // Opens the file into the source list (false, nothing changed, when it is
  // not accepted). Another kind than before empties the destination first.
  // The source's mark is cleared.
  bool open(OrganKind kind, const std::filesystem::path& path, std::string_view data);

  // Drag inside one list: entries `from` and `to` change places (the
  // positions keep their numbers). The destination swaps only with more than
  // one entry. False when nothing changed.
  bool swap(OrganSide side, std::size_t from, std::size_t to);
  // Drop into the destination: source entry `index` is appended; ignored (false)
  // once the destination holds a bank (128 programs or effects, 100 mixes).
  bool copyToDestination(std::size_t index);
  std::size_t capacity() const;
  // "&Delete": removes a destination entry; the following ones move up.
  bool remove(std::size_t index);
  // "Clear Bank": empties the destination and clears its mark.
  void clearDestination();
  // "Fill with Blanks": initial programs ("IniProgram") or mixes
  // ("InitialMix") up to a full bank; effects are not filled.
  void fillWithBlanks(int qsModel);
  // Renames an entry: programs and mixes in their records (ten characters),
  // effects in their 85-character description.
  bool rename(OrganSide side, std::size_t index, std::string_view text);

  // The save of a list: programs and mixes re-headed to user dumps numbered
  // by position (a bank's filter for a whole bank, else the library's);
  // effects as stored. Nothing for an empty list.
  std::optional<OrganSave> saveText(OrganSide side) const;

  // "Dump selected to QS": the dump of source entry `index` to hear in the
  // edit buffer (a program or mix record, an effect entry's effects dump), or
  // nothing for a record of the wrong length.
  std::optional<SysexString> auditionRecord(std::size_t index) const;

 private:
  struct List {
    std::vector<OrganEntry> entries;
    bool modified = false;
  };
  List& list(OrganSide side) { return lists_[static_cast<int>(side)]; }
  const List& list(OrganSide side) const { return lists_[static_cast<int>(side)]; }
  DumpKind dumpKind() const;
  OrganEntry entryOf(const SysexString& record) const;

  OrganKind kind_ = OrganKind::None;
  List lists_[2];
};

}  // namespace vantor::files
