/*
 * Loads the current mix, then the edit program of each channel from 1 to kChannels, then the
 * effects, one request at a time through Transfers. start sets the Mix phase and requests the edit
 * mix; each reply that loaderReply accepts is stored, shown in the view and followed by the next
 * request, moving Mix to Programs to Effects to Idle. Replies of the wrong opcode, length or
 * channel are ignored. close and loaderEnded both return to Idle; close also ends the transfer
 * while one of the loader's receive states is active.
 */
#include "midi/mix_loader.h"

#include "midi/catalogue.h"
#include "midi/transfer_records.h"

namespace vantor {

namespace {
constexpr TransferState kLoaderState = TransferState::LoaderMix;
constexpr TransferState kLoaderEffectsState = TransferState::LoaderEffects;
}  // namespace

MixLoader::MixLoader(Transfers& transfers, MixLoaderView* view)
    : transfers_(transfers), view_(view) {
  transfers_.setMixLoader(this);
}

MixLoader::~MixLoader() {
  close();
  // Unregisters only if no other loader has taken the slot since.
  if (transfers_.mixLoader() == this) transfers_.setMixLoader(nullptr);
}

const SysexString& MixLoader::program(int channel) const {
  static const SysexString none;
  // Channels count from 1; any other channel gets a shared empty string.
  return channel >= 1 && channel <= kChannels ? programs_[channel - 1] : none;
}

void MixLoader::status(const std::string& text) {
  if (view_) view_->loaderStatus(text);
}

void MixLoader::start() {
  // Registering again on every start keeps replies coming to this loader.
  transfers_.setMixLoader(this);
  complete_ = false;
  counter_ = 1;
  phase_ = Phase::Mix;
  transfers_.requestReply(kLoaderState,
                          midi::requestMessage(midi::op::MixRequest, midi::kMixEditBuffer));
  status(" Receiving Current Mix...");
}

void MixLoader::close() {
  // Closing an idle loader does nothing, so the destructor's call after an earlier close is
  // harmless.
  if (phase_ == Phase::Idle) return;
  phase_ = Phase::Idle;
  Session& state = transfers_.state();
  if (transfers_.mixLoader() == this &&
      (state.receiveState == kLoaderState || state.receiveState == kLoaderEffectsState))
    transfers_.endTransfer();
}

void MixLoader::loaderReply(const SysexString& message) {
  Session& state = transfers_.state();
  const int opcode = midi::opcodeOf(message);
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::Mix: {
      // Dumps must have exactly the mix dump length.
      if (opcode != midi::op::MixDump || message.size() != midi::kMixDumpLength) return;
      // The loader keeps the mix; the current mix dump stays as it was.
      mix_ = message;
      transfer_records::unpackMix(state, message);
      if (view_)
        view_->loaderMix(transfer_records::mixName(message),
                         transfer_records::mixEffectsChannel(state));
      phase_ = Phase::Programs;
      status(" Receiving Program Chn 1");
      transfers_.requestReply(kLoaderState,
                              midi::requestMessage(midi::op::EditProgramRequest, 1));
      return;
    }
    case Phase::Programs: {
      if (opcode != midi::op::EditProgramDump || message.size() != midi::kProgramDumpLength)
        return;
      // Only the edit buffer of the channel asked for.
      if (midi::numberOf(message) != counter_) return;
      state.currentProgramDump = message;
      // E.g. with counter_ 3 only edit program dump 3 is taken; it goes to programs_[2] and
      // channel 4 is requested next.
      const int k = counter_;
      programs_[k - 1] = message;
      if (view_) view_->loaderProgram(k, " " + transfer_records::programName(message));
      if (k >= kChannels) {
        transfer_records::clearEffects(state);
        status(" Receiving Effect...");
        phase_ = Phase::Effects;
        counter_ = 0;
        transfers_.requestReply(
            kLoaderEffectsState,
            midi::requestMessage(midi::op::EditEffectsRequest, state.qsMode != QsMode::Program ? 1 : 0));
        return;
      }
      counter_ = k + 1;
      status(" Receiving Program Chn " + std::to_string(k + 1));
      transfers_.requestReply(kLoaderState,
                              midi::requestMessage(midi::op::EditProgramRequest, k + 1));
      return;
    }
    case Phase::Effects:
      // The transfers took it as the current effects dump (state 81).
      phase_ = Phase::Idle;
      complete_ = true;
      status(" Mix, Programs and Effect Received!");
      if (view_) view_->loaderComplete();
      return;
  }
}

void MixLoader::loaderEnded(TransferEnd why) {
  // An idle loader ignores the end, so the view is told at most once per load.
  if (phase_ == Phase::Idle) return;
  phase_ = Phase::Idle;
  if (view_) view_->loaderEnded(why);
}

}  // namespace vantor
