#pragma once
// The dump-all chain: the user programs, the user mixes, the user effects and
// the global data, one after another. Each bank transfer reports its end; the
// chain's 100 ms timer then takes the next step. The dump-all manager window
// starts it, shows its steps and copies the banks when it has finished.

#include <functional>

#include "midi/scheduler.h"
#include "midi/transfers.h"

namespace vantor {

class DumpAllChain : public TransferListener {
 public:
  static constexpr Millis kStepDelay{100};

  DumpAllChain(Transfers& transfers, Scheduler& scheduler);
  ~DumpAllChain() override;
  DumpAllChain(const DumpAllChain&) = delete;
  DumpAllChain& operator=(const DumpAllChain&) = delete;

  // Called after every step change (1..5, or 0 when the chain was cancelled
  // or its transfer ended without the bank).
  std::function<void(int step)> onStep;

  // Starts from step 1 unless a chain is running. Returns whether it started.
  bool start();
  // Ends a running chain and the transfer it runs; the step becomes 0.
  void cancel();
  // Steps 1..4.
  bool busy() const;
  int step() const { return transfers_.dumpAllStep(); }

  // TransferListener
  void bankCompleted(DumpKind kind, int bank) override;
  void transferEnded(TransferEnd why) override;

 private:
  void setStep(int step);
  void tick();

  Transfers& transfers_;
  Timer timer_;
  bool ownTransfer_ = false;  // guards against reacting to our own abandon
};

}  // namespace vantor
