#pragma once
// The computer-keyboard note player in the windows: a window calls
// installNotePlayer(this) once, and from then on its key presses and releases
// go to the note player before any control sees them (the keys it plays type
// nothing), while typing into a text or number box stays typing. When the
// window loses the keyboard (deactivated, hidden, closed) every note it
// started ends.

#include <QObject>

#include "tools/core/note_player.h"

class QKeyEvent;
class QWidget;

namespace vantor::tools {

// Registers a top-level window (or any widget: its window counts). Windows may
// register before the player exists; a destroyed window drops out by itself.
void installNotePlayer(QWidget* window);
bool notePlayerInstalled(const QWidget* window);

// The note player's key code of a key event (kKeyNone for keys it does not play).
int playKeyOf(const QKeyEvent& event);

// Filters the application's key events for the registered windows. One exists
// while the program runs; it does not own the note player.
class KeyboardPlayer : public QObject {
  Q_OBJECT
 public:
  explicit KeyboardPlayer(NotePlayer& player, QObject* parent = nullptr);
  ~KeyboardPlayer() override;

  NotePlayer& player() { return player_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NotePlayer& player_;
};

}  // namespace vantor::tools
