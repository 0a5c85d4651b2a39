// Arbitrary bytes into every reader of the file layer: banks and libraries
// through the load dialogs' rules, the dump-all walker, the mix with its
// programs, the effect and sound libraries (the name files read from the home
// folder are fuzz_name_files'). None may fail; what they accept must be what
// they promise.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/dump_all_file.h"
#include "library/file_formats.h"
#include "library/file_kinds.h"
#include "library/sound_library.h"

using namespace vantor::files;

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

  return 0;
}
