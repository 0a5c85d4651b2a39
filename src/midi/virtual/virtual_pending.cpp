// TEMPORARY until the mix, effect and global records land.
#include "midi/catalogue.h"
#include "midi/virtual/virtual_records.h"
#include "model/packing.h"

namespace vantor::midi::virtualqs {
namespace {
SysexString zeroDump(int opcode, int number) {
  return buildDump(opcode, number, SysexString(dumpLength(opcode) - 8, '\0'));
}
}  // namespace
SysexString factoryEffects(int, int, int slot) { return zeroDump(op::UserEffectsDump, slot); }
bool applyEffectsEdit(SysexString&, const ParameterAddress&, int) { return false; }
}  // namespace vantor::midi::virtualqs
