#pragma once
// Reading and replacing whole files. A file is replaced by writing a temporary
// file beside it and renaming it over the old one, so a crash or a full disk
// never leaves a truncated file where a good one was.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::files {

// The largest file the program reads. The largest file of this instrument's
// data is a library; anything larger is not one of its files.
inline constexpr std::size_t kMaxReadSize = 64u * 1024 * 1024;

// The whole file as bytes, or nothing when it cannot be read. Only regular
// files are read (a folder, a device or a pipe is refused without blocking),
// and at most kMaxReadSize bytes. `error` (when given) receives the reason:
// "PATH does not exist", "PATH is a folder", "PATH: Permission denied", ...
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr);

// Replaces (or creates) `path` with `content` atomically. Returns false and
// fills `error` (when given) on failure; the old file is then untouched. A
// replaced file keeps its permission bits; temporary files left beside the
// target by an earlier write that was killed are removed.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

// A fault seam for tests: from the `after`-th next call on (0: the next one),
// writeFileAtomically fails as it would with `error` (ENOSPC: the data does
// not fit, the temporary file is removed; EACCES or EROFS: no file can be
// created in the folder). `error` 0 removes the fault.
struct WriteFault {
  int error = 0;
  int after = 0;
};
void setWriteFault(WriteFault fault);

// Splits text into lines ended by CR LF, LF or CR alike. A last line without
// an ending is kept. Bytes are kept as they are (names are Latin-1 bytes).
std::vector<std::string> splitLines(std::string_view text);

// Joins lines, each ended by CR LF, as the program writes its text files.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace vantor::files
