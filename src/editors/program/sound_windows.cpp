#include "editors/program/sound_windows.h"

#include <QAction>

#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/program_panel.h"

namespace vantor {

SoundWindows::SoundWindows(AppContext& context) : context_(context) {}

SoundWindows::~SoundWindows() {
  for (auto& w : windows_) delete w.data();
}

SoundX* SoundWindows::open(int sound) {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  context_.state.currentSound = sound;
  auto& slot = windows_[static_cast<std::size_t>(sound)];
  if (!slot) {
    slot = new SoundX(context_, sound);
    slot->setAttribute(Qt::WA_DeleteOnClose);
    slot->setOpeners(openers_);
  } else {
    slot->Snd_Refresh();
  }
  slot->show();
  slot->raise();
  slot->activateWindow();
  return slot;
}

SoundX* SoundWindows::window(int sound) const {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  return windows_[static_cast<std::size_t>(sound)];
}

void SoundWindows::close(int sound) {
  if (SoundX* w = window(sound)) w->close();
}

void joinSoundWindows(MainWindow& window, ProgramPanel& panel, SoundWindows& windows) {
  ProgramPanelOpeners openers = panel.openers();
  openers.soundEditor = [&windows](int sound) { windows.open(sound); };
  auto closeOthers = openers.closeKeyboardWindows;
  openers.closeKeyboardWindows = [&windows, closeOthers](int sound) {
    windows.close(sound);
    if (closeOthers) closeOthers(sound);
  };
  panel.setOpeners(std::move(openers));
  const MainCommand commands[kSoundCount] = {MainCommand::EditSound1, MainCommand::EditSound2,
                                             MainCommand::EditSound3, MainCommand::EditSound4};
  for (int s = 0; s < kSoundCount; ++s)
    window.setCommandHandler(commands[s], [&windows, s] { windows.open(s); });
}

}  // namespace vantor
