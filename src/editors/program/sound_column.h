#pragma once
// One sound's column of the program panel: the parameters a user changes most
// often, laid out as the panel shows them, each control named and tipped for
// its sound. The column only builds and holds the controls; the program panel
// fills them from the record and handles what they report.

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <array>

class QPushButton;

namespace vantor {

class iScroll;
class iSliderV;
struct SliderTimers;

// A raised panel that reports clicks (wave, type, output, bus); it shows a
// lowered frame while the mouse button is down.
class ClickPanel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickPanel(QWidget* parent = nullptr);
 signals:
  void clicked();
  void rightClicked(const QPoint& globalPos);
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The sound-enable LED: lit when the sound is on; a border while pressed.
class EnableLed : public QWidget {
  Q_OBJECT
 public:
  explicit EnableLed(QWidget* parent = nullptr);
  bool lit() const { return lit_; }
  void setLit(bool on);
  // The value differs from the program as received or loaded.
  bool changed() const { return changed_; }
  void setChanged(bool changed);
  QSize sizeHint() const override;
 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool lit_ = false;
  bool pressed_ = false;
  bool changed_ = false;
};

class SoundColumn : public QFrame {
  Q_OBJECT
 public:
  // `sound` 0..3; the sliders and boxes repeat through `timers` (may be null).
  SoundColumn(int sound, SliderTimers* timers, QWidget* parent = nullptr);
  int sound() const { return sound_; }

  QPushButton* sngedit = nullptr;
  ClickPanel* sndgrp = nullptr;
  QLabel* SndGv = nullptr;
  ClickPanel* sndtyp = nullptr;
  EnableLed* sndenb = nullptr;
  iSliderV* sndvolV = nullptr;
  ClickPanel* sndvol = nullptr;
  iSliderV* sndfxlV = nullptr;
  QLabel* sndfxl = nullptr;
  iScroll* sndpan = nullptr;
  ClickPanel* sndout = nullptr;
  ClickPanel* sndbus = nullptr;
  iScroll* sndovl = nullptr;
  ClickPanel* sndkbd = nullptr;
  ClickPanel* sndkbmd = nullptr;
  iSliderV* sndratV = nullptr;
  QLabel* sndrat = nullptr;
  ClickPanel* sndcrv = nullptr;
  std::array<ClickPanel*, 4> captions{};  // LabdA .. LabdD
  ClickPanel* Image1 = nullptr;

 private:
  int sound_;
};

}  // namespace vantor
