// Arbitrary message sequences from the instrument input while the transfers
// are in any state: the first byte starts a transfer (a user bank, a preset
// bank by program changes, global data, a write, a reply for a purpose), the
// rest is cut into messages (and clock steps) that reach the MIDI host's
// input handling and the transfers. Nothing may fail, and whatever a bank
// transfer stores is a whole dump of its kind.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/core/app_state.h"
#include "library/file_kinds.h"
#include "midi/catalogue.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "midi/scheduler.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"

namespace {

using namespace vantor;

const std::filesystem::path& home() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("vantor-fuzz-in-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  AppState state;
  ManualScheduler scheduler;
  midi::LoopbackBackend backend({"QS"}, {"QS"});
  midi::MidiHost host(backend, scheduler, state);
  HostTransferPort port(host);
  ScriptedQuestions questions(data[1] % 3);
  Transfers transfers(state, scheduler, port, questions, home());
  attachTransfers(host, transfers);
  state.settings.outEnabled = true;
  state.settings.instrumentInEnabled = true;
  host.Open_Ports();
  state.qsMode = data[0] & 0x80 ? QsMode::Mix : QsMode::Program;

  switch (data[0] % 12) {
    case 0: transfers.Receive_UserPrograms(); break;
    case 1: transfers.Receive_UserMixes(); break;
    case 2: transfers.Receive_UserEffects(); break;
    case 3: transfers.Receive_Bank(1 + data[1] % 20, 1 + data[1] % 20); break;
    case 4: transfers.Receive_Global(); break;
    case 5: transfers.writeProgram(data[1] % 128, std::nullopt); break;
    case 6: transfers.writeEffects(data[1] % 128); break;
    case 7: transfers.requestReply(TransferState::CopyingEffects, midi::requestMessage(midi::op::UserEffectsRequest, 1)); break;
    case 8: transfers.requestReply(TransferState::LibrarianEffects, midi::requestMessage(midi::op::EditEffectsRequest, 0)); break;
    case 9: transfers.selectProgram(data[1] % 21, data[1] % 128); break;
    case 10: transfers.selectMix(data[1] % 21, data[1] % 100); break;
    default: break;
  }
  // The rest: a length byte, then that many bytes as one incoming message
  // (length 0: the clock moves on by the next byte x 10 ms).
  std::size_t at = 2;
  while (at < size) {
    const std::size_t length = data[at++];
    if (length == 0) {
      if (at < size) scheduler.advance(Millis(10 * data[at++]));
      continue;
    }
    const std::size_t take = std::min(length, size - at);
    backend.deliver(0, SysexString(reinterpret_cast<const char*>(data + at), take));
    scheduler.runPending();
    at += take;
  }
  scheduler.advance(Millis(30000));
  for (const auto& bank : state.programBankDumps)
    for (const auto& d : bank)
      if (!d.empty() && files::dumpKindOf(d) != files::DumpKind::Program) std::abort();
  return 0;
}
