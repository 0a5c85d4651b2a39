#pragma once
// "Lezlie and Overdrive" (`Lez`): the rotary speaker, the overdrive and the
// pitch block's second input of configuration 4 ("#5 Overdrive and Lezlie"),
// which the effects window does not show. Every change is one edit through the
// effects window's edit path; filling sends nothing.
//
// Function 5, page 0, pot 0 addresses both the reverb mix and the overdrive
// mix in this configuration. The instrument takes the message as the reverb
// mix (the first row of its table with that address), so " OverDr Mix" shows
// and edits that same value; the dump's own overdrive-mix bits are kept as
// they came.

#include <QMainWindow>

#include <memory>
#include <vector>

#include "model/effect.h"

class QComboBox;
class QLabel;

namespace vantor {

class EffectsWindow;
class EffectValueLabel;
class iScrollSiderH;
struct AppContext;
struct SliderTimers;

class LezlieWindow : public QMainWindow {
  Q_OBJECT
 public:
  LezlieWindow(AppContext& context, EffectsWindow& owner);
  ~LezlieWindow() override;

  // Every control takes its row's value (a value it cannot take leaves it).
  void fill();

  // One control: a list or a slider with its value label.
  struct Control {
    const char* caption;     // " Speed"
    const char* objectName;  // "lez4v"
    const char* rowName;     // the configuration-4 row it edits
    const EffectField* field = nullptr;
    QComboBox* list = nullptr;
    iScrollSiderH* slider = nullptr;
    EffectValueLabel* label = nullptr;
  };
  const std::vector<Control>& controls() const { return controls_; }
  // By object name ("lez4v", "pin2"), or nullptr.
  const Control* control(const char* objectName) const;

  // The label text of a slider's value ("SLOW", "0 dB" ...).
  static QString valueText(const EffectField& row, int value);

 private:
  AppContext& context_;
  EffectsWindow& owner_;
  std::unique_ptr<SliderTimers> timers_;
  std::vector<Control> controls_;
  int filling_ = 0;
};

}  // namespace vantor
