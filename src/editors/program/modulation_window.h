#pragma once
// The modulation matrix `smodul` of one sound: six routes, each a source, a
// destination, a level and a gate (routes 1-3) or quantise (routes 4-6)
// switch. Every change goes through the edit path.

#include <QWidget>

#include <array>
#include <memory>

#include "editors/program/sound_follower_window.h"
#include "model/program.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vantor {

class iScrollSiderH;
struct SliderTimers;

class ModulationWindow : public SoundFollowerWindow {
  Q_OBJECT
 public:
  static constexpr int kRoutes = 6;
  ModulationWindow(AppContext& context, int sound, QWidget* parent = nullptr);

  void setSound(int sound);
  void refresh() override;

  struct Route {
    QComboBox* modsrc = nullptr;
    QComboBox* moddes = nullptr;
    iScrollSiderH* modlev = nullptr;
    QLabel* modlp = nullptr;
    QCheckBox* modgat = nullptr;
  };
  const Route& route(int k) const { return routes_.at(static_cast<std::size_t>(k)); }

 private:
  void set(int k, const char* member, int value, bool force = false);

  std::array<Route, kRoutes> routes_{};
};

}  // namespace vantor
