#pragma once
// The plain part of the start-up entry: the settings, the checks of the stored
// device positions against the device lists, and the start values that are not
// stored. The windows (model dialog, message window, setup window, splash) are
// handed in as callbacks so that the sequence runs without a screen.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/app_state.h"
#include "app/core/settings_file.h"

namespace vantor {

using ShowMessage = std::function<void(const std::string& text)>;

struct DeviceLists {
  std::vector<std::string> outputs;
  std::vector<std::string> inputs;  // the same list serves both inputs
};

// Each input's message names the input (as the setup window's labels do):
// with one text for both a user could not tell which input was reset.
inline constexpr const char* kControllerInNotSet = "Midi IN (External Kbd Contr) Interface not set! Default to ";
inline constexpr const char* kInstrumentInNotSet = "Midi IN (QS) Interface not set! Default to ";
inline constexpr const char* kMidiOutNotSet = "Midi OUT Interface not set! Default to ";

// Steps 4 to 6: a stored position the lists do not offer is reported (modal
// message) and replaced by the first entry. The synthesizer input is treated
// like the other two devices.
void checkDevicePositions(EditorSettings& settings, const DeviceLists& lists,
                          const ShowMessage& showMessage);

// Step 7: the start values that are not stored.
void setStartValues(AppState& state);

}  // namespace vantor
