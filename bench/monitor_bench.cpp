// The MIDI monitor under heavy traffic: recording 10 MB of mixed messages
// (whole dumps, edits, short messages, damaged and foreign SysEx) into the
// bounded record, and naming the messages a monitor window shows.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "midi/catalogue.h"
#include "midi/midi_monitor.h"
#include "midi/virtual/virtual_instrument.h"

namespace {

using namespace vantor;

std::vector<SysexString> traffic() {
  const midi::VirtualInstrument qs(0);
  std::vector<SysexString> kinds = {
      qs.userProgram(5), qs.userMix(3), qs.userEffects(1), qs.global(),
      midi::editParameterMessage({2, 1, 0, 0, 0, 0}, 40), midi::bankSelectMessage(0, 2),
      midi::programChangeMessage(0, 7), SysexString("\x90\x3C\x40", 3), SysexString("\xF0\x41\x10\x42", 4),
      qs.userProgram(9).substr(0, 150), SysexString("\x7F\x7F", 2)};
  std::vector<SysexString> out;
  std::size_t bytes = 0;
  std::mt19937 random(1);
  while (bytes < 10 * 1024 * 1024) {
    out.push_back(kinds[random() % kinds.size()]);
    bytes += out.back().size();
  }
  return out;
}

// Recording 10 MB: what the program pays while the traffic flows.
void BM_RecordTenMegabytes(benchmark::State& state) {
  const auto messages = traffic();
  for (auto _ : state) {
    midi::MonitorLog log;
    std::int64_t t = 0;
    for (const auto& m : messages) log.add(++t, midi::TrafficSource::InstrumentIn, m);
    benchmark::DoNotOptimize(log.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10 * 1024 * 1024);
}
BENCHMARK(BM_RecordTenMegabytes)->Unit(benchmark::kMillisecond);

// Naming one screenful of rows (the window names only the rows it shows).
void BM_NameAScreenful(benchmark::State& state) {
  const auto messages = traffic();
  std::size_t i = 0;
  for (auto _ : state) {
    for (int row = 0; row < 40; ++row) benchmark::DoNotOptimize(midi::describeMessage(messages[i++ % messages.size()]));
  }
}
BENCHMARK(BM_NameAScreenful)->Unit(benchmark::kMicrosecond);

}  // namespace
