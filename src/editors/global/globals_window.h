#pragma once
// "QuadraSynth Global Settings": the instrument's global settings and the
// editor's own transmit channel. Activating the window asks the instrument for
// its global dump; every change goes out at once through the edit path
// (mode 0); leaving the window puts the instrument back into the editor's mode.

#include <QWidget>

#include <memory>
#include <vector>

#include "app/core/app_context.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vantor {

class iScrollSiderH;
class ClickPanel;
struct SliderTimers;

class GlobalsWindow : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  explicit GlobalsWindow(AppContext& context, QWidget* parent = nullptr);
  ~GlobalsWindow() override;

  // Redraws every control from the global record without sending anything.
  void Show_Global();

  struct SliderRow {
    const char* control;  // G_Tune ...
    const char* field;    // the record's field
    const char* caption;
    const char* hover;
    iScrollSiderH* slider = nullptr;
    QLabel* value = nullptr;
  };
  const std::vector<SliderRow>& sliders() const { return rows_; }
  iScrollSiderH* slider(const char* control) const;
  QLabel* valueLabel(const char* control) const;
  ClickPanel* generalMidi() const { return gm_; }
  ClickPanel* midiOut() const { return mout_; }
  QLabel* clock() const { return clk_; }
  QComboBox* channel() const { return chan_; }
  QCheckBox* programSelectCheck() const { return check1_; }

  // The label text of a slider's value ("OFF", "ON", "Ch 1", "-5").
  static QString valueText(const char* field, int value);

  // Activation and deactivation as the window system reports them (public for tests).
  void activated();
  void deactivated();

  void globalReceived() override { Show_Global(); }
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;

 protected:
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void toggleGeneralMidi();
  void toggleMidiOut();
  void setGlobal(const char* field, int value);
  void showToggles();

  AppContext& context_;
  std::unique_ptr<SliderTimers> timers_;
  std::vector<SliderRow> rows_;
  ClickPanel* gm_ = nullptr;
  ClickPanel* mout_ = nullptr;
  QLabel* clk_ = nullptr;
  QComboBox* chan_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* hover_ = nullptr;
  int filling_ = 0;
  int editing_ = 0;
};

}  // namespace vantor
