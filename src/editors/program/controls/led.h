#pragma once
// A round lamp for one on/off field: lit when the field is on, a click asks
// to flip it. While the mouse button is down it shows a light ring (when the
// lamp is made so); when its value differs from the original (the program or
// mix as received) it shows an orange ring.

#include <QColor>
#include <QWidget>

namespace vantor {

class Led : public QWidget {
  Q_OBJECT
 public:
  struct Look {
    QColor on;
    QColor off;               // invalid: `on` darkened
    bool pressRing = true;    // the light ring while pressed
    int sizeExtra = 0;        // pixels beyond the font's line height
  };
  explicit Led(const Look& look, QWidget* parent = nullptr);
  bool lit() const { return lit_; }
  void setLit(bool on);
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
  Look look_;
  bool lit_ = false;
  bool pressed_ = false;
  bool changed_ = false;
};

}  // namespace vantor
