#pragma once
// A window that shows one sound of the program and follows it: it refills
// when an edit, an undo or redo, or a received program changes that sound,
// and when it becomes the active window.

#include <QWidget>

#include <memory>

#include "app/core/app_context.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"

namespace vantor {

struct SliderTimers;

class SoundFollowerWindow : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  ~SoundFollowerWindow() override;
  int sound() const { return sound_; }
  // Fills the controls from the program record.
  virtual void refresh() = 0;

 protected:
  SoundFollowerWindow(AppContext& context, int sound, QWidget* parent);
  // The window became the active one: it refills (windows with a restore
  // row also take the sound's values for it).
  virtual void activated() { refresh(); }
  void changeEvent(QEvent* e) override;

  AppContext& context_;
  int sound_;
  std::unique_ptr<SliderTimers> timers_;  // without a scheduler: none
  int filling_ = 0;                       // controls are being filled: they send nothing
  int editing_ = 0;                       // this window's own edit: no refill

 private:
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void programReceived(const std::string& name) override;
};

}  // namespace vantor
