#include <gtest/gtest.h>

#include <set>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/effect.h"
#include "virtual_fixtures.h"

namespace vantor::midi {
namespace {

using test::edit;
using test::effectsOf;

SysexString sendEdit(VirtualInstrument& qs, int sound, FieldAddress a, int value) {
  qs.handle(edit(3, a.function, sound, a.page, 0, a.pot, value));
  return qs.effectsEditBuffer(qs.mode() == VirtualInstrument::Mode::Program ? 0 : 1);
}

// True when an earlier row that applies has the same sound and address: the
// message cannot tell the two apart, and the earlier row takes the edit.
bool addressTakenEarlier(std::span<const EffectField> fields, const EffectRecord& r, std::size_t i) {
  for (std::size_t k = 0; k < i; ++k)
    if (fields[k].sound() == fields[i].sound() && fields[k].address == fields[i].address &&
        effectFieldApplies(r, k))
      return true;
  return false;
}

// Every row of every configuration that applies to its block's type: the
// value sent (tens and units for a tens/units row) is the value the dump holds.
TEST(VirtualInstrumentEffects, EveryEffectsEditLandsInItsField) {
  VirtualInstrument qs;
  const EffectField& conf = effectConfigurationField();
  int checked = 0;
  for (int configuration = 0; configuration < kEffectConfigurations; ++configuration) {
    SysexString dump = sendEdit(qs, 0, conf.address, configuration);
    ASSERT_EQ(effectsOf(dump).Configuration, configuration);
    const auto fields = effectFields(configuration);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const EffectField& f = fields[i];
      if (!f.address.valid() || &f == &conf || !effectFieldApplies(effectsOf(dump), i)) continue;
      if (f.typeField < 0 && f.name.find("type") != std::string_view::npos) continue;  // keep the types
      if (addressTakenEarlier(fields, effectsOf(dump), i)) continue;
      SCOPED_TRACE(testing::Message() << "configuration " << configuration << ": " << f.name);
      const auto before = effectsOf(dump);
      const int value = test::otherValue(before.Values[i], f.min, f.max);
      if (f.tensUnits()) {
        sendEdit(qs, f.sound(), f.address, value / 10);
        dump = sendEdit(qs, f.sound(), FieldAddress{f.address.function, f.address.page, f.unitsPot},
                        value % 10);
      } else {
        dump = sendEdit(qs, f.sound(), f.address, value);
      }
      const auto after = effectsOf(dump);
      EXPECT_EQ(after.Values[i], value);
      ++checked;
      for (std::size_t k = 0; k < fields.size(); ++k)
        if (k != i && fields[k].bit != f.bit) {
          EXPECT_EQ(after.Values[k], before.Values[k]) << fields[k].name;
        }
    }
  }
  EXPECT_GT(checked, 150);  // the walk reached the rows of all five configurations
}

TEST(VirtualInstrumentEffects, EditsGoToTheEffectsOfTheCurrentMode) {
  VirtualInstrument qs;
  const EffectField& conf = effectConfigurationField();
  const int programMode = effectsOf(qs.effectsEditBuffer(0)).Configuration;
  const int other = programMode == 0 ? 1 : 0;
  qs.handle(modeSelectMessage(1));
  const SysexString mixEffects = sendEdit(qs, 0, conf.address, other);
  EXPECT_EQ(effectsOf(mixEffects).Configuration, other);
  EXPECT_EQ(effectsOf(qs.effectsEditBuffer(0)).Configuration, programMode);
  // Written to a user slot and fetched back.
  qs.handle(Retarget(mixEffects, op::UserEffectsDump, 90));
  EXPECT_EQ(test::onlyReply(qs, requestMessage(op::UserEffectsRequest, 90)).substr(7), mixEffects.substr(7));
}

TEST(VirtualInstrumentEffects, FactoryEffectsDiffer) {
  VirtualInstrument qs;
  std::set<SysexString> distinct;
  std::set<int> configurations;
  for (int n = 0; n < VirtualInstrument::kUserEffects; ++n) {
    distinct.insert(qs.userEffects(n).substr(7));
    configurations.insert(effectsOf(qs.userEffects(n)).Configuration);
  }
  EXPECT_EQ(distinct.size(), 128u);
  EXPECT_EQ(configurations.size(), static_cast<std::size_t>(kEffectConfigurations));
}

}  // namespace
}  // namespace vantor::midi
