#pragma once
// The name tables the virtual instrument needs: how many waves and drum waves
// each group of a model family holds (its factory programs choose among them)
// and the preset program and mix names of the family.

#include <string>

#include "model/program.h"

namespace vantor::midi::virtualqs {

// Entries of the built-in list of wave group / drum group `group` for the model
// family (0 when the group has no built-in list).
int waveCount(int model, int group);
int drumCount(int model, int group);
// The same, for the range guard of generated programs.
WaveCounts waveCounts(int model);

// The preset program (bank 1..4, number 0..127) and preset mix (number 0..99)
// name of the model family; a plain number when the family has no such name.
std::string presetProgramName(int model, int bank, int number);
std::string presetMixName(int model, int bank, int number);

}  // namespace vantor::midi::virtualqs
