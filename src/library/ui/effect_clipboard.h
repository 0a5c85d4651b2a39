#pragma once
// The effects clipboard the effect library's menus and the effects editor
// share: an 83-byte effects dump and the name it was copied under, kept in
// the application state.

#include <QString>
#include <string>

#include "app/core/app_state.h"
#include "model/sysex.h"

namespace vantor::files::ui {

// True while the clipboard holds a whole effects dump.
bool effectClipboardFull(const AppState& state);
// Copies a whole effects dump under `name`; anything else is not copied.
bool copyEffect(AppState& state, const SysexString& dump, std::string name);
// "&Paste " and the name, a name longer than 10 characters cut to 10 and
// followed by "...".
QString effectPasteCaption(const std::string& name);

}  // namespace vantor::files::ui
