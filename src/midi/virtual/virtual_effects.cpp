// The virtual instrument's effects: reproducible factory effects and the
// application of effects edits, through the effects tables.

#include <array>

#include "midi/catalogue.h"
#include "midi/virtual/factory_random.h"
#include "midi/virtual/virtual_records.h"
#include "model/effect.h"

namespace vantor::midi::virtualqs {

namespace {

constexpr int kEffectsKind = 3;

}  // namespace

SysexString factoryEffects(int model, int bank, int slot) {
  FactoryRandom rnd(kEffectsKind, model, bank, slot);
  std::array<std::uint8_t, kEffectImageLength> image{};
  const EffectField& conf = effectConfigurationField();
  const int configuration = rnd.between(conf.min, conf.max);
  conf.encode(image, configuration);
  const auto fields = effectFields(configuration);
  // The types first, then the rows that apply to the types chosen.
  for (const EffectField& f : fields)
    if (f.typeField < 0) f.encode(image, rnd.between(f.min, f.max));
  for (const EffectField& f : fields) {
    if (f.typeField < 0 || f.typeField >= static_cast<int>(fields.size())) continue;
    if (f.appliesTo(fields[static_cast<std::size_t>(f.typeField)].decode(image)))
      f.encode(image, rnd.between(f.min, f.max));
  }
  for (const EffectField& m : effectModFields()) m.encode(image, rnd.between(m.min, m.max));
  return buildDump(op::UserEffectsDump, slot, packEffectImage(image));
}

bool applyEffectsEdit(SysexString& dump, const ParameterAddress& a, int value) {
  if (dump.size() != kEffectsDumpLength) return false;
  std::array<std::uint8_t, kEffectImageLength> image = effectImage(dump);
  if (Apply_Effect_Edit(image, a.sound, FieldAddress{a.function, a.page, a.pot}, value).empty())
    return false;
  dump = withNewData(dump, packEffectImage(image));
  return true;
}

}  // namespace vantor::midi::virtualqs
