#pragma once
// The program's own version numbers (shown by the splash window, the about box
// and every program's --version). The build reads them from here for the
// package's version.

#include <string>

namespace vantor {

inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

// "0.1.0"
inline std::string versionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

}  // namespace vantor
