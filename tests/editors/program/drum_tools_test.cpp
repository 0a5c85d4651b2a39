// The drum editor's tools against the built-in instrument: the "Drum" pop-up
// (copy, paste and initialise a drum tone: the drum select first, then the 13
// values in their order, one undo step), the audition buttons and key labels,
// the status line texts, value-label cycling, "Show Voice Names" and "Show All
// Drums"; and the journey of choosing waves, zones and drums, writing the
// program to a user slot and fetching it back, on a QS6 and a QS4.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_services.h"
#include "app/main_window.h"
#include "editors/program/program_panel.h"
#include "editors/program/controls/value_control.h"
#include "editors/program/drum_editor.h"
#include "editors/program/keyboard_zones_window.h"
#include "editors/program/program_satellites.h"
#include "editors/program/wave_select_window.h"
#include "satellite_stand.h"

namespace vantor {
namespace {

using test::Edit;

// The event lands at (2, 2). A press carries the button in both fields, and a release carries no
// held buttons.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
  const QPointF at(2, 2);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// An enter event stands for the pointer arriving over the widget, which is what sets the status
// lines.
void hover(QWidget* w) {
  const QPointF at(1, 1);
  QEnterEvent e(at, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &e);
}

QAction* item(QMenu* menu, int index) { return menu->actions().at(index); }

class DrumToolsTest : public test::SatelliteStand {
 protected:
  // The short messages (notes) sent since the last look, as bytes.
  std::vector<std::vector<int>> sentNotes() {
    // Each message the backend recorded becomes a list of byte values. The record is then emptied,
    // so every call returns only what came since the previous call.
    std::vector<std::vector<int>> out;
    for (const SysexString& m : backend->sent) {
      std::vector<int> bytes;
      for (unsigned char c : m) bytes.push_back(c);
      out.push_back(bytes);
    }
    backend->sent.clear();
    return out;
  }
  // s is the sound index and k the 0-based drum index in the state's program.
  DrumRecord& drum(int s, int k) { return sound(s).Drum[static_cast<std::size_t>(k)]; }
};

// The 13 values of a drum tone, in the order they go out, at (function, pot) of page 0.
struct ToneField {
  const char* name;
  int function, pot;
};
// Paste and initialise are expected to send the fields in exactly this order, each as page 0 at
// this function and pot. Note and NoteRange are absent because a tone does not include them.
constexpr ToneField kToneOrder[] = {
    {"DrumGroup", 0, 0}, {"DrumNumber", 0, 2},    {"Level", 1, 0},          {"Pan", 1, 1},
    {"FxLevel", 2, 0},   {"Pitch", 3, 0},         {"PitchVelocity", 3, 1},  {"FilterVelocity", 4, 0},
    {"AmpDecay", 8, 0},  {"Output", 1, 2},        {"FxBus", 2, 1},          {"VelCurve", 5, 0},
    {"MuteGroup", 8, 1},
};

// The field is looked up by name and read from the record. A name not in the table would
// dereference a null result.
int toneValue(const DrumRecord& d, const char* name) { return findDrumField(name)->get(d); }

TEST_F(DrumToolsTest, PastingOrInitialisingADrumToneSendsTheSelectThenThirteenValuesAsOneStep) {
  start(0, true);
  DrumListWindow list(context, 0);
  // Distinct values in the drum copied, so a field sent from the wrong place
  // shows; drum 10 with other values, so initialising it changes them.
  const std::pair<const char*, int> values[] = {
      {"DrumGroup", 1}, {"DrumNumber", 4}, {"Level", 27},   {"Pan", 5},       {"FxLevel", 40},
      {"Pitch", -7},    {"PitchVelocity", 6}, {"FilterVelocity", 2}, {"AmpDecay", 112}, {"Output", 1},
      {"FxBus", 3},     {"VelCurve", 11}, {"MuteGroup", 2}, {"Note", 50},     {"NoteRange", 3}};
  for (const auto& [name, value] : values) {
    // Drum index 1 gets distinct values, so a field taken from the wrong place shows. Drum index 9
    // gets 2 where drum 1 has 1 and 1 elsewhere, so it differs in every field and initialising it
    // to 0 changes each one.
    edits->path().set(EditField::programDrum(0, 1, *findDrumField(name)), value);
    edits->path().set(EditField::programDrum(0, 9, *findDrumField(name)), value == 1 ? 2 : 1);
  }
  const DrumRecord from = drum(0, 1);
  // This discards the edits made by the setup, so the copy step is judged on its own.
  sentEdits();
  list.copyDrumTone(1);
  ASSERT_TRUE(state.clipboards.drumTone.has_value());
  EXPECT_EQ(state.clipboards.drumToneName, list.namePanel(1)->text().toStdString());
  EXPECT_TRUE(sentEdits().empty()) << "copying sends nothing";

  const struct {
    const char* what;
    int target;
    bool initialise;
  } cases[] = {
      {"paste onto drum 7", 6, false},
      {"paste onto the drum copied (every value goes out again)", 1, false},
      {"initialise drum 10", 9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRecord before = instrumentProgram();
    const DrumRecord untouched = drum(0, c.target);
    const std::size_t steps = edits->path().undoCount();
    if (c.initialise)
      list.initializeDrumTone(c.target);
    else
      list.pasteDrumTone(c.target);
    // The drum select (function 8, pot 3, value the target drum index) must go out before the 13
    // tone values, so the instrument applies them to the right drum.
    std::vector<Edit> expected = {{8, 0, 0, 3, c.target}};
    for (const ToneField& f : kToneOrder)
      expected.push_back({f.function, 0, 0, f.pot, c.initialise ? 0 : toneValue(from, f.name)});
    EXPECT_EQ(sentEdits(), expected);
    for (const ToneField& f : kToneOrder)
      EXPECT_EQ(toneValue(drum(0, c.target), f.name), c.initialise ? 0 : toneValue(from, f.name)) << f.name;
    EXPECT_EQ(drum(0, c.target).Note, untouched.Note) << "the note is no part of a tone";
    EXPECT_EQ(drum(0, c.target).NoteRange, untouched.NoteRange);
    const DrumRecord onInstrument = instrumentProgram().Sound[0].Drum[static_cast<std::size_t>(c.target)];
    for (const ToneField& f : kToneOrder)
      EXPECT_EQ(toneValue(onInstrument, f.name), toneValue(drum(0, c.target), f.name)) << f.name;
    EXPECT_EQ(list.valuePanel(c.target, 10)->text(), drumValueText("AmpDecay", drum(0, c.target).AmpDecay))
        << "the list shows the new values";
    EXPECT_EQ(list.namePanel(c.target)->text(), drumNameText(context, drum(0, c.target)));

    // Pasting onto its own source writes values it already holds. Every edit still goes out, but
    // there is no undo step.
    if (c.target == 1) continue;  // nothing changed: no step to undo
    EXPECT_EQ(edits->path().undoCount(), steps + 1) << "one undo step";
    // One undo must restore every tone field both on the instrument and in the state.
    ASSERT_EQ(edits->path().undo(), EditOutcome::Done);
    const DrumRecord back = instrumentProgram().Sound[0].Drum[static_cast<std::size_t>(c.target)];
    for (const ToneField& f : kToneOrder) {
      EXPECT_EQ(toneValue(back, f.name), toneValue(before.Sound[0].Drum[static_cast<std::size_t>(c.target)], f.name))
          << f.name << " after undo";
      EXPECT_EQ(toneValue(drum(0, c.target), f.name), toneValue(untouched, f.name)) << f.name << " after undo";
    }
    sentEdits();
  }
}

TEST_F(DrumToolsTest, TheDrumMenuEnablesItsItemsAsTheSoundAndClipboardStand) {
  start(0, true);
  const struct {
    const char* what;
    bool drumSound, copied;
    bool copy, paste, init, gang;
  } cases[] = {
      {"drum sound, nothing copied", true, false, true, false, true, true},
      {"drum sound, a tone copied", true, true, true, true, true, true},
      {"keyboard sound, a tone copied", false, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state.clipboards.drumTone.reset();
    state.clipboards.drumToneName.clear();
    sound(0).DrumMode = c.drumSound ? 1 : 0;
    DrumListWindow list(context, 0);
    // Copying needs a drum sound, so drum mode is set for the copy and then put back to the case's
    // own value.
    if (c.copied) {
      sound(0).DrumMode = 1;
      list.copyDrumTone(3);
      sound(0).DrumMode = c.drumSound ? 1 : 0;
    }
    QMenu* menu = list.drumMenu(4);
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(item(menu, 0)->text(), "&Copy Single Drum Tone");
    // Once a tone is copied, the Paste item names the source drum by its name panel text.
    EXPECT_EQ(item(menu, 1)->text(), c.copied ? "&Paste " + list.namePanel(3)->text() : "&Paste Single Drum Tone");
    EXPECT_EQ(item(menu, 2)->text(), "&Initialize Drum Tone");
    EXPECT_EQ(item(menu, 3)->text(), "Gang Drum Edit");
    EXPECT_EQ(item(menu, 0)->isEnabled(), c.copy);
    EXPECT_EQ(item(menu, 1)->isEnabled(), c.paste);
    EXPECT_EQ(item(menu, 2)->isEnabled(), c.init);
    EXPECT_EQ(item(menu, 3)->isEnabled(), c.gang);
    if (!c.drumSound) {
      // In a keyboard sound, pasting is refused and sends nothing.
      list.pasteDrumTone(2);
      EXPECT_TRUE(sentEdits().empty()) << "no tone goes into a keyboard sound";
    }
  }
  sound(0).DrumMode = 1;
}

// The tone stays copied when its drum list closes, and goes into another drum sound.
TEST_F(DrumToolsTest, ACopiedToneOutlivesItsWindow) {
  start(0, true);
  // Sound index 2 becomes a drum sound through the edit path, so it can have a drum list of its
  // own.
  edits->path().set(EditField::programSound(2, *findKeyboardField("DrumMode")), 1);
  {
    DrumListWindow first(context, 0);
    first.copyDrumTone(0);
    // The window is closed here and destroyed at the end of the scope. The tone lives on in
    // state.clipboards, not in the window.
    first.close();
  }
  const DrumRecord copied = drum(0, 0);
  DrumListWindow other(context, 2);
  EXPECT_TRUE(other.drumMenu(5)->actions().at(1)->isEnabled());
  sentEdits();
  other.drumMenu(5)->actions().at(1)->trigger();
  const std::vector<Edit> sent = sentEdits();
  // 14 edits means the drum select plus the 13 tone values. The select names sound index 2 and
  // drum index 5.
  ASSERT_EQ(sent.size(), 14u);
  EXPECT_EQ(sent.front(), (Edit{8, 2, 0, 3, 5}));
  EXPECT_EQ(drum(2, 5).DrumGroup, copied.DrumGroup);
  EXPECT_EQ(drum(2, 5).Level, copied.Level);
  EXPECT_EQ(instrumentProgram().Sound[2].Drum[5].Level, copied.Level);
}

// Each audition sounds the drum's note while held: a note-on at the press, its note-off at the release.
TEST_F(DrumToolsTest, AuditionsSoundTheDrumsNoteWhileHeld) {
  start(0, true);
  state.editChannel = 0;
  state.settings.transmitChannel = 5;
  state.playVelocity = 90;
  DrumListWindow list(context, 0);
  list.nameClicked(4);     // the voice window on drum 5
  list.valueClicked(2);    // the single drum window on drum 3
  list.openGang();
  sentNotes();
  DrumWindow* single = list.drumWindow();
  DrumVoiceWindow* voice = list.voiceWindow();
  DrumGangWindow* gang = list.gangWindow();
  ASSERT_TRUE(single && voice && gang);
  // Drum k plays note 40 + k, so the note heard tells which drum sounded: drum 8 plays 47.
  for (int k = 0; k < kDrumCount; ++k) drum(0, k).Note = static_cast<std::int16_t>(40 + k);

  const struct {
    const char* what;
    QWidget* widget;
    Qt::MouseButton button;
    int channel, note;
  } cases[] = {
      {"drum list, drum 8", list.auditionButton(7), Qt::LeftButton, 0, 47},
      {"drum list, right button", list.auditionButton(0), Qt::RightButton, 0, 40},
      {"single drum window", single->auditionButton(), Qt::LeftButton, 0, 42},
      {"single drum window, right button: the transmit channel", single->auditionButton(), Qt::RightButton, 5, 42},
      {"gang key label of drum 10", gang->keyLabel(9), Qt::LeftButton, 0, 49},
      {"voice window", voice->auditionButton(), Qt::LeftButton, 0, 44},
      {"voice window, right button on the groups", voice->groupList()->viewport(), Qt::RightButton, 0, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mouse(c.widget, QEvent::MouseButtonPress, c.button);
    // A press sends a note-on (0x90 plus the channel) at playVelocity 90. Only the right button on
    // the single drum window uses the transmit channel 5; every other case uses the edit channel
    // 0.
    EXPECT_EQ(sentNotes(), (std::vector<std::vector<int>>{{0x90 + c.channel, c.note, 90}}));
    // The clock is advanced so the simulated instrument receives the message before it is asked
    // what is sounding.
    clock.advance(Millis(5));
    EXPECT_EQ(instrument->instrument().soundingNotes().count({c.channel, c.note}), 1u);
    mouse(c.widget, QEvent::MouseButtonRelease, c.button);
    EXPECT_EQ(sentNotes(), (std::vector<std::vector<int>>{{0x80 + c.channel, c.note, 0}}));
    clock.advance(Millis(5));
    EXPECT_TRUE(instrument->instrument().soundingNotes().empty());
  }
  // Neither the left button on the groups nor the right one on the voices sounds.
  mouse(voice->voiceList()->viewport(), QEvent::MouseButtonPress, Qt::RightButton);
  mouse(voice->voiceList()->viewport(), QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_TRUE(sentNotes().empty());
}

TEST_F(DrumToolsTest, TheStatusLinesDescribeWhatTheMouseIsOver) {
  start(0, true);
  DrumListWindow list(context, 0);
  list.openGang();
  DrumGangWindow* gang = list.gangWindow();
  // The gang key label for drum index 3 names that drum's note, so the expected text is built the
  // same way.
  const std::string key = noteName(drum(0, 3).Note);
  const struct {
    QWidget* widget;
    QStatusBar* line;
    std::string text;
  } cases[] = {
      {list.namePanel(2), list.statusLine(),
       "Drum 3 - Voice Assignment  (Group / Voice). Click Right Mouse to Copy/Paste Drum Tone or Gang Edit."},
      {list.valuePanel(0, 0), list.statusLine(), "Drum 1 - Level Setting"},
      {list.valuePanel(9, 12), list.statusLine(), "Drum 10 - Note Range Assignment of the Drum (0 -3.). "},
      {list.valuePanel(4, 7), list.statusLine(), "Drum 5 - Filter Modulation with Velocity. Brightness Control."},
      {list.valuePanel(4, 8), list.statusLine(), "Drum 5 - Velocity Curve to Control Dynamics of the Drum"},
      {list.enableBox(2), list.statusLine(), "Sound Enable. Master switch ON/OFF for Sound 3"},
      {list.auditionButton(6), list.statusLine(), "Click to Audition Drum 7"},
      {gang->keyLabel(3), gang->statusLine(), "Click on Value Panel To Audit Drum Key: " + key},
      {gang->parameterList(), gang->statusLine(), "Select Drum Parameter"},
  };
  for (const auto& c : cases) {
    hover(c.widget);
    EXPECT_EQ(c.line->currentMessage().toStdString(), c.text);
  }
  // A click on the gang window's status bar empties its message.
  mouse(gang->statusLine(), QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_TRUE(gang->statusLine()->currentMessage().isEmpty()) << "a click clears the gang window's status line";
}

TEST_F(DrumToolsTest, ValueLabelsStepTheirSlidersThroughMinimumMiddleAndMaximum) {
  start(0, true);
  DrumListWindow list(context, 0);
  list.valueClicked(2);
  DrumWindow* single = list.drumWindow();
  drum(0, 2).Level = 0;
  drum(0, 2).Pitch = 5;
  single->fill();
  sentEdits();
  // Level 0..31: 0 -> 15 -> 31 -> 0. Pitch -48..48 from 5: -> -48 -> 0.
  single->valueBoxClicked(0);
  single->valueBoxClicked(0);
  single->valueBoxClicked(0);
  single->valueBoxClicked(3);
  single->valueBoxClicked(3);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{1, 0, 0, 0, 15}, {1, 0, 0, 0, 31}, {1, 0, 0, 0, 0},
                                             {3, 0, 0, 0, -48}, {3, 0, 0, 0, 0}}));
  EXPECT_EQ(single->sliderValue(3)->text(), "0");

  // A gang label steps its own drum, selected first.
  list.openGang();
  DrumGangWindow* gang = list.gangWindow();
  gang->chooseParameter(4);  // Pitch Vel Mod 0..7
  drum(0, 8).PitchVelocity = 7;
  // Choosing the parameter again makes the gang window reread drum index 8's Pitch Vel Mod, now 7.
  // At Max the click goes to Min, with the drum select sent first.
  gang->chooseParameter(4);
  gang->valueLabelClicked(8);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{8, 0, 0, 3, 8}, {3, 0, 0, 1, 0}}));
  EXPECT_EQ(instrumentProgram().Sound[0].Drum[8].PitchVelocity, 0);
}

TEST_F(DrumToolsTest, ShowVoiceNamesOpensTheWaveNamesWindow) {
  start(0, true);
  ProgramSatellites satellites(context, nullptr);
  int opened = 0;
  satellites.openWaveSelection(1);
  satellites.openDrumEditor(0);
  // Given after the windows were made: they follow.
  satellites.setVoiceNames([&opened] { ++opened; });
  satellites.drumEditor(0)->nameClicked(0);
  const int selected = satellites.waveSelection()->waveList()->currentRow();
  for (QMenu* menu : {satellites.waveSelection()->waveMenu(), satellites.drumEditor(0)->voiceWindow()->voiceMenu()}) {
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(item(menu, 0)->text(), "Show Voice Names");
    item(menu, 0)->trigger();
  }
  EXPECT_EQ(opened, 2);
  // The right button leaves the wave list's selection as it was.
  mouse(satellites.waveSelection()->waveList()->viewport(), QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(satellites.waveSelection()->waveList()->currentRow(), selected);
  // The name click may send a drum select, but the right-button press must add nothing.
  EXPECT_TRUE(sentEdits().size() <= 1u) << "at most the drum select of the name click";
}

TEST_F(DrumToolsTest, ShowAllDrumsOpensADrumListForEveryDrumSound) {
  start(0, true);
  edits->path().set(EditField::programSound(2, *findKeyboardField("DrumMode")), 1);
  MainWindow main(context);
  auto* panel = new ProgramPanel(context, state.program);
  main.setProgramPanel(panel);
  MainWindowLink link(main, context);
  ProgramSatellites satellites(context, panel);
  joinProgramSatellites(main, satellites, [] {});
  panel->Show_Program();
  sentEdits();
  QAction* all = main.action(MainCommand::ShowAllDrums);
  ASSERT_TRUE(all->isEnabled());
  all->trigger();
  ASSERT_TRUE(all->isChecked());
  EXPECT_TRUE(satellites.showAllDrums());
  for (int s = 0; s < kSoundCount; ++s) {
    const bool drums = sound(s).DrumMode != 0;
    // Show All Drums gives a drum list to exactly the sounds in drum mode and none to the others.
    ASSERT_EQ(satellites.drumEditor(s) != nullptr, drums) << s;
    if (!drums) continue;
    EXPECT_TRUE(satellites.drumEditor(s)->isVisible());
    EXPECT_EQ(satellites.drumEditor(s)->windowTitle(), QString("Drum Edit: Sound %1").arg(s + 1));
  }
  // Each list works on its own sound: activating sound 3's makes it the current sound.
  state.currentSound = 0;
  // Filling a sound's list makes that sound current, and neither this nor the opening sends any
  // edit.
  satellites.drumEditor(2)->fill();
  EXPECT_EQ(state.currentSound, 2);
  EXPECT_TRUE(sentEdits().empty()) << "opening and filling send nothing";
  all->trigger();
  EXPECT_FALSE(satellites.showAllDrums());
}

// ------------------------------------------------------------------ journey

// A new user's road: choose a wave and a zone for a keyboard sound and edit
// the drums of a drum sound (single window, gang, voice window, a pasted
// tone), write the program to a user slot, load another program, fetch the
// slot back: the fetched program holds every change. On a QS6 and a QS4,
// each offering its own model's wave groups.
TEST_F(DrumToolsTest, JourneyEditWavesZonesAndDrumsWriteToAUserSlotAndFetchItBack) {
  std::vector<QStringList> groupsOffered;
  // Models 2 and 4 are tried so the wave groups on offer can be compared between them.
  for (int model : {2, 4}) {  // "QS6", "QS4 - S4plus"
    SCOPED_TRACE(model);
    start(model, true);
    MainWindow main(context);
    auto* panel = new ProgramPanel(context, state.program);
    main.setProgramPanel(panel);
    MainWindowLink link(main, context);
    ProgramSatellites satellites(context, panel);
    joinProgramSatellites(main, satellites, [] {});
    panel->Show_Program();

    // The wave of sound 2, from the model's own groups.
    emit panel->column(1).sndgrp->clicked();
    WaveSelectWindow* waves = satellites.waveSelection();
    ASSERT_NE(waves, nullptr);
    QStringList offered;
    for (int row = 0; row < waves->groupList()->count(); ++row) offered << waves->groupList()->item(row)->text();
    QStringList expected;
    for (int g : tables.waveGroupsWithNames()) expected << QString::fromLatin1(tables.groupName(g).c_str());
    EXPECT_EQ(offered, expected) << "the model's groups with a wave list";
    groupsOffered.push_back(offered);
    // A group other than the sound's current one makes the change visible in the fetched program.
    const int group = otherGroup(sound(1).WaveGroup);
    const int groupRow = static_cast<int>(offered.indexOf(QString::fromLatin1(tables.groupName(group).c_str())));
    ASSERT_GE(groupRow, 0);
    emit waves->groupList()->itemClicked(waves->groupList()->item(groupRow));
    emit waves->waveList()->itemClicked(waves->waveList()->item(4));

    // The zone of sound 2.
    emit panel->column(1).sndkbd->clicked();
    KeyboardZonesWindow* zones = satellites.keyboardZones();
    ASSERT_NE(zones, nullptr);
    zones->row(1).vts->setValue(84);
    zones->row(1).vbs->setValue(30);

    // The drums of sound 1.
    emit panel->column(0).sngedit->clicked();
    DrumListWindow* list = satellites.drumEditor(0);
    ASSERT_NE(list, nullptr);
    emit list->valuePanel(3, 0)->clicked();
    // The level becomes 9, or 10 if it is already 9, so the edit always changes something.
    list->drumWindow()->slider(0)->setValue(drum(0, 3).Level == 9 ? 10 : 9);
    list->drumWindow()->noteList()->activated(38);
    list->openGang();
    list->gangWindow()->chooseParameter(3);  // Pitch
    // With Pitch chosen, gang slider 6 sets drum index 6's pitch.
    list->gangWindow()->slider(6)->setValue(-12);
    list->nameClicked(8);
    DrumVoiceWindow* voice = list->voiceWindow();
    const int drumGroup = tables.drumGroupsWithNames().back();
    voice->chooseGroup(drumGroup);
    // Voice 2 is chosen, or the group's last voice when the group has fewer.
    voice->chooseVoice(std::min(2, tables.drumCount(drumGroup) - 1));
    // The copy comes after drum index 3's edits, so the pasted tone carries the edited level and
    // pitch changes.
    list->copyDrumTone(3);
    list->pasteDrumTone(0);
    // This snapshot holds every edit and is what the fetched program is compared against.
    const ProgramRecord edited = state.program;

    // Written to user slot 20, another program loaded, the slot fetched back.
    transfers->writeProgram(20, std::nullopt);
    // The second lets the write finish before the test checks the slot holds a program dump of
    // full length.
    clock.advance(Millis(1000));
    ASSERT_EQ(instrument->instrument().userProgram(20).size(), midi::kProgramDumpLength);
    transfers->selectProgram(1, test::findPreset(instrument->instrument()));
    clock.advance(Millis(1000));
    // Sound 1 leaving drum mode shows that a different program replaced the edited one before the
    // fetch.
    ASSERT_EQ(state.program.Sound[0].DrumMode, 0) << "another program is loaded";
    transfers->selectProgram(0, 20);
    clock.advance(Millis(1000));
    const ProgramRecord& fetched = state.program;

    EXPECT_EQ(fetched.Sound[1].WaveGroup, group);
    EXPECT_EQ(fetched.Sound[1].WaveNumber, 4);
    EXPECT_EQ(fetched.Sound[1].KeyLow, 30);
    EXPECT_EQ(fetched.Sound[1].KeyHigh, 84);
    EXPECT_EQ(fetched.Sound[0].DrumMode, 1);
    const auto& d = fetched.Sound[0].Drum;
    EXPECT_EQ(d[3].Level, edited.Sound[0].Drum[3].Level);
    EXPECT_EQ(d[3].Note, 38);
    EXPECT_EQ(d[6].Pitch, -12);
    EXPECT_EQ(d[8].DrumGroup, drumGroup);
    EXPECT_EQ(d[8].DrumNumber, std::min(2, tables.drumCount(drumGroup) - 1));
    for (const ToneField& f : kToneOrder)
      EXPECT_EQ(toneValue(d[0], f.name), toneValue(edited.Sound[0].Drum[3], f.name)) << "pasted " << f.name;
    // The paste copies a tone only, so drum index 0 keeps its own note.
    EXPECT_EQ(d[0].Note, edited.Sound[0].Drum[0].Note);
    // The windows show the fetched program.
    EXPECT_EQ(list->valuePanel(6, 5)->text(), drumValueText("Pitch", -12));
    EXPECT_EQ(panel->column(1).sndgrp->text().toStdString(), " " + tables.waveName(group, 4));
  }
  ASSERT_EQ(groupsOffered.size(), 2u);
  // The two models must not offer identical wave group lists.
  EXPECT_NE(groupsOffered[0], groupsOffered[1]) << "a QS6 and a QS4 offer different wave groups";
}

}  // namespace
}  // namespace vantor
