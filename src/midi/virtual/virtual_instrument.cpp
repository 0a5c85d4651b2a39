/*
 * Models the instrument's memory and how it answers MIDI. handle sends SysEx to dump storing,
 * request answering, mode selection and parameter edits, and sends channel messages to program and
 * mix selection and to a record of what was played. The memory holds user programs, effects and
 * mixes plus a global record, each kept as a complete dump. Edit buffers sit beside it: program
 * buffer 0 serves Program mode and buffers 1 to 16 the mix channels, while effects buffer 0 serves
 * Program mode and buffer 1 Mix mode. generation_ grows when the memory that dumpAll writes
 * changes, which is how its owner knows to save.
 */
#include "midi/virtual/virtual_instrument.h"

#include "library/dump_all_file.h"
#include "library/dump_records.h"
#include "midi/catalogue.h"
#include "midi/virtual/virtual_records.h"

namespace vantor::midi {

using namespace virtualqs;
using files::DumpKind;

namespace {

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// A dump the instrument accepts: this instrument's frame, every data byte
// below 80 hex, and the exact length of its opcode.
bool isCompleteDump(std::string_view message) {
  // A negative opcode means the frame is not this instrument's; the length check rejects a dump
  // cut short or padded even when its bytes are valid.
  const int opcode = opcodeOf(message);
  return opcode >= 0 && message.size() == dumpLength(opcode) && files::isFramedRecord(message);
}

}  // namespace

// An unknown model family falls back to 0, and the memory starts at the factory contents.
VirtualInstrument::VirtualInstrument(int modelFamily)
    : model_(inRange(modelFamily, 0, 4) ? modelFamily : 0) {
  resetToFactory();
}

// Each user slot n gets factory bank-0 record n, and every edit buffer starts as a copy of user
// slot 0 restamped with its own dump opcode and buffer number.
void VirtualInstrument::resetToFactory() {
  userPrograms_.clear();
  userMixes_.clear();
  userEffects_.clear();
  for (int n = 0; n < kUserPrograms; ++n) userPrograms_.push_back(factoryProgram(model_, 0, n));
  for (int n = 0; n < kUserMixes; ++n) userMixes_.push_back(factoryMix(model_, 0, n));
  for (int n = 0; n < kUserEffects; ++n) userEffects_.push_back(factoryEffects(model_, 0, n));
  global_ = factoryGlobal(model_);
  mode_ = Mode::Program;
  bank_ = 0;
  selectedDrum_ = {};
  programEdit_.assign(kProgramEditBuffers, {});
  for (int n = 0; n < kProgramEditBuffers; ++n)
    programEdit_[n] = Retarget(userPrograms_[0], op::EditProgramDump, n);
  mixEdit_ = Retarget(userMixes_[0], op::MixDump, kMixEditNumber);
  effectsEdit_.assign(kEffectsEditBuffers, {});
  for (int n = 0; n < kEffectsEditBuffers; ++n)
    effectsEdit_[n] = Retarget(userEffects_[0], op::EditEffectsDump, n);
  // Raised so the owner treats the factory memory as a change to write.
  ++generation_;
}

SysexString VirtualInstrument::presetProgram(int bank, int number) const {
  // Bank 0 is user memory, so presets come only from banks 1 to kPresetBanks; anything out of
  // range gives an empty string.
  if (!inRange(bank, 1, kPresetBanks) || !inRange(number, 0, kUserPrograms - 1)) return {};
  return factoryProgram(model_, bank, number);
}

SysexString VirtualInstrument::presetMix(int bank, int number) const {
  if (!inRange(bank, 1, kPresetBanks) || !inRange(number, 0, kUserMixes - 1)) return {};
  return factoryMix(model_, bank, number);
}

std::vector<SysexString> VirtualInstrument::handle(std::string_view message) {
  std::vector<SysexString> replies;
  if (message.empty()) return replies;
  // Dispatch goes by the first byte: F0 opens SysEx and 80 to EF are channel messages; a data byte
  // or F1 to FF in first place is ignored.
  const std::uint8_t status = byteAt(message, 0);
  if (status == 0xF0)
    handleSysex(message, replies);
  else if (status >= 0x80 && status < 0xF0)
    handleChannelMessage(message);
  // System common and realtime messages carry nothing for the instrument.
  return replies;
}

void VirtualInstrument::handleSysex(std::string_view m, std::vector<SysexString>& replies) {
  if (byteAt(m, m.size() - 1) != 0xF7) return;  // cut off: never acted upon
  // Universal device inquiry F0 7E <id> 06 01 F7, for this device or for all.
  if (m.size() == 6 && byteAt(m, 1) == 0x7E && byteAt(m, 3) == 0x06 && byteAt(m, 4) == 0x01 &&
      (byteAt(m, 2) == 0x7F || byteAt(m, 2) == 0x00)) {
    // F0 7E 7F 06 02, Alesis 00 00 0E, family 0E 00, member 0x 00, version.
    SysexString reply = bytes({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x00, 0x0E, 0x0E, 0x00,
                               model_, 0x00});
    // The reply carries the model family in its member byte, then the version characters and F7.
    reply.append(kVersionCharacters);
    reply.push_back(toByte(0xF7));
    replies.push_back(std::move(reply));
    return;
  }
  const int opcode = opcodeOf(m);
  if (opcode < 0) return;  // another manufacturer or device
  // Checks the bytes from index 5 up to, but not including, the final F7.
  for (std::size_t i = 5; i + 1 < m.size(); ++i)
    if (byteAt(m, i) >= 0x80) return;  // a status byte inside: damaged message

  switch (opcode) {
    case op::UserProgramDump:
    case op::EditProgramDump:
    case op::UserEffectsDump:
    case op::EditEffectsDump:
    case op::GlobalDump:
    case op::MixDump:
      // Dumps of the wrong length or frame are dropped without a reply; storeDump also ignores
      // numbers above its slot range.
      if (isCompleteDump(m)) storeDump(opcode, numberOf(m), m);
      return;
    case op::GlobalRequest:
      // F0 00 00 0E 0E 0B F7; a number byte, if one is sent, is not looked at.
      if (m.size() == 7 || m.size() == 8) answerRequest(opcode, 0, replies);
      return;
    case op::UserProgramRequest:
    case op::EditProgramRequest:
    case op::UserEffectsRequest:
    case op::EditEffectsRequest:
    case op::MixRequest:
      // A request must carry exactly one number byte; that number is checked against the slot
      // counts in answerRequest.
      if (m.size() == 8) answerRequest(opcode, numberOf(m), replies);
      return;
    case op::ModeSelect:
      // Only 0 (Program) and 1 (Mix) switch mode; other numbers are ignored.
      if (m.size() == 8 && inRange(numberOf(m), 0, 1))
        mode_ = numberOf(m) == 0 ? Mode::Program : Mode::Mix;
      return;
    case op::EditParameter:
      applyEdit(m);
      return;
    default:
      return;
  }
}

// User, mix and global slots raise generation_; edit-buffer stores return before it because those
// buffers are not part of the saved memory.
void VirtualInstrument::storeDump(int opcode, int number, std::string_view m) {
  switch (opcode) {
    case op::UserProgramDump:
      if (number >= kUserPrograms) return;
      userPrograms_[number] = SysexString(m);
      break;
    case op::EditProgramDump:
      if (number >= kProgramEditBuffers) return;
      programEdit_[number] = SysexString(m);
      return;
    case op::UserEffectsDump:
      if (number >= kUserEffects) return;
      userEffects_[number] = SysexString(m);
      break;
    case op::EditEffectsDump:
      if (number >= kEffectsEditBuffers) return;
      effectsEdit_[number] = SysexString(m);
      return;
    case op::MixDump:
      if (number == kMixEditNumber) {
        mixEdit_ = SysexString(m);
        return;
      }
      if (number >= kUserMixes) return;
      userMixes_[number] = SysexString(m);
      break;
    case op::GlobalDump:
      if (number != 0) return;
      global_ = SysexString(m);
      break;
    default:
      return;
  }
  ++generation_;
}

// Each reply is restamped with the dump opcode and the requested number, so it names the slot
// asked for whatever head the stored copy had.
void VirtualInstrument::answerRequest(int opcode, int number, std::vector<SysexString>& replies) {
  switch (opcode) {
    case op::UserProgramRequest:
      if (number < kUserPrograms)
        replies.push_back(Retarget(userPrograms_[number], op::UserProgramDump, number));
      return;
    case op::EditProgramRequest:
      if (number < kProgramEditBuffers)
        replies.push_back(Retarget(programEdit_[number], op::EditProgramDump, number));
      return;
    case op::UserEffectsRequest:
      if (number < kUserEffects)
        replies.push_back(Retarget(userEffects_[number], op::UserEffectsDump, number));
      return;
    case op::EditEffectsRequest:
      if (number < kEffectsEditBuffers)
        replies.push_back(Retarget(effectsEdit_[number], op::EditEffectsDump, number));
      return;
    case op::MixRequest:
      // The mix edit buffer is reached through its own number, which is checked before the user
      // slot range.
      if (number == kMixEditNumber)
        replies.push_back(Retarget(mixEdit_, op::MixDump, kMixEditNumber));
      else if (number < kUserMixes)
        replies.push_back(Retarget(userMixes_[number], op::MixDump, number));
      return;
    case op::GlobalRequest:
      replies.push_back(Retarget(global_, op::GlobalDump, 0));
      return;
    default:
      return;
  }
}

// Edits change only edit buffers, except in mode 0, the global record, which raises generation_
// only when applyGlobalEdit reports an actual change.
void VirtualInstrument::applyEdit(std::string_view m) {
  const auto edit = parseEditParameterMessage(m);
  if (!edit) return;
  const ParameterAddress& a = edit->address;
  switch (a.mode) {
    case 0:
      if (applyGlobalEdit(global_, a, edit->value)) ++generation_;
      return;
    case 1:
      applyMixEdit(mixEdit_, a, edit->value);
      return;
    case 2: {
      // Program mode edits its one edit buffer; in Mix mode the channel says
      // which channel's program is edited.
      const int buffer = mode_ == Mode::Program ? 0 : a.channel + 1;
      applyProgramEdit(programEdit_[buffer], a, edit->value, selectedDrum_[buffer][a.sound],
                       model_);
      return;
    }
    case 3:
      // Effects edits go to buffer 0 in Program mode and to buffer 1, the mix's effects, in Mix
      // mode.
      applyEffectsEdit(effectsEdit_[mode_ == Mode::Program ? 0 : 1], a, edit->value);
      return;
    default:
      return;
  }
}

void VirtualInstrument::handleChannelMessage(std::string_view m) {
  // Any data byte with its top bit set rejects the whole message before it can change bank or
  // program.
  const std::uint8_t kind = byteAt(m, 0) & 0xF0;
  for (std::size_t i = 1; i < m.size(); ++i)
    if (byteAt(m, i) > 0x7F) return;
  if (kind == 0xB0 && m.size() >= 3 && byteAt(m, 1) == 0x00) {
    // Only controller 0 is taken as bank select; the bank applies to later program changes.
    bank_ = byteAt(m, 2);  // bank select (controller 0)
  } else if (kind == 0xC0 && m.size() >= 2) {
    // With MIDI program select off the instrument takes no program change.
    if (globalProgramSelect(global_) == 0) return;
    if (mode_ == Mode::Program)
      selectProgram(byteAt(m, 1));
    else
      selectMix(byteAt(m, 1));
  }
  // Notes, other controllers, pressure and pitch bend play: kept in the
  // order they came, with the notes they leave sounding.
  if (kind < 0x80 || kind > 0xE0 || kind == 0xC0) return;
  // Bank select was taken above and is not recorded as played.
  if (kind == 0xB0 && m.size() >= 3 && byteAt(m, 1) == 0x00) return;
  // played_ holds at most kPlayedKept messages and drops the oldest first.
  if (played_.size() >= kPlayedKept) played_.erase(played_.begin());
  played_.emplace_back(m);
  const int channel = byteAt(m, 0) & 0x0F;
  if ((kind == 0x80 || kind == 0x90) && m.size() >= 3) {
    const std::pair<int, int> note{channel, byteAt(m, 1)};
    // A note-on with velocity 0 counts as a note-off, as in MIDI.
    if (kind == 0x90 && byteAt(m, 2) > 0)
      sounding_.insert(note);
    else
      sounding_.erase(note);
  } else if (kind == 0xB0 && m.size() >= 3 && byteAt(m, 1) == 123) {
    // Controller 123 (all notes off) clears every sounding note of its channel.
    std::erase_if(sounding_, [channel](const auto& n) { return n.first == channel; });
  }
}

void VirtualInstrument::selectProgram(int number) {
  // Numbers beyond the user slot count, and card banks above kPresetBanks, are ignored, leaving
  // the edit buffers as they were.
  if (!inRange(number, 0, kUserPrograms - 1)) return;
  SysexString program;
  SysexString effects;
  if (bank_ == 0) {
    program = userPrograms_[number];
    effects = userEffects_[number];
  } else if (bank_ <= kPresetBanks) {
    program = factoryProgram(model_, bank_, number);
    effects = factoryEffects(model_, bank_, number);
  } else {
    return;  // a card bank: no card in this instrument
  }
  programEdit_[0] = Retarget(program, op::EditProgramDump, 0);
  effectsEdit_[0] = Retarget(effects, op::EditEffectsDump, 0);
  // The program and its matching effects both land in Program mode's buffer 0, and its drum
  // selection is cleared.
  selectedDrum_[0] = {};
}

void VirtualInstrument::selectMix(int number) {
  if (!inRange(number, 0, kUserMixes - 1)) return;
  SysexString mix;
  if (bank_ == 0)
    mix = userMixes_[number];
  else if (bank_ <= kPresetBanks)
    mix = factoryMix(model_, bank_, number);
  else
    return;
  mixEdit_ = Retarget(mix, op::MixDump, kMixEditNumber);
  // Each channel's edit buffer takes the program the channel plays; the mix's
  // effects come with the program of its effects channel.
  const int fxChannel = mixEffectsChannel(mixEdit_);
  for (int channel = 0; channel < 16; ++channel) {
    ChannelProgram cp;
    // Channels whose program cannot be read, lies outside the slots, or is on a card bank keep
    // their previous edit buffer.
    if (!mixChannelProgram(mixEdit_, channel, cp) || !inRange(cp.program, 0, kUserPrograms - 1))
      continue;
    SysexString program, effects;
    if (cp.bank == 0) {
      program = userPrograms_[cp.program];
      effects = userEffects_[cp.program];
    } else if (cp.bank <= kPresetBanks) {
      program = factoryProgram(model_, cp.bank, cp.program);
      effects = factoryEffects(model_, cp.bank, cp.program);
    } else {
      continue;
    }
    programEdit_[channel + 1] = Retarget(program, op::EditProgramDump, channel + 1);
    selectedDrum_[channel + 1] = {};
    // Only the effects channel replaces the mix's effects buffer 1; if no channel qualifies, that
    // buffer keeps its old contents.
    if (channel == fxChannel) effectsEdit_[1] = Retarget(effects, op::EditEffectsDump, 1);
  }
}

// Each record is restamped with its user-dump head and slot; an empty string results when the file
// image cannot be built.
SysexString VirtualInstrument::dumpAll() const {
  files::DumpAllContent content;
  for (int n = 0; n < kUserPrograms; ++n)
    content.programs.push_back(Retarget(userPrograms_[n], op::UserProgramDump, n));
  for (int n = 0; n < kUserEffects; ++n)
    content.effects.push_back(Retarget(userEffects_[n], op::UserEffectsDump, n));
  for (int n = 0; n < kUserMixes; ++n) content.mixes.push_back(Retarget(userMixes_[n], op::MixDump, n));
  content.global = Retarget(global_, op::GlobalDump, 0);
  return files::buildDumpAll(content).value_or(SysexString());
}

// All or nothing: every block is checked and restamped in the parsed copy before anything is
// assigned, so a refused image leaves the memory untouched.
bool VirtualInstrument::loadDumpAll(std::string_view image) {
  std::optional<files::DumpAllContent> content = files::readDumpAll(image);
  if (!content) return false;
  // Every record must be a dump of its block's kind; each takes the head of
  // the slot it stands in.
  const auto takeBlock = [](std::vector<SysexString>& records, DumpKind kind) {
    const int opcode = shapeOf(kind).userDump;
    for (std::size_t n = 0; n < records.size(); ++n) {
      // A record of any other kind rejects the whole image.
      if (opcodeOf(records[n]) != opcode) return false;
      records[n] = Retarget(records[n], opcode, static_cast<int>(n));
    }
    return true;
  };
  if (!takeBlock(content->programs, DumpKind::Program) ||
      !takeBlock(content->effects, DumpKind::Effects) || !takeBlock(content->mixes, DumpKind::Mix) ||
      numberOf(content->global) != 0)
    return false;
  userPrograms_ = std::move(content->programs);
  userEffects_ = std::move(content->effects);
  userMixes_ = std::move(content->mixes);
  global_ = std::move(content->global);
  ++generation_;
  return true;
}

}  // namespace vantor::midi
