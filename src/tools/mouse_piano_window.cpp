/*
 * Draws a five-octave piano keyboard and turns presses and drags on it into key numbers, which
 * MousePianoWindow plays through a PianoPlayer. PianoKeyboard only reports keys and shows which
 * are down. It emits keyEntered while the left button is held and released when the button comes
 * up. Just before each key, the window copies the base note, channel and velocity from the shared
 * application state into the player. On release it raises exactly the keys the player returns. The
 * octave and velocity sliders write into that shared state, and activation or showing re-reads it,
 * so changes made by other windows appear here.
 */
#include "tools/mouse_piano_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "model/program.h"
#include "tools/keyboard_player.h"

namespace vantor::tools {

namespace {
constexpr int kWhiteKeys = 35;  // five octaves
// The white-key index of a key, or of the white key left of a black one.
int whiteIndex(int key) {
  // whiteBefore[n] counts the white keys below semitone n within an octave. For example, key 13
  // (C#) gives 1*7+0 = 7, the C on its left, and key 16 (E) gives 7+2 = 9.
  static constexpr int whiteBefore[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  return key / 12 * 7 + whiteBefore[key % 12];
}
}  // namespace

PianoKeyboard::PianoKeyboard(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Piano keys");
  setMouseTracking(false);
}

QRect PianoKeyboard::keyRect(int key) const {
  const double w = width() / static_cast<double>(kWhiteKeys);
  const int h = height();
  const int white = whiteIndex(key);
  if (!PianoPlayer::isBlack(key))
    return QRect(QPoint(static_cast<int>(white * w), 0),
                 QPoint(static_cast<int>((white + 1) * w) - 1, h - 1));
  // A black key is centred on the boundary after its left white neighbour, 0.6 of a white key wide
  // and 6/10 of the height. For example, at width 700 a white key is 20 wide, so key 1 has white 0
  // and centre 20 and spans x 14..26.
  const double centre = (white + 1) * w;
  const double bw = w * 0.6;
  return QRect(QPoint(static_cast<int>(centre - bw / 2), 0),
               QPoint(static_cast<int>(centre + bw / 2), h * 6 / 10));
}

int PianoKeyboard::keyAt(QPoint p) const {
  if (!rect().contains(p)) return -1;
  // Black keys are tested first because they are drawn over the white keys and their rectangles
  // overlap them.
  for (int k = 0; k < PianoPlayer::kKeys; ++k)
    if (PianoPlayer::isBlack(k) && keyRect(k).contains(p)) return k;
  for (int k = 0; k < PianoPlayer::kKeys; ++k)
    if (!PianoPlayer::isBlack(k) && keyRect(k).contains(p)) return k;
  return -1;
}

void PianoKeyboard::setDown(int key, bool down) {
  if (key < 0 || key >= PianoPlayer::kKeys) return;
  down_[key] = down;
  // Only the key's own rectangle is repainted, grown by a pixel so its outline is redrawn too.
  update(keyRect(key).adjusted(-1, -1, 1, 1));
}

void PianoKeyboard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // White keys are painted in the first pass and black keys in the second, so the black ones end
  // up on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < PianoPlayer::kKeys; ++k) {
      const bool black = PianoPlayer::isBlack(k);
      if (black != (pass == 1)) continue;
      const QRect r = keyRect(k);
      QColor fill = black ? QColor(20, 20, 20) : QColor(250, 250, 245);
      if (down_[k]) fill = black ? QColor(90, 90, 110) : QColor(190, 200, 225);
      p.fillRect(r, fill);
      p.setPen(QColor(60, 60, 60));
      p.drawRect(r);
      if (!down_[k] && !black) {  // a raised key: a light edge
        p.setPen(Qt::white);
        p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
      }
    }
  }
}

void PianoKeyboard::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  // A press outside any key still starts the drag with lastKey_ at -1, so a key plays as soon as
  // the pointer reaches it.
  lastKey_ = keyAt(e->position().toPoint());
  if (lastKey_ >= 0) emit keyEntered(lastKey_);
}

void PianoKeyboard::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const int key = keyAt(e->position().toPoint());
  // Moving within one key, or across the area outside the keys, plays nothing. Each change of key
  // emits once, so dragging back onto a key plays it again.
  if (key == lastKey_) return;
  lastKey_ = key;
  if (key >= 0) emit keyEntered(key);
}

void PianoKeyboard::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  // released fires once per drag, and the window then ends every note that drag started.
  lastKey_ = -1;
  emit released();
}

MousePianoWindow::MousePianoWindow(AppContext& context, ShortSender send, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      context_(context),
      piano_(std::move(send)) {
  setObjectName("piano");
  setWindowTitle("V -Piano");
  // Showing the piano leaves keyboard focus with the window that had it.
  setAttribute(Qt::WA_ShowWithoutActivating);

  auto* layout = new QVBoxLayout(this);
  auto* channelRow = new QHBoxLayout;
  channelRow->setSpacing(2);
  for (int c = 0; c < 16; ++c) {
    auto* b = new QPushButton(QString::number(c + 1), this);
    b->setObjectName(QString("channel%1").arg(c + 1));
    b->setToolTip(QString("Channel %1").arg(c + 1));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance("16") + 14);
    // The Ignored policy lets the row squeeze the buttons below their size hint, down to the
    // minimum width set above, so all sixteen fit.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // as narrow as its number
    connect(b, &QPushButton::clicked, this, [this, c] { setChannel(c); });
    channels_[c] = b;
    channelRow->addWidget(b);
  }
  layout->addLayout(channelRow);

  keyboard_ = new PianoKeyboard(this);
  layout->addWidget(keyboard_, 1);
  connect(keyboard_, &PianoKeyboard::keyEntered, this, &MousePianoWindow::onKey);
  connect(keyboard_, &PianoKeyboard::released, this, &MousePianoWindow::releaseNotes);

  auto* controls = new QGridLayout;
  octave_ = new QSlider(Qt::Horizontal, this);
  octave_->setRange(0, PianoPlayer::kOctaves - 1);
  octave_->setToolTip("Piano Octave");
  octave_->setAccessibleName("Piano Octave");
  octave_->setPageStep(1);
  octaveValue_ = new QLabel(this);
  octaveValue_->setFrameShape(QFrame::Panel);
  octaveValue_->setFrameShadow(QFrame::Sunken);
  octaveValue_->setAlignment(Qt::AlignCenter);
  octaveValue_->setMinimumWidth(octaveValue_->fontMetrics().horizontalAdvance("00") + 12);
  octaveValue_->setAccessibleName("Piano Octave value");
  octaveValue_->installEventFilter(this);
  velocity_ = new QSlider(Qt::Horizontal, this);
  velocity_->setRange(1, 127);  // a velocity of 0 would be a note-off
  velocity_->setToolTip("Note Velocity");
  velocity_->setAccessibleName("Note Velocity");
  velocityLabel_ = new QLabel(this);
  velocityLabel_->setAlignment(Qt::AlignCenter);
  velocityLabel_->setMinimumWidth(velocityLabel_->fontMetrics().horizontalAdvance("C#-2") + 12);
  velocityLabel_->setAccessibleName("Last note or velocity");
  velocityLabel_->installEventFilter(this);
  joystick_ = new QPushButton("Joystick", this);
  joystick_->setToolTip("Joystick Controller");
  joystick_->setFocusPolicy(Qt::NoFocus);
  connect(joystick_, &QPushButton::clicked, this, [this] {
    if (openJoystick_) openJoystick_();
  });
  controls->addWidget(new QLabel("Octave", this), 0, 0);
  controls->addWidget(octave_, 0, 1);
  controls->addWidget(octaveValue_, 0, 2);
  controls->addWidget(new QLabel("Velocity", this), 0, 3);
  controls->addWidget(velocity_, 0, 4);
  controls->addWidget(velocityLabel_, 0, 5);
  controls->addWidget(joystick_, 0, 6);
  controls->setColumnStretch(1, 1);
  controls->setColumnStretch(4, 2);
  layout->addLayout(controls);

  // Held notes are released before the base moves, so none keeps sounding across the change. The
  // base is twelve keys per octave, so octave 3 gives 36.
  connect(octave_, &QSlider::valueChanged, this, [this](int v) {
    releaseNotes();
    context_.state.pianoBase = v * 12;
    octaveValue_->setText(QString::number(v));
  });
  connect(velocity_, &QSlider::valueChanged, this, [this](int v) {
    piano_.velocity = v;
    context_.state.playVelocity = v;
    velocityLabel_->setText(QString::number(v));
  });

  // Opening: octave 3 (keys 36..95), the play channel's button marked.
  octave_->setValue(3);
  context_.state.pianoBase = 36;
  octaveValue_->setText("3");
  piano_.base = 36;
  piano_.channel = std::clamp(context_.state.settings.playChannel, 0, 15);
  // The velocity starts from the shared value clamped to 1..127. Through the handler above, this
  // also sets the player's velocity and the label.
  velocity_->setValue(std::clamp(context_.state.playVelocity, 1, 127));
  recolourChannels();
  // Registers the window with the keyboard note player, so typed keys play notes while it is
  // active.
  installNotePlayer(this);
  resize(sizeHint().width(), sizeHint().height());
}

void MousePianoWindow::setChannel(int channel) {
  // Only the shared play channel changes here; onKey hands it to the player at the next key.
  context_.state.settings.playChannel = std::clamp(channel, 0, 15);
  recolourChannels();
  setWindowTitle("Keyboard - Transmitting Channel: " + QString::number(channel + 1));
}

void MousePianoWindow::recolourChannels() {
  // Clamping means an out-of-range setting still marks the nearest button.
  const int selected = std::clamp(context_.state.settings.playChannel, 0, 15);
  for (int c = 0; c < 16; ++c) {
    QPalette pal = channels_[c]->palette();
    pal.setColor(QPalette::ButtonText, c == selected ? Qt::red : Qt::black);
    channels_[c]->setPalette(pal);
    QFont f = channels_[c]->font();
    f.setBold(c == selected);
    channels_[c]->setFont(f);
  }
}

void MousePianoWindow::onKey(int key) {
  // Base, channel and velocity are read again at every key, because the octave slider, the channel
  // buttons and other windows can change the shared state between notes.
  piano_.base = context_.state.pianoBase;
  piano_.channel = std::clamp(context_.state.settings.playChannel, 0, 15);
  piano_.velocity = velocity_->value();
  // If enterKey refuses the key, it is not drawn down and the label keeps its text. Otherwise the
  // label names note base + key; for example, base 36 and key 12 give 48.
  if (!piano_.enterKey(key)) return;
  keyboard_->setDown(key, true);
  velocityLabel_->setText(QString::fromStdString(noteName(piano_.base + key)));
}

void MousePianoWindow::releaseNotes() {
  // release() returns the notes that were sounding, and exactly those keys are drawn up again.
  for (const PianoPlayer::Held& h : piano_.release()) keyboard_->setDown(h.key, false);
}

bool MousePianoWindow::event(QEvent* e) {
  switch (e->type()) {
    // Velocity and the channel mark are re-read on activation or showing, because other windows
    // may have changed them meanwhile.
    case QEvent::WindowActivate:
    case QEvent::Show:
      velocity_->setValue(std::clamp(context_.state.playVelocity, 1, 127));
      recolourChannels();
      break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
      releaseNotes();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

bool MousePianoWindow::eventFilter(QObject* watched, QEvent* e) {
  // Hovering the octave or velocity display puts its value into the window title.
  if (e->type() == QEvent::Enter) {
    if (watched == octaveValue_) setWindowTitle("Keyboard - Octave: " + octaveValue_->text());
    if (watched == velocityLabel_)
      setWindowTitle("Keyboard - Note velocity: " + velocityLabel_->text());
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace vantor::tools
