#pragma once
// The 21 bank tabs shared by the program and the mix tab strips of the main
// window: caption, key and tip of each, and the changes a model family makes
// to them. The bank number of a tab is its position (from 1) minus 1.

#include <string>
#include <vector>

namespace vantor {

struct BankTab {
  std::string caption;
  std::string key;  // empty where the tab has none
  std::string tip;  // empty where the tab has none
};

enum class TabStripKind { Programs = 0, Mixes = 1 };

// The tabs of a strip as the window is designed, before any model applies.
std::vector<BankTab> designedBankTabs(TabStripKind kind);

// The tabs of a strip for a model family 0..4: the QS6, QS5 and QS4 families
// (2, 3, 4) keep only the first 13 tabs (cards 1..8), and the QS5 and QS4
// families call the fifth tab "Preset 4".
std::vector<BankTab> bankTabsForModel(TabStripKind kind, int model);

}  // namespace vantor
