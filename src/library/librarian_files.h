#pragma once
// What the program, mix and effects librarians read and change on disk: the
// entries of one listed file (a library, a bank or a dump-all file), the
// records' names, and the edits of a library file (append, rename, delete),
// each of which rewrites only the bytes of its own entry, atomically.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"
#include "library/list_files.h"

namespace vantor::files {

// An effects library file holds at most this many entries.
inline constexpr std::size_t kEffectLibraryLimit = 128;

DumpKind dumpKindOf(LibrarianKind kind);

// The ten-character name of a program or mix dump (blanks kept); read from
// the packed name bits only, so a long list is named quickly.
std::string recordName(DumpKind kind, std::string_view record);
// The record with its name replaced (ten characters, a character outside
// 32..127 as a blank); every other bit stays as it was. Nothing for a record
// that is not a complete program or mix dump.
std::optional<SysexString> renamedRecord(DumpKind kind, std::string_view record, std::string_view name);

// One entry of a listed file.
struct LibrarianEntry {
  std::string text;      // the name (programs, mixes), description or slot number (effects)
  SysexString record;    // the dump, exactly as stored
  std::size_t offset;    // where the entry starts in the file
  std::size_t size;      // its bytes in the file (description included)
};

struct LibrarianRead {
  enum class Status {
    Read,        // the entries are listed
    Missing,     // the file is gone
    Unreadable,  // it exists but cannot be read
    Refused,     // neither a library of the kind nor a bank or dump-all file
  };
  Status status = Status::Read;
  std::vector<LibrarianEntry> entries;
  // One line for each record that was left out ("Record 4 (at byte 1224) is
  // not a complete program dump."); the good ones are listed.
  std::vector<std::string> damaged;
  // A library file: new entries may be added and entries changed.
  bool library = false;
  // Entries past the effects library's 128 are not listed.
  std::size_t notListed = 0;
};

// Reads one file as the librarian of `kind` lists it: a library file by its
// extension, walked message by message (a damaged record is named and
// skipped, the next one is still found); a bank by its exact length; the
// kind's block of a dump-all file. Nothing is ever written.
LibrarianRead readLibrarianFile(DumpKind kind, const std::filesystem::path& path);
LibrarianRead parseLibrarianData(DumpKind kind, const std::filesystem::path& path, std::string_view data);

// The library record that adds `record`: the dump itself, or for effects the
// description padded to 85 characters followed by the dump.
SysexString libraryRecordFor(DumpKind kind, std::string_view record, std::string_view description = {});

// Replaces the bytes of `entry` in the library file at `path` with
// `replacement` (empty: the entry is removed). The file is read again first;
// when the entry's bytes are no longer where they were (the file changed on
// disk) nothing is written. Every other byte stays as it was. Returns the
// error text, or nothing when done.
std::optional<std::string> replaceLibraryEntry(const std::filesystem::path& path,
                                               const LibrarianEntry& entry,
                                               std::string_view replacement);
// Renames an entry: a program's or mix's name inside its dump, an effect's
// 85-character description.
std::optional<std::string> renameLibraryEntry(DumpKind kind, const std::filesystem::path& path,
                                              const LibrarianEntry& entry, std::string_view name);

// Creates an empty library file (replacing one of that name). False with the
// error text when it cannot be written.
bool createLibraryFile(const std::filesystem::path& path, std::string* error = nullptr);

// The list of files one librarian shows, kept in its list file in the home
// folder ("qproglib.cfg", "qmixlib.cfg", "qfxlib.cfg").
class LibraryList {
 public:
  LibraryList(LibrarianKind kind, std::filesystem::path home);

  // Reads the list file (a missing one gives an empty list).
  void load();
  // Writes the list file; false with the error text when it cannot.
  bool save(std::string* error = nullptr) const;

  LibrarianKind kind() const { return kind_; }
  const std::vector<std::string>& paths() const { return paths_; }
  std::size_t size() const { return paths_.size(); }
  std::string displayName(std::size_t index) const;
  // The position of a path in the list, if it is there.
  std::optional<std::size_t> find(const std::string& path) const;

  // Adds a path (a path already listed is not added twice); its position.
  std::size_t add(const std::string& path);
  // Removes entry `index`; an empty file (0 bytes) is deleted from disk too.
  void remove(std::size_t index);

 private:
  LibrarianKind kind_;
  std::filesystem::path listFile_;
  std::vector<std::string> paths_;
};

// The library files of a list whose name ends with the kind's library
// extension: what the pop-up menu's "Add Program to Library" and "Add Cur Mix
// to Library" submenus offer (base name, path).
std::vector<std::pair<std::string, std::string>> libraryFilesForMenu(const LibraryList& list);

// Whether a file may be listed: its extension is the kind's library
// extension, or its length is the kind's bank or a dump-all file's.
bool acceptedForLibrarian(DumpKind kind, const std::filesystem::path& path);

}  // namespace vantor::files
