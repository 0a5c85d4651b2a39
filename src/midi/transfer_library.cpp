// What the librarians send: an entry auditioned in an edit buffer, an entry
// written into a user slot, the user effects bank sent whole, and the request
// of the effects librarian's "Add Current FX".

#include <algorithm>

#include "library/dump_records.h"
#include "midi/catalogue.h"
#include "midi/transfers.h"

namespace vantor {

namespace {
// Every entry point checks this first and returns false before anything is abandoned or sent.
bool complete(files::DumpKind kind, const SysexString& record) { return files::isRecordOf(kind, record); }
}  // namespace

bool Transfers::auditionProgram(const SysexString& record) {
  if (!complete(files::DumpKind::Program, record)) return false;
  // A running transfer ends (and its listeners hear Abandoned) before the edit buffer is
  // overwritten.
  abandon(TransferEnd::Abandoned);
  // In EditProgramInMix the buffer is the edit channel clamped to 0..15 plus one, so channel 0
  // gives 1 and 20 gives 16; in any other mode it is 0.
  const int editBuffer =
      state_.qsMode == QsMode::EditProgramInMix ? std::clamp(state_.editChannel, 0, 15) + 1 : 0;
  const SysexString message = midi::Retarget(record, midi::op::EditProgramDump, editBuffer);
  send(message);
  // The retargeted message becomes the current dump, so its opcode and number match what the
  // instrument now holds.
  state_.currentProgramDump = message;
  Program_Received(DumpOrigin::EditBuffer);
  return true;
}

bool Transfers::auditionMix(const SysexString& record) {
  if (!complete(files::DumpKind::Mix, record)) return false;
  abandon(TransferEnd::Abandoned);
  const SysexString message = midi::Retarget(record, midi::op::MixDump, midi::kMixEditBuffer);
  send(message);
  state_.currentMixDump = message;
  Mix_Received(DumpOrigin::EditBuffer);
  return true;
}

bool Transfers::auditionEffects(const SysexString& record) {
  if (!complete(files::DumpKind::Effects, record)) return false;
  abandon(TransferEnd::Abandoned);
  // The effects edit buffer is 1 in mix mode and 0 otherwise.
  const SysexString message = midi::Retarget(record, midi::op::EditEffectsDump, mixMode() ? 1 : 0);
  send(message);
  state_.currentEffectsDump = message;
  Effects_Received();
  return true;
}

bool Transfers::writeProgramRecord(int slot, const SysexString& record) {
  if (slot < 0 || slot >= kProgramsPerBank || !complete(files::DumpKind::Program, record)) return false;
  abandon(TransferEnd::Abandoned);
  const SysexString written = midi::Retarget(record, midi::op::UserProgramDump, slot);
  send(written);
  // A written slot is in the user bank, bank 0, and becomes the current program.
  state_.programBank = 0;
  state_.programNumber = slot;
  state_.currentProgramDump = written;
  Program_Received(DumpOrigin::SlotContent);
  return true;
}

bool Transfers::writeMixRecord(int slot, const SysexString& record) {
  if (slot < 0 || slot >= kMixesPerBank || !complete(files::DumpKind::Mix, record)) return false;
  abandon(TransferEnd::Abandoned);
  const SysexString written = midi::Retarget(record, midi::op::MixDump, slot);
  send(written);
  state_.mixBank = 0;
  state_.mixNumber = slot;
  state_.currentMixDump = written;
  Mix_Received(DumpOrigin::SlotContent);
  return true;
}

bool Transfers::writeEffectsRecord(int slot, const SysexString& record) {
  if (slot < 0 || slot >= kEffectsPerBank || !complete(files::DumpKind::Effects, record)) return false;
  abandon(TransferEnd::Abandoned);
  const SysexString written = midi::Retarget(record, midi::op::UserEffectsDump, slot);
  send(written);
  state_.currentEffectsDump = written;
  // Unlike program and mix writes here, an effects write also replaces its entry in the bank copy
  // and tells listeners about that entry.
  state_.effectBankDumps[static_cast<std::size_t>(slot)] = written;
  notify([slot](TransferListener& l) { l.bankEntryChanged(DumpKind::Effects, 0, slot); });
  Effects_Received();
  return true;
}

bool Transfers::transmitUserEffects(const std::vector<SysexString>& records) {
  // Only a full bank goes out, exactly kEffectsPerBank records, each of them complete; otherwise
  // nothing is sent.
  if (records.size() != static_cast<std::size_t>(kEffectsPerBank)) return false;
  if (!std::all_of(records.begin(), records.end(),
                   [](const SysexString& r) { return complete(files::DumpKind::Effects, r); }))
    return false;
  abandon(TransferEnd::Abandoned);
  status("Transmitting FX User Bank Data... ");
  for (int k = 0; k < kEffectsPerBank; ++k) {
    // Progress runs 0..kEffectsPerBank - 1 as each record is sent.
    progress(k, kEffectsPerBank - 1);
    const SysexString written = midi::Retarget(records[static_cast<std::size_t>(k)], midi::op::UserEffectsDump, k);
    send(written);
    state_.effectBankDumps[static_cast<std::size_t>(k)] = written;
  }
  status("");
  progress(0, 0);
  // Listeners hear the bank as completed, just as after a received bank.
  notify([](TransferListener& l) { l.bankCompleted(DumpKind::Effects, 0); });
  return true;
}

void Transfers::requestEffectsForLibrary() {
  // The request asks for the effects edit buffer of the current mode; the reply comes back in the
  // LibrarianEffects state through the single-dump dispatcher.
  requestReply(TransferState::LibrarianEffects, midi::requestMessage(midi::op::EditEffectsRequest, mixMode() ? 1 : 0));
}

}  // namespace vantor
