/*
 * Simulates a MIDI system whose only device is a virtual instrument. A VirtualOut port posts each
 * sent message to the scheduler, and State::transmit times its arrival on the inbound wire. The
 * instrument then handles the message, and sendReply shapes each reply with the fault plan before
 * deliver hands it to every registered receiver. Every step runs as a scheduler task that holds
 * only a weak pointer to the shared State, so pending tasks and open ports do nothing once the
 * backend is gone. Memory changes, seen through the instrument's generation counter, lead to a
 * delayed write of a dump-all file in the home folder, which is read back when the backend is
 * built.
 */
#include "midi/virtual/virtual_backend.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "library/file_io.h"

namespace vantor::midi {

SysexString foreignSysexMessage() {
  // A GS reset of another manufacturer: nothing this program or instrument uses.
  return bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});
}

// Splits the text at commas and reads each item as a name with an optional "=P"; a later item of
// the same name overrides an earlier one. Empty text gives a plan with no faults, while an empty
// item, as in "drop=0.1,,realtime", fails as an unknown fault. Only the probabilities and realtime
// can be set this way; the per-reply sets stay empty.
std::optional<FaultPlan> parseFaultList(std::string_view text, unsigned seed, std::string* error) {
  FaultPlan plan;
  plan.seed = seed;
  const auto fail = [&](const std::string& why) -> std::optional<FaultPlan> {
    if (error) *error = why;
    return std::nullopt;
  };
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::size_t eq = item.find('=');
    const std::string name(item.substr(0, eq));
    std::optional<double> p;
    if (eq != std::string_view::npos) {
      const std::string value(item.substr(eq + 1));
      char* end = nullptr;
      const double v = std::strtod(value.c_str(), &end);
      // end must reach the string's terminator, so "0.5x" fails; the negated range test also
      // rejects NaN, which compares false both ways.
      if (value.empty() || *end || !(v >= 0 && v <= 1))
        return fail("\"" + std::string(item) + "\": a probability is a number from 0 to 1");
      p = v;
    }
    // drop and truncate need a value, realtime must have none, and foreign takes one or defaults
    // to 0.1; "drop" alone or "realtime=1" falls through to the error.
    if (name == "drop" && p) plan.dropProbability = *p;
    else if (name == "truncate" && p) plan.truncateProbability = *p;
    else if (name == "foreign") plan.foreignProbability = p.value_or(0.1);
    else if (name == "realtime" && !p) plan.realtimeBetweenMessages = true;
    else return fail("unknown fault \"" + std::string(item) + "\" (drop=P, truncate=P, realtime, foreign[=P])");
  }
  return plan;
}

// Everything the backend and its open ports share; tasks and ports reach it by weak pointer, so
// destroying the backend silently ends pending deliveries.
struct VirtualBackend::State : std::enable_shared_from_this<VirtualBackend::State> {
  State(Scheduler& s, const VirtualOptions& o)
      : scheduler(s), options(o), instrument(o.modelFamily), faults(o.faults), chance(o.faults.seed) {}

  Scheduler& scheduler;
  VirtualOptions options;
  VirtualInstrument instrument;
  std::map<int, MidiReceiver> receivers;
  int nextReceiver = 1;
  // When each direction of the wire is free again, in microseconds.
  long long inFreeAt = 0;
  long long outFreeAt = 0;
  FaultPlan faults;
  // Seeded from the fault plan; each probability draw consumes values, so the same seed and the
  // same exchange give the same faults.
  std::mt19937 chance;
  // replyIndex numbers replies since the last setFaults for the per-index fault sets; repliesSent
  // counts every reply and is never reset.
  int replyIndex = 0;
  int repliesSent = 0;
  LoadResult loadResult = LoadResult::NotKept;
  // Generation of the instrument memory last written or loaded; a different current generation
  // means unsaved changes.
  std::uint64_t savedGeneration = 0;
  Scheduler::TaskId saveTask = 0;
  std::string saveError;
  std::function<void(const std::string&)> onSaveFailed;

  // now() is scaled by 1000 so the 320 µs per-byte wire times can be summed exactly.
  long long nowMicros() const { return static_cast<long long>(scheduler.now().count()) * 1000; }
  long long wireMicros(std::size_t size) const {
    return options.wireSpeed ? static_cast<long long>(size) * kByteMicros : 0;
  }
  std::filesystem::path file() const { return options.home / kMemoryFileName; }

  // Runs on the program's thread: the message has left the program.
  void transmit(SysexString message) {
    const long long now = nowMicros();
    // Messages queue behind one another: with wire speed on, two 11-byte messages sent at 0 arrive
    // at 3520 and 7040 µs.
    const long long arrival = std::max(now, inFreeAt) + wireMicros(message.size());
    inFreeAt = arrival;
    at(arrival, [message = std::move(message), arrival](State& s) { s.arrive(message, arrival); });
  }

  void arrive(const SysexString& message, long long arrival) {
    const std::uint64_t before = instrument.memoryGeneration();
    std::vector<SysexString> replies = instrument.handle(message);
    // Only changes that move the generation, such as storing a user dump, schedule a write;
    // edit-buffer dumps do not.
    if (instrument.memoryGeneration() != before) scheduleSave();
    // Every reply to one request becomes ready at the same moment; the outbound wire then spaces
    // them out.
    const long long ready = arrival + static_cast<long long>(options.replyLatency.count()) * 1000;
    for (SysexString& reply : replies) sendReply(std::move(reply), ready);
  }

  void sendReply(SysexString reply, long long ready) {
    // The index is taken before any fault is decided, so dropped and truncated replies still use
    // up a number.
    const int index = replyIndex++;
    ++repliesSent;
    std::vector<SysexString> out;
    if (faults.realtimeBetweenMessages) {
      out.push_back(bytes({0xF8}));
      out.push_back(bytes({0xFE}));
    }
    // Draws only when p is positive, so a plan without probabilities leaves the generator
    // untouched.
    const auto happens = [this](double p) {
      return p > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(chance) < p;
    };
    // Per reply, the random draws come in a fixed order (foreign, then truncate, then drop), and a
    // per-index match skips its draw; this keeps seeded runs reproducible.
    if (faults.foreignSysexBefore.count(index) || happens(faults.foreignProbability))
      out.push_back(foreignSysexMessage());
    std::optional<std::size_t> keep;
    // A fixed cut wins over a random one; a random cut keeps 1 to size-1 bytes, and only for
    // replies longer than 2 bytes.
    if (const auto cut = faults.truncateReplies.find(index); cut != faults.truncateReplies.end())
      keep = cut->second;
    else if (happens(faults.truncateProbability) && reply.size() > 2)
      keep = std::uniform_int_distribution<std::size_t>(1, reply.size() - 1)(chance);
    if (keep) {
      // Keeping n bytes leaves n-1 original bytes plus F7: a 10-byte reply cut to 4 keeps bytes 0
      // to 2, then F7. 0 removes the reply, and n at or beyond the size leaves it whole.
      if (*keep == 0) {
        reply.clear();
      } else if (*keep < reply.size()) {
        reply.resize(*keep);
        reply.back() = toByte(0xF7);
      }
    }
    const bool drop = faults.dropReplies.count(index) || happens(faults.dropProbability);
    // A dropped or emptied reply still lets its realtime and foreign messages through.
    if (!drop && !reply.empty()) out.push_back(std::move(reply));
    for (SysexString& m : out) {
      // Each outgoing message starts when the reply is ready or the wire is free, whichever is
      // later, in the order realtime, foreign, reply.
      const long long done = std::max(ready, outFreeAt) + wireMicros(m.size());
      outFreeAt = done;
      at(done, [m = std::move(m)](State& s) { s.deliver(m); });
    }
  }

  void deliver(const SysexString& message) {
    // Receivers are copied first, so one that closes its input during the call, erasing itself
    // from the map, does not break the loop.
    std::vector<MidiReceiver> targets;
    for (const auto& [id, r] : receivers) targets.push_back(r);
    for (const MidiReceiver& r : targets) r(message);
  }

  // Runs fn on the program's thread at `micros` (not before), if the backend
  // still exists then.
  void at(long long micros, std::function<void(State&)> fn) {
    // The wait is rounded up to whole milliseconds so nothing runs early: 1 µs waits 1 ms, and
    // 1001 µs waits 2 ms.
    const long long wait = std::max(0LL, micros - nowMicros());
    std::weak_ptr<State> weak = weak_from_this();
    scheduler.callAfter(Millis((wait + 999) / 1000), [weak, fn = std::move(fn)] {
      if (auto s = weak.lock()) fn(*s);
    });
  }

  void scheduleSave() {
    if (options.home.empty()) return;
    // Cancelling the pending write restarts the delay, so a burst of changes gives one write
    // kSaveDelay after the last change.
    if (saveTask) scheduler.cancel(saveTask);
    std::weak_ptr<State> weak = weak_from_this();
    saveTask = scheduler.callAfter(kSaveDelay, [weak] {
      auto s = weak.lock();
      if (!s) return;
      // Cleared before saving so the destructor does not cancel a task that has already run.
      s->saveTask = 0;
      std::string error;
      if (!s->save(&error) && s->onSaveFailed) s->onSaveFailed(error);
    });
  }

  bool save(std::string* error) {
    if (options.home.empty()) {
      saveError = "the virtual instrument has no home folder";
      if (error) *error = saveError;
      return false;
    }
    // savedGeneration is updated only on success, so a failed write leaves the changes unsaved for
    // the next attempt or the destructor.
    const std::uint64_t generation = instrument.memoryGeneration();
    std::string why;
    if (!files::writeFileAtomically(file(), instrument.dumpAll(), &why)) {
      saveError = why.empty() ? "cannot write " + file().string() : why;
      if (error) *error = saveError;
      return false;
    }
    saveError.clear();
    savedGeneration = generation;
    return true;
  }

  void load() {
    if (options.home.empty()) return;
    const auto content = files::readFile(file());
    if (!content) {
      // An unreadable file that exists counts as Damaged, a missing one as NoFile; when
      // loadDumpAll refuses the content, the factory memory stays in place.
      loadResult = std::filesystem::exists(file()) ? LoadResult::Damaged : LoadResult::NoFile;
    } else {
      loadResult = instrument.loadDumpAll(*content) ? LoadResult::Loaded : LoadResult::Damaged;
    }
    // Whatever is now in memory counts as saved, so a damaged file is not overwritten until the
    // memory changes.
    savedGeneration = instrument.memoryGeneration();
  }
};

namespace {

class VirtualOut : public MidiOutPort {
 public:
  explicit VirtualOut(std::weak_ptr<VirtualBackend::State> state) : state_(std::move(state)) {}
  // Throws once the backend is destroyed; otherwise the copied message reaches transmit in a later
  // scheduler task.
  void send(const SysexString& message) override {
    auto s = state_.lock();
    if (!s) throw MidiError("the virtual instrument is gone");
    // Post even on the program's thread: the instrument never answers inside send.
    std::weak_ptr<VirtualBackend::State> weak = state_;
    s->scheduler.post([weak, message] {
      if (auto st = weak.lock()) st->transmit(message);
    });
  }

 private:
  std::weak_ptr<VirtualBackend::State> state_;
};

class VirtualIn : public MidiInPort {
 public:
  VirtualIn(std::weak_ptr<VirtualBackend::State> state, int id) : state_(std::move(state)), id_(id) {}
  ~VirtualIn() override {
    // Removing the receiver stops deliveries to this input; if the backend is gone there is
    // nothing to remove.
    if (auto s = state_.lock()) s->receivers.erase(id_);
  }

 private:
  std::weak_ptr<VirtualBackend::State> state_;
  int id_;
};

}  // namespace

// make_shared is required because State hands weak_from_this to its tasks; the memory file is read
// here, before any port can open.
VirtualBackend::VirtualBackend(Scheduler& scheduler, VirtualOptions options)
    : state_(std::make_shared<State>(scheduler, options)) {
  state_->load();
}

VirtualBackend::~VirtualBackend() {
  // The pending delayed write is replaced by an immediate one, made only if the memory differs
  // from what was last saved or loaded; its failure is not reported.
  if (state_->saveTask) state_->scheduler.cancel(state_->saveTask);
  if (!state_->options.home.empty() &&
      state_->instrument.memoryGeneration() != state_->savedGeneration)
    state_->save(nullptr);
}

std::vector<std::string> VirtualBackend::outputNames() { return {kDeviceName}; }
std::vector<std::string> VirtualBackend::inputNames() { return {kDeviceName}; }

std::unique_ptr<MidiOutPort> VirtualBackend::openOutput(int position) {
  if (position != 0) throw MidiError("no such output of the virtual instrument");
  return std::make_unique<VirtualOut>(state_);
}

std::unique_ptr<MidiInPort> VirtualBackend::openInput(int position, MidiReceiver receiver) {
  if (position != 0) throw MidiError("no such input of the virtual instrument");
  // Ids start at 1 and are never reused, so a closed input cannot remove a later receiver.
  const int id = state_->nextReceiver++;
  state_->receivers[id] = std::move(receiver);
  return std::make_unique<VirtualIn>(state_, id);
}

VirtualInstrument& VirtualBackend::instrument() { return state_->instrument; }

// Reseeding and restarting the reply index make the new plan apply from the next reply as if newly
// set, while repliesSent keeps counting.
void VirtualBackend::setFaults(FaultPlan plan) {
  state_->chance.seed(plan.seed);
  state_->faults = std::move(plan);
  state_->replyIndex = 0;
}
void VirtualBackend::setWireSpeed(bool on) { state_->options.wireSpeed = on; }
void VirtualBackend::setReplyLatency(Millis latency) { state_->options.replyLatency = latency; }
int VirtualBackend::repliesSent() const { return state_->repliesSent; }
VirtualBackend::LoadResult VirtualBackend::loadResult() const { return state_->loadResult; }
std::filesystem::path VirtualBackend::memoryFile() const { return state_->file(); }
bool VirtualBackend::save(std::string* error) { return state_->save(error); }
const std::string& VirtualBackend::saveError() const { return state_->saveError; }
void VirtualBackend::setSaveFailedHandler(std::function<void(const std::string&)> handler) {
  state_->onSaveFailed = std::move(handler);
}

}  // namespace vantor::midi
