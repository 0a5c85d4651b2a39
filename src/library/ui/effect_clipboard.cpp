/*
 * Holds the effects clipboard in AppState: a copy is taken only for a whole effects dump, with
 * trailing spaces cut from its name, and the paste caption shortens long names.
 */
#include "library/ui/effect_clipboard.h"

#include "library/dump_records.h"

namespace vantor::files::ui {

bool effectClipboardFull(const AppState& state) { return isRecordOf(DumpKind::Effects, state.clipboards.effect); }

bool copyEffect(AppState& state, const SysexString& dump, std::string name) {
  if (!isRecordOf(DumpKind::Effects, dump)) return false;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  state.clipboards.effect = dump;
  state.clipboards.effectName = std::move(name);
  return true;
}

QString effectPasteCaption(const std::string& name) {
  // A 14-character name keeps its first 10 characters plus "...", 13 in all; a name of exactly 10
  // characters is shown whole.
  const std::string shown = name.size() > 10 ? name.substr(0, 10) + "..." : name;
  return "&Paste " + QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace vantor::files::ui
