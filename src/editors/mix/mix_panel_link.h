#pragma once
// Puts the mix panel into the main window and joins it to the window's
// services: the bank name lists, the Edit Program in Mix channel, the status bar.

#include "app/core/app_context.h"

namespace vantor {

class MainWindow;
class MixPanel;

// The panel is owned by the window.
MixPanel* installMixPanel(MainWindow& window, AppContext& context);

}  // namespace vantor
