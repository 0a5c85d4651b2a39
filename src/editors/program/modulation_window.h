#pragma once
// The modulation matrix `smodul` of one sound: six routes, each a source, a
// destination, a level and a gate (routes 1-3) or quantise (routes 4-6)
// switch. Every change goes through the edit path.

#include <QWidget>

#include <array>
#include <memory>

#include "app/core/app_context.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"
#include "model/program.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vantor {

class iScrollSiderH;
struct SliderTimers;

class ModulationWindow : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  static constexpr int kRoutes = 6;
  ModulationWindow(AppContext& context, int sound, QWidget* parent = nullptr);
  ~ModulationWindow() override;

  int sound() const { return sound_; }
  void setSound(int sound);
  void refresh();

  struct Route {
    QComboBox* modsrc = nullptr;
    QComboBox* moddes = nullptr;
    iScrollSiderH* modlev = nullptr;
    QLabel* modlp = nullptr;
    QCheckBox* modgat = nullptr;
  };
  const Route& route(int k) const { return routes_.at(static_cast<std::size_t>(k)); }

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void set(int k, const char* member, int value, bool force = false);
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void programReceived(const std::string& name) override;

  AppContext& context_;
  int sound_;
  std::unique_ptr<SliderTimers> timers_;
  std::array<Route, kRoutes> routes_{};
  int filling_ = 0;
  int editing_ = 0;
};

}  // namespace vantor
