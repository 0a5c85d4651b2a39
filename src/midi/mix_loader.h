#pragma once
// The mix loader's receive sequence: the current mix from the edit buffer,
// then the edit programs of its sixteen channels, then the effects. A core
// state machine on top of the transfers (states 99 and 81); the loader window
// shows what it reports and stores what it keeps.

#include <array>
#include <functional>
#include <string>

#include "midi/transfers.h"

namespace vantor {

// What the loader window is told; every method may be left alone.
class MixLoaderView {
 public:
  virtual ~MixLoaderView() = default;
  // The loader's status line.
  virtual void loaderStatus(const std::string& text) {}
  // The mix arrived: its name and effects channel (0..15).
  virtual void loaderMix(const std::string& name, int effectsChannel) {}
  // Channel k (1..16) got its program: `caption` is a blank and the name.
  virtual void loaderProgram(int channel, const std::string& caption) {}
  // Mix, programs and effects are all there: "Write" and "Save" may be enabled.
  virtual void loaderComplete() {}
  // The sequence ended before it was complete (closed, timed out, abandoned).
  virtual void loaderEnded(TransferEnd why) {}
};

class MixLoader : public MixLoaderSink {
 public:
  static constexpr int kChannels = 16;

  MixLoader(Transfers& transfers, MixLoaderView* view = nullptr);
  ~MixLoader() override;
  MixLoader(const MixLoader&) = delete;
  MixLoader& operator=(const MixLoader&) = delete;

  void setView(MixLoaderView* view) { view_ = view; }

  // "Get": asks for the edit mix and starts the sequence.
  void start();
  // Closing the loader window: a running sequence ends, later replies are
  // never taken.
  void close();

  bool running() const { return phase_ != Phase::Idle; }
  bool complete() const { return complete_; }
  // The channel counter: the channel whose program is awaited (1..16), 0
  // once the effects are asked for.
  int counter() const { return counter_; }
  const SysexString& mix() const { return mix_; }
  const SysexString& program(int channel) const;  // channel 1..16
  const std::array<SysexString, kChannels>& programs() const { return programs_; }

  // MixLoaderSink
  void loaderReply(const SysexString& message) override;
  void loaderEnded(TransferEnd why) override;

 private:
  enum class Phase { Idle, Mix, Programs, Effects };
  void status(const std::string& text);

  Transfers& transfers_;
  MixLoaderView* view_;
  Phase phase_ = Phase::Idle;
  bool complete_ = false;
  int counter_ = 0;
  SysexString mix_;
  std::array<SysexString, kChannels> programs_{};
};

}  // namespace vantor
