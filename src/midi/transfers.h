#pragma once
// The dump transfers: what the program does with every dump the instrument
// sends, the bank fetches item by item, the writes into user slots and the
// fetch of a single reply for a purpose. The protocol has no acknowledgements:
// each exchange is one request, one reply taken by the dispatcher that the
// state word `Session::receiveState` selects, and the next request sent from
// a step timer. Every wait goes through the Scheduler.
//
// The states are TransferState (session.h): up to 110 the single-dump
// dispatcher takes a message, above it the bank dispatcher.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "midi/session.h"
#include "midi/scheduler.h"
#include "midi/transfer_port.h"
#include "model/sysex.h"

namespace vantor {


// Whether a replaced current dump is the content of its slot (the reply to
// selecting the slot, a bank transfer, a write to it) or only the edit buffer
// (a file, an audition, a clipboard). Only slot content updates the bank's
// name list, name cache and stored dump.
enum class DumpOrigin { EditBuffer, SlotContent };

// Why a transfer or a pending single reply ended without completing.
enum class TransferEnd { Cancelled, Abandoned, TimedOut };

// Windows register one of these to follow the transfers; every method is
// called on the program's thread and may be left alone.
class TransferListener {
 public:
  virtual ~TransferListener() = default;
  // The current program dump was replaced and unpacked; `name` is its name.
  virtual void programReceived(const std::string& name) {}
  virtual void mixReceived(const std::string& name) {}
  virtual void effectsReceived() {}
  // A 31-byte global dump became the current one.
  virtual void globalReceived() {}
  // Entry `slot` of a bank's name list changed (and its name cache record).
  virtual void bankEntryChanged(DumpKind kind, int bank, int slot) {}
  // A whole bank arrived; its name list and cache files are written.
  virtual void bankCompleted(DumpKind kind, int bank) {}
  // A bank transfer or a pending reply ended without completing.
  virtual void transferEnded(TransferEnd why) {}
  // The main window's progress bar (maximum 0: cleared) and status text.
  virtual void progressChanged(int value, int maximum) {}
  virtual void statusChanged(const std::string& text) {}
  // State 80: the copied effects, now the effects edit buffer's content.
  virtual void effectsCopied(const SysexString& dump) {}
  // State 82: the effects dump the effects librarian asked for (its name
  // dialog opens from here, outside the MIDI handler).
  virtual void effectsForLibrary(const SysexString& dump) {}
  // A write to a user slot is done (the write dialog closes).
  virtual void writeFinished() {}
  // Edit Program in Mix: the channel's bank column now shows "UB".
  virtual void channelWrittenToUserBank(int channel) {}
  // ">>Rename" sent a new name: the main window's current name entry takes it.
  virtual void currentNameChanged(const std::string& name) {}
};

// The mix loader takes the replies of states 99 and 81 (see mix_loader.h).
class MixLoaderSink {
 public:
  virtual ~MixLoaderSink() = default;
  virtual void loaderReply(const SysexString& message) = 0;
  virtual void loaderEnded(TransferEnd why) = 0;
};

// The program's default wait for a reply, restarted while input arrives.
inline constexpr Millis kDefaultReplyTimeout{2000};

class Transfers {
 public:
  Transfers(Session& state, Scheduler& scheduler, TransferPort& port,
            TransferQuestions& questions, std::filesystem::path home);
  ~Transfers();
  Transfers(const Transfers&) = delete;
  Transfers& operator=(const Transfers&) = delete;

  void addListener(TransferListener* listener);
  void removeListener(TransferListener* listener);
  void setMixLoader(MixLoaderSink* loader) { mixLoader_ = loader; }
  MixLoaderSink* mixLoader() const { return mixLoader_; }

  // Entry for every SysEx message (longer than 5 bytes) of the instrument
  // input: keeps it as the last SysEx and hands it to the dispatcher.
  void handleInstrumentSysex(const SysexString& message);
  // Any input from the instrument: an awaited reply that is still arriving
  // is not given up.
  void noteInputActivity();

  void Dispatch_Single(const SysexString& message);
  void Dispatch_Bank(const SysexString& message);

  // The main window's "Receive": the banks of its two tab strips.
  void Receive_Bank(int programTabBank, int mixTabBank);
  void Receive_UserPrograms();
  void Receive_UserMixes();
  void Receive_UserEffects();
  void Receive_Global();
  // Asks for the effects edit buffer (number 0 in Program mode, 1 otherwise);
  // the reply replaces the current effects. Nothing is asked while a transfer
  // or another reply is awaited (false).
  bool Receive_EditEffects();
  // Sends a whole effects dump as the effects edit buffer's content, makes it
  // the current effects and applies it as received (initialise, a file, a
  // paste). False for anything but an 83-byte effects dump.
  bool Send_EditEffects(const SysexString& dump);

  // After the current dump of its kind was replaced.
  void Program_Received(DumpOrigin origin = DumpOrigin::EditBuffer);
  void Mix_Received(DumpOrigin origin = DumpOrigin::EditBuffer);
  void Effects_Received();

  // A click in the main window's program or mix list: ends a running
  // transfer, selects the item on the instrument and asks for it 70 ms later.
  void selectProgram(int bank, int number);
  void selectMix(int bank, int number);
  // Ends whatever transfer or pending reply runs (state 0, timers stopped,
  // prepared request cleared). Listeners hear transferEnded(Abandoned).
  void endTransfer();
  // Sets `state` (a single reply's purpose) and sends `request`, whose one reply the single
  // dispatcher takes for that purpose (copying effects, the librarian's
  // capture, the mix loader's steps, ...). The reply wait times out. Whatever ran
  // before ends, except that the mix loader's states 99 and 81 follow on.
  void requestReply(TransferState state, const SysexString& request);

  // Edit > Paste: a copied program (mix) dump, re-headed as the user dump of
  // the selected user slot, is sent and becomes the current dump as that
  // slot's content. Nothing happens outside the user bank or for a dump of
  // the wrong length.
  void pasteProgram(const SysexString& dump);
  void pasteMix(const SysexString& dump);

  // The write dialog. Names: at most 15 characters are taken, the first 10 sent.
  void renameProgram(std::string_view text);
  void renameMix(std::string_view text);
  void writeProgram(int slot, std::optional<std::string> rename);
  void writeMix(int slot, std::optional<std::string> rename);
  void writeEffects(int slot);
  // "Cancel" of the write dialog: a write still waiting for its reply ends.
  void cancelWrite();

  // The librarians. A record auditioned goes to the edit buffer (programs: 0,
  // or the mix channel + 1 in Edit Program in Mix; mixes: 100; effects: 0 in
  // Program mode, 1 otherwise), becomes the current dump and is applied as
  // the edit buffer's content. False (nothing sent) for a record that is not
  // a complete framed dump of its kind.
  bool auditionProgram(const SysexString& record);
  bool auditionMix(const SysexString& record);
  bool auditionEffects(const SysexString& record);
  // A record written into a user slot: re-headed for the slot, sent, made
  // the current dump and the slot's content (list, name cache, store).
  bool writeProgramRecord(int slot, const SysexString& record);
  bool writeMixRecord(int slot, const SysexString& record);
  bool writeEffectsRecord(int slot, const SysexString& record);
  // Sends 128 effects as the user effects bank, each re-headed to opcode 06
  // and its slot. Nothing is sent unless all 128 are complete effects dumps.
  bool transmitUserEffects(const std::vector<SysexString>& records);
  // The effects librarian's "Add Current FX": asks for the edit effects; the
  // reply reaches the listeners' effectsForLibrary (state 82).
  void requestEffectsForLibrary();

  // Dumps this program sent into user slots (a whole bank or some slots, as
  // (slot, message) pairs): they become the user bank's records, the name
  // list is rebuilt and its cache rewritten (the dump cache too once the bank
  // is complete), and the listeners hear bankCompleted(kind, 0).
  void userSlotsSent(DumpKind kind, const std::vector<std::pair<int, SysexString>>& sent);

  // The dump-all chain's step (0 none, 1 programs, 2 mixes, 3 effects,
  // 4 global, 5 finished); kept here, driven by DumpAllChain.
  int dumpAllStep() const { return dumpAllStep_; }
  void setDumpAllStep(int step) { dumpAllStep_ = step; }

  int transferIndex() const { return transferIndex_; }
  bool bankTransferRunning() const { return isBankTransfer(state_.receiveState); }
  void setReplyTimeout(Millis timeout) { replyTimeout_ = timeout; }
  Millis replyTimeout() const { return replyTimeout_; }
  // The request waiting in the output for a step timer (empty: none).
  const SysexString& preparedRequest() const { return prepared_; }
  // Whether a sent request is still waiting for its reply.
  bool awaitingReply() const { return timeout_.enabled(); }

  Session& state() { return state_; }
  const std::filesystem::path& home() const { return home_; }

 private:
  enum class Await { None, Single, Bank };
  // The list click whose reply is still to come: its dump is the slot's content.
  enum class Selection { None, Program, Mix };

  // Sending and pacing.
  void send(const SysexString& message);
  // A channel message built by the catalogue.
  void sendChannel(const SysexString& message);
  void sendRequest(const SysexString& request, Await await);
  void prepare(const SysexString& request) { prepared_ = request; }
  void sendPrepared();
  void startRequestTimer(Millis interval);
  void stopStepTimers();
  Millis effectiveTimeout() const;
  void armTimeout(Await await);
  void disarmTimeout();
  void onTimeout();
  void onTimerPr();
  void onTimerMx();
  // Ends what runs: timers stopped, request cleared, state 0; tells the
  // listeners when something was running.
  void abandon(TransferEnd why);

  // Bank transfers.
  void startBank(TransferState receiveState, int progressMaximum);
  void startUserBank(DumpKind kind);
  void userBankReply(const SysexString& message, DumpKind kind);
  void changeBankReply(const SysexString& message, DumpKind kind);
  void storeBankItem(DumpKind kind, int bank, int slot, const SysexString& dump);
  void completeBank(DumpKind kind, int bank);
  // The bank's name list from its stored dumps.
  void rebuildBankNames(DumpKind kind, int bank);
  bool writeBankCaches(DumpKind kind, int bank);
  void askRetry(const std::string& text);
  void retryItem(TransferState receiveState, int item);

  // Single replies.
  void takeGlobal(const SysexString& message);
  void writeProgramReply(const SysexString& message);
  void writeEffectsReply(const SysexString& message);
  void copyEffectsReply(const SysexString& message);
  void finishProgramWrite();
  void updateBankEntry(DumpKind kind, int bank, int slot, const SysexString& dump,
                       const std::string& name);
  // A list click: bank select and program change, the request 70 ms later.
  void selectItem(Selection kind, int bank, int number, const SysexString& request);
  bool mixMode() const { return state_.qsMode != QsMode::Program; }

  void status(const std::string& text);
  void progress(int value, int maximum);
  void notify(const std::function<void(TransferListener&)>& f);

  Session& state_;
  Scheduler& scheduler_;
  TransferPort& port_;
  TransferQuestions& questions_;
  std::filesystem::path home_;
  std::vector<TransferListener*> listeners_;
  MixLoaderSink* mixLoader_ = nullptr;

  Timer timer1_;     // user banks: sends the prepared request
  Timer timerPr_;    // program banks: program change, then the request timer
  Timer timerMx_;    // mix banks: the same with the edit-mix request
  Timer requestTimer_;  // the main window's timer: sends the prepared request
  Timer timeout_;    // the reply wait
  Timer writeTimer_; // the write dialog's 100 ms timer (Edit Program in Mix)
  SysexString prepared_;
  Await awaiting_ = Await::None;
  Millis replyTimeout_ = kDefaultReplyTimeout;

  int transferIndex_ = 0;
  int transferBank_ = 0;   // the bank being received
  int expectedItem_ = 0;   // the user-bank item asked for
  Selection selectionPending_ = Selection::None;
  int dumpAllStep_ = 0;
  unsigned generation_ = 0;  // changes whenever a transfer starts or ends
  // Tasks posted for later check this token: after the transfers are gone
  // they do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  // The write in progress.
  int writeSlot_ = 0;
  int writeChannel_ = 0;
};

}  // namespace vantor
