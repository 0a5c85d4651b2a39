// The mix grid and the channel program selector: every cell sends exactly its
// row's edit message, filling sends nothing, a drag is one undo step and undo
// redraws the row; the selector's banks, cards, channel switch and "Restore".

#include "editors/mix/mix_panel.h"
#include "editors/mix/mix_channel_tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editors/program/program_panel.h"
#include "editors/mix/program_selector.h"
#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "support/loopback_stand.h"

namespace vantor {
namespace {

using midi::EditParameter;
using Cell = MixPanel::Cell;

// Each channel gets bank 0, program equal to its index and volume 50 plus its index. Index 5 alone
// gets bank 2, so the selector tests can tell it apart. The services record retarget requests and
// the last status text.
class MixPanelTest : public ::testing::Test, protected test::LoopbackStand {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.outputOpen());
    state.mix = initialMixRecord();
    for (int c = 0; c < kMixChannels; ++c) {
      MixChannel& ch = state.mix.Channel[static_cast<std::size_t>(c)];
      ch.Bank = 0;
      ch.Program = c;
      ch.Volume = 50 + c;
      ch.Pan = 3;
      ch.Output = 0;
      ch.FxLevel = 20;
      ch.FxBus = 0;
      ch.Semitone = 0;
      ch.Octave = 0;
    }
    state.mix.Channel[5].Bank = 2;
    state.currentMixDump = buildDump(op::MixDump, kMixEditBuffer, Pack_Mix(state.mix));
    edits->recordReplaced(EditRecord::Mix);
    panel = std::make_unique<MixPanel>(context);
    MixPanelServices services;
    services.editChannel = [this](int c) { retargeted.push_back(c); };
    services.status = [this](const QString& t) { statusText = t; };
    panel->setServices(std::move(services));
    panel->Show_Mix();
    backend.clearSent();
  }

  // Unlike the channel menu fixture, this neither advances the clock nor clears the log, so each
  // test clears it before the step it measures.
  std::vector<EditParameter> sentEdits() {
    std::vector<EditParameter> out;
    for (const SysexString& m : backend.sent(0)) {
      auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "not an edit message";
      if (e) out.push_back(*e);
    }
    return out;
  }
  MixChannel& ch(int c) { return state.mix.Channel[static_cast<std::size_t>(c)]; }

  std::unique_ptr<MixPanel> panel;
  std::vector<int> retargeted;
  QString statusText;
};

// Every cell of a row: what the user does, the address it must send (mode 1,
// function, page, pot, channel = the row), the value, the field and the text.
TEST_F(MixPanelTest, EveryCellSendsExactlyItsRowsEditMessage) {
  // field is a pointer to the one MixChannel member the action must change, so the whole-channel
  // comparison can expect every other member unchanged.
  struct Case {
    const char* what;
    std::function<void(MixPanel&, int row)> act;
    int function, page, pot, value;
    std::int16_t MixChannel::*field;
    std::function<QString(const MixPanel::Row&)> text;
    const char* shown;
  };
  // Some list indices differ from the values sent. Octave index 3 sends 1, so the octave value is
  // its index minus 2, and later chooseOctave(6, 4) gives 2. Effect level 100 and bus 4 both show
  // "PR". Each LED click must leave its field at the value listed.
  const Case cases[] = {
      {"volume", [](MixPanel& p, int r) { p.row(r).C_MixVol->setValue(57); }, 1, 0, 0, 57, &MixChannel::Volume,
       [](const MixPanel::Row& r) { return r.C_MixVol->Caption(); }, "57"},
      {"pan >1", [](MixPanel& p, int r) { p.choosePan(r, 4); }, 1, 0, 1, 4, &MixChannel::Pan,
       [](const MixPanel::Row& r) { return r.pan->text(); }, ">1"},
      {"output AUX", [](MixPanel& p, int r) { p.chooseOutput(r, 1); }, 1, 0, 2, 1, &MixChannel::Output,
       [](const MixPanel::Row& r) { return r.output->text(); }, "AUX"},
      {"effect level 100", [](MixPanel& p, int r) { p.row(r).C_MixFx->setValue(100); }, 2, 0, 0, 100,
       &MixChannel::FxLevel, [](const MixPanel::Row& r) { return r.C_MixFx->Caption(); }, "PR"},
      {"bus PROG", [](MixPanel& p, int r) { p.chooseBus(r, 4); }, 2, 0, 1, 4, &MixChannel::FxBus,
       [](const MixPanel::Row& r) { return r.bus->text(); }, "PR"},
      {"+1 Oct", [](MixPanel& p, int r) { p.chooseOctave(r, 3); }, 3, 0, 0, 1, &MixChannel::Octave,
       [](const MixPanel::Row& r) { return r.octave->text(); }, "+1"},
      {"semitone -5", [](MixPanel& p, int r) { p.row(r).C_MixSt->setValue(-5); }, 3, 0, 2, -5,
       &MixChannel::Semitone, [](const MixPanel::Row& r) { return r.C_MixSt->Caption(); }, "-5"},
      {"enable", [](MixPanel& p, int r) { p.ledClicked(r, Cell::Enable); }, 0, 0, 3, 1, &MixChannel::Enable,
       [](const MixPanel::Row& r) { return QString::number(r.MixEn->lit()); }, "1"},
      {"midi in off", [](MixPanel& p, int r) { p.ledClicked(r, Cell::MidiIn); }, 4, 1, 0, 0, &MixChannel::MidiIn,
       [](const MixPanel::Row& r) { return QString::number(r.filters[0]->lit()); }, "0"},
      {"midi out on", [](MixPanel& p, int r) { p.ledClicked(r, Cell::MidiOut); }, 4, 1, 2, 1, &MixChannel::MidiOut,
       [](const MixPanel::Row& r) { return QString::number(r.filters[1]->lit()); }, "1"},
      {"group on", [](MixPanel& p, int r) { p.ledClicked(r, Cell::MidiGroup); }, 4, 1, 3, 1,
       &MixChannel::MidiGroup, [](const MixPanel::Row& r) { return QString::number(r.filters[2]->lit()); }, "1"},
      {"wheels off", [](MixPanel& p, int r) { p.ledClicked(r, Cell::Wheels); }, 4, 2, 0, 0, &MixChannel::Wheels,
       [](const MixPanel::Row& r) { return QString::number(r.filters[3]->lit()); }, "0"},
      {"aftertouch off", [](MixPanel& p, int r) { p.ledClicked(r, Cell::Aftertouch); }, 4, 2, 1, 0,
       &MixChannel::Aftertouch, [](const MixPanel::Row& r) { return QString::number(r.filters[4]->lit()); }, "0"},
      {"sustain off", [](MixPanel& p, int r) { p.ledClicked(r, Cell::Sustain); }, 4, 2, 2, 0, &MixChannel::Sustain,
       [](const MixPanel::Row& r) { return QString::number(r.filters[5]->lit()); }, "0"},
      {"controllers off", [](MixPanel& p, int r) { p.ledClicked(r, Cell::Controllers); }, 4, 2, 3, 0,
       &MixChannel::Controllers, [](const MixPanel::Row& r) { return QString::number(r.filters[6]->lit()); }, "0"},
  };
  // Index 15 is the last channel, checking the top of the channel bits. The cases run in order on
  // one row, so "before" is taken again for each case.
  for (const int row : {2, 15}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " row " + std::to_string(row));
      const MixChannel before = ch(row);
      backend.clearSent();
      c.act(*panel, row);
      const auto sent = sentEdits();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].address.mode, 1);
      EXPECT_EQ(sent[0].address.function, c.function);
      EXPECT_EQ(sent[0].address.page, c.page);
      EXPECT_EQ(sent[0].address.pot, c.pot);
      EXPECT_EQ(sent[0].address.channel, row);
      EXPECT_EQ(sent[0].address.sound, 0);
      EXPECT_EQ(sent[0].value, c.value);
      EXPECT_EQ(ch(row).*c.field, c.value);
      MixChannel expected = before;
      expected.*c.field = static_cast<std::int16_t>(c.value);
      // Only the edited member may differ from the channel before the action.
      EXPECT_EQ(ch(row), expected) << "no other field of the channel changed";
      EXPECT_EQ(c.text(panel->row(row)), c.shown);
      // Any cell edit makes its row the current channel.
      EXPECT_EQ(panel->currentChannel(), row);
    }
  }
}

// The mix-wide header fields use function 5 across all channels: the effects channel on pot 3 and
// effect program change on pot 1. The status line names the channel 1-based, so index 6 reads "Chn
// 7".
TEST_F(MixPanelTest, MixWideControlsSendTheHeaderFields) {
  panel->chooseFxChannel(6);
  panel->setFxProgramChange(false);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::tie(sent[0].address.mode, sent[0].address.function, sent[0].address.pot, sent[0].value),
            std::make_tuple(1, 5, 3, 6));
  EXPECT_EQ(std::tie(sent[1].address.function, sent[1].address.pot, sent[1].value), std::make_tuple(5, 1, 0));
  EXPECT_EQ(state.mix.FxChannel, 6);
  EXPECT_EQ(state.mix.FxProgramChange, 0);
  EXPECT_EQ(statusText, "Effect from Program on Chn 7 Will be Used For Entire MIX.");
}

// Filling redraws from the record only. Banks 13, 12, 4 and 2 show as "1B", "8A", "GM" and "P2".
// FxLevel 99 shows as a number but 100 as "PR". Keys 60 to 64 show as "C3 <> E3".
TEST_F(MixPanelTest, FillingShowsEveryRowAndSendsNothing) {
  ch(0).Bank = 13;
  ch(1).Bank = 12;
  ch(2).Bank = 4;
  ch(3).FxLevel = 99;
  ch(4).FxLevel = 100;
  ch(6).Octave = 5;  // only a damaged dump holds it
  ch(7).Pan = 7;
  ch(7).Output = 3;
  ch(7).FxBus = 2;
  ch(7).KeyLow = 60;
  ch(7).KeyHigh = 64;
  ch(8).Semitone = -12;
  ch(9).Enable = 1;
  ch(9).MidiGroup = 1;
  state.mix.FxChannel = 11;
  state.mix.FxProgramChange = 0;
  panel->Show_Mix();
  // The fx channel and program change boxes change here without sending, and no transfer state is
  // started.
  EXPECT_TRUE(backend.sent(0).empty()) << "filling sends nothing, although fschan and C_fxpc change";
  EXPECT_EQ(state.receiveState, TransferState::Idle);
  EXPECT_EQ(panel->row(0).C_Mixban->text(), "1B");
  EXPECT_EQ(panel->row(1).C_Mixban->text(), "8A");
  EXPECT_EQ(panel->row(2).C_Mixban->text(), "GM");
  EXPECT_EQ(panel->row(5).C_Mixban->text(), "P2");
  EXPECT_EQ(panel->row(3).C_MixFx->Caption(), "99");
  EXPECT_EQ(panel->row(4).C_MixFx->Caption(), "PR");
  EXPECT_EQ(panel->row(6).octave->text(), "+2") << "shown within range";
  EXPECT_EQ(ch(6).Octave, 5) << "the record changes only through an edit that tells the instrument";
  EXPECT_EQ(panel->row(7).pan->text(), "PR");
  EXPECT_EQ(panel->row(7).output->text(), "PRG");
  EXPECT_EQ(panel->row(7).bus->text(), "B 3");
  EXPECT_EQ(panel->row(7).Mixkbd->text(), "C3 <> E3");
  EXPECT_EQ(panel->row(8).C_MixSt->Caption(), "-12");
  EXPECT_EQ(panel->row(8).C_MixSt->value(), -12);
  EXPECT_TRUE(panel->row(9).MixEn->lit());
  EXPECT_TRUE(panel->row(9).filters[2]->lit());
  EXPECT_FALSE(panel->row(8).MixEn->lit());
  EXPECT_EQ(panel->fxChannelList()->currentIndex(), 11);
  EXPECT_FALSE(panel->fxProgramChangeBox()->isChecked());

  // A value without a text leaves the cell as it was.
  ch(7).Pan = 9;
  panel->Show_Mix();
  EXPECT_EQ(panel->row(7).pan->text(), "PR");
  EXPECT_TRUE(backend.sent(0).empty());

  // Choosing the octave of the damaged channel sends it and mends the record.
  panel->chooseOctave(6, 4);
  ASSERT_EQ(sentEdits().size(), 1u);
  EXPECT_EQ(ch(6).Octave, 2);
}

// A gesture groups every step between its start and end into one undo step, though each setValue
// still sends a message: three sends, one step.
TEST_F(MixPanelTest, ADragIsOneUndoStepAndUndoRedrawsTheRow) {
  iScroll* volume = panel->row(3).C_MixVol;
  const int before = ch(3).Volume;
  emit volume->gestureStarted();
  volume->setValue(10);
  volume->setValue(11);
  volume->setValue(12);
  emit volume->gestureEnded();
  EXPECT_EQ(sentEdits().size(), 3u);
  EXPECT_EQ(edits->undoCount(), 1u);
  EXPECT_TRUE(volume->Moved()) << "differs from the mix as received";
  backend.clearSent();
  // Undo sends a single message with the old value for index 3 and redraws the scroll's value and
  // caption. Redo shows the drag's last value, 12.
  ASSERT_EQ(edits->undo(), EditOutcome::Done);
  EXPECT_EQ(ch(3).Volume, before);
  EXPECT_EQ(volume->value(), before);
  EXPECT_EQ(volume->Caption(), QString::number(before));
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u) << "undo puts the instrument back";
  EXPECT_EQ(sent[0].value, before);
  EXPECT_EQ(sent[0].address.channel, 3);
  edits->redo();
  EXPECT_EQ(volume->Caption(), "12");
}

// Outside Edit Program in Mix, a program click only moves the current row. In that mode it sets
// state.editChannel to the row and asks the editChannel service to retarget. currentSound is left
// alone because it indexes sounds 0 to 3, not channels.
TEST_F(MixPanelTest, ProgramCellRetargetsTheProgramEditorOnlyInEditProgramInMix) {
  state.currentSound = 2;
  panel->programClicked(4);
  EXPECT_TRUE(retargeted.empty());
  EXPECT_EQ(state.editChannel, 0);
  EXPECT_EQ(panel->currentChannel(), 4);
  state.qsMode = QsMode::EditProgramInMix;
  panel->programClicked(9);
  EXPECT_EQ(state.editChannel, 9);
  EXPECT_EQ(retargeted, std::vector<int>{9});
  EXPECT_EQ(state.currentSound, 2) << "the sound index stays 0..3";
  EXPECT_TRUE(backend.sent(0).empty()) << "the click itself edits nothing";
}

// ---------------------------------------------------------------- the selector

TEST_F(MixPanelTest, SelectorBanksCardsAndProgramsSendPotZeroAndOne) {
  // The title numbers the channel from 1, so index 3 reads "Chn 4". Card index 8 stands for bank
  // 13 on the wire, shown as "1B". Bank goes on pot 0 and program on pot 1, both with the row's
  // channel bits.
  panel->bankClicked(3);
  ProgramSelector* s = panel->selector();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Select Program (Mix Chn 4)");
  EXPECT_TRUE(backend.sent(0).empty()) << "opening sends nothing";
  EXPECT_EQ(s->cardList()->count(), 16);
  s->chooseCard(8);  // "CARD Bn.9"
  s->chooseProgram(17);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::tie(sent[0].address.function, sent[0].address.page, sent[0].address.pot,
                     sent[0].address.channel, sent[0].value),
            std::make_tuple(0, 0, 0, 3, 13));
  EXPECT_EQ(std::tie(sent[1].address.pot, sent[1].address.channel, sent[1].value), std::make_tuple(1, 3, 17));
  EXPECT_EQ(ch(3).Bank, 13);
  EXPECT_EQ(ch(3).Program, 17);
  EXPECT_EQ(panel->row(3).C_Mixban->text(), "1B") << "the grid follows";
  EXPECT_EQ(s->markedBank(), 13);
  EXPECT_EQ(s->programList()->currentRow(), 17);
}

TEST_F(MixPanelTest, SelectorChannelSwitchShowsAndSendsNothingAndRestorePutsBack) {
  panel->bankClicked(3);
  ProgramSelector* s = panel->selector();
  ASSERT_NE(s, nullptr);
  // Switching the channel only shows that channel's bank and program and moves the grid's row,
  // without sending anything.
  s->channelList()->setCurrentIndex(5);  // channel 6 has bank 2
  EXPECT_TRUE(backend.sent(0).empty());
  EXPECT_EQ(s->markedBank(), 2);
  EXPECT_EQ(s->windowTitle(), "Select Program (Mix Chn 6)");
  EXPECT_EQ(panel->currentChannel(), 5) << "the grid's row follows";
  EXPECT_EQ(s->programList()->currentRow(), 5);

  s->chooseBank(1);
  s->chooseProgram(40);
  s->chooseBank(3);
  backend.clearSent();
  // Restore sends back the bank and program index 5 had when the selector switched to it: bank 2,
  // program 5. It does this after the bank 1, program 40 and bank 3 choices, as two messages.
  s->restore();
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(std::tie(sent[0].address.pot, sent[0].address.channel, sent[0].value), std::make_tuple(0, 5, 2));
  EXPECT_EQ(std::tie(sent[1].address.pot, sent[1].address.channel, sent[1].value), std::make_tuple(1, 5, 5));
  EXPECT_EQ(ch(5).Bank, 2);
  EXPECT_EQ(ch(5).Program, 5);
  EXPECT_EQ(s->markedBank(), 2);
  EXPECT_EQ(panel->row(5).C_Mixban->text(), "P2");

  // Undo of the restore is one step and the selector follows it.
  edits->undo();
  EXPECT_EQ(ch(5).Bank, 3);
  EXPECT_EQ(s->markedBank(), 3);
}

TEST_F(MixPanelTest, SelectorDoneInEditProgramInMixMakesTheChannelTheEditedOne) {
  // In Edit Program in Mix, Done hides the selector and makes its channel the edited one, through
  // state and the editChannel service alike.
  state.qsMode = QsMode::EditProgramInMix;
  panel->bankClicked(7);
  panel->selector()->done();
  EXPECT_FALSE(panel->selector()->isVisible());
  EXPECT_EQ(state.editChannel, 7);
  EXPECT_EQ(retargeted, std::vector<int>{7});
}

// ---------------------------------------------------------------- the channel tools

TEST_F(MixPanelTest, MixParametersEditTheCurrentChannelAndTheGridFollows) {
  // FxLevel 100 is shown as "PRG" in the window and "PR" in the grid. Clicking the effect cell's
  // text opens the window on that row.
  ch(4).FxLevel = 100;
  panel->Show_Mix();
  backend.clearSent();
  emit panel->row(4).C_MixFx->textClicked();
  MixParametersWindow* w = panel->parameters();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "MIX (Chn 5)");
  EXPECT_EQ(w->slider(0)->value(), ch(4).Volume);
  EXPECT_EQ(w->valuePanel(1)->text(), "PRG");
  EXPECT_EQ(panel->row(4).C_MixFx->Caption(), "PR");
  EXPECT_TRUE(backend.sent(0).empty()) << "opening sends nothing";

  // Slider 2 is the semitone, sent as function 3 pot 2, and the grid cell redraws from the same
  // edit.
  w->slider(2)->setValue(7);
  auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::tie(sent[0].address.function, sent[0].address.pot, sent[0].address.channel, sent[0].value),
            std::make_tuple(3, 2, 4, 7));
  EXPECT_EQ(panel->row(4).C_MixSt->Caption(), "7") << "the grid cell follows";
  w->slider(0)->setValue(12);
  backend.clearSent();
  // Restore brings back what the window opened with, volume 54 (50 plus 4) and semitone 0. It
  // sends one message for each of the two fields that changed.
  w->restore();
  EXPECT_EQ(ch(4).Volume, 54);
  EXPECT_EQ(ch(4).Semitone, 0);
  EXPECT_EQ(sentEdits().size(), 2u);
}

TEST_F(MixPanelTest, AllChannelsStepsAChannelsValueByClicksAndSendsEachStep) {
  ch(6).Volume = 37;
  panel->Show_Mix();
  backend.clearSent();
  emit panel->row(6).C_MixVol->rightClicked();
  MixAllChannelsWindow* w = panel->allChannels();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parameter(), MixToolParameter::Volume);
  EXPECT_EQ(w->slider(6)->value(), 37);
  // Starting from 37, successive value clicks give 0, 49, 99 and then 0 again, each sent at once
  // and shown in both the window and the grid.
  for (const int expected : {0, 49, 99, 0}) {
    backend.clearSent();
    w->clickValue(6);
    const auto sent = sentEdits();
    ASSERT_EQ(sent.size(), 1u) << expected;
    EXPECT_EQ(std::tie(sent[0].address.function, sent[0].address.pot, sent[0].address.channel, sent[0].value),
              std::make_tuple(1, 0, 6, expected));
    EXPECT_EQ(w->valueLabel(6)->text(), QString::number(expected));
    EXPECT_EQ(panel->row(6).C_MixVol->Caption(), QString::number(expected));
  }
  backend.clearSent();
  // Switching the parameter reloads every slider from the record, sending nothing. Pan 3 shows as
  // "><".
  w->chooseParameter(MixToolParameter::Pan);
  EXPECT_TRUE(backend.sent(0).empty()) << "choosing a parameter reloads the sliders without sending";
  EXPECT_EQ(w->valueLabel(3)->text(), "><");
  w->slider(3)->setValue(7);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::tie(sent[0].address.function, sent[0].address.pot, sent[0].value), std::make_tuple(1, 1, 7));
  EXPECT_EQ(panel->row(3).pan->text(), "PR");
  EXPECT_EQ(w->valueLabel(3)->text(), "PR");
}

// Needs only a GUI app, not the fixture, and builds a fresh state for each model. Models 0 and 1
// list 16 cards. Models 2 to 4 list 8. From model 3 on, the fifth bank button is a fourth preset
// bank instead of General MIDI.
TEST(ProgramSelectorModels, SmallerModelsKeepEightCardsAndAFourthPresetBank) {
  test::ensureGuiApp();
  struct Case {
    int model;
    int cards;
    const char* fifth;
  };
  for (const Case c : {Case{0, 16, "Gen Midi"}, Case{1, 16, "Gen Midi"}, Case{2, 8, "Gen Midi"},
                       Case{3, 8, "Preset 4"}, Case{4, 8, "Preset 4"}}) {
    AppState state;
    state.setQsModel(c.model);
    AppContext context{state, std::filesystem::temp_directory_path()};
    ProgramSelector s(context, nullptr);
    EXPECT_EQ(s.cardList()->count(), c.cards) << c.model;
    EXPECT_EQ(s.cardList()->itemText(c.cards - 1), QString("CARD Bn.%1").arg(c.cards));
    EXPECT_EQ(s.bankButton(4)->text(), c.fifth);
  }
}

}  // namespace
}  // namespace vantor
