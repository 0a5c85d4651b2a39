#pragma once
// Every field of a record by its full path, with a reference to the value as
// held and its legal range: the one walker for exporting and importing
// records as text (vantor-tool's JSON follows these paths).
// Paths: "Name[3]", "Sound[1].FilterFreq", "Sound[2].Drum[4].Pitch",
// "Channel[5].Volume", "MasterTune", "Configuration", "Bus[1].Pitch: Speed"
// (a row of bus 2, named as its table names it), "ModRoute[0].Level".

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
// (named "Bus[<bus>].<row>" for rows of a bus, the bus counted from 0), and
// the modulation routes' Source, Dest and Level.
void forEachEffectField(EffectRecord& record, const FieldVisitor& visit);

}  // namespace vantor
