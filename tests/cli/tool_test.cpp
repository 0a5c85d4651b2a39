// vantor-tool run as a user runs it: a child process in a fresh home folder.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "cli/json.h"
#include "library/dump_records.h"
#include "library/file_io.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"
#include "support/temp_home.h"

namespace vantor::cli {
namespace {

// Result of one child run: the exit status, -1 until known, and both captured streams.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

class ToolTest : public ::testing::Test {
 protected:
  // Runs the tool with `args` (shell-quoted by the caller where needed).
  ToolRun run(const std::string& args) {
    // Errors go to a file in the home because popen captures only the child's standard output.
    const auto errFile = home.file("stderr.txt");
    // The tool path, home and redirect target are placed in the shell command, the home and target
    // single-quoted; args go in as given.
    const std::string command = std::string(VANTOR_TOOL_PATH) + " --home '" + home.path().string() + "' " +
                                args + " 2>'" + errFile.string() + "'";
    ToolRun r;
    FILE* pipe = popen(command.c_str(), "r");
    // If the pipe cannot be opened, the run reports status -1 and no output.
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    // A child that did not exit normally, such as one killed by a signal, reports -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = files::readFile(errFile).value_or("");
    return r;
  }
  // Single-quotes a home file path for use in the shell command.
  std::string path(const std::string& name) const { return "'" + home.file(name).string() + "'"; }
  void write(const std::string& name, std::string_view data) {
    ASSERT_TRUE(files::writeFileAtomically(home.file(name), data));
  }
  std::string read(const std::string& name) const { return files::readFile(home.file(name)).value_or(""); }
  bool exists(const std::string& name) const { return std::filesystem::exists(home.file(name)); }

  test::TempHome home;
};

// Builds one program dump at the given slot from the initial program record, with the given name
// and first-sound volume.
SysexString namedProgram(const std::string& name, int slot, int volume) {
  ProgramRecord r = initialProgramRecord();
  r.Name = Name_To_Codes(name);
  r.Sound[0].Volume = static_cast<std::int16_t>(volume);
  return buildDump(0x00, slot, Pack_Prog(r, 0));
}

TEST_F(ToolTest, UsageErrorsExitWithTwoAndHelpWithZero) {
  for (const char* args : {"", "frobnicate", "info", "decode", "encode only-one", "split x",
                           "join --kind nonsense out a", "fetch dump-all out.syx", "fetch --virtual sideways x",
                           "send"}) {
    SCOPED_TRACE(args);
    // Malformed or incomplete commands exit with 2.
    EXPECT_EQ(run(args).status, 2);
  }
  for (const char* args : {"--help", "info --help", "fetch --help", "join --help"}) {
    SCOPED_TRACE(args);
    const ToolRun r = run(args);
    EXPECT_EQ(r.status, 0);
    // Help exits with 0 and prints the usage text on standard output.
    EXPECT_NE(r.out.find("usage: vantor-tool"), std::string::npos);
  }
}

TEST_F(ToolTest, InfoNamesTheKindAndListsRecords) {
  write("one.qsp", namedProgram("Solo Lead", 5, 80));
  // A valid program followed by stray text and a further system-exclusive message.
  std::string raw = namedProgram("A", 1, 1) + "junk" + bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
  write("mixed.bin", raw);
  const ToolRun r = run("info " + path("one.qsp") + " " + path("mixed.bin"));
  // Each record line holds its index, its opcode as two hex digits, its slot and its ten-character
  // name, separated by tabs.
  EXPECT_NE(r.out.find("one.qsp: single program\n0\t00\t5\tSolo Lead \n"), std::string::npos) << r.out;
  // A file of no known kind says what is wrong, and the status tells.
  EXPECT_EQ(r.status, 1);
  // Record 2, counted from 1, is where the stray text begins.
  EXPECT_NE(r.err.find("mixed.bin is no file of this instrument's data: record 2 does not start with"),
            std::string::npos)
      << r.err;

  // A missing file on its own also gives 1.
  EXPECT_EQ(run("info " + path("missing.qsp")).status, 1);
}

TEST_F(ToolTest, AFolderOrDeviceWhereAFileBelongsIsAMessageNotAnAbort) {
  std::filesystem::create_directory(home.file("dir"));
  // Each case gives a folder or a device where a regular file is expected; each must end with
  // status 1 and a prefixed message.
  for (const std::string args : {"info " + path("dir"), "send --virtual " + path("dir"), std::string("info /dev/zero"),
                                 "encode " + path("dir") + " " + path("x.qsp")}) {
    SCOPED_TRACE(args);
    const ToolRun r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vantor-tool: "), std::string::npos) << r.err;
  }
  // A home whose settings or instrument memory file is a folder still works.
  std::filesystem::create_directory(home.file("Vantor.ini"));
  std::filesystem::create_directory(home.file("Virtual QS.syx"));
  // With both files replaced by folders, listing ports still succeeds.
  EXPECT_EQ(run("ports").status, 0);
}

TEST_F(ToolTest, DecodeThenEncodeGivesTheSameProgramAndMixBytes) {
  ProgramRecord p = initialProgramRecord();
  p.Name = Name_To_Codes("Round Trip");
  // Negative values and a drum-mode sound check that signed fields and nested lists survive the
  // JSON round trip.
  p.Sound[1].SemiTune = -7;
  p.Sound[2].Mod[3].Level = -42;
  p.Sound[3].DrumMode = 1;
  p.Sound[3].Drum[4].Pitch = 12;
  const SysexString program = buildDump(0x02, 0, Pack_Prog(p, 0));
  MixRecord m = initialMixRecord();
  m.Name = Name_To_Codes("Mix Test");
  m.Channel[9].Volume = 55;
  const SysexString mix = buildDump(op::MixDump, 7, Pack_Mix(m));

  for (const auto& [file, dump] : {std::pair{"p.qsp", program}, std::pair{"m.qsm", mix}}) {
    SCOPED_TRACE(file);
    write(file, dump);
    // Record 0 is decoded to JSON on standard output, saved, then encoded back; the bytes must
    // match the input exactly.
    const ToolRun decoded = run("decode " + path(file) + " --record 0");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    write("record.json", decoded.out);
    const ToolRun encoded = run("encode " + path("record.json") + " " + path("out.syx"));
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_EQ(read("out.syx"), dump);
  }
  // The JSON names the fields as the records do and holds values with offsets removed.
  write("p.qsp", program);
  // The decoded JSON is parsed to check its field names and values.
  const auto json = parseJson(run("decode " + path("p.qsp") + " --record 0").out);
  ASSERT_TRUE(json.value);
  const Json& sounds = *json.value->find("Sound");
  EXPECT_EQ(json.value->find("kind")->string(), "program");
  EXPECT_EQ(json.value->find("name")->string(), "Round Trip");
  EXPECT_EQ(sounds.items()[1].find("SemiTune")->number(), -7);
  EXPECT_EQ(sounds.items()[2].find("Mod")->items()[3].find("Level")->number(), -42);
  EXPECT_EQ(sounds.items()[3].find("Drum")->items()[4].find("Pitch")->number(), 12);
}

TEST_F(ToolTest, DecodeThenEncodeGivesTheSameBytesForEveryKind) {
  // Two effects records from different slots and the global record must round-trip like programs
  // and mixes.
  const midi::VirtualInstrument factory(0);
  const SysexString all = factory.dumpAll();
  // The last 31 bytes of a dump-all are taken as its global record.
  const SysexString global = all.substr(all.size() - 31);
  for (const auto& [file, dump] : {std::pair{"fx.qfx", factory.userEffects(0)},
                                    std::pair{"fx2.qfx", factory.userEffects(77)}, std::pair{"g.syx", global}}) {
    SCOPED_TRACE(file);
    write(file, dump);
    const ToolRun decoded = run("decode " + path(file) + " --record 0");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    write("record.json", decoded.out);
    const ToolRun encoded = run("encode " + path("record.json") + " " + path("out.syx"));
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    EXPECT_EQ(read("out.syx"), dump);
  }
}

TEST_F(ToolTest, EncodeRefusesBadRecordsAndWritesNothing) {
  write("p.qsp", namedProgram("Good", 0, 70));
  const std::string good = run("decode " + path("p.qsp") + " --record 0").out;
  // Each bad case edits the good JSON text; a search string that is not found fails the case, so a
  // changed layout cannot pass the good input off as a bad one.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    std::string json;
    const char* message;
  };
  // The good record's Sound[0].Volume is 70, from namedProgram, which several cases edit.
  const Case cases[] = {
      {"out of range", replace("\"Volume\": 70", "\"Volume\": 100"), "\"Sound[0].Volume\" is 100, outside 0..99"},
      {"unknown field", replace("\"Volume\": 70", "\"Volume\": 70, \"Loudness\": 3"), "unknown field \"Sound[0].Loudness\""},
      {"missing field", replace("\"Volume\": 70,", ""), "missing field \"Sound[0].Volume\""},
      {"not JSON", "{\"kind\": ", "is not valid JSON"},
      {"unknown kind", replace("\"program\"", "\"drums\""), "\"kind\" must be \"program\", \"mix\""},
      {"value of the wrong type", replace("\"Volume\": 70", "\"Volume\": \"70\""),
       "field \"Sound[0].Volume\" must be a whole number"},
      {"list where a value belongs", replace("\"Volume\": 70", "\"Volume\": [70]"),
       "field \"Sound[0].Volume\" must be a whole number, not a list"},
      {"value where a list belongs", replace("\"Sound\": [", "\"Sound\": 4, \"Sounds\": ["),
       "field \"Sound\" must be a list, not a value"},
      {"kind of the wrong type", replace("\"kind\": \"program\"", "\"kind\": 1"), "field \"kind\" must be a string"},
      {"name with accents", replace("\"name\": \"Good", "\"name\": \"B\u00e9b\u00e9"),
       "\"name\" holds a character outside 32..127"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("bad.json", c.json);
    const ToolRun r = run("encode " + path("bad.json") + " " + path("out.qsp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // No case may leave an output file behind.
    EXPECT_FALSE(exists("out.qsp"));
  }
}

TEST_F(ToolTest, SplitThenJoinRebuildsABankWithItsSlots) {
  std::vector<SysexString> programs;
  // Record i is named Pi and stored at slot 127 - i with volume i % 100, which stays inside 0..99.
  for (int i = 0; i < 128; ++i) programs.push_back(namedProgram("P" + std::to_string(i), 127 - i, i % 100));
  // Stored with scrambled slot numbers: the bank re-heads record i to slot i.
  write("all.syx", files::joinRecords(programs));
  std::filesystem::create_directory(home.file("singles"));
  const ToolRun split = run("split " + path("all.syx") + " " + path("singles"));
  ASSERT_EQ(split.status, 0) << split.err;
  // Split names each single by its record index in three digits and its name.
  EXPECT_TRUE(exists("singles/000-P0.qsp"));
  EXPECT_TRUE(exists("singles/127-P127.qsp"));

  // The unquoted glob is expanded by the shell in name order, so the zero-padded indexes give
  // records 0 to 127 in order.
  const ToolRun join = run("join --kind program-bank " + path("bank.qbp") + " " + path("singles") + "/*.qsp");
  ASSERT_EQ(join.status, 0) << join.err;
  const std::string bank = read("bank.qbp");
  // A program bank is 128 records of 408 bytes.
  ASSERT_EQ(bank.size(), 128u * 408u);
  for (int i : {0, 5, 127}) {
    // Byte 5 stays the opcode 0x00 given to buildDump, byte 6 is rewritten to the record's
    // position, and everything from byte 7 on is the original program.
    const std::string record = bank.substr(static_cast<std::size_t>(i) * 408, 408);
    EXPECT_EQ(byteAt(record, 5), 0x00);
    EXPECT_EQ(byteAt(record, 6), i);
    EXPECT_EQ(record.substr(7), programs[static_cast<std::size_t>(i)].substr(7));
  }
  // A bank needs exactly its number of records; nothing is written otherwise.
  const ToolRun shortJoin = run("join --kind program-bank " + path("short.qbp") + " " + path("singles/000-P0.qsp"));
  // A bank built from one program fails with 1 and creates no file.
  EXPECT_EQ(shortJoin.status, 1);
  EXPECT_FALSE(exists("short.qbp"));
}

TEST_F(ToolTest, FetchOfADumpAllFromTheVirtualInstrumentIsWhatItHolds) {
  const ToolRun r = run("fetch --virtual dump-all " + path("backup.syx"));
  ASSERT_EQ(r.status, 0) << r.err;
  const midi::VirtualInstrument factory(0);
  // Fetching from the virtual instrument in a fresh home returns exactly what VirtualInstrument(0)
  // dumps.
  EXPECT_EQ(read("backup.syx"), factory.dumpAll());

  const ToolRun info = run("info " + path("backup.syx"));
  EXPECT_NE(info.out.find("backup.syx: dump-all"), std::string::npos);
}

TEST_F(ToolTest, SendStoresABankInTheVirtualInstrumentAndFetchReadsItBack) {
  std::vector<SysexString> programs;
  // Volumes of 1 + i % 90 stay within range; buildBankText assembles the 128 dumps as a program
  // bank file.
  for (int i = 0; i < 128; ++i) programs.push_back(namedProgram("Sent " + std::to_string(i), i, 1 + i % 90));
  write("bank.qbp", *files::buildBankText(files::DumpKind::Program, programs));
  const ToolRun sent = run("send --virtual " + path("bank.qbp"));
  ASSERT_EQ(sent.status, 0) << sent.err;
  const ToolRun fetched = run("fetch --virtual program-bank " + path("back.qbp"));
  ASSERT_EQ(fetched.status, 0) << fetched.err;
  // The fetched bank must equal the sent file byte for byte, so what send stored survives from one
  // process to the next.
  EXPECT_EQ(read("back.qbp"), read("bank.qbp"));

  write("notes.txt", "no sysex here");
  // A file with no system-exclusive data gives 1.
  EXPECT_EQ(run("send --virtual " + path("notes.txt")).status, 1);
}

TEST_F(ToolTest, FaultyRepliesAreAskedForAgainItemByItem) {
  // Replies cut short, foreign messages and real-time bytes on the way: every
  // item is asked for again until it arrives whole.
  const ToolRun r = run("fetch --virtual --faults truncate=0.1,realtime,foreign=0.2 --seed 7 effect-bank " +
                        path("fx.bfx"));
  ASSERT_EQ(r.status, 0) << r.err;
  const ToolRun clean = run("fetch --virtual effect-bank " + path("clean.bfx"));
  ASSERT_EQ(clean.status, 0) << clean.err;
  // With the fixed seed the faulty fetch must still end with the same bytes as a clean fetch.
  EXPECT_EQ(read("fx.bfx"), read("clean.bfx"));

  // These fault specifications give 2, the status the usage test gives for malformed commands.
  EXPECT_EQ(run("fetch --virtual --faults drop=2 global " + path("g.syx")).status, 2);
  EXPECT_EQ(run("fetch --virtual --faults sideways global " + path("g.syx")).status, 2);
}

TEST_F(ToolTest, ALostGlobalReplyEndsTheFetchWithinTheRetries) {
  // Four requests, each given up after the 2 s reply time-out: the tool ends
  // with its message instead of waiting for its overall limit.
  const ToolRun r = run("fetch --virtual --faults drop=1 global " + path("g.syx"));
  // Status 3 with its message, and no file written.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("did not send its global data"), std::string::npos) << r.err;
  EXPECT_FALSE(exists("g.syx"));
}

}  // namespace
}  // namespace vantor::cli
