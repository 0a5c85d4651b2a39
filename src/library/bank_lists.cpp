/*
 * Formats slot numbers and turns a list of slots into a compact text of single numbers and ranges.
 */
#include "library/bank_lists.h"

#include <cstdio>

namespace vantor::files {

std::string slotNumber(int slot) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", slot);
  return text;
}

std::string slotListText(const std::vector<int>& slots) {
  std::string out;
  for (std::size_t i = 0; i < slots.size();) {
    std::size_t j = i;
    while (j + 1 < slots.size() && slots[j + 1] == slots[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(slots[i]);
    if (j > i) out += "-" + std::to_string(slots[j]);
    i = j + 1;
  }
  return out;
}

}  // namespace vantor::files
