#pragma once
// Joins the main window to the program's services: the MIDI host carries its
// messages and lights its LED, the transfers select and fetch what the lists
// choose and tell the window what arrived, the model tables give the preset
// names, and the file commands serve the File menu.

#include <memory>

class QWidget;

#include "app/core/app_context.h"

namespace vantor {

class MainWindow;

class MainWindowLink {
 public:
  // Every service of `context` that is there is used; the window's commands
  // that need a missing one stay disabled. Keep the link as long as the window.
  MainWindowLink(MainWindow& window, AppContext& context);
  ~MainWindowLink();
  MainWindowLink(const MainWindowLink&) = delete;
  MainWindowLink& operator=(const MainWindowLink&) = delete;

 private:
  class Listener;
  MainWindow& window_;
  QWidget* setupWindow_ = nullptr;  // the MIDI setup window, made when first asked for
  AppContext& context_;
  std::unique_ptr<Listener> listener_;
};

}  // namespace vantor
