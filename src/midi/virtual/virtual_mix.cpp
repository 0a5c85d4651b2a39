// The virtual instrument's mixes: reproducible factory mixes, what a mix
// channel plays, and the application of mix edits, through the mix record's
// codec and address tables.

#include <array>
#include <string>

#include "midi/catalogue.h"
#include "midi/virtual/factory_random.h"
#include "midi/virtual/virtual_names.h"
#include "midi/virtual/virtual_records.h"
#include "model/mix.h"

namespace vantor::midi::virtualqs {

namespace {

// Passed to FactoryRandom together with model, bank and slot; the program generator passes 1 in
// the same place.
constexpr int kMixKind = 2;
constexpr std::array<const char*, 10> kMixWords = {"Band",  "Split", "Layer", "Combo", "Stage",
                                                   "Groove", "Ambient", "Studio", "Duo", "Trio"};

void setChannel(MixChannel& c, std::string_view field, int value) {
  requireField(mixChannelFields(), field).set(c, value);
}

}  // namespace

SysexString factoryMix(int model, int bank, int slot) {
  FactoryRandom rnd(kMixKind, model, bank, slot);
  MixRecord r = initialMixRecord();
  std::string name;
  if (bank == 0) {
    const std::string number = std::to_string(slot);
    // A user-bank mix is named by the word at slot modulo 10 and the slot number padded to two
    // digits: slot 7 gives "Studio 07", slot 23 gives "Combo 23".
    name = std::string(kMixWords[static_cast<std::size_t>(slot) % kMixWords.size()]) + " " +
           (slot < 10 ? "0" + number : number);
  } else {
    name = presetMixName(model, bank, slot);
  }
  r.Name = Name_To_Codes(name);
  // Two to eight channels play programs of the mix's own bank.
  const int playing = rnd.between(2, 8);
  // Every channel draws its program and levels whether it is enabled or not, so each channel takes
  // the same number of random values; only the channels below `playing` are enabled.
  for (int c = 0; c < kMixChannels; ++c) {
    MixChannel& ch = r.Channel[c];
    setChannel(ch, "Bank", bank);
    setChannel(ch, "Program", rnd.between(0, 127));
    setChannel(ch, "Enable", c < playing ? 1 : 0);
    setChannel(ch, "Volume", rnd.between(50, 99));
    setChannel(ch, "Pan", rnd.between(0, 7));
    setChannel(ch, "FxLevel", rnd.between(0, 100));
  }
  // Drawn after the channel loop and only among the enabled channels 0..playing-1, so the effects
  // channel always plays.
  requireField(mixHeaderFields(), "FxChannel").set(r, rnd.between(0, playing - 1));
  return buildDump(op::MixDump, slot, Pack_Mix(r));
}

bool mixChannelProgram(std::string_view dump, int channel, ChannelProgram& out) {
  MixRecord r;
  // `out` is written only on success; a failed call leaves it as it was.
  if (channel < 0 || channel >= kMixChannels || !Unpack_Mix(r, dump)) return false;
  const MixChannel& c = r.Channel[channel];
  out = {c.Bank, c.Program, c.Enable != 0};
  return true;
}

int mixEffectsChannel(std::string_view dump) {
  MixRecord r;
  if (!Unpack_Mix(r, dump)) return -1;
  // A stored effects channel outside 0..15 gives -1, the same as an unreadable dump.
  return r.FxChannel >= 0 && r.FxChannel < kMixChannels ? r.FxChannel : -1;
}

bool applyMixEdit(SysexString& dump, const ParameterAddress& a, int value) {
  MixRecord r;
  if (!Unpack_Mix(r, dump)) return false;
  const MixEditResult result = Apply_Mix_Edit(r, a.channel, FieldAddress{a.function, a.page, a.pot}, value);
  // An ignored edit leaves the dump as it was; any other result repacks the whole record under the
  // dump's old head.
  if (result.kind == MixEditKind::Ignored) return false;
  dump = withNewData(dump, Pack_Mix(r));
  return true;
}

}  // namespace vantor::midi::virtualqs
