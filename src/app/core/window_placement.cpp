/*
 * Reads and writes the main window's placement file in the home folder. applyWinPos parses the
 * numbers after the header line and keeps each value that passes its bound. formatWinPos writes
 * the four fields back under the header. Read_WinPos and Write_WinPos connect these two to the
 * file.
 */
#include "app/core/window_placement.h"

#include <cctype>
#include <optional>
#include <vector>

#include "library/file_io.h"

namespace vantor {

namespace {

// A number with blanks around it; anything else is an error.
std::optional<long> numberLine(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A bare sign and more than nine digits are refused. Nine digits keep the value inside long and
  // inside the int casts made later.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace

bool applyWinPos(std::string_view fileText, int screenWidthTwips, int screenHeightTwips,
                 WindowPlacement& p) {
  const std::vector<std::string> lines = files::splitLines(fileText);
  std::optional<long> v[4];
  for (int i = 0; i < 4; ++i) {
    // lines[0] is the header and is skipped, so value i comes from line i + 1.
    if (static_cast<std::size_t>(i + 1) >= lines.size()) break;
    v[i] = numberLine(lines[i + 1]);
    // The first bad line stops reading. Values after it stay unset even when their own lines are
    // valid.
    if (!v[i]) break;
  }
  // Without a usable top, nothing is applied and the result is false. Later values cannot be read
  // without it.
  if (!v[0]) return false;
  // Integer halves are used. With a screen height of 12000 twips, a top of 5999 is kept and 6000
  // is ignored, while a negative top such as −15 passes.
  if (*v[0] < screenHeightTwips / 2) p.top = static_cast<int>(*v[0]);
  if (v[1] && *v[1] < screenWidthTwips / 2) p.left = static_cast<int>(*v[1]);
  // 3000 twips is 200 pixels at 15 twips per pixel. A smaller stored size leaves the current
  // height or width in place.
  if (v[2] && *v[2] > 3000) p.height = static_cast<int>(*v[2]);
  if (v[3] && *v[3] > 3000) p.width = static_cast<int>(*v[3]);
  return true;
}

std::string formatWinPos(const WindowPlacement& p) {
  return files::joinLinesCrLf({"[QS Settings]", std::to_string(p.top), std::to_string(p.left),
                               std::to_string(p.height), std::to_string(p.width)});
}

bool Read_WinPos(const std::filesystem::path& home, int screenWidthTwips, int screenHeightTwips,
                 WindowPlacement& placement) {
  const std::optional<std::string> text = files::readFile(home / kWinPosFileName);
  if (!text) return false;
  return applyWinPos(*text, screenWidthTwips, screenHeightTwips, placement);
}

bool Write_WinPos(const std::filesystem::path& home, const WindowPlacement& placement,
                  std::string* error) {
  return files::writeFileAtomically(home / kWinPosFileName, formatWinPos(placement), error);
}

}  // namespace vantor
