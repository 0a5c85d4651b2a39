/*
 * Picks and prepares the home folder from, in order, an explicit option, an environment value, the
 * executable's folder when a check allows it, and the application-data folder; the other functions
 * supply those candidates and checks.
 */
#include "library/home_folder.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace vantor {

namespace fs = std::filesystem;

fs::path chooseHome(const HomeCandidates& c, const std::function<bool(const fs::path&)>& writable) {
  // An empty option or environment value counts as unset, and the next candidate is tried.
  if (c.option && !c.option->empty()) return *c.option;
  if (c.environment && !c.environment->empty()) return fs::path(*c.environment);
  if (!c.executableDir.empty() && writable && writable(c.executableDir)) return c.executableDir;
  return c.appDataDir;
}

bool isWritableDir(const fs::path& dir) {
  std::error_code ec;
  // Creating files in a folder needs both write and search permission, hence W_OK and X_OK
  // together.
  return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

bool canHoldHome(const fs::path& dir) {
  if (!isWritableDir(dir)) return false;
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(dir, ec);
  // Both sides go through weakly_canonical, so a symlinked path to an install folder is still
  // rejected.
  for (const char* installed : {"/usr/bin", "/usr/local/bin", "/bin", VANTOR_INSTALL_BINDIR}) {
    std::error_code ignored;
    if (real == fs::weakly_canonical(installed, ignored)) return false;
  }
  return true;
}

fs::path executableDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // A failed read gives an empty path, which chooseHome skips.
  return ec ? fs::path() : self.parent_path();
}

fs::path userDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "Vantor" / "Vantor";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "Vantor" / "Vantor";
  return fs::temp_directory_path() / "Vantor";
}

std::optional<fs::path> prepareHome(const fs::path& dir, std::string* error) {
  std::error_code ec;
  if (dir.empty()) {
    if (error) *error = "no home folder";
    return std::nullopt;
  }
  fs::path absolute = fs::absolute(dir, ec);
  // When no absolute path can be formed, the given path is kept and then normalized.
  if (ec) absolute = dir;
  absolute = absolute.lexically_normal();
  fs::create_directories(absolute, ec);
  // Also fails when something other than a folder already stands at that path.
  if (ec || !fs::is_directory(absolute)) {
    if (error) *error = "cannot create " + absolute.string() + (ec ? ": " + ec.message() : "");
    return std::nullopt;
  }
  return absolute;
}

std::optional<fs::path> homeOption(const std::vector<std::string>& args) {
  const std::string prefix = "--home=";
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The first match wins; a trailing --home with no value and a bare --home= are ignored.
    if (args[i] == "--home" && i + 1 < args.size()) return fs::path(args[i + 1]);
    if (args[i].rfind(prefix, 0) == 0 && args[i].size() > prefix.size()) {
      return fs::path(args[i].substr(prefix.size()));
    }
  }
  return std::nullopt;
}

bool hasFlag(const std::vector<std::string>& args, const std::string& flag) {
  for (const auto& a : args)
    if (a == flag) return true;
  return false;
}

}  // namespace vantor
