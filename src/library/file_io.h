#pragma once
// Reading and replacing whole files. A file is replaced by writing a temporary
// file beside it and renaming it over the old one, so a crash or a full disk
// never leaves a truncated file where a good one was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::files {

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces (or creates) `path` with `content` atomically. Returns false and
// fills `error` (when given) on failure; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

// Splits text into lines ended by CR LF, LF or CR alike. A last line without
// an ending is kept. Bytes are kept as they are (names are Latin-1 bytes).
std::vector<std::string> splitLines(std::string_view text);

// Joins lines, each ended by CR LF, as the program writes its text files.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace vantor::files
