// The mix keyboard-zone window: capture from the instrument's keyboard, the
// MIDI outs it switches on and off again, a low key above the high one, and
// "Restore".

#include "editors/mix/mix_zone_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "editors/program/program_panel.h"
#include "editors/program/controls/gui_app.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "support/loopback_stand.h"

namespace vantor {
namespace {

using midi::EditParameter;

// Every test starts with each channel of the mix enabled and its MIDI out off, except channel
// index 2, whose MIDI out is on. Channel index 1 has the range 40..60, and the window is active on
// row 4. Traffic from that setup is cleared, so a test sees only the messages it causes.
class MixZoneWindowTest : public ::testing::Test, protected test::LoopbackStand {
 protected:
  void SetUp() override {
    // This handler is installed before the window is made. The capture test expects a note for
    // window 1 to land here and the notes for window 2 not to.
    host.events().zoneNote = [this](int window, int note, int) { otherWindowNotes.push_back({window, note}); };
    state.mix = initialMixRecord();
    // With every MIDI out off, capture has channels to switch on; the on channel set just after
    // checks that capture leaves an already-on channel alone.
    for (auto& ch : state.mix.Channel) {
      ch.Enable = 1;
      ch.MidiOut = 0;
    }
    state.mix.Channel[2].MidiOut = 1;
    // This known range gives the activation test its labels ("E1", "C3") and gives the crossing
    // test a low and high key to move past.
    state.mix.Channel[1].KeyLow = 40;
    state.mix.Channel[1].KeyHigh = 60;
    window = std::make_unique<MixZoneWindow>(context);
    // The argument becomes the capture row, so captureRow() reads 4 until a row is edited.
    window->activate(4);
    backend.clearSent();
  }

  // Each message sent on port 0 must parse as an edit-parameter message; one that does not fails
  // the test and is left out of the result.
  std::vector<EditParameter> sentEdits() {
    std::vector<EditParameter> out;
    for (const SysexString& m : backend.sent(0)) {
      auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "not an edit message";
      if (e) out.push_back(*e);
    }
    return out;
  }
  // Flattening an edit in the order function, page, pot, channel, value lets one EXPECT_EQ against
  // a make_tuple check an entire edit.
  static std::tuple<int, int, int, int, int> key(const EditParameter& e) {
    return {e.address.function, e.address.page, e.address.pot, e.address.channel, e.value};
  }

  std::unique_ptr<MixZoneWindow> window;
  // Each entry is (window, note) for a zoneNote call that reached the fixture's handler.
  std::vector<std::pair<int, int>> otherWindowNotes;
};

TEST_F(MixZoneWindowTest, ActivationShowsEveryRowAndSendsNothing) {
  EXPECT_EQ(window->row(1).vbs->value(), 40);
  EXPECT_EQ(window->row(1).vts->value(), 60);
  // The labels name note 40 "E1" and note 60 "C3", so 60 counts as C3 in this naming.
  EXPECT_EQ(window->row(1).bp->text(), "E1");
  EXPECT_EQ(window->row(1).tp->text(), "C3");
  EXPECT_EQ(window->captureRow(), 4);
  state.mix.Channel[7].Enable = 0;
  // Activating again rereads the mix, so the channel disabled after the first activation now has a
  // disabled row.
  window->activate(4);
  EXPECT_FALSE(window->row(7).vbs->isEnabled()) << "a disabled channel's row is disabled";
  EXPECT_TRUE(backend.sent(0).empty());
}

TEST_F(MixZoneWindowTest, CaptureSetsTheRowsRangeAndLeavingSwitchesMidiOutBackExactly) {
  window->captureBox()->setChecked(true);
  EXPECT_EQ(host.noteRoute(), midi::NoteRoute::MixZoneWindow);
  auto sent = sentEdits();
  // Capture switches MIDI out on only where it was off, giving one edit per such channel.
  ASSERT_EQ(sent.size(), 15u) << "every channel but channel 3, whose MIDI out is on";
  for (const auto& e : sent) {
    // Function 4, page 1, pot 2 carries the MIDI out switch, and a value of 1 turns it on.
    EXPECT_EQ(std::make_tuple(e.address.function, e.address.page, e.address.pot, e.value), std::make_tuple(4, 1, 2, 1));
    EXPECT_NE(e.address.channel, 2);
  }
  backend.clearSent();

  // Notes arrive from the instrument's keyboard through the MIDI host.
  host.events().zoneNote(2, 64, 100);  // E3
  host.events().zoneNote(2, 50, 0);    // a velocity of 0 changes nothing
  EXPECT_TRUE(backend.sent(0).empty());
  // A single note waits for its partner and only shows in the hint, which is why nothing has been
  // sent yet.
  EXPECT_EQ(window->hint()->text(), " Note No. 64. Velocity - 100");
  // The second note completes the pair. The lower note (60) goes out as pot 0 and the higher (64)
  // as pot 1, both on the capture row's channel 4, whichever note came first.
  host.events().zoneNote(2, 60, 90);  // C3
  sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(key(sent[0]), std::make_tuple(4, 0, 0, 4, 60));
  EXPECT_EQ(key(sent[1]), std::make_tuple(4, 0, 1, 4, 64));
  EXPECT_EQ(state.mix.Channel[4].KeyLow, 60);
  EXPECT_EQ(state.mix.Channel[4].KeyHigh, 64);
  EXPECT_EQ(window->row(4).bp->text(), "C3");
  // The instrument input's events must be on again after a completed pair.
  EXPECT_TRUE(host.inputEvents(midi::MidiHost::Input::Instrument)) << "the input's events are on again";

  // A captured C-2 never completes a pair.
  backend.clearSent();
  host.events().zoneNote(2, 0, 100);
  host.events().zoneNote(2, 70, 100);
  EXPECT_TRUE(backend.sent(0).empty());
  // The program zone window's notes still reach it.
  host.events().zoneNote(1, 33, 100);
  EXPECT_EQ(otherWindowNotes, (std::vector<std::pair<int, int>>{{1, 33}}));

  // Leaving ends capture, unticks the box and sends value 0 on pot 2. It does this only for the
  // channels that capture switched on, so channel index 2 stays on.
  window->leave();
  EXPECT_EQ(host.noteRoute(), midi::NoteRoute::None);
  EXPECT_FALSE(window->captureBox()->isChecked());
  sent = sentEdits();
  ASSERT_EQ(sent.size(), 15u);
  for (const auto& e : sent) {
    EXPECT_EQ(std::make_tuple(e.address.pot, e.value), std::make_tuple(2, 0));
    EXPECT_NE(e.address.channel, 2);
  }
  EXPECT_EQ(state.mix.Channel[2].MidiOut, 1) << "a channel it did not switch stays on";
  backend.clearSent();
  // Capture forgot the channels it switched, so a second leave finds none to switch off.
  window->leave();
  EXPECT_TRUE(backend.sent(0).empty()) << "switched off once";
}

TEST_F(MixZoneWindowTest, ALowKeyAboveTheHighKeyMovesAndSendsTheHighKey) {
  // Low 70 is now above high 60. The high key goes out first at 70 (pot 1), then the low key (pot
  // 0), so the pair never stands inverted. Both keys form one undo step, and the edited row
  // becomes the capture row.
  window->row(1).vbs->setValue(70);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(key(sent[0]), std::make_tuple(4, 0, 1, 1, 70));
  EXPECT_EQ(key(sent[1]), std::make_tuple(4, 0, 0, 1, 70));
  EXPECT_EQ(state.mix.Channel[1].KeyHigh, 70);
  EXPECT_EQ(window->row(1).vts->value(), 70) << "the high bar shows what the instrument holds";
  EXPECT_EQ(window->captureRow(), 1);
  ASSERT_EQ(edits->undoCount(), 1u);
  edits->undo();
  EXPECT_EQ(state.mix.Channel[1].KeyLow, 40);
  EXPECT_EQ(state.mix.Channel[1].KeyHigh, 60);
  EXPECT_EQ(window->row(1).vbs->value(), 40);

  backend.clearSent();
  // High 20 is below low 40, so this time the low key (pot 0) goes out first, then the high key.
  window->row(1).vts->setValue(20);  // the mirror image
  const auto mirror = sentEdits();
  ASSERT_EQ(mirror.size(), 2u);
  EXPECT_EQ(key(mirror[0]), std::make_tuple(4, 0, 0, 1, 20));
  EXPECT_EQ(key(mirror[1]), std::make_tuple(4, 0, 1, 1, 20));
}

TEST_F(MixZoneWindowTest, RestorePutsBackTheRangesOfTheActivation) {
  // Restore compares against the ranges seen at activation. Channel index 1 returns from 45 to 40
  // and channel index 3 from 100 to 127, and only those two keys are sent.
  window->row(1).vbs->setValue(45);
  window->row(3).vts->setValue(100);
  backend.clearSent();
  window->restore();
  EXPECT_EQ(state.mix.Channel[1].KeyLow, 40);
  EXPECT_EQ(state.mix.Channel[3].KeyHigh, 127);
  EXPECT_EQ(window->row(3).vts->value(), 127);
  EXPECT_EQ(sentEdits().size(), 2u) << "only the changed keys are sent";
}

}  // namespace
}  // namespace vantor
