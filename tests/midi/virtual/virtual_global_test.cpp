/*
 * Checks that global data, edited with mode-0 edit-parameter messages, behaves as described below.
 * Each addressable global field is set to a value it does not hold yet. Only that field may
 * change, the memory generation must rise, and the result must survive a dumpAll/loadDumpAll
 * restart. The ProgramSelect global decides whether bank-select and program-change messages load
 * the program edit buffer.
 */
#include <gtest/gtest.h>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/global.h"
#include "virtual_fixtures.h"

namespace vantor::midi {
namespace {

using test::edit;
using test::globalOf;

TEST(VirtualInstrumentGlobal, EveryGlobalEditLandsInItsFieldAndIsKept) {
  VirtualInstrument qs;
  for (const GlobalField& f : globalFields()) {
    if (!f.address.valid()) continue;
    SCOPED_TRACE(std::string(f.name));
    GlobalValues expected = globalOf(qs.global());
    // Width and offset cap the value, so a row is never asked to store more than its bits hold.
    const int value = test::otherValue(f, f.get(expected));
    f.set(expected, value);
    const auto generation = qs.memoryGeneration();
    qs.handle(edit(0, f.address.function, 0, f.address.page, 0, f.address.pot, value));
    EXPECT_EQ(globalOf(qs.global()), expected);
    EXPECT_GT(qs.memoryGeneration(), generation);
  }
  // The global data is part of the kept memory.
  VirtualInstrument restarted;
  ASSERT_TRUE(restarted.loadDumpAll(qs.dumpAll()));
  EXPECT_EQ(globalOf(restarted.global()), globalOf(qs.global()));
  // Shows the edits really moved the global data away from the factory state, so the equality
  // above is not trivially true.
  EXPECT_NE(globalOf(restarted.global()), globalOf(VirtualInstrument().global()));
}

TEST(VirtualInstrumentGlobal, WithProgramSelectOffProgramChangesAreIgnored) {
  VirtualInstrument qs;
  const GlobalField* select = findGlobalField("ProgramSelect");
  ASSERT_NE(select, nullptr);
  const auto setSelect = [&](int value) {
    qs.handle(edit(0, select->address.function, 0, select->address.page, 0, select->address.pot, value));
  };
  setSelect(0);
  const SysexString before = qs.programEditBuffer(0);
  test::sendAll(qs, programSelectMessages(0, 33, 0));
  EXPECT_EQ(qs.programEditBuffer(0), before);
  setSelect(1);
  test::sendAll(qs, programSelectMessages(0, 33, 0));
  // Starts at byte 7, after the seven-byte header, because the edit buffer and the user slot carry
  // different opcodes and numbers.
  EXPECT_EQ(qs.programEditBuffer(0).substr(7), qs.userProgram(33).substr(7));
}

}  // namespace
}  // namespace vantor::midi
