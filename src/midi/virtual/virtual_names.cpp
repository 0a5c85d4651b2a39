/*
 * Maps each model family to its built-in name tables and reads wave counts, drum counts and preset
 * names from them. waveCount and drumCount give the size of one group's list, and waveCounts wraps
 * both in per-group closures for the program range guard. Preset names come from the program and
 * mix lists, with the number prefix taken off, or a plain "Preset N" when there is no entry.
 */
#include "midi/virtual/virtual_names.h"

#include "model/names/builtin_names.h"

namespace vantor::midi::virtualqs {

namespace {

using names::ListKind;
using names::TableSet;

// Model family 0..4 to its wave and drum tables.
TableSet waveSet(int model) {
  // Family 0 and any out-of-range family fall to Set7.
  switch (model) {
    case 1: return TableSet::Set61;
    case 2: return TableSet::Set6;
    case 3: return TableSet::Set5;
    case 4: return TableSet::Set4;
    default: return TableSet::Set7;
  }
}

// The QS6.1 plays the presets of the QS7/QS8.
TableSet presetSet(int model) { return model == 1 ? TableSet::Set7 : waveSet(model); }

std::string presetName(ListKind kind, int model, int bank, int number) {
  const auto list = names::builtinList(kind, presetSet(model), bank);
  // A negative number, a number past the list's end or a group with no list gives the fallback,
  // e.g. "Preset 130".
  if (number >= 0 && static_cast<std::size_t>(number) < list.size()) {
    // Entries read "07  Name": the number, two spaces, the ten-character name.
    const std::string_view entry = list[static_cast<std::size_t>(number)];
    const std::size_t gap = entry.find("  ");
    // An entry without a double space is returned whole.
    return std::string(gap == std::string_view::npos ? entry : entry.substr(gap + 2));
  }
  return "Preset " + std::to_string(number);
}

}  // namespace

int waveCount(int model, int group) {
  return static_cast<int>(names::builtinList(ListKind::Wave, waveSet(model), group).size());
}

int drumCount(int model, int group) {
  return static_cast<int>(names::builtinList(ListKind::Drum, waveSet(model), group).size());
}

WaveCounts waveCounts(int model) {
  WaveCounts counts;
  // Both closures capture the model by value, so the returned WaveCounts stays usable after this
  // call returns.
  counts.wavesInGroup = [model](int group) { return waveCount(model, group); };
  counts.drumsInGroup = [model](int group) { return drumCount(model, group); };
  return counts;
}

std::string presetProgramName(int model, int bank, int number) {
  return presetName(ListKind::Programs, model, bank, number);
}

std::string presetMixName(int model, int bank, int number) {
  return presetName(ListKind::Mixes, model, bank, number);
}

}  // namespace vantor::midi::virtualqs
