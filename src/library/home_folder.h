#pragma once
// Vantor's home folder: settings, caches, name files and the virtual
// instrument's memory live there. Chosen once at start: `--home DIR`, else the
// VANTOR_HOME environment variable, else the executable's folder when it is
// writable (and not a folder programs are installed to), else the per-user
// application-data folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

struct HomeCandidates {
  std::optional<std::filesystem::path> option;  // from --home DIR
  std::optional<std::string> environment;       // VANTOR_HOME (an empty value counts as unset)
  std::filesystem::path executableDir;
  std::filesystem::path appDataDir;
};

// Picks the folder by the order above. `writable` tells whether the
// executable's folder may be written.
std::filesystem::path chooseHome(const HomeCandidates& candidates,
                                 const std::function<bool(const std::filesystem::path&)>& writable);

// True when `dir` exists and the process may create files in it.
bool isWritableDir(const std::filesystem::path& dir);

// True when the executable's folder `dir` may serve as the home: writable, and
// not a folder installed programs live in (/usr/bin, /usr/local/bin, the
// configured installation folder), which root could write to but which holds
// no one's data.
bool canHoldHome(const std::filesystem::path& dir);

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path executableDir();

// The per-user application-data folder: $XDG_DATA_HOME/Vantor/Vantor, else
// ~/.local/share/Vantor/Vantor (where Vantor's windows keep their data), else
// a "Vantor" folder in the temporary folder.
std::filesystem::path userDataDir();

// Makes the folder absolute and creates it when missing. Nothing when it cannot
// be created; `error` says why.
std::optional<std::filesystem::path> prepareHome(const std::filesystem::path& dir,
                                                 std::string* error = nullptr);

// The value of `--home DIR` or `--home=DIR` among the arguments, if given.
std::optional<std::filesystem::path> homeOption(const std::vector<std::string>& args);
// True when `flag` (e.g. "--no-splash") is among the arguments.
bool hasFlag(const std::vector<std::string>& args, const std::string& flag);

}  // namespace vantor
