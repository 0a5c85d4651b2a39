#pragma once
// The sound windows of the current program: one per keyboard sound, made on
// first use and shown again later; a window closed by its close button is gone
// until it is opened again.

#include <QPointer>

#include <array>
#include <functional>

#include "app/core/app_context.h"
#include "editors/program/envelope_editor.h"
#include "editors/program/modulation_window.h"
#include "editors/program/sound_window.h"
#include "editors/program/track_generator.h"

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
  // Closes the windows of a sound (it became a drum sound).
  void close(int sound);
  // The envelope editor `envelope` (0 pitch, 1 filter, 2 amp) showing `sound`.
  EnvelopeEditor* openEnvelope(int sound, int envelope);
  EnvelopeEditor* envelopeEditor(int envelope) const;
  // The modulation matrix showing `sound`.
  ModulationWindow* openModulation(int sound);
  ModulationWindow* modulation() const { return modulation_; }
  // The tracking generator showing `sound`.
  TrackGenerator* openTrackGenerator(int sound);
  TrackGenerator* trackGenerator() const { return track_; }

  // "Switch to...": the window shows sound `sound` (a window that already
  // shows that sound comes up instead, and this one closes).
  SoundX* switchTo(SoundX& window, int sound);

  // The pop-up menus of the windows: the sound editor menu of the sound
  // windows, and the "Sound" menu of the envelope, modulation and tracking
  // windows (given the window, whether it is the modulation window, and what
  // choosing a sound does). Set before the windows are made.
  using SoundMenu = std::function<void(SoundX& window, int panel, const QPoint& globalPos)>;
  using SoundChoice = std::function<void(QWidget* window, bool isModulation, std::function<void(int)> choose)>;
  void setMenus(SoundMenu soundMenu, SoundChoice soundChoice) {
    soundMenu_ = std::move(soundMenu);
    soundChoice_ = std::move(soundChoice);
  }

 private:
  AppContext& context_;
  std::array<QPointer<SoundX>, kSoundCount> windows_{};
  std::array<QPointer<EnvelopeEditor>, 3> envelopes_{};
  QPointer<ModulationWindow> modulation_;
  QPointer<TrackGenerator> track_;
  SoundMenu soundMenu_;
  SoundChoice soundChoice_;
};

// Joins the sound windows to the main window: the program panel's "Edit"
// buttons and the Edit menu's "Edit Sound 1..4" open them, and a sound that
// becomes a drum sound closes its window. Keeps the panel's other openers.
void joinSoundWindows(MainWindow& window, ProgramPanel& panel, SoundWindows& windows);

}  // namespace vantor
