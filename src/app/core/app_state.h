#pragma once
// The program-wide state: the session with the instrument (midi/session.h:
// settings, the protocol state word, the current dumps, the bank stores and
// name lists) and what the windows keep beside it. Windows and core share
// this one object; nothing else keeps a copy.

#include <array>
#include <filesystem>
#include <string>

#include "app/core/clipboards.h"
#include "midi/session.h"

namespace vantor {

struct AppState : Session {
  int currentSound = 0;  // 0..3, the sound the program panel edits

  // Start values that are not stored.
  int pianoBase = 60;     // the mouse piano's base note
  int playVelocity = 100; // note velocity of the players, 1..127
  std::filesystem::path currentPath;  // the folder file dialogs open in
  std::array<std::string, 3> effectMasks{"*.lfx", "*.bfx", "*.qfx"};  // library, bank, single

  Clipboards clipboards;
};

}  // namespace vantor
