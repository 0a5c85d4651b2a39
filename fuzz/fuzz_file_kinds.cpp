// Arbitrary bytes as a file of every extension: the classifier names a kind
// or says where the file breaks, never both, and every record of a kind it
// names is a whole dump of this instrument.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/file_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantor::files;
  static const char* const names[] = {"a.qsp", "a.qsm", "a.qfx", "a.syx", "a.qbp", "a.qbm",
                                      "a.bfx", "a.qlp", "a.qlm", "a.lfx", "a.QLP", "a"};
  if (size == 0) return 0;
  const char* name = names[data[0] % (sizeof names / sizeof names[0])];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const FileContent content = classifyFile(name, bytes);
  if (content.ok() == !content.error.empty()) std::abort();
  if (!content.ok() && !content.records.empty()) std::abort();
  for (const auto& r : content.records)
    if (!dumpKindOf(r)) std::abort();
  const DumpWalk walk = walkDumps(bytes);
  std::size_t total = 0;
  for (const auto& r : walk.records) total += r.size();
  if (walk.damage.empty() && total != bytes.size()) std::abort();
  return 0;
}
