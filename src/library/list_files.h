#pragma once
// The small text files of the file layer: the librarians' list files
// ("qproglib.cfg", "qmixlib.cfg", "qfxlib.cfg": one full path per line) and
// the wave name files the wave-name editor writes ("Card 3.nam": " OFF", then
// one name per line). Lines are read with any ending and written with CR LF;
// the bytes are kept as they are.

#include <filesystem>
#include <string>
#include <vector>

namespace vantor::files {

enum class LibrarianKind { Program, Mix, Effect };

// "qproglib.cfg", "qmixlib.cfg", "qfxlib.cfg".
const char* libraryListFileName(LibrarianKind kind);
inline std::filesystem::path libraryListPath(const std::filesystem::path& home, LibrarianKind kind) {
  return home / libraryListFileName(kind);
}

// The paths of a list file, in order; a last path without its line end is
// kept, empty lines are skipped. A missing file gives an empty list.
std::vector<std::string> readLibraryList(const std::filesystem::path& listFile);
// Replaces the list file with the paths, each ended by CR LF.
bool writeLibraryList(const std::filesystem::path& listFile, const std::vector<std::string>& paths,
                      std::string* error = nullptr);
// The name a librarian shows for a file: its name without folder and extension.
std::string libraryDisplayName(const std::string& path);

// Writes a wave name file: " OFF", then `names`, each line ended by CR LF.
// Reading goes through the model's name tables (names::readNameFileLines).
bool writeWaveNameFile(const std::filesystem::path& path, const std::vector<std::string>& names,
                       std::string* error = nullptr);

}  // namespace vantor::files
