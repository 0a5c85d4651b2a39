/*
 * Four vertical sliders send control changes on the transmit channel, one slider per assignable
 * controller A..D. Controller numbers come from the global record in the shared state. The sliders
 * and their value buttons stay disabled while no global dump has been received. opened() may
 * request that dump and then re-applies the assignments; assignmentsChanged() must be called again
 * once it arrives. Every slider value change, from dragging or from a value-button click, goes
 * through onValue, which sends the message and updates the label.
 */
#include "tools/controllers_window.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

#include "midi/transfers.h"
#include "tools/core/joystick.h"
#include "tools/keyboard_player.h"

namespace vantor::tools {

ControllersWindow::ControllersWindow(AppContext& context, ShortSender send, QWidget* parent)
    : QMainWindow(parent, Qt::Window), context_(context), send_(std::move(send)) {
  setObjectName("sendCC");
  setWindowTitle("Controllers");
  auto* options = menuBar()->addMenu("Options");
  onTop_ = options->addAction("Always on Top!");
  onTop_->setCheckable(true);
  // Changing a window flag hides a shown window in Qt, so the geometry and visibility are saved
  // first and restored afterwards.
  connect(onTop_, &QAction::toggled, this, [this](bool on) {
    const QRect where = geometry();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    setGeometry(where);
    if (visible) show();
  });

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  const char* letters[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    auto* heading = new QLabel(letters[i], central);
    heading->setAlignment(Qt::AlignCenter);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    grid->addWidget(heading, 0, i);
    auto* s = new QSlider(Qt::Vertical, central);
    s->setRange(0, 127);
    s->setMinimumHeight(160);
    s->setAccessibleName(QString("Controller %1").arg(letters[i]));
    s->setToolTip(QString("Controller %1").arg(letters[i]));
    grid->addWidget(s, 1, i, Qt::AlignHCenter);
    auto* box = new QPushButton("0", central);
    box->setFlat(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAccessibleName(QString("Controller %1 value").arg(letters[i]));
    box->setToolTip("Click: minimum, middle, maximum");
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance("127") + 16);
    grid->addWidget(box, 2, i);
    sliders_[i] = s;
    values_[i] = box;
    // setValue from the button handler also emits valueChanged, so a click sends a control change
    // just as a drag does.
    connect(s, &QSlider::valueChanged, this, [this, i](int v) { onValue(i, v); });
    // onValue does not touch the tooltip while the slider is held, so it is refreshed here on
    // release.
    connect(s, &QSlider::sliderReleased, this, [this, i] {
      sliders_[i]->setToolTip("Controller: " + QString::number(controllerNumber(i)));
    });
    connect(box, &QPushButton::clicked, this, [this, i] {
      // The button cycles the value 0 → 63 → 127 → 0, and any other value, such as 40, goes to 0.
      // Disabled sliders are skipped, so nothing is sent before the assignments are known.
      if (sliders_[i]->isEnabled())
        sliders_[i]->setValue(Cycle_Value(sliders_[i]->value(), 0, 127));
    });
  }
  setCentralWidget(central);
  // This runs before any dump check, leaving the sliders disabled when the global dump is still
  // empty.
  assignmentsChanged();
  installNotePlayer(this);
}

int ControllersWindow::controllerNumber(int i) const {
  const GlobalRecord& g = context_.state.global;
  const int numbers[] = {g.ControllerA, g.ControllerB, g.ControllerC, g.ControllerD};
  // The inner clamp maps any slider index outside 0..3 to A or D. The outer clamp keeps a stored
  // number inside MIDI's range: 200 would send as 127.
  return std::clamp(numbers[std::clamp(i, 0, 3)], 0, 127);
}

void ControllersWindow::opened() {
  // A waiting transfer is left alone; the record's numbers are used meanwhile.
  if (context_.transfers && context_.state.receiveState == TransferState::Idle) context_.transfers->Receive_Global();
  // This applies whatever global dump is already held; the requested reply needs another
  // assignmentsChanged() call.
  assignmentsChanged();
}

void ControllersWindow::assignmentsChanged() {
  // An empty global dump is the only test of whether the numbers are known; the record's values
  // are not inspected.
  const bool known = !context_.state.currentGlobalDump.empty();
  for (int i = 0; i < 4; ++i) {
    sliders_[i]->setEnabled(known);
    values_[i]->setEnabled(known);
    if (known && !sliders_[i]->isSliderDown())
      sliders_[i]->setToolTip("Controller: " + QString::number(controllerNumber(i)));
  }
}

void ControllersWindow::onValue(int i, int value) {
  // The status byte is 0xB0 plus the channel, so channel 3 sends 0xB3. The value is not clamped
  // here because the slider range is already 0..127.
  if (send_) send_(0xB0 + std::clamp(context_.state.settings.transmitChannel, 0, 15),
                   controllerNumber(i), value);
  values_[i]->setText(QString::number(value));
  if (!sliders_[i]->isSliderDown())
    sliders_[i]->setToolTip("Controller: " + QString::number(controllerNumber(i)));
}

}  // namespace vantor::tools
