// Any byte string as a mix dump: unpacking and peeking never read out of
// bounds, and an unpacked mix packs and unpacks to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/mix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  vantor::MixRecord record;
  vantor::Unpack_Mix(record, raw);
  if (vantor::Peek_Mix_Name(raw).size() != 10) __builtin_trap();

  std::string dump = raw;
  dump.resize(vantor::kMixDumpLength, '\0');
  if (!vantor::Unpack_Mix(record, dump)) __builtin_trap();
  if (vantor::Peek_Mix_Name(dump) != vantor::Codes_To_Name(record.Name)) __builtin_trap();
  const auto packed = vantor::Pack_Mix(record);
  if (packed.size() != vantor::kMixPackedLength) __builtin_trap();
  vantor::MixRecord again;
  if (!vantor::Unpack_Mix(again, vantor::buildDump(vantor::op::MixDump, 0, packed))) __builtin_trap();
  if (!(again == record)) __builtin_trap();

  for (std::size_t i = 0; i + 4 < size && i < 64; i += 5)
    vantor::Apply_Mix_Edit(record, data[i] % 18 - 1, {data[i + 1] % 8 - 1, data[i + 2] % 12, data[i + 3] % 4},
                           static_cast<std::int8_t>(data[i + 4]));
  vantor::Pack_Mix(record);
  return 0;
}
