#pragma once
// The joystick window's arithmetic and the game-controller interface it
// reads: pad coordinates to controller values, the game controller's axis
// travel to controller values, and the value-label click cycle.

#include <functional>
#include <optional>

namespace vantor::tools {

// Rounds to the nearest whole number, halves to the even neighbour.
int roundHalfEven(double value);

// A value label's click: minimum → midpoint ((max − min) div 2 + min) →
// maximum → minimum; any other value → minimum.
int Cycle_Value(int value, int minimum, int maximum);

// The pad: x and y in pad units 0..127 (0 at the top left). The left button
// gives V = 127 − y, the right button H = x, rounded and limited to 0..127.
int padVertical(double y);
int padHorizontal(double x);

// The travel of the game controller's two axes.
struct AxisRanges {
  int xMin = 0, xMax = 65535;
  int yMin = 0, yMax = 65535;
};

// A stick position as controller values (H, V).
struct StickValues {
  int h = 0;
  int v = 0;
};

// The calibration steps: (maximum − minimum) / 127 for each axis, as whole
// numbers. A range too small for a step of at least 1 makes the axis unusable.
struct JoystickCalibration {
  explicit JoystickCalibration(const AxisRanges& ranges = {});
  AxisRanges ranges;
  int xStep = 0;
  int yStep = 0;

  // With button 1 the whole travel counts; with button 2 only the upper-right
  // quarter, spread over the whole range. Nothing when no button is held, the
  // move is outside that quarter, or a step is 0.
  std::optional<StickValues> move(int button, int x, int y) const;
};

// What the joystick window needs from a game controller. The program reads
// one through SDL2; tests drive a fake.
class GameControllerSource {
 public:
  struct Events {
    std::function<void(int button)> buttonDown;  // button 1, 2, …
    std::function<void()> buttonUp;
    std::function<void(int x, int y)> move;      // positions within ranges()
  };
  virtual ~GameControllerSource() = default;
  // True when a game controller is connected.
  virtual bool present() const = 0;
  // The name to show ("" when none).
  virtual const char* name() const = 0;
  virtual AxisRanges ranges() const = 0;
  // While enabled, the events arrive on the program's thread.
  virtual void setEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
  void setEvents(Events events) { events_ = std::move(events); }

 protected:
  Events events_;
};

}  // namespace vantor::tools
