#pragma once
// The editor's durable settings, kept as the 19 lines of "Vantor.ini" in the
// home folder, and the main window's placement in "vte.ini".

#include <array>
#include <string>

namespace vantor {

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
  int noProgramSelect = 0;  // line 18: 0 the editor handles MIDI Program Select, -1 it does not

  // Every line as text, by line number; line 17 (the model family) lives only here.
  std::array<std::string, 19> settingsLines{};
};

}  // namespace vantor
