/*
 * Keeps at most one sound window per keyboard sound, one envelope editor per envelope (0 pitch, 1
 * filter, 2 amp), one modulation window and one tracking generator, each held in a QPointer so
 * that a window deleted on close reads as null and the next open call builds it again. Each open
 * call rejects an out-of-range sound, makes the sound current, creates or retargets its window,
 * then brings it to the front. switchTo moves a window between the per-sound slots, and
 * joinSoundWindows routes the panel buttons, the Edit menu and drum-sound closing here.
 */
#include "editors/program/sound_windows.h"

#include <QAction>

#include "app/main_menus.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"

namespace vantor {

SoundWindows::SoundWindows(AppContext& context) : context_(context) {}

SoundWindows::~SoundWindows() {
  // A QPointer whose window was already closed and deleted yields null here, and deleting null
  // does nothing.
  for (auto& w : windows_) delete w.data();
  for (auto& w : envelopes_) delete w.data();
  delete modulation_.data();
  delete track_.data();
}

namespace {
template <typename W>
void present(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
}
}  // namespace

EnvelopeEditor* SoundWindows::openEnvelope(int sound, int envelope) {
  if (sound < 0 || sound >= kSoundCount || envelope < 0 || envelope > 2) return nullptr;
  context_.state.currentSound = sound;
  auto& slot = envelopes_[static_cast<std::size_t>(envelope)];
  // The editor is shared by all sounds; the sound choice callback reopens this same envelope for
  // the chosen sound, and it is attached only at creation, so setMenus must come first.
  if (!slot) {
    slot = new EnvelopeEditor(context_, envelope, sound);
    slot->setAttribute(Qt::WA_DeleteOnClose);
    if (soundChoice_) soundChoice_(slot.data(), false, [this, envelope](int s) { openEnvelope(s, envelope); });
  } else if (slot->sound() != sound) {
    slot->setSound(sound);
  }
  present(slot.data());
  return slot;
}

EnvelopeEditor* SoundWindows::envelopeEditor(int envelope) const {
  if (envelope < 0 || envelope > 2) return nullptr;
  return envelopes_[static_cast<std::size_t>(envelope)];
}

ModulationWindow* SoundWindows::openModulation(int sound) {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  context_.state.currentSound = sound;
  if (!modulation_) {
    modulation_ = new ModulationWindow(context_, sound);
    modulation_->setAttribute(Qt::WA_DeleteOnClose);
    if (soundChoice_) soundChoice_(modulation_.data(), true, [this](int s) { openModulation(s); });
  } else {
    // Unlike the other openers, the modulation window is retargeted even when it already shows
    // this sound.
    modulation_->setSound(sound);
  }
  present(modulation_.data());
  return modulation_;
}

SoundX* SoundWindows::open(int sound) {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  context_.state.currentSound = sound;
  auto& slot = windows_[static_cast<std::size_t>(sound)];
  if (!slot) {
    slot = new SoundX(context_, sound);
    slot->setAttribute(Qt::WA_DeleteOnClose);
    SoundWindowOpeners openers;
    openers.envelopeEditor = [this](int s, int envelope) { openEnvelope(s, envelope); };
    openers.modulation = [this](int s) { openModulation(s); };
    openers.trackGenerator = [this](int s) { openTrackGenerator(s); };
    // The sound menu is copied in when the window is made, so a later setMenus does not reach
    // windows that already exist.
    openers.soundMenu = soundMenu_;
    slot->setOpeners(std::move(openers));
  } else {
    // An existing window is refilled from the record rather than rebuilt.
    slot->Snd_Refresh();
  }
  slot->show();
  slot->raise();
  slot->activateWindow();
  return slot;
}

TrackGenerator* SoundWindows::openTrackGenerator(int sound) {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  context_.state.currentSound = sound;
  if (!track_) {
    track_ = new TrackGenerator(context_, sound);
    track_->setAttribute(Qt::WA_DeleteOnClose);
    if (soundChoice_) soundChoice_(track_.data(), false, [this](int s) { openTrackGenerator(s); });
  } else if (track_->sound() != sound) {
    track_->setSound(sound);
  }
  present(track_.data());
  return track_;
}

SoundX* SoundWindows::switchTo(SoundX& window, int sound) {
  if (sound < 0 || sound >= kSoundCount || window.sound() == sound) return &window;
  auto& target = windows_[static_cast<std::size_t>(sound)];
  // The sound already has its own window: this one closes and that one comes up, so two windows
  // never show one sound.
  if (target) {
    window.close();
    return open(sound);
  }
  auto& from = windows_[static_cast<std::size_t>(window.sound())];
  // The old slot is cleared only if it still holds this window, then the window takes the target
  // slot.
  if (from == &window) from = nullptr;
  target = &window;
  context_.state.currentSound = sound;
  window.setSound(sound);
  present(&window);
  return &window;
}

SoundX* SoundWindows::window(int sound) const {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  return windows_[static_cast<std::size_t>(sound)];
}

void SoundWindows::close(int sound) {
  // Closes every window showing the sound, including shared editors currently on it.
  if (SoundX* w = window(sound)) w->close();
  for (auto& e : envelopes_)
    if (e && e->sound() == sound) e->close();
  if (modulation_ && modulation_->sound() == sound) modulation_->close();
  if (track_ && track_->sound() == sound) track_->close();
}

void joinSoundWindows(MainWindow& window, ProgramPanel& panel, SoundWindows& windows) {
  ProgramPanelOpeners openers = panel.openers();
  openers.soundEditor = [&windows](int sound) { windows.open(sound); };
  // The previous close handler is kept and runs after the sound windows close, so the other
  // keyboard windows still close.
  auto closeOthers = openers.closeKeyboardWindows;
  openers.closeKeyboardWindows = [&windows, closeOthers](int sound) {
    windows.close(sound);
    if (closeOthers) closeOthers(sound);
  };
  panel.setOpeners(std::move(openers));
  // Command k opens sound k, for k from 0 to 3.
  const MainCommand commands[kSoundCount] = {MainCommand::EditSound1, MainCommand::EditSound2,
                                             MainCommand::EditSound3, MainCommand::EditSound4};
  for (int s = 0; s < kSoundCount; ++s)
    window.setCommandHandler(commands[s], [&windows, s] { windows.open(s); });
}

}  // namespace vantor
