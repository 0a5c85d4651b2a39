/*
 * Walks a record's fields in a fixed order and hands the visitor each field's full path, a
 * writable reference to its stored int16 and its legal range. Every walker goes through
 * visitFields, which joins a prefix such as "Sound[1]." or "Channel[5]." to a row's name. The
 * program walker nests sound and drum prefixes, and the effect walker builds its own names for bus
 * rows and modulation routes.
 */
#include "model/field_visit.h"

namespace vantor {

namespace {

template <typename R>
void visitFields(std::span<const RecordField<R>> fields, R& record, const std::string& prefix, const FieldVisitor& visit) {
  for (const auto& f : fields) visit(prefix + std::string(f.name), f.ref(record), f.min, f.max);
}

}  // namespace

void forEachProgramField(ProgramRecord& record, bool layoutOnly, const FieldVisitor& visit) {
  visitFields(programHeaderFields(), record, "", visit);
  for (int s = 0; s < kSoundCount; ++s) {
    SoundRecord& sound = record.Sound[static_cast<std::size_t>(s)];
    const std::string prefix = "Sound[" + std::to_string(s) + "].";
    const bool drum = sound.DrumMode != 0;
    // Without layoutOnly, each sound gets the keyboard rows and every drum's rows. With it, a drum
    // sound gets the drum-sound rows in place of the keyboard rows, and a keyboard sound gets no
    // drum rows.
    if (!layoutOnly || !drum) {
      visitFields(keyboardFields(), sound, prefix, visit);
    } else {
      visitFields(drumSoundFields(), sound, prefix, visit);
    }
    if (!layoutOnly || drum)
      for (int d = 0; d < kDrumCount; ++d)
        visitFields(drumFields(), sound.Drum[static_cast<std::size_t>(d)], prefix + "Drum[" + std::to_string(d) + "].",
                    visit);
  }
}

void forEachMixField(MixRecord& record, const FieldVisitor& visit) {
  visitFields(mixHeaderFields(), record, "", visit);
  for (int c = 0; c < kMixChannels; ++c)
    visitFields(mixChannelFields(), record.Channel[static_cast<std::size_t>(c)],
                "Channel[" + std::to_string(c) + "].", visit);
}

void forEachGlobalField(GlobalValues& values, const FieldVisitor& visit) {
  visitFields(globalFields(), values, "", visit);
}

void forEachEffectField(EffectRecord& record, const FieldVisitor& visit) {
  const EffectField& conf = effectConfigurationField();
  visit(std::string(conf.name), record.Configuration, conf.min, conf.max);
  // The row table is chosen only after the configuration has been visited, so a visitor that
  // imports a new configuration walks the rows of the new one.
  const auto fields = effectFields(record.Configuration);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!effectFieldApplies(record, i)) continue;
    const EffectField& f = fields[i];
    const std::string name =
        f.bus < 0 ? std::string(f.name) : "Bus[" + std::to_string(f.bus) + "]." + std::string(f.name);
    visit(name, record.Values[i], f.min, f.max);
  }
  // The routes' rows come three by three: source, destination, level.
  const auto mods = effectModFields();
  static constexpr const char* kRouteMember[3] = {"Source", "Dest", "Level"};
  for (std::size_t i = 0; i < mods.size(); ++i) {
    EffectModRoute& route = record.ModRoute[i / 3];
    // Row i belongs to route i / 3 and to member i % 3, so row 5 is ModRoute[1].Level.
    std::int16_t& v = i % 3 == 0 ? route.Source : i % 3 == 1 ? route.Dest : route.Level;
    visit("ModRoute[" + std::to_string(i / 3) + "]." + kRouteMember[i % 3], v, mods[i].min, mods[i].max);
  }
}

}  // namespace vantor
