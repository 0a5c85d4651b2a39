#include "app/core/app_state.h"

#include <cstdlib>

namespace vantor {

int AppState::qsModel() const {
  const int model = std::atoi(settings.settingsLines[17].c_str());
  return model >= 0 && model <= 4 ? model : 0;
}

void AppState::setQsModel(int model) {
  if (model < 0 || model > 4) model = 0;
  settings.settingsLines[17] = std::to_string(model);
}

}  // namespace vantor
