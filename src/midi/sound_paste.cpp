/*
 * Turns a sound record into the instrument's ordered stream of field edits. Field names are looked
 * up in the keyboard field table and built into ordered lists: envelopes and LFOs with an indexed
 * prefix such as "Env[1]." or "Lfo[2].", and tracking points and modulation slots by loops.
 * keyboardPasteOrder joins the plain fields and every group. pasteSound walks that list and slips
 * the tracking input in just before the first tracking point; a drum source instead goes drum by
 * drum through drumFields. pasteSoundGroup sends the list of one group.
 */
#include "midi/sound_paste.h"

#include <array>

#include "library/sound_library.h"
#include "midi/edit_path.h"

namespace vantor {

namespace {

using Names = std::vector<std::string_view>;

// Looks a field up by its full name, prefix included (for example "Env[0].Attack"), and hands back
// the table's row itself.
const SoundField& field(std::string_view name) {
  const SoundField* f = findKeyboardField(name);
  // Every name below is a row of the keyboard table; a typo fails the first paste test.
  return *f;
}

// The pitch envelope sends Level and Velocity before Trigger; the amplitude
// envelope has no Velocity.
Names envelopeNames(int e) {
  // Indexed by envelope number: 0 pitch, 1 filter, 2 amp, with 11, 11 and 10 names.
  static const std::array<Names, 3> kTails = {
      Names{"Delay", "Attack", "Decay", "Sustain", "SustainDecay", "Release", "Level", "Velocity", "Trigger",
            "TimeTrack", "SustainPedal"},
      Names{"Delay", "Attack", "Decay", "Sustain", "SustainDecay", "Release", "Trigger", "Level", "Velocity",
            "TimeTrack", "SustainPedal"},
      Names{"Delay", "Attack", "Decay", "Sustain", "SustainDecay", "Release", "Trigger", "Level", "TimeTrack",
            "SustainPedal"}};
  // e is the group's offset from PitchEnvelope, so 0..2; AmpEnvelope gives 5 - 3 = 2, the list
  // without Velocity.
  return kTails[static_cast<std::size_t>(e)];
}

// Keeps the order of the tails and prepends the prefix to each one, so "Lfo[0]." and "Wave" give
// "Lfo[0].Wave".
std::vector<const SoundField*> prefixed(const std::string& prefix, const Names& tails) {
  std::vector<const SoundField*> out;
  for (std::string_view t : tails) out.push_back(&field(prefix + std::string(t)));
  return out;
}

std::vector<const SoundField*> plain(const Names& names) {
  std::vector<const SoundField*> out;
  for (std::string_view n : names) out.push_back(&field(n));
  return out;
}

void append(std::vector<const SoundField*>& to, const std::vector<const SoundField*>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Sends in list order, each field with the trailing true that the whole-sound paste also passes.
void setAll(EditPath& edits, int sound, const SoundRecord& source, const std::vector<const SoundField*>& fields) {
  for (const SoundField* f : fields) edits.set(EditField::programSound(sound, *f), f->get(source), true);
}

// Set without the trailing true that the paste fields pass, so it is not one of the fixed paste
// messages.
void setTrackInput(EditPath& edits, int sound, const SoundRecord& source) {
  const SoundField& input = field("TrackInput");
  edits.set(EditField::programSound(sound, input), input.get(source));
}

}  // namespace

// A panel number equals its group's enumerator value; panels 9, 10, 12 and any other number have
// no group.
std::optional<SoundGroup> soundGroupOfPanel(int panel) {
  switch (panel) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 11: case 13:
      return static_cast<SoundGroup>(panel);
    default:
      return std::nullopt;
  }
}

std::vector<const SoundField*> soundGroupOrder(SoundGroup group) {
  switch (group) {
    case SoundGroup::Pitch:
      return plain({"SemiTune", "FineTune", "PitchWheelRange", "PitchAftertouch", "PitchLfoDepth", "PitchEnvDepth",
                    "DetuneType"});
    case SoundGroup::Filter:
      return plain({"FilterFreq", "FilterVelocity", "FilterModWheel", "FilterAftertouch", "FilterLfoDepth",
                    "FilterEnvDepth", "FilterKeyTrack"});
    case SoundGroup::Amp:
      return plain({"AmpVelCurve", "AmpAftertouch", "AmpLfoDepth"});
    case SoundGroup::PitchEnvelope:
    case SoundGroup::FilterEnvelope:
    case SoundGroup::AmpEnvelope: {
      // For example FilterEnvelope (4) minus PitchEnvelope (3) gives 1, so the prefix is
      // "Env[1].".
      const int e = static_cast<int>(group) - static_cast<int>(SoundGroup::PitchEnvelope);
      return prefixed("Env[" + std::to_string(e) + "].", envelopeNames(e));
    }
    case SoundGroup::PitchLfo:
    case SoundGroup::FilterLfo:
    case SoundGroup::AmpLfo: {
      const int l = static_cast<int>(group) - static_cast<int>(SoundGroup::PitchLfo);
      return prefixed("Lfo[" + std::to_string(l) + "].",
                      {"Wave", "Speed", "Delay", "Trigger", "Level", "ModWheel", "Aftertouch"});
    }
    case SoundGroup::Tracking: {
      std::vector<const SoundField*> out;
      // Eleven points, "TrackPoint[0]" through "TrackPoint[10]", in rising order.
      for (int p = 0; p < 11; ++p) out.push_back(&field("TrackPoint[" + std::to_string(p) + "]"));
      return out;
    }
    case SoundGroup::Modulation: {
      std::vector<const SoundField*> out;
      // Six slots of four fields each, slot by slot: Mod[0].Source, Mod[0].Dest, Mod[0].Level,
      // Mod[0].Gate, then Mod[1]..., 24 in all.
      for (int k = 0; k < 6; ++k) append(out, prefixed("Mod[" + std::to_string(k) + "].", {"Source", "Dest", "Level", "Gate"}));
      return out;
    }
  }
  // Reached only for a value that is none of the enumerators, which yields no fields.
  return {};
}

std::vector<const SoundField*> keyboardPasteOrder() {
  std::vector<const SoundField*> out = plain({"WaveGroup", "WaveNumber", "Enabled", "Volume", "Pan", "Output",
                                              "FxLevel", "FxBus", "Overlap", "KeyLow", "KeyHigh", "KeyMode",
                                              "PortaCurve", "PortaRate"});
  // Count: 14 plain + 7 + 7 + 3 + envelopes 32 + LFOs 21 + tracking 11 + modulation 24 = 119.
  for (SoundGroup g : {SoundGroup::Pitch, SoundGroup::Filter, SoundGroup::Amp, SoundGroup::PitchEnvelope,
                       SoundGroup::FilterEnvelope, SoundGroup::AmpEnvelope, SoundGroup::PitchLfo,
                       SoundGroup::FilterLfo, SoundGroup::AmpLfo, SoundGroup::Tracking, SoundGroup::Modulation})
    append(out, soundGroupOrder(g));
  return out;
}

void pasteSound(EditPath& edits, int sound, const SoundRecord& source) {
  // An out-of-range sound number sends nothing, not even the layout message.
  if (sound < 0 || sound >= kSoundCount) return;
  const bool drum = source.DrumMode != 0;
  // The layout message goes out even when the layout stays.
  edits.set(EditField::programSound(sound, field("DrumMode")), drum ? 1 : 0, true);
  if (!drum) {
    const auto order = keyboardPasteOrder();
    // The tracking input is held with the tracking points.
    const auto tracking = soundGroupOrder(SoundGroup::Tracking);
    for (const SoundField* f : order) {
      // Compared by pointer with TrackPoint[0], which relies on field() returning the same row for
      // the same name.
      if (f == tracking.front()) setTrackInput(edits, sound, source);
      edits.set(EditField::programSound(sound, *f), f->get(source), true);
    }
    return;
  }
  // Each drum is selected before its fields are sent, so the drum field edits apply to that drum.
  for (int d = 0; d < kDrumCount; ++d) {
    edits.selectDrum(sound, d);
    for (const DrumField& f : drumFields())
      edits.set(EditField::programDrum(sound, d, f), f.get(source.Drum[static_cast<std::size_t>(d)]), true);
  }
  // Sent after all the drums; the remaining keyboard fields are not sent for a drum source.
  edits.set(EditField::programSound(sound, field("Enabled")), source.Enabled, true);
}

void pasteSoundGroup(EditPath& edits, int sound, const SoundRecord& source, SoundGroup group) {
  if (sound < 0 || sound >= kSoundCount) return;
  // The tracking input goes ahead of the points, as in pasteSound; no layout message is sent, so
  // the sound stays keyboard or drum.
  if (group == SoundGroup::Tracking) setTrackInput(edits, sound, source);
  setAll(edits, sound, source, soundGroupOrder(group));
}

SoundRecord defaultSound() {
  SoundRecord sound;
  // Parses the default sound text into a fresh record, independent of any record the caller holds.
  files::Text_To_Sound(files::defaultSoundText(), sound);
  return sound;
}

}  // namespace vantor
