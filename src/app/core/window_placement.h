#pragma once
// "vte.ini": where the main window stood. Line 0 "[QS Settings]", then the
// window's top, left, height and width in twips, one number per line. A twip
// value is logical pixels × 15, so the file keeps its meaning.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantor {

inline constexpr const char* kWinPosFileName = "vte.ini";
inline constexpr int kTwipsPerPixel = 15;

struct WindowPlacement {  // in twips
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
};

// Applies the stored values that pass their bounds: the top when it is less
// than half the screen height, the left when less than half the screen width,
// height and width when more than 3000. A value outside its bound is ignored;
// reading stops at the first line that is missing or carries no number.
// Returns false when the text has no usable line at all.
bool applyWinPos(std::string_view fileText, int screenWidthTwips, int screenHeightTwips,
                 WindowPlacement& placement);

std::string formatWinPos(const WindowPlacement& placement);

// Read_WinPos: a missing or unreadable file changes nothing.
bool Read_WinPos(const std::filesystem::path& home, int screenWidthTwips, int screenHeightTwips,
                 WindowPlacement& placement);
// Write_WinPos: replaces the file atomically; false and `error` on failure.
bool Write_WinPos(const std::filesystem::path& home, const WindowPlacement& placement,
                  std::string* error = nullptr);

}  // namespace vantor
