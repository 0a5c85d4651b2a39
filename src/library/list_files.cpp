/*
 * Reads and writes the librarians' list files and the wave name files as plain text through the
 * file layer's helpers. Both writers join their lines with CR LF and replace the file in one
 * atomic write. The reader drops empty lines, and a file that cannot be read gives an empty list.
 * The display name of a library is its path's stem.
 */
#include "library/list_files.h"

#include "library/file_io.h"

namespace vantor::files {

const char* libraryListFileName(LibrarianKind kind) {
  switch (kind) {
    case LibrarianKind::Program: return "qproglib.cfg";
    case LibrarianKind::Mix: return "qmixlib.cfg";
    case LibrarianKind::Effect: return "qfxlib.cfg";
  }
  // Reached only for a value outside the three enumerators; it falls back to the program list's
  // name.
  return "qproglib.cfg";
}

std::vector<std::string> readLibraryList(const std::filesystem::path& listFile) {
  std::vector<std::string> paths;
  const auto text = readFile(listFile);
  // When the read fails, the list is empty rather than an error.
  if (!text) return paths;
  for (auto& line : splitLines(*text))
    if (!line.empty()) paths.push_back(std::move(line));
  return paths;
}

bool writeLibraryList(const std::filesystem::path& listFile, const std::vector<std::string>& paths,
                      std::string* error) {
  return writeFileAtomically(listFile, joinLinesCrLf(paths), error);
}

std::string libraryDisplayName(const std::string& path) {
  // For example, "banks/Strings.qlp" shows as "Strings".
  return std::filesystem::path(path).stem().string();
}

bool writeWaveNameFile(const std::filesystem::path& path, const std::vector<std::string>& names,
                       std::string* error) {
  // The " OFF" line always comes first, so the given names start on the second line.
  std::vector<std::string> lines{" OFF"};
  lines.insert(lines.end(), names.begin(), names.end());
  return writeFileAtomically(path, joinLinesCrLf(lines), error);
}

}  // namespace vantor::files
