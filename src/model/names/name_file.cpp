/*
 * Reads a name file byte by byte into lines, taking CR, LF or CRLF as line ends. It returns
 * nothing when the path is not a regular file, cannot be opened, a read fails, or there are more
 * than maxLines lines.
 */
#include "model/names/name_file.h"

#include <fstream>
#include <system_error>

namespace vantor::names {

std::optional<std::vector<std::string>> readNameFileLines(const std::filesystem::path& path,
                                                          std::size_t maxLines) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;

  std::vector<std::string> lines;
  std::string current;
  bool pending = false;  // a line has started (possibly empty) since the last ending
  char c = 0;
  while (in.get(c)) {
    if (c == '\r' || c == '\n') {
      // CRLF is consumed as one ending, while each lone CR or LF ends a line, so "a\r\rb" gives
      // "a", "", "b".
      if (c == '\r' && in.peek() == '\n') in.get(c);
      lines.push_back(std::move(current));
      current.clear();
      pending = false;
      // Stops reading as soon as the limit is passed.
      if (lines.size() > maxLines) return std::nullopt;
    } else {
      current.push_back(c);
      pending = true;
    }
  }
  if (in.bad()) return std::nullopt;
  // A last line without an ending is kept, and a trailing line end adds no extra empty line.
  if (pending) lines.push_back(std::move(current));
  if (lines.size() > maxLines) return std::nullopt;
  return lines;
}

}  // namespace vantor::names
