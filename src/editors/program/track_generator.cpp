/*
 * Provides a window for editing one sound's tracking generator, through sliders or by drawing a
 * curve. TrackCurve paints the eleven points on a 2800 x 1000 graph scale, maps mouse positions
 * back to that scale, and emits a point and value while the left button is held, then emits
 * drawEnded on release. TrackGenerator keeps its sliders, value labels and curve in step: a
 * slider's Change handler updates the label and curve, and sends the value through the edit path
 * unless a fill is running. Drawing only updates the display until endDrawing copies the curve
 * into the sliders inside one edit step. refresh fills everything from the sound record without
 * sending, and takeReference stores each sound's values for Restore.
 */
#include "editors/program/track_generator.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "editors/program/controls/value_control.h"

namespace vantor {

namespace {

// The length is passed explicitly, so the view does not need a terminating null.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
// Builds an indexed field name, for example TrackPoint[3] for k = 3, and returns the field the
// lookup finds.
const SoundField& pointRow(int k) { return *findKeyboardField("TrackPoint[" + std::to_string(k) + "]"); }
const SoundField& inputRow() { return *findKeyboardField("TrackInput"); }
// Graph width in graph units. Points sit 266 apart, so point 10 lands at x 2660, which leaves a
// margin before 2800.
constexpr int kWidth = 2800;

}  // namespace

// ------------------------------------------------------------------ TrackCurve

TrackCurve::TrackCurve(QWidget* parent) : QWidget(parent) {
  setMinimumSize(300, 140);
  setCursor(Qt::CrossCursor);
  setToolTip("Draw the curve with the left mouse button");
}

void TrackCurve::setPoints(const std::array<int, kTrackPoints>& points) {
  points_ = points;
  update();
}

std::optional<std::pair<int, int>> TrackCurve::pointAt(QPoint g) {
  // Worked example: x 1400 gives 1400 / 266 ≈ 5.26, which rounds to point 5, and y 250 gives (1000
  // - 250) / 10 = 75. A y below the graph makes the value negative, and the clamp turns it into 0.
  const int k = static_cast<int>(std::nearbyint(g.x() / 266.0));
  if (k < 0 || k >= kTrackPoints) return std::nullopt;
  const int v = std::clamp(static_cast<int>(std::nearbyint((1000 - g.y()) / 10.0)), 0, 100);
  return std::make_pair(k, v);
}

QPoint TrackCurve::toGraph(const QPointF& pos) const {
  // This is the inverse of paintEvent's map, with a 10 px margin on each side. For a widget 300 px
  // wide, pixel x 150 becomes (150 - 10) * 2800 / 280 = 1400. The max(1.0, ...) keeps a tiny
  // widget from dividing by zero or a negative span.
  return QPoint(static_cast<int>((pos.x() - 10) * kWidth / std::max(1.0, width() - 20.0)),
                static_cast<int>((pos.y() - 10) * 1000.0 / std::max(1.0, height() - 20.0)));
}

void TrackCurve::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(18, 22, 28));
  p.setRenderHint(QPainter::Antialiasing);
  // Graph y grows downward like pixels, so graph y 0 is the top edge and 1000 is the bottom.
  auto map = [&](double gx, double gy) {
    return QPointF(10 + gx * (width() - 20.0) / kWidth, 10 + gy * (height() - 20.0) / 1000.0);
  };
  QPolygonF line;
  for (int k = 0; k < kTrackPoints; ++k) {
    // Point k sits at x = 266 * k. A value of 100 becomes y 0 (top) and a value of 0 becomes y
    // 1000 (bottom).
    const double x = 266.0 * k, y = 1000 - 10.0 * points_[static_cast<std::size_t>(k)];
    p.setPen(QPen(QColor(90, 70, 40), 6));
    // Draws a bar from the baseline up to the point, under the curve.
    p.drawLine(map(x, 1000), map(x, y));
    line << map(x, y);
  }
  p.setPen(QPen(QColor(250, 170, 80), 2));
  // The polyline is drawn after all bars so the line stays on top of them.
  p.drawPolyline(line);
  p.setBrush(QColor(250, 200, 120));
  p.setPen(Qt::NoPen);
  for (const QPointF& q : line) p.drawEllipse(q, 4, 4);
}

void TrackCurve::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Only a left press starts drawing, so mouse moves with other buttons emit nothing.
  drawing_ = true;
  // The press itself emits too, so a single click without moving still sets the point under the
  // cursor.
  if (auto hit = pointAt(toGraph(e->position()))) emit drawn(hit->first, hit->second);
}

void TrackCurve::mouseMoveEvent(QMouseEvent* e) {
  if (!drawing_) return;
  if (auto hit = pointAt(toGraph(e->position()))) emit drawn(hit->first, hit->second);
}

void TrackCurve::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing another button, or releasing without a draw in progress, leaves the draw state
  // unchanged.
  if (e->button() != Qt::LeftButton || !drawing_) return;
  drawing_ = false;
  emit drawEnded();
}

// -------------------------------------------------------------- TrackGenerator

TrackGenerator::TrackGenerator(AppContext& context, int sound, QWidget* parent)
    : SoundFollowerWindow(context, sound, parent) {
  // The style sheet below selects the background through this object name.
  setObjectName("pointers");
  setStyleSheet(
      "QWidget#pointers { background: #202126; }"
      "QLabel { color: #d8d8d8; }"
      "QLabel[role=\"value\"] { color: #f0c060; }"
      "QPushButton { background: #3a3d45; color: #e4e4e4; border: 1px solid #5a5e68; border-radius: 3px; "
      "padding: 2px 10px; }");

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Input:", this));
  trkinp_ = new QComboBox(this);
  trkinp_->setObjectName("trkinp");
  trkinp_->setToolTip("Tracking Generator Input");
  // The combo row index is taken as the TrackInput value, both when sending and in refresh.
  for (auto n : kTrackInputNames) trkinp_->addItem(latin1(n).trimmed());
  top->addWidget(trkinp_);
  top->addStretch(1);
  auto* shapes = new QComboBox(this);
  shapes->setObjectName("shape");
  shapes->setToolTip("Set all eleven points to a shape");
  // Row 0 is a placeholder, so row i maps to shape(i - 1): Initialize → 0, Linear Up → 1, Linear
  // Down → 2.
  shapes->addItems({"Shape...", "Initialize", "Linear Up", "Linear Down"});
  top->addWidget(shapes);
  outer->addLayout(top);
  connect(trkinp_, &QComboBox::activated, this, [this](int i) {
    // A selection made while the window is filling from the record is not sent back.
    if (filling_ > 0 || !context_.edits) return;
    ++editing_;
    context_.edits->set(EditField::programSound(sound_, inputRow()), i, true);
    --editing_;
  });
  connect(shapes, &QComboBox::activated, this, [this, shapes](int i) {
    if (i > 0) shape(i - 1);
    // Returning to the placeholder makes the combo act as a menu that always reads "Shape...".
    shapes->setCurrentIndex(0);
  });

  curve_ = new TrackCurve(this);
  curve_->setObjectName("points");
  outer->addWidget(curve_, 1);
  // Drawn points only update the display. Values are sent once drawEnded reaches endDrawing.
  connect(curve_, &TrackCurve::drawn, this, &TrackGenerator::drawPoint);
  connect(curve_, &TrackCurve::drawEnded, this, &TrackGenerator::endDrawing);

  auto* grid = new QGridLayout;
  for (int k = 0; k < kTrackPoints; ++k) {
    const SoundField& row = pointRow(k);
    auto* v = new iSliderV(this);
    v->setObjectName(QString("vsc%1").arg(k));
    v->setMin(row.min);
    v->setMax(row.max);
    v->setScrolls(true);
    v->setToolTip(QString("Point p%1").arg(k));
    v->Set_me(timers_.get());
    v->setMinimumHeight(110);
    auto* l = new QLabel(this);
    l->setObjectName(QString("ptp%1").arg(k));
    l->setProperty("role", "value");
    l->setAlignment(Qt::AlignCenter);
    // The last point is labelled "10" rather than "p10".
    auto* name = new QLabel(k < 10 ? QString("p%1").arg(k) : QString("10"), this);
    name->setAlignment(Qt::AlignCenter);
    vsc_[static_cast<std::size_t>(k)] = v;
    ptp_[static_cast<std::size_t>(k)] = l;
    grid->addWidget(v, 0, k, Qt::AlignHCenter);
    grid->addWidget(l, 1, k);
    grid->addWidget(name, 2, k);
    // The label and curve follow the slider even during a fill, but the value is sent only outside
    // one.
    connect(v, &ValueControl::Change, this, [this, k](int value) {
      ptp_[static_cast<std::size_t>(k)]->setText(QString::number(value));
      auto pts = curve_->points();
      pts[static_cast<std::size_t>(k)] = value;
      curve_->setPoints(pts);
      if (filling_ > 0 || !context_.edits) return;
      ++editing_;
      context_.edits->set(EditField::programSound(sound_, pointRow(k)), value);
      --editing_;
    });
    // A slider gesture is bracketed in begin and end steps, so a whole drag forms a single step of
    // the edit history.
    connect(v, &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(v, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
  }
  outer->addLayout(grid);

  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  auto* restoreButton = new QPushButton("Restore", this);
  restoreButton->setObjectName("restore");
  restoreButton->setToolTip("Restore the points and input this sound had when the window was opened");
  connect(restoreButton, &QPushButton::clicked, this, &TrackGenerator::restore);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bar->addWidget(restoreButton);
  bar->addWidget(close);
  outer->addLayout(bar);
  // takeReference reads the sliders, so it must run after refresh has filled them.
  refresh();
  takeReference();
}

void TrackGenerator::setSound(int sound) {
  // An out-of-range sound number is ignored and the current sound stays.
  if (sound < 0 || sound >= kSoundCount) return;
  sound_ = sound;
  refresh();
  takeReference();
}

void TrackGenerator::refresh() {
  // filling_ blocks the Change and activated handlers from sending, and the guard and Filling
  // object live in the inner block, so they close before filling_ drops again.
  ++filling_;
  {
    FillGuard guard(this);
    std::optional<EditPath::Filling> edits;
    if (context_.edits) edits.emplace(*context_.edits);
    const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(sound_)];
    std::array<int, kTrackPoints> pts{};
    for (int k = 0; k < kTrackPoints; ++k) {
      vsc_[static_cast<std::size_t>(k)]->setValue(snd.TrackPoint[k]);
      // The curve takes the value the slider reports back rather than the record's, so the curve
      // and slider show the same number.
      pts[static_cast<std::size_t>(k)] = vsc_[static_cast<std::size_t>(k)]->value();
      ptp_[static_cast<std::size_t>(k)]->setText(QString::number(pts[static_cast<std::size_t>(k)]));
    }
    curve_->setPoints(pts);
    // A TrackInput outside the combo's rows leaves no row selected (index -1).
    trkinp_->setCurrentIndex(snd.TrackInput >= 0 && snd.TrackInput < trkinp_->count() ? snd.TrackInput : -1);
  }
  --filling_;
  setWindowTitle(QString("TRACK GENERATOR (Snd %1)").arg(sound_ + 1));
}

void TrackGenerator::takeReference() {
  Reference r;
  // Points are read from the sliders and the input from the record. References are kept per sound,
  // so switching sounds keeps each one.
  for (int k = 0; k < kTrackPoints; ++k) r.points[static_cast<std::size_t>(k)] = vsc_[static_cast<std::size_t>(k)]->value();
  r.input = context_.state.program.Sound[static_cast<std::size_t>(sound_)].TrackInput;
  reference_[static_cast<std::size_t>(sound_)] = r;
}

void TrackGenerator::shape(int which) {
  std::optional<EditPath::Step> step;
  // The step object lives until the function returns, so the eleven sends from the sliders' Change
  // handlers form one step.
  if (context_.edits) step.emplace(*context_.edits);
  for (int k = 0; k < kTrackPoints; ++k) {
    // For example, which 1 gives 0, 10, …, 100 and which 2 gives 100, 90, …, 0. Any other value
    // besides 0 and 1 falls to the descending line.
    const int v = which == 0 ? 0 : which == 1 ? 10 * k : 100 - 10 * k;
    vsc_[static_cast<std::size_t>(k)]->setValue(v);
  }
}

void TrackGenerator::restore() {
  const auto& ref = reference_[static_cast<std::size_t>(sound_)];
  // Does nothing until a reference has been taken for this sound, or when there is no edit path.
  if (!ref || !context_.edits) return;
  EditPath::Step step(*context_.edits);
  // Each slider's Change handler sends its point, and the input set that follows joins the same
  // step.
  for (int k = 0; k < kTrackPoints; ++k) vsc_[static_cast<std::size_t>(k)]->setValue(ref->points[static_cast<std::size_t>(k)]);
  ++editing_;
  context_.edits->set(EditField::programSound(sound_, inputRow()), ref->input);
  --editing_;
  // Refills from the record, so the combo and sliders show what the edit path now holds.
  refresh();
}

void TrackGenerator::drawPoint(int point, int value) {
  // Out-of-range point numbers are ignored. The sliders stay untouched until endDrawing.
  if (point < 0 || point >= kTrackPoints) return;
  auto pts = curve_->points();
  pts[static_cast<std::size_t>(point)] = value;
  curve_->setPoints(pts);
  ptp_[static_cast<std::size_t>(point)]->setText(QString::number(value));
}

void TrackGenerator::endDrawing() {
  std::optional<EditPath::Step> step;
  // All slider sends caused below fall inside this one step.
  if (context_.edits) step.emplace(*context_.edits);
  const auto pts = curve_->points();
  // Copying the drawn values into the sliders triggers their Change handlers, which send the
  // values.
  for (int k = 0; k < kTrackPoints; ++k) vsc_[static_cast<std::size_t>(k)]->setValue(pts[static_cast<std::size_t>(k)]);
}

void TrackGenerator::activated() {
  // Activation refills the window and takes the sound's values for "Restore".
  refresh();
  takeReference();
}

}  // namespace vantor
