/*
 * Checks the stored device positions against the device lists found at start-up and sets the start
 * values that the settings file does not keep. A position that is out of range is reported and set
 * to the first entry.
 */
#include "app/core/startup_core.h"

#include <filesystem>

namespace vantor {

namespace {

void checkOne(int& position, const std::vector<std::string>& list, const char* message,
              const ShowMessage& showMessage) {
  // A position passes only when the list has entries and the position indexes one of them. For
  // example, position 3 with a two-entry list fails, and so does any position with an empty list.
  if (!list.empty() && position >= 0 && static_cast<std::size_t>(position) < list.size()) return;
  // The message ends with the first entry's name, or with nothing when the list is empty. In both
  // cases the position becomes 0.
  if (showMessage) showMessage(std::string(message) + (list.empty() ? std::string() : list.front()));
  position = 0;
}

}  // namespace

void checkDevicePositions(EditorSettings& s, const DeviceLists& lists, const ShowMessage& showMessage) {
  checkOne(s.controllerInDevice, lists.inputs, kControllerInNotSet, showMessage);
  checkOne(s.instrumentInDevice, lists.inputs, kInstrumentInNotSet, showMessage);
  checkOne(s.outDevice, lists.outputs, kMidiOutNotSet, showMessage);
}

void setStartValues(AppState& state) {
  state.effectMasks = {"*.lfx", "*.bfx", "*.qfx"};
  state.pianoBase = 60;
  state.playVelocity = 100;
  std::error_code ec;
  state.currentPath = std::filesystem::current_path(ec);
}

}  // namespace vantor
