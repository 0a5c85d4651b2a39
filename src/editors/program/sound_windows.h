#pragma once
// The sound windows of the current program: one per keyboard sound, made on
// first use and shown again later; a window closed by its close button is gone
// until it is opened again.

#include <QPointer>

#include <array>

#include "app/core/app_context.h"
#include "editors/program/sound_window.h"

namespace vantor {

class MainWindow;
class ProgramPanel;

class SoundWindows {
 public:
  explicit SoundWindows(AppContext& context);
  ~SoundWindows();
  SoundWindows(const SoundWindows&) = delete;
  SoundWindows& operator=(const SoundWindows&) = delete;

  // Makes sound `sound` the current one and shows, raises and refills its window.
  SoundX* open(int sound);
  // The open window of the sound, or nullptr.
  SoundX* window(int sound) const;
  // Closes the window of a sound (it became a drum sound).
  void close(int sound);
  void setOpeners(SoundWindowOpeners openers) { openers_ = std::move(openers); }

 private:
  AppContext& context_;
  SoundWindowOpeners openers_;
  std::array<QPointer<SoundX>, kSoundCount> windows_{};
};

// Joins the sound windows to the main window: the program panel's "Edit"
// buttons and the Edit menu's "Edit Sound 1..4" open them, and a sound that
// becomes a drum sound closes its window. Keeps the panel's other openers.
void joinSoundWindows(MainWindow& window, ProgramPanel& panel, SoundWindows& windows);

}  // namespace vantor
