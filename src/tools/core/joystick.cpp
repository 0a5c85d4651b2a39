/*
 * Maps pad coordinates and game-controller axis positions to controller values 0..127, and cycles
 * a value label through minimum, middle and maximum. A calibration turns each axis's travel into a
 * whole-number step. move() then divides positions by that step, or by half of it for the
 * upper-right quarter.
 */
#include "tools/core/joystick.h"

#include <algorithm>
#include <cmath>

namespace vantor::tools {

// nearbyint follows the current rounding mode, which is round-half-to-even by default: 2.5 → 2,
// 3.5 → 4.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

int Cycle_Value(int value, int minimum, int maximum) {
  // With 0..127 the middle is 63, so the cycle is 0 → 63 → 127 → 0.
  const int middle = (maximum - minimum) / 2 + minimum;
  if (value == minimum) return middle;
  if (value == middle) return maximum;
  return minimum;
}

int padVertical(double y) { return std::clamp(roundHalfEven(127.0 - y), 0, 127); }
int padHorizontal(double x) { return std::clamp(roundHalfEven(x), 0, 127); }

JoystickCalibration::JoystickCalibration(const AxisRanges& r) : ranges(r) {
  // The default travel gives 65535 / 127 ≈ 516.02, so the step is 516. A travel under 63.5 rounds
  // to 0, which disables the axis.
  xStep = std::max(0, roundHalfEven((r.xMax - r.xMin) / 127.0));
  yStep = std::max(0, roundHalfEven((r.yMax - r.yMin) / 127.0));
}

std::optional<StickValues> JoystickCalibration::move(int button, int x, int y) const {
  if (button != 1 && button != 2) return std::nullopt;
  if (xStep <= 0 || yStep <= 0) return std::nullopt;
  StickValues s;
  if (button == 1) {
    // Integer division truncates. With the default ranges, x = 65535 gives 127, and y = 0 gives v
    // = 65535 / 516 = 127, the top.
    s.h = x / xStep;
    s.v = (ranges.yMax - y) / yStep;
  } else {
    // halfX is 32767. Only x above it and y below halfY count. With step 258, x = 65535 gives
    // 32768 / 258 = 127.
    const int halfX = ranges.xMax / 2;
    const int halfY = ranges.yMax / 2;
    if (!(x > halfX && y < halfY)) return std::nullopt;
    const int halfXStep = roundHalfEven(xStep / 2.0);
    const int halfYStep = roundHalfEven(yStep / 2.0);
    if (halfXStep <= 0 || halfYStep <= 0) return std::nullopt;
    s.h = (x - halfX) / halfXStep;
    s.v = ((ranges.yMax - y) - halfY) / halfYStep;
  }
  s.h = std::clamp(s.h, 0, 127);
  s.v = std::clamp(s.v, 0, 127);
  return s;
}

}  // namespace vantor::tools
