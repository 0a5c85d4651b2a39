/*
 * Runs the dump transfers with the instrument: single requests, user banks asked for slot by slot,
 * and banks read by selecting each program or mix with program changes and asking for the edit
 * buffer. Incoming SysEx goes to the single or bank dispatcher according to state_.receiveState.
 * Each accepted bank item is stored in the Session, and the next request is prepared and then sent
 * by a step timer; a reply timeout raises the retry question. generation_ is bumped on every
 * settle, so a retry answer that arrives late is ignored. Finished banks rebuild their names and
 * are written to the caches under home_, and listeners hear status, progress, completion and ends.
 */
#include "midi/transfers.h"

#include <algorithm>

#include "library/bank_cache.h"
#include "midi/catalogue.h"
#include "midi/transfer_records.h"

namespace vantor {

namespace {

// How a bank of each kind is transferred; its slots, opcodes and dump length
// are the frame's (shapeOf in model/framing.h).
struct BankTransfer {
  TransferState userState;    // the state of the user-bank transfer
  TransferState changeState;  // the state of a transfer by program changes (Idle: none)
  int progressMaximum;        // the progress bar's maximum
  // The item number is appended to these words, followed by the reason and "Try again?".
  const char* itemWords;      // the retry question: "Program No. " n ...
  // The one-based number of the next item is appended, so after slot 0 the status reads "... 1".
  const char* receivedWords;  // status after user item n: ... n + 1
};

// Global has no entry of its own and falls through to the effects one; the calls in this file pass
// only Program, Mix or Effects.
const BankTransfer& transferOf(DumpKind kind) {
  static const BankTransfer programs{TransferState::UserPrograms, TransferState::ProgramBank, 127,
                                     "Program No. ", "Received User Program : "};
  static const BankTransfer mixes{TransferState::UserMixes, TransferState::MixBank, 100, "Mix No. ",
                                  "Received User Mix: "};
  static const BankTransfer effects{TransferState::UserEffects, TransferState::Idle, 127, "FX No. ",
                                    "Received User FX: "};
  switch (kind) {
    case DumpKind::Program: return programs;
    case DumpKind::Mix: return mixes;
    case DumpKind::Effects:
    case DumpKind::Global: break;
  }
  return effects;
}

// The slots of a bank of this kind.
int slotsOf(DumpKind kind) { return static_cast<int>(shapeOf(kind).bankSlots); }

// Idle, single-reply and loader states give nullopt, which Dispatch_Bank and onTimeout treat as
// "no bank".
std::optional<DumpKind> kindOfState(TransferState state) {
  switch (state) {
    case TransferState::UserPrograms:
    case TransferState::ProgramBank: return DumpKind::Program;
    case TransferState::UserMixes:
    case TransferState::MixBank: return DumpKind::Mix;
    case TransferState::UserEffects: return DumpKind::Effects;
    default: return std::nullopt;
  }
}

// These banks are walked by program changes and count with transferIndex_; user banks count with
// expectedItem_.
bool isChangeTransfer(TransferState state) {
  return state == TransferState::ProgramBank || state == TransferState::MixBank;
}

bool isLoaderState(TransferState state) {
  return state == TransferState::LoaderMix || state == TransferState::LoaderEffects;
}

// The program-change transfers ask for the edit buffer: its opcode and number.
constexpr int kEditProgramNumber = 0;

}  // namespace

Transfers::Transfers(Session& state, Scheduler& scheduler, TransferPort& port,
                     TransferQuestions& questions, std::filesystem::path home)
    : state_(state),
      scheduler_(scheduler),
      port_(port),
      questions_(questions),
      home_(std::move(home)),
      timer1_(scheduler),
      timerPr_(scheduler),
      timerMx_(scheduler),
      requestTimer_(scheduler),
      timeout_(scheduler),
      writeTimer_(scheduler) {
  // A one-shot tick that sends the prepared request; it paces the user bank between items.
  timer1_.setOnTick([this] {
    timer1_.stop();
    sendPrepared();
  });
  // Also one-shot; it delays the edit-buffer request after a program change.
  requestTimer_.setOnTick([this] {
    requestTimer_.stop();
    sendPrepared();
  });
  timerPr_.setOnTick([this] { onTimerPr(); });
  timerMx_.setOnTick([this] { onTimerMx(); });
  timeout_.setOnTick([this] { onTimeout(); });
  writeTimer_.setInterval(Millis(100));
  // Stopped, like the other step timers, by stopStepTimers.
  writeTimer_.setOnTick([this] {
    writeTimer_.stop();
    finishProgramWrite();
  });
}

Transfers::~Transfers() = default;

// Null pointers and duplicates are ignored, so a listener is told once per event.
void Transfers::addListener(TransferListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void Transfers::removeListener(TransferListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// A listener removed during this notify is skipped; one added during it is first told on the next
// notify.
void Transfers::notify(const std::function<void(TransferListener&)>& f) {
  // A listener may remove itself (or another) while it is told.
  const auto listeners = listeners_;
  for (TransferListener* l : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void Transfers::status(const std::string& text) {
  notify([&](TransferListener& l) { l.statusChanged(text); });
}

void Transfers::progress(int value, int maximum) {
  notify([&](TransferListener& l) { l.progressChanged(value, maximum); });
}

// --- sending and pacing ---------------------------------------------------

void Transfers::send(const SysexString& message) { port_.sendSysex(message); }

// Missing data bytes become 0, so a two-byte program change goes out with data2 0; an empty
// message sends nothing.
void Transfers::sendChannel(const SysexString& message) {
  if (message.empty()) return;
  port_.sendShort(byteAt(message, 0), message.size() > 1 ? byteAt(message, 1) : 0,
                  message.size() > 2 ? byteAt(message, 2) : 0);
}

void Transfers::sendRequest(const SysexString& request, Await await) {
  send(request);
  armTimeout(await);
}

// prepared_ is left in place, so a later tick sends the same request again until it is replaced or
// stopStepTimers clears it.
void Transfers::sendPrepared() {
  if (prepared_.empty()) return;
  const SysexString request = prepared_;
  // The timeout waits for a bank item while a bank state is active, otherwise for a single reply.
  sendRequest(request, isBankTransfer(state_.receiveState) ? Await::Bank : Await::Single);
}

void Transfers::startRequestTimer(Millis interval) {
  requestTimer_.stop();
  requestTimer_.setInterval(interval);
  requestTimer_.start();
}

// After this nothing is sent and no timeout fires until a new request is made; the prepared
// request is dropped too.
void Transfers::stopStepTimers() {
  timer1_.stop();
  timerPr_.stop();
  timerMx_.stop();
  requestTimer_.stop();
  writeTimer_.stop();
  prepared_.clear();
  disarmTimeout();
}

// A positive setting is clamped to 200..60000 ms (50 becomes 200, 90000 becomes 60000); zero or a
// negative value uses replyTimeout_.
Millis Transfers::effectiveTimeout() const {
  const int stored = state_.settings.replyTimeout;
  if (stored > 0) return Millis(std::clamp(stored, 200, 60000));
  return replyTimeout_;
}

// Restarting makes the full interval count from this send, not from an earlier one.
void Transfers::armTimeout(Await await) {
  awaiting_ = await;
  timeout_.stop();
  timeout_.setInterval(effectiveTimeout());
  timeout_.start();
}

void Transfers::disarmTimeout() {
  awaiting_ = Await::None;
  timeout_.stop();
}

// Each incoming message restarts a running timeout, so a slow but steady stream does not time out;
// when nothing is awaited the timer is stopped and stays stopped.
void Transfers::noteInputActivity() {
  if (!timeout_.enabled()) return;
  timeout_.stop();
  timeout_.start();
}

void Transfers::onTimerPr() {
  timerPr_.stop();
  // Selects program transferIndex_ on the transmit channel; the edit buffer is then requested one
  // requestTimer_ interval later.
  sendChannel(midi::programChangeMessage(state_.settings.transmitChannel, transferIndex_));
  prepare(midi::requestMessage(midi::op::EditProgramRequest, kEditProgramNumber));
  requestTimer_.start();  // keeps the interval the transfer started with
}

void Transfers::onTimerMx() {
  timerMx_.stop();
  // Mixes are selected by a program change on channel 1, as in the first step.
  sendChannel(midi::programChangeMessage(0, transferIndex_));
  prepare(midi::requestMessage(midi::op::MixRequest, midi::kMixEditBuffer));
  requestTimer_.start();
}

void Transfers::onTimeout() {
  timeout_.stop();
  const Await was = awaiting_;
  awaiting_ = Await::None;
  const TransferState s = state_.receiveState;
  // A missed bank item asks whether to retry that item (transferIndex_ for change banks,
  // expectedItem_ for user banks) instead of ending the transfer.
  if (was == Await::Bank && kindOfState(s)) {
    const BankTransfer& shape = transferOf(*kindOfState(s));
    const int item = isChangeTransfer(s) ? transferIndex_ : expectedItem_;
    askRetry(shape.itemWords + std::to_string(item) + " - no answer received - Try again?");
    return;
  }
  // This notifies only if a state was active; the idle single request is covered next.
  abandon(TransferEnd::TimedOut);
  // A single request of the idle state (global data, a list click) has no
  // state word to end; whoever waits for it still learns that no answer came.
  if (was == Await::Single && s == TransferState::Idle) notify([](TransferListener& l) { l.transferEnded(TransferEnd::TimedOut); });
  status("No answer from QS");
}

// It always settles: the timers stop, the state goes to Idle, and generation_ rises so any open
// retry answer is dropped. Only a running transfer is reported, and a mix loader hears about it
// before the listeners.
void Transfers::abandon(TransferEnd why) {
  const TransferState s = state_.receiveState;
  stopStepTimers();
  selectionPending_ = Selection::None;
  state_.receiveState = TransferState::Idle;
  ++generation_;
  if (s == TransferState::Idle) return;
  if (isLoaderState(s) && mixLoader_) mixLoader_->loaderEnded(why);
  notify([&](TransferListener& l) { l.transferEnded(why); });
}

void Transfers::endTransfer() { abandon(TransferEnd::Abandoned); }

void Transfers::requestReply(TransferState state, const SysexString& request) {
  // Going from one loader step to the next keeps the loader alive; any other request ends the
  // current transfer first.
  if (isLoaderState(state_.receiveState) && isLoaderState(state))
    stopStepTimers();  // the mix loader's next step
  else
    abandon(TransferEnd::Abandoned);
  // Only a single reply's purpose; a bank state here would start no bank.
  state_.receiveState = isBankTransfer(state) ? TransferState::Idle : state;
  sendRequest(request, Await::Single);
}

// --- the instrument input --------------------------------------------------

void Transfers::handleInstrumentSysex(const SysexString& message) {
  // Messages of five bytes or fewer are dropped before they are stored or restart the timeout.
  if (message.size() <= 5) return;
  state_.lastSysex = message;
  noteInputActivity();
  // The state at arrival picks the dispatcher; a bank state means the reply belongs to a bank.
  if (!isBankTransfer(state_.receiveState))
    Dispatch_Single(message);
  else
    Dispatch_Bank(message);
}

// --- bank transfers --------------------------------------------------------

void Transfers::startBank(TransferState receiveState, int progressMaximum) {
  // Listeners hear the old transfer end before the new state is set, so the end is not taken for
  // this bank's.
  abandon(TransferEnd::Abandoned);
  state_.receiveState = receiveState;
  transferIndex_ = 0;
  expectedItem_ = 0;
  // The three raised intervals go in order to timer1_, timerPr_ and timerMx_; requestTimer_ gets
  // its interval from Receive_Bank.
  const auto steps = raisedStepIntervals(state_.settings.stepInterval);
  timer1_.setInterval(Millis(steps[0]));
  timerPr_.setInterval(Millis(steps[1]));
  timerMx_.setInterval(Millis(steps[2]));
  progress(0, progressMaximum);
}

void Transfers::startUserBank(DumpKind kind) {
  const BankTransfer& transfer = transferOf(kind);
  startBank(transfer.userState, transfer.progressMaximum);
  transferBank_ = 0;
  // Slot 0 is asked for at once; later slots follow timer1_.
  sendRequest(midi::requestMessage(shapeOf(kind).userRequest, 0), Await::Bank);
}

void Transfers::Receive_UserPrograms() { startUserBank(DumpKind::Program); }
void Transfers::Receive_UserMixes() { startUserBank(DumpKind::Mix); }
void Transfers::Receive_UserEffects() { startUserBank(DumpKind::Effects); }

void Transfers::Receive_Global() {
  abandon(TransferEnd::Abandoned);
  // The reply is a single one in the Idle state; if none comes, onTimeout still tells listeners
  // TimedOut.
  sendRequest(midi::globalRequestMessage(), Await::Single);
}

void Transfers::Receive_Bank(int programTabBank, int mixTabBank) {
  const int ch = state_.settings.transmitChannel;
  // Outside mix mode the program tab is used: tab 0 is the user bank read slot by slot,
  // 1..kBankCount - 1 are read by program changes, and any other tab does nothing.
  if (state_.qsMode != QsMode::Mix) {
    if (programTabBank == 0) return Receive_UserPrograms();
    if (programTabBank < 1 || programTabBank >= kBankCount) return;
    startBank(TransferState::ProgramBank, 127);
    transferBank_ = programTabBank;
    for (const SysexString& m : midi::programSelectMessages(ch, 0, programTabBank)) sendChannel(m);
    prepare(midi::requestMessage(midi::op::EditProgramRequest, kEditProgramNumber));
    // The first edit-buffer request follows 150 ms after the bank select; later items reuse that
    // interval.
    startRequestTimer(Millis(150));
  } else {
    if (mixTabBank == 0) return Receive_UserMixes();
    if (mixTabBank < 1 || mixTabBank >= kBankCount) return;
    startBank(TransferState::MixBank, 100);
    transferBank_ = mixTabBank;
    // The bank on the transmit channel; mixes are selected on channel 1.
    sendChannel(midi::bankSelectMessage(ch, mixTabBank));
    // Program 0 of the selected mix bank, on channel index 0, is loaded into the mix edit buffer
    // before the first request.
    sendChannel(midi::programChangeMessage(0, 0));
    prepare(midi::requestMessage(midi::op::MixRequest, midi::kMixEditBuffer));
    startRequestTimer(Millis(100));
  }
}

void Transfers::Dispatch_Bank(const SysexString& message) {
  const auto kind = kindOfState(state_.receiveState);
  // Only the reply to a request that is out counts; anything else is ignored.
  if (!kind || awaiting_ != Await::Bank) return;
  if (isChangeTransfer(state_.receiveState))
    changeBankReply(message, *kind);
  else
    userBankReply(message, *kind);
}

void Transfers::userBankReply(const SysexString& message, DumpKind kind) {
  const DumpShape shape = shapeOf(kind);
  const BankTransfer& transfer = transferOf(kind);
  const int slots = slotsOf(kind);
  // Only the user dump opcode whose number equals expectedItem_ counts; duplicates and stray slots
  // are dropped and leave the timeout running.
  if (midi::opcodeOf(message) != shape.userDump) return;
  const int n = midi::numberOf(message);
  if (n != expectedItem_ || n < 0 || n >= slots) return;
  disarmTimeout();
  // A short or long item stops the wait and asks whether to request that slot again.
  if (message.size() != shape.length) {
    askRetry(transfer.itemWords + std::to_string(n) + " received incomplete - Try again?");
    return;
  }
  storeBankItem(kind, 0, n, message);
  if (n >= slots - 1) {
    completeBank(kind, 0);
    return;
  }
  // For slot 5: progress 5, status "... 6", then slot 6 is requested after timer1_'s interval.
  progress(n, transfer.progressMaximum);
  status(transfer.receivedWords + std::to_string(n + 1));
  expectedItem_ = n + 1;
  prepare(midi::requestMessage(shape.userRequest, n + 1));
  timer1_.start();
}

void Transfers::changeBankReply(const SysexString& message, DumpKind kind) {
  const DumpShape shape = shapeOf(kind);
  const BankTransfer& transfer = transferOf(kind);
  const bool programs = kind == DumpKind::Program;
  const int wantedOpcode = programs ? midi::op::EditProgramDump : midi::op::MixDump;
  const int wantedNumber = programs ? kEditProgramNumber : midi::kMixEditBuffer;
  // The reply must be the edit-buffer dump: program number kEditProgramNumber or mix
  // kMixEditBuffer.
  if (midi::opcodeOf(message) != wantedOpcode || midi::numberOf(message) != wantedNumber) return;
  disarmTimeout();
  if (message.size() != shape.length) {
    askRetry(transfer.itemWords + std::to_string(transferIndex_) +
             " received incomplete - Try again?");
    return;
  }
  storeBankItem(kind, transferBank_, transferIndex_, message);
  if (transferIndex_ >= slotsOf(kind) - 1) {
    const int bank = transferBank_;
    // Reset before completion so that a later transfer starts from 0.
    transferIndex_ = 0;
    completeBank(kind, bank);
    return;
  }
  ++transferIndex_;
  status("Received Program : " + std::to_string(transferIndex_ + 1));
  progress(transferIndex_, transfer.progressMaximum);
  (programs ? timerPr_ : timerMx_).start();
}

void Transfers::storeBankItem(DumpKind kind, int bank, int slot, const SysexString& dump) {
  // Out-of-range banks or slots are dropped without a message; effects keep only bank 0.
  if (bank < 0 || bank >= kBankCount || slot < 0) return;
  switch (kind) {
    case DumpKind::Program:
      if (slot < kProgramsPerBank) state_.programBankDumps[bank][slot] = dump;
      break;
    case DumpKind::Mix:
      if (slot < kMixesPerBank) state_.mixBankDumps[bank][slot] = dump;
      break;
    case DumpKind::Effects:
      if (bank == 0 && slot < kEffectsPerBank) state_.effectBankDumps[slot] = dump;
      break;
    case DumpKind::Global: break;  // no bank
  }
}

// The state settles before listeners are told, so a listener that starts the next transfer (as the
// dump-all chain does) begins from Idle.
void Transfers::completeBank(DumpKind kind, int bank) {
  stopStepTimers();
  state_.receiveState = TransferState::Idle;
  ++generation_;
  progress(0, 0);
  // The status bar tells that the bank arrived (not an empty line a user
  // cannot tell from a transfer that stopped).
  status(kind == DumpKind::Program ? "Program Data Received..."
         : kind == DumpKind::Mix  ? "Mix Data Received..."
                                    : "FX Data Received...");
  // Names are rebuilt first, so the name cache written next matches the dumps.
  rebuildBankNames(kind, bank);
  writeBankCaches(kind, bank);
  notify([&](TransferListener& l) { l.bankCompleted(kind, bank); });
}

// Each list is resized to a full bank; a slot whose dump has the wrong length gets the blank name
// that programName returns. Effects have no name list.
void Transfers::rebuildBankNames(DumpKind kind, int bank) {
  if (kind == DumpKind::Program) {
    auto& names = state_.programNames[bank];
    names.assign(kProgramsPerBank, std::string());
    for (int k = 0; k < kProgramsPerBank; ++k)
      names[k] = files::nameCacheLine(k, transfer_records::programName(state_.programBankDumps[bank][k]));
  } else if (kind == DumpKind::Mix) {
    auto& names = state_.mixNames[bank];
    names.assign(kMixesPerBank, std::string());
    for (int k = 0; k < kMixesPerBank; ++k)
      names[k] = files::nameCacheLine(k, transfer_records::mixName(state_.mixBankDumps[bank][k]));
  }
}

// Stores the sent records in bank 0. If every slot then holds a full dump, the names and caches
// are rewritten whole; otherwise only the sent slots' names change, and the rest are reloaded from
// the name cache if the list is not a full bank. Effects with gaps update no cache. Listeners hear
// bankCompleted either way.
void Transfers::userSlotsSent(DumpKind kind,
                              const std::vector<std::pair<int, SysexString>>& sent) {
  const DumpShape shape = shapeOf(kind);
  const int slots = static_cast<int>(shape.bankSlots);
  for (const auto& [slot, message] : sent)
    if (slot >= 0 && slot < slots && message.size() == shape.length)
      storeBankItem(kind, 0, slot, message);
  bool complete = true;
  for (int k = 0; k < slots; ++k) {
    const std::size_t size = kind == DumpKind::Program ? state_.programBankDumps[0][k].size()
                             : kind == DumpKind::Mix  ? state_.mixBankDumps[0][k].size()
                                                        : state_.effectBankDumps[k].size();
    complete = complete && size == shape.length;
  }
  if (complete) {
    rebuildBankNames(kind, 0);
    writeBankCaches(kind, 0);
  } else if (kind != DumpKind::Effects) {
    // Some slots: only their entries change; the others keep their names.
    auto& names = kind == DumpKind::Program ? state_.programNames[0] : state_.mixNames[0];
    if (names.size() != static_cast<std::size_t>(slots))
      names = files::loadNameCache(home_, kind, 0).entries;
    bool ok = true;
    for (const auto& [slot, message] : sent) {
      if (slot < 0 || slot >= slots || message.size() != shape.length) continue;
      const std::string name = kind == DumpKind::Program ? transfer_records::programName(message)
                                                          : transfer_records::mixName(message);
      names[slot] = files::nameCacheLine(slot, name);
      // ok is placed last so that every entry is written even after one fails.
      ok = files::updateNameCacheEntry(home_, kind, 0, slot, names[slot]) && ok;
    }
    if (!ok)
      status("Bank cache not saved: " +
             files::nameCachePath(home_, kind, 0).filename().string());
  }
  notify([&](TransferListener& l) { l.bankCompleted(kind, 0); });
}

// The name cache is written only after the dump cache succeeds; effects have no names, and Global
// returns false without a status. A failure reports the dump cache's file name, also when the name
// cache failed.
bool Transfers::writeBankCaches(DumpKind kind, int bank) {
  std::vector<SysexString> records;
  std::vector<std::string>* names = nullptr;
  switch (kind) {
    case DumpKind::Program:
      records.assign(state_.programBankDumps[bank].begin(), state_.programBankDumps[bank].end());
      names = &state_.programNames[bank];
      break;
    case DumpKind::Mix:
      records.assign(state_.mixBankDumps[bank].begin(), state_.mixBankDumps[bank].end());
      names = &state_.mixNames[bank];
      break;
    case DumpKind::Effects:
      records.assign(state_.effectBankDumps.begin(), state_.effectBankDumps.end());
      break;
    case DumpKind::Global: return false;  // no bank
  }
  std::string error;
  bool ok = files::writeDumpCache(home_, kind, bank, records, &error);
  if (ok && names) ok = files::writeNameCache(home_, kind, bank, *names, &error);
  if (!ok) {
    const auto path = files::dumpCachePath(home_, kind, bank);
    status("Bank cache not saved: " + path.filename().string() +
           (error.empty() ? std::string() : " (" + error + ")"));
  }
  return ok;
}

void Transfers::askRetry(const std::string& text) {
  const TransferState s = state_.receiveState;
  // Taken before settling, because retryItem needs the state and item that were active.
  const int item = isChangeTransfer(s) ? transferIndex_ : expectedItem_;
  // Settle first: nothing runs while the question is open.
  stopStepTimers();
  state_.receiveState = TransferState::Idle;
  const unsigned asked = ++generation_;
  // Both inputs stay off until the answer, so no reply can arrive while the question is open.
  port_.setInputEvents(false);
  questions_.askRetry(text, [this, asked, s, item](bool ok) {
    // The answer is applied before the inputs run again, so that a message
    // that waited meanwhile meets the settled state.
    if (asked == generation_) {  // else another command took over meanwhile
      if (ok) {
        retryItem(s, item);
      } else {
        // The state is already Idle, so the cancel is reported directly instead of through
        // abandon.
        ++generation_;
        notify([&](TransferListener& l) { l.transferEnded(TransferEnd::Cancelled); });
      }
    }
    // Runs on a stale answer too, so the inputs are never left off.
    port_.setInputEvents(true);
  });
}

// Brings back the asked state and sends the item again: change banks by reselecting it through
// timerPr_ or timerMx_, user banks by requesting it after timer1_. A non-bank state does nothing.
void Transfers::retryItem(TransferState receiveState, int item) {
  const auto kind = kindOfState(receiveState);
  if (!kind) return;
  ++generation_;
  state_.receiveState = receiveState;
  if (receiveState == TransferState::ProgramBank) {
    transferIndex_ = item;
    timerPr_.start();
  } else if (receiveState == TransferState::MixBank) {
    transferIndex_ = item;
    timerMx_.start();
  } else {
    expectedItem_ = item;
    prepare(midi::requestMessage(shapeOf(*kind).userRequest, item));
    timer1_.start();
  }
}

}  // namespace vantor
