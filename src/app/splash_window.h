#pragma once
// The splash window `intr`: centred, no title bar or taskbar entry; the title
// "Vantor" in 24 points, the picture, and the version. A double click on the
// picture hides it at once.

#include <QWidget>

class QLabel;

namespace vantor {

class SplashPicture;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);
  QString titleText() const;
  QString versionText() const;
  QWidget* picture() const;

  // " Ver. " and the program's major, minor and revision numbers joined by ".".
  static QString versionCaption();

  void centreOnScreen();

 private:
  QLabel* title_;
  QLabel* version_;
  SplashPicture* picture_;
};

}  // namespace vantor
