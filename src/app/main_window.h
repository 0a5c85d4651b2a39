#pragma once
// The main window `qsmain`: the hub of the program. It shows the program panel
// with the program list, or the mix panel with the mix list, follows the
// instrument's mode, carries both bank tab strips and opens every other window
// through its menus and tool bar.

#include <QMainWindow>

#include "app/core/app_context.h"

namespace vantor {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The Load handler: window placement, model, Program mode, the user bank's
  // names, Program Select takeover and the global data request. Called by the
  // start-up sequence once the MIDI ports are open.
  void load();

 private:
  AppContext& context_;
};

}  // namespace vantor
