// Any byte string as a program dump: unpacking never reads out of bounds, and
// a record that was unpacked packs to a dump that unpacks to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  vantor::ProgramRecord record;
  vantor::Unpack_Prog(record, raw);

  // The same bytes cut or padded to a dump's length, so that every input decodes.
  std::string dump = raw;
  dump.resize(vantor::kProgramDumpLength, '\0');
  if (!vantor::Unpack_Prog(record, dump)) __builtin_trap();
  const int model = size > 0 ? data[0] % 5 : 0;
  const auto packed = vantor::Pack_Prog(record, model);
  if (packed.size() != vantor::kProgramPackedLength) __builtin_trap();
  // The fields of a sound's other layout keep their values, so start from a copy.
  vantor::ProgramRecord again = record;
  if (!vantor::Unpack_Prog(again, vantor::buildDump(0x02, 0, packed))) __builtin_trap();
  if (!(again == record)) __builtin_trap();

  // Edits with addresses and values from the input.
  int drum = 0;
  for (std::size_t i = 0; i + 4 < size && i < 64; i += 5) {
    vantor::Apply_Program_Edit(record, drum, data[i] % 6 - 1, {data[i + 1] % 33 - 1, data[i + 2] % 32, data[i + 3] % 4},
                               static_cast<std::int8_t>(data[i + 4]));
  }
  vantor::Limit_Prog(record, {[](int g) { return g % 7; }, [](int g) { return g % 3; }});
  vantor::Pack_Prog(record, model);
  return 0;
}
