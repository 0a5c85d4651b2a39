#pragma once
// Reading the plain name files beside the program ("Card 3.nam", "Group 30.nam",
// "DrCard 2.nam"): one name per line, lines ended by CR LF, LF or CR alike,
// bytes kept as they are (names are Latin-1).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantor::names {

// The lines of a name file, or nothing when it is missing, cannot be read, is
// not a regular file, or holds more than `maxLines` lines (reading stops at
// the first line too many). A last line without an ending is kept.
std::optional<std::vector<std::string>> readNameFileLines(const std::filesystem::path& path,
                                                          std::size_t maxLines);

}  // namespace vantor::names
