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
#include "model/global.h"
#include "model/mix.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor {

inline constexpr int kBankCount = 21;  // 0 user, 1..3 presets, 4 General MIDI, 5..20 cards
inline constexpr int kProgramsPerBank = 128;
inline constexpr int kMixesPerBank = 100;
inline constexpr int kEffectsPerBank = 128;

enum class QsMode { Program = 0, Mix = 1, EditProgramInMix = 2 };

struct Session {
  EditorSettings settings;

  // Protocol state word: 0 idle, 50..99 a pending single reply with a purpose,
  // 111..333 a running bank transfer. Only the transfers write it.
  int receiveState = 0;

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
