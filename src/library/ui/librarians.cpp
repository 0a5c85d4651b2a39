/*
 * Librarians creates each librarian window on first request and keeps it for reuse: the three list
 * librarians by kind, plus the effect library, the sound library and the wave-name editor.
 * connectLibrarians builds the links the list windows use (the user slot from the main window and
 * app state, and the status bar), then routes the main window's commands and the program panel's
 * openers into the returned Librarians. Those handlers hold a plain pointer to it, so it has to
 * stay alive as long as they can run.
 */
#include "library/ui/librarians.h"

#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "library/ui/effect_library_window.h"
#include "library/ui/sound_library_window.h"
#include "library/ui/wave_name_editor.h"

namespace vantor::files::ui {

namespace {
// Show, raise and activate, so a window that is already open also comes to the front.
template <typename W>
W* present(W* w) {
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}
}  // namespace

Librarians::Librarians(AppContext& context, LibrarianLinks links, QWidget* parent)
    : context_(context), links_(std::move(links)), parent_(parent) {}

Librarians::~Librarians() {
  // soundLibrary_ is assigned from a plain new, so it is deleted by hand here, and only when it is
  // still set.
  if (soundLibrary_) delete soundLibrary_.data();
}

LibrarianWindow* Librarians::window(LibrarianKind kind) const { return windows_[static_cast<int>(kind)].get(); }

std::vector<std::pair<std::string, std::string>> Librarians::libraryFiles(LibrarianKind kind) const {
  // An open window's list with files is used as it stands; otherwise the list is read from disk
  // under the home folder.
  if (const LibrarianWindow* w = window(kind); w && w->files().size() > 0) return libraryFilesForMenu(w->files());
  LibraryList list(kind, context_.home);
  list.load();
  return libraryFilesForMenu(list);
}

LibrarianWindow* Librarians::open(LibrarianKind kind) {
  // Windows are indexed by the kind's integer value and made without a parent; every call goes
  // through open(), which reads the list file only on the first showing.
  auto& w = windows_[static_cast<int>(kind)];
  if (!w) w = std::make_unique<LibrarianWindow>(kind, context_, links_);
  w->open();
  return w.get();
}

LibrarianWindow* Librarians::openForMode() {
  // Mix mode opens the mix librarian; every other mode opens the program librarian.
  return open(context_.state.qsMode == QsMode::Mix ? LibrarianKind::Mix : LibrarianKind::Program);
}

EffectLibraryWindow* Librarians::openEffectLibrary() {
  if (!effectLibrary_) effectLibrary_ = std::make_unique<EffectLibraryWindow>(context_);
  return present(effectLibrary_.get());
}

SoundLibraryWindow* Librarians::openSoundLibrary() {
  if (!soundLibrary_) {
    soundLibrary_ = new SoundLibraryWindow(context_);
    soundLibrary_->setSoundPaster(soundPaster_);
  }
  return present(soundLibrary_.data());
}

SoundLibraryWindow* Librarians::openSoundLibraryToAdd(const std::string& soundText, const std::string& programName,
                                                      int sound) {
  // An existing sound library is replaced, not reused, so it takes the new sound text and caption.
  if (soundLibrary_) delete soundLibrary_.data();
  // For programName "Piano" and sound 0, the caption is "&Add Piano Sound 1".
  const QString caption = QStringLiteral("&Add ") +
                          QString::fromLatin1(programName.data(), static_cast<qsizetype>(programName.size())) +
                          QStringLiteral(" Sound ") + QString::number(sound + 1);
  soundLibrary_ = new SoundLibraryWindow(context_, soundText, caption);
  soundLibrary_->setSoundPaster(soundPaster_);
  return present(soundLibrary_.data());
}

void Librarians::setSoundPaster(std::function<bool(const std::string&, int)> paster) {
  soundPaster_ = std::move(paster);
  // A window made later gets the paster when it is created.
  if (soundLibrary_) soundLibrary_->setSoundPaster(soundPaster_);
}

WaveNameEditor* Librarians::openWaveNames() {
  if (!waveNames_) waveNames_ = std::make_unique<WaveNameEditor>(context_);
  return present(waveNames_.get());
}

std::unique_ptr<Librarians> connectLibrarians(MainWindow& window, ProgramPanel* panel, AppContext& context) {
  LibrarianLinks links;
  AppState* state = &context.state;
  links.userSlot = [&window, state](bool programs) -> std::optional<int> {
    // A slot exists only when the strip shows bank 0 and the state's bank is also 0; program bank
    // 0, number 5 gives 5.
    if (window.bankOfStrip(programs) != 0) return std::nullopt;
    if (programs) {
      if (state->programBank != 0) return std::nullopt;
      return state->programNumber;
    }
    if (state->mixBank != 0) return std::nullopt;
    return state->mixNumber;
  };
  links.showStatus = [&window](const QString& text) { window.setStatusText(text); };
  auto librarians = std::make_unique<Librarians>(context, std::move(links), &window);
  Librarians* l = librarians.get();
  window.setCommandHandler(MainCommand::Librarian, [l] { l->openForMode(); });
  window.setCommandHandler(MainCommand::EffectLibrarian, [l] { l->open(LibrarianKind::Effect); });
  window.setCommandHandler(MainCommand::SoundLibrary, [l] { l->openSoundLibrary(); });
  window.setCommandHandler(MainCommand::ShowWaveNames, [l] { l->openWaveNames(); });
  // Without a panel, only the main window's commands are connected.
  if (panel) {
    ProgramPanelOpeners openers = panel->openers();
    openers.programLibrarian = [l] { l->open(LibrarianKind::Program); };
    openers.effectLibrarian = [l] { l->open(LibrarianKind::Effect); };
    panel->setOpeners(std::move(openers));
  }
  return librarians;
}

}  // namespace vantor::files::ui
