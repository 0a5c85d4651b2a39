#pragma once
// vantor-tool: the command-line companion. Each command takes its arguments
// (without the command word) and returns the process's exit status.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace vantor::cli {

enum Exit { kDone = 0, kBadInput = 1, kUsage = 2, kMidiError = 3 };

struct ToolContext {
  std::filesystem::path home;
  std::ostream& out;
  std::ostream& err;
  bool terminal = false;  // standard error is a terminal: show progress lines
};

using Args = std::vector<std::string>;

int cmdInfo(ToolContext& ctx, const Args& args);
int cmdDecode(ToolContext& ctx, const Args& args);
int cmdEncode(ToolContext& ctx, const Args& args);
int cmdSplit(ToolContext& ctx, const Args& args);
int cmdJoin(ToolContext& ctx, const Args& args);
int cmdPorts(ToolContext& ctx, const Args& args);
int cmdFetch(ToolContext& ctx, const Args& args);
int cmdSend(ToolContext& ctx, const Args& args);

// True when the arguments ask for a command's help (--help or -h).
bool wantsHelp(const Args& args);

// Replaces `path` with `data` atomically; on failure says why on stderr.
bool saveFile(ToolContext& ctx, const std::filesystem::path& path, std::string_view data);

// The model family 0..4 kept in the home folder's settings (0 when none).
int homeModel(const std::filesystem::path& home);

// A name made safe as part of a file name: / \ : * ? " < > | and control
// characters become "_", trailing blanks are dropped.
std::string safeFileName(std::string_view name);

}  // namespace vantor::cli
