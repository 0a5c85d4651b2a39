#include "app/main_window.h"

namespace vantor {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName("qsmain");
  setWindowTitle("Vantor");
}

MainWindow::~MainWindow() = default;

void MainWindow::load() {}

}  // namespace vantor
