#pragma once
// The virtual instrument as a MIDI system of its own: one output and one input
// device, both named "Vantor Virtual QS". Messages sent to the output reach the
// instrument on the program's thread (never inside send); its replies reach
// every open input through the Scheduler, optionally at MIDI wire speed, after
// a reply latency and with injected faults. The memory is kept in the home
// folder as a dump-all file, so offline work survives a restart.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "midi/midi_device.h"
#include "midi/scheduler.h"
#include "midi/virtual/virtual_instrument.h"

namespace vantor::midi {

// Faults the instrument's replies can be given, for tests of the receiving
// side. Replies are counted from 0 since the plan was set.
struct FaultPlan {
  std::set<int> dropReplies;                   // these replies never arrive
  std::map<int, std::size_t> truncateReplies;  // reply -> bytes kept (the last one made F7)
  std::set<int> foreignSysexBefore;            // an unrelated SysEx message arrives first
  bool realtimeBetweenMessages = false;        // F8 and FE arrive before every reply
  // The same faults by chance, for soak runs: each reply is dropped, cut
  // short at a random byte, or preceded by a foreign message with these
  // probabilities, drawn from a generator seeded with `seed` (the same seed
  // gives the same faults for the same exchange).
  double dropProbability = 0;
  double truncateProbability = 0;
  double foreignProbability = 0;
  unsigned seed = 1;
};

// The unrelated SysEx message of the fault plan (another manufacturer's).
SysexString foreignSysexMessage();

// Reads a fault list as the programs take it on their command line:
// "drop=P,truncate=P,realtime,foreign[=P]" (P a probability 0..1; "foreign"
// alone means 0.1). Nothing, with the reason in `error`, when it is not one.
std::optional<FaultPlan> parseFaultList(std::string_view text, unsigned seed, std::string* error);

struct VirtualOptions {
  int modelFamily = 0;
  // The folder the memory file is kept in; empty: the memory is not kept.
  std::filesystem::path home;
  // 31 250 baud, 10 bits per byte, each direction.
  bool wireSpeed = false;
  // Time between a request's arrival and the start of its reply.
  Millis replyLatency{0};
  // Faults given to the replies from the start.
  FaultPlan faults;
};

class VirtualBackend : public MidiBackend {
 public:
  static constexpr const char* kDeviceName = "Vantor Virtual QS";
  static constexpr const char* kMemoryFileName = "Virtual QS.syx";
  // Microseconds one byte takes on the wire: 10 bits at 31 250 baud.
  static constexpr long long kByteMicros = 320;
  // Changes of the memory are written this long after the last one (and when
  // the backend is destroyed), so a bank transfer does not write 128 times.
  static constexpr Millis kSaveDelay{500};

  enum class LoadResult { NoFile, Loaded, Damaged, NotKept };

  VirtualBackend(Scheduler& scheduler, VirtualOptions options = {});
  ~VirtualBackend() override;  // writes memory changes not yet written
  VirtualBackend(const VirtualBackend&) = delete;
  VirtualBackend& operator=(const VirtualBackend&) = delete;

  std::vector<std::string> outputNames() override;
  std::vector<std::string> inputNames() override;
  std::unique_ptr<MidiOutPort> openOutput(int position) override;
  std::unique_ptr<MidiInPort> openInput(int position, MidiReceiver receiver) override;

  // The instrument itself (use on the program's thread).
  VirtualInstrument& instrument();

  void setFaults(FaultPlan plan);  // restarts the reply count
  void setWireSpeed(bool on);
  void setReplyLatency(Millis latency);
  // Replies handed to the inputs or dropped so far (faulty ones included).
  int repliesSent() const;

  // What the start found in the home folder.
  LoadResult loadResult() const;
  std::filesystem::path memoryFile() const;
  // Writes the memory now. False, with the reason in `error`, when the file
  // could not be written; the reason of the last failure stays in saveError().
  bool save(std::string* error = nullptr);
  const std::string& saveError() const;
  // Called on the program's thread when a deferred write fails.
  void setSaveFailedHandler(std::function<void(const std::string&)> handler);

  struct State;  // shared with the open ports

 private:
  std::shared_ptr<State> state_;
};

}  // namespace vantor::midi
