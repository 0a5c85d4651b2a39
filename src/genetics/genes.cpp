/*
 * Builds the gene lists that breeding and "Change Mom's Parameter" walk, each built once on first
 * use and then shared. parameterGenes() keeps every addressed keyboard row in table order, and
 * keyboardGenes() is that list without DrumMode. drumGenes() lists every drum row for each drum
 * index and then the Enabled row. A Gene holds a pointer to exactly one row, keyboard or drum, and
 * reads or writes a SoundRecord through it. Captions and ranges are looked up from the same rows,
 * so the window's combo box, its slider and the breeding code all agree on one row order.
 */
#include "genetics/genes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantor::genetics {

namespace {

// The parameter list's text of each keyboard row, by the row's name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 121> kCaptions = {{
    {"DrumMode", "Mode>Kbd"},
    {"WaveGroup", "Voice Group"},
    {"WaveNumber", "Sound num"},
    {"Volume", "Level"},
    {"Pan", "Pan"},
    {"Output", "Output"},
    {"FxLevel", "FX Level"},
    {"FxBus", "FX Bus"},
    {"SemiTune", "Pitch Semi"},
    {"FineTune", "Pitch Detune"},
    {"DetuneType", "Pitch Det Typy"},
    {"PitchWheelRange", "Pitch Wheel Mod"},
    {"PitchAftertouch", "Pitch AfterTMod"},
    {"PitchLfoDepth", "Pitch LFO Mod"},
    {"PitchEnvDepth", "Pitch ENV Mod"},
    {"PortaCurve", "Porta Mode"},
    {"PortaRate", "Porta Rate"},
    {"KeyMode", "Key Mode"},
    {"FilterFreq", "Filter Frq"},
    {"FilterKeyTrack", "Filter KbdTrk"},
    {"FilterVelocity", "Filter VelMod"},
    {"FilterModWheel", "Filter WhMod"},
    {"FilterAftertouch", "Filter AftMod"},
    {"FilterLfoDepth", "Filter LfoMod"},
    {"FilterEnvDepth", "Filter EnvMod"},
    {"AmpVelCurve", "AMP VelCur"},
    {"AmpAftertouch", "SAmpAftMod"},
    {"AmpLfoDepth", "AMP AlfMod"},
    {"KeyLow", "Low NoteLim"},
    {"KeyHigh", "Hi NoteLim"},
    {"Overlap", "Overlap"},
    {"Mod[0].Source", "ModSour 1"}, {"Mod[0].Dest", "ModDest 1"}, {"Mod[0].Level", "Mod Lev 1"}, {"Mod[0].Gate", "ModGate 1"},
    {"Mod[1].Source", "ModSour 2"}, {"Mod[1].Dest", "ModDest 2"}, {"Mod[1].Level", "Mod Lev 2"}, {"Mod[1].Gate", "ModGate 2"},
    {"Mod[2].Source", "ModSour 3"}, {"Mod[2].Dest", "ModDest 3"}, {"Mod[2].Level", "Mod Lev 3"}, {"Mod[2].Gate", "ModGate 3"},
    {"Mod[3].Source", "ModSour 4"}, {"Mod[3].Dest", "ModDest 4"}, {"Mod[3].Level", "Mod Lev 4"}, {"Mod[3].Gate", "ModGate 4"},
    {"Mod[4].Source", "ModSour 5"}, {"Mod[4].Dest", "ModDest 5"}, {"Mod[4].Level", "Mod Lev 5"}, {"Mod[4].Gate", "ModGate 5"},
    {"Mod[5].Source", "ModSour 6"}, {"Mod[5].Dest", "ModDest 6"}, {"Mod[5].Level", "Mod Lev 6"}, {"Mod[5].Gate", "ModGate 6"},
    {"Lfo[0].Wave", "Pitch LFO Wave"},
    {"Lfo[0].Speed", "Pitch LFO Speed"},
    {"Lfo[0].Delay", "Pitch LFO Del"},
    {"Lfo[0].Trigger", "Pitch LFO Trig"},
    {"Lfo[0].Level", "Pitch LFO Lev"},
    {"Lfo[0].ModWheel", "Pitch LFO MWM"},
    {"Lfo[0].Aftertouch", "Pitch LFO AftMod"},
    {"Lfo[1].Wave", "Filter LFO Wave"},
    {"Lfo[1].Speed", "Filter LFO Speed"},
    {"Lfo[1].Delay", "Filter LFO Del"},
    {"Lfo[1].Trigger", "Filter LFO Trig"},
    {"Lfo[1].Level", "Filter LFO Lev"},
    {"Lfo[1].ModWheel", "Filter LFO mwm"},
    {"Lfo[1].Aftertouch", "Filter LFO AftMod"},
    {"Lfo[2].Wave", "AMP LFO Wave"},
    {"Lfo[2].Speed", "AMP LFO Speed"},
    {"Lfo[2].Delay", "AMP LFO Del"},
    {"Lfo[2].Trigger", "AMP LFO Trig"},
    {"Lfo[2].Level", "AMP LFO Lev"},
    {"Lfo[2].ModWheel", "AMP LFO mwm"},
    {"Lfo[2].Aftertouch", "AMP LFO AftMod"},
    {"Env[0].Attack", "Pitch EnvAtt"},
    {"Env[0].Decay", "Pitch EnvDec"},
    {"Env[0].Sustain", "Pitch EnvSus"},
    {"Env[0].Release", "Pitch EnvRel"},
    {"Env[0].Delay", "Pitch EnvDel"},
    {"Env[0].SustainDecay", "Pitch EnvSusDec"},
    {"Env[0].Trigger", "Pitch EnvTrigTyp"},
    {"Env[0].TimeTrack", "Pitch EnvTmTrk"},
    {"Env[0].SustainPedal", "Pitch EnvSusPed"},
    {"Env[0].Level", "Pitch EnvLev"},
    {"Env[0].Velocity", "Pitch EnvVelMod"},
    {"Env[1].Attack", "Filter EnvAtt"},
    {"Env[1].Decay", "Filter EnvDec"},
    {"Env[1].Sustain", "Filter EnvSus"},
    {"Env[1].Release", "Filter EnvRel"},
    {"Env[1].Delay", "Filter EnvDel"},
    {"Env[1].SustainDecay", "Filter EnvSusDec"},
    {"Env[1].Trigger", "Filter EnvTrigTyp"},
    {"Env[1].TimeTrack", "Filter EnvTmTrk"},
    {"Env[1].SustainPedal", "Filter EnvSusPed"},
    {"Env[1].Level", "Filter EnvLev"},
    {"Env[1].Velocity", "Filter EnvVelMod"},
    {"Env[2].Attack", "AMP EnvAtt"},
    {"Env[2].Decay", "AMP EnvDec"},
    {"Env[2].Sustain", "AMP EnvSus"},
    {"Env[2].Release", "AMP EnvRel"},
    {"Env[2].Delay", "AMP EnvDel"},
    {"Env[2].SustainDecay", "AMP EnvSusDec"},
    {"Env[2].Trigger", "AMP EnvTrigTyp"},
    {"Env[2].TimeTrack", "AMP EnvTmTrk"},
    {"Env[2].SustainPedal", "AMP EnvSusPed"},
    {"Env[2].Level", "AMP EnvLev"},
    {"TrackInput", "Gen Trk Input"},
    {"TrackPoint[0]", "GenPoint 0"}, {"TrackPoint[1]", "GenPoint 1"}, {"TrackPoint[2]", "GenPoint 2"},
    {"TrackPoint[3]", "GenPoint 3"}, {"TrackPoint[4]", "GenPoint 4"}, {"TrackPoint[5]", "GenPoint 5"},
    {"TrackPoint[6]", "GenPoint 6"}, {"TrackPoint[7]", "GenPoint 7"}, {"TrackPoint[8]", "GenPoint 8"},
    {"TrackPoint[9]", "GenPoint 9"}, {"TrackPoint[10]", "GenPoint 10"},
    {"Enabled", "Sound Enable"},
}};

// The mode row and the two voice rows; changeable() refuses these so "Do" cannot write them.
bool isVoice(std::string_view name) {
  return name == "DrumMode" || name == "WaveGroup" || name == "WaveNumber";
}

}  // namespace

// Its order is also the order of the window's combo box items, so a combo index is used directly
// as an index into this list.
const std::vector<const SoundField*>& parameterGenes() {
  static const std::vector<const SoundField*> genes = [] {
    std::vector<const SoundField*> out;
    // Rows whose address is not valid are skipped, so they never show in the combo box and are
    // never bred.
    for (const auto& f : keyboardFields())
      if (f.address.valid()) out.push_back(&f);
    return out;
  }();
  return genes;
}

// Linear search of kCaptions by exact row name; a row with no entry gets an empty view and so a
// blank combo item, which still keeps the indexes aligned.
std::string_view geneCaption(const SoundField& field) {
  for (const auto& [name, caption] : kCaptions)
    if (name == field.name) return caption;
  return {};
}

bool changeable(const SoundField& field) { return !isVoice(field.name); }

// Picks the bounds the range guard enforces. For Clamp both come from the limit pair. For Upper
// and ZeroAbove the low end stays at the row's min. Otherwise the row's own min..max is used.
// Example: a row with min 0, max 127 and an Upper limitHi of 99 gives {0, 99}.
GeneRange geneRange(const SoundField& field) {
  switch (field.limit) {
    case LimitKind::Clamp: return {field.limitLo, field.limitHi};
    case LimitKind::Upper:
    case LimitKind::ZeroAbove: return {field.min, field.limitHi};
    default: return {field.min, field.max};
  }
}

// The factory functions set exactly one of sound_ and drum_. A keyboard row reads the sound
// itself, and a drum row reads entry drumIndex_ of s.Drum.
int Gene::get(const SoundRecord& s) const {
  if (sound_) return sound_->get(s);
  return drum_->get(s.Drum[static_cast<std::size_t>(drumIndex_)]);
}

// Mirrors get(): the write goes to the same place the read comes from.
void Gene::set(SoundRecord& s, int value) const {
  if (sound_)
    sound_->set(s, value);
  else
    drum_->set(s.Drum[static_cast<std::size_t>(drumIndex_)], value);
}

// DrumMode is left out, so no gene in this list ever writes a sound's mode.
const std::vector<Gene>& keyboardGenes() {
  static const std::vector<Gene> genes = [] {
    std::vector<Gene> out;
    for (const SoundField* f : parameterGenes())
      if (f->name != "DrumMode") out.push_back(Gene::keyboard(*f));
    return out;
  }();
  return genes;
}

// Drum-major order: every drumFields() row of drum 0, then drum 1, and so on, with Enabled last.
// The list holds kDrumCount times the drum row count, plus one entry for each row named "Enabled".
const std::vector<Gene>& drumGenes() {
  static const std::vector<Gene> genes = [] {
    std::vector<Gene> out;
    for (int d = 0; d < kDrumCount; ++d)
      for (const auto& f : drumFields()) out.push_back(Gene::drum(f, d));
    // Enabled is a SoundField applied to the sound record itself, so it is wrapped with
    // Gene::keyboard. It is the only drumSoundFields() row bred.
    for (const auto& f : drumSoundFields())
      if (f.name == "Enabled") out.push_back(Gene::keyboard(f));
    return out;
  }();
  return genes;
}

}  // namespace vantor::genetics
