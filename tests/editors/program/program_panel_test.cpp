/*
 * Tests ProgramPanel against a loopback MIDI backend, checking both what its widgets show and
 * which edit messages leave the host. Each test edits a fixture-owned ProgramRecord that the panel
 * displays. Edits flow from the panel through an EditPath, whose send hook forwards to MidiHost
 * and on to the LoopbackBackend, where sent() and sentEdits() read them back. SetUp fills the
 * panel once and then clears the backend, so each test starts with nothing sent. Tests that change
 * the record after SetUp call Show_Program again before checking what is shown.
 */
#include "editors/program/program_panel.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"

namespace vantor {
namespace {

using midi::EditParameter;

class ProgramPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt widgets need an application object to exist before any of them is built, so this runs
    // before the panel is created further down.
    test::ensureGuiApp();
    host.Open_Ports();
    // Every test reads messages from output port 0, so a port that failed to open is reported here
    // rather than later as a puzzling empty list.
    ASSERT_TRUE(host.outputOpen());
    context.scheduler = &clock;
    context.host = &host;
    EditPathHooks hooks;
    // Edits leave through the host, so they end up in the loopback backend's sent list that the
    // helpers below read.
    hooks.send = [this](const SysexString& m) { host.Send_Sysex(m); };
    // The channel is read at each send, not captured once, which lets
    // InEditProgramInMixEveryMessageCarriesTheChannel set state.editChannel after SetUp and see it
    // in every message.
    hooks.programChannel = [this] { return state.editChannel; };
    edits = std::make_unique<EditPath>(EditRecords{record, state.mix, state.effects, state.global,
                                                   state.currentProgramDump, state.currentMixDump},
                                       std::move(hooks));
    context.edits = edits.get();
    // Sound 2 (index 1) gets fixed values so the fill test has known expectations: pan 3 shows
    // "<>", overlap 12 shows "12", and keys 0 to 127 show "C-2 <> G8".
    record = initialProgramRecord();
    record.Sound[1].Volume = 80;
    record.Sound[1].Pan = 3;
    record.Sound[1].Output = 0;
    record.Sound[1].Overlap = 12;
    record.Sound[1].KeyLow = 0;
    record.Sound[1].KeyHigh = 127;
    panel = std::make_unique<ProgramPanel>(context, record);
    panel->Show_Program();
    // Clearing after the first fill removes anything filling might have sent, so each test's sent
    // list holds only what that test caused.
    backend.clearSent();
  }

  // Reading does not empty the backend: repeated calls return the same messages until clearSent,
  // as the repeated sentEdits() calls in OutputStepsLrOffAuxAndBusStepsRound rely on.
  std::vector<SysexString> sent() { return backend.sent(0); }
  // Every sent message must parse as an edit-parameter message; one that does not fails the test
  // and is left out, so the result holds only parsed edits in send order.
  std::vector<EditParameter> sentEdits() {
    std::vector<EditParameter> edits;
    for (const SysexString& m : sent()) {
      auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "not an edit message";
      if (e) edits.push_back(*e);
    }
    return edits;
  }
  const ProgramPanel::Column& col(int s) { return panel->column(s); }

  // Members are built in declaration order, so state, clock and backend exist before the host that
  // is given them. They are destroyed in reverse, so the panel goes first and the host outlives
  // it.
  AppState state;
  ManualScheduler clock;
  midi::LoopbackBackend backend{{"Out A"}, {"In A"}};
  midi::MidiHost host{backend, clock, state};
  AppContext context{state, std::filesystem::temp_directory_path()};
  ProgramRecord record;
  std::unique_ptr<EditPath> edits;
  std::unique_ptr<ProgramPanel> panel;
};

TEST_F(ProgramPanelTest, FillingShowsTheRecordAndSendsNothing) {
  // These values go into sound 3 (index 2) after SetUp has already filled the panel, so only the
  // refill below can make them appear.
  record.Sound[2].Volume = 41;
  record.Sound[2].FxLevel = 7;
  record.Sound[2].PortaRate = 99;
  record.Sound[2].FxBus = 2;
  record.Sound[2].KeyMode = 3;
  record.Sound[2].PortaCurve = 2;
  record.Sound[3].DrumMode = 1;
  panel->Show_Program();
  EXPECT_TRUE(sent().empty());
  const auto& c = col(2);
  EXPECT_EQ(c.sndvolV->value(), 41);
  EXPECT_EQ(c.sndvolV->OrgVal(), 41) << "filling sets the reference value";
  EXPECT_EQ(c.sndvol->text(), "41");
  EXPECT_EQ(c.sndfxl->text(), "7");
  EXPECT_EQ(c.sndrat->text(), "99");
  // FxBus 2 shows as "B 3": the bus display counts from one, as busClicked's "B 1" for value 0
  // confirms.
  EXPECT_EQ(c.sndbus->text(), "B 3");
  EXPECT_EQ(c.sndkbmd->text(), "1-PMONO");
  EXPECT_EQ(c.sndcrv->text(), "1-Speed");
  EXPECT_EQ(c.sndtyp->text(), "KBD");
  EXPECT_EQ(col(1).sndpan->Caption(), "<>") << "pan 3";
  EXPECT_EQ(col(1).sndovl->Caption(), "12");
  EXPECT_EQ(col(1).sndkbd->text(), "C-2 <> G8");
  EXPECT_EQ(col(3).sndtyp->text(), "DM");
  EXPECT_EQ(col(3).sndgrp->text(), " Drums ");
  EXPECT_EQ(state.receiveState, TransferState::Idle) << "filling never touches the protocol state";
}

TEST_F(ProgramPanelTest, SliderChangeSendsExactlyOneElevenByteMessage) {
  // Sound 2 (index 1): the expected message has mode 2, function 1 and sound 1, with page and pot
  // left at their defaults. The record, the text panel and state.currentSound all follow the one
  // slider change.
  col(1).sndvolV->setValue(57);
  const auto messages = sent();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].size(), 11u);
  midi::ParameterAddress a;
  a.mode = 2;
  a.function = 1;
  a.sound = 1;
  EXPECT_EQ(messages[0], midi::editParameterMessage(a, 57));
  EXPECT_EQ(record.Sound[1].Volume, 57);
  EXPECT_EQ(col(1).sndvol->text(), "57");
  // An edit in a column makes that column's sound the current one.
  EXPECT_EQ(state.currentSound, 1);
}

// Every value control of a column: its field, its address (function, page,
// pot) and the record field it stores into.
TEST_F(ProgramPanelTest, EachValueControlSendsItsOwnAddress) {
  // field points at the SoundRecord member that the control writes, so one loop can check each
  // control's stored value without a case per field.
  struct Case {
    const char* name;
    ValueControl* control;
    int value, function, page, pot;
    std::int16_t SoundRecord::*field;
  };
  // Every case uses sound 4 (index 3), so each message must carry sound 3 whatever its function,
  // page and pot.
  const auto& c = col(3);
  const Case cases[] = {
      {"volume", c.sndvolV, 10, 1, 0, 0, &SoundRecord::Volume},
      {"pan", c.sndpan, 6, 1, 0, 1, &SoundRecord::Pan},
      {"effect level", c.sndfxlV, 99, 2, 0, 0, &SoundRecord::FxLevel},
      {"overlap", c.sndovl, 33, 6, 0, 2, &SoundRecord::Overlap},
      {"portamento rate", c.sndratV, 5, 3, 2, 2, &SoundRecord::PortaRate},
  };
  // Clearing before each control ensures that the single message checked belongs to that control
  // alone.
  for (const Case& k : cases) {
    backend.clearSent();
    k.control->setValue(k.value);
    const auto edits = sentEdits();
    ASSERT_EQ(edits.size(), 1u) << k.name;
    EXPECT_EQ(edits[0].address.mode, 2) << k.name;
    EXPECT_EQ(edits[0].address.sound, 3) << k.name;
    EXPECT_EQ(edits[0].address.function, k.function) << k.name;
    EXPECT_EQ(edits[0].address.page, k.page) << k.name;
    EXPECT_EQ(edits[0].address.pot, k.pot) << k.name;
    EXPECT_EQ(edits[0].value, k.value) << k.name;
    EXPECT_EQ(record.Sound[3].*k.field, k.value) << k.name;
  }
  // The pan and overlap controls show captions rather than text panels: the pan value 6 set above
  // reads "3>" and the overlap value 33 reads "33".
  EXPECT_EQ(c.sndpan->Caption(), "3>");
  EXPECT_EQ(c.sndovl->Caption(), "33");
}

TEST_F(ProgramPanelTest, SwitchingSoundTwoToDrumsSendsTheExactMessageAndHidesItsValues) {
  // closed stays -1 unless the panel calls the closeKeyboardWindows opener, which must receive the
  // index of the sound being switched.
  int closed = -1;
  ProgramPanelOpeners openers;
  openers.closeKeyboardWindows = [&](int s) { closed = s; };
  panel->setOpeners(openers);
  // The panel must be shown for isVisible to mean anything: on a hidden parent every child reports
  // invisible, so the hidden-control checks below would pass for the wrong reason.
  panel->show();
  // Each typeClicked toggles DrumMode. This first click turns sound 2 (index 1) from keyboard into
  // drum mode and sends exactly one message.
  panel->typeClicked(1);
  EXPECT_EQ(sent(), (std::vector<SysexString>{
                        bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x10, 0x50, 0x20, 0x00, 0x01, 0xF7})}));
  EXPECT_EQ(record.Sound[1].DrumMode, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(col(1).sndtyp->text(), "DM");
  // A drum column hides its value controls and their captions, while the other columns stay
  // visible.
  EXPECT_FALSE(col(1).sndvolV->isVisible());
  EXPECT_FALSE(col(1).sndpan->isVisible());
  EXPECT_FALSE(col(1).captions[0]->isVisible());
  EXPECT_TRUE(col(0).sndvolV->isVisible());
  // And back: function 9 value 0.
  backend.clearSent();
  panel->typeClicked(1);
  const auto edits = sentEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].address.function, 9);
  EXPECT_EQ(edits[0].value, 0);
  EXPECT_TRUE(col(1).sndvolV->isVisible());
}

TEST_F(ProgramPanelTest, OutputStepsLrOffAuxAndBusStepsRound) {
  std::vector<QString> shown;
  // Output starts at 0 from SetUp. The clicks step it 0, 2, 1, 0, so the stepping runs downward
  // and wraps from 0 round to 2, as the sent values 2, 1, 0 and the texts OFF, AUX, L/R show.
  for (int i = 0; i < 3; ++i) {
    panel->outputClicked(1);
    shown.push_back(col(1).sndout->text());
  }
  EXPECT_EQ(shown, (std::vector<QString>{"OFF", "AUX", "L/R"}));
  std::vector<int> values;
  for (const auto& e : sentEdits()) {
    EXPECT_EQ(e.address.function, 1);
    EXPECT_EQ(e.address.pot, 2);
    values.push_back(e.value);
  }
  EXPECT_EQ(values, (std::vector<int>{2, 1, 0}));

  backend.clearSent();
  // There is no refill here. The click steps from the record's value 3 and wraps to 0, which shows
  // as "B 1" and is sent with function 2, pot 1.
  record.Sound[0].FxBus = 3;
  panel->busClicked(0);
  EXPECT_EQ(col(0).sndbus->text(), "B 1");
  ASSERT_EQ(sentEdits().size(), 1u);
  EXPECT_EQ(sentEdits()[0].value, 0);
  EXPECT_EQ(sentEdits()[0].address.function, 2);
  EXPECT_EQ(sentEdits()[0].address.pot, 1);
}

// The enable address depends on the layout. A keyboard sound sends function 16, pot 3, and a drum
// sound sends function 9. Each click toggles, so enabled 1 sends 0 and enabled 0 sends 1, and the
// lit state follows.
TEST_F(ProgramPanelTest, EnableUsesTheAddressOfTheSoundsLayout) {
  record.Sound[0].Enabled = 1;
  record.Sound[2].Enabled = 0;
  record.Sound[2].DrumMode = 1;
  panel->Show_Program();
  panel->enableClicked(0);
  panel->enableClicked(2);
  const auto edits = sentEdits();
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].address.function, 16);
  EXPECT_EQ(edits[0].address.pot, 3);
  EXPECT_EQ(edits[0].value, 0);
  EXPECT_EQ(edits[1].address.function, 9);
  EXPECT_EQ(edits[1].value, 1);
  EXPECT_FALSE(col(0).sndenb->lit());
  EXPECT_TRUE(col(2).sndenb->lit());
}

TEST_F(ProgramPanelTest, InEditProgramInMixEveryMessageCarriesTheChannel) {
  // The edit channel is set after SetUp. Because the channel hook reads it at send time, all four
  // kinds of edit below (slider, output, type and key mode) carry channel 4.
  state.editChannel = 4;
  col(0).sndvolV->setValue(3);
  panel->outputClicked(2);
  panel->typeClicked(3);
  panel->chooseKeyMode(1, 1);
  const auto edits = sentEdits();
  ASSERT_EQ(edits.size(), 4u);
  for (const auto& e : edits) EXPECT_EQ(e.address.channel, 4);
}

TEST_F(ProgramPanelTest, HiddenListsChooseKeyModeAndCurve) {
  // Opening the list only positions it on the record's current key mode and sends nothing.
  panel->openKeyModeList(2);
  EXPECT_TRUE(sent().empty()) << "positioning the list sends nothing";
  EXPECT_EQ(panel->keyModeList()->currentRow(), record.Sound[2].KeyMode);
  // The chosen row goes out as function 3, page 2, pot 3. Choosing also hides the list, writes the
  // record and updates the column text (row 0 shows "MONO").
  panel->chooseKeyMode(2, 0);
  panel->openCurveList(2);
  panel->chooseCurve(2, 1);
  const auto edits = sentEdits();
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].address.function, 3);
  EXPECT_EQ(edits[0].address.page, 2);
  EXPECT_EQ(edits[0].address.pot, 3);
  EXPECT_EQ(edits[1].address.pot, 0);
  EXPECT_EQ(edits[1].value, 1);
  EXPECT_EQ(record.Sound[2].KeyMode, 0);
  EXPECT_EQ(record.Sound[2].PortaCurve, 1);
  EXPECT_EQ(col(2).sndkbmd->text(), "MONO");
  EXPECT_EQ(col(2).sndcrv->text(), "Linear");
  EXPECT_FALSE(panel->keyModeList()->isVisible());
  // An entry outside the list changes nothing.
  panel->chooseKeyMode(2, 4);
  // Key mode row 4 and sound index 7 both fall outside what the panel accepts, so the sent count
  // stays at the two earlier edits.
  panel->chooseCurve(7, 0);
  EXPECT_EQ(sent().size(), 2u);
}

// An open list never traps the user: Escape hides it, a click elsewhere hides
// it and still reaches its target.
TEST_F(ProgramPanelTest, HiddenListsHideOnEscapeAndOnAClickElsewhere) {
  // The panel is shown so the list can become visible and receive the key and mouse events below.
  panel->show();
  panel->openKeyModeList(1);
  ASSERT_TRUE(panel->keyModeList()->isVisible());
  QTest::keyClick(panel->keyModeList(), Qt::Key_Escape);
  EXPECT_FALSE(panel->keyModeList()->isVisible());

  panel->openCurveList(1);
  ASSERT_TRUE(panel->curveList()->isVisible());
  // Another control of the window, away from the list.
  auto* other = new QPushButton("other", panel.get());
  other->setGeometry(0, 0, 40, 20);
  other->show();
  int clicks = 0;
  QObject::connect(other, &QPushButton::clicked, [&] { ++clicks; });
  // The one click must both hide the open list and still reach the button, as counted in clicks.
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_FALSE(panel->curveList()->isVisible());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sentEdits().empty()) << "hiding a list chooses nothing";
}

TEST_F(ProgramPanelTest, WindowsNotPresentLeaveTheirControlsDisabled) {
  // Before any opener is set, the Edit button and both librarian buttons stay disabled.
  EXPECT_FALSE(col(0).sngedit->isEnabled());
  EXPECT_FALSE(panel->programLibrarianButton()->isEnabled());
  EXPECT_FALSE(panel->effectLibrarianButton()->isEnabled());
  std::vector<std::string> opened;
  ProgramPanelOpeners openers;
  openers.soundEditor = [&](int s) { opened.push_back("sound " + std::to_string(s)); };
  openers.drumEditor = [&](int s) { opened.push_back("drum " + std::to_string(s)); };
  openers.programLibrarian = [&] { opened.push_back("library"); };
  // Only the openers given here enable their controls. No effect librarian opener is set, so that
  // button stays disabled.
  panel->setOpeners(openers);
  EXPECT_TRUE(col(0).sngedit->isEnabled());
  EXPECT_TRUE(panel->programLibrarianButton()->isEnabled());
  EXPECT_FALSE(panel->effectLibrarianButton()->isEnabled());
  // Making sound 4 a drum sound and refilling sends its Edit click to drumEditor, while sound 1
  // still goes to soundEditor.
  record.Sound[3].DrumMode = 1;
  panel->Show_Program();
  col(0).sngedit->click();
  col(3).sngedit->click();
  panel->programLibrarianButton()->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"sound 0", "drum 3", "library"}));
  // Opening editors and librarians sends no MIDI.
  EXPECT_TRUE(sent().empty());
}

TEST_F(ProgramPanelTest, TipsNameTheirSound) {
  // Tips and captions use one-based sound numbers: column 0 is "Sound 1".
  EXPECT_EQ(col(0).sngedit->toolTip(), "Click to Edit Sound 1 Parameters");
  EXPECT_EQ(col(3).sndtyp->toolTip(), "Sound  4 Type. Click to Switch to Keyboard or Drum Mode");
  EXPECT_EQ(col(1).sndovl->toolTip(), "Sound 2 Overlap - Overall Amount of voices played simultaneously");
  EXPECT_EQ(col(0).captions[0]->text(), "Lev  FX       Pan       Out    Prt");
  EXPECT_EQ(col(0).captions[3]->text(), "Kbd  Zone");
  EXPECT_EQ(panel->keyModeList()->toolTip(), "Click Right Mouse to close");
  EXPECT_EQ(panel->curveList()->count(), 3);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A drag of a slider is one step of the edit history; undo puts the value
// back on the instrument and on the slider.
TEST_F(ProgramPanelTest, ADragIsOneUndoStep) {
  iSliderV* slider = col(0).sndvolV;
  // Sizing the slider to its hint gives it a real height, so the press at mid-height and the moves
  // toward the bottom land on its track.
  slider->resize(slider->sizeHint());
  const int start = record.Sound[0].Volume;
  const int x = slider->width() / 2;
  // The drag presses at mid-height, moves down in 3-pixel steps to 5 pixels above the bottom, and
  // releases there. Each move can send a value, but the drag as a whole must form one history
  // step.
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
  for (int y = slider->height() / 2; y < slider->height() - 5; y += 3)
    QTest::mouseMove(slider, QPoint(x, y));
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, slider->height() - 5));
  ASSERT_NE(record.Sound[0].Volume, start);
  EXPECT_GT(sentEdits().size(), 1u) << "every position is heard";
  EXPECT_EQ(edits->undoCount(), 1u);
  backend.clearSent();
  // Undo restores the value from before the press. It sends that value once and moves both the
  // record and the slider back.
  EXPECT_EQ(edits->undo(), EditOutcome::Done);
  EXPECT_EQ(record.Sound[0].Volume, start);
  EXPECT_EQ(slider->value(), start);
  ASSERT_EQ(sentEdits().size(), 1u);
  EXPECT_EQ(sentEdits()[0].value, start);
}

}  // namespace
}  // namespace vantor
