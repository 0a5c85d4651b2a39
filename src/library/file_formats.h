#pragma once
// The file kinds made of dump messages: single program, mix and effect files,
// the mix-with-programs file, program/mix/effect banks and libraries, the
// effect library's described records, and the acceptance rules (with their
// warning lines) of the load dialogs.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

inline constexpr std::size_t kDumpAllSize = 79479;
inline constexpr std::size_t kMixWithProgramsSize = 6777;
inline constexpr std::size_t kMixWithProgramsChannels = 16;
inline constexpr std::size_t kEffectDescriptionSize = 85;
inline constexpr std::size_t kEffectLibraryRecordSize = kEffectDescriptionSize + kEffectsDumpLength;

// The title of every warning and information box of the file layer.
inline constexpr const char* kMessageTitle = "Vantor 32";

// True when the file name ends with `extension` (".qsp"), in any case.
bool hasExtension(const std::filesystem::path& path, std::string_view extension);

// --- single files -----------------------------------------------------------

// The record of a single program (408), mix (166) or effect (83) file, or
// nothing when the file has another length or is not a framed message (the
// dialog is then shown again, or the file ignored, without a message).
std::optional<SysexString> acceptSingleFile(DumpKind kind, std::string_view data);

// The loaded program as sent to the edit buffer: F0 00 00 0E 0E 02, the edit
// buffer number (0 program mode, 1..16 the mix channel's program), then the
// file's bytes 7..407.
SysexString programForEditBuffer(std::string_view record, int editBuffer);
// The loaded mix as sent to the mix edit buffer: F0 00 00 0E 0E 0E 64 + bytes 7..165.
SysexString mixForEditBuffer(std::string_view record);

// The initial effect: an edit effects dump (opcode 08, number 0) of 83 bytes.
SysexString Make_InitFX();

// --- mix-with-programs file (the mix loader) ---------------------------------

struct MixWithPrograms {
  SysexString mix;                                             // offset 0
  std::array<SysexString, kMixWithProgramsChannels> programs;  // 166 + 408 x c
  SysexString effects;                                         // offset 6694
};

// The file text: mix, the 16 programs, the effects, end to end. It is a
// complete file only when its length is exactly 6777.
SysexString joinMixWithPrograms(const MixWithPrograms& content);
// The loader's status line for a text that is not complete.
std::string incompleteDataText(std::size_t lengthReached);
std::optional<MixWithPrograms> readMixWithPrograms(std::string_view data);

// --- banks and libraries -------------------------------------------------------

// The load dialogs of banks and libraries (transfer window, organizer).
enum class BankFileKind { ProgramBank, MixBank, ProgramLibrary, MixLibrary };

struct BankLoad {
  std::vector<SysexString> records;  // accepted: the records in file order
  std::vector<std::string> warning;  // refused: the warning's lines ("Vantor 32")
  bool accepted() const { return warning.empty(); }
};

// Accepts a bank (exactly a bank's length) or library (its extension, or a
// bank's or single record's length) made wholly of dumps of the kind (a
// record cut short at the end refuses the file; a damaged file's warning
// names where it breaks); refuses anything else with the warning lines, after
// which the dialog is shown again. A 79479-byte file points to the dump-all
// manager. `maxRecords` (0: all) limits the records taken from a library.
BankLoad checkBankLoad(BankFileKind kind, const std::filesystem::path& path,
                       std::string_view data, std::size_t maxRecords = 0);

// The records of a library file of `kind`, at most `maxRecords` (0: all);
// nothing when the file is not wholly dumps of the kind (a record cut short,
// unframed, or of another opcode).
std::optional<std::vector<SysexString>> readLibrary(DumpKind kind, std::string_view data,
                                                    std::size_t maxRecords = 0);

// Whether a file may be added to a librarian of `kind`: its extension is the
// library's (".qlp", ".qlm", ".lfx", any case), or its length is the kind's
// bank length or a dump-all file's.
bool acceptableForLibrarian(DumpKind kind, const std::filesystem::path& path,
                            std::size_t length);
// The library extension of a kind: ".qlp", ".qlm", ".lfx".
std::string_view libraryExtension(DumpKind kind);

// --- effect library (.lfx): 85-character description + effects dump -----------

struct EffectLibraryEntry {
  std::string description;  // as stored, 85 characters
  SysexString dump;         // 83 bytes
};

std::string fitText(std::string_view text, std::size_t width);
SysexString effectLibraryRecord(std::string_view description, std::string_view dump);
// Every whole record of the file; a remainder shorter than a record is ignored.
std::vector<EffectLibraryEntry> readEffectLibrary(std::string_view data);
SysexString writeEffectLibrary(const std::vector<EffectLibraryEntry>& entries);

// --- appending to a library -----------------------------------------------------

// Adds `record` after the last byte of the library file at `path` (created
// when missing in an existing folder); the file is replaced atomically.
// Returns the message-window text on failure: "Path: " + path + " does not exist!".
std::optional<std::string> Append_ToFile(const std::filesystem::path& path, std::string_view record);

}  // namespace vantor::files
