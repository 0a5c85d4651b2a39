#pragma once
// The MIDI setup window "md": the three device lists with their enable boxes,
// "Start", "Stop", "Exit" and "TroubleShooting". It reads and writes the
// device choices in the settings and asks the MIDI host to open or close the
// ports; it owns no port itself.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "app/core/app_state.h"
#include "midi/instrument_finder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vantor {
namespace midi {
class MidiHost;
}

class MidiSetupWindow : public QDialog {
  Q_OBJECT

 public:
  MidiSetupWindow(midi::MidiHost& host, AppState& state, QWidget* parent = nullptr);

  // Load: refills the three lists from the MIDI system (the output list's
  // first entry stands where the system's default device would), selects the
  // stored positions and ticks the enable boxes from the settings.
  void loadDevices();
  // Selects the stored list positions again (positions the lists do not offer
  // are left alone).
  void selectStoredPositions();

  // "Start" (also what the splash sequence runs): store the three positions,
  // close and reopen the ports, write the settings.
  void start();
  // "Stop": store the three positions and close the ports.
  void stop();

  // "Find my instrument": asks every output, chooses and starts the pair that answered.
  void findInstrument();
  QPushButton* findButton() const { return find_; }
  // Where the finder's result goes (a message window when not set).
  void setFindReport(std::function<void(const QString&)> report) { findReport_ = std::move(report); }
  QString lastFindText() const { return lastFindText_; }

  // Opens the troubleshooting window; "TroubleShooting" stays disabled until given.
  void setTroubleShooting(std::function<void()> open);
  // The built-in instrument's "Emulate MIDI wire speed" choice: shown once
  // given, ticked as `on`, and `set` is called whenever it is changed.
  void setWireSpeedChoice(bool on, std::function<void(bool)> set);
  QCheckBox* wireSpeed() const { return wireSpeed_; }

  // Controls, as the program names them: cbi(0) the controller input, cbi(1)
  // the instrument input, che(0)/che(1) their enable boxes.
  QComboBox* cbi(int i) const { return cbi_.at(static_cast<std::size_t>(i)); }
  QCheckBox* che(int i) const { return che_.at(static_cast<std::size_t>(i)); }
  QComboBox* cbo() const { return cbo_; }
  QCheckBox* chea() const { return chea_; }
  QPushButton* okwc() const { return okwc_; }
  QPushButton* cex2() const { return cex2_; }
  QPushButton* welcl() const { return welcl_; }
  QPushButton* SSCommand1() const { return ssCommand1_; }
  QLabel* Label4() const { return label4_; }
  QLabel* Label5() const { return label5_; }
  QLabel* controllerLabel() const { return controllerLabel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void storePositions();
  void centreOnScreen();

  midi::MidiHost& host_;
  AppState& state_;
  std::array<QComboBox*, 2> cbi_{};
  std::array<QCheckBox*, 2> che_{};
  QComboBox* cbo_ = nullptr;
  QCheckBox* chea_ = nullptr;
  QCheckBox* wireSpeed_ = nullptr;
  std::function<void(bool)> setWireSpeed_;
  QPushButton* okwc_ = nullptr;
  QPushButton* cex2_ = nullptr;
  QPushButton* welcl_ = nullptr;
  QPushButton* ssCommand1_ = nullptr;
  QPushButton* find_ = nullptr;
  std::unique_ptr<midi::InstrumentFinder> finder_;
  std::function<void(const QString&)> findReport_;
  QString lastFindText_;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* controllerLabel_ = nullptr;
  std::function<void()> troubleShooting_;
};

}  // namespace vantor
