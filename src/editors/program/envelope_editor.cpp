/*
 * Edits one of a sound's three envelopes (pitch, filter or amp) through six sliders and a graph of
 * draggable handles. The sliders hold the values. Each slider change updates the value box and
 * redraws the graph, and, unless the window is filling, sends the field for this window's sound
 * through the edit path. A handle drag is turned into slider values by dragHandle, so it is sent
 * the same way as a slider move. Each drag and each slider gesture is one edit step. refresh fills
 * the sliders from the program record without sending, and takeReference keeps their values per
 * sound for Restore.
 */
#include "editors/program/envelope_editor.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "editors/program/program_panel.h"
#include "editors/program/controls/value_control.h"

namespace vantor {

namespace {

const char* const kTitles[3] = {"PITCH ENVELOPE (Sound %1)", "FILTER ENVELOPE (Sound %1)",
                                "AMP ENVELOPE (Sound %1)"};
const char* const kCaptions[6] = {"Delay", "Attack", "Decay", "Sustain", "Sust-Decay", "Release"};
constexpr int kGraphWidth = 5000;  // 10 x (100 + 4 x 99) fits

// Nearest integer, halves to the even neighbour.
int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// --------------------------------------------------------------- EnvelopeGraph

EnvelopeGraph::EnvelopeGraph(QWidget* parent) : QWidget(parent) {
  setMinimumSize(300, 120);
  // Tracking also delivers moves with no button held; mouseMoveEvent ignores them unless a handle
  // is being dragged with the left button.
  setMouseTracking(true);
  setToolTip("Drag the handles to change the envelope");
}

// Graph space is kGraphWidth wide and 1000 high, and y grows downward: 1000 is the zero level and
// 10 the peak. Each stage value moves its handle ten units along x from the previous one, and
// sustain sets the height, e.g. sustain 60 puts handles 2 and 3 at y 400.
std::array<QPoint, 5> EnvelopeGraph::handles(const std::array<int, 6>& v) {
  std::array<QPoint, 5> h{};
  h[0] = QPoint(10 * v[0], 1000);
  h[1] = QPoint(h[0].x() + 10 * v[1], 10);
  h[2] = QPoint(h[1].x() + 10 * v[2], 1000 - 10 * v[3]);
  h[3] = QPoint(h[2].x() + 10 * v[4], h[2].y());
  h[4] = QPoint(h[3].x() + 10 * v[5], 1000);
  return h;
}

void EnvelopeGraph::setValues(const std::array<int, 6>& values) {
  handles_ = handles(values);
  update();
}

QPoint EnvelopeGraph::toGraph(const QPointF& pos) const {
  // Both mappings leave an 8-pixel margin on each side, and the max with 1 keeps a tiny widget
  // from giving a zero or negative scale. For example, a widget 516 pixels wide gives sx 10, so
  // pixel x 58 maps to graph x 500.
  const double sx = kGraphWidth / std::max(1.0, width() - 16.0), sy = 1000.0 / std::max(1.0, height() - 16.0);
  return QPoint(nearest((pos.x() - 8) * sx), nearest((pos.y() - 8) * sy));
}

QPointF EnvelopeGraph::toWidget(const QPoint& g) const {
  // The inverse of toGraph, kept in floating point for antialiased drawing.
  return QPointF(8 + g.x() * (width() - 16.0) / kGraphWidth, 8 + g.y() * (height() - 16.0) / 1000.0);
}

void EnvelopeGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(18, 22, 28));
  p.setRenderHint(QPainter::Antialiasing);
  // Dotted guides at the zero level and at the peak, which the attack handle always reaches.
  p.setPen(QPen(QColor(60, 66, 78), 1, Qt::DotLine));
  p.drawLine(toWidget(QPoint(0, 1000)), toWidget(QPoint(kGraphWidth, 1000)));
  p.drawLine(toWidget(QPoint(0, 10)), toWidget(QPoint(kGraphWidth, 10)));
  p.setPen(QPen(QColor(120, 220, 255), 2));
  // Lines 0..4: delay, attack, decay, sustain decay, release.
  p.drawLine(toWidget(QPoint(0, 1000)), toWidget(handles_[0]));
  p.drawLine(toWidget(handles_[0]), toWidget(handles_[1]));
  p.drawLine(toWidget(handles_[1]), toWidget(handles_[2]));
  p.drawLine(toWidget(handles_[2]), toWidget(handles_[3]));
  p.drawLine(toWidget(handles_[3]), toWidget(handles_[4]));
  for (int i = 0; i < 5; ++i) {
    const QPointF c = toWidget(handles_[static_cast<std::size_t>(i)]);
    p.setBrush(i == dragging_ ? QColor(255, 220, 120) : QColor(240, 180, 60));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawRect(QRectF(c.x() - 4, c.y() - 4, 8, 8));
  }
}

void EnvelopeGraph::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The handle under the mouse (the last one drawn wins where they overlap).
  for (int i = 4; i >= 0; --i) {
    const QPointF c = toWidget(handles_[static_cast<std::size_t>(i)]);
    // A hit is within 6 pixels of a handle's centre on each axis, a little larger than its drawn
    // 8-pixel square.
    if (std::abs(e->position().x() - c.x()) <= 6 && std::abs(e->position().y() - c.y()) <= 6) {
      dragging_ = i;
      // dragStarted opens an edit step in the editor, so each send during the drag joins that
      // step.
      emit dragStarted();
      update();
      return;
    }
  }
}

void EnvelopeGraph::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ >= 0 && (e->buttons() & Qt::LeftButton)) emit handleDragged(dragging_, toGraph(e->position()));
}

void EnvelopeGraph::mouseReleaseEvent(QMouseEvent* e) {
  // A release with no drag in progress emits nothing, so each dragEnded pairs with an earlier
  // dragStarted.
  if (e->button() != Qt::LeftButton || dragging_ < 0) return;
  dragging_ = -1;
  update();
  emit dragEnded();
}

// -------------------------------------------------------------- EnvelopeEditor

EnvelopeEditor::EnvelopeEditor(AppContext& context, int envelope, int sound, QWidget* parent)
    : SoundFollowerWindow(context, sound, parent), envelope_(std::clamp(envelope, 0, 2)) {
  // The clamped envelope always picks one of the three names that the style sheet's first selector
  // matches.
  setObjectName(envelope_ == 0 ? "envelp" : envelope_ == 1 ? "envelf" : "envela");
  setStyleSheet(
      "QWidget#envelp, QWidget#envelf, QWidget#envela { background: #202126; }"
      "QLabel { color: #c8ccd4; }"
      "vantor--ClickPanel { background: #3a3d45; border: 1px outset #5a5e68; padding: 1px 3px; color: #f0c060; }"
      "QPushButton { background: #3a3d45; color: #e4e4e4; border: 1px solid #5a5e68; border-radius: 3px; "
      "padding: 2px 10px; }");

  auto* outer = new QVBoxLayout(this);
  graph_ = new EnvelopeGraph(this);
  graph_->setObjectName("graph");
  outer->addWidget(graph_, 1);
  connect(graph_, &EnvelopeGraph::handleDragged, this, &EnvelopeEditor::dragHandle);
  // A handle drag is one step of the edit history.
  connect(graph_, &EnvelopeGraph::dragStarted, this, [this] {
    if (context_.edits) context_.edits->beginStep();
  });
  connect(graph_, &EnvelopeGraph::dragEnded, this, [this] {
    if (context_.edits) context_.edits->endStep();
  });

  auto* grid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    const SoundField& r = row(i);
    auto* caption = new QLabel(kCaptions[i], this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* vt = new iScrollSiderH(this);
    vt->setObjectName(QString("vt%1").arg(i));
    vt->setMin(r.min);
    vt->setMax(r.max);
    vt->setScrolls(true);
    vt->setToolTip(QString(kCaptions[i]) + QString(" (%1..%2)").arg(r.min).arg(r.max));
    vt->Set_me(timers_.get());
    auto* box = new ClickPanel(this);
    box->setObjectName(QString("enp%1").arg(i));
    box->setToolTip("Click to jump to the middle, the maximum or the minimum");
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance("100") + 12);
    vt_[static_cast<std::size_t>(i)] = vt;
    enp_[static_cast<std::size_t>(i)] = box;
    grid->addWidget(caption, i, 0);
    grid->addWidget(vt, i, 1);
    grid->addWidget(box, i, 2);
    connect(vt, &ValueControl::Change, this, [this, i](int v) {
      enp_[static_cast<std::size_t>(i)]->setText(QString::number(v));
      showValues();
      // The box and the graph follow the slider even while filling; only the send is skipped,
      // either while filling or when there is no edit path.
      if (filling_ > 0 || !context_.edits) return;
      context_.state.currentSound = sound_;
      // editing_ is raised only around the send itself.
      ++editing_;
      context_.edits->set(EditField::programSound(sound_, row(i)), v);
      --editing_;
    });
    connect(vt, &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(vt, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
    connect(box, &ClickPanel::clicked, this, [vt] { Cycle_Value(*vt); });
  }
  grid->setColumnStretch(1, 1);
  outer->addLayout(grid);

  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  restore_ = new QPushButton("Restore", this);
  restore_->setObjectName("restore");
  restore_->setToolTip("Restore the values this sound had when the window was opened");
  connect(restore_, &QPushButton::clicked, this, &EnvelopeEditor::restore);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bar->addWidget(restore_);
  bar->addWidget(close);
  outer->addLayout(bar);

  // The reference is taken after the fill, so Restore returns to the values the window opened
  // with.
  refresh();
  takeReference();
}

const SoundField& EnvelopeEditor::row(int stage) const {
  const std::string name =
      "Env[" + std::to_string(envelope_) + "]." + kEnvelopeStages.at(static_cast<std::size_t>(stage));
  const SoundField* f = findKeyboardField(name);
  Q_ASSERT(f);
  return *f;
}

void EnvelopeEditor::setSound(int sound) {
  // An out-of-range sound is ignored, and the window stays on its current sound.
  if (sound < 0 || sound >= kSoundCount) return;
  sound_ = sound;
  refresh();
  takeReference();
}

void EnvelopeEditor::refresh() {
  {
    // With filling_ raised, each slider's Change updates its box and the graph but skips the send.
    // The guard and the path's Filling scope end with this block, before the title is set.
    ++filling_;
    FillGuard guard(this);
    std::optional<EditPath::Filling> edits;
    if (context_.edits) edits.emplace(*context_.edits);
    const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
    for (int i = 0; i < 6; ++i) {
      vt_[static_cast<std::size_t>(i)]->setValue(row(i).get(snd));
      // The box shows the slider's value after setValue, not the record's value.
      enp_[static_cast<std::size_t>(i)]->setText(QString::number(vt_[static_cast<std::size_t>(i)]->value()));
    }
    --filling_;
  }
  // Titles number sounds from 1, so sound_ 0 shows "Sound 1".
  setWindowTitle(QString(kTitles[envelope_]).arg(sound_ + 1));
  showValues();
}

void EnvelopeEditor::showValues() {
  std::array<int, 6> v{};
  for (int i = 0; i < 6; ++i) v[static_cast<std::size_t>(i)] = vt_[static_cast<std::size_t>(i)]->value();
  graph_->setValues(v);
}

void EnvelopeEditor::takeReference() {
  std::array<int, 6> v{};
  for (int i = 0; i < 6; ++i) v[static_cast<std::size_t>(i)] = vt_[static_cast<std::size_t>(i)]->value();
  // The reference is kept per sound. Each setSound, each activation and the constructor replace
  // that sound's entry with the sliders' current values.
  reference_[static_cast<std::size_t>(sound_)] = v;
}

void EnvelopeEditor::restore() {
  const auto& ref = reference_[static_cast<std::size_t>(sound_)];
  // Until this sound has a reference, Restore does nothing.
  if (!ref) return;
  // The step lasts until the loop ends, so the six slider changes, and any sends they cause, form
  // one edit step.
  std::optional<EditPath::Step> step;
  if (context_.edits) step.emplace(*context_.edits);
  for (int i = 0; i < 6; ++i) vt_[static_cast<std::size_t>(i)]->setValue((*ref)[static_cast<std::size_t>(i)]);
}

void EnvelopeEditor::dragHandle(int handle, QPoint g) {
  const auto& h = graph_->handles();
  // put rounds halves to even and clamps to the stage's field range. For example, handle 1 dragged
  // to x 1200 while the delay handle sits at 300 gives an attack of 90.
  auto put = [&](int stage, double v) {
    const SoundField& r = row(stage);
    vt_[static_cast<std::size_t>(stage)]->setValue(std::clamp(nearest(v), r.min, r.max));
  };
  switch (handle) {
    case 0: put(0, g.x() / 10.0); break;
    case 1: put(1, (g.x() - h[0].x()) / 10.0); break;
    case 2: {
      // Handle 2 sets two values: decay from its x, measured from the attack handle, and sustain
      // from its height, e.g. y 400 gives sustain 60.
      const int x1 = h[1].x();
      put(2, (g.x() - x1) / 10.0);
      put(3, (1000 - g.y()) / 10.0);
      break;
    }
    // Handles 3 and 4 each measure their stage from the handle before them, as handle 1 does.
    case 3: put(4, (g.x() - h[2].x()) / 10.0); break;
    case 4: put(5, (g.x() - h[3].x()) / 10.0); break;
    default: break;
  }
}

void EnvelopeEditor::activated() {
  // Activation refills the window and takes the sound's values for "Restore".
  refresh();
  takeReference();
}

}  // namespace vantor
