/*
 * Base for tool windows that follow one sound of the program. It registers with the edit path and
 * the transfer service when the context provides them and unregisters in its destructor. Program
 * edits to its own sound, whole-record changes, received programs and becoming the active window
 * all call the subclass's refresh().
 */
#include "editors/program/sound_follower_window.h"

#include <QEvent>

#include <algorithm>

#include "editors/program/controls/value_control.h"

namespace vantor {

SoundFollowerWindow::SoundFollowerWindow(AppContext& context, int sound, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), sound_(std::clamp(sound, 0, kSoundCount - 1)) {
  setAttribute(Qt::WA_StyledBackground);
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
}

SoundFollowerWindow::~SoundFollowerWindow() {
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

void SoundFollowerWindow::fieldChanged(const EditField& f, int) {
  // Its own edits (editing_ above zero), other records and other sounds' fields are skipped.
  if (editing_ || f.record != EditRecord::Program || f.soundIndex != sound_) return;
  refresh();
}

void SoundFollowerWindow::recordChanged(EditRecord r) {
  if (r == EditRecord::Program) refresh();
}

void SoundFollowerWindow::programReceived(const std::string&) { refresh(); }

void SoundFollowerWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) activated();
  QWidget::changeEvent(e);
}

}  // namespace vantor
