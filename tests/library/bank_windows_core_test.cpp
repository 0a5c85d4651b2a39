// The plain parts of the dump-all manager, the organizer, the transfer window
// and printing: list lines, column loads, re-heading, list editing and the
// texts the saves write.

#include <gtest/gtest.h>

#include <functional>

#include "library/bank_lists.h"
#include "library/bank_print.h"
#include "library/dump_all_columns.h"
#include "library/dump_all_file.h"
#include "library/dump_fixtures.h"
#include "library/file_formats.h"
#include "library/organizer_model.h"
#include "library/transfer_model.h"
#include "model/mix.h"
#include "model/program.h"

namespace vantor::files {
namespace {

// Renames the init program to `name`, then re-heads the record for user slot `slot`; the result of
// renamedRecord is dereferenced, so this relies on it giving a record for the init program.
SysexString namedProgram(const std::string& name, int slot = 0) {
  return reheadForUserSlot(DumpKind::Program, *renamedRecord(DumpKind::Program, Init_Prog(0), name), slot);
}
// Builds a mix the same way as namedProgram, starting from the init mix.
SysexString namedMix(const std::string& name, int slot = 0) {
  return reheadForUserSlot(DumpKind::Mix, *renamedRecord(DumpKind::Mix, Init_Mix(), name), slot);
}
// Slot k is named prefix plus k and headed for user slot k, so "P5" sits in slot 5; the checks
// below read those names back from list lines and records.
std::vector<SysexString> programBank(const std::string& prefix = "P") {
  std::vector<SysexString> bank;
  for (int k = 0; k < 128; ++k) bank.push_back(namedProgram(prefix + std::to_string(k), k));
  return bank;
}
// Fills 100 mix slots named M0 to M99, each headed for its own slot number.
std::vector<SysexString> mixBank() {
  std::vector<SysexString> bank;
  for (int k = 0; k < 100; ++k) bank.push_back(namedMix("M" + std::to_string(k), k));
  return bank;
}

// ------------------------------------------------------------------ names

TEST(BankLists, RenameChangesOnlyTheNameAndCutsItToTenCharacters) {
  // Each case holds the record to rename, the text given, and the ten-character name expected
  // back, padded with spaces or cut.
  struct Case {
    DumpKind kind;
    SysexString record;
    std::string text;
    std::string expected;
  };
  // The cases pad a short name, cut a twelve-character one, turn a byte above 7F into a space, and
  // keep a tilde in a mix name.
  const Case cases[] = {
      {DumpKind::Program, Init_Prog(0), "Warm Pad", "Warm Pad  "},
      {DumpKind::Program, Init_Prog(0), "TwelveChars!", "TwelveChar"},
      {DumpKind::Program, Init_Prog(0), std::string("A\xE9z", 3), "A z       "},
      {DumpKind::Mix, Init_Mix(), "Split~Bass", "Split~Bass"},
  };
  for (const Case& c : cases) {
    const SysexString renamed = *renamedRecord(c.kind, c.record, c.text);
    EXPECT_EQ(recordName(c.kind, renamed), c.expected) << c.text;
    // The size is asserted first so that the substr offsets below stay inside both strings.
    ASSERT_EQ(renamed.size(), c.record.size());
    EXPECT_TRUE(isFramedRecord(renamed));
    // The name lies in the first 16 packed bytes; everything else stays.
    EXPECT_EQ(renamed.substr(0, 7), c.record.substr(0, 7));
    // Seven header bytes plus sixteen packed name bytes end at byte 23, so only bytes 7 to 22 may
    // change.
    EXPECT_EQ(renamed.substr(23), c.record.substr(23)) << c.text;
  }
  // Programs: the whole record still decodes as before apart from the name.
  ProgramRecord before, after;
  ASSERT_TRUE(Unpack_Prog(before, Init_Prog(0)));
  ASSERT_TRUE(Unpack_Prog(after, *renamedRecord(DumpKind::Program, Init_Prog(0), "X")));
  // Copying the old name over the new one makes the equality check cover every other decoded field
  // at once.
  after.Name = before.Name;
  EXPECT_EQ(after, before);
}

TEST(BankLists, SlotListsAreShortenedToRanges) {
  // Consecutive slots collapse to first-last (10, 11, 12 become 10-12), single slots stay separate
  // with a comma, and an empty list gives an empty text.
  EXPECT_EQ(slotListText({3, 7, 10, 11, 12, 127}), "3, 7, 10-12, 127");
  EXPECT_EQ(slotListText({}), "");
}

// ------------------------------------------------------------------ dump-all columns

TEST(DumpAllColumns, ListLinesByKind) {
  const auto programs = programBank();
  // Slot numbers take at least two digits, followed by two spaces and the name padded to ten
  // characters; slot 127 needs three digits and keeps the same two-space gap.
  EXPECT_EQ(dumpAllLine(DumpKind::Program, 0, programs[0]), "00  P0        ");
  EXPECT_EQ(dumpAllLine(DumpKind::Program, 127, programs[127]), "127  P127      ");
  // Effects lines show no name; the two expected texts pin the exact form for slot 0 and slot 5.
  EXPECT_EQ(dumpAllLine(DumpKind::Effects, 0, test::makeEffects(6, 0)), "00");
  EXPECT_EQ(dumpAllLine(DumpKind::Effects, 5, test::makeEffects(6, 5)), "05  ");
  EXPECT_EQ(dumpAllLine(DumpKind::Mix, 99, namedMix("Last")), "99  Last      ");
}

TEST(DumpAllColumns, ColumnLoadsFindTheirBlockInBanksAndDumpAllFiles) {
  // The global dump sits in the struct and is also passed separately to dumpAllText.
  DumpAllColumns columns{programBank(), test::makeBank(DumpKind::Effects, 6), mixBank(),
                         test::makeGlobal()};
  const SysexString all = *dumpAllText(columns, columns.global);
  ASSERT_EQ(all.size(), kDumpAllSize);
  // The effects of a dump-all file lie at 52224.
  const auto effects = readColumnFile(DumpKind::Effects, all);
  ASSERT_TRUE(effects);
  EXPECT_EQ(effects->front(), all.substr(52224, 83));
  // A bank file is read from offset 0; program records may carry opcode 02.
  std::vector<SysexString> editPrograms;
  // Each program is re-headed with the edit opcode and number 0, to show that a bank file with
  // those headers is still accepted.
  for (const auto& p : columns.programs) editPrograms.push_back(reheadDump(p, op::EditProgramDump, 0));
  const auto programs = readColumnFile(DumpKind::Program, joinRecords(editPrograms));
  ASSERT_TRUE(programs);
  // The reader keeps each record as stored and does not re-head it on reading.
  EXPECT_EQ((*programs)[5], editPrograms[5]);
  EXPECT_TRUE(readColumnFile(DumpKind::Mix, joinRecords(columns.mixes)));
  // Wrong kinds and lengths are refused.
  EXPECT_FALSE(readColumnFile(DumpKind::Mix, joinRecords(columns.programs)));
  EXPECT_FALSE(readColumnFile(DumpKind::Effects, joinRecords(columns.mixes)));
  // 1000 bytes is not a whole number of program records, let alone a bank.
  EXPECT_FALSE(readColumnFile(DumpKind::Program, all.substr(0, 1000)));
  SysexString broken = joinRecords(columns.mixes);
  // Offset 200 is byte 34 of the second 166-byte mix record; 0x90 has its top bit set, so that
  // record is no longer framed.
  broken[200] = static_cast<char>(0x90);
  EXPECT_FALSE(readColumnFile(DumpKind::Mix, broken)) << "a record that is not framed";
  // The refusal text is the path, then a fixed sentence that ends with a space.
  EXPECT_EQ(columnRefusal(DumpKind::Effects, "/x/a.bfx"), "/x/a.bfx file does not contain QS Effects ");
}

TEST(DumpAllColumns, SaveRefusesTheFirstIncompleteColumnAndReheadsTheRest) {
  // The global is left empty to show that the refusal check looks only at the three bank columns.
  DumpAllColumns columns{programBank(), test::makeBank(DumpKind::Effects, 8), mixBank(), {}};
  EXPECT_FALSE(dumpAllColumnsRefusal(columns));
  // Two columns are spoiled at once; the checks below show that programs are reported before
  // effects, and effects before mixes.
  columns.programs.pop_back();
  columns.effects.clear();
  EXPECT_EQ(*dumpAllColumnsRefusal(columns),
            "No QS Program Bank Dump Data - DumpAll Sysex File cannot be created!");
  columns.programs = programBank();
  EXPECT_EQ(*dumpAllColumnsRefusal(columns),
            "No QS Effect Bank Dump Data - DumpAll Sysex File cannot be created!");
  columns.effects = test::makeBank(DumpKind::Effects, 8);
  // A single cut-short record is enough to make the mix column incomplete.
  columns.mixes[3].resize(100);
  EXPECT_EQ(*dumpAllColumnsRefusal(columns),
            "No QS Mix Bank Dump Data - DumpAll Sysex File cannot be created!");
  columns.mixes = mixBank();

  // Empty and short candidates are skipped; if none is a full global dump, nothing is returned.
  EXPECT_FALSE(firstGlobalDump({"", test::makeGlobal().substr(0, 30)}));
  // When several candidates are complete, the first one wins.
  EXPECT_EQ(*firstGlobalDump({"", test::makeGlobal(1), test::makeGlobal(2)}), test::makeGlobal(1));

  const SysexString all = *dumpAllText(columns, test::makeGlobal());
  const auto back = readDumpAll(all);
  ASSERT_TRUE(back);
  // Effects stored with the edit opcode go out re-headed to their user slots.
  EXPECT_EQ(back->effects[9], reheadDump(columns.effects[9], op::UserEffectsDump, 9));
  // The programs were already headed for user slots, so they come back byte for byte.
  EXPECT_EQ(back->programs, columns.programs);
  // Byte 5 of each message holds the opcode and byte 6 the slot number, so slot 127 carries 127.
  const auto messages = userBankMessages(DumpKind::Effects, columns.effects);
  ASSERT_TRUE(messages);
  EXPECT_EQ(static_cast<unsigned char>((*messages)[127][5]), op::UserEffectsDump);
  EXPECT_EQ(static_cast<unsigned char>((*messages)[127][6]), 127);
}

// ------------------------------------------------------------------ organizer

TEST(OrganizerModel, OpensBanksAndLibrariesAndSavesThemRenumbered) {
  OrganizerModel model;
  const SysexString bank = joinRecords(programBank());
  // 4080 bytes is ten 408-byte programs, too short for a bank, and a .syx name does not mark a
  // library.
  EXPECT_FALSE(model.open(OrganKind::Programs, "x.syx", bank.substr(0, 4080))) << "not a bank, not .qlp";
  EXPECT_FALSE(model.open(OrganKind::Mixes, "x.syx", bank));
  // The extension is matched regardless of case ("SYX").
  ASSERT_TRUE(model.open(OrganKind::Programs, "bank.SYX", bank));
  ASSERT_EQ(model.size(OrganSide::Source), 128u);
  // Organizer lines use three-digit slot numbers, unlike the two-digit dump-all lines.
  EXPECT_EQ(model.line(OrganSide::Source, 0), "000  P0        ");
  EXPECT_EQ(model.line(OrganSide::Source, 127), "127  P127      ");
  EXPECT_FALSE(model.modified(OrganSide::Source));

  const auto save = model.saveText(OrganSide::Source);
  ASSERT_TRUE(save);
  EXPECT_STREQ(save->defaultExtension, "qbp");
  EXPECT_STREQ(save->filter, "QS Program Bank (*.qbp)|*.qbp|QS Bank Sysex (*.syx)|*.syx|");
  // The source records already carry user opcode 00 and slots 0..127, so re-numbering on save
  // leaves the bank text unchanged.
  EXPECT_EQ(save->text, bank);

  // Ten entries dragged into the destination: a library numbered 0..9.
  for (std::size_t k = 20; k < 30; ++k) ASSERT_TRUE(model.copyToDestination(k));
  const auto lib = model.saveText(OrganSide::Destination);
  ASSERT_TRUE(lib);
  EXPECT_STREQ(lib->defaultExtension, "qlp");
  // Ten entries of 408 bytes make 4080 bytes, saved as a library rather than a bank.
  ASSERT_EQ(lib->text.size(), 4080u);
  for (int k = 0; k < 10; ++k) {
    // Each record is re-headed with opcode 00 and its position in the library (0..9), not its
    // source slot (20..29).
    EXPECT_EQ(static_cast<unsigned char>(lib->text[408 * k + 5]), 0);
    EXPECT_EQ(static_cast<unsigned char>(lib->text[408 * k + 6]), k);
  }
  // Renumbering changes only the header, so the first entry still carries the name of source slot
  // 20.
  EXPECT_EQ(recordName(DumpKind::Program, lib->text.substr(0, 408)), "P20       ");
  EXPECT_TRUE(model.modified(OrganSide::Destination));
  EXPECT_FALSE(model.saveText(OrganSide::Destination)->text.empty());

  // A library of three programs opens by its extension.
  ASSERT_TRUE(model.open(OrganKind::Programs, "three.QLP", bank.substr(0, 3 * 408 + 17)));
  EXPECT_EQ(model.size(OrganSide::Source), 3u);
  // Opening another source of the same kind leaves the destination alone.
  EXPECT_EQ(model.size(OrganSide::Destination), 10u) << "same kind: the destination stays";
}

TEST(OrganizerModel, ListEditing) {
  OrganizerModel model;
  ASSERT_TRUE(model.open(OrganKind::Programs, "b.qbp", joinRecords(programBank())));
  // Each step has a label for SCOPED_TRACE, an action that reports success, and a check; the steps
  // share one model and run in order, so each check depends on every step before it.
  struct Step {
    const char* what;
    std::function<bool(OrganizerModel&)> act;
    std::function<void(const OrganizerModel&)> check;
  };
  const std::vector<Step> steps = {
      {"swap 3 and 7 in the source", [](OrganizerModel& m) { return m.swap(OrganSide::Source, 3, 7); },
       [](const OrganizerModel& m) {
         EXPECT_EQ(m.line(OrganSide::Source, 3), "003  P7        ");
         EXPECT_EQ(m.line(OrganSide::Source, 7), "007  P3        ");
         EXPECT_TRUE(m.modified(OrganSide::Source));
       }},
      {"the destination swaps only with two entries",
       [](OrganizerModel& m) {
         // With a single destination entry the swap must fail. After a second copy the list is
         // [P0, P1], the swap gives [P1, P0], and removing index 1 leaves only P1.
         m.copyToDestination(0);
         const bool one = m.swap(OrganSide::Destination, 0, 1);
         m.copyToDestination(1);
         return !one && m.swap(OrganSide::Destination, 0, 1) && m.remove(1);
       },
       [](const OrganizerModel& m) {
         ASSERT_EQ(m.size(OrganSide::Destination), 1u);
         EXPECT_EQ(m.line(OrganSide::Destination, 0), "000  P1        ");
       }},
      {"20 entries, delete entry 5 renumbers the rest",
       [](OrganizerModel& m) {
         // Adding P1 to P19 gives [P1, P1, P2, ..., P19], 20 entries. Removing index 5 drops P5,
         // so P6 moves to 5 and P19 to 18.
         for (std::size_t k = 1; k < 20; ++k) m.copyToDestination(k);
         return m.remove(5);
       },
       [](const OrganizerModel& m) {
         ASSERT_EQ(m.size(OrganSide::Destination), 19u);
         EXPECT_EQ(m.line(OrganSide::Destination, 5), "005  P6        ");
         EXPECT_EQ(m.line(OrganSide::Destination, 18), "018  P19       ");
       }},
      {"fill with blanks to 128",
       [](OrganizerModel& m) { m.fillWithBlanks(0); return true; },
       [](const OrganizerModel& m) {
         ASSERT_EQ(m.size(OrganSide::Destination), 128u);
         EXPECT_EQ(m.line(OrganSide::Destination, 127), "127  IniProgram");
         EXPECT_EQ(m.entries(OrganSide::Destination)[127].record, Init_Prog(0));
       }},
      {"a 129th program is ignored",
       [](OrganizerModel& m) { return !m.copyToDestination(0); },
       [](const OrganizerModel& m) { EXPECT_EQ(m.size(OrganSide::Destination), 128u); }},
      {"rename keeps ten characters in the record",
       [](OrganizerModel& m) { return m.rename(OrganSide::Destination, 2, "Brass Section"); },
       [](const OrganizerModel& m) {
         EXPECT_EQ(m.line(OrganSide::Destination, 2), "002  Brass Sect");
         EXPECT_EQ(recordName(DumpKind::Program, m.entries(OrganSide::Destination)[2].record), "Brass Sect");
       }},
      {"clear bank empties the destination and its mark",
       [](OrganizerModel& m) { m.clearDestination(); return true; },
       [](const OrganizerModel& m) {
         EXPECT_EQ(m.size(OrganSide::Destination), 0u);
         EXPECT_FALSE(m.modified(OrganSide::Destination));
         EXPECT_FALSE(m.saveText(OrganSide::Destination));
       }},
  };
  // SCOPED_TRACE tags any failure inside the step with its label.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_TRUE(s.act(model));
    s.check(model);
  }
}

TEST(OrganizerModel, MixesEffectsAndAKindChange) {
  OrganizerModel model;
  ASSERT_TRUE(model.open(OrganKind::Programs, "b.qbp", joinRecords(programBank())));
  // One program is placed in the destination, then a mix bank is opened over it.
  model.copyToDestination(0);
  ASSERT_TRUE(model.open(OrganKind::Mixes, "m.qbm", joinRecords(mixBank())));
  EXPECT_EQ(organizerCaption(model.kind()), "Organize Mixes");
  EXPECT_EQ(model.size(OrganSide::Destination), 0u) << "another kind empties the destination";
  // A mix bank holds 100 slots, so the 101st copy is refused.
  for (std::size_t k = 0; k < 100; ++k) ASSERT_TRUE(model.copyToDestination(k));
  EXPECT_FALSE(model.copyToDestination(0)) << "a 101st mix";
  const auto save = model.saveText(OrganSide::Destination);
  ASSERT_TRUE(save);
  EXPECT_STREQ(save->defaultExtension, "qbm");
  // 100 mixes of 166 bytes make 16600 bytes.
  EXPECT_EQ(save->text.size(), 16600u);
  // Auditioning entry 4 hands back its stored record unchanged.
  EXPECT_EQ(*model.auditionRecord(4), mixBank()[4]);

  // Effect libraries: 168-byte records, all of them, described.
  std::vector<EffectLibraryEntry> fx;
  // There are 130 entries, more than a bank's 128 slots. Each holds an 85-character description
  // from fitText and an effects dump with seed k.
  for (int k = 0; k < 130; ++k)
    fx.push_back({fitText("Hall " + std::to_string(k), 85), test::makeEffects(8, 0, k)});
  // Each library entry is 168 bytes: the 85-byte description followed by the 83-byte dump.
  const SysexString lfx = writeEffectLibrary(fx);
  // An effects library is accepted only with the .lfx extension, matched regardless of case.
  EXPECT_FALSE(model.open(OrganKind::Effects, "fx.syx", lfx)) << "effects only from .lfx";
  ASSERT_TRUE(model.open(OrganKind::Effects, "fx.LFX", lfx));
  EXPECT_EQ(model.size(OrganSide::Source), 130u);
  EXPECT_EQ(model.line(OrganSide::Source, 2).substr(0, 12), "002  Hall 2 ");
  model.rename(OrganSide::Source, 2, "Big Room");
  // Renaming an effects entry rewrites its 85-byte description, which starts the record.
  EXPECT_EQ(model.entries(OrganSide::Source)[2].record.substr(0, 85), fitText("Big Room", 85));
  // All 130 entries are saved, 168 bytes each.
  EXPECT_EQ(model.saveText(OrganSide::Source)->text.size(), 130u * 168u);
  // Auditioning gives only the dump part of the entry, without the description.
  EXPECT_EQ(*model.auditionRecord(1), fx[1].dump);
  model.fillWithBlanks(0);
  // Filling with blanks leaves an empty effects destination untouched.
  EXPECT_EQ(model.size(OrganSide::Destination), 0u) << "effects are not filled";
}

// ------------------------------------------------------------------ transfer window

TEST(TransferModel, SelectionEditing) {
  TransferModel model(DumpKind::Program);
  const int src = model.addSourceBank("bank.qbp", programBank());
  // Source 0 is the user bank that setUserBank fills, so the first added bank gets index 1.
  EXPECT_EQ(src, 1);
  // Transfer lines use two-digit numbers followed by two spaces; from 100 on, three digits and one
  // space keep the name in the same column.
  EXPECT_EQ(model.sourceLines(src)[5], "05  P5        ");
  EXPECT_EQ(model.sourceLines(src)[100], "100 P100      ");
  // An empty selection slot shows only its number.
  EXPECT_EQ(model.selectionLines(0)[7], "07  ");
  EXPECT_EQ(model.selectionLines(0)[120], "120 ");

  // Source lines 3, 5 and 9 with the highlight on 20 fill 20, 21 and 22.
  EXPECT_EQ(model.copyToSelection(src, {9, 3, 5}, 0, 20), 23);
  EXPECT_EQ(model.selectionLines(0)[20], "20  P3        ");
  EXPECT_EQ(model.selectionLines(0)[22], "22  P9        ");
  // From 126, three entries fill 126 and 127 and drop the third.
  EXPECT_EQ(model.copyToSelection(src, {1, 2, 4}, 0, 126), 127);
  EXPECT_EQ(model.selectionLines(0)[127], "127 P2        ");

  // Moves at either end change nothing; each move returns the new highlight.
  EXPECT_EQ(model.moveUp(0, 0), 0);
  EXPECT_EQ(model.moveDown(0, 127), 127);
  // Moving 21 up swaps it with 20, so P5 and P3 trade places.
  EXPECT_EQ(model.moveUp(0, 21), 20);
  EXPECT_EQ(model.selectionLines(0)[20], "20  P5        ");
  EXPECT_EQ(model.selectionLines(0)[21], "21  P3        ");
  // Moving 22 down swaps P9 with the empty slot 23.
  EXPECT_EQ(model.moveDown(0, 22), 23);
  EXPECT_EQ(model.selectionLines(0)[23], "23  P9        ");
  EXPECT_EQ(model.selectionLines(0)[22], "22  ");
  // Removing slot 23 empties it and moves the highlight on to 24.
  EXPECT_EQ(model.remove(0, 23), 24);
  EXPECT_FALSE(model.selectionSlotComplete(0, 23));

  // Dumps re-head the complete slots to their own numbers.
  const auto messages = model.selectionMessages(0);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].first, 20);
  EXPECT_EQ(messages[0].second, reheadForUserSlot(DumpKind::Program, programBank()[5], 20));

  // "<<<<<<" copies them into the source's slots of the same numbers.
  model.moveToSource(0, src);
  EXPECT_EQ(model.sourceLines(src)[21], "21  P3        ");
  model.clear(0);
  EXPECT_TRUE(model.selectionMessages(0).empty());
}

TEST(TransferModel, SavesByWhatTheSelectionHolds) {
  TransferModel model(DumpKind::Program);
  const auto bank = programBank();
  EXPECT_EQ(model.selectionSave(0).kind, SelectionSave::Kind::Nothing);
  // Selection 0 exists from the start, so the first added selection is index 1; one record saves
  // as that record alone.
  model.addSelection("one.qsp", {bank[7]});
  EXPECT_EQ(model.selectionSave(1).kind, SelectionSave::Kind::Single);
  EXPECT_EQ(model.selectionSave(1).text, bank[7]);
  model.addSelection("three.qlp", {bank[0], bank[1], bank[2]});
  EXPECT_EQ(model.selectionSave(2).kind, SelectionSave::Kind::Library);
  // Three programs of 408 bytes give a 1224-byte library.
  EXPECT_EQ(model.selectionSave(2).text.size(), 1224u);
  std::vector<SysexString> edit;
  for (const auto& p : bank) edit.push_back(reheadDump(p, op::EditProgramDump, 0));
  // A full set of 128 edit-headed programs saves as a bank, re-headed to user slots.
  model.addSelection("all.qbp", edit);
  const auto full = model.selectionSave(3);
  EXPECT_EQ(full.kind, SelectionSave::Kind::Bank);
  EXPECT_EQ(full.text, joinRecords(bank)) << "re-headed to opcode 00, numbered 0..127";

  // An incomplete source names its missing slots and has no bank text.
  std::vector<SysexString> holes = bank;
  holes[3].clear();
  holes[4].clear();
  // Slots 3 and 4 are empty and slot 90 is cut short, so three slots count as missing.
  holes[90].resize(100);
  model.setUserBank(holes);
  EXPECT_EQ(slotListText(model.missingSourceSlots(0)), "3-4, 90");
  EXPECT_FALSE(model.sourceBankText(0));
  // The 125 complete slots are still sent one by one, even though no bank text can be built.
  EXPECT_EQ(model.sourceMessages(0).size(), 125u);
  model.setUserBank(bank);
  EXPECT_EQ(*model.sourceBankText(0), joinRecords(bank));

  TransferModel mixes(DumpKind::Mix);
  // A mix bank has 100 slots.
  EXPECT_EQ(mixes.slotCount(), 100);
  const int m = mixes.addSourceBank("m.qbm", mixBank());
  mixes.addSelection("lib.qlm", {mixBank()[9]});
  // Selection 1 holds M9 in slot 0, which is copied into source slot 0.
  mixes.moveToSource(1, m);
  EXPECT_EQ(mixes.sourceLines(m)[0], "00  M9        ");
  const std::string longPath = "/a/very/long/folder/name/with/many/parts/bank.qbm";
  // A long path is cut to its last 30 characters; a short path is shown whole.
  EXPECT_EQ(boxLabel(longPath), longPath.substr(longPath.size() - 30));
  EXPECT_EQ(boxLabel("/short.qbm"), "/short.qbm");
}

// ------------------------------------------------------------------ printing

TEST(BankPrint, FiftyRowsInColumnsUnderTheBanksHeading) {
  std::vector<std::string> lines;
  for (int k = 0; k < 128; ++k) lines.push_back("line" + std::to_string(k));
  // 128 lines fill 50 rows in columns: row r holds lines r, r+50 and r+100, so from row 28 on the
  // third column is empty.
  const PrintedBank programs = printedProgramBank(0, lines);
  ASSERT_EQ(programs.rows.size(), 50u);
  EXPECT_EQ(programs.rows[0], (std::vector<std::string>{"line0", "line50", "line100"}));
  // A row keeps empty cells as empty strings.
  EXPECT_EQ(programs.rows[49], (std::vector<std::string>{"line49", "line99", ""}));
  const std::string text = printedText(programs);
  // The heading is indented by nine spaces and followed by a blank line, with each line ending in
  // CR LF.
  EXPECT_EQ(text.substr(0, 32), "         User Program Bank\r\n\r\nli");
  EXPECT_NE(text.find("line27   line77   line127\r\n"), std::string::npos);
  // The empty third cell of row 28 is not printed.
  EXPECT_NE(text.find("line28   line78\r\n"), std::string::npos);

  const PrintedBank mixes = printedMixBank(2, {lines.begin(), lines.begin() + 100});
  EXPECT_EQ(mixes.heading, "Mix Preset Bank 2");
  EXPECT_EQ(mixes.rows[49], (std::vector<std::string>{"line49", "line99"}));
  // Bank 0 is the user bank, 4 is General MIDI, 9 is the card, and 3 is named as a preset bank
  // with its number.
  const std::pair<int, const char*> headings[] = {
      {0, "User Mix Bank"}, {3, "Mix Preset Bank 3"}, {4, "Mix General Midi"}, {9, "Mix Card Bank"}};
  for (const auto& [bank, heading] : headings) EXPECT_EQ(mixBankHeading(bank), heading);
  EXPECT_EQ(programBankHeading(4), "Program General Midi");
  EXPECT_EQ(programBankHeading(20), "Program Card Bank");
}

}  // namespace
}  // namespace vantor::files
