#pragma once
// Names read from and written into dump records, and the list lines the bank
// windows show for them. Names are ten characters as Latin-1 bytes.

#include <string>
#include <string_view>
#include <vector>

#include "library/dump_records.h"

namespace vantor::files {

// The ten-character name of a complete program (408) or mix (166) dump; ten
// blanks for anything else.
std::string recordName(DumpKind kind, std::string_view record);

// The record with its name replaced by `text` (padded with blanks or cut to
// ten characters; a character outside 32..127 becomes a blank). Only the
// packed bytes that carry the name change. A record that is not a complete
// program or mix dump comes back unchanged.
SysexString renamedRecord(DumpKind kind, std::string_view record, std::string_view text);

// The slot number as two digits below 100, three from 100 ("07", "100").
std::string slotNumber(int slot);

// The numbers of `slots` as a short text: "3, 7, 10-12".
std::string slotListText(const std::vector<int>& slots);

}  // namespace vantor::files
