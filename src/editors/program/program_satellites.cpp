#include "editors/program/program_satellites.h"

#include "app/program_panel.h"
#include "editors/program/drum_editor.h"
#include "editors/program/keyboard_zones_window.h"
#include "editors/program/wave_select_window.h"
#include "midi/midi_host.h"

namespace vantor {

ProgramSatellites::ProgramSatellites(AppContext& context, ProgramPanel* panel)
    : context_(context), panel_(panel) {
  if (context_.host) {
    // Window 1 is the program zones; other windows keep the handler they had.
    previousZoneNote_ = context_.host->events().zoneNote;
    context_.host->events().zoneNote = [this](int window, int note, int velocity) {
      if (window == 1) {
        if (zones_) zones_->captureNote(note, velocity);
      } else if (previousZoneNote_) {
        previousZoneNote_(window, note, velocity);
      }
    };
  }
  if (!panel) return;
  ProgramPanelOpeners openers = panel->openers();
  openers.waveSelection = [this](int sound) { openWaveSelection(sound); };
  openers.keyboardZones = [this](int sound) { openKeyboardZones(sound); };
  openers.drumEditor = [this](int sound) { openDrumEditor(sound); };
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
    if (panel_) {
      const QRect main = panel_->window()->frameGeometry();
      waves_->move(main.right() + 8, main.top());
    }
  }
  waves_->showSound(sound);
}

void ProgramSatellites::openKeyboardZones(int sound) {
  if (!zones_) zones_ = std::make_unique<KeyboardZonesWindow>(context_);
  zones_->showSound(sound);
}

void ProgramSatellites::openDrumEditor(int sound) {
  if (sound < 0 || sound >= static_cast<int>(drums_.size())) return;
  auto& window = drums_[static_cast<std::size_t>(sound)];
  if (!window) {
    window = std::make_unique<DrumListWindow>(context_, sound);
    if (panel_) {
      const QRect main = panel_->window()->frameGeometry();
      window->move(main.left() + 24 * sound, main.bottom() + 8);
    }
  }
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
  if (waves_ && waves_->sound() == sound) waves_->hide();
  if (zones_) zones_->refresh();
}

}  // namespace vantor
