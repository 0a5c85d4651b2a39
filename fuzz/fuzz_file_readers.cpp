// Arbitrary bytes into every reader of the file layer: banks and libraries
// through the load dialogs' rules, the dump-all walker, the mix with its
// programs, the effect and sound libraries, and the name files read from the
// home folder (name caches, library lists). None may fail; what they accept
// must be what they promise.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "library/bank_cache.h"
#include "library/dump_all_file.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/file_kinds.h"
#include "library/list_files.h"
#include "library/sound_library.h"

namespace {

using namespace vantor::files;

const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vantor-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (auto kind : {BankFileKind::ProgramBank, BankFileKind::MixBank, BankFileKind::ProgramLibrary,
                    BankFileKind::MixLibrary}) {
    const BankLoad load = checkBankLoad(kind, "x.qlp", bytes, 128);
    if (load.accepted() && load.records.size() > 128) std::abort();
  }
  for (auto kind : {DumpKind::Program, DumpKind::Mix, DumpKind::Effects}) {
    if (auto records = readLibrary(kind, bytes))
      for (const auto& r : *records)
        if (dumpKindOf(r) != kind) std::abort();
    (void)readDumpAllBlock(kind, bytes);
  }
  if (auto all = readDumpAll(bytes)) {
    if (all->programs.size() != 128 || all->effects.size() != 128 || all->mixes.size() != 100) std::abort();
    if (buildDumpAll(*all)->size() != kDumpAllSize) std::abort();
  }
  (void)walkDumpAll(bytes);
  (void)readGlobalDataFile(bytes);
  if (auto mp = readMixWithPrograms(bytes))
    if (joinMixWithPrograms(*mp) != bytes) std::abort();
  (void)readEffectLibrary(bytes);
  (void)readSoundLibrary(bytes);

  // The name files are read from the home folder.
  const auto& home = scratch();
  if (!writeFileAtomically(nameCachePath(home, DumpKind::Program, 0), bytes)) return 0;
  const NameCacheLoad names = loadNameCache(home, DumpKind::Program, 0);
  if (names.entries.size() != nameCacheEntries(DumpKind::Program)) std::abort();
  const auto list = home / "list.cfg";
  if (writeFileAtomically(list, bytes)) (void)readLibraryList(list);
  return 0;
}
