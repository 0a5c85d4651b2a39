#pragma once
// The built-in virtual instrument: an emulated synthesizer of the QuadraSynth
// family that answers the program's messages as the hardware does. This is the
// pure core: one whole message in, the replies out, no clock and no ports.
// virtual_backend.h puts it behind the MIDI backend interface; the standalone
// program puts it behind real MIDI ports.

#include <array>
#include <set>
#include <utility>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/sysex.h"

namespace vantor::midi {

class VirtualInstrument {
 public:
  static constexpr int kUserPrograms = 128;
  static constexpr int kUserMixes = 100;
  static constexpr int kUserEffects = 128;
  static constexpr int kProgramEditBuffers = 17;  // 0 Program mode, 1..16 mix channels
  static constexpr int kEffectsEditBuffers = 2;   // 0 Program mode, 1 Mix mode
  static constexpr int kPresetBanks = 4;          // banks 1..4
  static constexpr int kMixEditNumber = 100;
  // Size of the dump-all image: 128 programs, 128 effects, 100 mixes, global.
  static constexpr std::size_t kDumpAllSize = 79479;
  // The characters the device-inquiry reply carries at positions 12..15.
  static constexpr std::string_view kVersionCharacters = "0206";

  enum class Mode { Program = 0, Mix = 1 };

  // A factory state for the model family 0..4 (out of range means 0).
  explicit VirtualInstrument(int modelFamily = 0);

  // Takes one whole message (a SysEx message F0 … F7 or a channel message) and
  // returns the instrument's replies, in order. Anything the instrument does
  // not accept is ignored; no input can make it fail.
  std::vector<SysexString> handle(std::string_view message);

  // Back to the reproducible factory memory (the same for every instance of
  // the same model family); Program mode, bank 0, program 0 selected.
  void resetToFactory();

  int modelFamily() const { return model_; }
  Mode mode() const { return mode_; }
  int selectedBank() const { return bank_; }

  // The stored messages, each with the head of its place (user slots opcode
  // 00/0E/06 and their number, edit buffers 02/0E 100/08, global 0A 0).
  const SysexString& userProgram(int slot) const { return userPrograms_.at(slot); }
  const SysexString& userMix(int slot) const { return userMixes_.at(slot); }
  const SysexString& userEffects(int slot) const { return userEffects_.at(slot); }
  const SysexString& global() const { return global_; }
  const SysexString& programEditBuffer(int n) const { return programEdit_.at(n); }
  const SysexString& mixEditBuffer() const { return mixEdit_; }
  const SysexString& effectsEditBuffer(int n) const { return effectsEdit_.at(n); }
  // Preset bank 1..4, as a user-program (00) or mix (0E) dump of that number.
  SysexString presetProgram(int bank, int number) const;
  SysexString presetMix(int bank, int number) const;

  // The channel messages that play (notes, controllers other than bank
  // select, pressure, pitch bend), in the order received; the oldest go
  // beyond kPlayedKept.
  static constexpr std::size_t kPlayedKept = 4096;
  const std::vector<SysexString>& playedMessages() const { return played_; }
  void clearPlayedMessages() { played_.clear(); }
  // The notes sounding now, as (channel, note): a note-on of velocity above 0
  // starts one; its note-off, a note-on of velocity 0 or all-notes-off
  // (controller 123) on its channel ends it.
  const std::set<std::pair<int, int>>& soundingNotes() const { return sounding_; }

  // Counts every change of the memory that is kept (user slots and global);
  // the persistence layer saves when it moves.
  std::uint64_t memoryGeneration() const { return generation_; }

  // The memory as a dump-all image: 128 user programs (00), 128 user effects
  // (06), 100 user mixes (0E) and the global dump, laid end to end.
  SysexString dumpAll() const;
  // Takes a dump-all image whose four blocks may come in any order. Nothing
  // changes and false is returned unless every block is present once and
  // every record is a complete dump of its kind.
  bool loadDumpAll(std::string_view image);

 private:
  void handleSysex(std::string_view message, std::vector<SysexString>& replies);
  void handleChannelMessage(std::string_view message);
  void storeDump(int opcode, int number, std::string_view message);
  void answerRequest(int opcode, int number, std::vector<SysexString>& replies);
  void applyEdit(std::string_view message);
  void selectProgram(int number);
  void selectMix(int number);

  int model_ = 0;
  Mode mode_ = Mode::Program;
  int bank_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<SysexString> played_;
  std::set<std::pair<int, int>> sounding_;
  // The drum each sound of each program edit buffer addresses (drum select).
  std::array<std::array<int, 4>, kProgramEditBuffers> selectedDrum_{};

  std::vector<SysexString> userPrograms_;
  std::vector<SysexString> userMixes_;
  std::vector<SysexString> userEffects_;
  SysexString global_;
  std::vector<SysexString> programEdit_;
  SysexString mixEdit_;
  std::vector<SysexString> effectsEdit_;
};

}  // namespace vantor::midi
