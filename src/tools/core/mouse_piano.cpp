/*
 * Plays mouse-piano notes: each key the pointer enters starts a note-on, and release() sends a
 * matching zero-velocity note-on for every held note. Each held entry records its note and channel
 * at start, so later changes to base or channel still end the right notes.
 */
#include "tools/core/mouse_piano.h"

#include <algorithm>

namespace vantor::tools {

bool PianoPlayer::isBlack(int key) {
  // Reduces the key to 0..11 even when it is negative, so −1 maps to 11 (black? no, 11 is white).
  switch (((key % 12) + 12) % 12) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
  }
}

bool PianoPlayer::enterKey(int key) {
  if (key < 0 || key >= kKeys) return false;
  const int note = base + key;
  if (note < 0 || note > 127) return false;
  // Only a repeat of the most recent note is skipped, so leaving a key and re-entering it after
  // another key plays it again.
  if (!held_.empty() && held_.back().note == note) return false;
  // Every started note must be ended: a full list starts no more.
  if (held_.size() >= kMaxHeld) return false;
  const int ch = std::clamp(channel, 0, 15);
  if (send_) send_(0x90 + ch, note, std::clamp(velocity, 1, 127));
  held_.push_back({key, note, ch});
  return true;
}

std::vector<PianoPlayer::Held> PianoPlayer::release() {
  std::vector<Held> ended;
  // Swapping empties held_ before any note-off goes out, so the returned list is the only record
  // of what was played.
  ended.swap(held_);
  for (const Held& h : ended)
    if (send_) send_(0x90 + h.channel, h.note, 0);
  return ended;
}

}  // namespace vantor::tools
