#pragma once
// What "Print Banks" puts on paper: a heading naming the bank, then the
// bank's list lines in columns of fifty rows (programs three columns, mixes
// two). The window draws this on the printer; the plain text form is the
// same content, line by line.

#include <string>
#include <vector>

namespace vantor::files {

struct PrintedBank {
  std::string heading;                       // "User Program Bank", "Mix Preset Bank 2", ...
  std::vector<std::vector<std::string>> rows;  // 50 rows; a cell beyond the list is empty
  int columns = 0;
};

inline constexpr int kPrintRows = 50;

// The heading by bank number: 0 user, 1..3 presets, 4 General MIDI, above it a card.
std::string programBankHeading(int bank);
std::string mixBankHeading(int bank);

// Row i holds lines i, i + 50 (and i + 100 for programs).
PrintedBank printedProgramBank(int bank, const std::vector<std::string>& lines);
PrintedBank printedMixBank(int bank, const std::vector<std::string>& lines);

// The text form: nine blanks and the heading, two line ends, then each row's
// cells joined by three blanks; lines end in CR LF.
std::string printedText(const PrintedBank& bank);

}  // namespace vantor::files
