// Unpacking and packing one program dump, the work done whenever a program
// arrives, is loaded or is bred.
#include <benchmark/benchmark.h>

#include "model/effect.h"
#include "model/mix.h"
#include "model/program.h"

namespace {

// Puts sound 3 in drum mode with drum notes rising from 36, so the timed unpack and pack cover the
// drum layout as well as the keyboard one; the dump is built once, outside the timed loop.
vantor::SysexString sampleProgram() {
  vantor::ProgramRecord r = vantor::initialProgramRecord();
  r.Sound[3].DrumMode = 1;  // one drum sound, as many programs have
  for (int d = 0; d < vantor::kDrumCount; ++d) r.Sound[3].Drum[d].Note = static_cast<std::int16_t>(36 + d);
  return vantor::buildDump(0x02, 0, vantor::Pack_Prog(r, 0));
}

// One record is reused across iterations, and ClobberMemory after DoNotOptimize keeps the compiler
// from dropping or merging the unpack and pack work between rounds.
void BM_UnpackPackProgram(benchmark::State& state) {
  const auto dump = sampleProgram();
  vantor::ProgramRecord record;
  for (auto _ : state) {
    vantor::Unpack_Prog(record, dump);
    auto packed = vantor::Pack_Prog(record, 0);
    benchmark::DoNotOptimize(packed.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackPackProgram);

// Times an unpack and pack round trip of the dump that Init_Mix returns, reusing one record.
void BM_UnpackPackMix(benchmark::State& state) {
  const auto dump = vantor::Init_Mix();
  vantor::MixRecord record;
  for (auto _ : state) {
    vantor::Unpack_Mix(record, dump);
    auto packed = vantor::Pack_Mix(record);
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackPackMix);

// Fills the effect image with a non-zero byte so every field decodes something; only Unpack_Effect
// is timed, the dump is built once before the loop.
void BM_UnpackEffect(benchmark::State& state) {
  std::array<std::uint8_t, vantor::kEffectImageLength> image{};
  image.fill(0x5A);
  const auto dump = vantor::buildDump(8, 0, vantor::packEffectImage(image));
  vantor::EffectRecord record;
  for (auto _ : state) {
    vantor::Unpack_Effect(record, dump);
    benchmark::DoNotOptimize(record.Values.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnpackEffect);

}  // namespace
