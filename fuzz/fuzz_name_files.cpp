// Arbitrary bytes as the name files of the home folder: a bank's name cache
// (read back as the full count of entries whatever it holds) and a
// librarian's list of library files. Each input is written to a scratch home
// and read as the program reads it at start-up (slow: real files).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "library/bank_cache.h"
#include "library/file_io.h"
#include "library/list_files.h"

namespace {

const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vantor-fuzz-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantor::files;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto& home = scratch();
  const DumpKind kind = data[0] % 3 == 0 ? DumpKind::Program : data[0] % 3 == 1 ? DumpKind::Mix : DumpKind::Effects;
  if (!writeFileAtomically(nameCachePath(home, kind, 0), bytes)) return 0;
  const NameCacheLoad names = loadNameCache(home, kind, 0);
  if (names.entries.size() != nameCacheEntries(kind)) std::abort();
  const auto list = home / "list.cfg";
  if (writeFileAtomically(list, bytes)) (void)readLibraryList(list);
  return 0;
}
