// The effect library's two pop-up menus: which items each target offers, the
// paste caption that names the clipboard, and what every item does to the
// bank, the library and the effects clipboard, which outlives the window.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>

#include "editors/program/controls/gui_app.h"
#include "library/dump_fixtures.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/effect_clipboard.h"
#include "library/ui/effect_library_window.h"
#include "library/ui/file_dialogs.h"
#include "library/ui/librarian_prompts.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "support/app_stack.h"
#include "support/temp_home.h"

namespace vantor::files::ui {
namespace {

// Returns the queued paths in order and cancels once the queue is empty; the dialog's layout,
// folder and offered name are ignored.
class ScriptedChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget*, const FileDialogSpec&, const std::filesystem::path&,
                                              const QString&) override {
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  std::deque<std::optional<std::filesystem::path>> answers;
};

// state, context and home come from test::AppStack.
class EffectMenus : public ::testing::Test, protected test::AppStack {
 protected:
  void SetUp() override {
    // The folder memory, the chooser and the librarian prompts are set up per test, and TearDown
    // puts them back.
    lastFolders().clear();
    setFileChooser(&chooser);
    auto& p = librarianPrompts();
    p.inform = [this](QWidget*, const QString& text) { informed << text; };
    // Records the text the dialog was opened with and answers with the next queued description, or
    // with the offered text if none is queued, cut to maxLength.
    p.describe = [this](QWidget*, const QString&, const QString&, const QString& text, int maxLength) {
      described << text;
      const QString answer = descriptions.empty() ? text : descriptions.front();
      if (!descriptions.empty()) descriptions.pop_front();
      return answer.left(maxLength);
    };
    // Every bank slot holds an effect except slot 5, which is left empty to test the menus on an
    // empty slot.
    for (int k = 0; k < kEffectsPerBank; ++k)
      state.effectBankDumps[static_cast<std::size_t>(k)] = k == 5 ? SysexString() : test::makeEffects(6, k, k);
    // The window is built after the bank is filled, so it lists these dumps.
    window = std::make_unique<EffectLibraryWindow>(context);
  }
  void TearDown() override {
    // The window is destroyed before the chooser and prompts it uses are reset.
    window.reset();
    setFileChooser(nullptr);
    resetLibrarianPrompts();
  }

  QAction* bankItem(const char* name) { return window->bankMenu()->findChild<QAction*>(name); }
  QAction* libraryItem(const char* name) { return window->libraryMenu()->findChild<QAction*>(name); }
  SysexString& slot(int k) { return state.effectBankDumps[static_cast<std::size_t>(k)]; }
  // Adds a library entry as a user would: fill the clipboard, queue the answer for the
  // description, then paste with no entry targeted.
  void addLibraryEntry(const std::string& name, const SysexString& dump) {
    state.clipboards.effect = dump;
    state.clipboards.effectName = name;
    descriptions.push_back(QString::fromStdString(name));
    window->prepareLibraryMenu(-1);
    libraryItem("libpaste")->trigger();
  }

  std::unique_ptr<EffectLibraryWindow> window;
  ScriptedChooser chooser;
  QStringList informed, described;
  std::deque<QString> descriptions;
};

TEST_F(EffectMenus, EachItemIsOfferedOnlyWhenItsTargetAndTheClipboardAllowIt) {
  // One library entry exists, so the library cases can target entry 0.
  addLibraryEntry("Hall", test::makeEffects(6, 0, 200));
  struct Case {
    const char* what;
    bool bank;
    int entry;     // the right-clicked entry, -1 none
    bool clipped;  // the clipboard holds an effect
    // bank: Copy to Library, Copy, Paste, Initilize, Save, Load, Send to Edit
    // library: Copy, Paste, Delete, Insert New FX, Rename, Save, Load, Send to Edit
    std::vector<bool> enabled;
  };
  // Bank items need a filled slot, except Initilize and Load, which also work on the empty slot 5,
  // and Paste, which needs the clipboard; with no entry none is enabled. In the library, Paste
  // needs only the clipboard, Insert is enabled in every case, and the rest need an entry.
  const Case cases[] = {
      {"bank, no entry", true, -1, false, {false, false, false, false, false, false, false}},
      {"bank, no entry, clipboard", true, -1, true, {false, false, false, false, false, false, false}},
      {"bank, empty slot", true, 5, false, {false, false, false, true, false, true, false}},
      {"bank, empty slot, clipboard", true, 5, true, {false, false, true, true, false, true, false}},
      {"bank, whole effect", true, 3, false, {true, true, false, true, true, true, true}},
      {"bank, whole effect, clipboard", true, 3, true, {true, true, true, true, true, true, true}},
      {"library, no entry", false, -1, false, {false, false, false, true, false, false, false, false}},
      {"library, no entry, clipboard", false, -1, true, {false, true, false, true, false, false, false, false}},
      {"library, an entry", false, 0, false, {true, false, true, true, true, true, true, true}},
      {"library, an entry, clipboard", false, 0, true, {true, true, true, true, true, true, true, true}},
  };
  const char* bankNames[] = {"bnktolib", "bnkcopy", "bnkpaste", "bnkinit", "bnksave", "bnkload", "bnkedit"};
  const char* libraryNames[] = {"libcopy", "libpaste", "libdelete", "libinsert",
                                "librename", "libsave", "libload", "libedit"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clipboard is set for each case, so one case's state does not carry into the next.
    state.clipboards.effect = c.clipped ? test::makeEffects(8, 0, 77) : SysexString();
    state.clipboards.effectName = c.clipped ? "Big Plate Reverb" : "";
    if (c.bank) {
      window->prepareBankMenu(c.entry);
      for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(bankItem(bankNames[i])->isEnabled(), c.enabled[i]) << bankNames[i];
      EXPECT_EQ(window->bankList()->currentRow(), c.entry) << "the right-clicked entry is selected";
      EXPECT_EQ(window->libraryList()->currentRow(), -1);
    } else {
      window->prepareLibraryMenu(c.entry);
      for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(libraryItem(libraryNames[i])->isEnabled(), c.enabled[i]) << libraryNames[i];
      EXPECT_EQ(window->libraryList()->currentRow(), c.entry);
      EXPECT_EQ(window->bankList()->currentRow(), -1);
    }
    // The paste items name what the clipboard holds.
    const QString paste = c.clipped ? "&Paste Big Plate ..." : "&Paste ";
    EXPECT_EQ((c.bank ? bankItem("bnkpaste") : libraryItem("libpaste"))->text(), paste);
  }

  // The captions, in the menus' order.
  const auto captions = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  // With the clipboard empty, the paste caption stays "&Paste ".
  state.clipboards.effect.clear();
  window->prepareBankMenu(3);
  EXPECT_EQ(captions(window->bankMenu()),
            (QStringList{"Copy to &Library", "&Copy ", "&Paste ", "&Initilize", "&Save As Single FX to Disk",
                         "&Load Single FX from Disk", "&Send to Edit"}));
  window->prepareLibraryMenu(0);
  EXPECT_EQ(captions(window->libraryMenu()),
            (QStringList{"&Copy ", "&Paste ", "&Delete", "&Insert New FX", "&Rename FX in Library",
                         "&Save As Single FX to Disk", "&Load Single FX from Disk", "&Send to Edit"}));
}

TEST(EffectPasteCaption, ShortNamesWholeLongNamesCutToTenAndDotted) {
  EXPECT_EQ(effectPasteCaption("FX"), "&Paste FX");
  EXPECT_EQ(effectPasteCaption("0123456789"), "&Paste 0123456789");
  // Eleven characters: the first ten are kept and three dots are added.
  EXPECT_EQ(effectPasteCaption("0123456789A"), "&Paste 0123456789...");
}

TEST_F(EffectMenus, CopyPasteInitializeAndLibraryEntriesReachTheirTargets) {
  // Bank copy: the clipboard takes the dump and the bank list's text.
  window->prepareBankMenu(3);
  bankItem("bnkcopy")->trigger();
  EXPECT_EQ(state.clipboards.effect, slot(3));
  // The clipboard name is the bank list's row text, "3" for slot 3.
  EXPECT_EQ(state.clipboards.effectName, "3");
  window->prepareBankMenu(9);
  // The paste caption now names the clipboard's "3".
  EXPECT_EQ(bankItem("bnkpaste")->text(), "&Paste 3");
  bankItem("bnkpaste")->trigger();
  EXPECT_EQ(slot(9), slot(3));
  bankItem("bnkinit")->trigger();
  // Initilize overwrites the same targeted slot, 9, with the initial effect.
  EXPECT_EQ(slot(9), Make_InitFX());

  // Library paste appends the clipboard under its name and opens the rename dialog on it.
  descriptions.push_back("Slot three");
  window->prepareLibraryMenu(-1);
  libraryItem("libpaste")->trigger();
  ASSERT_EQ(window->library().size(), 1u);
  // The rename dialog is offered the clipboard's name "3", and the queued answer "Slot three"
  // takes its place.
  EXPECT_EQ(described.back(), "3");
  EXPECT_EQ(window->library()[0].description, "Slot three");
  EXPECT_EQ(window->library()[0].dump, slot(3));
  EXPECT_EQ(window->libraryList()->currentRow(), 0);
  EXPECT_EQ(window->libraryList()->item(0)->text(), "Slot three");

  // Copy to Library: the bank entry's text, then the description dialog names it.
  descriptions.push_back("Bank seven");
  window->prepareBankMenu(7);
  bankItem("bnktolib")->trigger();
  ASSERT_EQ(window->library().size(), 2u);
  EXPECT_EQ(described.back(), "7");
  EXPECT_EQ(window->library()[1].description, "Bank seven");
  EXPECT_EQ(window->library()[1].dump, slot(7));
  // The entry added last is the one selected.
  EXPECT_EQ(window->libraryList()->currentRow(), 1);

  // Insert New FX appends the initial effect as "Initial"; Delete removes the target.
  window->prepareLibraryMenu(-1);
  libraryItem("libinsert")->trigger();
  ASSERT_EQ(window->library().size(), 3u);
  EXPECT_EQ(window->library()[2].description, "Initial");
  EXPECT_EQ(window->library()[2].dump, Make_InitFX());
  // Deleting entry 0 removes "Slot three", so "Bank seven" moves to index 0 and "Initial" to index
  // 1.
  window->prepareLibraryMenu(0);
  libraryItem("libdelete")->trigger();
  ASSERT_EQ(window->library().size(), 2u);
  EXPECT_EQ(window->library()[0].description, "Bank seven");

  // Library copy: the entry's dump under its description.
  window->prepareLibraryMenu(1);
  libraryItem("libcopy")->trigger();
  // Entry 1 is now the one Insert New FX added, so its dump is the initial effect.
  EXPECT_EQ(state.clipboards.effect, Make_InitFX());
  EXPECT_EQ(state.clipboards.effectName, "Initial");
}

TEST_F(EffectMenus, SingleEffectFilesSaveTheTargetAndOnlyAWholeEffectLoadsIntoIt) {
  const auto saved = home.file("three.qfx");
  chooser.answers.push_back(saved);
  window->prepareBankMenu(3);
  bankItem("bnksave")->trigger();
  const auto data = readFile(saved);
  ASSERT_TRUE(data);
  // A single-effect file holds the slot's dump bytes unchanged.
  EXPECT_EQ(*data, slot(3));

  // A file of another length changes nothing and says so.
  const auto shortFile = home.file("short.qfx");
  // The first 82 bytes of the saved effect give a file of another length, so loading it has to be
  // refused.
  std::ofstream(shortFile, std::ios::binary) << slot(3).substr(0, 82);
  const SysexString before = slot(9);
  chooser.answers.push_back(shortFile);
  window->prepareBankMenu(9);
  bankItem("bnkload")->trigger();
  EXPECT_EQ(slot(9), before);
  ASSERT_EQ(informed.size(), 1);
  // The refusal is reported through the inform prompt.
  EXPECT_TRUE(informed[0].contains("Nothing was changed"));

  chooser.answers.push_back(saved);
  // Slot 9 is still targeted by the earlier prepareBankMenu(9), so the saved file loads into it.
  bankItem("bnkload")->trigger();
  EXPECT_EQ(slot(9), slot(3));

  addLibraryEntry("Hall", test::makeEffects(6, 0, 200));
  chooser.answers.push_back(saved);
  window->prepareLibraryMenu(0);
  // Loading into the library replaces the targeted entry's dump in place.
  libraryItem("libload")->trigger();
  EXPECT_EQ(window->library()[0].dump, slot(3));
}

TEST_F(EffectMenus, TheClipboardOutlivesTheWindow) {
  window->prepareBankMenu(3);
  bankItem("bnkcopy")->trigger();
  // The clipboard lives in the shared state rather than in the window, so a new window still sees
  // it.
  window.reset();
  window = std::make_unique<EffectLibraryWindow>(context);
  window->prepareBankMenu(11);
  ASSERT_TRUE(bankItem("bnkpaste")->isEnabled());
  EXPECT_EQ(bankItem("bnkpaste")->text(), "&Paste 3");
  bankItem("bnkpaste")->trigger();
  EXPECT_EQ(slot(11), slot(3));
}

}  // namespace
}  // namespace vantor::files::ui
