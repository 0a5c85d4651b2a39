// The effects editor: every shown row sends exactly its own edit message(s),
// the blocks follow the configuration, bus and type, filling sends nothing,
// and the rotary-speaker/overdrive window edits configuration 4's rows.

#include "editors/effects/effects_window.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "editors/program/controls/gui_app.h"
#include "editors/program/controls/value_control.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/loopback_backend.h"
#include "midi/midi_host.h"
#include "support/loopback_stand.h"
#include "model/packing.h"

namespace vantor {
namespace {

using midi::EditParameter;

// An effects edit dump of `configuration` with every type 0 and the given
// rows set (by name, bus 0 unless stated).
SysexString effectsDump(int configuration, std::initializer_list<std::pair<const char*, int>> values = {}) {
  // The image starts all zero, so every field not named below, including each block's type, holds
  // 0; the configuration is encoded first because the field list searched below depends on it.
  std::array<std::uint8_t, kEffectImageLength> image{};
  effectConfigurationField().encode(image, configuration);
  // For each named value, the first field of this configuration that has that name, sits on bus 0
  // or on no bus (-1) and applies to type 0 takes the value; a name that matches no such field is
  // silently left at 0.
  for (const auto& [name, value] : values)
    for (const EffectField& f : effectFields(configuration))
      if (f.name == name && (f.bus == 0 || f.bus == -1) && f.appliesTo(0)) {
        f.encode(image, value);
        // Stops at the first match, so a name shared by several fields sets only one of them.
        break;
      }
  // Packs the image and wraps it as an edit-effects dump, the same form the instrument sends, so
  // load() can unpack it.
  return buildDump(midi::op::EditEffectsDump, 0, packEffectImage(image));
}

class EffectsWindowTest : public ::testing::Test, protected test::LoopbackStand {
 protected:
  void SetUp() override {
    // Fails early if the loopback output is closed, since every test reads what was sent on it.
    ASSERT_TRUE(host.outputOpen());
    window = std::make_unique<EffectsWindow>(context);
    // Each test starts from a shown configuration-0 record with nothing left in the sent log.
    load(effectsDump(0));
  }

  // As the transfers do when an effects dump arrives.
  void load(const SysexString& dump) {
    // Unpacks into the shared state, marks the effects record as replaced in the edit history and
    // refills the window, the order the transfers use; a dump that fails to unpack stops the test.
    ASSERT_TRUE(Unpack_Effect(state.effects, dump));
    edits->recordReplaced(EditRecord::Effects);
    window->Show_Effect();
    // Clears whatever the refill may have sent, so a test only sees messages from its own actions
    // and can assert that filling sent nothing.
    backend.clearSent();
  }

  // Parses every message sent on port 0 as an edit-parameter message; a message that is not one
  // fails the test and is left out, and the log is cleared so the next call sees only later
  // messages.
  std::vector<EditParameter> sentEdits() {
    std::vector<EditParameter> out;
    for (const SysexString& m : backend.sent(0)) {
      auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "not an edit message";
      if (e) out.push_back(*e);
    }
    backend.clearSent();
    return out;
  }

  static EditParameter edit(int function, int sound, int page, int pot, int value) {
    EditParameter e;
    // Mode 3 is the address every effects edit in these tests carries; the globals tests expect
    // mode 0.
    e.address.mode = 3;
    e.address.function = function;
    e.address.sound = sound;
    e.address.page = page;
    e.address.pot = pot;
    e.value = value;
    return e;
  }

  // Keeps the window's row order, so comparing with a list checks both which rows a block shows
  // and their order.
  QStringList captions(EffectBlock block) {
    QStringList out;
    for (const auto& r : window->rows())
      if (r.field->block == block) out << r.caption->text();
    return out;
  }

  std::unique_ptr<EffectsWindow> window;
};

// Compares only the address and the value.
bool sameEdit(const EditParameter& a, const EditParameter& b) {
  return a.address == b.address && a.value == b.value;
}

// Every row of every configuration, bus and type: moving its slider sends the
// row's message (tens first, then units, for a tens/units row) and nothing else.
TEST_F(EffectsWindowTest, EveryShownRowSendsExactlyItsMessages) {
  int checked = 0;
  for (int c = 0; c < kEffectConfigurations; ++c) {
    for (int bus = 0; bus < 4; ++bus) {
      // Six is the largest type count tried; a block whose list is shorter is skipped below rather
      // than given an index it lacks.
      for (int type = 0; type < 6; ++type) {
        // Reloads a fresh dump for each case so slider moves from the previous pass don't carry
        // over.
        load(effectsDump(c));
        if (!window->busButton(bus)->isVisibleTo(window.get())) continue;
        window->selectBus(bus);
        // Every block that has a type list of this length takes `type`.
        bool any = false;
        for (EffectBlock block : {EffectBlock::Pitch, EffectBlock::Delay, EffectBlock::Reverb}) {
          QComboBox* list = window->typeList(block);
          // A disabled list, or a type past its last entry, leaves that block on its current type.
          if (!list->isEnabled() || type >= list->count()) continue;
          any = true;
          // Setting the index alone does not emit activated, which Qt emits only for a user's
          // choice, so the test emits it to make the window send the type and redraw its rows.
          if (type != list->currentIndex()) {
            list->setCurrentIndex(type);
            emit list->activated(type);
          }
        }
        // When no block takes a type above 0 the rows are the same as for type 0, so that pass
        // would only repeat work.
        if (type > 0 && !any) continue;
        backend.clearSent();
        for (std::size_t i = 0; i < window->rows().size(); ++i) {
          const auto row = window->rows()[i];
          const EffectField& f = *row.field;
          SCOPED_TRACE(::testing::Message() << "configuration " << c << " bus " << bus << " type " << type
                                            << " row " << f.name);
          // Moves to max, or to min when already at max, so the value always changes and a message
          // is always sent; a slider at 99 with range -99..99 goes to -99.
          const int target = row.slider->value() == f.max ? f.min : f.max;
          row.slider->setValue(target);
          const auto sent = sentEdits();
          const FieldAddress a = f.address;
          // A tens/units row splits the value over two pots: 250 sends 25 on the row's pot, then 0
          // on its units pot.
          if (f.tensUnits()) {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_TRUE(sameEdit(sent[0], edit(a.function, f.sound(), a.page, a.pot, target / 10)));
            EXPECT_TRUE(sameEdit(sent[1], edit(a.function, f.sound(), a.page, f.unitsPot, target % 10)));
          } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_TRUE(sameEdit(sent[0], edit(a.function, f.sound(), a.page, a.pot, target)));
          }
          EXPECT_EQ(row.value->text(), effectValueText(f, target));
          ++checked;
        }
      }
    }
  }
  // Guards against the loops skipping nearly every row and passing without checking anything.
  EXPECT_GT(checked, 200);
}

TEST_F(EffectsWindowTest, DelayTimeOfBusFourSendsTensThenUnits) {
  load(effectsDump(2));
  // Bus index 3 is the fourth bus; its delay edit carries sound 3, the bus index, with function 4.
  window->selectBus(3);
  const auto* row = window->row(EffectBlock::Delay, " Delay");
  ASSERT_NE(row, nullptr);
  row->slider->setValue(250);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sameEdit(sent[0], edit(4, 3, 0, 1, 25)));
  EXPECT_TRUE(sameEdit(sent[1], edit(4, 3, 0, 2, 0)));
  EXPECT_EQ(row->value->text(), "250 ms");
}

TEST_F(EffectsWindowTest, TypeChoiceSendsTheTypeAndShowsItsRows) {
  QComboBox* pitch = window->typeList(EffectBlock::Pitch);
  EXPECT_EQ(captions(EffectBlock::Pitch), (QStringList{" Speed", " Shape", " Depth", " Feedback", " Pitch Mix"}));
  pitch->setCurrentIndex(4);
  emit pitch->activated(4);  // "Pitch Detune"
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  // The pitch type is function 0, page 0, pot 0, with the list index as value.
  EXPECT_TRUE(sameEdit(sent[0], edit(0, 0, 0, 0, 4)));
  // Choosing a type swaps the block's rows; "Pitch Detune" keeps only Detune and Pitch Mix, and
  // Detune takes a -99..99 range.
  EXPECT_EQ(captions(EffectBlock::Pitch), (QStringList{" Detune", " Pitch Mix"}));
  const auto* detune = window->row(EffectBlock::Pitch, " Detune");
  ASSERT_NE(detune, nullptr);
  EXPECT_EQ(detune->slider->Min(), -99);
  EXPECT_EQ(detune->slider->Max(), 99);

  pitch->setCurrentIndex(5);
  emit pitch->activated(5);  // "Resonator"
  sentEdits();
  EXPECT_EQ(captions(EffectBlock::Pitch), (QStringList{" Resn Tune", " Resn Decay", " Pitch Mix"}));

  QComboBox* delay = window->typeList(EffectBlock::Delay);
  delay->setCurrentIndex(1);
  emit delay->activated(1);  // "Stereo Delay"
  sentEdits();
  EXPECT_EQ(captions(EffectBlock::Delay),
            (QStringList{" L Delay", " R Delay", " Input", " L Feedback", " R Feedback", " Delay Mix"}));
}

TEST_F(EffectsWindowTest, ConfigurationDecidesBusesAndBlocks) {
  struct Case {
    int configuration;
    std::array<bool, 4> buses;
    bool equalizer, lezOver;
    int busForFirstBlocks;
    // Configurations 0 to 3 offer a single routing entry on this bus, naming the reverb it feeds;
    // configuration 4, with one bus, lists the full reverb types.
    QStringList reverbTypes;  // of bus 2 (or 1 when there is no bus 2)
  };
  const Case cases[] = {
      {0, {true, true, true, true}, false, false, 1, {"> To Reverb 1"}},
      {1, {true, true, true, true}, false, false, 3, {"> To Reverb 3"}},
      {2, {true, true, true, true}, false, false, 1, {"> To Reverb 1"}},
      {3, {true, true, false, false}, true, false, 1, {"> To Reverb 1"}},
      {4, {true, false, false, false}, true, true, 0,
       {"Plate 1", "Plate 2", "Room", "Hall", "Large", "Gate", "Reverse"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.configuration);
    load(effectsDump(k.configuration));
    EXPECT_EQ(window->configurationList()->currentIndex(), k.configuration);
    // Configuration 3 keeps two buses and shows the equalizer; configuration 4 keeps one bus and
    // adds the rotary-speaker/overdrive button.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(window->busButton(b)->isVisibleTo(window.get()), k.buses[b]) << b;
    window->selectBus(0);
    EXPECT_EQ(window->panel(EffectBlock::Eq)->isVisibleTo(window.get()), k.equalizer);
    EXPECT_EQ(window->lezOverButton()->isVisibleTo(window.get()), k.lezOver);
    window->selectBus(k.busForFirstBlocks);
    QStringList types;
    for (int i = 0; i < window->typeList(EffectBlock::Reverb)->count(); ++i)
      types << window->typeList(EffectBlock::Reverb)->itemText(i);
    EXPECT_EQ(types, k.reverbTypes);
    // Neither filling nor switching bus may send anything, only user edits do.
    EXPECT_TRUE(backend.sent(0).empty()) << "showing a bus sends nothing";
  }
  // Configuration 2's first bus is the rotary speaker.
  load(effectsDump(2));
  window->selectBus(0);
  EXPECT_EQ(captions(EffectBlock::Pitch), (QStringList{" Lezl Speed", " Lezl Motor", " Lezl Horn", " Lezlie Mix"}));
  EXPECT_EQ(window->typeList(EffectBlock::Pitch)->currentText(), "Lezlie");
}

TEST_F(EffectsWindowTest, PickingAConfigurationSendsItAndRedrawsTheBuses) {
  // Bus 2 is selected first so that moving to configuration 3, which hides it, shows the window
  // falling back to bus 0.
  window->selectBus(2);
  window->configurationList()->setCurrentIndex(3);
  emit window->configurationList()->activated(3);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  // The configuration is function 2, page 0, pot 0, and the shared state takes the new value at
  // once.
  EXPECT_TRUE(sameEdit(sent[0], edit(2, 0, 0, 0, 3)));
  EXPECT_EQ(state.effects.Configuration, 3);
  EXPECT_FALSE(window->busButton(2)->isVisibleTo(window.get()));
  EXPECT_EQ(window->bus(), 0) << "a hidden bus gives way to the first";
  EXPECT_TRUE(window->panel(EffectBlock::Eq)->isVisibleTo(window.get()));

  window->configurationList()->setCurrentIndex(4);
  emit window->configurationList()->activated(4);
  sentEdits();
  EXPECT_TRUE(window->lezOverButton()->isVisibleTo(window.get()));
  EXPECT_FALSE(window->busButton(1)->isVisibleTo(window.get()));
}

TEST_F(EffectsWindowTest, FillingShowsTheRecordAndSendsNothing) {
  load(effectsDump(0, {{"Reverb: Decay Time", 37}, {"Reverb: Balance", -20}, {"Delay: Delay", 473}}));
  const auto* decay = window->row(EffectBlock::Reverb, " Decay Time");
  ASSERT_NE(decay, nullptr);
  EXPECT_EQ(decay->slider->value(), 37);
  EXPECT_EQ(decay->value->text(), "37");
  EXPECT_EQ(window->row(EffectBlock::Reverb, " Balance")->slider->value(), -20);
  EXPECT_EQ(window->row(EffectBlock::Delay, " Delay")->value->text(), "473 ms");
  EXPECT_TRUE(backend.sent(0).empty());
  // An undo refills the window without sending anything but the undo's message.
  decay->slider->setValue(50);
  sentEdits();
  edits->undo();
  const auto undone = sentEdits();
  ASSERT_EQ(undone.size(), 1u);
  EXPECT_EQ(undone[0].value, 37);
  EXPECT_EQ(window->row(EffectBlock::Reverb, " Decay Time")->slider->value(), 37);
}

TEST_F(EffectsWindowTest, ValuesOutsideTheListsShowNothingThere) {
  // Reverb input 2 holds 3, which its three-entry list does not offer.
  load(effectsDump(0, {{"Reverb input 2 source", 3}}));
  // A stored 3 in a three-entry list leaves the list with no current entry (-1) rather than
  // clamping the value.
  EXPECT_EQ(window->reverbInput(2)->currentIndex(), -1);
  // A configuration above 4: nothing shown, nothing sent.
  std::array<std::uint8_t, kEffectImageLength> image{};
  // Configuration 7 is beyond the five offered, so the list shows no entry and the reverb panel
  // stays hidden.
  effectConfigurationField().encode(image, 7);
  load(buildDump(midi::op::EditEffectsDump, 0, packEffectImage(image)));
  EXPECT_EQ(window->configurationList()->currentIndex(), -1);
  EXPECT_FALSE(window->panel(EffectBlock::Reverb)->isVisibleTo(window.get()));
  EXPECT_TRUE(backend.sent(0).empty());
}

TEST_F(EffectsWindowTest, ValueLabelClickCyclesAndADragIsOneStep) {
  load(effectsDump(0, {{"Reverb: Balance", -99}}));
  const auto* balance = window->row(EffectBlock::Reverb, " Balance");
  ASSERT_NE(balance, nullptr);
  // Clicking the value label steps -99, 0, 99 and back to -99, and each click sends one message.
  for (int expected : {0, 99, -99}) {
    emit balance->value->clicked();
    EXPECT_EQ(balance->slider->value(), expected);
  }
  EXPECT_EQ(sentEdits().size(), 3u);

  const auto* level = window->row(EffectBlock::Reverb, " Input Level");
  const std::size_t before = edits->undoCount();
  // Three slider moves between gesture start and end add a single undo entry, not three.
  emit level->slider->gestureStarted();
  for (int v : {10, 20, 30}) level->slider->setValue(v);
  emit level->slider->gestureEnded();
  EXPECT_EQ(edits->undoCount(), before + 1);
}

TEST_F(EffectsWindowTest, ModulationRoutesEditTheirRows) {
  window->modSource(1)->setCurrentIndex(3);
  emit window->modSource(1)->activated(3);
  window->modLevel(0)->setValue(-40);
  const auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 2u);
  // Modulation source 1 sits on function 1, page 1, pot 0; modulation level 0 on function 1, page
  // 0, pot 2.
  EXPECT_TRUE(sameEdit(sent[0], edit(1, 0, 1, 0, 3)));
  EXPECT_TRUE(sameEdit(sent[1], edit(1, 0, 0, 2, -40)));
  EXPECT_EQ(window->modLevelLabel(0)->text(), "-40");
  EXPECT_EQ(window->modDestination(0)->count(), static_cast<int>(effectModDestinations(0).size()));
}

TEST_F(EffectsWindowTest, CaptionNamesTheProgramOrTheMixMode) {
  EXPECT_TRUE(window->captionText().startsWith("Effect Editor - "));
  EXPECT_TRUE(window->captionText().endsWith("  FX"));
  // In mix mode the caption names the mode instead of a program.
  state.qsMode = QsMode::Mix;
  EXPECT_EQ(window->captionText(), "Effect Editor - Mix Mode");
}

TEST_F(EffectsWindowTest, LezlieWindowEditsConfigurationFourRows) {
  load(effectsDump(4, {{"Lezlie horn level", 3}, {"Reverb: Reverb Mix", 44}}));
  window->openLezlie();
  LezlieWindow* lez = window->lezlieWindow();
  ASSERT_NE(lez, nullptr);
  // Horn level 3 shows as "3 dB"; "odr5v" shares its address with the reverb mix, so it shows 44.
  EXPECT_EQ(lez->control("lez6v")->label->text(), "3 dB");
  EXPECT_EQ(lez->control("odr5v")->slider->value(), 44) << "the overdrive mix shows what its address changes";
  EXPECT_TRUE(backend.sent(0).empty());

  lez->control("lez4v")->slider->setValue(1);
  auto sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  // Rotary-speaker edits use function 0, page 3; a value of 1 on pot 1 shows as FAST.
  EXPECT_TRUE(sameEdit(sent[0], edit(0, 0, 3, 1, 1)));
  EXPECT_EQ(lez->control("lez4v")->label->text(), "FAST");

  lez->control("lez6v")->slider->setValue(-6);
  sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sameEdit(sent[0], edit(0, 0, 3, 2, -6)));
  EXPECT_EQ(lez->control("lez6v")->label->text(), "-6 dB");

  QComboBox* pin2 = lez->control("pin2")->list;
  pin2->setCurrentIndex(2);
  emit pin2->activated(2);
  sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  // Pitch input 2 is function 0, page 0, pot 1 and is stored in the field with no bus (-1).
  EXPECT_TRUE(sameEdit(sent[0], edit(0, 0, 0, 1, 2)));
  EXPECT_EQ(state.effects.Values[static_cast<std::size_t>(findEffectField(state.effects, -1, "Pitch input 2"))], 2);
  pin2->setCurrentIndex(0);
  // The index is forced to 0 without a message, so fill() must restore entry 2, "SEND 3", from the
  // record.
  lez->fill();
  EXPECT_EQ(pin2->currentText(), "SEND 3");

  // Function 5, page 0, pot 0: the reverb mix, in both windows.
  lez->control("odr5v")->slider->setValue(12);
  sent = sentEdits();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sameEdit(sent[0], edit(5, 0, 0, 0, 12)));
  // The shared address means an edit in either window shows in both.
  EXPECT_EQ(window->row(EffectBlock::Reverb, " Reverb Mix")->slider->value(), 12);

  // Leaving configuration 4 closes the window.
  window->configurationList()->setCurrentIndex(0);
  emit window->configurationList()->activated(0);
  // Choosing configuration 0 leaves configuration 4, and the rotary-speaker window is hidden.
  EXPECT_FALSE(lez->isVisible());
}

}  // namespace
}  // namespace vantor
