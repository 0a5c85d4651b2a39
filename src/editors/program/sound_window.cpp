/*
 * Implements the sound editor window: every parameter of one sound, with envelope and tracking
 * pictures and an enable switch for each sound. build() creates each control from a named keyboard
 * field row and keeps it as a Control in controls_; later, a lookup by row name connects signals
 * back to handlers. Showing a value goes record → showControl inside a Filling scope, so filling_
 * blocks the handlers. User actions go through setField to the edit path, with editing_ raised so
 * that the window's own fieldChanged notification does not refill it. Other edits, undo and redo,
 * received programs and activation call Snd_Refresh.
 */
#include "editors/program/sound_window.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

#include "editors/program/program_panel.h"
#include "editors/program/controls/value_control.h"
#include "model/names/model_tables.h"

namespace vantor {

namespace {

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Picks the widget build() makes for a field and the way showControl shows it.
enum class Kind { VSlider, HSlider, Box, List, Toggle };

// These prefixes are used for both the LFO and the envelope tooltips: index 0 pitch, 1 filter, 2
// amp.
const char* const kLfoPrefix[3] = {"Pitch", "Filter", "Amp"};
const char* const kEnvCaption[3] = {"PITCH ENVELOPE", "FILTER ENVELOPE", "AMP  ENVELOPE"};
const QColor kGreen(90, 235, 90), kYellow(240, 210, 60), kRed(240, 70, 60);

// Qt style sheets match a namespaced class by writing "::" as "--", so vantor--ClickPanel selects
// vantor::ClickPanel; the [down] rule pairs with ClickPanel's "down" property.
const char* const kStyle =
    "QFrame#section { background: #2b2d33; border: 1px solid #15161a; border-radius: 4px; }"
    "QWidget#SoundX { background: #202126; }"
    "QLabel { color: #d8d8d8; }"
    "QLabel[role=\"title\"] { color: #f0f0f0; font-weight: bold; }"
    "QLabel[role=\"caption\"] { color: #9aa0ab; font-size: 8pt; }"
    "QLabel[role=\"value\"] { color: #f0c060; }"
    "vantor--ClickPanel { background: #3a3d45; border: 1px outset #5a5e68; padding: 1px 3px; color: #e4e4e4; }"
    "vantor--ClickPanel[down=\"true\"] { border: 1px inset #5a5e68; background: #30323a; }"
    "QPushButton { background: #3a3d45; color: #e4e4e4; border: 1px solid #5a5e68; "
    "border-radius: 3px; padding: 2px 10px; }"
    "QPushButton:pressed { background: #30323a; }"
    "QPushButton:disabled { color: #80838a; }";

}  // namespace

// One control and the row it edits.
struct SoundX::Control {
  // Which pointers are set depends on kind: value (plus label for sliders) for slider and box
  // kinds, listLabel and list for List, led for Toggle.
  const SoundField* row = nullptr;
  Kind kind = Kind::Box;
  ValueControl* value = nullptr;       // sliders and value boxes
  QLabel* label = nullptr;             // a slider's value label
  ClickPanel* listLabel = nullptr;     // a list's label
  QListWidget* list = nullptr;         // its hidden list
  std::span<const std::string_view> names;
  FieldLed* led = nullptr;
  // 0..2 for a field of Env[k], so a change also redraws that envelope's picture; -1 otherwise.
  int envelope = -1;  // the envelope picture the field draws into
};

// ------------------------------------------------------------ EnvelopePicture

EnvelopePicture::EnvelopePicture(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(160, 50);
  points_ = shape(EnvRecord{});
}

// Builds the envelope in a fixed space five units per time step wide, with the floor at y 650 and
// the peak at 150. For example, Delay 10 and Attack 20 put the start of the rise at x 50 and the
// peak at x 150, and Sustain 50 sets the level to 650 - 250 = 400.
QPolygon EnvelopePicture::shape(const EnvRecord& env) {
  QPolygon p;
  int x = 0;
  p << QPoint(x, 650);
  x += 5 * env.Delay;
  p << QPoint(x, 650);
  x += 5 * env.Attack;
  p << QPoint(x, 150);
  x += 5 * env.Decay;
  const int sustain = 650 - 5 * env.Sustain;
  p << QPoint(x, sustain);
  x += 5 * env.SustainDecay;
  p << QPoint(x, sustain);
  x += 5 * env.Release;
  p << QPoint(x, 650);
  return p;
}

void EnvelopePicture::setValues(const EnvRecord& env) {
  points_ = shape(env);
  update();
}

void EnvelopePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(18, 22, 28));
  p.setRenderHint(QPainter::Antialiasing);
  // The longest envelope (all times 99, delay 100) is 2480 wide; the picture shows 0..2500.
  const double sx = (width() - 8) / 2500.0, sy = (height() - 4) / 560.0;
  auto map = [&](const QPoint& q) { return QPointF(4 + q.x() * sx, 2 + (q.y() - 120) * sy); };
  p.setPen(QPen(QColor(60, 66, 78), 1, Qt::DotLine));
  // The dotted guides mark the floor and the peak across the whole width.
  p.drawLine(map(QPoint(0, 650)), map(QPoint(2500, 650)));
  p.drawLine(map(QPoint(0, 150)), map(QPoint(2500, 150)));
  p.setPen(QPen(QColor(120, 220, 255), 2));
  for (int i = 1; i < points_.size(); ++i) p.drawLine(map(points_[i - 1]), map(points_[i]));
}

void EnvelopePicture::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// --------------------------------------------------------------- TrackPicture

TrackPicture::TrackPicture(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setToolTip("Click to show Drag-Drop graph ");
  setMinimumSize(160, 50);
  // Eleven points at the origin until setPoints fills the real ones.
  points_.resize(11);
}

void TrackPicture::setPoints(std::span<const std::int16_t> points) {
  points_.clear();
  for (std::size_t k = 0; k < points.size(); ++k)
    points_ << QPoint(static_cast<int>(k) * 100, 1000 - 10 * std::clamp<int>(points[k], 0, 100));
  update();
}

void TrackPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(18, 22, 28));
  p.setRenderHint(QPainter::Antialiasing);
  const double sx = (width() - 12) / 1000.0, sy = (height() - 12) / 1000.0;
  auto map = [&](const QPoint& q) { return QPointF(6 + q.x() * sx, 6 + q.y() * sy); };
  p.setPen(QPen(QColor(250, 170, 80), 1.5));
  for (int i = 1; i < points_.size(); ++i) p.drawLine(map(points_[i - 1]), map(points_[i]));
  p.setBrush(QColor(250, 200, 120));
  p.setPen(Qt::NoPen);
  for (const QPoint& q : points_) p.drawEllipse(map(q), 3, 3);
}

void TrackPicture::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// --------------------------------------------------------------------- SoundX

// Scoped: while it lives the window is being filled and no handler sends.
class SoundX::Filling {
 public:
  // Raises the window's filling_ count for the scope; nesting works because it is a counter. The
  // edit path's own Filling is taken only when an edit path exists.
  explicit Filling(SoundX& w) : window_(w), guard_(&w) {
    ++window_.filling_;
    if (w.context_.edits) edits_.emplace(*w.context_.edits);
  }
  ~Filling() { --window_.filling_; }

 private:
  SoundX& window_;
  FillGuard guard_;
  std::optional<EditPath::Filling> edits_;
};

SoundX::SoundX(AppContext& context, int sound, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), sound_(std::clamp(sound, 0, kSoundCount - 1)) {
  setObjectName("SoundX");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kStyle);
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
  // build() must run first: Snd_Refresh reads controls_, the envelope and track pictures and the
  // enable LEDs that build() creates.
  build();
  Snd_Refresh();
}

SoundX::~SoundX() {
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

// The record for the current sound_, read from the live program state each time, so setSound
// switches every control to the new sound.
SoundRecord& SoundX::record() const { return context_.state.program.Sound[static_cast<std::size_t>(sound_)]; }

SoundX::Control& SoundX::add(const char* field) {
  auto c = std::make_unique<Control>();
  // A name without a row fails only the debug assert; every later use dereferences row.
  c->row = findKeyboardField(field);
  Q_ASSERT(c->row);
  // Each Control is held by unique_ptr, so its address stays the same as the vector grows; the
  // signal lambdas keep a raw pointer to it.
  controls_.push_back(std::move(c));
  return *controls_.back();
}

void SoundX::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(6);

  auto section = [&](const QString& title, QGridLayout*& grid) {
    auto* frame = new QFrame(this);
    frame->setObjectName("section");
    // The panel number the sound editor menu's "&Paste From..." copies.
    int panel = -1;
    // The title sets the panel number that panelAt returns for right clicks. The envelopes get
    // 3..5 from their captions; LFO columns are refined to 6..8 in panelAt by object name.
    if (title == "PITCH") panel = 0;
    else if (title == "FILTER") panel = 1;
    else if (title == "RANGE") panel = 2;
    else if (title == "LFO") panel = 6;
    else if (title == "TRACKING") panel = 11;
    for (int k = 0; k < 3; ++k)
      if (title == kEnvCaption[k]) panel = 3 + k;
    frame->setProperty("panel", panel);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(3);
    auto* t = new QLabel(title, frame);
    t->setProperty("role", "title");
    t->setAlignment(Qt::AlignHCenter);
    v->addWidget(t);
    grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    v->addLayout(grid);
    v->addStretch(1);
    return frame;
  };
  auto caption = [&](QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setProperty("role", "caption");
    l->setAlignment(Qt::AlignCenter);
    return l;
  };

  // A value control from its row: Value = field - row minimum, so Value runs 0..max - min.
  auto valueControl = [&](QWidget* parent, const char* name, const char* field, Kind kind,
                          const char* tip) -> Control& {
    Control& c = add(field);
    c.kind = kind;
    ValueControl* v = nullptr;
    if (kind == Kind::VSlider) v = new iSliderV(parent);
    else if (kind == Kind::HSlider) v = new iScrollSiderH(parent);
    else v = new iScroll(parent);
    v->setObjectName(name);
    v->setMin(0);
    // For a row running -24..24 the control runs 0..48, and a stored 0 shows as 24; showControl
    // and valueChanged add and subtract min to convert back.
    v->setMax(c.row->max - c.row->min);
    // Boxes do not scroll, and they show their value in their own caption rather than in a
    // separate label.
    v->setScrolls(kind != Kind::Box);
    v->setToolTip(tip);
    v->Set_me(timers_.get());
    c.value = v;
    if (kind != Kind::Box) {
      c.label = new QLabel(parent);
      c.label->setProperty("role", "value");
      c.label->setAlignment(Qt::AlignCenter);
      c.label->setMinimumWidth(c.label->fontMetrics().horizontalAdvance("-99") + 6);
    }
    Control* cp = &c;
    connect(v, &ValueControl::Change, this, [this, cp](int value) { valueChanged(*cp, value); });
    // A drag or a held arrow is one step of the edit history.
    connect(v, &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(v, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
    return c;
  };
  auto listControl = [&](QWidget* parent, const char* name, const char* field,
                         std::span<const std::string_view> names, const char* tip) -> Control& {
    Control& c = add(field);
    c.kind = Kind::List;
    c.names = names;
    c.listLabel = new ClickPanel(parent);
    c.listLabel->setObjectName(name);
    c.listLabel->setToolTip(tip);
    int widest = 0;
    for (auto n : names) widest = std::max(widest, c.listLabel->fontMetrics().horizontalAdvance(latin1(n)));
    c.listLabel->setMinimumWidth(widest + 12);
    // The list is made a child of the window, but the Popup flag shows it as a separate popup
    // under its label; it is at most 13 rows tall and scrolls beyond that.
    c.list = new QListWidget(this);
    c.list->setObjectName(QString(name) + "List");
    c.list->setWindowFlags(Qt::Popup);
    c.list->setToolTip("Click Right Mouse to close");
    for (auto n : names) c.list->addItem(latin1(n));
    c.list->setFixedSize(c.list->sizeHintForColumn(0) + 24,
                         c.list->sizeHintForRow(0) * std::min<int>(c.list->count(), 13) + 6);
    // The event filter lets a right click on the list close it.
    c.list->viewport()->installEventFilter(this);
    c.list->hide();
    // Field names are copied into the lambdas because callers pass c_str() of local strings that
    // are gone once build() returns.
    const std::string f = field;
    connect(c.listLabel, &ClickPanel::clicked, this, [this, f] { openList(f); });
    connect(c.list, &QListWidget::itemClicked, this,
            [this, f, list = c.list](QListWidgetItem* item) { chooseFromList(f, list->row(item)); });
    return c;
  };
  auto toggleControl = [&](QWidget* parent, const char* name, const char* field, QColor colour,
                           const char* tip) -> Control& {
    Control& c = add(field);
    c.kind = Kind::Toggle;
    c.led = new FieldLed(colour, parent);
    c.led->setObjectName(name);
    c.led->setToolTip(tip);
    const std::string f = field;
    connect(c.led, &FieldLed::clicked, this, [this, f] { toggleClicked(f); });
    return c;
  };

  // --- top row: pitch, filter, range ---------------------------------------------------
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  {
    QGridLayout* g = nullptr;
    QFrame* f = section("PITCH", g);
    Control& semi = valueControl(f, "PitchV0", "SemiTune", Kind::VSlider, "Semitone Tuning (-24 .. +24)");
    Control& fine = valueControl(f, "PitchV1", "FineTune", Kind::VSlider, "Fine Tuning (-99 .. +99 cents)");
    g->addWidget(caption(f, "Semi"), 0, 0);
    g->addWidget(caption(f, "Fine"), 0, 1);
    g->addWidget(semi.value, 1, 0, 5, 1, Qt::AlignHCenter);
    g->addWidget(fine.value, 1, 1, 5, 1, Qt::AlignHCenter);
    g->addWidget(semi.label, 6, 0);
    g->addWidget(fine.label, 6, 1);
    Control& det = listControl(f, "PitchL", "DetuneType", kDetuneTypeNames, "Detune Type. Click to choose");
    g->addWidget(caption(f, "Detune"), 0, 2);
    g->addWidget(det.listLabel, 1, 2, 1, 2);
    const struct {
      const char* name;
      const char* field;
      const char* caption;
      const char* tip;
    } boxes[] = {
        {"PitchS3", "PitchWheelRange", "Wheel",
         "Pitch Wheel Range - Maximum Amount of Pitch Bend (12 - one octave)"},
        {"PitchS4", "PitchAftertouch", "Aftert.", "Aftertouch Affect on Pitch"},
        {"PitchS5", "PitchLfoDepth", "LFO", "Pitch LFO Depth"},
        {"PitchS6", "PitchEnvDepth", "Env", "Pitch Envelope Depth"},
    };
    int r = 2;
    for (const auto& b : boxes) {
      g->addWidget(caption(f, b.caption), r, 2, Qt::AlignRight);
      g->addWidget(valueControl(f, b.name, b.field, Kind::Box, b.tip).value, r, 3);
      ++r;
    }
    top->addWidget(f);
  }
  {
    QGridLayout* g = nullptr;
    QFrame* f = section("FILTER", g);
    Control& freq = valueControl(f, "FilterV0", "FilterFreq", Kind::VSlider, "Filter Cutoff Frequency");
    Control& vel = valueControl(f, "FilterV1", "FilterVelocity", Kind::VSlider, "Velocity Affect on Filter");
    g->addWidget(caption(f, "Freq"), 0, 0);
    g->addWidget(caption(f, "Vel"), 0, 1);
    g->addWidget(freq.value, 1, 0, 5, 1, Qt::AlignHCenter);
    g->addWidget(vel.value, 1, 1, 5, 1, Qt::AlignHCenter);
    g->addWidget(freq.label, 6, 0);
    g->addWidget(vel.label, 6, 1);
    Control& kt = toggleControl(f, "FilterP", "FilterKeyTrack", kGreen, "Filter Keyboard Tracking ON/OFF");
    g->addWidget(caption(f, "Key Track"), 0, 2, Qt::AlignRight);
    g->addWidget(kt.led, 0, 3, Qt::AlignLeft);
    const struct {
      const char* name;
      const char* field;
      const char* caption;
      const char* tip;
    } boxes[] = {
        {"FilterS2", "FilterModWheel", "Wheel", "Modulation Wheel Affect on Filter"},
        {"FilterS3", "FilterAftertouch", "Aftert.", "Aftertouch Affect on Filter"},
        {"FilterS4", "FilterLfoDepth", "LFO", "Filter LFO Depth"},
        {"FilterS5", "FilterEnvDepth", "Env", "Filter Envelope Depth"},
    };
    int r = 2;
    for (const auto& b : boxes) {
      g->addWidget(caption(f, b.caption), r, 2, Qt::AlignRight);
      g->addWidget(valueControl(f, b.name, b.field, Kind::Box, b.tip).value, r, 3);
      ++r;
    }
    top->addWidget(f);
  }
  {
    QGridLayout* g = nullptr;
    QFrame* f = section("RANGE", g);
    Control& curve = listControl(f, "AmpRangL", "AmpVelCurve", kAmpVelCurveNames, "Amplifier Velocity Curve");
    ampcur_ = new ClickPanel(f);
    ampcur_->setObjectName("ampcur");
    ampcur_->setText(QString::fromUtf8("\u25B6"));
    ampcur_->setToolTip("Click to select the next Velocity Curve");
    connect(ampcur_, &ClickPanel::clicked, this, [this] { ampCurveClicked(); });
    g->addWidget(caption(f, "Velocity Curve"), 0, 0, 1, 2);
    g->addWidget(curve.listLabel, 1, 0);
    g->addWidget(ampcur_, 1, 1);
    g->addWidget(caption(f, "Aftert."), 2, 0, Qt::AlignRight);
    g->addWidget(valueControl(f, "AmpRang1", "AmpAftertouch", Kind::Box, "Aftertouch Affect on Amplitude").value,
                 2, 1);
    g->addWidget(caption(f, "LFO"), 3, 0, Qt::AlignRight);
    g->addWidget(valueControl(f, "AmpRang2", "AmpLfoDepth", Kind::Box, "Amplitude LFO Depth").value, 3, 1);
    top->addWidget(f);
  }
  // --- the three LFO columns -------------------------------------------------------------
  {
    QGridLayout* g = nullptr;
    QFrame* f = section("LFO", g);
    const char* rows[] = {"Wave", "Speed", "Delay", "Trigger", "Level", "Wheel", "Aftert."};
    for (int r = 0; r < 7; ++r) g->addWidget(caption(f, rows[r]), r + 1, 0, Qt::AlignRight);
    const char* names[3] = {"LfoPit", "LfoFil", "LfoAmp"};
    const char* heads[3] = {"PITCH", "FILTER", "AMP"};
    for (int k = 0; k < 3; ++k) {
      const QString n = names[k];
      // LFO k's fields are named "Lfo[k].<member>", for example "Lfo[1].Speed" for the filter
      // LFO's speed.
      const QString field = QString("Lfo[%1].").arg(k);
      auto fieldName = [&](const char* member) { return (field + member).toStdString(); };
      auto* head = new QLabel(heads[k], f);
      head->setProperty("role", "title");
      head->setAlignment(Qt::AlignCenter);
      g->addWidget(head, 0, k + 1);
      // These strings must stay alive while their c_str() pointers are passed to the helpers
      // below.
      const std::string wave = fieldName("Wave"), speed = fieldName("Speed"), delay = fieldName("Delay"),
                        trig = fieldName("Trigger"), level = fieldName("Level"), wheel = fieldName("ModWheel"),
                        after = fieldName("Aftertouch");
      const QByteArray tipBase = QByteArray(kLfoPrefix[k]) + " LFO ";
      g->addWidget(listControl(f, (n + "0").toLatin1().constData(), wave.c_str(), kLfoWaveNames,
                               (tipBase + "Wave Shape").constData())
                       .listLabel,
                   1, k + 1);
      g->addWidget(
          valueControl(f, (n + "S1").toLatin1().constData(), speed.c_str(), Kind::Box, (tipBase + "Speed").constData())
              .value,
          2, k + 1);
      g->addWidget(
          valueControl(f, (n + "S2").toLatin1().constData(), delay.c_str(), Kind::Box, (tipBase + "Delay").constData())
              .value,
          3, k + 1);
      g->addWidget(listControl(f, (n + "3").toLatin1().constData(), trig.c_str(), kLfoTriggerNames,
                               (tipBase + "Trigger").constData())
                       .listLabel,
                   4, k + 1);
      Control& lv = valueControl(f, (n + "V").toLatin1().constData(), level.c_str(), Kind::HSlider,
                                 (tipBase + "Level").constData());
      auto* lvRow = new QHBoxLayout;
      lvRow->addWidget(lv.value, 1);
      lvRow->addWidget(lv.label);
      g->addLayout(lvRow, 5, k + 1);
      g->addWidget(valueControl(f, (n + "S5").toLatin1().constData(), wheel.c_str(), Kind::Box,
                                (tipBase + "Modulation Wheel Amount").constData())
                       .value,
                   6, k + 1);
      g->addWidget(valueControl(f, (n + "S6").toLatin1().constData(), after.c_str(), Kind::Box,
                                (tipBase + "Aftertouch Amount").constData())
                       .value,
                   7, k + 1);
    }
    top->addWidget(f, 1);
  }
  outer->addLayout(top);

  // --- the three envelopes and the tracking generator ------------------------------------
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(6);
  const char* prefixes[3] = {"PitchE", "FiltE", "AmpE"};
  const char* envNames[3] = {"PitEnv", "FiltEnv", "AmpEnv"};
  for (int k = 0; k < 3; ++k) {
    QGridLayout* g = nullptr;
    QFrame* f = section(kEnvCaption[k], g);
    const QString p = prefixes[k];
    const QString e = envNames[k];
    const QString field = QString("Env[%1].").arg(k);
    auto fieldName = [&](const char* member) { return (field + member).toStdString(); };
    const QByteArray tipBase = QByteArray(kLfoPrefix[k]) + " Envelope ";
    env_[static_cast<std::size_t>(k)] = new EnvelopePicture(f);
    env_[static_cast<std::size_t>(k)]->setObjectName(k == 0 ? "envp" : k == 1 ? "envf" : "enva");
    env_[static_cast<std::size_t>(k)]->setToolTip("Click to open the Envelope Editor");
    connect(env_[static_cast<std::size_t>(k)], &EnvelopePicture::clicked, this, [this, k] {
      if (openers_.envelopeEditor) openers_.envelopeEditor(sound_, k);
    });
    g->addWidget(env_[static_cast<std::size_t>(k)], 0, 0, 1, 4);
    // Times as horizontal sliders, the sustain level as a vertical one.
    const struct {
      const char* member;
      const char* caption;
      // Slot 3 is skipped because the sustain slider is named with Z rather than S3.
      int control;  // index in the names: PitchES0 .. PitchES5 (sustain is PitchEZ)
    } times[] = {{"Delay", "Delay", 0}, {"Attack", "Attack", 1}, {"Decay", "Decay", 2},
                 {"SustainDecay", "S.Decay", 4}, {"Release", "Release", 5}};
    int r = 1;
    for (const auto& t : times) {
      const std::string fn = fieldName(t.member);
      Control& c = valueControl(f, (p + "S" + QString::number(t.control)).toLatin1().constData(), fn.c_str(),
                                Kind::HSlider, (tipBase + t.member).constData());
      c.envelope = k;
      g->addWidget(caption(f, t.caption), r, 0, Qt::AlignRight);
      g->addWidget(c.value, r, 1);
      g->addWidget(c.label, r, 2);
      ++r;
    }
    const std::string sus = fieldName("Sustain");
    Control& s = valueControl(f, (p + "Z").toLatin1().constData(), sus.c_str(), Kind::VSlider,
                              (tipBase + "Sustain Level").constData());
    s.envelope = k;
    auto* susCol = new QVBoxLayout;
    susCol->addWidget(caption(f, "Sust"));
    susCol->addWidget(s.value, 1, Qt::AlignHCenter);
    susCol->addWidget(s.label);
    g->addLayout(susCol, 1, 3, 5, 1);
    // Level, velocity, trigger and the two switches.
    auto* more = new QGridLayout;
    more->setHorizontalSpacing(6);
    const std::string lvl = fieldName("Level");
    Control& level = valueControl(f, (e + "V0").toLatin1().constData(), lvl.c_str(), Kind::HSlider,
                                  (tipBase + "Level").constData());
    more->addWidget(caption(f, "Level"), 0, 0, Qt::AlignRight);
    more->addWidget(level.value, 0, 1, 1, 3);
    more->addWidget(level.label, 0, 4);
    // Only the pitch and filter envelopes (k 0 and 1) have a velocity amount.
    if (k < 2) {
      const std::string v = fieldName("Velocity");
      more->addWidget(caption(f, "Vel"), 1, 0, Qt::AlignRight);
      more->addWidget(valueControl(f, (e + "Z").toLatin1().constData(), v.c_str(), Kind::Box,
                                   (tipBase + "Velocity Amount").constData())
                          .value,
                      1, 1);
    }
    const std::string tr = fieldName("Trigger");
    more->addWidget(listControl(f, ("EnvTr" + QString::number(k)).toLatin1().constData(), tr.c_str(),
                                kEnvTriggerNames, (tipBase + "Trigger").constData())
                        .listLabel,
                    1, 2, 1, 3);
    const std::string tt = fieldName("TimeTrack"), sp = fieldName("SustainPedal");
    more->addWidget(caption(f, "Time Track"), 2, 0, 1, 2, Qt::AlignRight);
    more->addWidget(toggleControl(f, (e + "T").toLatin1().constData(), tt.c_str(), kYellow,
                                  "Keyboard Tracking of the Envelope Times ON/OFF")
                        .led,
                    2, 2);
    more->addWidget(caption(f, "Sus Pedal"), 2, 3, Qt::AlignRight);
    more->addWidget(
        toggleControl(f, (e + "S").toLatin1().constData(), sp.c_str(), kRed, "Sustain Pedal Affect on Envelope.")
            .led,
        2, 4);
    g->addLayout(more, 6, 0, 1, 4);
    bottom->addWidget(f, 1);
  }
  {
    QGridLayout* g = nullptr;
    QFrame* f = section("TRACKING", g);
    Control& input = listControl(f, "GenPoint", "TrackInput", kTrackInputNames, "Tracking Generator Input");
    g->addWidget(caption(f, "Input"), 0, 0, Qt::AlignRight);
    g->addWidget(input.listLabel, 0, 1);
    points_ = new TrackPicture(f);
    points_->setObjectName("points");
    connect(points_, &TrackPicture::clicked, this, [this] {
      if (openers_.trackGenerator) openers_.trackGenerator(sound_);
    });
    g->addWidget(points_, 1, 0, 1, 2);
    bottom->addWidget(f);
  }
  outer->addLayout(bottom, 1);

  // --- the bottom bar ----------------------------------------------------------------------
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("Sound Enable:", this));
  // One LED per sound, each switching that sound's Enabled field even though the window edits only
  // sound_.
  for (int s = 0; s < kSoundCount; ++s) {
    auto* led = new FieldLed(kRed, this);
    led->setObjectName(QString("sndenb%1").arg(s));
    led->setToolTip(QString("Sound %1 Enable ON/OFF").arg(s + 1));
    sndenb_[static_cast<std::size_t>(s)] = led;
    bar->addWidget(led);
    connect(led, &FieldLed::clicked, this, [this, s] { enableClicked(s); });
  }
  bar->addStretch(1);
  modulation_ = new QPushButton("Modulation", this);
  modulation_->setObjectName("modulation");
  modulation_->setToolTip("Open the Modulation Matrix of this Sound");
  connect(modulation_, &QPushButton::clicked, this, [this] {
    if (openers_.modulation) openers_.modulation(sound_);
  });
  auto* close = new QPushButton("Close", this);
  close->setObjectName("close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bar->addWidget(modulation_);
  bar->addWidget(close);
  outer->addLayout(bar);
}

// A linear search by row name that returns the first match, or null when no control edits that
// field.
SoundX::Control* SoundX::find(std::string_view field) const {
  for (const auto& c : controls_)
    if (c->row->name == field) return c.get();
  return nullptr;
}

ValueControl* SoundX::valueControl(std::string_view field) const {
  const Control* c = find(field);
  return c ? c->value : nullptr;
}
QLabel* SoundX::valueLabel(std::string_view field) const {
  const Control* c = find(field);
  return c ? c->label : nullptr;
}
ClickPanel* SoundX::listLabel(std::string_view field) const {
  const Control* c = find(field);
  return c ? c->listLabel : nullptr;
}
QListWidget* SoundX::list(std::string_view field) const {
  const Control* c = find(field);
  return c ? c->list : nullptr;
}
FieldLed* SoundX::toggle(std::string_view field) const {
  const Control* c = find(field);
  return c ? c->led : nullptr;
}

void SoundX::setSound(int sound) {
  // Out-of-range sound numbers are ignored, keeping the current sound.
  if (sound < 0 || sound >= kSoundCount) return;
  sound_ = sound;
  Snd_Refresh();
}

void SoundX::updateTitle() {
  const SoundRecord& snd = record();
  QString group, wave;
  // Without name tables, the group and wave parts of the title stay empty.
  if (context_.tables) {
    group = latin1(context_.tables->groupName(snd.WaveGroup)).trimmed();
    wave = latin1(context_.tables->waveName(snd.WaveGroup, snd.WaveNumber)).trimmed();
  }
  setWindowTitle(QString("Sound %1 - %2 / %3").arg(sound_ + 1).arg(group, wave));
}

// Shows one control's value as the record holds it (clamped into the row's range).
void SoundX::showControl(Control& c) {
  // Clamped so that a stored value outside the row's range still puts the control at one of its
  // ends.
  const int field = std::clamp(c.row->get(record()), c.row->min, c.row->max);
  switch (c.kind) {
    case Kind::VSlider:
    case Kind::HSlider:
    case Kind::Box: {
      c.value->setValue(field - c.row->min);
      const QString text = QString::number(c.value->value() + c.row->min);
      if (c.label) c.label->setText(text);
      else static_cast<iScroll*>(c.value)->setCaption(text);
      if (context_.edits)
        if (const auto original = context_.edits->originalValue(EditField::programSound(sound_, *c.row))) {
          c.value->setOrgVal(*original - c.row->min);
          c.value->setMoved(c.value->value() != c.value->OrgVal());
        }
      break;
    }
    case Kind::List: {
      // A value outside the list leaves the label empty.
      const int v = c.row->get(record());
      c.listLabel->setText(v >= 0 && static_cast<std::size_t>(v) < c.names.size()
                               ? latin1(c.names[static_cast<std::size_t>(v)])
                               : QString());
      break;
    }
    case Kind::Toggle: c.led->setLit(c.row->get(record()) != 0); break;
  }
  // An envelope field also redraws its envelope's picture from the whole Env record.
  if (c.envelope >= 0)
    env_[static_cast<std::size_t>(c.envelope)]->setValues(record().Env[c.envelope]);
}

void SoundX::Snd_Refresh() {
  {
    // The scope ends before updateTitle, so only the control filling runs with filling_ raised.
    Filling filling(*this);
    for (auto& c : controls_) showControl(*c);
    for (int k = 0; k < 3; ++k) env_[static_cast<std::size_t>(k)]->setValues(record().Env[k]);
    points_->setPoints(record().TrackPoint);
    // Every sound's enable LED is refreshed, not only this window's sound.
    for (int s = 0; s < kSoundCount; ++s)
      sndenb_[static_cast<std::size_t>(s)]->setLit(context_.state.program.Sound[static_cast<std::size_t>(s)].Enabled !=
                                                   0);
  }
  updateTitle();
}

void SoundX::setField(const SoundField& row, int value, bool force) {
  // Without an edit path, nothing is written.
  if (!context_.edits) return;
  // Makes this window's sound the current one before the edit is sent.
  context_.state.currentSound = sound_;
  // Raises editing_ around the call, so the fieldChanged notification it triggers does not refill
  // the window.
  ++editing_;
  context_.edits->set(EditField::programSound(sound_, row), value, force);
  --editing_;
}

void SoundX::valueChanged(Control& c, int value) {
  // Changes made while controls are being filled are not sent back as edits.
  if (filling_ > 0) return;
  setField(*c.row, value + c.row->min);
  // Shows the value the record now holds, under Filling so that setting the control does not send
  // it again.
  Filling filling(*this);
  showControl(c);
}

void SoundX::openList(std::string_view field) {
  Control* c = find(field);
  // No list opens while the window is being filled.
  if (!c || !c->list || filling_ > 0) return;
  {
    // The current row is set under Filling, so any handler it reaches sees filling_ above zero and
    // sends nothing.
    Filling positioning(*this);
    c->list->setCurrentRow(c->row->get(record()));
  }
  // Puts the popup under the label's bottom-left corner, in screen coordinates.
  c->list->move(c->listLabel->mapToGlobal(QPoint(0, c->listLabel->height())));
  c->list->show();
  c->list->setFocus();
}

void SoundX::chooseFromList(std::string_view field, int index) {
  Control* c = find(field);
  // An index outside the list's rows is ignored and the list stays open.
  if (!c || !c->list || filling_ > 0 || index < 0 || index >= c->list->count()) return;
  c->list->hide();
  // Sent with force set to true; the list row is the stored value itself, without the row-minimum
  // offset used by the value controls.
  setField(*c->row, index, true);
  Filling filling(*this);
  showControl(*c);
}

void SoundX::toggleClicked(std::string_view field) {
  Control* c = find(field);
  if (!c || filling_ > 0) return;
  // Any non-zero value is treated as on and becomes 0; zero becomes 1.
  setField(*c->row, c->row->get(record()) ? 0 : 1);
  Filling filling(*this);
  showControl(*c);
}

void SoundX::ampCurveClicked() {
  Control* c = find("AmpVelCurve");
  if (!c || filling_ > 0) return;
  // After the last curve comes the first.
  const int now = c->row->get(record());
  // With a row of 0..3, 1 steps to 2 and 3 wraps to 0; a stored value outside the range also
  // restarts at min.
  setField(*c->row, now >= c->row->min && now < c->row->max ? now + 1 : c->row->min);
  Filling filling(*this);
  showControl(*c);
}

// The enable switch of any of the four sounds; the drum-sound row of a drum
// sound (function 9 instead of 16) is the edit path's choice.
void SoundX::enableClicked(int s) {
  if (filling_ > 0 || s < 0 || s >= kSoundCount || !context_.edits) return;
  const SoundField* row = findKeyboardField("Enabled");
  const SoundRecord& snd = context_.state.program.Sound[static_cast<std::size_t>(s)];
  ++editing_;
  // snd refers to the live record, so the LED below reads Enabled as it stands after the edit
  // call.
  context_.edits->set(EditField::programSound(s, *row), snd.Enabled ? 0 : 1);
  --editing_;
  sndenb_[static_cast<std::size_t>(s)]->setLit(snd.Enabled != 0);
}

void SoundX::fieldChanged(const EditField& f, int) {
  // Own edits already show; an undo, a redo or another window's edit refills.
  if (editing_ || f.record != EditRecord::Program) return;
  Snd_Refresh();
}

void SoundX::recordChanged(EditRecord r) {
  if (r == EditRecord::Program) Snd_Refresh();
}

void SoundX::programReceived(const std::string&) { Snd_Refresh(); }

void SoundX::changeEvent(QEvent* e) {
  // Activation refills the window and makes its sound the current one.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    // Set before the refill, so the sound this window shows becomes the current sound.
    context_.state.currentSound = sound_;
    Snd_Refresh();
  }
  QWidget::changeEvent(e);
}

int SoundX::panelAt(QWidget* widget) const {
  static const char* const kLfoNames[3] = {"LfoPit", "LfoFil", "LfoAmp"};
  // Walks up from the clicked widget to this window. An LFO column name gives 6..8; otherwise the
  // first ancestor with a "panel" property decides, so LFO captions give 6. A null widget gives
  // -1.
  for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    for (int k = 0; k < 3; ++k)
      if (w->objectName().startsWith(kLfoNames[k])) return 6 + k;
    const QVariant panel = w->property("panel");
    if (panel.isValid()) return panel.toInt();
  }
  return -1;
}

void SoundX::contextMenuEvent(QContextMenuEvent* e) {
  if (!openers_.soundMenu) {
    QWidget::contextMenuEvent(e);
    return;
  }
  // childAt returns null over the window's own background, and panelAt then gives -1.
  openers_.soundMenu(*this, panelAt(childAt(e->pos())), e->globalPos());
  e->accept();
}

bool SoundX::eventFilter(QObject* watched, QEvent* event) {
  // A right click on an open list closes it.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (auto& c : controls_)
      if (c->list && watched == c->list->viewport()) {
        c->list->hide();
        // The click is consumed so that it does not reach the list as well.
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vantor
