#pragma once
// The mouse piano's playing rules, apart from its window: 60 keys from
// `PianoBase`, a drag plays each key the pointer enters (not the one that
// played last again), and the release ends every note of the drag in the order
// they started, each with the note and channel it started with.

#include <vector>

#include "tools/core/note_player.h"

namespace vantor::tools {

class PianoPlayer {
 public:
  static constexpr int kKeys = 60;
  static constexpr int kOctaves = 5;          // octave slider 0..4
  static constexpr std::size_t kMaxHeld = 750;

  struct Held {
    int key = 0;  // 0..59 at the time it started
    int note = 0;
    int channel = 0;
  };

  explicit PianoPlayer(ShortSender send) : send_(std::move(send)) {}

  int channel = 0;    // the play channel 0..15
  int base = 36;      // `PianoBase`: octave × 12
  int velocity = 100; // 1..127

  // True for a black key (1, 3, 6, 8, 10 of each octave).
  static bool isBlack(int key);

  // The pointer entered key k during a drag. Returns true when a note started.
  bool enterKey(int key);
  // The button was released (or the window lost the pointer): note-offs, in
  // order; returns the keys to draw raised again.
  std::vector<Held> release();
  const std::vector<Held>& held() const { return held_; }

 private:
  ShortSender send_;
  std::vector<Held> held_;
};

}  // namespace vantor::tools
