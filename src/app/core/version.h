#pragma once
// The program's own version numbers (shown by the splash window and the about box).

namespace vantor {

inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

}  // namespace vantor
