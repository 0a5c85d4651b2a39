// The wave select, keyboard zone and drum windows against the built-in
// instrument: every choice sends exactly its fields' edit messages (a drum
// select before a drum's first edit), filling sends nothing, zone limits never
// cross, notes captured from the MIDI inputs set a zone, and undo puts the
// instrument's edit buffer back.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>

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
using ProgramSatelliteTest = test::SatelliteStand;

// ------------------------------------------------------------------ wave select

TEST_F(ProgramSatelliteTest, WaveSelectShowsTheSoundsWaveAndOffersOnlyGroupsWithAList) {
  // start(model) rebuilds the stand for each model, so the group list is checked against that
  // model's tables every time.
  for (int model : {0, 2, 4}) {  // QS8 family, QS6, QS4
    SCOPED_TRACE(model);
    start(model);
    WaveSelectWindow window(context);
    window.showSound(1);
    EXPECT_EQ(window.windowTitle(), "WAVE SELECT (Sound 2)");
    // Only groups with named waves are offered. Each row stores its group number under
    // Qt::UserRole, and every offered group must have at least one wave.
    const std::vector<int> offered = tables.waveGroupsWithNames();
    ASSERT_EQ(window.groupList()->count(), static_cast<int>(offered.size()));
    for (int row = 0; row < window.groupList()->count(); ++row)
      EXPECT_GT(tables.waveCount(window.groupList()->item(row)->data(Qt::UserRole).toInt()), 0);
    const SoundRecord& s = sound(1);
    ASSERT_NE(window.groupList()->currentItem(), nullptr);
    // The current group row matches the sound's WaveGroup, and the wave list's row number equals
    // WaveNumber.
    EXPECT_EQ(window.groupList()->currentItem()->data(Qt::UserRole).toInt(), s.WaveGroup);
    EXPECT_EQ(window.waveList()->count(), tables.waveCount(s.WaveGroup));
    EXPECT_EQ(window.waveList()->currentRow(), s.WaveNumber);
    EXPECT_EQ(window.waveList()->currentItem()->text().toStdString(), tables.waveName(s.WaveGroup, s.WaveNumber));
    EXPECT_TRUE(sentEdits().empty()) << "filling sent something";
  }
}

TEST_F(ProgramSatelliteTest, AGroupGoesOutAtOnceAndTheWaveAfterItIsTheSameUndoStep) {
  start();
  WaveSelectWindow window(context);
  window.showSound(1);
  // The old group and wave are kept to check that one undo brings back both.
  const int oldGroup = sound(1).WaveGroup, oldWave = sound(1).WaveNumber;
  const int group = otherGroup(oldGroup);
  const std::size_t undoBefore = edits->path().undoCount();

  // Choosing a group sends it at once, before any wave is picked, and refills the wave list for
  // that group.
  window.chooseGroup(group);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 1, 0, 0, group}})) << "the group, before any wave";
  EXPECT_EQ(window.waveList()->count(), tables.waveCount(group));
  // Only the wave goes out now. Both the local sound and the instrument's program then hold the
  // new group and wave.
  window.chooseWave(5);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 1, 0, 2, 5}}));
  EXPECT_EQ(sound(1).WaveGroup, group);
  EXPECT_EQ(sound(1).WaveNumber, 5);
  EXPECT_EQ(instrumentProgram().Sound[1].WaveGroup, group);
  EXPECT_EQ(instrumentProgram().Sound[1].WaveNumber, 5);
  EXPECT_EQ(edits->path().undoCount(), undoBefore + 1) << "group and wave are one step";

  // A single undo restores group and wave in the record, in the window's lists and on the
  // instrument.
  ASSERT_EQ(edits->path().undo(), EditOutcome::Done);
  EXPECT_EQ(sound(1).WaveGroup, oldGroup);
  EXPECT_EQ(sound(1).WaveNumber, oldWave);
  EXPECT_EQ(window.groupList()->currentItem()->data(Qt::UserRole).toInt(), oldGroup) << "the window follows undo";
  EXPECT_EQ(window.waveList()->currentRow(), oldWave);
  EXPECT_EQ(instrumentProgram().Sound[1].WaveGroup, oldGroup);
  EXPECT_EQ(instrumentProgram().Sound[1].WaveNumber, oldWave);
}

TEST_F(ProgramSatelliteTest, RevertChoosesTheGroupAndWaveOfActivation) {
  start();
  WaveSelectWindow window(context);
  window.showSound(0);
  const int oldGroup = sound(0).WaveGroup, oldWave = sound(0).WaveNumber;
  const int group = otherGroup(oldGroup);
  window.chooseGroup(group);
  window.chooseWave(1);
  // This call reads and discards the messages sent so far, so the comparison after revert sees
  // only revert's messages.
  sentEdits();
  // revert returns to the group and wave that sound 1 (index 0) had when showSound was called,
  // sending the group first and then the wave.
  window.revert();
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 0, 0, 0, oldGroup}, {0, 0, 0, 2, oldWave}}));
  EXPECT_EQ(instrumentProgram().Sound[0].WaveGroup, oldGroup);
  EXPECT_EQ(instrumentProgram().Sound[0].WaveNumber, oldWave);
}

// A record whose group or wave lies outside the lists shows nothing there and sends nothing.
TEST_F(ProgramSatelliteTest, AGroupOrWaveOutsideTheListsShowsNothing) {
  start();
  WaveSelectWindow window(context);
  int unnamed = -1;
  // This picks the last group with an empty wave list. If every group has names, unnamed stays -1
  // and its case is skipped below.
  for (int g = 0; g < names::kWaveGroupCount; ++g)
    if (tables.waveCount(g) == 0) unnamed = g;
  const struct { int group, wave; bool groupShown; } cases[] = {
      {sound(0).WaveGroup, 127, true},   // wave beyond the group's list
      {unnamed, 0, false},               // a group without a list
      {60, 300, false},                  // a group number beyond the tables
  };
  for (const auto& c : cases) {
    if (c.group < 0) continue;
    sound(0).WaveGroup = static_cast<std::int16_t>(c.group);
    sound(0).WaveNumber = static_cast<std::int16_t>(c.wave);
    window.showSound(0);
    EXPECT_EQ(window.groupList()->currentItem() != nullptr, c.groupShown) << c.group;
    // A wave number at or past the group's count must leave no wave row current.
    if (tables.waveCount(c.group) <= c.wave) EXPECT_EQ(window.waveList()->currentItem(), nullptr) << c.group;
    window.chooseWave(c.wave);  // a position beyond the list does nothing
    EXPECT_TRUE(sentEdits().empty()) << c.group;
  }
}

// ------------------------------------------------------------------ keyboard zones

TEST_F(ProgramSatelliteTest, ZoneLimitsNeverCrossAndBothGoOut) {
  start();
  KeyboardZonesWindow window(context);
  // When a moved limit would cross the other one, the other limit is sent first and moved onto the
  // same note, so low never exceeds high. Moving low to 72 with high at 60 sends high 72, then low
  // 72.
  const struct {
    const char* what;
    int low, high;  // the zone before
    bool lowBar;    // the low or the high scroll bar moves
    int to;
    std::vector<Edit> sent;
    int newLow, newHigh;
  } cases[] = {
      {"low within", 36, 96, true, 48, {{6, 2, 0, 0, 48}}, 48, 96},
      {"low above high", 36, 60, true, 72, {{6, 2, 0, 1, 72}, {6, 2, 0, 0, 72}}, 72, 72},
      {"high within", 36, 96, false, 84, {{6, 2, 0, 1, 84}}, 36, 84},
      {"high below low", 36, 60, false, 24, {{6, 2, 0, 0, 24}, {6, 2, 0, 1, 24}}, 24, 24},
      {"low to note 0", 10, 60, true, 0, {{6, 2, 0, 0, 0}}, 0, 60},
  };
  for (const auto& c : cases) {
    // Each case resets sound 3 (index 2) to keyboard mode with the case's zone and refills the
    // window without sending.
    sound(2).DrumMode = 0;
    sound(2).KeyLow = static_cast<std::int16_t>(c.low);
    sound(2).KeyHigh = static_cast<std::int16_t>(c.high);
    window.refresh();
    EXPECT_TRUE(sentEdits().empty()) << c.what << ": filling sent something";
    // vbs is the low-limit bar and vts the high-limit bar; lowBar picks which one the case moves.
    const auto& r = window.row(2);
    (c.lowBar ? r.vbs : r.vts)->setValue(c.to);
    EXPECT_EQ(sentEdits(), c.sent) << c.what;
    EXPECT_EQ(sound(2).KeyLow, c.newLow) << c.what;
    EXPECT_EQ(sound(2).KeyHigh, c.newHigh) << c.what;
    EXPECT_EQ(r.vbs->value(), c.newLow) << c.what;
    EXPECT_EQ(r.vts->value(), c.newHigh) << c.what;
    EXPECT_EQ(r.bp->text().toStdString(), noteName(c.newLow)) << c.what;
    EXPECT_EQ(r.tp->text().toStdString(), noteName(c.newHigh)) << c.what;
    // Moving a bar of a row also selects that row.
    EXPECT_EQ(window.selectedRow(), 2) << c.what;
  }
  // The last case leaves low at note 0, which shows as "C-2".
  EXPECT_EQ(window.row(2).bp->text(), "C-2");
}

TEST_F(ProgramSatelliteTest, TwoCapturedNotesSetTheSelectedZoneAndNoteZeroCounts) {
  start();
  ProgramSatellites satellites(context, nullptr);
  // Opening the zones for sound index 1 selects row 1, so captured notes go to that sound.
  satellites.openKeyboardZones(1);
  KeyboardZonesWindow& window = *satellites.keyboardZones();
  EXPECT_EQ(window.selectedRow(), 1);
  // Ticking capture routes incoming notes to the program zone window. The host's zoneNote callback
  // then delivers them as (first argument, note, velocity).
  window.captureBox()->setChecked(true);
  EXPECT_EQ(host->noteRoute(), midi::NoteRoute::ProgramZoneWindow);
  const auto& zoneNote = host->events().zoneNote;
  ASSERT_TRUE(zoneNote);

  const struct { int first, second, low, high; } cases[] = {
      {64, 60, 60, 64},  // E3 then C3
      {0, 12, 0, 12},    // note 0 is a note
      {50, 50, 50, 50},
  };
  for (const auto& c : cases) {
    // Only note-ons with velocity above 0 count. The second counted note completes the zone,
    // ordered low to high: 64 then 60 gives 60 to 64, and 50 twice gives a one-note zone.
    zoneNote(1, c.first, 100);
    zoneNote(1, c.first + 1, 0);  // a note-on of velocity 0 is a note-off
    EXPECT_TRUE(sentEdits().empty()) << "one note sets nothing";
    zoneNote(1, c.second, 90);
    EXPECT_EQ(sound(1).KeyLow, c.low);
    EXPECT_EQ(sound(1).KeyHigh, c.high);
    // The hint shows the number and velocity of the note that completed the zone.
    EXPECT_EQ(window.hint()->text(), QString(" Note No. %1. Velocity - 90").arg(c.second));
    const ProgramRecord p = instrumentProgram();
    EXPECT_EQ(p.Sound[1].KeyLow, c.low);
    EXPECT_EQ(p.Sound[1].KeyHigh, c.high);
    // This discards the case's messages so the next case starts from an empty list.
    sentEdits();
  }
  zoneNote(2, 30, 100);  // the mix zones' notes are not ours
  zoneNote(2, 40, 100);
  EXPECT_TRUE(sentEdits().empty());

  // Leaving the window ends the capture.
  window.deactivated();
  // Deactivation unticks capture and clears the host's route, so the two notes that follow set
  // nothing.
  EXPECT_FALSE(window.captureBox()->isChecked());
  EXPECT_EQ(host->noteRoute(), midi::NoteRoute::None);
  zoneNote(1, 20, 100);
  zoneNote(1, 30, 100);
  EXPECT_TRUE(sentEdits().empty());
}

TEST_F(ProgramSatelliteTest, ADragSendsOnReleaseAndRevertRestoresEveryZone) {
  start();
  KeyboardZonesWindow window(context);
  // Showing the window at a fixed size gives the strip a width, which the noteAt checks below
  // need.
  window.resize(900, 300);
  window.show();
  sound(0).KeyLow = 20;
  sound(0).KeyHigh = 100;
  window.refresh();
  window.showSound(0);  // the zones of activation
  ZoneStrip* strip = window.row(0).imk;
  // Dragging only shows; the release sends the zone.
  emit strip->dragged(0, 100);
  EXPECT_TRUE(sentEdits().empty());
  // The drag moves the low limit's text to note 0 ("C-2") while the record keeps 20 until release.
  EXPECT_EQ(window.row(0).bp->text(), "C-2");
  EXPECT_EQ(sound(0).KeyLow, 20);
  emit strip->released(0, 100);
  // Release sends only KeyLow 0, because the high limit stays at 100.
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{6, 0, 0, 0, 0}}));
  // Positions left or right of the strip clamp to notes 0 and 127.
  EXPECT_EQ(strip->noteAt(-50), 0);
  EXPECT_EQ(strip->noteAt(strip->width() + 50), 127);

  window.row(0).vts->setValue(80);
  sentEdits();
  // From low 0 and high 80, revert raises high to 100 before raising low to 20, giving the
  // activation zone 20 to 100.
  window.revert();
  // The limit moving away from the other goes first: the zone never crosses.
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{6, 0, 0, 1, 100}, {6, 0, 0, 0, 20}}));
  EXPECT_EQ(instrumentProgram().Sound[0].KeyLow, 20);
  EXPECT_EQ(instrumentProgram().Sound[0].KeyHigh, 100);
}

// ------------------------------------------------------------------ journey

// From the main window: the wave panel of sound 2 opens wave selection, a wave
// of another group reaches the instrument and the panel, undo takes it back.
TEST_F(ProgramSatelliteTest, JourneyChooseAWaveForSoundTwoAndUndo) {
  start();
  MainWindow main(context);
  auto* panel = new ProgramPanel(context, state.program);
  main.setProgramPanel(panel);
  MainWindowLink link(main, context);
  ProgramSatellites satellites(context, panel);
  panel->Show_Program();
  // This discards anything sent while filling, so the checks below see only the user's choices.
  sentEdits();

  // Clicking sound 2's wave panel opens the wave selection window for sound index 1.
  emit panel->column(1).sndgrp->clicked();
  WaveSelectWindow* window = satellites.waveSelection();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "WAVE SELECT (Sound 2)");
  const ProgramRecord before = instrumentProgram();
  const int group = otherGroup(before.Sound[1].WaveGroup);
  // The user clicks the group, then the fourth wave.
  const QList<QListWidgetItem*> items = window->groupList()->findItems(
      QString::fromLatin1(tables.groupName(group).c_str()), Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty());
  // The group row is found by its displayed name, and both clicks go through itemClicked as a
  // user's clicks would.
  emit window->groupList()->itemClicked(items.front());
  emit window->waveList()->itemClicked(window->waveList()->item(3));
  // The group goes out first, then wave row 3 (the fourth wave). Both panel texts show the new
  // names with a leading space.
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 1, 0, 0, group}, {0, 1, 0, 2, 3}}));
  EXPECT_EQ(panel->column(1).sndgrp->text().toStdString(), " " + tables.waveName(group, 3));
  EXPECT_EQ(panel->column(1).SndGv->text().toStdString(), " " + tables.groupName(group));
  ProgramRecord now = instrumentProgram();
  EXPECT_EQ(now.Sound[1].WaveGroup, group);
  EXPECT_EQ(now.Sound[1].WaveNumber, 3);

  // Undo restores the instrument's group and wave, and the still-open window moves its wave row
  // back.
  ASSERT_EQ(edits->path().undo(), EditOutcome::Done);
  now = instrumentProgram();
  EXPECT_EQ(now.Sound[1].WaveGroup, before.Sound[1].WaveGroup);
  EXPECT_EQ(now.Sound[1].WaveNumber, before.Sound[1].WaveNumber);
  EXPECT_EQ(window->waveList()->currentRow(), before.Sound[1].WaveNumber);

  // The zone panel of sound 2 opens the zones with its row selected.
  emit panel->column(1).sndkbd->clicked();
  ASSERT_NE(satellites.keyboardZones(), nullptr);
  EXPECT_EQ(satellites.keyboardZones()->selectedRow(), 1);
  // Low goes just above the old high, or to 0 when high is 127. In the first case low crosses high
  // and high follows, so either way the panel text tracks the zone and low stays at or below high.
  satellites.keyboardZones()->row(1).vbs->setValue(before.Sound[1].KeyHigh == 127 ? 0 : before.Sound[1].KeyHigh + 1);
  EXPECT_EQ(panel->column(1).sndkbd->text().toStdString(),
            noteName(sound(1).KeyLow) + " <> " + noteName(sound(1).KeyHigh));
  EXPECT_LE(sound(1).KeyLow, sound(1).KeyHigh);
}


// ------------------------------------------------------------------ drum editor

TEST(DrumDisplay, ValuesShowInTheirDisplayForms) {
  // The third value selects a second display form for some fields: Output 0 reads "L/R" without it
  // and "L / R" with it, and VelCurve 10 reads "Inver" and "INVERTED". In these cases Pitch moves
  // in quarters (-3 is -0.75, 2 is 0.5) and AmpDecay above 99 adds 5 per step (100 is G0, 111 is
  // G55).
  const struct { const char* field; int value; bool single; const char* text; } cases[] = {
      {"Level", 0, false, "6"},        {"Level", 31, false, "99"},
      {"Pan", 3, false, "<>"},         {"Output", 0, false, "L/R"},
      {"Output", 0, true, "L / R"},    {"Output", 2, true, "OFF"},
      {"FxLevel", 0, false, "0"},      {"FxLevel", 63, false, "100"},
      {"FxLevel", 1, false, "2"},      {"FxBus", 3, false, "BUS4"},
      {"FxBus", 3, true, "4"},         {"Pitch", -3, false, "-0.75"},
      {"Pitch", 48, false, "12"},      {"Pitch", 2, false, "0.5"},
      {"VelCurve", 10, false, "Inver"}, {"VelCurve", 10, true, "INVERTED"},
      {"Note", 0, false, "C-2"},       {"AmpDecay", 99, false, "99"},
      {"AmpDecay", 110, false, "G50"}, {"AmpDecay", 111, true, "G55"},
      {"AmpDecay", 100, false, "G0"},  {"MuteGroup", 0, false, "OFF"},
      {"MuteGroup", 2, false, "2"},    {"NoteRange", 3, false, "3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(drumValueText(c.field, c.value, c.single).toStdString(), c.text) << c.field << " " << c.value;
}

TEST_F(ProgramSatelliteTest, TheDrumListShowsTheDrumsAndFillingSendsNothing) {
  start(0, true);
  DrumListWindow list(context, 0);
  list.show();
  // The list window's title counts sounds from one.
  EXPECT_EQ(list.windowTitle(), "Drum Edit: Sound 1");
  for (int k = 0; k < kDrumCount; ++k) {
    const DrumRecord& d = sound(0).Drum[static_cast<std::size_t>(k)];
    const std::string name = tables.drumName(d.DrumGroup, d.DrumNumber);
    // Drums whose names the tables lack are skipped here. The fallback text for them is checked
    // below.
    if (!name.empty())
      EXPECT_EQ(list.namePanel(k)->text().toStdString(), " " + tables.drumGroupName(d.DrumGroup) + " / " + name);
    // Column 10 of each row shows AmpDecay in its list form.
    EXPECT_EQ(list.valuePanel(k, 10)->text(), drumValueText("AmpDecay", d.AmpDecay));
  }
  // Names the tables do not have.
  sound(0).Drum[2].DrumGroup = 15;
  sound(0).Drum[2].DrumNumber = 127;
  // Toggling sound 2's enable checks that fill also refreshes the enable boxes from the record.
  sound(1).Enabled = sound(1).Enabled ? 0 : 1;  // the enable boxes change
  list.fill();
  EXPECT_EQ(list.namePanel(2)->text(), " Grp:15 / Vno:127");
  EXPECT_EQ(list.enableBox(1)->isChecked(), sound(1).Enabled != 0);
  EXPECT_TRUE(backend->sent.empty()) << "filling sent something";
}

// A drum's first edit goes out after its drum select; later ones alone.
TEST_F(ProgramSatelliteTest, DrumEditsFollowTheDrumSelect) {
  start(0, true);
  DrumListWindow list(context, 0);
  // Clicking a value panel of drum 4 (index 3) opens the single window on that drum and sends its
  // drum select once.
  emit list.valuePanel(3, 0)->clicked();  // the level of drum 4
  DrumWindow* single = list.drumWindow();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->drumList()->currentText(), "DRUM 4");
  EXPECT_TRUE(single->windowTitle().startsWith("Drum No. 4 : "));
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{8, 0, 0, 3, 3}})) << "select drum 4 on opening";

  const DrumRecord before = sound(0).Drum[3];
  // The cases run in order and share state. Whether an edit needs a select first depends on which
  // drum was selected last on the instrument, not on which drum the single window shows.
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<Edit> sent;
  } cases[] = {
      {"level", [&] { single->slider(0)->setValue(before.Level == 20 ? 21 : 20); },
       {{1, 0, 0, 0, before.Level == 20 ? 21 : 20}}},
      {"pitch", [&] { single->slider(3)->setValue(-3); }, {{3, 0, 0, 0, -3}}},
      {"amp decay", [&] { single->slider(6)->setValue(111); }, {{8, 0, 0, 0, 111}}},
      {"note", [&] { single->noteList()->activated(36); }, {{6, 0, 0, 0, 36}}},
      {"curve", [&] { single->curveList()->activated(2); }, {{5, 0, 0, 0, 2}}},
      {"output", [&] { single->outputList()->activated(1); }, {{1, 0, 0, 2, 1}}},
      {"mute", [&] { single->muteList()->activated(3); }, {{8, 0, 0, 1, 3}}},
      // Another drum from the window's list: its select, then its edit.
      {"drum 7", [&] { single->drumList()->activated(6); }, {{8, 0, 0, 3, 6}}},
      {"drum 7 level", [&] { single->slider(0)->setValue(5); }, {{1, 0, 0, 0, 5}}},
      // The drum list's name click selects drum 1; an edit of drum 7 selects drum 7 again first.
      {"name of drum 1", [&] { list.nameClicked(0); }, {{8, 0, 0, 3, 0}}},
      {"drum 7 pan", [&] { single->slider(1)->setValue(sound(0).Drum[6].Pan == 0 ? 1 : 0); },
       {{8, 0, 0, 3, 6}, {1, 0, 0, 1, sound(0).Drum[6].Pan == 0 ? 1 : 0}}},
  };
  for (const auto& c : cases) {
    c.act();
    EXPECT_EQ(sentEdits(), c.sent) << c.what;
  }
  EXPECT_EQ(sound(0).Drum[3].AmpDecay, 111);
  // Switching the window back to drum 4 shows its AmpDecay 111 as "G55", and the list's column 10
  // shows the same.
  single->drumList()->activated(3);
  EXPECT_EQ(single->sliderValue(6)->text(), "G55");
  EXPECT_EQ(list.valuePanel(3, 10)->text(), "G55") << "the list follows the single window";
  // The instrument's program holds the edits made to both drum 4 and drum 7.
  const ProgramRecord p = instrumentProgram();
  EXPECT_EQ(p.Sound[0].Drum[3].Pitch, -3);
  EXPECT_EQ(p.Sound[0].Drum[3].Note, 36);
  EXPECT_EQ(p.Sound[0].Drum[3].AmpDecay, 111);
  EXPECT_EQ(p.Sound[0].Drum[6].Level, 5);
}

TEST_F(ProgramSatelliteTest, DrumButtonsCycleAndRestoreIsOneStep) {
  start(0, true);
  DrumWindow single(context);
  sound(0).Drum[1].FxBus = 3;
  sound(0).Drum[1].NoteRange = 3;
  // The bus and range of 3 are set before showDrum, so the window fills from them. The fill's
  // messages are then discarded.
  single.showDrum(0, 1);
  sentEdits();
  // Bus 3 wraps to 0 and shows "1", and range 3 wraps to 0 and shows "0". Each sends one message
  // without a drum select, because showDrum's select was already discarded.
  single.busClicked();
  EXPECT_EQ(single.busButton()->text(), "1");
  single.rangeClicked();
  EXPECT_EQ(single.rangeButton()->text(), "0");
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{2, 0, 0, 1, 0}, {6, 0, 0, 1, 0}}));
  single.slider(0)->setValue(sound(0).Drum[1].Level == 0 ? 1 : 0);
  sentEdits();
  const std::size_t steps = edits->path().undoCount();
  // restore brings back the values from showDrum time as one undo step. It sends the three fields
  // changed since then: level, bus and range.
  single.restore();
  EXPECT_EQ(edits->path().undoCount(), steps + 1);
  EXPECT_EQ(sound(0).Drum[1].FxBus, 3);
  EXPECT_EQ(sound(0).Drum[1].NoteRange, 3);
  EXPECT_EQ(single.busButton()->text(), "4");
  EXPECT_EQ(sentEdits().size(), 3u) << "level, bus and note range go back";
}

// Every slider of the gang window edits its own drum, selected on the instrument first.
TEST_F(ProgramSatelliteTest, GangSlidersEditTheirOwnDrums) {
  start(0, true);
  DrumListWindow list(context, 0);
  list.openGang();
  DrumGangWindow* gang = list.gangWindow();
  ASSERT_NE(gang, nullptr);
  // The gang window opens on Level and sends nothing while filling.
  EXPECT_EQ(gang->parameterList()->currentText(), "Level");
  EXPECT_TRUE(sentEdits().empty()) << "filling sent something";
  gang->chooseParameter(7);  // Effect Bus
  // For the Effect Bus parameter the sliders run to 3, giving four buses.
  EXPECT_EQ(gang->slider(0)->Max(), 3);
  // A drum's first gang edit sends its drum select first. The second edit of drum 5 (index 4)
  // sends only the value because drum 5 is still selected. Drums 1 and 10 then need their selects
  // again.
  const struct { int drum, value; std::vector<Edit> sent; } cases[] = {
      {4, 2, {{8, 0, 0, 3, 4}, {2, 0, 0, 1, 2}}},
      {4, 3, {{2, 0, 0, 1, 3}}},
      {0, 1, {{8, 0, 0, 3, 0}, {2, 0, 0, 1, 1}}},
      {9, 2, {{8, 0, 0, 3, 9}, {2, 0, 0, 1, 2}}},
  };
  for (const auto& c : cases) {
    // The bus is reset in the record and the parameter chosen again, so the sliders refill from
    // the record before each edit.
    sound(0).Drum[static_cast<std::size_t>(c.drum)].FxBus = 0;
    gang->chooseParameter(7);
    gang->slider(c.drum)->setValue(c.value);
    EXPECT_EQ(sentEdits(), c.sent) << "drum " << c.drum;
    // Bus values show one-based, as "B n".
    EXPECT_EQ(gang->valueLabel(c.drum)->text(), QString("B %1").arg(c.value + 1));
    EXPECT_EQ(instrumentProgram().Sound[0].Drum[static_cast<std::size_t>(c.drum)].FxBus, c.value);
  }
  gang->chooseParameter(6);
  // AmpDecay is changed in the record between two chooseParameter calls, so the second call
  // refills drum 2's slider from it.
  sound(0).Drum[1].AmpDecay = 0;
  gang->chooseParameter(6);
  gang->slider(1)->setValue(111);
  EXPECT_EQ(gang->valueLabel(1)->text(), "G55");
  // Each gang column also shows its drum's note name.
  EXPECT_EQ(gang->keyLabel(1)->text().toStdString(), noteName(sound(0).Drum[1].Note));
}

TEST_F(ProgramSatelliteTest, DrumVoiceChoicesAndCompareRecallsTheLastTwo) {
  start(0, true);
  DrumListWindow list(context, 0);
  list.nameClicked(2);
  DrumVoiceWindow* voice = list.voiceWindow();
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->windowTitle(), "DRUM 3");
  // The name click selects drum 3 and opens the voice window. Filling that window adds nothing
  // after the select.
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{8, 0, 0, 3, 2}})) << "the name click selects drum 3, filling sends nothing";
  EXPECT_EQ(voice->groupList()->count(), static_cast<int>(tables.drumGroupsWithNames().size()));

  // Drum group 0 and voice 0 are recalled like any other choice.
  const int group = tables.drumGroupsWithNames().at(1);
  // The second named group must hold at least 10 voices so that voice row 9 exists.
  ASSERT_GE(tables.drumCount(group), 10);
  const auto click = [](QListWidget* l, int row) { emit l->itemClicked(l->item(row)); };
  // Each click sends at once: group row 0, voice row 0, then group row 1, which is the same group
  // as group.
  click(voice->groupList(), 0);
  click(voice->voiceList(), 0);
  click(voice->groupList(), 1);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 0, 0, 0, tables.drumGroupsWithNames().at(0)},
                                             {0, 0, 0, 2, 0},
                                             {0, 0, 0, 0, group}}));
  click(voice->voiceList(), 5);
  click(voice->voiceList(), 9);
  sentEdits();
  // Voices 5 and then 9 were chosen. compare swaps between the last two choices, first back to 5
  // and then to 9, sending the group and then the voice each time.
  voice->compare();
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 0, 0, 0, group}, {0, 0, 0, 2, 5}}));
  voice->compare();
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 0, 0, 0, group}, {0, 0, 0, 2, 9}}));
  // After the second compare the record, the instrument and the list's name panel all hold voice
  // 9.
  EXPECT_EQ(sound(0).Drum[2].DrumGroup, group);
  EXPECT_EQ(sound(0).Drum[2].DrumNumber, 9);
  EXPECT_EQ(instrumentProgram().Sound[0].Drum[2].DrumNumber, 9);
  EXPECT_EQ(list.namePanel(2)->text().toStdString(),
            " " + tables.drumGroupName(group) + " / " + tables.drumName(group, 9)) << "the list follows";
}

// The main window's Edit button of a drum sound opens its drum list; an enable box sends its sound's enable.
TEST_F(ProgramSatelliteTest, JourneyTheEditButtonOfADrumSoundOpensTheDrumEditor) {
  start(0, true);
  MainWindow main(context);
  auto* panel = new ProgramPanel(context, state.program);
  main.setProgramPanel(panel);
  MainWindowLink link(main, context);
  ProgramSatellites satellites(context, panel);
  panel->Show_Program();
  sentEdits();
  ASSERT_TRUE(panel->column(0).sngedit->isEnabled());
  // For a drum sound the Edit button opens the drum list for sound 1 and sends nothing.
  emit panel->column(0).sngedit->clicked();
  DrumListWindow* list = satellites.drumEditor(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "Drum Edit: Sound 1");
  EXPECT_TRUE(sentEdits().empty());
  // Toggling the list's enable box sends sound 1's enable and lights the program panel's enable to
  // match.
  list->enableBox(0)->setChecked(!list->enableBox(0)->isChecked());
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{9, 0, 0, 3, list->enableBox(0)->isChecked() ? 1 : 0}}));
  EXPECT_EQ(panel->column(0).sndenb->lit(), list->enableBox(0)->isChecked());
  // Clicking column 12 of drum 9's row opens the single window on drum 9. rangeClicked then
  // changes that drum's note range on the instrument.
  emit list->valuePanel(8, 12)->clicked();
  list->drumWindow()->rangeClicked();
  const int range = sound(0).Drum[8].NoteRange;
  EXPECT_EQ(instrumentProgram().Sound[0].Drum[8].NoteRange, range);
  // Undo restores the note range on the instrument and in the open single window's range button.
  ASSERT_EQ(edits->path().undo(), EditOutcome::Done);
  EXPECT_NE(instrumentProgram().Sound[0].Drum[8].NoteRange, range) << "undo reaches the instrument";
  EXPECT_EQ(list->drumWindow()->rangeButton()->text().toInt(), sound(0).Drum[8].NoteRange);
}

}  // namespace
}  // namespace vantor
