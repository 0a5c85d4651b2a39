// The file commands: info, decode, encode, split, join.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <iostream>
#include <optional>

#include "midi/settings.h"
#include "app/core/settings_file.h"
#include "cli/json.h"
#include "cli/record_json.h"
#include "cli/tool.h"
#include "library/dump_all_file.h"
#include "library/dump_records.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/file_kinds.h"

namespace vantor::cli {
namespace {

// Usage text goes to stderr with kUsage. help prints the same text to stdout with kDone, so --help
// succeeds and bad arguments fail.
int usage(ToolContext& ctx, const char* text) {
  ctx.err << "usage: vantor-tool " << text << "\n";
  return kUsage;
}

int help(ToolContext& ctx, const char* text) {
  ctx.out << "usage: vantor-tool " << text << "\n";
  return kDone;
}

// Returns the whole file, or an empty optional after printing readFile's reason to stderr.
std::optional<std::string> load(ToolContext& ctx, const std::string& path) {
  std::string error;
  auto data = files::readFile(path, &error);
  if (!data) ctx.err << "vantor-tool: " << error << "\n";
  return data;
}

// Keeps only the low byte, as two uppercase hex digits: 0x1F5 gives "F5" and 10 gives "0A".
std::string hex2(int v) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
  return buf;
}

// The file's kind and records, or the reason it has none on stderr.
std::optional<files::FileContent> classifyFile(ToolContext& ctx, const std::string& path) {
  auto data = load(ctx, path);
  if (!data) return std::nullopt;
  auto content = files::classifyFile(path, *data);
  // A file that reads but does not classify is reported with classifyFile's error text.
  if (!content.ok()) {
    ctx.err << "vantor-tool: " << path << " is no file of this instrument's data: " << content.error << "\n";
    return std::nullopt;
  }
  return content;
}

const char* extensionOf(files::DumpKind kind) {
  switch (kind) {
    case files::DumpKind::Program: return ".qsp";
    case files::DumpKind::Mix: return ".qsm";
    case files::DumpKind::Effects: return ".qfx";
    case files::DumpKind::Global: return ".syx";
  }
  // Global dumps and any kind outside the switch get .syx.
  return ".syx";
}

// Removes a folder split made, whatever it holds.
void removeFolder(const std::filesystem::path& dir) {
  // Errors go into ec and are dropped, so cleanup never throws and never changes the command's
  // result.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

// The help flags are matched anywhere in the arguments, so "decode f.qsp -h" prints help instead
// of decoding.
bool wantsHelp(const Args& args) {
  return std::find(args.begin(), args.end(), "--help") != args.end() ||
         std::find(args.begin(), args.end(), "-h") != args.end();
}

bool saveFile(ToolContext& ctx, const std::filesystem::path& path, std::string_view data) {
  std::string error;
  // Returns true only when writeFileAtomically succeeds; otherwise its error goes to stderr.
  if (files::writeFileAtomically(path, data, &error)) return true;
  ctx.err << "vantor-tool: " << error << "\n";
  return false;
}

std::string safeFileName(std::string_view name) {
  std::string s;
  for (unsigned char c : name) {
    const bool bad = c < 32 || c == 127 || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) !=
                                                std::string_view::npos;
    s += bad ? '_' : static_cast<char>(c);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int homeModel(const std::filesystem::path& home) {
  EditorSettings settings;
  auto data = files::readFile(home / kSettingsFileName);
  // A missing or empty settings file gives model 0; otherwise the parsed model goes through
  // validModel.
  if (!data || data->empty()) return 0;
  parseSettings(*data, settings);
  return validModel(settings.model);
}

int cmdInfo(ToolContext& ctx, const Args& args) {
  const char* text = "info FILE...\n  Prints the kind of each file and one line per record: index, opcode, number, name.";
  if (wantsHelp(args)) return help(ctx, text);
  if (args.empty()) return usage(ctx, text);
  int status = kDone;
  // A file that fails marks the status kBadInput, but the loop goes on, so every later file is
  // still listed.
  for (const auto& path : args) {
    auto kind = classifyFile(ctx, path);
    if (!kind) {
      status = kBadInput;
      continue;
    }
    ctx.out << path << ": " << kind->kind << "\n";
    for (std::size_t i = 0; i < kind->records.size(); ++i) {
      const auto& r = kind->records[i];
      // The opcode is byte 5 and the number is byte 6. A record too short for them, or a number
      // byte of 0x80 or more, prints "--" or "-".
      const int op = r.size() > 5 ? byteAt(r, 5) : -1;
      const int num = r.size() > 6 && byteAt(r, 6) < 0x80 ? byteAt(r, 6) : -1;
      ctx.out << i << "\t" << (op >= 0 ? hex2(op) : "--") << "\t" << (num >= 0 ? std::to_string(num) : "-")
              << "\t" << dumpName(r) << "\n";
    }
  }
  return status;
}

int cmdDecode(ToolContext& ctx, const Args& args) {
  const char* text =
      "decode FILE [--record N]\n  Writes the file's records (or record N, from 0) as JSON: one object per record.";
  if (wantsHelp(args)) return help(ctx, text);
  std::string path;
  std::optional<long> only;
  // Takes one path and at most one --record option; a second path gives usage.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--record") {
      if (i + 1 >= args.size()) return usage(ctx, text);
      char* end = nullptr;
      // strtol must consume the whole argument and give a non-negative value: "3" passes, while
      // "3x" and "-1" give usage.
      only = std::strtol(args[++i].c_str(), &end, 10);
      if (!end || *end || *only < 0) return usage(ctx, text);
    } else if (path.empty()) {
      path = args[i];
    } else {
      return usage(ctx, text);
    }
  }
  if (path.empty()) return usage(ctx, text);
  auto kind = classifyFile(ctx, path);
  if (!kind) return kBadInput;
  const std::vector<std::string>& known = kind->records;
  if (known.empty()) {
    ctx.err << "vantor-tool: " << path << " holds no program, mix, effects or global dump\n";
    return kBadInput;
  }
  if (only) {
    // The index can only be checked after loading, since the record count depends on the file.
    if (*only >= static_cast<long>(known.size())) {
      ctx.err << "vantor-tool: " << path << " has " << known.size() << " records; there is no record " << *only
              << "\n";
      return kBadInput;
    }
    ctx.out << decodeDump(known[static_cast<std::size_t>(*only)]).dump() << "\n";
    return kDone;
  }
  // Without --record, all records go out as one JSON array on one output line.
  Json list = Json::array();
  for (auto& r : known) list.push(decodeDump(r));
  ctx.out << list.dump() << "\n";
  return kDone;
}

int cmdEncode(ToolContext& ctx, const Args& args) {
  const char* text =
      "encode JSON OUT\n  Builds a program, mix, effects or global dump from a JSON object as decode\n"
      "  writes it (or a list holding one such object); every field must be given and\n"
      "  within its range.";
  if (wantsHelp(args)) return help(ctx, text);
  if (args.size() != 2) return usage(ctx, text);
  auto data = load(ctx, args[0]);
  if (!data) return kBadInput;
  auto parsed = parseJson(*data);
  if (!parsed.value) {
    ctx.err << "vantor-tool: " << args[0] << " is not valid JSON: " << parsed.error << "\n";
    return kBadInput;
  }
  // A one-element array is unwrapped, so decode's list output for a single record can be fed back
  // unchanged.
  const Json* object = &*parsed.value;
  if (object->isArray()) {
    if (object->items().size() != 1) {
      ctx.err << "vantor-tool: " << args[0] << " must hold exactly one record\n";
      return kBadInput;
    }
    object = &object->items()[0];
  }
  // The model comes from the settings in ctx.home, and is 0 when there are none.
  auto result = encodeDump(*object, homeModel(ctx.home));
  if (!result.ok()) {
    ctx.err << "vantor-tool: " << args[0] << ": " << result.error << "\n";
    return kBadInput;
  }
  return saveFile(ctx, args[1], result.message) ? kDone : kBadInput;
}

int cmdSplit(ToolContext& ctx, const Args& args) {
  const char* text =
      "split FILE DIR\n  Writes every program, mix, effects and global message of FILE as a single file\n"
      "  in DIR (.qsp, .qsm, .qfx, .syx), named by position and name.";
  if (wantsHelp(args)) return help(ctx, text);
  if (args.size() != 2) return usage(ctx, text);
  auto content = classifyFile(ctx, args[0]);
  if (!content) return kBadInput;
  if (content->records.empty()) {
    ctx.err << "vantor-tool: " << args[0] << " holds no dump of this instrument\n";
    return kBadInput;
  }
  // All or nothing: the files are written into a temporary folder inside DIR
  // (created when missing) and moved into place only when every one was
  // written; on failure what was written (and a DIR made here) is removed.
  const std::filesystem::path dir = args[1];
  std::error_code ec;
  // dirExisted decides whether failure cleanup may delete DIR: only a folder created by this run
  // is removed.
  const bool dirExisted = std::filesystem::exists(dir, ec);
  if (dirExisted && !std::filesystem::is_directory(dir, ec)) {
    ctx.err << "vantor-tool: " << dir.string() << " is not a folder; nothing was written\n";
    return kBadInput;
  }
  if (!dirExisted && !std::filesystem::create_directories(dir, ec)) {
    ctx.err << "vantor-tool: cannot create the folder " << dir.string() << ": " << ec.message()
            << "; nothing was written\n";
    return kBadInput;
  }
  // mkdtemp replaces the six X's in tmpl with a unique suffix and creates that folder, so tmpl
  // then names the staging folder.
  std::string tmpl = (dir / ".split-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    ctx.err << "vantor-tool: cannot write into " << dir.string() << ": " << std::strerror(errno)
            << "; nothing was written\n";
    if (!dirExisted) removeFolder(dir);
    return kBadInput;
  }
  const std::filesystem::path staging = tmpl;
  // Shared failure path: removes the staging folder and everything in it, and DIR too when this
  // run created it.
  const auto giveUp = [&] {
    removeFolder(staging);
    if (!dirExisted) removeFolder(dir);
    ctx.err << "vantor-tool: nothing was written\n";
    return kBadInput;
  };
  std::vector<std::string> names;
  for (std::size_t i = 0; i < content->records.size(); ++i) {
    const auto& m = content->records[i];
    const auto kind = files::dumpKindOf(m);
    char index[24];
    // A zero-padded position keeps name order equal to record order: a program at index 7 named
    // "Piano" becomes "007-Piano.qsp".
    std::snprintf(index, sizeof index, "%03zu", i);
    std::string name = safeFileName(dumpName(m));
    // A name that is empty after sanitizing falls back to the record's kind text.
    std::string file = std::string(index) + "-" + (name.empty() ? dumpKind(m) : name) + extensionOf(*kind);
    if (!saveFile(ctx, staging / file, m)) return giveUp();
    names.push_back(file);
  }
  // Moves start only after every file is staged; if one move fails, the files already moved into
  // DIR are deleted before giving up.
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::filesystem::rename(staging / names[i], dir / names[i], ec);
    if (ec) {
      ctx.err << "vantor-tool: cannot move " << names[i] << " into " << dir.string() << ": " << ec.message()
              << "\n";
      for (std::size_t j = 0; j < i; ++j) std::filesystem::remove(dir / names[j], ec);
      return giveUp();
    }
  }
  removeFolder(staging);
  for (const auto& file : names) ctx.out << file << "\n";
  return kDone;
}

int cmdJoin(ToolContext& ctx, const Args& args) {
  const char* text =
      "join --kind KIND OUT FILE...\n  KIND: program-bank, mix-bank, effect-bank (exactly a bank's records, each\n"
      "  re-headed for its user slot), program-library, mix-library (records as they are).";
  if (wantsHelp(args)) return help(ctx, text);
  std::string kindName;
  Args rest;
  // --kind takes the next argument as its value; the other arguments keep their order: OUT first,
  // then the input files.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--kind" && i + 1 < args.size()) kindName = args[++i];
    else rest.push_back(args[i]);
  }
  using files::DumpKind;
  struct JoinKind {
    const char* name;
    DumpKind kind;
    bool bank;
  };
  static const JoinKind kinds[] = {{"program-bank", DumpKind::Program, true},
                                   {"mix-bank", DumpKind::Mix, true},
                                   {"effect-bank", DumpKind::Effects, true},
                                   {"program-library", DumpKind::Program, false},
                                   {"mix-library", DumpKind::Mix, false}};
  const JoinKind* kind = nullptr;
  for (const auto& k : kinds)
    if (kindName == k.name) kind = &k;
  // Needs a known kind, an output path and at least one input file.
  if (!kind || rest.size() < 2) return usage(ctx, text);

  std::vector<std::string> records;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    auto file = classifyFile(ctx, rest[i]);
    if (!file) return kBadInput;
    // Records of other kinds are skipped, so a mixed file can still feed a bank of one kind.
    for (auto& r : file->records)
      if (files::dumpKindOf(r) == kind->kind) records.push_back(r);
  }
  std::string out;
  if (kind->bank) {
    // A bank needs exactly bankSlots records of its kind, counted across all inputs in argument
    // order; buildBankText may still refuse them.
    const std::size_t slots = shapeOf(kind->kind).bankSlots;
    if (records.size() != slots) {
      ctx.err << "vantor-tool: a " << kind->name << " takes exactly " << slots << " records; the files hold "
              << records.size() << "\n";
      return kBadInput;
    }
    auto bank = files::buildBankText(kind->kind, records);
    if (!bank) {
      ctx.err << "vantor-tool: the records do not make a complete " << kind->name << "\n";
      return kBadInput;
    }
    out = *bank;
  } else {
    if (records.empty()) {
      ctx.err << "vantor-tool: the files hold no record for a " << kind->name << "\n";
      return kBadInput;
    }
    // Library kinds take any non-zero count and join the records as they are.
    out = files::joinRecords(records);
  }
  if (!saveFile(ctx, rest[0], out)) return kBadInput;
  ctx.out << rest[0] << ": " << records.size() << " records\n";
  return kDone;
}

}  // namespace vantor::cli
