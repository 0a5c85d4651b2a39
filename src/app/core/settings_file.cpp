/*
 * Reads and writes the settings file as a fixed number of text lines. parseSettings cuts the bytes
 * into lines, keeps each raw line in settingsLines and decodes the known lines into typed fields,
 * with range checks and fallbacks. syncSettingsLines writes the typed fields back into their
 * lines, and formatSettings joins the lines with CR LF. Read_Settings parses an existing non-empty
 * file; otherwise it treats the run as a first start, fills defaults, asks for the model and
 * writes a new file through Write_Settings.
 */
#include "app/core/settings_file.h"

#include <cctype>
#include <limits>

#include "library/file_io.h"

namespace vantor {

// Skips leading spaces and tabs, takes one sign and reads digits up to the first non-digit; no
// digits gives 0, so " -12x" gives -12 and "x" gives 0.
long leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  constexpr long kCap = std::numeric_limits<int>::max();
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kCap) value = kCap;  // absurd lengths stay out of range, never overflow
  }
  return negative ? -value : value;
}

namespace {

const char* flagText(bool on) { return on ? "True" : "False"; }

// Trailing spaces and tabs are ignored; any text other than True or False leaves the flag as it
// was.
void readFlag(const std::string& line, bool& flag) {
  std::string_view t = line;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t == "True") flag = true;
  else if (t == "False") flag = false;
}

int inRange(long value, long low, long high, int fallback) {
  return value >= low && value <= high ? static_cast<int>(value) : fallback;
}

// The lines within the bytes read. Any line ending counts; a piece cut off by
// the read limit is not a line.
std::vector<std::string> settingsLinesOf(std::string_view fileBytes) {
  // Over the read limit, the last piece counts only if the head ends on a line break, since it may
  // be a cut line; lines past kSettingsLineCount are dropped.
  const bool cut = fileBytes.size() > kSettingsReadLimit;
  std::string_view head = fileBytes.substr(0, kSettingsReadLimit);
  std::vector<std::string> lines = files::splitLines(head);
  if (cut && !lines.empty() && head.back() != '\r' && head.back() != '\n') lines.pop_back();
  if (lines.size() > static_cast<std::size_t>(kSettingsLineCount)) lines.resize(kSettingsLineCount);
  return lines;
}

}  // namespace

void parseSettings(std::string_view fileBytes, EditorSettings& s) {
  const EditorSettings defaults;
  std::vector<std::string> lines = settingsLinesOf(fileBytes);
  // After this resize every line index used below is valid.
  lines.resize(kSettingsLineCount);  // missing lines read as empty text
  auto number = [&](int line) { return leadingNumber(lines[line]); };

  s.settingsLines = {};
  for (int i = 0; i < kSettingsLineCount; ++i) s.settingsLines[i] = lines[i];

  // Device positions: never negative; the lists decide the upper end at start-up.
  constexpr long kMaxPosition = 9999;
  // Device positions out of range fall back to 0, while the other numbers fall back to the
  // defaults.
  s.controllerInDevice = inRange(number(kLineControllerIn), 0, kMaxPosition, 0);
  s.instrumentInDevice = inRange(number(kLineInstrumentIn), 0, kMaxPosition, 0);
  s.outDevice = inRange(number(kLineOut), 0, kMaxPosition, 0);
  s.playChannel = inRange(number(kLinePlayChannel), 0, 15, defaults.playChannel);
  s.joystickCC[0] = inRange(number(kLineJoystickCC1), 0, 127, defaults.joystickCC[0]);
  s.joystickCC[1] = inRange(number(kLineJoystickCC2), 0, 127, defaults.joystickCC[1]);
  readFlag(lines[kLineControllerInEnabled], s.controllerInEnabled);
  readFlag(lines[kLineInstrumentInEnabled], s.instrumentInEnabled);
  readFlag(lines[kLineOutEnabled], s.outEnabled);
  s.transmitChannel = inRange(number(kLineTransmitChannel), 0, 15, defaults.transmitChannel);
  // Step intervals: small values are raised by the MIDI host when it opens the
  // ports; anything beyond ten seconds is nonsense.
  for (int i = 0; i < 4; ++i) {
    s.stepInterval[i] = inRange(number(kLineStepInterval1 + i), 0, 10000, defaults.stepInterval[i]);
  }
  // Only a model the program knows is kept.
  const std::string& model = lines[kLineModel];
  // A line with no digit passes -1 to validModel instead of the 0 that leadingNumber would give,
  // and the line is rewritten with the model that was kept.
  const bool hasDigit = model.find_first_of("0123456789") != std::string::npos;
  s.model = validModel(hasDigit ? leadingNumber(model) : -1);
  s.settingsLines[kLineModel] = std::to_string(s.model);
  const long select = number(kLineProgramSelect);
  // Only exactly -1 is kept; any other value, an empty line among them, takes the default.
  s.noProgramSelect = select == -1 ? -1 : defaults.noProgramSelect;
}

// Rewrites the header and every known field's line; other lines keep what parseSettings stored, so
// they survive a read and write.
void syncSettingsLines(EditorSettings& s) {
  auto& l = s.settingsLines;
  l[kLineHeader] = "[Vantor]";
  l[kLineControllerIn] = std::to_string(s.controllerInDevice);
  l[kLineInstrumentIn] = std::to_string(s.instrumentInDevice);
  l[kLineOut] = std::to_string(s.outDevice);
  l[kLinePlayChannel] = std::to_string(s.playChannel);
  l[kLineJoystickCC1] = std::to_string(s.joystickCC[0]);
  l[kLineJoystickCC2] = std::to_string(s.joystickCC[1]);
  l[kLineControllerInEnabled] = flagText(s.controllerInEnabled);
  l[kLineInstrumentInEnabled] = flagText(s.instrumentInEnabled);
  l[kLineOutEnabled] = flagText(s.outEnabled);
  l[kLineTransmitChannel] = std::to_string(s.transmitChannel);
  for (int i = 0; i < 4; ++i) l[kLineStepInterval1 + i] = std::to_string(s.stepInterval[i]);
  l[kLineModel] = std::to_string(validModel(s.model));
  l[kLineProgramSelect] = std::to_string(s.noProgramSelect);
}

std::string formatSettings(const EditorSettings& settings) {
  // Works on a copy, so the caller's settingsLines stay as they were.
  EditorSettings s = settings;
  syncSettingsLines(s);
  return files::joinLinesCrLf(std::vector<std::string>(s.settingsLines.begin(), s.settingsLines.end()));
}

SettingsReadResult Read_Settings(const std::filesystem::path& home, EditorSettings& s,
                                 const AskModel& askModel) {
  SettingsReadResult result;
  const std::optional<std::string> content = files::readFile(home / kSettingsFileName);
  // A missing, unreadable or empty file is handled as a first start.
  if (content && !content->empty()) {
    parseSettings(*content, s);
    return result;
  }
  // First start: the defaults, the model from the user, a new file.
  const EditorSettings defaults;
  // Fields not set here keep whatever s already held.
  s.controllerInDevice = s.instrumentInDevice = s.outDevice = 0;
  s.playChannel = 0;
  s.stepInterval = defaults.stepInterval;
  s.settingsLines = {};
  // Without a callback, 0 goes to validModel.
  s.model = validModel(askModel ? askModel() : 0);
  s.settingsLines[kLineModel] = std::to_string(s.model);
  result.firstStart = true;
  // A failed write still counts as a first start; its reason is in result.error.
  result.written = Write_Settings(home, s, &result.error);
  return result;
}

bool Write_Settings(const std::filesystem::path& home, EditorSettings& s, std::string* error) {
  // Syncs the caller's settings, not only the copy formatSettings makes, so their lines match the
  // file.
  syncSettingsLines(s);
  return files::writeFileAtomically(home / kSettingsFileName, formatSettings(s), error);
}

std::string settingsWriteFailedText(const std::string& reason) {
  return std::string("The settings could not be saved (") + kSettingsFileName + "): " + reason;
}

}  // namespace vantor
