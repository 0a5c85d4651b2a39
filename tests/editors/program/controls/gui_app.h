#pragma once
// The one QApplication of the widget tests, made on first use.

#include <QApplication>

namespace vantor::test {

inline void ensureGuiApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace vantor::test
