#pragma once
// Joins the main window to the program's services: the MIDI host carries its
// messages and lights its LED, the MIDI setup window opens from the menu, the
// transfers select and fetch what the lists choose and tell the window what
// arrived, the model tables give the preset names, and the file commands serve
// the File menu.

#include <QPointer>

#include <functional>
#include <memory>

#include "midi/midi_monitor.h"

class QWidget;

#include "app/core/app_context.h"

namespace vantor {

class MainWindow;
class EffectsWindow;
namespace files::ui {
class BankWindows;
}

class MainWindowLink {
 public:
  // Every service of `context` that is there is used; the window's commands
  // that need a missing one stay disabled. "Midi Setup" shows `setupWindow`
  // (the one the start-up loaded) when given. Keep the link as long as the window.
  MainWindowLink(MainWindow& window, AppContext& context, QWidget* setupWindow = nullptr);
  ~MainWindowLink();
  MainWindowLink(const MainWindowLink&) = delete;
  MainWindowLink& operator=(const MainWindowLink&) = delete;

  // The effects editor, made when the tool bar or the QS Mode menu first opens it.
  EffectsWindow* effectsWindow() const;
  EffectsWindow* showEffectsWindow();
  // What the effects editor's "&FX Library" opens.
  void setFxLibrary(std::function<void()> open) { fxLibrary_ = std::move(open); }

 private:
  class Listener;
  class EditsListener;
  MainWindow& window_;
  AppContext& context_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<EditsListener> editsListener_;
  QPointer<EffectsWindow> effects_;
  std::unique_ptr<QWidget> globals_;  // "QuadraSynth Global Settings", made on first use
  std::unique_ptr<QWidget> troubleshooting_;
  std::unique_ptr<QWidget> lastCommand_;
  std::unique_ptr<QWidget> support_;
  QWidget* setupWindow_ = nullptr;  // the start-up's; it outlives the link
  std::unique_ptr<midi::MonitorLog> monitorLog_;  // kept from the start, so the monitor shows what came before
  std::unique_ptr<QWidget> monitor_;
  std::function<void()> fxLibrary_;
  std::unique_ptr<files::ui::BankWindows> bankWindows_;  // dump-all, organizer, transfer, printing
};

}  // namespace vantor
