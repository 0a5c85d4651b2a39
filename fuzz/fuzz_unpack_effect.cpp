// Any byte string as an effects dump: decoding never reads out of bounds, and
// edits on the instrument's image stay inside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/effect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  vantor::EffectRecord record;
  vantor::Unpack_Effect(record, raw);

  std::string dump = raw;
  dump.resize(vantor::kEffectsDumpLength, '\0');
  if (!vantor::Unpack_Effect(record, dump)) __builtin_trap();
  for (std::size_t i = 0; i < vantor::kMaxEffectFields; ++i) vantor::effectFieldApplies(record, i);
  vantor::findEffectField(record, 0, "Pitch type");

  auto image = vantor::effectImage(raw);
  for (std::size_t i = 0; i + 4 < size && i < 80; i += 5)
    vantor::Apply_Effect_Edit(image, data[i] % 6 - 1, {data[i + 1] % 9 - 1, data[i + 2] % 5, data[i + 3] % 4},
                              static_cast<std::int8_t>(data[i + 4]));
  const auto packed = vantor::packEffectImage(image);
  if (packed.size() != vantor::kEffectPackedLength) __builtin_trap();
  if (vantor::effectImage(vantor::buildDump(8, 0, packed)) != image) __builtin_trap();
  return 0;
}
