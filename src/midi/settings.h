#pragma once
// The editor's durable settings, kept as the 19 lines of "Vantor.ini" in the
// home folder (the main window's placement is in "vte.ini"). The MIDI host and
// the transfers read the ports, channels and step intervals from here.

#include <array>
#include <string>

namespace vantor {

// The lines of "Vantor.ini" by number.
enum SettingsLine : int {
  kLineHeader = 0,  // "[Vantor]"
  kLineReserved1 = 1,
  kLineReserved2 = 2,
  kLineControllerIn = 3,
  kLineInstrumentIn = 4,
  kLineOut = 5,
  kLinePlayChannel = 6,
  kLineJoystickCC1 = 7,
  kLineJoystickCC2 = 8,
  kLineControllerInEnabled = 9,
  kLineInstrumentInEnabled = 10,
  kLineOutEnabled = 11,
  kLineTransmitChannel = 12,
  kLineStepInterval1 = 13,  // ..16, one per step timer
  kLineModel = 17,
  kLineProgramSelect = 18,
  kSettingsLineCount = 19,
};

// The model families 0..4.
inline constexpr int kModelCount = 5;
// A model family as the program keeps it: 0..4, anything else 0.
constexpr int validModel(long model) { return model >= 0 && model < kModelCount ? static_cast<int>(model) : 0; }

struct EditorSettings {
  int controllerInDevice = 0;  // line 3: list position of the keyboard/controller input
  int instrumentInDevice = 0;  // line 4: list position of the synthesizer input
  int outDevice = 0;           // line 5: list position of the output (0 = first entry)
  int playChannel = 0;         // line 6: 0..15, mouse piano and joystick
  std::array<int, 2> joystickCC{0, 0};  // lines 7, 8 (0 stands for controller 10 / 7)
  bool controllerInEnabled = true;      // line 9
  bool instrumentInEnabled = true;      // line 10
  bool outEnabled = true;               // line 11
  int transmitChannel = 0;              // line 12: 0..15
  std::array<int, 4> stepInterval{20, 50, 10, 10};  // lines 13..16, milliseconds
  // How long a request waits for its reply after the last byte that arrived,
  // in milliseconds (0: the program's default of 2 s).
  int replyTimeout = 0;
  int model = 0;            // line 17: the model family 0..4, parsed once when read
  int noProgramSelect = 0;  // line 18: 0 the editor handles MIDI Program Select, -1 it does not

  // Every line as text, by line number (SettingsLine); the reserved lines 1
  // and 2 live only here.
  std::array<std::string, kSettingsLineCount> settingsLines{};
};

// The smallest step intervals and what a smaller stored value becomes: step 1
// below 20 -> 20; the program-bank step below 50 -> 50; the mix-bank step
// below 50 -> 10; the effects step below 10 -> 10.
constexpr int raisedStepInterval(int step, int stored) {
  constexpr int kMinimum[4] = {20, 50, 50, 10};
  constexpr int kRaised[4] = {20, 50, 10, 10};
  if (step < 0 || step > 3) return stored;
  return stored < kMinimum[step] ? kRaised[step] : stored;
}
constexpr std::array<int, 4> raisedStepIntervals(const std::array<int, 4>& stored) {
  std::array<int, 4> raised{};
  for (int i = 0; i < 4; ++i) raised[i] = raisedStepInterval(i, stored[i]);
  return raised;
}

}  // namespace vantor
