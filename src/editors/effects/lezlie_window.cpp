/*
 * Builds the "Lezlie and Overdrive" window from a fixed table of control specs, each tied by row
 * name to a configuration-4 effect row, and fills the controls from the shared effects record.
 * Each spec becomes either a combo box or a slider with a clickable value label, placed in one of
 * three grids. A user change goes to the owning effects window's satelliteEdit unless the window
 * is filling, and slider gestures bracket their edits with the edit path's beginStep and endStep.
 * fill() reads the record only in configuration 4, under a filling counter, a FillGuard and an
 * EditPath::Filling, so that redrawing sends nothing.
 */
#include "editors/effects/lezlie_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "app/core/app_context.h"
#include "editors/effects/effects_window.h"
#include "editors/program/controls/value_control.h"
#include "midi/edit_path.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

// One control of the table: a non-empty `list` makes a combo box whose item index is the value
// sent; an empty one makes a slider over the row's min..max.
struct ControlSpec {
  int panel;  // 0 " Lezlie", 1 " OverDrive", 2 the bottom rows
  const char* caption;
  const char* objectName;
  const char* rowName;
  std::span<const std::string_view> list;  // empty: a slider
};

// The item index is the value, so choosing "DELAY" sends 1.
const std::string_view kLezlieInput1[] = {"REVERB", "DELAY"};
const std::string_view kOverdriveTypes[] = {"SOFT", "HARD"};
const std::string_view kPitchInput2[] = {"SEND 1", "SEND 2", "SEND 3", "SEND 4"};

// Table order is grid order: each panel numbers its rows in the order they appear here, so panel 0
// gets rows 0..6. A row name that rowOf cannot find leaves the control's field null; such a
// control then never sends and fill skips it.
const ControlSpec kControls[] = {
    {0, " Input 1", "lez1", "Lezlie input 1", kLezlieInput1},
    {0, " Input 2", "lez2", "Lezlie input 2", kLezlieInput2Sources},
    {0, " Input Bal", "lez3v", "Lezlie input balance", {}},
    {0, " Speed", "lez4v", "Lezlie speed", {}},
    {0, " Motor", "lez5v", "Lezlie motor", {}},
    {0, " Horn Level", "lez6v", "Lezlie horn level", {}},
    {0, " Lezlie Mix", "lez7v", "Lezlie mix", {}},
    {1, " Type", "lezc", "Overdrive type", kOverdriveTypes},
    {1, " Treshold", "odr3v", "Overdrive threshold", {}},
    {1, " Brightness", "odr4v", "Overdrive brightness", {}},
    // The address the overdrive mix shares with the reverb mix: the instrument
    // changes the reverb mix, and so does this control.
    {1, " OverDr Mix", "odr5v", "Reverb: Reverb Mix", {}},
    {1, " Balance", "odr2v", "Overdrive balance", {}},
    {2, " Pitch IN 2", "pin2", "Pitch input 2", kPitchInput2},
    {2, " Pitch IN Bal", "pbal", "Pitch input balance", {}},
};

// Returns the first configuration-4 row whose name equals `name`, or nullptr when there is none.
const EffectField* rowOf(const char* name) {
  for (const EffectField& f : effectFields(4))
    if (f.name == name) return &f;
  return nullptr;
}

// Matches by address, not by name, so `field` must point into the rows effectFields(4) returns;
// nullptr gives -1. The index found is the position in record.Values.
int indexOf(const EffectField* field) {
  const auto fields = effectFields(4);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (&fields[i] == field) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Speed and motor have two states: 0 is SLOW/OFF and any other value is FAST/ON, so speed 1 shows
// "FAST".
QString LezlieWindow::valueText(const EffectField& row, int value) {
  if (row.name == "Lezlie speed") return value == 0 ? "SLOW" : "FAST";
  if (row.name == "Lezlie motor") return value == 0 ? "OFF" : "ON";
  if (row.name == "Lezlie horn level") return QString::number(value) + " dB";
  return QString::number(value);
}

LezlieWindow::LezlieWindow(AppContext& context, EffectsWindow& owner)
    : QMainWindow(&owner, Qt::Window), context_(context), owner_(owner) {
  setObjectName("Lez");
  setWindowTitle("Lezlie and Overdrive");
  // Without a scheduler there are no timers, and the sliders are not given any.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  QGroupBox* lezlie = new QGroupBox(" Lezlie", central);
  QGroupBox* overdrive = new QGroupBox(" OverDrive", central);
  QWidget* bottom = new QWidget(central);
  QGridLayout* grids[3] = {new QGridLayout(lezlie), new QGridLayout(overdrive), new QGridLayout(bottom)};
  QWidget* parents[3] = {lezlie, overdrive, bottom};
  // The next free grid row of each panel, advanced as its controls are placed.
  int rows[3] = {0, 0, 0};
  for (const ControlSpec& control : kControls) {
    Control c{control.caption, control.objectName, control.rowName};
    c.field = rowOf(control.rowName);
    QWidget* parent = parents[control.panel];
    QGridLayout* grid = grids[control.panel];
    const int r = rows[control.panel]++;
    grid->addWidget(new QLabel(control.caption, parent), r, 0);
    if (!control.list.empty()) {
      c.list = new QComboBox(parent);
      c.list->setObjectName(control.objectName);
      c.list->setAccessibleName(QString(control.caption).trimmed());
      for (auto item : control.list) c.list->addItem(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
      grid->addWidget(c.list, r, 1, 1, 2);
      const EffectField* f = c.field;
      // activated is emitted only on a user's choice, so fill's setCurrentIndex does not send; the
      // filling check guards as well.
      connect(c.list, &QComboBox::activated, this, [this, f](int i) {
        if (filling_ > 0 || !f) return;
        owner_.satelliteEdit(*f, i);
      });
    } else {
      c.slider = new iScrollSiderH(parent);
      c.slider->setObjectName(control.objectName);
      c.slider->setAccessibleName(QString(control.caption).trimmed());
      if (c.field) {
        c.slider->setMin(c.field->min);
        c.slider->setMax(c.field->max);
      }
      if (timers_) c.slider->Set_me(timers_.get());
      c.label = new EffectValueLabel(parent);
      // Wide enough for "-99 dB", so the label keeps its width as the text changes.
      c.label->setMinimumWidth(c.label->fontMetrics().horizontalAdvance("-99 dB") + 10);
      // Shows the text for 0 until fill sets the real value.
      c.label->setText(c.field ? valueText(*c.field, 0) : "0");
      if (std::strcmp(control.objectName, "odr5v") == 0)
        c.slider->setToolTip("The instrument takes this control's message (function 5, page 0, pot 0) as "
                             "the reverb mix: this control and the reverb's Reverb Mix are one value");
      grid->addWidget(c.label, r, 1);
      grid->addWidget(c.slider, r, 2);
      grid->setColumnStretch(2, 1);
      const EffectField* f = c.field;
      EffectValueLabel* label = c.label;
      iScrollSiderH* slider = c.slider;
      // The label follows even while filling, so fill's setValue keeps it in step; only the send
      // is suppressed.
      connect(slider, &ValueControl::Change, this, [this, f, label](int v) {
        if (!f) return;
        label->setText(valueText(*f, v));
        if (filling_ > 0) return;
        owner_.satelliteEdit(*f, v);
      });
      connect(slider, &ValueControl::gestureStarted, this, [this] {
        if (context_.edits) context_.edits->beginStep();
      });
      connect(slider, &ValueControl::gestureEnded, this, [this] {
        if (context_.edits) context_.edits->endStep();
      });
      // A click on the label steps the slider; the Change this emits then sends like a drag.
      connect(label, &EffectValueLabel::clicked, this, [slider] { Cycle_Value(*slider); });
    }
    controls_.push_back(c);
  }
  outer->addWidget(lezlie);
  outer->addWidget(overdrive);
  outer->addWidget(bottom);
  setCentralWidget(central);
  // Creates the status bar.
  statusBar();
  // Runs after every control exists, so each control can take its value.
  fill();
  // Key presses play notes (the computer-keyboard note player).
  tools::installNotePlayer(this);
}

LezlieWindow::~LezlieWindow() = default;

const LezlieWindow::Control* LezlieWindow::control(const char* objectName) const {
  for (const Control& c : controls_)
    if (std::strcmp(c.objectName, objectName) == 0) return &c;
  return nullptr;
}

void LezlieWindow::fill() {
  const EffectRecord& record = context_.state.effects;
  // In other configurations the values belong to other rows, so every control is left as it is.
  if (record.Configuration != 4) return;
  ++filling_;
  FillGuard guard(this);
  std::optional<EditPath::Filling> edits;
  if (context_.edits) edits.emplace(*context_.edits);
  for (Control& c : controls_) {
    const int index = indexOf(c.field);
    if (index < 0) continue;
    const int v = record.Values[static_cast<std::size_t>(index)];
    if (c.list) {
      // A value the control cannot take leaves it unchanged: 2 on a two-item list does nothing.
      if (v >= 0 && v < c.list->count()) c.list->setCurrentIndex(v);
    } else if (v >= c.field->min && v <= c.field->max) {
      c.slider->setValue(v);
      c.label->setText(valueText(*c.field, v));
    }
  }
  --filling_;
}

}  // namespace vantor
