/*
 * Builds the bank tab lists: designedBankTabs gives five fixed bank tabs followed by sixteen card
 * tabs, and bankTabsForModel starts from that list, trims it and renames a tab for some model
 * families.
 */
#include "app/bank_tabs.h"

namespace vantor {

std::vector<BankTab> designedBankTabs(TabStripKind kind) {
  std::vector<BankTab> tabs = {
      {"User Bn", "", "User Bank - Click to Display"},
      {"Preset 1", "", "Preset 1 Bank - Click to Display"},
      {"Preset 2", "Preset2", "Preset 2 Bank - Click to Display"},
      {"Preset 3", "Preset3", "Preset 3 Bank - Click to Display"},
      {"Gen Midi", "GenMidi", "General Midi Bank- Click to Display"},
  };
  // The program strip carries tips on its first four card tabs, the mix strip
  // on its first three.
  const int cardTips = kind == TabStripKind::Programs ? 4 : 3;
  // Cards 1..8 take keys CardA1..CardA8 and cards 9..16 take CardB1..CardB8; card 11, for example,
  // gets caption "Card Bn.11" and key "CardB3".
  for (int card = 1; card <= 16; ++card) {
    BankTab tab;
    tab.caption = "Card Bn." + std::to_string(card);
    tab.key = card <= 8 ? "CardA" + std::to_string(card) : "CardB" + std::to_string(card - 8);
    if (card <= cardTips) tab.tip = "Card Bank " + std::to_string(card) + "- Click to Display";
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

std::vector<BankTab> bankTabsForModel(TabStripKind kind, int model) {
  std::vector<BankTab> tabs = designedBankTabs(kind);
  // Thirteen tabs are the five bank tabs plus cards 1..8.
  if (model >= 2 && model <= 4) tabs.resize(13);
  if (model == 3 || model == 4) {
    tabs[4].caption = "Preset 4";
    tabs[4].tip = "Preset 4 Bank - Click to Display";
  }
  return tabs;
}

}  // namespace vantor
