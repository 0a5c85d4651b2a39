// Arbitrary text as the JSON of vantor-tool encode: the parser accepts or
// refuses with a reason; a parsed value handed to the encoder gives a whole
// dump of the instrument or an error, never both.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/json.h"
#include "cli/record_json.h"
#include "library/file_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantor;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cli::JsonParseResult parsed = cli::parseJson(text);
  if (!parsed.value) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  (void)parsed.value->dump();
  const cli::EncodeResult result = cli::encodeDump(*parsed.value, 0);
  if (result.ok() && !files::dumpKindOf(result.message)) std::abort();
  if (!result.ok() && !result.message.empty()) std::abort();
  return 0;
}
