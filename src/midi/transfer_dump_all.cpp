/*
 * Chains four bank transfers: user programs (step 1), user mixes (2), user effects (3) and global
 * data (4). The step lives in the Transfers object, so it is shared with whatever else reads it. A
 * bank-0 completion that matches the current step starts the timer; its tick moves to the next
 * step and starts that transfer. Step 4 restarts the timer itself, so step 5 follows after 100 ms
 * without waiting for a completion.
 */
#include "midi/transfer_dump_all.h"

namespace vantor {

DumpAllChain::DumpAllChain(Transfers& transfers, Scheduler& scheduler)
    : transfers_(transfers), timer_(scheduler, [this] { tick(); }) {
  timer_.setInterval(kStepDelay);
  transfers_.addListener(this);
}

DumpAllChain::~DumpAllChain() { transfers_.removeListener(this); }

bool DumpAllChain::busy() const { return step() >= 1 && step() <= 4; }

void DumpAllChain::setStep(int step) {
  transfers_.setDumpAllStep(step);
  if (onStep) onStep(step);
}

bool DumpAllChain::start() {
  if (busy()) return false;
  setStep(1);
  ownTransfer_ = true;
  // ownTransfer_ is set around the call so that the transferEnded sent by its abandon is ignored.
  transfers_.Receive_UserPrograms();
  ownTransfer_ = false;
  return true;
}

void DumpAllChain::cancel() {
  if (!busy()) return;
  timer_.stop();
  const bool running = transfers_.bankTransferRunning();
  setStep(0);
  // The step is already 0, so the transferEnded this causes finds no step 1..3 to reset.
  if (running) transfers_.endTransfer();
}

void DumpAllChain::bankCompleted(DumpKind kind, int bank) {
  // Only the user bank (bank 0) of the kind that the current step asked for advances the chain.
  if (bank != 0) return;
  const int s = step();
  if ((kind == DumpKind::Program && s == 1) || (kind == DumpKind::Mix && s == 2) ||
      (kind == DumpKind::Effects && s == 3))
    timer_.start();
}

void DumpAllChain::transferEnded(TransferEnd why) {
  // A bank of the chain that will not arrive (cancelled retry, a list click,
  // another command) ends the chain. Our own next step replacing the last
  // one does not.
  if (ownTransfer_ || timer_.enabled()) return;
  const int s = step();
  if (s >= 1 && s <= 3) setStep(0);
}

void DumpAllChain::tick() {
  timer_.stop();
  const int next = step() + 1;
  setStep(next);
  ownTransfer_ = true;
  switch (next) {
    case 2: transfers_.Receive_UserMixes(); break;
    case 3: transfers_.Receive_UserEffects(); break;
    // The global reply is not awaited; after the delay the step becomes 5, which the switch leaves
    // alone.
    case 4:
      transfers_.Receive_Global();
      timer_.start();
      break;
    default: break;
  }
  ownTransfer_ = false;
}

}  // namespace vantor
