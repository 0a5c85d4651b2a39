#pragma once
// The program-wide state: settings, the protocol state word, the current
// dumps, the bank stores and name lists, and the main window's selection.
// Windows and core share this one object; nothing else keeps a copy.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/clipboards.h"
#include "app/core/settings.h"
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

struct AppState {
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

  Clipboards clipboards;

  // Selection of the main window.
  int programBank = 0;
  int programNumber = 0;
  int mixBank = 0;
  int mixNumber = 0;
  int editChannel = 0;   // the mix channel edited in Edit Program in Mix, else 0
  int currentSound = 0;  // 0..3
  QsMode qsMode = QsMode::Program;

  // 0 none, 1 program keyboard-zone window captures notes, 2 the mix one.
  int zoneCapture = 0;
  // 0 none; -1 joystick meter; below -1 drum calibration; -3 drum-module editor.
  int controllerRouting = 0;

  // Start values that are not stored.
  int pianoBase = 60;     // the mouse piano's base note
  int playVelocity = 100; // note velocity of the players, 1..127
  std::filesystem::path currentPath;  // the folder file dialogs open in
  std::array<std::string, 3> effectMasks{"*.lfx", "*.bfx", "*.qfx"};  // library, bank, single

  // The model family 0..4, kept as line 17 of the settings.
  int qsModel() const;
  void setQsModel(int model);
};

}  // namespace vantor
