#pragma once
// One sound's column of the program panel: the parameters a user changes most
// often, laid out as the panel shows them, each control named and tipped for
// its sound. The column only builds and holds the controls; the program panel
// fills them from the record and handles what they report.

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <array>
#include <vector>

class QPushButton;

#include "editors/program/controls/led.h"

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

// A caption row whose words stand over the controls they name: each word is
// drawn over its anchor widget (centred, or flush with its left or right
// edge), so the words keep their places however wide the column grows. The
// text stays the caption's whole text; without anchors it shows as a label.
class AnchoredCaption : public ClickPanel {
  Q_OBJECT
 public:
  struct Anchor {
    QWidget* widget = nullptr;
    Qt::Alignment align = Qt::AlignHCenter;
  };
  explicit AnchoredCaption(QWidget* parent = nullptr) : ClickPanel(parent) {}
  // One anchor per word of the text, in order.
  void setAnchors(std::vector<Anchor> anchors);
  // Where word `i` is drawn, in the caption's coordinates (empty when the
  // words are not anchored).
  QRect wordRect(int i) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QStringList words() const;
  std::vector<Anchor> anchors_;
};

// The sound-enable LED: lit when the sound is on; a border while pressed.
class EnableLed : public Led {
  Q_OBJECT
 public:
  explicit EnableLed(QWidget* parent = nullptr) : Led({QColor(90, 235, 90), QColor(40, 70, 40)}, parent) {}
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
  // LabdA .. LabdD; the first one's words stand over their controls.
  std::array<ClickPanel*, 4> captions{};
  ClickPanel* Image1 = nullptr;

 private:
  int sound_;
};

}  // namespace vantor
