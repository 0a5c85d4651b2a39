#pragma once
// Every field of a record by its full name, with a reference to the value as
// held and its legal range: for exporting and importing records as text.
// Names: "Name[3]", "Sound[1].FilterFreq", "Sound[2].Drum[4].Pitch",
// "Channel[5].Volume", "MasterTune", "Configuration", "Bus2.Pitch: Speed",
// "Mod 1 level".

#include <cstdint>
#include <functional>
#include <string>

#include "model/effect.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/program.h"

namespace vantor {

using FieldVisitor = std::function<void(const std::string& name, std::int16_t& value, int min, int max)>;

// With layoutOnly, a sound shows DrumMode, Enabled and the fields of the
// layout its DrumMode selects; otherwise both layouts.
void forEachProgramField(ProgramRecord& record, bool layoutOnly, const FieldVisitor& visit);
// Channels 0..15 (the clipboard slot is not part of a mix).
void forEachMixField(MixRecord& record, const FieldVisitor& visit);
void forEachGlobalField(GlobalValues& values, const FieldVisitor& visit);
// The configuration, the rows that apply to their block's current type
// (named "Bus<n>.<row>" for rows of a bus), and the modulation routes.
void forEachEffectField(EffectRecord& record, const FieldVisitor& visit);

}  // namespace vantor
