#pragma once
// " Keyboard Zones": the low and high note of the four sounds of the program,
// by scroll bars, by dragging on a keyboard strip (left button the low end,
// right button the high end) or by playing two notes on a connected keyboard.
// Every change goes out at once through the edit path. A low limit raised
// above the high limit takes the high limit with it (and a high limit lowered
// below the low one the low limit); both are sent, as one step.

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "app/core/app_context.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vantor {

class ClickPanel;
class iScrollSiderH;
struct SliderTimers;

// One sound's zone drawn over a strip of 128 keys. Dragging with the left
// button moves the low end, with the right button the high end; the window
// hears the ends while dragging and once more on release.
class ZoneStrip : public QWidget {
  Q_OBJECT
 public:
  explicit ZoneStrip(QWidget* parent = nullptr);
  void setZone(int low, int high);
  int low() const { return low_; }
  int high() const { return high_; }
  // The note under x (0..127), from the widget's width.
  int noteAt(double x) const;
  double xOf(int note) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void pressed();
  void dragged(int low, int high);
  void released(int low, int high);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void dragTo(double x);
  int low_ = 0;
  int high_ = 127;
  Qt::MouseButton dragging_ = Qt::NoButton;
};

class KeyboardZonesWindow : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  explicit KeyboardZonesWindow(AppContext& context, QWidget* parent = nullptr);
  ~KeyboardZonesWindow() override;

  struct Row {
    ClickPanel* bp = nullptr;        // note name of the low limit
    iScrollSiderH* vbs = nullptr;    // KeyLow
    ZoneStrip* imk = nullptr;        // the zone picture
    iScrollSiderH* vts = nullptr;    // KeyHigh
    ClickPanel* tp = nullptr;        // note name of the high limit
  };
  const Row& row(int sound) const { return rows_.at(static_cast<std::size_t>(sound)); }
  QCheckBox* captureBox() const { return capture_; }
  QLabel* hint() const { return hint_; }
  QPushButton* revertButton() const { return revert_; }
  int selectedRow() const { return selected_; }

  // Shows the window with row `sound` selected.
  void showSound(int sound);
  // Fills every row from the record without sending anything.
  void refresh();
  void selectRow(int sound);

  // A new low or high limit of a sound, as the scroll bars call them; the
  // other limit follows when they would cross.
  void setLow(int sound, int note);
  void setHigh(int sound, int note);
  // Both limits at once (a drag's release, two captured notes, revert): one step.
  void setZone(int sound, int low, int high);
  // A note-on from the MIDI inputs while capturing: two notes set the
  // selected row's zone. Note 0 counts.
  void captureNote(int note, int velocity);
  bool capturing() const;
  void revert();

  // Activation and deactivation as the window system reports them (public for tests).
  void activated();
  void deactivated();

  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void programReceived(const std::string& name) override;

 protected:
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void showRow(int sound);
  void showCaptions(int sound, int low, int high);
  void setCapture(bool on);
  void recordRevert();

  AppContext& context_;
  std::unique_ptr<SliderTimers> timers_;
  std::array<Row, 4> rows_{};
  QCheckBox* capture_ = nullptr;
  QLabel* hint_ = nullptr;
  QPushButton* revert_ = nullptr;
  QPushButton* close_ = nullptr;
  int selected_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  std::optional<int> firstNote_;  // the first of the two captured notes
  std::array<std::array<int, 2>, 4> revertZones_{};
};

}  // namespace vantor
