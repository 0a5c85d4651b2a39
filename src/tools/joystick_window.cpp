/*
 * Turns mouse, game-controller and slider input into MIDI messages on the shared play channel.
 * `JoystickPad` draws two lines for the current values and reports mouse positions scaled to
 * 0..127. The LM and RM sliders are the one place control changes leave, using the controller
 * numbers in `settings.joystickCC`. Pad drags, stick moves and the value buttons all set those
 * sliders and then redraw the pad with `refreshLines`. The pitch-bend and aftertouch sliders
 * spring back when released, and the velocity slider sets the shared play velocity. While the
 * window is shown it claims the `JoystickMeter` route if no other route is held, so `setLevel` can
 * drive the input meter.
 */
#include "tools/joystick_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "tools/keyboard_player.h"

namespace vantor::tools {

namespace {
// The default controller numbers for LM and RM, used when the stored number is outside 1..127.
constexpr std::array<int, 2> kDefaultControllers{10, 7};
const char* const kPanelHeads[2] = {" LM: ", " RM: "};
}  // namespace

JoystickPad::JoystickPad(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Controller pad");
  setToolTip("Left button: LM controller, right button: RM controller");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void JoystickPad::setLines(int h, int v) {
  h_ = std::clamp(h, 0, 127);
  v_ = std::clamp(v, 0, 127);
  update();
}

QPointF JoystickPad::toPad(QPointF p) const {
  // Pixels map onto 0..127 across width minus one, so the last pixel gives exactly 127. For a
  // width of 255, pixel 127 gives 63.5. The `max(1, …)` keeps a one-pixel widget from dividing by
  // zero.
  return {p.x() * 127.0 / std::max(1, width() - 1), p.y() * 127.0 / std::max(1, height() - 1)};
}

QPoint JoystickPad::fromPad(double x, double y) const {
  // This is the inverse of `toPad`, rounded by adding 0.5: for a width of 255, value 64 gives
  // 64·254/127 + 0.5, that is pixel 128.
  return QPoint(static_cast<int>(x * (width() - 1) / 127.0 + 0.5),
                static_cast<int>(y * (height() - 1) / 127.0 + 0.5));
}

void JoystickPad::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(16, 32, 24));
  p.setPen(QColor(40, 80, 60));
  for (int i = 1; i < 4; ++i) {
    p.drawLine(width() * i / 4, 0, width() * i / 4, height());
    p.drawLine(0, height() * i / 4, width(), height() * i / 4);
  }
  // The vertical line stands at H and reaches from the bottom up to V; the
  // horizontal one at height V reaches from the left to H.
  const QPoint at = fromPad(h_, 127 - v_);
  p.setPen(QPen(QColor(90, 230, 120), 2));
  p.drawLine(at.x(), height() - 1, at.x(), at.y());
  p.setPen(QPen(QColor(240, 200, 80), 2));
  p.drawLine(0, at.y(), at.x(), at.y());
  p.setPen(QColor(60, 60, 60));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void JoystickPad::mousePressEvent(QMouseEvent* e) {
  const QPointF at = toPad(e->position());
  // A press reports whatever buttons are held; a move is only reported while the left or right
  // button is down.
  emit moved(e->buttons(), at.x(), at.y());
}

void JoystickPad::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & (Qt::LeftButton | Qt::RightButton))) return;
  const QPointF at = toPad(e->position());
  emit moved(e->buttons(), at.x(), at.y());
}

// A release passes only the single released button, so `padReleased` can reset just that
// controller.
void JoystickPad::mouseReleaseEvent(QMouseEvent* e) { emit released(e->button()); }

JoystickWindow::JoystickWindow(AppContext& context, ShortSender send,
                               GameControllerSource* controller, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      context_(context),
      send_(std::move(send)),
      controller_(controller),
      names_(defaultControllerNames()) {
  setObjectName("jsk");
  setWindowTitle(" Joystick Controls");
  setAttribute(Qt::WA_ShowWithoutActivating);

  // "joycnt.ini": read, or written from the built-in list when it cannot be read.
  const auto namesFile = context_.home / kJoystickNamesFile;
  if (!readControllerNames(namesFile, names_)) writeControllerNames(namesFile, names_);
  auto& cc = context_.state.settings.joystickCC;
  // A stored controller number of 0 or outside 1..127 is replaced by the default for that side.
  for (int k = 0; k < 2; ++k)
    if (cc[k] <= 0 || cc[k] > 127) cc[k] = kDefaultControllers[k];

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* assignments = new QHBoxLayout;
  for (int k = 0; k < 2; ++k) {
    convp_[k] = new QPushButton(this);
    convp_[k]->setToolTip("Right Mouse Button Assignment");
    convp_[k]->setAccessibleName(k == 0 ? "Left mouse button controller" : "Right mouse button controller");
    convp_[k]->setFocusPolicy(Qt::NoFocus);
    convp_[k]->setStyleSheet("text-align: left; padding: 2px 6px;");
    connect(convp_[k], &QPushButton::clicked, this, [this, k] { openList(k); });
    assignments->addWidget(convp_[k], 1);
    showAssignment(k);
  }
  left->addLayout(assignments);
  pad_ = new JoystickPad(this);
  pad_->setContextMenuPolicy(Qt::PreventContextMenu);  // the right button plays the RM controller
  left->addWidget(pad_, 1);
  connect(pad_, &JoystickPad::moved, this, &JoystickWindow::padMoved);
  connect(pad_, &JoystickPad::released, this, &JoystickWindow::padReleased);
  auto* options = new QGridLayout;
  chan_ = new QComboBox(this);
  for (int c = 1; c <= 16; ++c) chan_->addItem(QString("Channel %1").arg(c));
  chan_->setToolTip("Current Transmiting Midi Channel ");
  // The combo index is the zero-based channel that `playChannel` uses.
  chan_->setCurrentIndex(std::clamp(context_.state.settings.playChannel, 0, 15));
  connect(chan_, &QComboBox::currentIndexChanged, this,
          [this](int c) { context_.state.settings.playChannel = std::clamp(c, 0, 15); });
  check1_ = new QCheckBox("Enable PC Joystick", this);
  check1_->setToolTip("EEnables PC or Flight Joystick-Depress PC Jk Button and Move Lever.");
  check2_ = new QCheckBox("Auto Reset", this);
  check2_->setToolTip("Controls will reset to 0 upon release. ");
  connect(check1_, &QCheckBox::toggled, this, &JoystickWindow::setEnabledReader);
  connect(check2_, &QCheckBox::toggled, this, [this](bool on) { autoReset_ = on; });
  padState_ = new QLabel(this);
  padState_->setWordWrap(true);
  cex_ = new QPushButton("Exit", this);
  cex_->setFocusPolicy(Qt::NoFocus);
  connect(cex_, &QPushButton::clicked, this, &QWidget::hide);
  options->addWidget(chan_, 0, 0);
  options->addWidget(check1_, 0, 1);
  options->addWidget(check2_, 1, 1);
  options->addWidget(cex_, 1, 0);
  options->addWidget(padState_, 2, 0, 1, 2);
  left->addLayout(options);
  layout->addLayout(left, 1);

  // The sliders: LM, RM, pitch bend, aftertouch, velocity, and the meter.
  auto* sliders = new QGridLayout;
  // Puts a column together: the heading goes in row 0, the slider in row 1 and the widget under it
  // in row 2; any part passed as null is skipped.
  auto column = [&](int col, QSlider* s, QWidget* under, const QString& head) {
    auto* h = new QLabel(head, this);
    h->setAlignment(Qt::AlignCenter);
    sliders->addWidget(h, 0, col);
    if (s) {
      s->setMinimumHeight(180);
      sliders->addWidget(s, 1, col, Qt::AlignHCenter);
    }
    if (under) sliders->addWidget(under, 2, col);
  };
  const char* heads[2] = {"LM", "RM"};
  for (int k = 0; k < 2; ++k) {
    vsaa_[k] = new QSlider(Qt::Vertical, this);
    vsaa_[k]->setRange(0, 127);
    vsaa_[k]->setToolTip("Change Value of LM controller set");
    vsaa_[k]->setAccessibleName(QString("%1 controller value").arg(heads[k]));
    sva_[k] = new QPushButton("0", this);
    sva_[k]->setFlat(true);
    sva_[k]->setFocusPolicy(Qt::NoFocus);
    sva_[k]->setAccessibleName(QString("%1 value").arg(heads[k]));
    sva_[k]->setMinimumWidth(sva_[k]->fontMetrics().horizontalAdvance("127") + 14);
    // Every change of an LM or RM slider sends a control change, whether it comes from a drag, the
    // pad, the stick or the value button. With channel index 2, controller 7 and value 100, the
    // message is (0xB2, 7, 100).
    connect(vsaa_[k], &QSlider::valueChanged, this, [this, k](int v) {
      if (send_) send_(0xB0 + playChannel(), context_.state.settings.joystickCC[k], v);
      sva_[k]->setText(QString::number(v));
    });
    connect(sva_[k], &QPushButton::clicked, this,
            [this, k] { vsaa_[k]->setValue(Cycle_Value(vsaa_[k]->value(), 0, 127)); });
    column(k, vsaa_[k], sva_[k], heads[k]);
  }
  vsph_ = new QSlider(Qt::Vertical, this);
  vsph_->setRange(0, 127);
  vsph_->setValue(64);
  vsph_->setToolTip("Pitch Bend Control");
  vsph_->setAccessibleName("Pitch Bend Control");
  vsaf_ = new QSlider(Qt::Vertical, this);
  vsaf_->setRange(0, 127);
  vsaf_->setToolTip("After Touch Control");
  vsaf_->setAccessibleName("After Touch Control");
  labAB_ = new QLabel(this);
  labAB_->setAlignment(Qt::AlignCenter);
  labAB_->setMinimumWidth(labAB_->fontMetrics().horizontalAdvance("PB: -64") + 8);
  // Pitch bend is sent on `sliderMoved` only, so the programmatic reset to 64 does not send a
  // second time. The first data byte is 0 and the second is the slider value, so 64 is the centre
  // and shows as "PB: 0".
  connect(vsph_, &QSlider::sliderMoved, this, [this](int v) {
    if (send_) send_(0xE0 + playChannel(), 0, v);
    labAB_->setText("PB: " + QString::number(v - 64));
  });
  connect(vsph_, &QSlider::sliderReleased, this, [this] {
    // On release the centre value is sent first, then the slider is moved back without sending.
    if (send_) send_(0xE0 + playChannel(), 0, 64);
    vsph_->setValue(64);
    labAB_->clear();
  });
  connect(vsaf_, &QSlider::sliderMoved, this, [this](int v) {
    // Aftertouch carries its value in the first data byte; releasing the slider sends 0 and
    // returns it to the bottom.
    if (send_) send_(0xD0 + playChannel(), v, 0);
    labAB_->setText("AT: " + QString::number(v));
  });
  connect(vsaf_, &QSlider::sliderReleased, this, [this] {
    if (send_) send_(0xD0 + playChannel(), 0, 0);
    vsaf_->setValue(0);
    labAB_->clear();
  });
  column(2, vsph_, nullptr, "PB");
  column(3, vsaf_, nullptr, "AT");
  sliders->addWidget(labAB_, 2, 2, 1, 2);
  vl_ = new QSlider(Qt::Vertical, this);
  vl_->setRange(1, 127);  // a velocity of 0 would be a note-off
  vl_->setToolTip("Note Velocity");
  vl_->setAccessibleName("Note Velocity");
  vlp_ = new QLabel(this);
  vlp_->setAlignment(Qt::AlignCenter);
  // The velocity is shared with the other tools, such as the calibration window's audition notes.
  connect(vl_, &QSlider::valueChanged, this, [this](int v) {
    context_.state.playVelocity = v;
    vlp_->setText(QString::number(v));
  });
  column(4, vl_, vlp_, "Vel");
  um_ = new QProgressBar(this);
  um_->setOrientation(Qt::Vertical);
  um_->setRange(0, 127);
  um_->setValue(0);
  um_->setTextVisible(false);
  um_->setToolTip("Controller input level");
  um_->setAccessibleName("Controller input level");
  um_->setFixedWidth(14);
  // The "In" column has only a heading; the meter is then placed in row 1 by hand.
  column(5, nullptr, nullptr, "In");
  sliders->addWidget(um_, 1, 5, Qt::AlignHCenter);
  layout->addLayout(sliders);

  // The controller list opens over a panel.
  con_ = new QListWidget(this);
  con_->setWindowFlags(Qt::Popup);
  con_->setAccessibleName("Controller list");
  // Entry n is the name of controller number n, which is the index `showAssignment` and `choose`
  // rely on.
  for (const std::string& n : names_) con_->addItem(QString::fromLatin1(n.c_str()));
  connect(con_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { choose(con_->row(item)); });
  connect(con_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { choose(con_->row(item)); });

  if (controller_) {
    GameControllerSource::Events events;
    // The stick's callbacks lead into this window; the destructor clears them again.
    events.buttonDown = [this](int b) { stickButtonDown(b); };
    events.buttonUp = [this] { stickButtonUp(); };
    events.move = [this](int x, int y) { stickMove(x, y); };
    controller_->setEvents(std::move(events));
  }
  const bool present = controller_ && controller_->present();
  // The joystick checkbox can only be ticked when a game controller is present.
  check1_->setEnabled(present);
  padState_->setText(present ? QString("Game controller: %1").arg(controller_->name())
                             : QString("No game controller found; the mouse pad works."));
  calibration_ = JoystickCalibration(present ? controller_->ranges() : AxisRanges{});
  // Setting the slider also fires `valueChanged`, which writes the clamped velocity back into the
  // shared state.
  vl_->setValue(std::clamp(context_.state.playVelocity, 1, 127));
  refreshLines();
  installNotePlayer(this);
  adjustSize();
}

JoystickWindow::~JoystickWindow() {
  // The reader is stopped and its callbacks are cleared before the window goes, so no stick event
  // reaches a destroyed window.
  if (controller_) {
    controller_->setEnabled(false);
    controller_->setEvents({});
  }
  if (context_.controllerRoute() == midi::ControllerRoute::JoystickMeter)
    context_.setControllerRoute(midi::ControllerRoute::None);
}

int JoystickWindow::playChannel() const { return std::clamp(context_.state.settings.playChannel, 0, 15); }

void JoystickWindow::setLevel(int level) { um_->setValue(std::clamp(level, 0, 127)); }

void JoystickWindow::showAssignment(int k) {
  // The stored number is clamped before it indexes `names_`.
  const int cc = std::clamp(context_.state.settings.joystickCC[k], 0, 127);
  convp_[k]->setText(kPanelHeads[k] + QString::fromLatin1(names_[cc].c_str()));
}

void JoystickWindow::openList(int k) {
  listFor_ = k;
  con_->setCurrentRow(std::clamp(context_.state.settings.joystickCC[k], 0, 127));
  const QRect r = convp_[k]->geometry();
  // The list opens over the panel's top-left corner and is at least 180 pixels wide.
  con_->setGeometry(QRect(mapToGlobal(r.topLeft()), QSize(std::max(r.width(), 180), 220)));
  con_->show();
  con_->setFocus();
}

void JoystickWindow::choose(int entry) {
  // An out-of-range entry is ignored, and the list stays open.
  if (entry < 0 || entry >= kControllerNameCount) return;
  context_.state.settings.joystickCC[listFor_] = entry;
  showAssignment(listFor_);
  con_->hide();
}

void JoystickWindow::padMoved(Qt::MouseButtons buttons, double x, double y) {
  // The left button drives LM from the pad position and the right button drives RM; with both
  // held, both change.
  if (buttons & Qt::LeftButton) vsaa_[0]->setValue(padVertical(y));
  if (buttons & Qt::RightButton) vsaa_[1]->setValue(padHorizontal(x));
  refreshLines();
}

void JoystickWindow::padReleased(Qt::MouseButton button) {
  // Without auto reset, the controllers keep their last values after the button is released.
  if (!autoReset_) return;
  if (button == Qt::LeftButton) vsaa_[0]->setValue(0);
  if (button == Qt::RightButton) vsaa_[1]->setValue(0);
  refreshLines();
}

void JoystickWindow::refreshLines() { pad_->setLines(vsaa_[1]->value(), vsaa_[0]->value()); }

void JoystickWindow::setEnabledReader(bool on) {
  if (!controller_) return;
  controller_->setEnabled(on);
  if (on) calibration_ = JoystickCalibration(controller_->ranges());
}

// The held stick button is remembered so that `calibration_.move` can take it into account.
void JoystickWindow::stickButtonDown(int button) { stickButton_ = button; }

void JoystickWindow::stickButtonUp() {
  stickButton_ = 0;
  if (!autoReset_) return;
  vsaa_[0]->setValue(0);
  vsaa_[1]->setValue(0);
  refreshLines();
}

void JoystickWindow::stickMove(int x, int y) {
  // When the calibration gives no values, nothing changes. Otherwise horizontal goes to RM
  // (`vsaa_[1]`) and vertical to LM (`vsaa_[0]`).
  const auto values = calibration_.move(stickButton_, x, y);
  if (!values) return;
  vsaa_[1]->setValue(values->h);
  vsaa_[0]->setValue(values->v);
  refreshLines();
}

bool JoystickWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate:
    case QEvent::Show:
      // On activation or show, the velocity and channel are pulled from the shared state, so
      // changes made in other windows appear here.
      vl_->setValue(std::clamp(context_.state.playVelocity, 1, 127));
      chan_->setCurrentIndex(playChannel());
      // The meter follows the controller input, unless a drum window listens.
      if (context_.controllerRoute() == midi::ControllerRoute::None)
        context_.setControllerRoute(midi::ControllerRoute::JoystickMeter);
      break;
    case QEvent::Hide:
      // The route is only released if it is still the meter's, and the meter is zeroed.
      if (context_.controllerRoute() == midi::ControllerRoute::JoystickMeter)
        context_.setControllerRoute(midi::ControllerRoute::None);
      um_->setValue(0);
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

void JoystickWindow::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  QAction* onTop = menu.addAction("Always On Top");
  onTop->setCheckable(true);
  // The check mark reflects the window's current stay-on-top flag.
  onTop->setChecked(windowFlags() & Qt::WindowStaysOnTopHint);
  if (menu.exec(e->globalPos()) != onTop) return;
  // Changing a window flag hides the widget, so the geometry is saved first and the window is
  // placed and shown again afterwards.
  const QRect where = geometry();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop->isChecked());
  setGeometry(where);
  show();
}

}  // namespace vantor::tools
