/*
 * Parses and writes the tool windows' line-based text files on top of files::readFile, splitLines,
 * joinLinesCrLf and writeFileAtomically. Each reader splits the whole file into lines and returns
 * false only when that read fails; after that it overwrites only the fields whose lines exist and
 * parse, so callers pass in objects already holding defaults. Each writer emits lines at the
 * positions its reader expects.
 */
#include "tools/core/tool_files.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "library/file_io.h"

namespace vantor::tools {

namespace {

// The number a line starts with (blanks before it allowed), or nothing.
std::optional<long> leadingNumber(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  // One sign is accepted right before the digits: "+7" gives 7 and "-7" gives -7.
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  // Text after the digits is ignored, so "  12 ; bass" gives 12, while "x12" or an empty line
  // gives nothing.
  if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
  long value = 0;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
    value = std::min(value * 10 + (line[i] - '0'), 1000000L);
  return negative ? -value : value;
}

int clampTo(long value, int low, int high) {
  return static_cast<int>(std::clamp(value, static_cast<long>(low), static_cast<long>(high)));
}

std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file) {
  const auto text = files::readFile(file);
  if (!text) return std::nullopt;
  return files::splitLines(*text);
}

}  // namespace

ControllerNames defaultControllerNames() {
  ControllerNames names;
  for (int n = 0; n < kControllerNameCount; ++n) names[n] = std::to_string(n) + ": CC";
  // These entries replace the generic "n: CC" text set just above; controllers not listed keep it.
  const std::pair<int, const char*> named[] = {
      {0, "0:Bank Change"},    {1, "1:Modulation Wh\""}, {2, "2:Breth Control\""},
      {3, "3:Early DX7 Aft"},  {4, "4:Foot Control"},    {5, "5:Portamento Tm"},
      {6, "6:Data Slider"},    {7, "7:Main Volume"},     {8, "8:BALANCE"},
      {10, "10:Panpot"},       {11, "11:Expression"},    {32, "32: BankSelLSB"},
      {64, "64:Sustain Ped\""}, {65, "65:Portamento"},   {66, "66:Sustenuto P"},
      {67, "67:Soft Pedal"},   {69, "69:Hold 2"},        {92, "92:Tremolo Depth"},
      {93, "93:Chorus Depth"}, {94, "94:Celeste Depth"}, {95, "95:Phase Depth"},
      {96, "96:Data Incr"},    {97, "97:Data Decr"}};
  for (const auto& [n, text] : named) names[n] = text;
  return names;
}

bool readControllerNames(const std::filesystem::path& file, ControllerNames& names) {
  const auto lines = readLines(file);
  if (!lines) return false;
  const std::size_t count = std::min<std::size_t>(lines->size(), kControllerNameCount);
  for (std::size_t n = 0; n < count; ++n)
    if (!(*lines)[n].empty()) names[n] = (*lines)[n];
  return true;
}

bool writeControllerNames(const std::filesystem::path& file, const ControllerNames& names,
                          std::string* error) {
  return files::writeFileAtomically(
      file, files::joinLinesCrLf(std::vector<std::string>(names.begin(), names.end())), error);
}

bool ReadDK(const std::filesystem::path& file, DrumPads& pads) {
  const auto lines = readLines(file);
  if (!lines) return false;
  // Maps a 1-based line number to that line, or null past the end, so a truncated file leaves the
  // remaining pads as they were.
  auto line = [&](std::size_t n) -> const std::string* {  // n counted from 1
    return n >= 1 && n <= lines->size() ? &(*lines)[n - 1] : nullptr;
  };
  for (int p = 0; p < kDrumPadCount; ++p) {
    DrumPad& pad = pads[p];
    if (const std::string* name = line(2 + p)) pad.name = *name;
    if (const std::string* note = line(18 + p))
      if (auto v = leadingNumber(*note)) pad.note = clampTo(*v, 0, 127);
    if (const std::string* channel = line(34 + p))
      if (auto v = leadingNumber(*channel)) pad.channel = clampTo(*v, 0, 15);
  }
  return true;
}

bool WriteDK(const std::filesystem::path& file, const DrumPads& pads, std::string* error) {
  // Header, then all 16 names, all notes and all channels: the 49-line layout ReadDK reads.
  std::vector<std::string> lines{"[Drum Calibration]"};
  for (const DrumPad& pad : pads) lines.push_back(pad.name);
  for (const DrumPad& pad : pads) lines.push_back(std::to_string(pad.note));
  for (const DrumPad& pad : pads) lines.push_back(std::to_string(pad.channel));
  return files::writeFileAtomically(file, files::joinLinesCrLf(lines), error);
}

bool readDmEditSettings(const std::filesystem::path& file, DmEditSettings& s, int inputCount,
                        int outputCount) {
  const auto lines = readLines(file);
  if (!lines) return false;
  auto value = [&](std::size_t n) -> std::optional<long> {  // n counted from 1
    return n <= lines->size() ? leadingNumber((*lines)[n - 1]) : std::nullopt;
  };
  if (auto v = value(2)) s.useEditorInput = *v != 0;
  // A position outside the list falls back to 0 rather than being clamped: with inputCount 3, a
  // stored 5 becomes 0.
  if (auto v = value(3)) s.inputDevice = *v >= 0 && *v < inputCount ? static_cast<int>(*v) : 0;
  if (auto v = value(4)) s.outputIndex = *v >= 0 && *v < outputCount ? static_cast<int>(*v) : 0;
  if (auto v = value(5)) s.channel = clampTo(*v, 0, 15);
  if (auto v = value(6)) s.model = clampTo(*v, 0, 2);
  return true;
}

bool writeDmEditSettings(const std::filesystem::path& file, const DmEditSettings& s,
                         std::string* error) {
  const std::vector<std::string> lines{"[DMEdit Settings]",
                                       s.useEditorInput ? "1" : "0",
                                       std::to_string(s.inputDevice),
                                       std::to_string(s.outputIndex),
                                       std::to_string(s.channel),
                                       std::to_string(s.model)};
  return files::writeFileAtomically(file, files::joinLinesCrLf(lines), error);
}

}  // namespace vantor::tools
