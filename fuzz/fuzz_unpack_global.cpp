// Any byte string as a global dump: decoding never reads out of bounds, and
// decoded values pack back to a dump that decodes to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/global.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  vantor::GlobalRecord record;
  vantor::Unpack_Global(record, raw);

  std::string dump = raw;
  dump.resize(vantor::kGlobalDumpLength, '\0');
  if (!vantor::Unpack_Global(record, dump)) __builtin_trap();
  vantor::globalStatusText(record);
  vantor::GlobalRecord again;
  if (!vantor::Unpack_Global(again, vantor::buildDump(vantor::op::GlobalDump, 0, vantor::packGlobal(record))))
    __builtin_trap();
  if (!(static_cast<const vantor::GlobalValues&>(again) == static_cast<const vantor::GlobalValues&>(record)))
    __builtin_trap();
  return 0;
}
