#pragma once
// `mixzon` " Keyboard Zones": the sixteen mix channels' keyboard ranges as
// scroll bars and draggable bars, with note capture from the instrument's own
// keyboard. Every change goes through the edit path (function 4, pot 0 the
// low key, pot 1 the high key, channel = the row). While capture is ticked the
// channels whose MIDI out was off are switched on, and switched off again when
// the window is left.

#include <QWidget>

#include <array>
#include <functional>

#include "app/core/app_context.h"
#include "midi/edit_path.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vantor {

class ClickPanel;

// The bar picture `imk` of one row: a thick line from the low to the high key.
// The left button drags the low end, the right button the high end; nothing
// is sent until the button is released.
class ZoneBar : public QWidget {
  Q_OBJECT
 public:
  explicit ZoneBar(QWidget* parent = nullptr);
  void setRange(int low, int high);
  int low() const { return low_; }
  int high() const { return high_; }
  void setLineColour(const QColor& colour);
  QSize sizeHint() const override;
  // The note under a horizontal position, and the position of a note.
  int noteAt(double x) const;
  double xOf(int note) const;
 signals:
  void pressed();
  void lowDragged(int note);
  void highDragged(int note);
  void released(bool left);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void drag(double x, Qt::MouseButtons buttons);
  int low_ = 0;
  int high_ = 127;
  QColor colour_{40, 90, 230};
};

class MixZoneWindow : public QWidget, public EditListener {
  Q_OBJECT
 public:
  struct Row {
    QScrollBar* vbs = nullptr;  // low key
    ClickPanel* bp = nullptr;   // low key's name
    ZoneBar* imk = nullptr;
    ClickPanel* tp = nullptr;   // high key's name
    QScrollBar* vts = nullptr;  // high key
  };

  explicit MixZoneWindow(AppContext& context, QWidget* parent = nullptr);
  ~MixZoneWindow() override;

  // Activation: every row from the record, the ranges kept for "Restore";
  // `channel` becomes the capture row.
  void activate(int channel);
  // Leaving the window: capture ends and the MIDI outs it switched on go off.
  void leave();

  // The note-capture entry for every note-on while the window captures.
  void set_Kval(int note, int velocity);
  void setCapture(bool on);  // "Select ranges using Controller Keyboard"
  void setCaptureRow(int channel);
  int captureRow() const { return captureRow_; }
  // A scroll-bar change of row `channel` (sends).
  void lowChanged(int channel, int value);
  void highChanged(int channel, int value);
  void restore();

  const Row& row(int channel) const { return rows_.at(static_cast<std::size_t>(channel)); }
  QCheckBox* captureBox() const { return check1_; }
  QLabel* hint() const { return label1_; }

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void showRow(int channel);
  void setKey(int channel, const char* name, int value);
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  MixChannel& channel(int c) { return context_.state.mix.Channel[static_cast<std::size_t>(c)]; }

  AppContext& context_;
  std::array<Row, kMixChannels> rows_{};
  std::array<int, kMixChannels> savedLow_{};
  std::array<int, kMixChannels> savedHigh_{};
  std::array<bool, kMixChannels> switchedOn_{};
  std::array<int, 2> slots_{};
  int toggle_ = 0;
  int captureRow_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  QCheckBox* check1_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* done_ = nullptr;
  std::function<void(int, int, int)> previousZoneNote_;
};

}  // namespace vantor
