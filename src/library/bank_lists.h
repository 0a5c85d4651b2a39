#pragma once
// Slot numbers and slot lists as the bank windows show them. (Names are read
// from and written into records by librarian_files.h.)

#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"
#include "library/librarian_files.h"

namespace vantor::files {

// The slot number as two digits below 100, three from 100 ("07", "100").
std::string slotNumber(int slot);

// The numbers of `slots` as a short text: "3, 7, 10-12".
std::string slotListText(const std::vector<int>& slots);

}  // namespace vantor::files
