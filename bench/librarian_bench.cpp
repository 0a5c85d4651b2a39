// Listing a large program library: reading 10 000 records and naming each,
// the work the program librarian does when a file is selected.
#include <benchmark/benchmark.h>

#include "library/librarian_files.h"
#include "model/packing.h"
#include "model/program.h"

namespace {

std::string largeLibrary(int records) {
  std::string data;
  data.reserve(static_cast<std::size_t>(records) * 408);
  vantor::ProgramRecord r = vantor::initialProgramRecord();
  for (int k = 0; k < records; ++k) {
    r.Name = vantor::Name_To_Codes("P" + std::to_string(k));
    data += vantor::buildDump(0x00, k & 0x7F, vantor::Pack_Prog(r, 0));
  }
  return data;
}

void BM_ListLargeProgramLibrary(benchmark::State& state) {
  const std::string data = largeLibrary(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto read = vantor::files::parseLibrarianData(vantor::files::DumpKind::Program, "big.qlp", data);
    benchmark::DoNotOptimize(read.entries.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListLargeProgramLibrary)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
