#pragma once
// What the dump transfers need from the outside: the synthesizer output and
// the input-event switch of the MIDI host, and somebody to answer the retry
// question. The program's host and dialogs provide them; tests and the
// command-line tool use scripted ones.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/sysex.h"

namespace vantor {

class TransferPort {
 public:
  virtual ~TransferPort() = default;
  // Sends one whole SysEx message (F0 … F7) at once on the synthesizer output.
  virtual void sendSysex(const SysexString& message) = 0;
  // Sends a channel message at once on the synthesizer output.
  virtual void sendShort(int status, int data1, int data2) = 0;
  // Switches the message events of both inputs off (while a question is open)
  // and on again.
  virtual void setInputEvents(bool on) = 0;
};

// The retry question ("Vantor 32", a bold question, "Cancel" and "OK").
class TransferQuestions {
 public:
  virtual ~TransferQuestions() = default;
  // Shows `text`; answer(true) is "OK", answer(false) "Cancel". The answer may
  // come at once (a modal dialog, a script) or later.
  virtual void askRetry(const std::string& text, std::function<void(bool ok)> answer) = 0;
};

// Answers from a script, for tests and the command-line tool: each question
// takes the next scripted answer; when the script is empty it answers "OK"
// to the first `autoRetries` such questions since the last itemArrived(),
// then "Cancel": a transfer retries each item up to `autoRetries` times, and
// an instrument that never answers cannot keep it going for ever. Every
// question is kept in `asked`.
class ScriptedQuestions : public TransferQuestions {
 public:
  explicit ScriptedQuestions(int autoRetries = 0) : autoRetries_(autoRetries) {}
  void askRetry(const std::string& text, std::function<void(bool ok)> answer) override {
    asked.push_back(text);
    bool ok;
    if (!answers.empty()) {
      ok = answers.front();
      answers.pop_front();
    } else {
      ok = automatic_ < autoRetries_;
      ++automatic_;
    }
    answer(ok);
  }
  // An item of the transfer arrived: the next one has its own retries.
  void itemArrived() { automatic_ = 0; }
  std::deque<bool> answers;
  std::vector<std::string> asked;

 private:
  int autoRetries_;
  int automatic_ = 0;
};

}  // namespace vantor
