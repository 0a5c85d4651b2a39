/*
 * Owns the windows the program panel opens but does not build itself: one wave selection window,
 * one keyboard-zones window and a drum list window per sound, each created on first use and then
 * reused. The constructor installs openers into the panel and chains the panel's earlier
 * closeKeyboardWindows behind its own. It also takes over the host's zoneNote event for window 1,
 * keeps the previous handler for every other window and restores it on destruction.
 * joinProgramSatellites passes the voice-names action to every window and ties the main window's
 * Show All Drums command to setShowAllDrums.
 */
#include "editors/program/program_satellites.h"

#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "editors/program/drum_editor.h"
#include "editors/program/keyboard_zones_window.h"
#include "editors/program/wave_select_window.h"
#include "midi/midi_host.h"

namespace vantor {

// adjustSize runs first so the frame size is known. The window then goes 8 pixels right of the
// anchor, level with its top, clamped into the available area of the anchor's screen, or of the
// primary screen when the anchor is on none.
void placeBeside(QWidget* window, const QRect& anchor) {
  window->adjustSize();
  const QSize size = window->frameGeometry().size();
  QPoint at(anchor.right() + 8, anchor.top());
  QScreen* screen = QGuiApplication::screenAt(anchor.topLeft());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
  }
  window->move(at);
}

ProgramSatellites::ProgramSatellites(AppContext& context, ProgramPanel* panel)
    : context_(context), panel_(panel) {
  if (context_.host) {
    // Window 1 is the program zones; other windows keep the handler they had.
    previousZoneNote_ = context_.host->events().zoneNote;
    context_.host->events().zoneNote = [this](int window, int note, int velocity) {
      if (window == 1) {
        // A note for window 1 before the zones window exists is dropped.
        if (zones_) zones_->captureNote(note, velocity);
      } else if (previousZoneNote_) {
        previousZoneNote_(window, note, velocity);
      }
    };
  }
  // Without a panel only the zone-note hook is installed.
  if (!panel) return;
  ProgramPanelOpeners openers = panel->openers();
  openers.waveSelection = [this](int sound) { openWaveSelection(sound); };
  openers.keyboardZones = [this](int sound) { openKeyboardZones(sound); };
  openers.drumEditor = [this](int sound) { openDrumEditor(sound); };
  openers.showAllDrums = [this] { return allDrums_; };
  // The earlier closer runs after this object's own, so both sets of windows close.
  auto previousClose = openers.closeKeyboardWindows;
  openers.closeKeyboardWindows = [this, previousClose](int sound) {
    closeKeyboardWindows(sound);
    if (previousClose) previousClose(sound);
  };
  panel->setOpeners(std::move(openers));
}

ProgramSatellites::~ProgramSatellites() {
  if (context_.host) context_.host->events().zoneNote = previousZoneNote_;
}

void ProgramSatellites::openWaveSelection(int sound) {
  if (!waves_) {
    waves_ = std::make_unique<WaveSelectWindow>(context_);
    // The first time beside the main window.
    if (panel_) placeBeside(waves_.get(), panel_->window()->frameGeometry());
    // soundChoice_ is attached only when the window is first created.
    if (soundChoice_) soundChoice_(waves_.get(), false, [this](int s) { openWaveSelection(s); });
  }
  // The voice-names action is reapplied on every open, so the latest one set always applies.
  waves_->setVoiceNames(voiceNames_);
  waves_->showSound(sound);
}

void ProgramSatellites::openKeyboardZones(int sound) {
  if (!zones_) zones_ = std::make_unique<KeyboardZonesWindow>(context_);
  zones_->showSound(sound);
}

void ProgramSatellites::openDrumEditor(int sound) {
  // Indices outside drums_ open nothing, just as drumEditor returns null for them.
  if (sound < 0 || sound >= static_cast<int>(drums_.size())) return;
  auto& window = drums_[static_cast<std::size_t>(sound)];
  if (!window) {
    window = std::make_unique<DrumListWindow>(context_, sound);
    window->setVoiceNames(voiceNames_);
    if (panel_) {
      // Below the main window, each sound's a little further right and
      // 300 twips (20 pixels) lower, so "Show All Drums" shows every caption.
      const QRect main = panel_->window()->frameGeometry();
      // The anchor is 1 pixel wide, and placeBeside adds 8 to its right edge. For sound 2 this
      // gives x = main.left() + 47 and y = main.bottom() + 48, before clamping to the screen.
      placeBeside(window.get(), QRect(main.left() + 24 * sound - 8 - 1, main.bottom() + 8 + 20 * sound, 1, 1));
    }
  }
  // An existing window is refilled and brought to the front on every call.
  window->fill();
  window->show();
  window->raise();
  window->activateWindow();
}

DrumListWindow* ProgramSatellites::drumEditor(int sound) const {
  if (sound < 0 || sound >= static_cast<int>(drums_.size())) return nullptr;
  return drums_[static_cast<std::size_t>(sound)].get();
}

void ProgramSatellites::closeKeyboardWindows(int sound) {
  // Only the wave selection window showing that sound is hidden; the zones window is refreshed
  // instead of closed.
  if (waves_ && waves_->sound() == sound) waves_->hide();
  if (zones_) zones_->refresh();
}

void ProgramSatellites::setShowAllDrums(bool on) {
  allDrums_ = on;
  // Turning the option off closes nothing. It only stops waveClicked from opening the drum editor.
  if (!on) return;
  for (int s = 0; s < kSoundCount; ++s) {
    if (context_.state.program.Sound[static_cast<std::size_t>(s)].DrumMode == 0) continue;
    // Only sounds in drum mode get their drum editor opened.
    openDrumEditor(s);
  }
}

void ProgramSatellites::setVoiceNames(std::function<void()> open) {
  voiceNames_ = std::move(open);
  if (waves_) waves_->setVoiceNames(voiceNames_);
  for (auto& window : drums_)
    if (window) window->setVoiceNames(voiceNames_);
}

void joinProgramSatellites(MainWindow& window, ProgramSatellites& satellites, std::function<void()> voiceNames) {
  satellites.setVoiceNames(std::move(voiceNames));
  QAction* item = window.action(MainCommand::ShowAllDrums);
  // The check state is read when the command runs. The handler keeps a reference to satellites, so
  // satellites must outlive the handler on the window.
  window.setCommandHandler(MainCommand::ShowAllDrums, [&satellites, item] {
    satellites.setShowAllDrums(item && item->isChecked());
  });
}

}  // namespace vantor
