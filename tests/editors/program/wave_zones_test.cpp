// The wave select and keyboard zone windows against the built-in instrument:
// every choice sends exactly its fields' edit messages, filling sends
// nothing, zone limits never cross, notes captured from the MIDI inputs set a
// zone, and undo puts the instrument's edit buffer back.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include "app/main_services.h"
#include "app/main_window.h"
#include "app/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "editors/program/keyboard_zones_window.h"
#include "editors/program/program_satellites.h"
#include "editors/program/wave_select_window.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/recording_backend.h"
#include "support/temp_home.h"

namespace vantor {
namespace {

// One edit message flattened to its address fields and value, so whole sequences of messages
// compare with == and print readably in failures.
struct Edit {
  int function, sound, page, pot, value;
  friend bool operator==(const Edit&, const Edit&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Edit& e) {
    return o << "{f" << e.function << " s" << e.sound << " pg" << e.page << " pot" << e.pot << " = " << e.value << "}";
  }
};

// A program of preset bank 1 whose sounds 1 and 2 are keyboard sounds.
int keyboardPreset(const midi::VirtualInstrument& instrument) {
  // Scans the 128 programs of preset bank 1 and returns the first whose first two sounds are
  // keyboard sounds. It returns -1 when none qualifies, which start turns into a failure.
  for (int n = 0; n < 128; ++n) {
    ProgramRecord p;
    if (Unpack_Prog(p, instrument.presetProgram(1, n)) && p.Sound[0].DrumMode == 0 && p.Sound[1].DrumMode == 0)
      return n;
  }
  return -1;
}

class ProgramSatelliteTest : public ::testing::Test {
 protected:
  // The instrument of `model`, its tables, and a keyboard program received.
  void start(int model = 0) {
    test::ensureGuiApp();
    // Objects are reset from the last built to the first, because each was built over references
    // to those before it: edits over host and transfers, transfers over port, port over host, host
    // over backend, backend over instrument.
    edits.reset();
    transfers.reset();
    port.reset();
    host.reset();
    backend.reset();
    instrument.reset();
    // The model is set on the state before the instrument and the tables for it are built.
    state.setQsModel(model);
    midi::VirtualOptions options;
    options.modelFamily = model;
    instrument = std::make_unique<midi::VirtualBackend>(clock, options);
    backend = std::make_unique<test::RecordingBackend>(*instrument);
    host = std::make_unique<midi::MidiHost>(*backend, clock, state);
    port = std::make_unique<HostTransferPort>(*host);
    transfers = std::make_unique<Transfers>(state, clock, *port, questions, home.path());
    // Transfers are hooked into the host before the edit link is built over both.
    attachTransfers(*host, *transfers);
    edits = std::make_unique<EditLink>(state, *host, *transfers);
    tables = names::ModelTables::load(model, home.path());
    // The context points at these members, so windows built from it use the same clock, host,
    // transfers, edit path and tables as the test.
    context.scheduler = &clock;
    context.host = host.get();
    context.transfers = transfers.get();
    context.edits = &edits->path();
    context.tables = &tables;
    host->Open_Ports();
    const int preset = keyboardPreset(instrument->instrument());
    ASSERT_GE(preset, 0);
    transfers->selectProgram(1, preset);
    // The manual clock moves only when told. One second lets the program selection's exchange with
    // the virtual instrument finish, after which a full program dump must be in the state.
    clock.advance(Millis(1000));
    ASSERT_EQ(state.currentProgramDump.size(), midi::kProgramDumpLength);
    // Drops the setup traffic so tests see only their own messages.
    backend->sent.clear();
  }

  // The edit messages sent since the last call.
  std::vector<Edit> sentEdits() {
    std::vector<Edit> out;
    // Every logged message must be an edit in mode 2. The log is cleared afterwards, so a bare
    // call discards earlier traffic before the next step.
    for (const SysexString& m : backend->sent) {
      const auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "a message that is no edit went out";
      if (e) {
        EXPECT_EQ(e->address.mode, 2);
        out.push_back({e->address.function, e->address.sound, e->address.page, e->address.pot, e->value});
      }
    }
    backend->sent.clear();
    return out;
  }

  // The instrument's program edit buffer as it is now.
  ProgramRecord instrumentProgram() {
    // Gives pending messages 20 ms of clock time to reach the virtual instrument before its edit
    // buffer is read.
    clock.advance(Millis(20));
    ProgramRecord p;
    EXPECT_TRUE(Unpack_Prog(p, instrument->instrument().programEditBuffer(0)));
    return p;
  }

  SoundRecord& sound(int s) { return state.program.Sound[static_cast<std::size_t>(s)]; }

  // A group with at least `waves` waves other than `notThis`.
  int otherGroup(int notThis, int waves = 6) {
    // Groups are tried in waveGroupsWithNames order. The default of 6 waves makes wave index 5,
    // which the tests choose, valid in the group returned.
    for (int g : tables.waveGroupsWithNames())
      if (g != notThis && tables.waveCount(g) >= waves) return g;
    ADD_FAILURE() << "no second group";
    return 0;
  }

  test::TempHome home;
  AppState state;
  ManualScheduler clock;
  // These pointers are destroyed in reverse declaration order at the end of a test, edits first
  // and instrument last, matching start's reset order.
  std::unique_ptr<midi::VirtualBackend> instrument;
  std::unique_ptr<test::RecordingBackend> backend;
  std::unique_ptr<midi::MidiHost> host;
  std::unique_ptr<HostTransferPort> port;
  ScriptedQuestions questions;
  std::unique_ptr<Transfers> transfers;
  std::unique_ptr<EditLink> edits;
  names::ModelTables tables;
  // Declared after home and state, so both exist when context is initialised from them.
  AppContext context{state, home.path()};
};

// ------------------------------------------------------------------ wave select

TEST_F(ProgramSatelliteTest, WaveSelectShowsTheSoundsWaveAndOffersOnlyGroupsWithAList) {
  for (int model : {0, 2, 4}) {  // QS8 family, QS6, QS4
    SCOPED_TRACE(model);
    // start rebuilds instrument, host and tables for each model, so the lists are checked against
    // that model's tables.
    start(model);
    WaveSelectWindow window(context);
    window.showSound(1);
    EXPECT_EQ(window.windowTitle(), "WAVE SELECT (Sound 2)");
    const std::vector<int> offered = tables.waveGroupsWithNames();
    // The group list holds exactly the groups that have wave names, and each item's UserRole
    // carries its group number.
    ASSERT_EQ(window.groupList()->count(), static_cast<int>(offered.size()));
    for (int row = 0; row < window.groupList()->count(); ++row)
      EXPECT_GT(tables.waveCount(window.groupList()->item(row)->data(Qt::UserRole).toInt()), 0);
    const SoundRecord& s = sound(1);
    ASSERT_NE(window.groupList()->currentItem(), nullptr);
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
  const int oldGroup = sound(1).WaveGroup, oldWave = sound(1).WaveNumber;
  const int group = otherGroup(oldGroup);
  const std::size_t undoBefore = edits->path().undoCount();

  // Choosing a group sends it at once with pot 0, before any wave, and refills the wave list for
  // the new group.
  window.chooseGroup(group);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 1, 0, 0, group}})) << "the group, before any wave";
  EXPECT_EQ(window.waveList()->count(), tables.waveCount(group));
  // The wave goes out with pot 2 for the same sound.
  window.chooseWave(5);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 1, 0, 2, 5}}));
  EXPECT_EQ(sound(1).WaveGroup, group);
  EXPECT_EQ(sound(1).WaveNumber, 5);
  EXPECT_EQ(instrumentProgram().Sound[1].WaveGroup, group);
  EXPECT_EQ(instrumentProgram().Sound[1].WaveNumber, 5);
  EXPECT_EQ(edits->path().undoCount(), undoBefore + 1) << "group and wave are one step";

  // Undo restores the record, the window's selection and the instrument's buffer together.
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
  // Discards the messages of the two choices, so only revert's remain.
  sentEdits();
  // Revert sends the group, then the wave, that showSound found when it activated the window.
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
  // Keeps the last group with no waves, or -1 if every group has some; in that case the case is
  // skipped below.
  for (int g = 0; g < names::kWaveGroupCount; ++g)
    if (tables.waveCount(g) == 0) unnamed = g;
  // Each case pairs a group and a wave with whether the group list should then have a current
  // item.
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
    // Only when the wave lies beyond the group's list must the wave list have no current item.
    if (tables.waveCount(c.group) <= c.wave) EXPECT_EQ(window.waveList()->currentItem(), nullptr) << c.group;
    window.chooseWave(c.wave);  // a position beyond the list does nothing
    EXPECT_TRUE(sentEdits().empty()) << c.group;
  }
}

// ------------------------------------------------------------------ keyboard zones

TEST_F(ProgramSatelliteTest, ZoneLimitsNeverCrossAndBothGoOut) {
  start();
  KeyboardZonesWindow window(context);
  // Worked case "low above high": with zone 36..60, the low bar moves to 72. The high limit goes
  // out first at 72, then the low, so the instrument never holds low 72 against high 60.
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
    // Sound index 2 is made a keyboard sound before its zone is set.
    sound(2).DrumMode = 0;
    sound(2).KeyLow = static_cast<std::int16_t>(c.low);
    sound(2).KeyHigh = static_cast<std::int16_t>(c.high);
    // refresh fills the rows from the record and must send nothing.
    window.refresh();
    EXPECT_TRUE(sentEdits().empty()) << c.what << ": filling sent something";
    const auto& r = window.row(2);
    (c.lowBar ? r.vbs : r.vts)->setValue(c.to);
    EXPECT_EQ(sentEdits(), c.sent) << c.what;
    EXPECT_EQ(sound(2).KeyLow, c.newLow) << c.what;
    EXPECT_EQ(sound(2).KeyHigh, c.newHigh) << c.what;
    EXPECT_EQ(r.vbs->value(), c.newLow) << c.what;
    EXPECT_EQ(r.vts->value(), c.newHigh) << c.what;
    EXPECT_EQ(r.bp->text().toStdString(), noteName(c.newLow)) << c.what;
    EXPECT_EQ(r.tp->text().toStdString(), noteName(c.newHigh)) << c.what;
    // Moving a bar also selects its row.
    EXPECT_EQ(window.selectedRow(), 2) << c.what;
  }
  // Note 0, the last case's low limit, is named C-2.
  EXPECT_EQ(window.row(2).bp->text(), "C-2");
}

TEST_F(ProgramSatelliteTest, TwoCapturedNotesSetTheSelectedZoneAndNoteZeroCounts) {
  start();
  ProgramSatellites satellites(context, nullptr);
  // Opening the zones for sound index 1 selects row 1.
  satellites.openKeyboardZones(1);
  KeyboardZonesWindow& window = *satellites.keyboardZones();
  EXPECT_EQ(window.selectedRow(), 1);
  window.captureBox()->setChecked(true);
  // Checking the capture box sets zoneCapture to 1, after which the host's zoneNote callback must
  // be set.
  EXPECT_EQ(state.zoneCapture, 1);
  const auto& zoneNote = host->events().zoneNote;
  ASSERT_TRUE(zoneNote);

  // Two note-ons set the selected zone to their lower and higher note. For example, 64 then 60
  // gives 60..64, and two equal notes give a one-note zone.
  const struct { int first, second, low, high; } cases[] = {
      {64, 60, 60, 64},  // E3 then C3
      {0, 12, 0, 12},    // note 0 is a note
      {50, 50, 50, 50},
  };
  for (const auto& c : cases) {
    zoneNote(1, c.first, 100);
    zoneNote(1, c.first + 1, 0);  // a note-on of velocity 0 is a note-off
    EXPECT_TRUE(sentEdits().empty()) << "one note sets nothing";
    zoneNote(1, c.second, 90);
    EXPECT_EQ(sound(1).KeyLow, c.low);
    EXPECT_EQ(sound(1).KeyHigh, c.high);
    // The hint shows the second note and its velocity.
    EXPECT_EQ(window.hint()->text(), QString(" Note No. %1. Velocity - 90").arg(c.second));
    const ProgramRecord p = instrumentProgram();
    EXPECT_EQ(p.Sound[1].KeyLow, c.low);
    EXPECT_EQ(p.Sound[1].KeyHigh, c.high);
    // Discards this case's messages before the next case.
    sentEdits();
  }
  zoneNote(2, 30, 100);  // the mix zones' notes are not ours
  zoneNote(2, 40, 100);
  EXPECT_TRUE(sentEdits().empty());

  // Leaving the window ends the capture.
  window.deactivated();
  EXPECT_FALSE(window.captureBox()->isChecked());
  EXPECT_EQ(state.zoneCapture, 0);
  zoneNote(1, 20, 100);
  zoneNote(1, 30, 100);
  EXPECT_TRUE(sentEdits().empty());
}

TEST_F(ProgramSatelliteTest, ADragSendsOnReleaseAndRevertRestoresEveryZone) {
  start();
  KeyboardZonesWindow window(context);
  // A shown, sized window gives the strip a real width for noteAt.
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
  EXPECT_EQ(window.row(0).bp->text(), "C-2");
  EXPECT_EQ(sound(0).KeyLow, 20);
  // Only the low limit changed (20 to 0, while high stays 100), so only pot 0 goes out.
  emit strip->released(0, 100);
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{6, 0, 0, 0, 0}}));
  // Positions off either end of the strip clamp to notes 0 and 127.
  EXPECT_EQ(strip->noteAt(-50), 0);
  EXPECT_EQ(strip->noteAt(strip->width() + 50), 127);

  window.row(0).vts->setValue(80);
  sentEdits();
  // High at 80 leaves zone 0..80, and revert restores 20..100. Sending high 100 first gives
  // 0..100, then low 20 gives 20..100, so low is never above high at any step.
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
  // sentEdits drops whatever showing the program sent.
  panel->Show_Program();
  sentEdits();

  // Column 1 is sound 2; its wave button opens wave selection for that sound.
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
  emit window->groupList()->itemClicked(items.front());
  emit window->waveList()->itemClicked(window->waveList()->item(3));
  EXPECT_EQ(sentEdits(), (std::vector<Edit>{{0, 1, 0, 0, group}, {0, 1, 0, 2, 3}}));
  // The panel's wave and group labels follow the choice, each with a leading space.
  EXPECT_EQ(panel->column(1).sndgrp->text().toStdString(), " " + tables.waveName(group, 3));
  EXPECT_EQ(panel->column(1).SndGv->text().toStdString(), " " + tables.groupName(group));
  ProgramRecord now = instrumentProgram();
  EXPECT_EQ(now.Sound[1].WaveGroup, group);
  EXPECT_EQ(now.Sound[1].WaveNumber, 3);

  // One undo restores both group and wave, since they form one step.
  ASSERT_EQ(edits->path().undo(), EditOutcome::Done);
  now = instrumentProgram();
  EXPECT_EQ(now.Sound[1].WaveGroup, before.Sound[1].WaveGroup);
  EXPECT_EQ(now.Sound[1].WaveNumber, before.Sound[1].WaveNumber);
  EXPECT_EQ(window->waveList()->currentRow(), before.Sound[1].WaveNumber);

  // The zone panel of sound 2 opens the zones with its row selected.
  emit panel->column(1).sndkbd->clicked();
  ASSERT_NE(satellites.keyboardZones(), nullptr);
  EXPECT_EQ(satellites.keyboardZones()->selectedRow(), 1);
  // Moves the low limit one above the old high, or to 0 when high is 127. The window must keep low
  // at or below high, and the panel's zone label must show the result.
  satellites.keyboardZones()->row(1).vbs->setValue(before.Sound[1].KeyHigh == 127 ? 0 : before.Sound[1].KeyHigh + 1);
  EXPECT_EQ(panel->column(1).sndkbd->text().toStdString(),
            noteName(sound(1).KeyLow) + " <> " + noteName(sound(1).KeyHigh));
  EXPECT_LE(sound(1).KeyLow, sound(1).KeyHigh);
}

}  // namespace
}  // namespace vantor
