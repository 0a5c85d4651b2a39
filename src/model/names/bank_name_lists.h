#pragma once
// The name lists of the program and mix banks (`ProgramNames`, `MixNames`):
// one list per bank number 0..21. The user bank (0) and the card banks start
// as plain slot numbers; the preset banks 1..4 hold the model's preset names,
// each the slot number, two spaces and the name. Other parts replace the lists
// with names read from the instrument or from the bank name files.

#include <array>
#include <string>

#include "model/names/model_tables.h"

namespace vantor::names {

inline constexpr int kBankListCount = 22;  // bank lists 0..21
inline constexpr int kProgramsPerBank = 128;
inline constexpr int kMixesPerBank = 100;
inline constexpr int kFirstPresetBank = 1;
inline constexpr int kLastPresetBank = 4;

// "00" .. "09", "10" .. "127".
NameList defaultProgramNumberList();
// "00" .. "99".
NameList defaultMixNumberList();
// The preset names of bank 1..4 of a model; empty for any other bank.
NameList presetProgramNames(int model, int bank);
NameList presetMixNames(int model, int bank);

class BankNameLists {
 public:
  // Every list empty.
  BankNameLists() = default;
  // The lists at start-up: numbers for every bank, then the model's preset
  // names in banks 1..4.
  static BankNameLists forModel(int model);

  // A bank's list; an empty list for a bank out of range.
  const NameList& programNames(int bank) const;
  const NameList& mixNames(int bank) const;
  // One entry; empty when the bank or slot is out of range.
  const std::string& programName(int bank, int slot) const;
  const std::string& mixName(int bank, int slot) const;

  // Replace a whole list or one entry. False (and nothing changed) when the
  // bank or the slot is out of range.
  bool setProgramNames(int bank, NameList names);
  bool setMixNames(int bank, NameList names);
  bool setProgramName(int bank, int slot, std::string name);
  bool setMixName(int bank, int slot, std::string name);

 private:
  std::array<NameList, kBankListCount> programs_;
  std::array<NameList, kBankListCount> mixes_;
};

}  // namespace vantor::names
