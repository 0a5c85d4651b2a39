// The virtual instrument's global data: the factory settings and the
// application of global edits, through the global record's table.

#include "midi/catalogue.h"
#include "midi/virtual/virtual_records.h"
#include "model/global.h"

namespace vantor::midi::virtualqs {

namespace {

void set(GlobalValues& v, std::string_view field, int value) {
  requireField(globalFields(), field).set(v, value);
}

}  // namespace

SysexString factoryGlobal(int) {
  GlobalValues v;
  set(v, "KeyboardSetting1", 50);
  set(v, "ControllerA", 1);   // modulation wheel
  set(v, "ControllerB", 2);   // breath
  set(v, "ControllerC", 7);   // volume
  set(v, "ControllerD", 11);  // expression
  set(v, "Pedal1", 4);
  set(v, "Pedal2", 64);
  set(v, "ProgramSelect", 1);  // program changes are taken
  set(v, "MidiOut", 1);
  return buildDump(op::GlobalDump, 0, packGlobal(v));
}

int globalProgramSelect(std::string_view globalDump) {
  GlobalRecord r;
  if (!Unpack_Global(r, globalDump)) return -1;
  return r.ProgramSelect;
}

bool applyGlobalEdit(SysexString& dump, const ParameterAddress& a, int value) {
  GlobalRecord r;
  if (!Unpack_Global(r, dump)) return false;
  GlobalValues& values = r;
  if (Apply_Global_Edit(values, FieldAddress{a.function, a.page, a.pot}, value).empty()) return false;
  SysexString updated = buildDump(op::GlobalDump, numberOf(dump), packGlobal(values));
  if (updated == dump) return false;
  dump = std::move(updated);
  return true;
}

}  // namespace vantor::midi::virtualqs
