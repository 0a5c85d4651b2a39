// The effects editor against the built-in instrument: opened from the main
// window it asks for the effects, follows a newly chosen program, and its
// edits, undo, initialise, file load and save, copy and write reach the
// instrument's memory.

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/effects/effects_window.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "library/file_formats.h"
#include "library/ui/file_dialogs.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/app_stack.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

class Chooser : public files::ui::FileChooser {
 public:
  std::optional<std::filesystem::path> choose(QWidget*, const files::ui::FileDialogSpec& layout,
                                              const std::filesystem::path&, const QString&) override {
    titles.push_back(layout.title);
    return answer;
  }
  std::optional<std::filesystem::path> answer;
  std::vector<std::string> titles;
};

// A row's value in an effects dump, by bus and name.
int valueIn(const SysexString& dump, int bus, std::string_view name) {
  EffectRecord r;
  if (!Unpack_Effect(r, dump)) return -1000;
  const int index = findEffectField(r, bus, name);
  return index < 0 ? -1000 : r.Values[static_cast<std::size_t>(index)];
}

SysexString dataOf(const SysexString& dump) { return dump.size() > 7 ? dump.substr(7) : SysexString(); }

class EffectsJourney : public ::testing::Test, protected test::AppStack {
 protected:
  void SetUp() override {
    files::ui::setFileChooser(&chooser);
    windowPtr = std::make_unique<MainWindow>(context);
    linkPtr = std::make_unique<MainWindowLink>(*windowPtr, context);
    MainWindow& window = *windowPtr;
    window.load();
    clock.advance(Millis(500));
  }
  void TearDown() override {
    linkPtr.reset();
    windowPtr.reset();
    files::ui::setFileChooser(nullptr);
  }

  std::unique_ptr<MainWindow> windowPtr;
  std::unique_ptr<MainWindowLink> linkPtr;
  Chooser chooser;
};

TEST_F(EffectsJourney, OpenEditUndoWriteAndFetch) {
  MainWindow& window = *windowPtr;
  MainWindowLink& link = *linkPtr;
  // Opened from the tool bar's command, the editor asks for the effects.
  ASSERT_NE(window.action(MainCommand::EffectEditor), nullptr);
  window.action(MainCommand::EffectEditor)->trigger();
  EffectsWindow* fx = link.effectsWindow();
  ASSERT_NE(fx, nullptr);
  clock.advance(Millis(1000));
  ASSERT_EQ(state.effects.Message.size(), kEffectsDumpLength) << "the instrument answered";
  EXPECT_EQ(dataOf(state.effects.Message), dataOf(qs().effectsEditBuffer(0)));

  // A program chosen in the main window brings its effects: the editor follows.
  transfers.selectProgram(1, 5);
  clock.advance(Millis(1500));
  ASSERT_EQ(state.currentProgramDump.size(), midi::kProgramDumpLength);
  EXPECT_EQ(dataOf(state.effects.Message), dataOf(qs().effectsEditBuffer(0)));
  EXPECT_EQ(fx->configurationList()->currentIndex(), state.effects.Configuration);
  EXPECT_EQ(fx->windowTitle().toStdString(),
            "Effect Editor - " + transfer_records::programName(state.currentProgramDump) + "  FX");

  // Every configuration has a full reverb on bus 1: change its decay time.
  fx->selectBus(0);
  const auto* decay = fx->row(EffectBlock::Reverb, " Decay Time");
  ASSERT_NE(decay, nullptr);
  const int before = decay->slider->value();
  const int after = before == 77 ? 78 : 77;
  decay->slider->setValue(after);
  clock.advance(Millis(200));
  EXPECT_EQ(valueIn(qs().effectsEditBuffer(0), 0, "Reverb: Decay Time"), after) << "the instrument follows";

  // Undo: the instrument and the window go back.
  window.action(MainCommand::Undo)->trigger();
  clock.advance(Millis(200));
  EXPECT_EQ(valueIn(qs().effectsEditBuffer(0), 0, "Reverb: Decay Time"), before);
  EXPECT_EQ(fx->row(EffectBlock::Reverb, " Decay Time")->slider->value(), before);
  window.action(MainCommand::Redo)->trigger();
  clock.advance(Millis(200));
  EXPECT_EQ(valueIn(qs().effectsEditBuffer(0), 0, "Reverb: Decay Time"), after);

  // Written to user effect 9 and fetched back with the user effects bank.
  transfers.writeEffects(9);
  clock.advance(Millis(1000));
  EXPECT_EQ(valueIn(qs().userEffects(9), 0, "Reverb: Decay Time"), after);
  transfers.Receive_UserEffects();
  clock.advance(Millis(60000));
  EXPECT_EQ(valueIn(state.effectBankDumps[9], 0, "Reverb: Decay Time"), after);
}

TEST_F(EffectsJourney, InitialiseLoadSaveAndCopy) {
  EffectsWindow* fx = linkPtr->showEffectsWindow();
  clock.advance(Millis(1000));
  ASSERT_EQ(state.effects.Message.size(), kEffectsDumpLength);

  // "&Initilize FX": the built-in initial effect becomes the edit buffer's.
  ASSERT_NE(fx->action("&Initilize FX"), nullptr);
  fx->action("&Initilize FX")->trigger();
  clock.advance(Millis(200));
  EXPECT_EQ(dataOf(qs().effectsEditBuffer(0)), dataOf(files::Make_InitFX()));
  EXPECT_EQ(fx->configurationList()->currentIndex(), state.effects.Configuration);

  // Save after an edit: the file holds the effect as edited.
  std::vector<QString> informed;
  files::ui::FileCommandHooks hooks = files::ui::hooksFor(context, fx);
  hooks.inform = [&informed](const QString& text) { informed.push_back(text); };
  fx->setFileCommandHooks(hooks);
  fx->selectBus(0);
  const auto* mix = fx->row(EffectBlock::Reverb, " Reverb Mix");
  ASSERT_NE(mix, nullptr);
  mix->slider->setValue(42);
  clock.advance(Millis(200));
  const auto saved = home.path() / "edited.qfx";
  chooser.answer = saved;
  fx->saveFxFile();
  std::ifstream in(saved, std::ios::binary);
  const SysexString file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(file.size(), kEffectsDumpLength);
  EXPECT_EQ(valueIn(file, 0, "Reverb: Reverb Mix"), 42);

  // A file that is not an 83-byte effects dump changes nothing and says so.
  const auto wrong = home.path() / "short.qfx";
  std::ofstream(wrong, std::ios::binary) << file.substr(0, 82);
  fx->action("&Initilize FX")->trigger();
  clock.advance(Millis(200));
  const SysexString held = qs().effectsEditBuffer(0);
  chooser.answer = wrong;
  fx->loadFxFile();
  clock.advance(Millis(200));
  ASSERT_EQ(informed.size(), 1u);
  EXPECT_TRUE(informed[0].contains("Nothing was changed"));
  EXPECT_EQ(qs().effectsEditBuffer(0), held);
  EXPECT_EQ(chooser.titles.back(), "Load Single Effect");

  // The saved file loads back into the edit buffer and the window.
  chooser.answer = saved;
  fx->loadFxFile();
  clock.advance(Millis(200));
  EXPECT_EQ(valueIn(qs().effectsEditBuffer(0), 0, "Reverb: Reverb Mix"), 42);
  EXPECT_EQ(fx->row(EffectBlock::Reverb, " Reverb Mix")->slider->value(), 42);

  // "Copy Effect": entry 5 asks for user effect 5, which then sounds.
  fx->copyEffectFrom();
  CopyEffectWindow* copy = fx->copyEffectWindow();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->list()->topLevelItemCount(), 128);
  EXPECT_TRUE(copy->list()->topLevelItem(5)->text(1).endsWith("- FX"));
  copy->copyFrom(5);
  clock.advance(Millis(1000));
  EXPECT_EQ(dataOf(qs().effectsEditBuffer(0)), dataOf(qs().userEffects(5)));
  EXPECT_EQ(dataOf(state.effects.Message), dataOf(qs().userEffects(5)));
  EXPECT_EQ(fx->configurationList()->currentIndex(), state.effects.Configuration);
}

}  // namespace
}  // namespace vantor
