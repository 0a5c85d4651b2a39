/*
 * Edits the session's program, mix, effects and global records in place and sends each change to
 * the instrument as a parameter message through the send hook. set clamps the value, leaves
 * compare, then applies it: store, send, notify. It also records a history step, and beginStep and
 * endStep merge nested changes into one step. Undo and redo replay steps through the same apply
 * path, and resend the whole effects program when one of the values cannot go out as a single
 * edit. Effects are edited through a byte image that is built on first use and decoded back into
 * the record after each store. recordReplaced drops the history, caches and compare state of a
 * record that a transfer has replaced.
 */
#include "midi/edit_path.h"

#include <algorithm>

#include "library/file_formats.h"
#include "model/packing.h"

namespace vantor {

namespace {

// Edit-parameter modes.
constexpr int kGlobalMode = 0;
constexpr int kMixMode = 1;
constexpr int kProgramMode = 2;
constexpr int kEffectsMode = 3;

// These two sound rows are found by name because their message address depends on the sound's
// layout rather than on the row's own address.
bool isDrumMode(const SoundField* row) { return row && row->name == "DrumMode"; }
bool isEnabled(const SoundField* row) { return row && row->name == "Enabled"; }

// The configuration rows and modulation rows are not part of a configuration's
// table; every other effect row is found by its place in it.
bool isEffectExtraRow(const EffectField* row) {
  if (row == &effectConfigurationField()) return true;
  for (const auto& m : effectModFields())
    if (&m == row) return true;
  return false;
}

// The row's position in the span by pointer arithmetic, or -1 when the span is empty or the row
// lies outside it; the third row of a table gives 2.
int rowIndex(std::span<const EffectField> rows, const EffectField* row) {
  if (rows.empty() || row < rows.data() || row >= rows.data() + rows.size()) return -1;
  return static_cast<int>(row - rows.data());
}

}  // namespace

// --- EditField ---------------------------------------------------------------------

EditField EditField::programSound(int sound, const SoundField& row) {
  // Each factory sets the record and one row pointer. name, min and max test the pointers in a
  // fixed order and use the first one that is set.
  EditField f;
  f.record = EditRecord::Program;
  f.sound = &row;
  f.soundIndex = sound;
  return f;
}

EditField EditField::programDrum(int sound, int drum, const DrumField& row) {
  EditField f;
  f.record = EditRecord::Program;
  f.drum = &row;
  f.soundIndex = sound;
  f.drumIndex = drum;
  return f;
}

EditField EditField::mixHeaderField(const MixField& row) {
  EditField f;
  f.record = EditRecord::Mix;
  f.mixHeader = &row;
  return f;
}

EditField EditField::mixChannelField(int channel, const MixChannelField& row) {
  EditField f;
  f.record = EditRecord::Mix;
  f.mixChannel = &row;
  f.channel = channel;
  return f;
}

EditField EditField::effectField(const EffectField& row) {
  EditField f;
  f.record = EditRecord::Effects;
  f.effect = &row;
  return f;
}

EditField EditField::globalField(const GlobalField& row) {
  EditField f;
  f.record = EditRecord::Global;
  f.global = &row;
  return f;
}

// value, store and originalValue index the record arrays with soundIndex, drumIndex and channel
// without further checks, so those indexes must pass this test first. Mix header rows also need a
// valid address.
bool EditField::valid() const {
  switch (record) {
    case EditRecord::Program:
      if (soundIndex < 0 || soundIndex >= kSoundCount) return false;
      if (drum) return drumIndex >= 0 && drumIndex < kDrumCount;
      return sound != nullptr;
    case EditRecord::Mix:
      if (mixChannel) return channel >= 0 && channel < kMixChannels;
      return mixHeader != nullptr && mixHeader->address.valid();
    case EditRecord::Effects:
      return effect != nullptr;
    case EditRecord::Global:
      return global != nullptr;
  }
  return false;
}

// A field with no row pointer has an empty name, and min and max both give 0.
std::string_view EditField::name() const {
  if (sound) return sound->name;
  if (drum) return drum->name;
  if (mixHeader) return mixHeader->name;
  if (mixChannel) return mixChannel->name;
  if (effect) return effect->name;
  if (global) return global->name;
  return {};
}

int EditField::min() const {
  if (sound) return sound->min;
  if (drum) return drum->min;
  if (mixHeader) return mixHeader->min;
  if (mixChannel) return mixChannel->min;
  if (effect) return effect->min;
  if (global) return global->min;
  return 0;
}

int EditField::max() const {
  if (sound) return sound->max;
  if (drum) return drum->max;
  if (mixHeader) return mixHeader->max;
  if (mixChannel) return mixChannel->max;
  if (effect) return effect->max;
  if (global) return global->max;
  return 0;
}

// --- EditPath ----------------------------------------------------------------------

EditPath::EditPath(EditRecords records, EditPathHooks hooks) : records_(records), hooks_(std::move(hooks)) {}

// Null and duplicate listeners are ignored, so each listener is notified once per event.
void EditPath::addListener(EditListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void EditPath::removeListener(EditListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// The image is built from the effects message on first use and kept until recordReplaced resets
// it. It is null while the message is not a full effects dump, which makes set refuse effects
// edits.
std::array<std::uint8_t, kEffectImageLength>* EditPath::effectsImage() {
  if (!effectsImage_) {
    if (records_.effects.Message.size() != kEffectsDumpLength) return nullptr;
    effectsImage_ = effectImage(records_.effects.Message);
  }
  return &*effectsImage_;
}

// The record's values from the edited image; its message stays the original.
void EditPath::decodeEffects() {
  if (!effectsImage_) return;
  EffectRecord decoded;
  // The image is packed into an edit dump and unpacked again, so the record's configuration,
  // values and modulation routes follow the edit.
  Unpack_Effect(decoded, buildDump(midi::op::EditEffectsDump, 0, packEffectImage(*effectsImage_)));
  records_.effects.Configuration = decoded.Configuration;
  records_.effects.Values = decoded.Values;
  records_.effects.ModRoute = decoded.ModRoute;
}

// An invalid field reads as 0. Effects come from the edited image once it exists; before that they
// are decoded from the message without caching, and read as 0 if no full dump is known.
int EditPath::value(const EditField& f) const {
  if (!f.valid()) return 0;
  switch (f.record) {
    case EditRecord::Program: {
      const SoundRecord& s = records_.program.Sound[static_cast<std::size_t>(f.soundIndex)];
      if (f.drum) return f.drum->get(s.Drum[static_cast<std::size_t>(f.drumIndex)]);
      return f.sound->get(s);
    }
    case EditRecord::Mix:
      if (f.mixChannel) return f.mixChannel->get(records_.mix.Channel[static_cast<std::size_t>(f.channel)]);
      return f.mixHeader->get(records_.mix);
    case EditRecord::Effects:
      if (effectsImage_) return f.effect->decode(*effectsImage_);
      if (records_.effects.Message.size() != kEffectsDumpLength) return 0;
      return f.effect->decode(effectImage(records_.effects.Message));
    case EditRecord::Global:
      return f.global->get(records_.global);
  }
  return 0;
}

EditOutcome EditPath::set(const EditField& f, int v, bool force) {
  // Nothing is done while filling() is true, or when the field's indexes are out of range.
  if (filling() || !f.valid()) return EditOutcome::Nothing;
  if (f.record == EditRecord::Effects) {
    auto* image = effectsImage();
    if (!image) return EditOutcome::Refused;  // no effects program known yet
    if (!isEffectExtraRow(f.effect)) {
      const int index = rowIndex(effectFields(records_.effects.Configuration), f.effect);
      if (index < 0 || !effectFieldApplies(records_.effects, static_cast<std::size_t>(index)))
        return EditOutcome::Refused;  // a row of another configuration or type
    }
  }
  // Example: a row with range 0..99 set to 120 stores 99. If it already holds 99, no message goes
  // out unless force is set.
  v = std::clamp(v, f.min(), f.max());
  const int before = value(f);
  if (v == before && !force) return EditOutcome::Nothing;
  // Leaving compare first sends the edited dump back to the buffer, so this edit's message lands
  // on the edited program rather than the original.
  leaveCompare();
  apply(f, v);
  if (v != before) record(f, before, v);  // a value sent again is no step
  return EditOutcome::Done;
}

// Empty when no effects image exists. The buffer number comes from the hook, or 0 without one.
SysexString EditPath::editedEffects() {
  auto* image = effectsImage();
  if (!image) return {};
  return buildDump(midi::op::EditEffectsDump, hooks_.effectsEditBuffer ? hooks_.effectsEditBuffer() : 0,
                   packEffectImage(*image));
}

void EditPath::selectDrum(int sound, int drum) {
  // Out-of-range indexes are ignored. The selected drum is remembered per sound, so sendEdit only
  // sends a select when the drum changes; -1 forces the next select.
  if (filling() || sound < 0 || sound >= kSoundCount || drum < 0 || drum >= kDrumCount) return;
  sendParameter(kProgramMode, kSelectDrumAddress.function, sound, kSelectDrumAddress.page,
                hooks_.programChannel ? hooks_.programChannel() : 0, kSelectDrumAddress.pot, drum);
  selectedDrum_[static_cast<std::size_t>(sound)] = drum;
}

// Returns whether the edit message was sent. The value is stored and listeners are told in either
// case.
bool EditPath::apply(const EditField& f, int v) {
  // The layout message goes to the function of the layout the sound has
  // before it: 16 from a keyboard sound, 9 from a drum sound, also when a
  // paste sends the layout the sound has already.
  const int drumModeBefore = isDrumMode(f.sound) ? value(f) : 0;
  store(f, v);
  // Effect rows of different types share bits: a value kept for another type
  // can be out of this row's range, and the instrument would clamp its edit.
  const bool sendable = v >= f.min() && v <= f.max();
  if (sendable) sendEdit(f, v, drumModeBefore);
  notifyField(f, v);
  return sendable;
}

// For an effects field without an image, nothing is stored; set refuses such edits before they
// reach this point.
void EditPath::store(const EditField& f, int v) {
  switch (f.record) {
    case EditRecord::Program: {
      SoundRecord& s = records_.program.Sound[static_cast<std::size_t>(f.soundIndex)];
      if (f.drum) f.drum->set(s.Drum[static_cast<std::size_t>(f.drumIndex)], v);
      else f.sound->set(s, v);
      return;
    }
    case EditRecord::Mix:
      if (f.mixChannel) f.mixChannel->set(records_.mix.Channel[static_cast<std::size_t>(f.channel)], v);
      else f.mixHeader->set(records_.mix, v);
      return;
    case EditRecord::Effects:
      if (auto* image = effectsImage()) {
        f.effect->encode(*image, v);
        // Decoding after each encode keeps the record's values in step with the image that value()
        // reads.
        decodeEffects();
      }
      return;
    case EditRecord::Global:
      f.global->set(records_.global, v);
      return;
  }
}

// Without a send hook, no message is built.
void EditPath::sendParameter(int mode, int function, int sound, int page, int channel, int pot, int v) {
  if (!hooks_.send) return;
  midi::ParameterAddress a;
  a.mode = mode;
  a.function = function;
  a.sound = sound;
  a.page = page;
  a.channel = channel;
  a.pot = pot;
  hooks_.send(midi::editParameterMessage(a, v));
}

void EditPath::sendEdit(const EditField& f, int v, int drumModeBefore) {
  switch (f.record) {
    case EditRecord::Program: {
      const int channel = hooks_.programChannel ? hooks_.programChannel() : 0;
      const SoundRecord& s = records_.program.Sound[static_cast<std::size_t>(f.soundIndex)];
      FieldAddress a;
      if (f.drum) {
        auto& selected = selectedDrum_[static_cast<std::size_t>(f.soundIndex)];
        // The instrument edits the selected drum, so a different or unknown (-1) selection is
        // changed before the drum's own message goes out.
        if (selected != f.drumIndex) selectDrum(f.soundIndex, f.drumIndex);
        a = f.drum->address;
      } else if (isDrumMode(f.sound)) {
        a = drumModeAddress(drumModeBefore != 0 ? 0 : 1);
      } else if (isEnabled(f.sound)) {
        // Unlike DrumMode, the address for Enabled uses the layout after the store.
        a = enabledAddress(s.DrumMode != 0);
      } else {
        a = f.sound->address;
      }
      if (a.valid()) sendParameter(kProgramMode, a.function, f.soundIndex, a.page, channel, a.pot, v);
      return;
    }
    case EditRecord::Mix: {
      const FieldAddress a = f.mixChannel ? f.mixChannel->address : f.mixHeader->address;
      // Header rows go out on channel 0; channel rows go out on their own channel.
      if (a.valid()) sendParameter(kMixMode, a.function, 0, a.page, f.mixChannel ? f.channel : 0, a.pot, v);
      return;
    }
    case EditRecord::Effects: {
      const EffectField& row = *f.effect;
      const FieldAddress a = row.address;
      if (!a.valid()) return;
      // Example: v = 47 sends 4 on the row's pot, then 7 on unitsPot.
      if (row.tensUnits()) {
        // The instrument takes the tens and the units as two values.
        sendParameter(kEffectsMode, a.function, row.sound(), a.page, 0, a.pot, v / 10);
        sendParameter(kEffectsMode, a.function, row.sound(), a.page, 0, row.unitsPot, v % 10);
      } else {
        sendParameter(kEffectsMode, a.function, row.sound(), a.page, 0, a.pot, v);
      }
      return;
    }
    case EditRecord::Global: {
      const FieldAddress a = f.global->address;
      if (a.valid()) sendParameter(kGlobalMode, a.function, 0, a.page, 0, a.pot, v);
      return;
    }
  }
}

// Steps nest: only the outermost endStep closes them.
void EditPath::beginStep() { ++stepDepth_; }

void EditPath::endStep() {
  // An endStep without a matching beginStep is ignored.
  if (stepDepth_ == 0) return;
  // Listeners and the status text hear about a merged step only once, when the outermost step
  // closes after at least one change.
  if (--stepDepth_ == 0 && stepOpen_) {
    stepOpen_ = false;
    notifyHistory();
    status(historyText());
  }
}

void EditPath::record(const EditField& f, int before, int after) {
  // While a step is open, changes join the newest history entry instead of starting a new one.
  if (stepDepth_ > 0 && stepOpen_) {
    Steps& open = history_.back();
    // A drag comes back to the same field: keep its first value.
    for (Change& c : open)
      if (c.field == f) {
        c.after = after;
        return;
      }
    open.push_back({f, before, after});
    return;
  }
  // A new step drops whatever could have been redone.
  history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(position_), history_.end());
  history_.push_back({{f, before, after}});
  // Trimming happens before position_ is set, so position_ equals the new size and points past the
  // newest step.
  trim();
  position_ = history_.size();
  if (stepDepth_ > 0) {
    // Later changes inside the same beginStep and endStep now merge into this entry, and
    // notification waits for endStep.
    stepOpen_ = true;
    return;
  }
  notifyHistory();
  status(historyText());
}

// The oldest steps are dropped first.
void EditPath::trim() {
  while (history_.size() > cap_) history_.pop_front();
}

void EditPath::setHistoryCap(std::size_t cap) {
  // The cap is at least 1. Example: with 10 steps, position 7 and cap 5, five steps are dropped
  // and position becomes 2.
  cap_ = std::max<std::size_t>(cap, 1);
  const std::size_t before = history_.size();
  trim();
  const std::size_t dropped = before - history_.size();
  position_ = position_ > dropped ? position_ - dropped : 0;
}

std::string EditPath::historyText() const {
  // Example: position 1 gives "1 edit, undo with Ctrl+Z".
  return std::to_string(position_) + (position_ == 1 ? " edit" : " edits") + ", undo with Ctrl+Z";
}

EditOutcome EditPath::replay(const Steps& step, bool forward) {
  std::optional<EditRecord> only;
  for (const Change& c : step) {
    if (only && *only != c.field.record) only.reset();
    else if (!only) only = c.field.record;
  }
  bool sentAll = true;
  if (forward) {
    // apply comes before the && so every change is still applied after an earlier one fails to
    // send.
    for (const Change& c : step) sentAll = apply(c.field, c.after) && sentAll;
  } else {
    // Undo restores the before values in reverse order of the changes.
    for (auto it = step.rbegin(); it != step.rend(); ++it) sentAll = apply(it->field, it->before) && sentAll;
  }
  // What single edits cannot restore goes back as the whole effects program.
  if (!sentAll && effectsImage_ && hooks_.send)
    hooks_.send(buildDump(midi::op::EditEffectsDump, hooks_.effectsEditBuffer ? hooks_.effectsEditBuffer() : 0,
                          packEffectImage(*effectsImage_)));
  // A step of several changes also tells listeners about each record it touched.
  if (step.size() > 1) {
    for (EditRecord r : {EditRecord::Program, EditRecord::Mix, EditRecord::Effects, EditRecord::Global})
      if (std::any_of(step.begin(), step.end(), [r](const Change& c) { return c.field.record == r; }))
        notifyRecord(r);
  }
  notifyHistory();
  return EditOutcome::Done;
}

EditOutcome EditPath::undo() {
  // Returns Nothing when there is no step to undo, and Busy with a status text while a transfer
  // runs.
  if (!canUndo()) return EditOutcome::Nothing;
  if (hooks_.transferRunning && hooks_.transferRunning()) {
    status(kBusyText);
    return EditOutcome::Busy;
  }
  // Closing the open step makes a later change inside a still-open beginStep start a new step,
  // rather than merge into the step just undone.
  stepOpen_ = false;
  leaveCompare();
  --position_;
  // position_ is lowered first, so it indexes the step being undone; redo raises it and replays
  // position_ - 1.
  replay(history_[position_], false);
  status(historyText());
  return EditOutcome::Done;
}

EditOutcome EditPath::redo() {
  if (!canRedo()) return EditOutcome::Nothing;
  if (hooks_.transferRunning && hooks_.transferRunning()) {
    status(kBusyText);
    return EditOutcome::Busy;
  }
  stepOpen_ = false;
  leaveCompare();
  ++position_;
  replay(history_[position_ - 1], true);
  status(historyText());
  return EditOutcome::Done;
}

// Example: history [P, M, P+M] at position 3, with the program replaced, becomes [M, M] at
// position 2; emptied steps vanish and only steps before the position count.
void EditPath::recordReplaced(EditRecord r) {
  // Steps of other records stay: they are independent of this one.
  std::size_t kept = 0;
  std::deque<Steps> remaining;
  for (std::size_t i = 0; i < history_.size(); ++i) {
    Steps& step = history_[i];
    step.erase(std::remove_if(step.begin(), step.end(), [r](const Change& c) { return c.field.record == r; }),
               step.end());
    if (step.empty()) continue;
    if (i < position_) ++kept;
    remaining.push_back(std::move(step));
  }
  history_ = std::move(remaining);
  position_ = kept;
  // Clearing the cached originals makes originalValue unpack the new dump. A selected drum of -1
  // forces the next drum edit to select again.
  stepOpen_ = false;
  switch (r) {
    case EditRecord::Program:
      originalProgram_.reset();
      selectedDrum_.fill(-1);
      break;
    case EditRecord::Mix:
      originalMix_.reset();
      break;
    case EditRecord::Effects:
      effectsImage_.reset();
      break;
    case EditRecord::Global:
      originalGlobal_.reset();
      break;
  }
  // Compare on the replaced record ends without sending the edited dump back, unlike leaveCompare.
  if (comparing_ == r) {
    comparing_.reset();
    for (EditListener* l : std::vector<EditListener*>(listeners_)) l->compareChanged(false);
  }
  notifyHistory();
  if (r == EditRecord::Program || r == EditRecord::Mix) status(historyText());
}

SysexString EditPath::editedDump(EditRecord r) {
  // The program dump uses the model and edit buffer from the hooks. Any other record gets a mix
  // dump for the mix edit buffer.
  if (r == EditRecord::Program) {
    const int model = hooks_.qsModel ? hooks_.qsModel() : 0;
    const int buffer = hooks_.programEditBuffer ? hooks_.programEditBuffer() : 0;
    return buildDump(midi::op::EditProgramDump, buffer, Pack_Prog(records_.program, model));
  }
  return buildDump(midi::op::MixDump, midi::kMixEditBuffer, Pack_Mix(records_.mix));
}

EditOutcome EditPath::setCompare(EditRecord r, bool original) {
  // Only program and mix can be compared. A request for the state already shown returns Nothing.
  if (r != EditRecord::Program && r != EditRecord::Mix) return EditOutcome::Refused;
  if (original == (comparing_ == r)) return EditOutcome::Nothing;
  if (hooks_.transferRunning && hooks_.transferRunning()) {
    status(kBusyText);
    return EditOutcome::Busy;
  }
  const SysexString& dump = r == EditRecord::Program ? records_.programDump : records_.mixDump;
  const std::size_t length = r == EditRecord::Program ? kProgramDumpLength : kMixDumpLength;
  if (original) {
    if (dump.size() != length) return EditOutcome::Refused;  // nothing received or loaded yet
    // Compare on the other record ends first, which sends its edited dump back.
    if (comparing_) leaveCompare();
    const int buffer = hooks_.programEditBuffer ? hooks_.programEditBuffer() : 0;
    if (hooks_.send)
      hooks_.send(r == EditRecord::Program ? files::programForEditBuffer(dump, buffer)
                                           : files::mixForEditBuffer(dump));
    comparing_ = r;
    // The buffer now holds another program, so the selected drums are no longer known.
    if (r == EditRecord::Program) selectedDrum_.fill(-1);
  } else {
    leaveCompare();
  }
  for (EditListener* l : std::vector<EditListener*>(listeners_)) l->compareChanged(original);
  return EditOutcome::Done;
}

// Puts the edited program or mix back into the edit buffer.
void EditPath::leaveCompare() {
  if (!comparing_) return;
  const EditRecord r = *comparing_;
  comparing_.reset();
  if (hooks_.send) hooks_.send(editedDump(r));
  if (r == EditRecord::Program) selectedDrum_.fill(-1);
  for (EditListener* l : std::vector<EditListener*>(listeners_)) l->compareChanged(false);
}

// The program, mix and global originals are unpacked from the current dumps on first request and
// cached until recordReplaced. The result is nullopt when unpacking fails. Effects are decoded
// from the message on each call.
std::optional<int> EditPath::originalValue(const EditField& f) const {
  if (!f.valid()) return std::nullopt;
  switch (f.record) {
    case EditRecord::Program: {
      if (!originalProgram_) {
        ProgramRecord r;
        if (!Unpack_Prog(r, records_.programDump)) return std::nullopt;
        originalProgram_ = r;
      }
      const SoundRecord& s = originalProgram_->Sound[static_cast<std::size_t>(f.soundIndex)];
      if (f.drum) return f.drum->get(s.Drum[static_cast<std::size_t>(f.drumIndex)]);
      return f.sound->get(s);
    }
    case EditRecord::Mix: {
      if (!originalMix_) {
        MixRecord r;
        if (!Unpack_Mix(r, records_.mixDump)) return std::nullopt;
        originalMix_ = r;
      }
      if (f.mixChannel) return f.mixChannel->get(originalMix_->Channel[static_cast<std::size_t>(f.channel)]);
      return f.mixHeader->get(*originalMix_);
    }
    case EditRecord::Effects:
      if (records_.effects.Message.size() != kEffectsDumpLength) return std::nullopt;
      return f.effect->decode(effectImage(records_.effects.Message));
    case EditRecord::Global: {
      if (!originalGlobal_) {
        GlobalRecord r;
        if (!Unpack_Global(r, records_.global.Message)) return std::nullopt;
        originalGlobal_ = r;
      }
      return f.global->get(*originalGlobal_);
    }
  }
  return std::nullopt;
}

// False when no original is known.
bool EditPath::changed(const EditField& f) const {
  const auto original = originalValue(f);
  return original && *original != value(f);
}

void EditPath::status(const std::string& text) {
  if (hooks_.status) hooks_.status(text);
}

// Listeners are called over a copy of the list, so one may add or remove listeners during its
// callback.
void EditPath::notifyField(const EditField& f, int v) {
  for (EditListener* l : std::vector<EditListener*>(listeners_)) l->fieldChanged(f, v);
}

void EditPath::notifyRecord(EditRecord r) {
  for (EditListener* l : std::vector<EditListener*>(listeners_)) l->recordChanged(r);
}

void EditPath::notifyHistory() {
  for (EditListener* l : std::vector<EditListener*>(listeners_)) l->historyChanged();
}

}  // namespace vantor
