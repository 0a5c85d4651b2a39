#pragma once
// What the troubleshooting window says: the advice shown when the instrument
// does not answer, and the report of its global settings with the questions
// that offer a fix. Plain text, so the window only shows it.

#include <string>
#include <vector>

#include "model/global.h"

namespace vantor {

// Which check runs or which question is open (0 none).
enum class TroubleState {
  None = 0,
  CommunicationCheck = -1,
  EnableInput = 1,
  ProgramChangeCheck = 2,  // also the question whether to enable the output
  InputNotSelected = 3,
  OutputNotSelected = 4,
  GeneralMidiQuestion = 11,
  ProgramSelectQuestion = 12,
  TransmitChannelQuestion = 13,
};

// The advice when no global dump came back, naming the two devices.
std::string noCommunicationText(const std::string& inputName, const std::string& outputName);

struct TroubleReport {
  // One step of the report: the lines it adds and, when it offers a fix, the
  // question asked before the report goes on.
  struct Step {
    std::vector<std::string> lines;
    std::string question;  // empty: no question
    TroubleState state = TroubleState::None;
  };
  std::vector<Step> steps;
  std::string text() const;  // every line, CR LF between them
};

// The report of the instrument's global settings and the editor's transmit
// channel (0..15).
TroubleReport troubleReport(const GlobalValues& global, int transmitChannel);

// The last SysEx message as the last-command window shows it: every byte in
// hexadecimal without leading zeros, separated by commas ("F0,0,0,E,E,B,F7").
std::string hexListText(const std::string& message);

}  // namespace vantor
