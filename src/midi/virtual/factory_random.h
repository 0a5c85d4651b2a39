#pragma once
// The reproducible random numbers of the virtual instrument's factory data:
// every item draws from its own stream, seeded from what it is (kind, model,
// bank, slot), so any preset can be built on demand and is the same every
// time and on every platform.

#include <cstdint>

namespace vantor::midi::virtualqs {

class FactoryRandom {
 public:
  static constexpr std::uint64_t kSeed = 0x51D0'2026'7A55'0001ULL;

  FactoryRandom(int kind, int model, int bank, int slot)
      : state_(kSeed ^ (static_cast<std::uint64_t>(kind) << 48) ^
               (static_cast<std::uint64_t>(model) << 40) ^
               (static_cast<std::uint64_t>(bank) << 32) ^ static_cast<std::uint64_t>(slot)) {}

  // splitmix64: fully specified, unlike the distributions of <random>.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number in lo..hi (both included); lo when hi < lo.
  int between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return between(0, 99) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace vantor::midi::virtualqs
