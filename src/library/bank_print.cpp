/*
 * Lays out a bank's list lines for printing, with a heading chosen from the bank number. The
 * layout fills the grid column by column, and printedText then joins the grid into CR LF text.
 */
#include "library/bank_print.h"

namespace vantor::files {

std::string programBankHeading(int bank) {
  switch (bank) {
    case 0: return "User Program Bank";
    case 1: return "Program Preset Bank 1";
    case 2: return "Program Preset Bank 2";
    case 3: return "Program Preset Bank 3";
    case 4: return "Program General Midi";
    // Any number outside 0..4 gets the card heading, negative numbers included.
    default: return "Program Card Bank";
  }
}

std::string mixBankHeading(int bank) {
  switch (bank) {
    case 0: return "User Mix Bank";
    case 1: return "Mix Preset Bank 1";
    case 2: return "Mix Preset Bank 2";
    case 3: return "Mix Preset Bank 3";
    case 4: return "Mix General Midi";
    default: return "Mix Card Bank";
  }
}

namespace {
PrintedBank layout(std::string heading, const std::vector<std::string>& lines, int columns) {
  PrintedBank out;
  out.heading = std::move(heading);
  out.columns = columns;
  for (int i = 0; i < kPrintRows; ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) {
      const std::size_t k = static_cast<std::size_t>(i + kPrintRows * c);
      row.push_back(k < lines.size() ? lines[k] : std::string());
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}
}  // namespace

PrintedBank printedProgramBank(int bank, const std::vector<std::string>& lines) {
  return layout(programBankHeading(bank), lines, 3);
}

PrintedBank printedMixBank(int bank, const std::vector<std::string>& lines) {
  return layout(mixBankHeading(bank), lines, 2);
}

std::string printedText(const PrintedBank& bank) {
  std::string text = "         " + bank.heading + "\r\n\r\n";
  for (const auto& row : bank.rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Cells are not padded, so later columns line up only when each cell is a fixed-width cache
      // line.
      if (c > 0) line += "   ";
      line += row[c];
    }
    // A row whose last cells are empty ends after its last line.
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\r\n";
  }
  return text;
}

}  // namespace vantor::files
