/*
 * Builds five context menus once and refills each one just before it opens. Each prepare function
 * clears its menu, adds named actions, and enables each one from the state, the clipboards and the
 * openers that are set. It then connects each action to a command method. Sound edits go through
 * context_.pasteEdits with a label and a closure that calls the edit path; program and mix
 * commands go through the main window. connectPopupMenus creates the menus and hooks them into
 * whichever of the panel, sound windows, satellites and librarians are given.
 */
#include "app/popup_menus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

#include <filesystem>

#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/program/program_satellites.h"
#include "editors/program/sound_windows.h"
#include "library/ui/librarians.h"
#include "library/file_formats.h"
#include "library/sound_library.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"
#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"

namespace vantor {

namespace {

// Reads the bytes as Latin-1, so every byte value maps to exactly one character.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Sounds are numbered from 0 in code and from 1 on screen: sound 2 gives "Sound 3".
QString soundName(int sound) { return QString("Sound %1").arg(sound + 1); }

// Gives an empty name when the dump does not unpack.
std::string programNameOf(const SysexString& dump) {
  ProgramRecord r;
  if (!Unpack_Prog(r, dump)) return {};
  return Codes_To_Name(r.Name);
}

QString trimmedName(const std::string& name) { return latin1(name).trimmed(); }

// Watches a satellite window for the right mouse button.
class SoundChoiceFilter : public QObject {
 public:
  SoundChoiceFilter(QObject* parent, std::function<void(const QPoint&)> open)
      : QObject(parent), open_(std::move(open)) {}

 protected:
  // Consumes every context-menu event of the watched window and opens the menu at the pointer's
  // global position; any other event passes through.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    open_(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }

 private:
  std::function<void(const QPoint&)> open_;
};

}  // namespace

PopupMenus::PopupMenus(AppContext& context, MainWindow& window)
    : QObject(nullptr), context_(context), window_(window) {
  // The menus have no parent; this object owns them and deletes them in its destructor.
  soundMenu_ = new QMenu("Main");
  soundMenu_->setObjectName("Main");
  programMenu_ = new QMenu("Program");
  programMenu_->setObjectName("PrgMenu");
  mixMenu_ = new QMenu("Mix");
  mixMenu_->setObjectName("MixMenu");
  editorMenu_ = new QMenu("Sound Editor");
  editorMenu_->setObjectName("SndEdit");
  choiceMenu_ = new QMenu("Sound");
  choiceMenu_->setObjectName("Sound");
}

PopupMenus::~PopupMenus() {
  for (QMenu* m : {soundMenu_, programMenu_, mixMenu_, editorMenu_, choiceMenu_}) delete m;
}

QAction* PopupMenus::item(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

void PopupMenus::show(QMenu* menu, const QPoint& globalPos) {
  // A null menu, which a prepare function returns for a sound out of range, opens nothing.
  if (menu) menu->popup(globalPos);
}

QString PopupMenus::pasteCaption(const QString& name) { return "&Paste:  " + name; }

void PopupMenus::tell(const QString& text) { window_.tell(text); }

// The user bank counts as shown only when both the main window's strip bank and the state's bank
// are 0.
bool PopupMenus::userBankShown(bool programs) const {
  const AppState& state = context_.state;
  if (programs) return window_.bankOfStrip(true) == 0 && state.programBank == 0;
  return window_.bankOfStrip(false) == 0 && state.mixBank == 0;
}

// Names are trimmed of leading and trailing spaces.
QString PopupMenus::currentName(bool programs) const {
  const AppState& state = context_.state;
  if (programs) return trimmedName(programNameOf(state.currentProgramDump));
  return trimmedName(Peek_Mix_Name(state.currentMixDump));
}

// ------------------------------------------------------------------ the sound menu

QMenu* PopupMenus::prepareSoundMenu(int sound) {
  // Out of range gives null, which show() ignores.
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  menuSound_ = sound;
  const AppState& state = context_.state;
  // DrumMode 0 marks a keyboard sound; only then is Modulation offered.
  const bool keyboard = state.program.Sound[static_cast<std::size_t>(sound)].DrumMode == 0;
  // Without an edit path, the copy, paste and initialize items stay disabled.
  const bool edits = context_.edits != nullptr;
  QMenu* m = soundMenu_;
  // clear() deletes the actions the menu owns, so connections from the previous opening do not
  // pile up.
  m->clear();
  item(m, "mnucopy", "&Copy Sound")->setEnabled(edits);
  // actions().back() is the copy action just added.
  connect(m->actions().back(), &QAction::triggered, this, [this, sound] { copySound(sound); });
  QAction* paste = item(m, "mnupaste", "&Paste Sound");
  paste->setEnabled(edits && state.clipboards.sound.has_value());
  connect(paste, &QAction::triggered, this, [this, sound] { pasteSound(sound); });
  QAction* init = item(m, "mnuinit", "Initialize Sound " + QString::number(sound + 1));
  init->setEnabled(edits);
  connect(init, &QAction::triggered, this, [this, sound] { initializeSound(sound); });
  m->addSeparator();
  QAction* load = item(m, "mnuloadlib", "&Load from Library");
  load->setEnabled(static_cast<bool>(openers_.soundLibrary));
  connect(load, &QAction::triggered, this, [this] { openers_.soundLibrary(); });
  QAction* add = item(m, "mnuaddlib", "&Add to Library");
  add->setEnabled(static_cast<bool>(openers_.addToLibrary));
  connect(add, &QAction::triggered, this, [this, sound] { addSoundToLibrary(sound); });
  m->addSeparator();
  QAction* mod = item(m, "mnumod", "&Modulation");
  mod->setEnabled(keyboard && openers_.modulation);
  connect(mod, &QAction::triggered, this, [this, sound] {
    // Records the sound as current before the modulation window opens on it.
    context_.state.currentSound = sound;
    openers_.modulation(sound);
  });
  return m;
}

void PopupMenus::copySound(int sound) {
  if (sound < 0 || sound >= kSoundCount) return;
  // Copies the whole record into the state's clipboard, replacing any earlier one.
  context_.state.clipboards.sound = context_.state.program.Sound[static_cast<std::size_t>(sound)];
}

void PopupMenus::pasteSound(int sound) {
  const auto& clip = context_.state.clipboards.sound;
  if (!clip || !context_.edits || sound < 0 || sound >= kSoundCount) return;
  // The closure captures its own copy, so a later Copy does not change what this paste sends.
  const SoundRecord source = *clip;
  context_.state.currentSound = sound;
  // pasteEdits takes the name for the history step and a closure that writes the sound through the
  // edit path.
  context_.pasteEdits(soundName(sound).toStdString(), [this, sound, source] {
    vantor::pasteSound(*context_.edits, sound, source);
  });
}

void PopupMenus::initializeSound(int sound) {
  if (!context_.edits || sound < 0 || sound >= kSoundCount) return;
  // The default sound comes from a record of its own: the clipboard stays as the user left it.
  const SoundRecord initial = defaultSound();
  context_.state.currentSound = sound;
  context_.pasteEdits(soundName(sound).toStdString(), [this, sound, initial] {
    vantor::pasteSound(*context_.edits, sound, initial);
  });
}

bool PopupMenus::pasteSoundText(const std::string& text, int sound) {
  if (!context_.edits || sound < 0 || sound >= kSoundCount) return false;
  // Text_To_Sound fills a copy of the current sound; if it fails, nothing is sent and the
  // librarian gets false.
  SoundRecord work = context_.state.program.Sound[static_cast<std::size_t>(sound)];
  if (!files::Text_To_Sound(text, work)) return false;
  context_.state.currentSound = sound;
  context_.pasteEdits(soundName(sound).toStdString(), [this, sound, work] {
    vantor::pasteSound(*context_.edits, sound, work);
  });
  return true;
}

void PopupMenus::addSoundToLibrary(int sound) {
  if (!openers_.addToLibrary || sound < 0 || sound >= kSoundCount) return;
  const AppState& state = context_.state;
  std::string text = files::Sound_To_Text(state.program.Sound[static_cast<std::size_t>(sound)]);
  // The text is padded with spaces, or cut, to exactly kSoundTextSize characters.
  text.resize(files::kSoundTextSize, ' ');
  openers_.addToLibrary(text, Codes_To_Name(state.program.Name), sound);
}

void PopupMenus::pasteFrom(int from, int to, SoundGroup group) {
  // Pasting a sound onto itself, or having no edit path, does nothing.
  if (!context_.edits || from < 0 || from >= kSoundCount || to < 0 || to >= kSoundCount || from == to) return;
  // Only the part of the source that belongs to group is pasted into the destination.
  const SoundRecord source = context_.state.program.Sound[static_cast<std::size_t>(from)];
  context_.pasteEdits(soundName(to).toStdString(), [this, to, source, group] {
    pasteSoundGroup(*context_.edits, to, source, group);
  });
}

// ------------------------------------------------------------------ the sound editor menus

QMenu* PopupMenus::prepareSoundEditorMenu(int sound, int panel, std::function<void(int)> switchTo) {
  if (sound < 0 || sound >= kSoundCount) return nullptr;
  const AppState& state = context_.state;
  // A panel with no group leaves every "Paste From" item disabled.
  const std::optional<SoundGroup> group = soundGroupOfPanel(panel);
  QMenu* m = editorMenu_;
  m->clear();
  QMenu* to = m->addMenu("Switch to...");
  to->setObjectName("mnuswitch");
  QMenu* from = m->addMenu("&Paste From...");
  from->setObjectName("mnupastefrom");
  for (int s = 0; s < kSoundCount; ++s) {
    const bool keyboard = state.program.Sound[static_cast<std::size_t>(s)].DrumMode == 0;
    QAction* a = item(to, "mnuswitchto", QString("Sound &%1").arg(s + 1));
    // Switch targets are the other keyboard sounds, and only when switchTo is given.
    a->setEnabled(keyboard && s != sound && switchTo);
    connect(a, &QAction::triggered, this, [this, s, switchTo] {
      context_.state.currentSound = s;
      switchTo(s);
    });
    QAction* p = item(from, "mnupastefromsound", QString("Sound &%1").arg(s + 1));
    p->setEnabled(keyboard && s != sound && group.has_value() && context_.edits);
    connect(p, &QAction::triggered, this, [this, s, sound, group] {
      if (group) pasteFrom(s, sound, *group);
    });
  }
  QAction* mod = item(m, "mnumod", "&Modulation");
  mod->setEnabled(static_cast<bool>(openers_.modulation));
  connect(mod, &QAction::triggered, this, [this, sound] { openers_.modulation(sound); });
  QAction* piano = item(m, "mnupiano", "S&how Piano");
  piano->setEnabled(static_cast<bool>(openers_.piano));
  connect(piano, &QAction::triggered, this, [this] { openers_.piano(); });
  QAction* joy = item(m, "mnujoy", "&Joystick");
  joy->setEnabled(static_cast<bool>(openers_.joystick));
  connect(joy, &QAction::triggered, this, [this] { openers_.joystick(); });
  return m;
}

QMenu* PopupMenus::prepareSoundChoiceMenu(bool fromModulation, std::function<void(int)> choose) {
  const AppState& state = context_.state;
  QMenu* m = choiceMenu_;
  m->clear();
  for (int s = 0; s < kSoundCount; ++s) {
    QAction* a = item(m, "mnusound", QString("Sound &%1").arg(s + 1));
    // Drum sounds cannot be chosen; the current sound is shown ticked.
    a->setEnabled(state.program.Sound[static_cast<std::size_t>(s)].DrumMode == 0 && choose);
    a->setCheckable(true);
    a->setChecked(s == state.currentSound);
    connect(a, &QAction::triggered, this, [this, s, choose] {
      context_.state.currentSound = s;
      choose(s);
    });
  }
  QAction* mod = item(m, "mnumod", "&Modulation");
  // Inside the modulation window itself, the Modulation item is disabled.
  mod->setEnabled(!fromModulation && openers_.modulation);
  // Uses the current sound at the time of the click, not at the time the menu was built.
  connect(mod, &QAction::triggered, this, [this] { openers_.modulation(context_.state.currentSound); });
  return m;
}

void PopupMenus::attachSoundChoice(QWidget* window, bool isModulation, std::function<void(int)> choose) {
  // The soundChoice property marks a window that already has a filter, so a second call installs
  // no other.
  if (!window || window->property("soundChoice").toBool()) return;
  window->setProperty("soundChoice", true);
  // The filter is a child of the window and is deleted with it.
  window->installEventFilter(new SoundChoiceFilter(window, [this, isModulation, choose](const QPoint& at) {
    show(prepareSoundChoiceMenu(isModulation, choose), at);
  }));
}

// ------------------------------------------------------------------ the program and mix list menus

QMenu* PopupMenus::prepareListMenu(bool programs) {
  const AppState& state = context_.state;
  QMenu* m = programs ? programMenu_ : mixMenu_;
  m->clear();
  // A dump counts as complete only at its exact length: a program dump shorter than
  // kProgramDumpLength disables Copy, Add to Library and Save.
  const SysexString& current = programs ? state.currentProgramDump : state.currentMixDump;
  const std::size_t length = programs ? kProgramDumpLength : kMixDumpLength;
  const bool complete = current.size() == length;
  const QString name = currentName(programs);
  const QString kind = programs ? "Program" : "Mix";

  // With a complete dump the caption names the item, as in "&Copy:  Name"; otherwise it names only
  // the kind.
  QAction* copy = item(m, "mnucopy", complete ? "&Copy:  " + name : "&Copy " + kind);
  copy->setEnabled(complete);
  connect(copy, &QAction::triggered, this, [this, programs] { copyItem(programs); });

  const SysexString& clip = programs ? state.clipboards.program : state.clipboards.mix;
  // An empty or short clipboard disables Paste, and its caption falls back to the kind.
  const bool held = clip.size() == length;
  const QString clipName = programs ? trimmedName(programNameOf(clip)) : trimmedName(Peek_Mix_Name(clip));
  QAction* paste = item(m, "mnupaste", held ? pasteCaption(clipName) : "&Paste " + kind);
  // Only the user bank takes a pasted item.
  paste->setEnabled(held && userBankShown(programs));
  connect(paste, &QAction::triggered, this, [this, programs] { pasteItem(programs); });

  QMenu* library = m->addMenu(programs ? "Add Program to Library" : "Add Cur Mix to Library");
  library->setObjectName("mnuaddlib");
  if (openers_.libraryFiles) {
    // Adds one item per library file, captioned with its base name and showing the path as its
    // tooltip.
    for (const auto& [base, path] : openers_.libraryFiles(programs)) {
      QAction* f = library->addAction(latin1(base));
      f->setObjectName("mnulibfile");
      f->setToolTip(QString::fromStdString(path));
      // The path is copied into the closure, because the list it comes from is temporary.
      connect(f, &QAction::triggered, this, [this, programs, p = path] { addToLibrary(programs, p); });
    }
  }
  // The submenu can open only for a complete dump and when at least one file is listed.
  library->menuAction()->setEnabled(complete && !library->isEmpty());

  QAction* init = item(m, "mnuinit", "&Initialize");
  init->setEnabled(context_.transfers != nullptr);
  connect(init, &QAction::triggered, this, [this, programs] { initializeItem(programs); });
  m->addSeparator();

  // Save and Load forward to the main window's own actions and follow their enabled state; a
  // missing action leaves the item disabled.
  QAction* saveCommand = window_.action(programs ? MainCommand::SaveCurrentProgram : MainCommand::SaveCurrentMix);
  QAction* save = item(m, "mnusave", complete ? "&Save " + name + " to Disk" : "&Save " + kind + " to Disk");
  save->setEnabled(complete && saveCommand && saveCommand->isEnabled());
  connect(save, &QAction::triggered, this, [saveCommand] {
    if (saveCommand) saveCommand->trigger();
  });
  QAction* loadCommand = window_.action(programs ? MainCommand::LoadSingleProgram : MainCommand::LoadSingleMix);
  QAction* load = item(m, "mnuload", programs ? "&Load Program from Disk" : "&Load Mix from Disk");
  load->setEnabled(userBankShown(programs) && loadCommand && loadCommand->isEnabled());
  connect(load, &QAction::triggered, this, [loadCommand] {
    if (loadCommand) loadCommand->trigger();
  });
  return m;
}

void PopupMenus::copyItem(bool programs) { window_.copyCurrent(programs); }

void PopupMenus::pasteItem(bool programs) {
  // Checked again at click time, since the bank shown may have changed after the menu opened.
  if (!userBankShown(programs)) return;
  window_.pasteClipboard(programs);
}

void PopupMenus::initializeItem(bool programs) {
  AppState& state = context_.state;
  if (!context_.transfers) return;
  SysexString message;
  if (programs) {
    // In EditProgramInMix the dump targets the edit channel plus 1, with the channel clamped to
    // 0..15 (channel 3 gives 4); otherwise it targets 0.
    const int number = state.qsMode == QsMode::EditProgramInMix ? std::clamp(state.editChannel, 0, 15) + 1 : 0;
    message = midi::Retarget(Init_Prog(state.qsModel()), midi::op::EditProgramDump, number);
  } else {
    // The mix goes to the mix edit buffer.
    message = midi::Retarget(Init_Mix(), midi::op::MixDump, midi::kMixEditBuffer);
  }
  // The message is sent and stored as the current dump, then handled by transfers as though it had
  // been received into the edit buffer.
  window_.sendMessage(message);
  // Not the content of any slot: the bank lists stay as they are.
  if (programs) {
    state.currentProgramDump = message;
    context_.transfers->Program_Received(DumpOrigin::EditBuffer);
  } else {
    state.currentMixDump = message;
    context_.transfers->Mix_Received(DumpOrigin::EditBuffer);
  }
}

void PopupMenus::addToLibrary(bool programs, const std::string& path) {
  const AppState& state = context_.state;
  const SysexString& dump = programs ? state.currentProgramDump : state.currentMixDump;
  // Only a complete dump is appended.
  if (dump.size() != (programs ? kProgramDumpLength : kMixDumpLength)) return;
  std::error_code error;
  // With the error_code form, a path that cannot be checked counts as missing instead of throwing.
  if (!std::filesystem::exists(path, error)) {
    tell(QString("The library file %1 no longer exists. Nothing was added.").arg(QString::fromStdString(path)));
    return;
  }
  // Append_ToFile returns a message on failure and nothing on success.
  if (const auto failure = files::Append_ToFile(path, dump)) {
    tell(QString::fromStdString(*failure));
    return;
  }
  // The status bar shows the item's name and only the file's name, not its folder.
  window_.setStatusText(QString("%1 added to %2")
                            .arg(currentName(programs),
                                 QString::fromStdString(std::filesystem::path(path).filename().string())));
}

std::unique_ptr<PopupMenus> connectPopupMenus(AppContext& context, MainWindow& window, ProgramPanel* panel,
                                              SoundWindows* sounds, ProgramSatellites* satellites,
                                              files::ui::Librarians* librarians) {
  auto menus = std::make_unique<PopupMenus>(context, window);
  PopupMenus* m = menus.get();
  // Openers are set only for the windows given; any left unset keeps its items disabled.
  PopupOpeners o;
  if (sounds) {
    o.soundEditor = [sounds](int s) { sounds->open(s); };
    o.modulation = [sounds](int s) { sounds->openModulation(s); };
  }
  if (librarians) {
    o.soundLibrary = [librarians] { librarians->openSoundLibrary(); };
    o.addToLibrary = [librarians](const std::string& text, const std::string& name, int s) {
      librarians->openSoundLibraryToAdd(text, name, s);
    };
    o.libraryFiles = [librarians](bool programs) {
      return librarians->libraryFiles(programs ? files::LibrarianKind::Program : files::LibrarianKind::Mix);
    };
    // The librarian pastes sound texts through m, a raw pointer into the returned object, so that
    // object must stay alive.
    librarians->setSoundPaster([m](const std::string& text, int s) { return m->pasteSoundText(text, s); });
  }
  // Turns a main-window command into an opener that triggers the action only if it exists and is
  // enabled at that moment.
  auto command = [&window](MainCommand c) -> std::function<void()> {
    return [&window, c] {
      if (QAction* a = window.action(c); a && a->isEnabled()) a->trigger();
    };
  };
  o.piano = command(MainCommand::MousePiano);
  o.joystick = command(MainCommand::PcJoystick);
  menus->setOpeners(std::move(o));

  if (panel) {
    ProgramPanelOpeners openers = panel->openers();
    // The panel's other openers are kept; only soundMenu is replaced.
    openers.soundMenu = [m](int s, const QPoint& at) { m->show(m->prepareSoundMenu(s), at); };
    panel->setOpeners(std::move(openers));
  }
  window.setListMenu([m](bool programs, const QPoint& at) { m->show(m->prepareListMenu(programs), at); });
  auto choice = [m](QWidget* w, bool isModulation, std::function<void(int)> choose) {
    m->attachSoundChoice(w, isModulation, std::move(choose));
  };
  if (sounds) {
    sounds->setMenus(
        [m, sounds](SoundX& w, int panelNumber, const QPoint& at) {
          // The QPointer guards the editor window: if it is gone before a switch item is clicked,
          // nothing happens.
          QPointer<SoundX> target(&w);
          m->show(m->prepareSoundEditorMenu(w.sound(), panelNumber,
                                            [sounds, target](int s) {
                                              if (target) sounds->switchTo(*target, s);
                                            }),
                  at);
        },
        choice);
  }
  // Satellites get the same attachSoundChoice hook as the sound windows.
  if (satellites) satellites->setSoundChoice(choice);
  return menus;
}

}  // namespace vantor
