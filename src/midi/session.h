#pragma once
// The session with the instrument: the settings the protocol needs, the
// protocol state word, the current dumps and their records, the bank stores
// and name lists, and which slot and mode the instrument is in. The MIDI host
// and the transfers work on this object; the application's own view state
// (app/core/app_state.h) builds on it.

#include <array>
#include <string>
#include <vector>

#include "midi/settings.h"
#include "model/effect.h"
#include "model/framing.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor {

enum class QsMode { Program = 0, Mix = 1, EditProgramInMix = 2 };

// The protocol state word: which dispatcher takes the instrument's next dump
// and for what. The numbers are the program's own: up to 110 the single-dump
// dispatcher takes a message, above it the bank dispatcher.
enum class TransferState : int {
  Idle = 0,
  WritingProgram = 50,    // a write asked for the program edit buffer
  WritingMix = 60,        // kept for its number; a mix write needs no reply
  WritingEffects = 70,    // a write asked for the effects edit buffer
  CopyingEffects = 80,    // the effects copy waits for its source
  LoaderEffects = 81,     // the mix loader waits for the effects
  LibrarianEffects = 82,  // the effects librarian adds the next effects dump
  LoaderMix = 99,         // the mix loader receives the mix and its programs
  UserPrograms = 111,     // the user program bank, item by item
  ProgramBank = 122,      // a program bank by program changes
  UserMixes = 222,        // the user mix bank, item by item
  MixBank = 233,          // a mix bank by program changes
  UserEffects = 333,      // the user effects bank, item by item
};

// True for the states of a running bank transfer (the bank dispatcher's).
constexpr bool isBankTransfer(TransferState state) { return static_cast<int>(state) > 110; }

struct Session {
  EditorSettings settings;

  // Protocol state word: idle, a pending single reply with a purpose, or a
  // running bank transfer. Only the transfers write it.
  TransferState receiveState = TransferState::Idle;

  SysexString currentProgramDump;
  SysexString currentMixDump;
  SysexString currentEffectsDump;
  SysexString currentGlobalDump;
  SysexString lastSysex;  // the most recent SysEx message from the instrument input

  // The records refilled from the current dumps whenever one is replaced.
  ProgramRecord program;
  MixRecord mix;
  EffectRecord effects;
  GlobalRecord global;

  // One whole message per slot and bank (empty = not known).
  std::array<std::array<SysexString, kProgramsPerBank>, kBankCount> programBankDumps{};
  std::array<std::array<SysexString, kMixesPerBank>, kBankCount> mixBankDumps{};
  std::array<SysexString, kEffectsPerBank> effectBankDumps{};
  std::array<std::vector<std::string>, kBankCount> programNames{};
  std::array<std::vector<std::string>, kBankCount> mixNames{};

  // The slot selected on the instrument and its mode.
  int programBank = 0;
  int programNumber = 0;
  int mixBank = 0;
  int mixNumber = 0;
  int editChannel = 0;  // the mix channel edited in Edit Program in Mix, else 0
  QsMode qsMode = QsMode::Program;

  // The model family 0..4 (line 17 of the settings).
  int qsModel() const { return validModel(settings.model); }
  void setQsModel(int model) {
    settings.model = validModel(model);
    settings.settingsLines[kLineModel] = std::to_string(settings.model);
  }
};

}  // namespace vantor
