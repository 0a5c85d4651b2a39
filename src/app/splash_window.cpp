/*
 * Draws the start-up splash, a frameless, always-on-top window that appears without taking focus.
 * It stacks a large bold title, a painted wave picture and a version caption. SplashPicture
 * redraws its four curves from its current size on every paint. A double click on the picture
 * hides the whole splash through the pointer the picture keeps. centreOnScreen sizes the window
 * before centring it, so it belongs after the contents are set.
 */
#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

#include "app/core/version.h"

namespace vantor {

// The picture: four stacked waves, one per sound of a program.
class SplashPicture : public QWidget {
 public:
  explicit SplashPicture(QWidget* splash) : QWidget(splash), splash_(splash) {
    setObjectName("Picture1");
    setMinimumSize(320, 140);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(30, 34, 44));
    bg.setColorAt(1, QColor(12, 14, 20));
    p.fillRect(rect(), bg);
    const QColor colours[4] = {{236, 160, 60}, {90, 200, 160}, {110, 150, 240}, {220, 90, 140}};
    const double w = width();
    // Each wave owns a quarter of the height and is centred in it; at 140 px high the bands are 35
    // px and the second wave's middle is at 52.5.
    const double band = height() / 4.0;
    for (int s = 0; s < 4; ++s) {
      QPainterPath path;
      const double mid = band * (s + 0.5);
      for (int x = 0; x <= width(); x += 2) {
        // 6.2832 is one full turn, so wave s makes s + 1.5 cycles across the width: 1.5 for the
        // first and 4.5 for the last.
        const double phase = x / w * 6.2832 * (s + 1.5);
        // The swing is 35 % of the band and shrinks linearly to the right; at x = w it is 1 -
        // 1/1.6 = 0.375 of its size at the left edge.
        const double y = mid + band * 0.35 * std::sin(phase) * (1.0 - x / (w * 1.6));
        if (x == 0) path.moveTo(x, y);
        else path.lineTo(x, y);
      }
      p.setPen(QPen(colours[s], 2.0));
      p.drawPath(path);
    }
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { splash_->hide(); }

 private:
  QWidget* splash_;
};

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("intr");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(20, 22, 30));
  pal.setColor(QPalette::WindowText, QColor(230, 230, 230));
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 14);
  title_ = new QLabel("Vantor", this);
  title_->setObjectName("Panel3D1");
  QFont big = title_->font();
  big.setPointSize(24);
  big.setBold(true);
  title_->setFont(big);
  title_->setAlignment(Qt::AlignCenter);
  picture_ = new SplashPicture(this);
  version_ = new QLabel(versionCaption(), this);
  version_->setObjectName("Panel3D2");
  version_->setAlignment(Qt::AlignCenter);
  layout->addWidget(title_);
  layout->addWidget(picture_, 1, Qt::AlignHCenter);
  layout->addWidget(version_);
}

QString SplashWindow::titleText() const { return title_->text(); }
QString SplashWindow::versionText() const { return version_->text(); }
QWidget* SplashWindow::picture() const { return picture_; }

QString SplashWindow::versionCaption() {
  return QString(" Ver. %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

void SplashWindow::centreOnScreen() {
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

}  // namespace vantor
