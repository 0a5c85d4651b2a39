/*
 * A MIDI backend held in memory: outputs record what is sent, a loop set with setLoop hands each
 * message sent on an output to the receivers of an input, and opening or sending can be made to
 * fail on demand. Output ports reach the backend only through weak pointers to self_, so one that
 * outlives the backend does nothing, while an input port shares its InputState and can still
 * unregister its receiver.
 */
#include "midi/loopback_backend.h"

namespace vantor::midi {

class LoopbackBackend::Out : public MidiOutPort {
 public:
  Out(std::weak_ptr<LoopbackBackend*> owner, int position) : owner_(std::move(owner)), position_(position) {}
  ~Out() override {
    if (auto o = owner_.lock()) {
      // Closing removes the position from the open set that outputOpen reads.
      std::lock_guard lock((*o)->mutex_);
      (*o)->openOutputs_.erase(position_);
    }
  }
  void send(const SysexString& message) override {
    if (auto o = owner_.lock()) (*o)->record(position_, message);
  }

 private:
  std::weak_ptr<LoopbackBackend*> owner_;
  int position_;
};

class LoopbackBackend::In : public MidiInPort {
 public:
  In(std::shared_ptr<InputState> state, int id) : state_(std::move(state)), id_(id) {}
  ~In() override {
    std::lock_guard lock(state_->mutex);
    state_->receivers.erase(id_);
  }

 private:
  std::shared_ptr<InputState> state_;
  int id_;
};

LoopbackBackend::LoopbackBackend(std::vector<std::string> outputs, std::vector<std::string> inputs)
    : outputs_(std::move(outputs)), inputs_(std::move(inputs)), self_(std::make_shared<LoopbackBackend*>(this)) {
  for (std::size_t i = 0; i < inputs_.size(); ++i) inputStates_.push_back(std::make_shared<InputState>());
}

LoopbackBackend::~LoopbackBackend() = default;

std::vector<std::string> LoopbackBackend::outputNames() { return outputs_; }
std::vector<std::string> LoopbackBackend::inputNames() { return inputs_; }

std::unique_ptr<MidiOutPort> LoopbackBackend::openOutput(int position) {
  std::lock_guard lock(mutex_);
  if (position < 0 || static_cast<std::size_t>(position) >= outputs_.size())
    throw MidiError("no such output");
  // A position marked by setOpenFails with output true throws here, after the range check.
  if (failingOutputs_.count(position)) throw MidiError("the output cannot be opened");
  openOutputs_.insert(position);
  return std::make_unique<Out>(self_, position);
}

std::unique_ptr<MidiInPort> LoopbackBackend::openInput(int position, MidiReceiver receiver) {
  std::shared_ptr<InputState> state;
  {
    std::lock_guard lock(mutex_);
    if (position < 0 || static_cast<std::size_t>(position) >= inputs_.size())
      throw MidiError("no such input");
    if (failingInputs_.count(position)) throw MidiError("the input cannot be opened");
    state = inputStates_[position];
  }
  std::lock_guard lock(state->mutex);
  // Ids only grow, so each open port removes only its own receiver when it closes.
  const int id = state->nextId++;
  state->receivers.emplace(id, std::move(receiver));
  return std::make_unique<In>(state, id);
}

void LoopbackBackend::setLoop(int output, int input) {
  std::lock_guard lock(mutex_);
  loops_[output] = input;
}

void LoopbackBackend::setOpenFails(bool output, int position, bool fails) {
  std::lock_guard lock(mutex_);
  auto& set = output ? failingOutputs_ : failingInputs_;
  if (fails)
    set.insert(position);
  else
    set.erase(position);
}

void LoopbackBackend::failNextSend(int output, std::string text) {
  std::lock_guard lock(mutex_);
  // Only the next send on that output fails; a second call before that send replaces the text.
  sendErrors_[output] = std::move(text);
}

void LoopbackBackend::record(int output, const SysexString& message) {
  std::optional<int> loop;
  {
    std::lock_guard lock(mutex_);
    // The error is taken out before throwing, so the failing message is neither recorded nor
    // looped and the following send goes through.
    if (auto e = sendErrors_.find(output); e != sendErrors_.end()) {
      const std::string text = e->second;
      sendErrors_.erase(e);
      throw MidiError(text);
    }
    sent_[output].push_back(message);
    if (auto l = loops_.find(output); l != loops_.end()) loop = l->second;
  }
  // Delivery happens after the backend lock is released, on the sender's thread, and takes only
  // the input's own lock.
  if (loop) deliver(*loop, message);
}

std::vector<SysexString> LoopbackBackend::sent(int output) const {
  std::lock_guard lock(mutex_);
  auto it = sent_.find(output);
  return it == sent_.end() ? std::vector<SysexString>{} : it->second;
}

void LoopbackBackend::clearSent() {
  std::lock_guard lock(mutex_);
  sent_.clear();
}

bool LoopbackBackend::deliver(int input, SysexString message) {
  // False means no receiver got the message: the input is out of range or no port is open on it.
  if (input < 0 || static_cast<std::size_t>(input) >= inputStates_.size()) return false;
  auto& state = inputStates_[input];
  std::lock_guard lock(state->mutex);
  if (state->receivers.empty()) return false;
  // Receivers run in id order, that is in the order their ports were opened, while the input's
  // lock is held.
  for (auto& [id, receiver] : state->receivers) receiver(message);
  return true;
}

bool LoopbackBackend::outputOpen(int position) const {
  std::lock_guard lock(mutex_);
  return openOutputs_.count(position) > 0;
}

bool LoopbackBackend::inputOpen(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= inputStates_.size()) return false;
  std::lock_guard lock(inputStates_[position]->mutex);
  return !inputStates_[position]->receivers.empty();
}

}  // namespace vantor::midi
