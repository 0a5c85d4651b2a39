// The single-dump dispatcher and what follows a replaced current dump: the
// replies of the list clicks, the writes into user slots, the effects copy and
// the effects librarian's capture.

#include <algorithm>

#include "library/bank_cache.h"
#include "midi/catalogue.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"
#include "model/packing.h"

namespace vantor {

namespace {

// Both the length and the opcode must match, so a message with the right opcode but the wrong
// length is not treated as that dump.
bool isDump(const SysexString& message, int opcode, std::size_t length) {
  return message.size() == length && midi::opcodeOf(message) == opcode;
}

// An effects dump is accepted with either the edit-buffer opcode or the user-slot opcode, at the
// same length.
bool isEffectsDump(const SysexString& message) {
  return isDump(message, midi::op::EditEffectsDump, midi::kEffectsDumpLength) ||
         isDump(message, midi::op::UserEffectsDump, midi::kEffectsDumpLength);
}

}  // namespace

// States that wait for one particular reply consume every message and return, so any other message
// is dropped while such a state holds. Only the default case falls through to the general handling
// below.
void Transfers::Dispatch_Single(const SysexString& message) {
  switch (state_.receiveState) {
    case TransferState::LibrarianEffects:
      if (isDump(message, midi::op::EditEffectsDump, midi::kEffectsDumpLength)) {
        disarmTimeout();
        state_.currentEffectsDump = message;
        state_.receiveState = TransferState::Idle;
        // The librarian's name dialog opens after this handler has returned,
        // with the inputs held off while it is open.
        scheduler_.post([this, alive = std::weak_ptr<int>(alive_), message] {
          if (!alive.lock()) return;  // the transfers are gone
          port_.setInputEvents(false);
          notify([&](TransferListener& l) { l.effectsForLibrary(message); });
          port_.setInputEvents(true);
        });
      }
      return;
    case TransferState::WritingProgram:
      // Only an edit-buffer program dump completes the write; writeProgramReply turns it into a
      // user-slot write.
      if (isDump(message, midi::op::EditProgramDump, midi::kProgramDumpLength))
        writeProgramReply(message);
      return;
    case TransferState::WritingEffects:
      if (isDump(message, midi::op::EditEffectsDump, midi::kEffectsDumpLength))
        writeEffectsReply(message);
      return;
    case TransferState::CopyingEffects:
      if (isEffectsDump(message)) copyEffectsReply(message);
      return;
    case TransferState::LoaderEffects:
      if (isDump(message, midi::op::EditEffectsDump, midi::kEffectsDumpLength)) {
        // The effects dump becomes the current one and the state returns to Idle before the loader
        // sees the reply.
        disarmTimeout();
        state_.currentEffectsDump = message;
        state_.receiveState = TransferState::Idle;
        if (mixLoader_) mixLoader_->loaderReply(message);
      }
      return;
    case TransferState::LoaderMix:
      // Every message goes to the mix loader unchecked; the loader decides what it accepts.
      if (mixLoader_) mixLoader_->loaderReply(message);
      return;
    default:
      break;
  }

  bool taken = true;
  if (isDump(message, midi::op::GlobalDump, midi::kGlobalDumpLength)) {
    takeGlobal(message);
  } else if (isDump(message, midi::op::EditProgramDump, midi::kProgramDumpLength)) {
    state_.currentProgramDump = message;
    // A pending selection marks this dump as the reply to a list click. Clearing the flag makes
    // any later dump count as edit-buffer content.
    const bool selected = selectionPending_ == Selection::Program;
    if (selected) selectionPending_ = Selection::None;
    Program_Received(selected ? DumpOrigin::SlotContent : DumpOrigin::EditBuffer);
  } else if (isDump(message, midi::op::MixDump, midi::kMixDumpLength)) {
    state_.currentMixDump = message;
    const bool selected = selectionPending_ == Selection::Mix;
    if (selected) selectionPending_ = Selection::None;
    Mix_Received(selected ? DumpOrigin::SlotContent : DumpOrigin::EditBuffer);
  } else if (isEffectsDump(message)) {
    state_.currentEffectsDump = message;
    Effects_Received();
  } else {
    taken = false;  // opcode 00 outside a user-bank transfer, other lengths
  }
  // The timeout is disarmed only for a taken message, and only while a single reply is awaited.
  if (taken && awaiting_ == Await::Single) disarmTimeout();
  // The last SysEx is cleared for every message that reaches the general handling, taken or not.
  state_.lastSysex.clear();
}

void Transfers::takeGlobal(const SysexString& message) {
  state_.currentGlobalDump = message;
  // The raw dump is stored before it is unpacked, so listeners told of the change find both.
  transfer_records::unpackGlobal(state_, message);
  notify([](TransferListener& l) { l.globalReceived(); });
}

// --- a current dump was replaced --------------------------------------------

void Transfers::Program_Received(DumpOrigin origin) {
  const SysexString dump = state_.currentProgramDump;
  // A current dump of the wrong length is ignored without notifying anyone.
  if (dump.size() != midi::kProgramDumpLength) return;
  const std::string name = transfer_records::programName(dump);
  const int bank = state_.programBank;
  // Only a slot's content in bank 0 or in banks 5 and above updates the bank cache; banks 1 to 4
  // never do.
  if (origin == DumpOrigin::SlotContent && (bank == 0 || (bank >= 5 && bank < kBankCount)))
    updateBankEntry(DumpKind::Program, bank, state_.programNumber, dump, name);
  transfer_records::unpackProgram(state_, dump);
  notify([&](TransferListener& l) { l.programReceived(name); });
}

void Transfers::Mix_Received(DumpOrigin origin) {
  const SysexString dump = state_.currentMixDump;
  if (dump.size() != midi::kMixDumpLength) return;
  transfer_records::unpackMix(state_, dump);
  const std::string name = transfer_records::mixName(dump);
  const int bank = state_.mixBank;
  // As with programs, only a slot's content in bank 0 or in banks 5 and above updates the bank
  // cache.
  if (origin == DumpOrigin::SlotContent && (bank == 0 || (bank >= 5 && bank < kBankCount)))
    updateBankEntry(DumpKind::Mix, bank, state_.mixNumber, dump, name);
  notify([&](TransferListener& l) { l.mixReceived(name); });
}

void Transfers::Effects_Received() {
  if (state_.currentEffectsDump.size() != midi::kEffectsDumpLength) return;
  transfer_records::unpackEffects(state_, state_.currentEffectsDump);
  notify([](TransferListener& l) { l.effectsReceived(); });
}

bool Transfers::Receive_EditEffects() {
  // The request is refused while any transfer or reply is pending. The number byte is 1 in Mix
  // mode and 0 otherwise.
  if (state_.receiveState != TransferState::Idle || awaitingReply()) return false;
  sendRequest(midi::requestMessage(midi::op::EditEffectsRequest, mixMode() ? 1 : 0), Await::Single);
  return true;
}

bool Transfers::Send_EditEffects(const SysexString& dump) {
  // A dump is rejected unless it has the effects length, the instrument head, a final 0xF7 and
  // only 7-bit bytes between its first and last byte. It is then re-headed as the current mode's
  // edit effects before it is sent and unpacked.
  if (dump.size() != midi::kEffectsDumpLength || !midi::hasInstrumentHead(dump) ||
      static_cast<std::uint8_t>(dump.back()) != 0xF7)
    return false;
  for (std::size_t i = 1; i + 1 < dump.size(); ++i)
    if (static_cast<std::uint8_t>(dump[i]) > 0x7F) return false;
  const SysexString edit = midi::Retarget(dump, midi::op::EditEffectsDump, mixMode() ? 1 : 0);
  send(edit);
  state_.currentEffectsDump = edit;
  Effects_Received();
  return true;
}

void Transfers::updateBankEntry(DumpKind kind, int bank, int slot, const SysexString& dump,
                                const std::string& name) {
  const bool programs = kind == DumpKind::Program;
  const int slots = programs ? kProgramsPerBank : kMixesPerBank;
  if (bank < 0 || bank >= kBankCount || slot < 0 || slot >= slots) return;
  const files::DumpKind fileKind = programs ? files::DumpKind::Program : files::DumpKind::Mix;
  auto& names = programs ? state_.programNames[bank] : state_.mixNames[bank];
  // A short name list is padded with the default entries from its current length up to the
  // defaults' length before the slot's line is written.
  if (static_cast<int>(names.size()) < slots) {
    const auto defaults = files::defaultNameCacheEntries(fileKind);
    for (std::size_t k = names.size(); k < defaults.size(); ++k) names.push_back(defaults[k]);
  }
  const std::string line = files::nameCacheLine(slot, name);
  names[slot] = line;
  if (programs)
    state_.programBankDumps[bank][slot] = dump;
  else
    state_.mixBankDumps[bank][slot] = dump;
  // A failed name-cache write only reports a status: the in-memory names and dumps are already
  // updated, and listeners are still notified.
  std::string error;
  if (!files::updateNameCacheEntry(home_, fileKind, bank, slot, line, &error))
    status("Name cache not saved: " + files::nameCachePath(home_, fileKind, bank).filename().string());
  notify([&](TransferListener& l) { l.bankEntryChanged(kind, bank, slot); });
}

// --- list clicks -------------------------------------------------------------

void Transfers::selectProgram(int bank, int number) {
  // The target is stored only after selectItem. This lets abandon and the outgoing messages run
  // before the bank and number change, and the reply that follows is attributed to the new slot.
  if (bank < 0 || bank >= kBankCount || number < 0 || number >= kProgramsPerBank) return;
  selectItem(Selection::Program, bank, number,
             midi::requestMessage(midi::op::EditProgramRequest, 0 /* Program-mode edit buffer */));
  state_.programBank = bank;
  state_.programNumber = number;
}

void Transfers::selectMix(int bank, int number) {
  if (bank < 0 || bank >= kBankCount || number < 0 || number >= kMixesPerBank) return;
  selectItem(Selection::Mix, bank, number,
             midi::requestMessage(midi::op::MixRequest, bank == 0 ? number : midi::kMixEditBuffer));
  state_.mixBank = bank;
  state_.mixNumber = number;
}

void Transfers::selectItem(Selection kind, int bank, int number, const SysexString& request) {
  // A running transfer is abandoned first. Then a bank select and a program change go out on the
  // transmit channel, followed by the request, with a 70 ms timer for the reply.
  abandon(TransferEnd::Abandoned);
  for (const SysexString& m : midi::programSelectMessages(state_.settings.transmitChannel, number, bank))
    sendChannel(m);
  prepare(request);
  selectionPending_ = kind;
  startRequestTimer(Millis(70));
}

// --- pasting into user slots -------------------------------------------------

void Transfers::pasteProgram(const SysexString& dump) {
  // Pasting works only while the current program is in bank 0. The dump is re-headed to the
  // current slot, and it is then handled as slot content, so the bank cache updates.
  if (state_.programBank != 0 || dump.size() != midi::kProgramDumpLength) return;
  const SysexString message = midi::Retarget(dump, midi::op::UserProgramDump, state_.programNumber);
  send(message);
  state_.currentProgramDump = message;
  Program_Received(DumpOrigin::SlotContent);
}

void Transfers::pasteMix(const SysexString& dump) {
  if (state_.mixBank != 0 || dump.size() != midi::kMixDumpLength) return;
  const SysexString message = midi::Retarget(dump, midi::op::MixDump, state_.mixNumber);
  send(message);
  state_.currentMixDump = message;
  Mix_Received(DumpOrigin::SlotContent);
}

// --- writing into user slots -------------------------------------------------

namespace {
// The name the write dialog's rename field gives: at most 15 characters
// typed, the first ten used.
NameCodes renameCodes(std::string_view text) {
  // For example, a 20-character entry is cut to its first 15 characters before conversion.
  return Name_To_Codes(text.substr(0, std::min<std::size_t>(text.size(), 15)));
}
}  // namespace

void Transfers::renameProgram(std::string_view text) {
  const NameCodes codes = renameCodes(text);
  midi::ParameterAddress address;
  address.mode = 2;
  address.sound = 0;
  // The channel is used only when a program is edited inside a mix; otherwise it is 0. The
  // function is chosen by whether the first sound is a drum sound.
  address.channel = state_.qsMode == QsMode::EditProgramInMix ? std::clamp(state_.editChannel, 0, 15) : 0;
  address.function = transfer_records::firstSoundIsDrum(state_) ? 7 : 8;
  address.pot = 0;
  // One edit message is sent per name character, with the page carrying the character's index.
  for (int k = 0; k < kNameLength; ++k) {
    address.page = k;
    send(midi::editParameterMessage(address, codes[k]));
  }
  const std::string name = Codes_To_Name(codes);
  notify([&](TransferListener& l) { l.currentNameChanged(name); });
}

void Transfers::renameMix(std::string_view text) {
  const NameCodes codes = renameCodes(text);
  midi::ParameterAddress address;
  address.mode = 1;
  // The mix name is edited as mode 1, function 6, with the channel and pot left at 0. The mix name
  // in the state is then updated without a request.
  address.function = 6;
  for (int k = 0; k < kNameLength; ++k) {
    address.page = k;
    send(midi::editParameterMessage(address, codes[k]));
  }
  const std::string name = Codes_To_Name(codes);
  transfer_records::setMixName(state_, name);
  notify([&](TransferListener& l) { l.currentNameChanged(name); });
}

void Transfers::writeProgram(int slot, std::optional<std::string> rename) {
  if (slot < 0 || slot >= kProgramsPerBank) return;
  abandon(TransferEnd::Abandoned);
  if (rename) renameProgram(*rename);
  // Inside a mix, the request's number is the edit channel plus one, so edit channel 3 requests
  // number 4 and writeChannel_ becomes 3. Otherwise the number is 0 and writeChannel_ is -1. The
  // reply reaches writeProgramReply through the WritingProgram state.
  const bool inMix = state_.qsMode == QsMode::EditProgramInMix;
  state_.programBank = 0;
  state_.programNumber = slot;
  writeSlot_ = slot;
  writeChannel_ = inMix ? std::clamp(state_.editChannel, 0, 15) : -1;
  state_.receiveState = TransferState::WritingProgram;
  sendRequest(midi::requestMessage(midi::op::EditProgramRequest, inMix ? writeChannel_ + 1 : 0),
              Await::Single);
}

void Transfers::writeProgramReply(const SysexString& message) {
  disarmTimeout();
  const SysexString written = midi::Retarget(message, midi::op::UserProgramDump, writeSlot_);
  send(written);
  state_.currentProgramDump = written;
  state_.receiveState = TransferState::Idle;
  // When the program came from a mix channel, finishing is delayed until writeTimer_ fires;
  // otherwise the write finishes at once.
  if (writeChannel_ >= 0) {
    const int channel = writeChannel_;
    notify([&](TransferListener& l) { l.channelWrittenToUserBank(channel); });
    writeTimer_.start();  // the channel's bank and program follow 100 ms later
    return;
  }
  finishProgramWrite();
}

void Transfers::finishProgramWrite() {
  // Two mode-1 edit messages point the written channel at the user bank (pot 0) and the written
  // slot (pot 1), and the state's mix is updated to match.
  if (writeChannel_ >= 0) {
    midi::ParameterAddress address;
    address.mode = 1;
    address.channel = writeChannel_;
    address.pot = 0;
    send(midi::editParameterMessage(address, 0));  // bank: user
    address.pot = 1;
    send(midi::editParameterMessage(address, writeSlot_));  // program: the slot
    transfer_records::setMixChannelProgram(state_, writeChannel_, 0, writeSlot_);
  }
  notify([](TransferListener& l) { l.writeFinished(); });
  // The program bank is already 0 from writeProgram, so this call also updates the bank-0 cache
  // entry.
  Program_Received(DumpOrigin::SlotContent);
}

void Transfers::writeMix(int slot, std::optional<std::string> rename) {
  if (slot < 0 || slot >= kMixesPerBank) return;
  abandon(TransferEnd::Abandoned);
  if (rename) renameMix(*rename);
  state_.mixBank = 0;
  state_.mixNumber = slot;
  // A mix is written from the unpacked state without a request, so it never enters a waiting
  // state.
  const SysexString written = transfer_records::packMix(state_, slot);
  send(written);
  state_.currentMixDump = written;
  state_.receiveState = TransferState::Idle;
  notify([](TransferListener& l) { l.writeFinished(); });
  Mix_Received(DumpOrigin::SlotContent);
}

// Effects are written in the same way as programs: the current edit effects are requested, and
// writeEffectsReply stores them in the slot.
void Transfers::writeEffects(int slot) {
  if (slot < 0 || slot >= kEffectsPerBank) return;
  abandon(TransferEnd::Abandoned);
  writeSlot_ = slot;
  state_.receiveState = TransferState::WritingEffects;
  sendRequest(midi::requestMessage(midi::op::EditEffectsRequest, mixMode() ? 1 : 0), Await::Single);
}

void Transfers::writeEffectsReply(const SysexString& message) {
  disarmTimeout();
  const SysexString written = midi::Retarget(message, midi::op::UserEffectsDump, writeSlot_);
  send(written);
  state_.currentEffectsDump = written;
  state_.receiveState = TransferState::Idle;
  notify([](TransferListener& l) { l.writeFinished(); });
  Effects_Received();
}

void Transfers::cancelWrite() {
  // Only the two states that wait for a reply can be cancelled; mix writes finish immediately and
  // are never waiting.
  if (state_.receiveState == TransferState::WritingProgram ||
      state_.receiveState == TransferState::WritingEffects) abandon(TransferEnd::Cancelled);
}

void Transfers::copyEffectsReply(const SysexString& message) {
  disarmTimeout();
  // A copied effects dump, from either the edit buffer or a user slot, is re-headed into the
  // current mode's edit effects. Listeners receive the re-headed dump.
  const SysexString copied = midi::Retarget(message, midi::op::EditEffectsDump, mixMode() ? 1 : 0);
  send(copied);
  state_.currentEffectsDump = copied;
  state_.receiveState = TransferState::Idle;
  notify([&](TransferListener& l) { l.effectsCopied(copied); });
  Effects_Received();
}

}  // namespace vantor
