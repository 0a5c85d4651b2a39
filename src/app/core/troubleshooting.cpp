/*
 * Builds the troubleshooting window's texts as plain strings with CR LF line ends: the
 * no-communication advice naming both devices, the global-settings report, and a hexadecimal
 * listing of a message's bytes. troubleReport always starts with a summary step that asks nothing.
 * It then adds one question step for each setting that differs from what editing needs, or a
 * closing "Settings OK" step when none does. TroubleReport::text joins the lines of every step in
 * order.
 */
#include "app/core/troubleshooting.h"

#include <cstdio>

namespace vantor {

std::string noCommunicationText(const std::string& inputName, const std::string& outputName) {
  const char* const crlf = "\r\n";
  std::string t;
  // Each item ends its line with CR LF. When blankAfter is true, a second CR LF leaves an empty
  // line before the next item.
  const auto item = [&](const std::string& line, bool blankAfter) {
    t += line;
    t += crlf;
    if (blankAfter) t += crlf;
  };
  item("     NO MIDI COMMUNICATION!", true);
  item("- Check Midi cables attached to QS", true);
  item("- Check if QS Midi OUT is connected to " + inputName, true);
  item("- Check if QS Midi IN is connected to " + outputName, true);
  item("- If Alesis Serial Interface (QS6, QS7, QS8 and QSR only) is used", false);
  item("       Try to lower transfer Speed.", true);
  item("- Are there any other Midi Program Applications currently running?", false);
  item("       If YES close all Midi applications and run Vantor again.", false);
  item("- Press STOP and START in Midi to Reset MIDI.", false);
  return t;
}

namespace {

// Value 0 reads OFF and 1 reads ON. Any other value names channel value − 1, so 5 shows "Channel:
// 4".
std::string programSelectChannelText(int value) {
  if (value == 0) return "Channel: OFF";
  if (value == 1) return "Channel: ON";
  return "Channel: " + std::to_string(value - 1);
}

}  // namespace

TroubleReport troubleReport(const GlobalValues& g, int transmitChannel) {
  TroubleReport r;
  const std::string mps = programSelectChannelText(g.ProgramSelect);
  r.steps.push_back({{"  Current QS Global Settings:", "",
                      std::string("  - QS Mode: Program / General Midi: ") + (g.GeneralMidi == 1 ? "ON" : "OFF"),
                      "  - Midi Program Select " + mps,
                      "  - Mix Group " + (g.MixGroupChannel == 0 ? std::string("Channel: OFF")
                                                                   : "Channel: " + std::to_string(g.MixGroupChannel)),
                      "  - Global VANTOR Transmit Channel :" + std::to_string(transmitChannel + 1), "",
                      "  Comments:", ""},
                     {},
                     TroubleState::None});
  // Set by each question step, so the "Settings OK" step is added only when no question was.
  bool fixes = false;
  if (g.GeneralMidi == 1) {
    r.steps.push_back({{"  For editing General Midi should be switched OFF"}, "Switch General Midi OFF?",
                       TroubleState::GeneralMidiQuestion});
    fixes = true;
  }
  if (g.ProgramSelect != 1) {
    r.steps.push_back({{"  Midi Program Select should be ON - Not " + mps}, "Set Midi Program Select to ON?",
                       TroubleState::ProgramSelectQuestion});
    fixes = true;
  }
  // transmitChannel counts from 0, so a value of 2 is shown as channel 3 in this step's line.
  if (transmitChannel != 0) {
    r.steps.push_back({{"  Global VANTOR Transmit Channel" + std::to_string(transmitChannel + 1)},
                       "Set Global VANTOR Transmit Channel to ch.1?", TroubleState::TransmitChannelQuestion});
    fixes = true;
  }
  if (!fixes) r.steps.push_back({{"  Settings OK", ""}, {}, TroubleState::None});
  return r;
}

std::string TroubleReport::text() const {
  std::string t;
  // Only the lines are joined. A step's question never appears in the text.
  for (const Step& s : steps)
    for (const std::string& line : s.lines) t += line + "\r\n";
  return t;
}

std::string hexListText(const std::string& message) {
  std::string t;
  char buffer[4];
  for (unsigned char c : message) {
    if (!t.empty()) t += ',';
    // %X writes upper-case digits without padding, so byte 0x0E becomes "E" and 0xF0 becomes "F0".
    // Two digits and the terminator fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(c));
    t += buffer;
  }
  return t;
}

}  // namespace vantor
