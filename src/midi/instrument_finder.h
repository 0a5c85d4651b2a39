#pragma once
// "Find my instrument": sends the universal device inquiry on every output in
// turn while listening on every input, and reports the pairs that answered as
// an instrument of this family. A port that echoes the inquiry back is no
// instrument (the echo is an inquiry, not a reply).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/midi_device.h"
#include "midi/scheduler.h"

namespace vantor::midi {

struct FoundInstrument {
  int output = -1;   // list positions
  int input = -1;
  int modelFamily = -1;  // 0..4 when the reply names one, else -1
  std::string version;   // "02.06"
};

// A device-inquiry reply of this family: F0 7E id 06 02, Alesis 00 00 0E,
// family 0E 00, member, version, at least 16 bytes.
bool isFamilyInquiryReply(std::string_view message);
// The model family in a reply (its member byte), or -1.
int replyModelFamily(std::string_view reply);
// "02.06" from the version characters at positions 12..15.
std::string replyVersion(std::string_view reply);

class InstrumentFinder {
 public:
  // How long each output waits for answers.
  static constexpr Millis kListen{400};
  using Done = std::function<void(const std::vector<FoundInstrument>&)>;

  InstrumentFinder(MidiBackend& backend, Scheduler& scheduler);
  ~InstrumentFinder();
  // Opens every input, then asks on each output in turn; `done` runs on the
  // program's thread when the last output's wait is over. The ports are
  // closed again by then. Ports that cannot be opened are skipped.
  void start(Done done);
  bool running() const { return running_; }

 private:
  struct Shared;
  void askNext();
  void finish();

  MidiBackend& backend_;
  Scheduler& scheduler_;
  std::shared_ptr<Shared> shared_;
  std::vector<std::unique_ptr<MidiInPort>> inputs_;
  std::unique_ptr<MidiOutPort> output_;
  Timer listen_;
  int outputCount_ = 0;
  int current_ = -1;
  bool running_ = false;
  Done done_;
  std::vector<FoundInstrument> found_;
};

}  // namespace vantor::midi
