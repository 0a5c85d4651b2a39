#pragma once
// Joins the main window to the program's services: the MIDI host carries its
// messages and lights its LED, the MIDI setup window opens from the menu, the
// transfers select and fetch what the lists choose and tell the window what
// arrived, the model tables give the preset names, and the file commands serve
// the File menu.

#include <memory>

class QWidget;

#include "app/core/app_context.h"

namespace vantor {

class MainWindow;

class MainWindowLink {
 public:
  // Every service of `context` that is there is used; the window's commands
  // that need a missing one stay disabled. "Midi Setup" shows `setupWindow`
  // (the one the start-up loaded) when given. Keep the link as long as the window.
  MainWindowLink(MainWindow& window, AppContext& context, QWidget* setupWindow = nullptr);
  ~MainWindowLink();
  MainWindowLink(const MainWindowLink&) = delete;
  MainWindowLink& operator=(const MainWindowLink&) = delete;

 private:
  class Listener;
  class EditsListener;
  MainWindow& window_;
  AppContext& context_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<EditsListener> editsListener_;
  std::unique_ptr<QWidget> globals_;  // "QuadraSynth Global Settings", made on first use
};

}  // namespace vantor
