// Every input the tool may meet, as a hostile or unlucky user gives it: each
// gives its message and exit status 1, and leaves nothing half done.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <sstream>

#include "cli/tool.h"
#include "library/dump_all_file.h"
#include "library/dump_records.h"
#include "library/file_io.h"
#include "midi/virtual/virtual_instrument.h"
#include "support/temp_home.h"

namespace vantor::cli {
namespace {

// Exit status and the text written to each stream by one command call.
struct Outcome {
  int status;
  std::string out, err;
};

class ToolInputs : public ::testing::Test {
 protected:
  // Calls a command function in-process, rooted at the temporary home, with string streams in
  // place of standard output and errors.
  Outcome run(int (*command)(ToolContext&, const Args&), const Args& args) {
    std::ostringstream out, err;
    ToolContext ctx{home.path(), out, err, false};
    const int status = command(ctx, args);
    return {status, out.str(), err.str()};
  }
  std::string file(const std::string& name) const { return home.file(name).string(); }
  void write(const std::string& name, std::string_view data) {
    ASSERT_TRUE(files::writeFileAtomically(home.file(name), data));
  }
  // Everything in the home folder, by name, so that a case can check that
  // nothing appeared or changed.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> all;
    // Keys are paths relative to the home; regular files map to their contents, or "?" when
    // unreadable, and anything else to "<folder>".
    for (const auto& e : std::filesystem::recursive_directory_iterator(home.path()))
      all[e.path().lexically_relative(home.path()).string()] =
          e.is_regular_file() ? files::readFile(e.path()).value_or("?") : "<folder>";
    return all;
  }
  // Clears any write fault left behind by a failed assertion, so later tests write normally.
  void TearDown() override { files::setWriteFault({}); }

  test::TempHome home;
};

TEST_F(ToolInputs, EachBadInputGivesItsMessageAndLeavesNothingHalfDone) {
  const midi::VirtualInstrument factory(0);
  const SysexString dumpAll = factory.dumpAll();
  // The first 52224 bytes are 128 program records of 408 bytes: one whole program bank.
  const SysexString programBank = dumpAll.substr(0, 52224);
  SysexString badF7 = dumpAll;
  // Only the final byte changes, so the last record, the global dump, no longer ends with F7.
  badF7.back() = 0x00;
  SysexString unframed = programBank;
  // Record 9 counted from 0, byte 50 within it: 408 × 9 + 50 = 3722, reported as record 10 at byte
  // 3722.
  unframed[408 * 9 + 50] = toByte(0xA5);
  SysexString unknownOpcode = programBank.substr(0, 408);
  // Byte 5 of a record is its opcode; this single record gets opcode 04.
  unknownOpcode[5] = 0x04;
  std::filesystem::create_directory(home.file("folder"));
  // 100 bytes short of a full bank, so record 128 is cut at byte 52124.
  write("cut.qbp", programBank.substr(0, 52124));
  write("badf7.syx", badF7);
  write("unframed.qbp", unframed);
  write("opcode.qsp", unknownOpcode);
  write("all.syx", dumpAll);
  write("bank.qbp", programBank);
  write("text.json", "{\"kind\": \"program\"");

  struct Case {
    const char* what;
    int (*command)(ToolContext&, const Args&);
    Args args;
    const char* message;
    // Write fault installed while the case runs; left empty for none.
    files::WriteFault fault;
  };
  const Case cases[] = {
      {"info of a folder", cmdInfo, {file("folder")}, "is a folder"},
      {"decode of a folder", cmdDecode, {file("folder")}, "is a folder"},
      {"encode of a folder", cmdEncode, {file("folder"), file("out.qsp")}, "is a folder"},
      {"split of a folder", cmdSplit, {file("folder"), file("singles")}, "is a folder"},
      {"join of a folder", cmdJoin, {"--kind", "program-library", file("out.qlp"), file("folder")}, "is a folder"},
      {"send of a folder", cmdSend, {"--virtual", file("folder")}, "is a folder"},
      {"info of a device", cmdInfo, {"/dev/zero"}, "is not a regular file"},
      {"info of a missing file", cmdInfo, {file("missing.qsp")}, "does not exist"},
      {"send of a cut bank", cmdSend, {"--virtual", file("cut.qbp")},
       "record 128 is cut short at byte 52124; nothing was sent"},
      {"split of a dump-all with a damaged F7", cmdSplit, {file("badf7.syx"), file("singles")},
       "record 357 (a global dump) does not end with F7 at byte 79478"},
      {"join of a bank with an unframed byte", cmdJoin,
       {"--kind", "program-bank", file("out.qbp"), file("unframed.qbp")},
       "record 10 holds A5 at byte 3722, which is not a data byte"},
      {"info of an unknown opcode", cmdInfo, {file("opcode.qsp")}, "has opcode 04, which is no dump"},
      {"decode of an unknown opcode", cmdDecode, {file("opcode.qsp")}, "has opcode 04"},
      {"split on a full disk", cmdSplit, {file("all.syx"), file("singles")}, "No space left on device",
       {ENOSPC, 100}},
      {"join into a read-only folder", cmdJoin, {"--kind", "program-bank", file("out.qbp"), file("bank.qbp")},
       "Permission denied", {EACCES, 0}},
      {"encode of broken JSON", cmdEncode, {file("text.json"), file("out.qsp")}, "is not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = snapshot();
    // The fault is set only around the command run and cleared right after, so it cannot leak into
    // the next case.
    files::setWriteFault(c.fault);
    const Outcome r = run(c.command, c.args);
    files::setWriteFault({});
    EXPECT_EQ(r.status, kBadInput);
    // Each expected message need only appear somewhere in the error output.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(snapshot(), before);  // no output file, no folder, no temporary, no instrument memory
  }
}

TEST_F(ToolInputs, SplitCreatesItsFolderAndWritesEveryRecord) {
  const midi::VirtualInstrument factory(0);
  write("all.syx", factory.dumpAll());
  const Outcome r = run(cmdSplit, {file("all.syx"), file("new/singles")});
  ASSERT_EQ(r.status, kDone) << r.err;
  // Counts the entries in the nested folder, which the split had to create.
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(home.file("new/singles"))) ++count;
  EXPECT_EQ(count, 357u);  // and no temporary folder left

  // Into an existing folder, a failure removes only what this split wrote.
  std::filesystem::create_directory(home.file("keep"));
  write("keep/mine.txt", "");
  // A write fault makes this split fail partway, in a folder that already holds a file.
  files::setWriteFault({ENOSPC, 10});
  EXPECT_EQ(run(cmdSplit, {file("all.syx"), file("keep")}).status, kBadInput);
  files::setWriteFault({});
  // Only the file that was there before remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.file("keep")), {}), 1);
}

}  // namespace
}  // namespace vantor::cli
