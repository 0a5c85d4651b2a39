// The mix grid's channel menu: a right click on a row's number, bank or
// program opens it; a copied channel pasted onto another sends its 19 fields
// in the instrument's paste order with the target's channel bits, as one
// step of the history; the clipboard outlives the grid.

#include "editors/mix/mix_panel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "editors/program/program_panel.h"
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

// A channel whose every field differs from the initial mix's.
MixChannel distinctChannel(int seed) {
  // Bank follows the seed's parity (2 or 3), and Program, Volume, FxLevel, Semitone and the key
  // range shift with the seed, so two seeds also differ from each other. For example, seed 3 gives
  // Bank 3, Program 43, Volume 36, FxLevel 64, Semitone -4 and keys 27 to 93.
  MixChannel c;
  c.Bank = static_cast<std::int16_t>(2 + seed % 2);
  c.Program = static_cast<std::int16_t>(40 + seed);
  c.Enable = 0;
  c.Volume = static_cast<std::int16_t>(33 + seed);
  c.Pan = 5;
  c.Output = 1;
  c.FxLevel = static_cast<std::int16_t>(61 + seed);
  c.FxBus = 2;
  c.Octave = -1;
  c.Semitone = static_cast<std::int16_t>(-7 + seed);
  c.MidiIn = 0;
  c.MidiOut = 1;
  c.MidiGroup = 1;
  c.Wheels = 0;
  c.Aftertouch = 0;
  c.Sustain = 0;
  c.Controllers = 0;
  c.KeyLow = static_cast<std::int16_t>(24 + seed);
  c.KeyHigh = static_cast<std::int16_t>(96 - seed);
  return c;
}

// Each test gets a panel whose mix holds two channels unlike the initial ones: index 2 (channel 3)
// from seed 0 and index 15 (channel 16) from seed 3. The dump is rebuilt from that record, and the
// edit record is marked replaced before the panel is made, so undo counts start from this mix.
class MixChannelMenu : public ::testing::Test, protected test::LoopbackStand {
 protected:
  void SetUp() override {
    // Every check reads what went out on output 0, so nothing below means anything without an open
    // output.
    ASSERT_TRUE(host.outputOpen());
    state.mix = initialMixRecord();
    state.mix.Channel[2] = distinctChannel(0);
    state.mix.Channel[15] = distinctChannel(3);
    // The stored dump is packed from the record just altered, so the dump and state.mix agree
    // before the panel fills.
    state.currentMixDump = buildDump(op::MixDump, kMixEditBuffer, Pack_Mix(state.mix));
    edits->recordReplaced(EditRecord::Mix);
    makePanel();
  }

  // The only service is Edit Program in Mix, which appends the asked-for channel to inMix. The
  // send log is cleared after showing, so whatever filling sent never counts in a test.
  // TheClipboardOutlivesTheGrid calls this again to rebuild the grid.
  void makePanel() {
    panel = std::make_unique<MixPanel>(context);
    MixPanelServices services;
    services.editProgramInMix = [this](int c) { inMix.push_back(c); };
    panel->setServices(std::move(services));
    panel->Show_Mix();
    backend.clearSent();
  }

  // Advances the clock 2 s so a paced paste has finished, then parses each message on output 0 as
  // an edit and fails the test on any that is not one. It clears the log afterwards, so each call
  // sees only what was sent since the last.
  std::vector<EditParameter> sentEdits() {
    clock.advance(Millis(2000));  // a paced paste has sent everything by now
    std::vector<EditParameter> out;
    for (const SysexString& m : backend.sent(0)) {
      auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "not an edit message";
      if (e) out.push_back(*e);
    }
    backend.clearSent();
    return out;
  }
  // The action is found by object name among the menu's children; a wrong name gives null, and the
  // trigger calls below depend on it.
  QAction* item(const char* name) { return panel->channelMenu()->findChild<QAction*>(name); }
  // Takes a 0-based index, 0 to 15, one below the channel number shown to the user.
  MixChannel& ch(int c) { return state.mix.Channel[static_cast<std::size_t>(c)]; }

  std::unique_ptr<MixPanel> panel;
  std::vector<int> inMix;
};

// The instrument's paste order: field, function, page, pot.
struct PasteStep {
  const char* field;
  int function, page, pot;
};
// The order is not sorted by address: Enable (pot 3) follows Program (pot 1), and KeyLow and
// KeyHigh, on function 4 page 0, come after the page 2 filters. Entry i must match the i-th
// message a paste sends.
constexpr PasteStep kPasteOrder[19] = {
    {"Bank", 0, 0, 0},       {"Program", 0, 0, 1},    {"Enable", 0, 0, 3},    {"Volume", 1, 0, 0},
    {"Pan", 1, 0, 1},        {"Output", 1, 0, 2},     {"FxLevel", 2, 0, 0},   {"FxBus", 2, 0, 1},
    {"Octave", 3, 0, 0},     {"Semitone", 3, 0, 2},   {"MidiIn", 4, 1, 0},    {"MidiOut", 4, 1, 2},
    {"MidiGroup", 4, 1, 3},  {"Wheels", 4, 2, 0},     {"Aftertouch", 4, 2, 1}, {"Sustain", 4, 2, 2},
    {"Controllers", 4, 2, 3}, {"KeyLow", 4, 0, 0},    {"KeyHigh", 4, 0, 1}};

TEST_F(MixChannelMenu, APasteSendsTheNineteenFieldsInOrderToTheTargetChannelAndOneUndoRevertsIt) {
  struct Case {
    int from, to;
  };
  // Channel 16 is 15 in the messages' channel bits; a paste onto the copied
  // channel itself still sends all 19 fields.
  const Case cases[] = {{2, 5}, {2, 15}, {15, 0}, {15, 15}};
  // The cases share one panel and one state, and each ends after a redo, so its paste stays. After
  // {2, 15}, channel 16 holds channel 3's values, which the {15, 0} case then copies.
  for (const Case& c : cases) {
    SCOPED_TRACE("channel " + std::to_string(c.from + 1) + " onto " + std::to_string(c.to + 1));
    // Taken by value before the copy and paste, so it keeps the fields as they stood at copy time.
    const MixChannel source = ch(c.from);
    const MixChannel before = ch(c.to);
    const auto undoBefore = edits->undoCount();
    // Sets up the menu for this row as a right click would and makes it the current channel. The
    // copy then fills the clipboard in state, not in the panel.
    panel->prepareChannelMenu(c.from);
    item("mnucopychn")->trigger();
    ASSERT_TRUE(state.clipboards.channel.has_value());
    EXPECT_EQ(*state.clipboards.channel, source);
    EXPECT_TRUE(sentEdits().empty()) << "a copy sends nothing";

    panel->prepareChannelMenu(c.to);
    ASSERT_TRUE(item("mnupastechn")->isEnabled());
    item("mnupastechn")->trigger();
    const auto sent = sentEdits();
    // One message for each field, even where the target already holds that value.
    ASSERT_EQ(sent.size(), 19u);
    for (std::size_t i = 0; i < 19; ++i) {
      SCOPED_TRACE(kPasteOrder[i].field);
      // The field's accessor reads the expected value out of the source copy, so each message is
      // checked against the field named in kPasteOrder.
      const MixChannelField* f = findMixChannelField(kPasteOrder[i].field);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(sent[i].address.mode, 1);
      EXPECT_EQ(sent[i].address.sound, 0);
      // The channel bits are the 0-based target, so a paste onto channel 16 carries 15.
      EXPECT_EQ(sent[i].address.channel, c.to);
      EXPECT_EQ(sent[i].address.function, kPasteOrder[i].function);
      EXPECT_EQ(sent[i].address.page, kPasteOrder[i].page);
      EXPECT_EQ(sent[i].address.pot, kPasteOrder[i].pot);
      EXPECT_EQ(sent[i].value, f->get(source));
    }
    EXPECT_EQ(ch(c.to), source);
    EXPECT_EQ(panel->currentChannel(), c.to);
    EXPECT_EQ(panel->row(c.to).C_MixVol->Caption(), QString::number(source.Volume)) << "the row shows the paste";

    // A paste onto the same channel sends all 19 messages but adds no history step, because no
    // value changes.
    if (c.from == c.to) {
      EXPECT_EQ(edits->undoCount(), undoBefore) << "a paste that changes nothing is no step";
      continue;
    }
    // The 19 sends form a single step, so one undo restores every field and sends edits to put the
    // instrument back.
    EXPECT_EQ(edits->undoCount(), undoBefore + 1) << "one paste, one step";
    ASSERT_EQ(edits->undo(), EditOutcome::Done);
    EXPECT_EQ(ch(c.to), before);
    EXPECT_EQ(panel->row(c.to).C_MixVol->Caption(), QString::number(before.Volume));
    EXPECT_FALSE(sentEdits().empty()) << "undo puts the instrument back";
    ASSERT_EQ(edits->redo(), EditOutcome::Done);
    EXPECT_EQ(ch(c.to), source);
    // Drains the messages the redo sent, so the next case's "a copy sends nothing" check starts
    // from an empty log.
    sentEdits();
  }
}

TEST_F(MixChannelMenu, ItemsAreEnabledByWhatTheyNeed) {
  struct Case {
    const char* what;
    bool copied, withEdits, withInMix;
    bool copy, paste, inMix;
  };
  // Copy is enabled in every row. Paste needs both a copied channel and an edit path. Edit Program
  // in Mix needs only its service, so a missing edit path leaves it enabled.
  const Case cases[] = {
      {"nothing copied", false, true, true, true, false, true},
      {"a channel copied", true, true, true, true, true, true},
      {"no edit path", true, false, true, true, false, true},
      {"no Edit Program in Mix", true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clipboard is reset in each case, so "nothing copied" is not spoiled by an earlier case's
    // copy.
    state.clipboards.channel.reset();
    if (c.copied) state.clipboards.channel = ch(2);
    // A null edit path stands for running without one; it is put back at the end so the fixture's
    // later use of context sees it.
    context.edits = c.withEdits ? edits.get() : nullptr;
    MixPanelServices services;
    if (c.withInMix) services.editProgramInMix = [this](int ch) { inMix.push_back(ch); };
    // setServices replaces all services, so a case without the lambda leaves Edit Program in Mix
    // unset.
    panel->setServices(std::move(services));
    // Enablement is worked out when the menu is prepared, so each case must call this after
    // changing the clipboard, the edit path or the services.
    panel->prepareChannelMenu(7);
    EXPECT_EQ(item("mnucopychn")->isEnabled(), c.copy);
    EXPECT_EQ(item("mnupastechn")->isEnabled(), c.paste);
    EXPECT_EQ(item("mnuprginmix")->isEnabled(), c.inMix);
    EXPECT_EQ(panel->currentChannel(), 7) << "the right-clicked row becomes the current one";
  }
  context.edits = edits.get();

  // Separators are skipped, and the ampersands are the menu's mnemonic markers, kept in the
  // captions.
  QStringList captions;
  for (QAction* a : panel->channelMenu()->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"&Copy Channel Parameters", "&Paste Channel Parameters", "Edit Program in Mix Mode"}));
}

TEST_F(MixChannelMenu, RightClickOnNumberBankOrProgramOpensItAndTheCellMenusStayOnTheLeftButton) {
  panel->resize(900, 600);
  panel->show();
  // Sends a press, a release and a context-menu event at the widget's centre, as a real right
  // click produces. The panel may open the menu on any of them.
  const auto rightClick = [](QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), w->mapToGlobal(at.toPoint()));
    QApplication::sendEvent(w, &menu);
  };
  const auto& row = panel->row(11);
  for (QWidget* cell : {static_cast<QWidget*>(row.number), static_cast<QWidget*>(row.C_Mixban),
                        static_cast<QWidget*>(row.C_MixPrg)}) {
    SCOPED_TRACE(cell->objectName().toStdString() + " " + cell->accessibleName().toStdString());
    // The menu is hidden and row 0 selected first, so each cell has to open the menu itself and
    // move the current channel to 11.
    panel->channelMenu()->hide();
    panel->selectRow(0);
    rightClick(cell);
    EXPECT_TRUE(panel->channelMenu()->isVisible());
    EXPECT_EQ(panel->currentChannel(), 11);
  }
  panel->channelMenu()->hide();

  // "Edit Program in Mix Mode" starts Edit Program in Mix on the menu's channel.
  panel->prepareChannelMenu(11);
  // The service receives the 0-based channel the menu was prepared for.
  item("mnuprginmix")->trigger();
  EXPECT_EQ(inMix, std::vector<int>{11});

  // The pan cell still opens its own list on the left button, and its right
  // button does not open the channel menu.
  rightClick(row.pan);
  EXPECT_FALSE(panel->channelMenu()->isVisible());
  EXPECT_TRUE(sentEdits().empty());
}

TEST_F(MixChannelMenu, TheClipboardOutlivesTheGrid) {
  // The copy goes into state.clipboards, so destroying the panel and building a new one with
  // makePanel keeps it. Pasting onto index 9 then sends all 19 fields.
  panel->prepareChannelMenu(2);
  item("mnucopychn")->trigger();
  const MixChannel copied = ch(2);
  panel.reset();  // the main window's mix view is rebuilt
  makePanel();
  panel->prepareChannelMenu(9);
  ASSERT_TRUE(item("mnupastechn")->isEnabled());
  item("mnupastechn")->trigger();
  EXPECT_EQ(sentEdits().size(), 19u);
  EXPECT_EQ(ch(9), copied);
}

}  // namespace
}  // namespace vantor
