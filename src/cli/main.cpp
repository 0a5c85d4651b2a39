// vantor-tool: inspect, convert and back up the instrument's data from a shell.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "library/home_folder.h"
#include "model/version.h"
#include "cli/tool.h"

namespace {

using namespace vantor;
using namespace vantor::cli;

// Printed to stderr when no command is given or the command is unknown, and to stdout for --help,
// -h or help; the exit numbers it lists are the values commands return as main's status.
const char* kUsageText =
    "usage: vantor-tool [--home DIR] COMMAND [ARGS]\n"
    "       vantor-tool --version\n"
    "\n"
    "commands:\n"
    "  info FILE...                 the kind of each file and its records\n"
    "  decode FILE [--record N]     the records as JSON\n"
    "  encode JSON OUT              a dump from JSON (as decode writes it)\n"
    "  split FILE DIR               every message of FILE into a single file by kind\n"
    "  join --kind KIND OUT FILE... records of the files into one bank or library\n"
    "                               (KIND: program-bank, mix-bank, effect-bank,\n"
    "                               program-library, mix-library)\n"
    "  ports                        the MIDI devices as the setup window lists them\n"
    "  fetch (--in N --out N | --virtual [--wire-speed] [--faults LIST [--seed N]])\n"
    "        [--bank N] WHAT FILE\n"
    "                               receive from the instrument (WHAT: program-bank,\n"
    "                               mix-bank, effect-bank, global, dump-all,\n"
    "                               edit-program, edit-mix)\n"
    "  send (--out N | --virtual [--wire-speed]) FILE\n"
    "                               send a file's messages to the instrument\n"
    "\n"
    "Every command takes --home DIR (else VANTOR_HOME): the settings, the model\n"
    "family and the virtual instrument's memory come from there. 'vantor-tool\n"
    "COMMAND --help' describes one command.\n"
    "Exit status: 0 done, 1 bad input, 2 usage, 3 MIDI error or no answer.\n";

}  // namespace

// Pulls --home out of the arguments wherever it stands, so it may come before or after the
// command; everything else keeps its order and goes to the command.
int main(int argc, char** argv) {
  Args all(argv + 1, argv + argc);
  Args rest;
  std::optional<std::filesystem::path> homeArg;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == "--home") {
      // A trailing --home with nothing after it is a usage error, not an empty folder.
      if (i + 1 >= all.size()) {
        std::cerr << "vantor-tool: --home needs a folder\n";
        return kUsage;
      }
      // Given more than once, the last --home wins.
      homeArg = all[++i];
    } else if (all[i].rfind("--home=", 0) == 0) {
      // Skips the seven characters of "--home=", so "--home=/x" gives "/x" and "--home=" gives an
      // empty path.
      homeArg = all[i].substr(7);
    } else {
      rest.push_back(all[i]);
    }
  }
  // --version counts only as the first argument left after --home is removed.
  if (!rest.empty() && rest[0] == "--version") {
    std::cout << "vantor-tool " << versionText() << "\n";
    return kDone;
  }
  // With no arguments the usage is an error (stderr, kUsage); asked for, it is a success (stdout,
  // kDone).
  if (rest.empty() || rest[0] == "--help" || rest[0] == "-h" || rest[0] == "help") {
    (rest.empty() ? std::cerr : std::cout) << kUsageText;
    return rest.empty() ? kUsage : kDone;
  }

  // The option, VANTOR_HOME, the executable's folder and the user data folder are all offered;
  // chooseHome picks among them with canHoldHome, and prepareHome readies the pick or reports why
  // not.
  HomeCandidates candidates;
  candidates.option = homeArg;
  if (const char* env = std::getenv("VANTOR_HOME")) candidates.environment = std::string(env);
  candidates.executableDir = executableDir();
  candidates.appDataDir = userDataDir();
  std::string error;
  const auto home = prepareHome(chooseHome(candidates, canHoldHome), &error);
  if (!home) {
    std::cerr << "vantor-tool: cannot use the home folder: " << error << "\n";
    return kBadInput;
  }

  // The terminal flag is true only when stderr is a terminal; commands print progress lines only
  // then, so piped output stays clean.
  ToolContext ctx{*home, std::cout, std::cerr, isatty(STDERR_FILENO) != 0};
  static const std::map<std::string, int (*)(ToolContext&, const Args&)> commands = {
      {"info", cmdInfo},   {"decode", cmdDecode}, {"encode", cmdEncode}, {"split", cmdSplit},
      {"join", cmdJoin},   {"ports", cmdPorts},   {"fetch", cmdFetch},   {"send", cmdSend}};
  const auto it = commands.find(rest[0]);
  if (it == commands.end()) {
    std::cerr << "vantor-tool: unknown command '" << rest[0] << "'\n\n" << kUsageText;
    return kUsage;
  }
  // The handler gets only the words after the command name, and its return value becomes the exit
  // status.
  return it->second(ctx, Args(rest.begin() + 1, rest.end()));
}
