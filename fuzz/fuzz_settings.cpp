// Arbitrary bytes as the settings file and the window-placement file: the
// readers take what passes its bounds and ignore the rest; the settings they
// produce are written back and read again to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/settings_file.h"
#include "app/core/window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EditorSettings settings;
  parseSettings(bytes, settings);
  const std::string written = formatSettings(settings);
  EditorSettings again;
  parseSettings(written, again);
  if (formatSettings(again) != written) std::abort();
  WindowPlacement placement;
  (void)applyWinPos(bytes, 1920 * 15, 1080 * 15, placement);
  return 0;
}
