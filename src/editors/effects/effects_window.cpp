/*
 * Edits the shared effects record through the edit path and draws it as pitch, delay, reverb and
 * equalizer blocks plus a modulation panel. The rows shown depend on the record's configuration
 * and the chosen bus; they come from effectFields and are rebuilt by showBus and buildBlock, and
 * each slider's change goes through editField to the edit path. The window listens to edits and
 * transfers and redraws through Show_Effect. While a Filling guard lives, widget handlers make no
 * edits, so setting widgets in code never sends anything. Value labels and captions are worked out
 * from the field names.
 */
#include "editors/effects/effects_window.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/write_dialog.h"
#include "editors/effects/copy_effect_window.h"
#include "editors/effects/lezlie_window.h"
#include "editors/program/controls/value_control.h"
#include "library/file_formats.h"
#include "library/ui/effect_clipboard.h"
#include "library/ui/file_commands.h"
#include "midi/transfer_records.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {


// Each byte becomes one character, so stored names with bytes above 127 keep their full length.
QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Type rows get no slider: the block's type combo shows and edits them.
bool isTypeRow(const EffectField& f) {
  return f.name == "Pitch type" || f.name == "Delay type" || f.name == "Reverb type";
}
// Input rows are drawn with the reverb's two input combos instead of sliders.
bool isInputRow(const EffectField& f) {
  return f.name == "Reverb input 1 source" || f.name == "Reverb input 2 source";
}
// Any block other than pitch or delay gets the reverb's name; callers pass only blocks that have a
// type combo.
std::string_view typeRowName(EffectBlock block) {
  switch (block) {
    case EffectBlock::Pitch: return "Pitch type";
    case EffectBlock::Delay: return "Delay type";
    default: return "Reverb type";
  }
}

// The place of a row in its block, as the blocks number their rows.
int rowRank(const EffectField& f) {
  struct Rank {
    std::string_view caption;
    int rank;
  };
  static const Rank kRanks[] = {
      {"Speed", 1},        {"Lezl Speed", 1},  {"Shape", 2},        {"Detune", 2},      {"Resn Tune", 2},
      {"Lezl Motor", 2},   {"Depth", 3},       {"Resn Decay", 3},   {"Lezl Horn", 3},   {"Feedback", 4},
      {"Input Level", 4},  {"Pitch Mix", 5},   {"Lezlie Mix", 5},   {"Delay", 1},       {"L Delay", 1},
      {"R Delay", 2},      {"Input", 3},       {"Input 2", 3},      {"L Feedback", 4},  {"R Feedback", 5},
      {"Input Bal", 6},    {"Delay Mix", 7},   {"Balance", 3},      {"PreDelay", 5},    {"Input Premix", 6},
      {"Input Filter", 7}, {"Decay Time", 8},  {"Diffusion", 9},    {"Density", 10},    {"Low Decay", 11},
      {"High Decay", 12},  {"Reverb Mix", 13},
  };
  // The caption is the part after "Block: ", so "Delay: L Feedback" ranks 4. A caption not in the
  // table ranks 20, which places it after all known ones.
  const auto colon = f.name.find(": ");
  const std::string_view caption = colon == std::string_view::npos ? f.name : f.name.substr(colon + 2);
  // "Input Level" is row 4 of both pitch (configuration 2's pitch block) and reverb.
  for (const auto& r : kRanks)
    if (r.caption == caption) return r.rank;
  return 20;
}

// These rows are shown in milliseconds.
bool isDelayTime(const EffectField& f) {
  return f.name == "Delay: Delay" || f.name == "Delay: L Delay" || f.name == "Delay: R Delay" ||
         f.name == "Reverb: PreDelay";
}

}  // namespace

// ------------------------------------------------------------ value labels

EffectValueLabel::EffectValueLabel(QWidget* parent) : QLabel(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Click: minimum, middle, maximum"));
}

void EffectValueLabel::mouseReleaseEvent(QMouseEvent* e) {
  // Emitted only for a left-button release inside the label, so pressing and dragging off it does
  // nothing.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(e);
}

// Unit text follows the field name: an EQ gain of 3 shows "3 dB", a Lezl Horn of 3 shows "3dB"
// with no space, a delay time of 250 shows "250 ms".
QString effectValueText(const EffectField& row, int value) {
  if (row.name == "EQ low frequency") return QString::fromStdString(eqLowFrequencyText(value));
  if (row.name == "EQ high frequency") return QString::fromStdString(eqHighFrequencyText(value));
  if (row.name == "EQ low gain" || row.name == "EQ high gain") return QString::number(value) + " dB";
  if (row.name == "Pitch: Lezl Horn") return QString::number(value) + "dB";
  if (isDelayTime(row)) return QString::number(value) + " ms";
  return QString::number(value);
}

// Captions start with a space; "Reverb: Decay Time" becomes " Decay Time". row() matches on this
// exact text, leading space included.
QString effectRowCaption(const EffectField& row) {
  if (row.name == "EQ low frequency") return QStringLiteral(" Low Freq");
  if (row.name == "EQ low gain") return QStringLiteral(" Low Gain");
  if (row.name == "EQ high frequency") return QStringLiteral(" High Freq");
  if (row.name == "EQ high gain") return QStringLiteral(" High Gain");
  const auto colon = row.name.find(": ");
  return " " + latin1(colon == std::string_view::npos ? row.name : row.name.substr(colon + 2));
}

// ------------------------------------------------------------ EffectsWindow

// Scoped: while it lives the window is being filled and nothing is sent.
class EffectsWindow::Filling {
 public:
  // filling_ is a count, so guards can nest and filling() stays true until the last one ends. The
  // edit path's own fill scope is joined only when an edit path exists.
  explicit Filling(EffectsWindow& w) : window_(w), guard_(&w) {
    ++window_.filling_;
    if (w.context_.edits) edits_.emplace(*w.context_.edits);
  }
  ~Filling() { --window_.filling_; }
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  EffectsWindow& window_;
  FillGuard guard_;
  std::optional<EditPath::Filling> edits_;
};

EffectsWindow::EffectsWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), record_(context.state.effects) {
  setObjectName("fxf");
  // Slider timers exist only with a scheduler; without one the sliders get none.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  build();
  buildMenus();
  // Registered here and removed in the destructor, so notifications never reach a destroyed
  // window.
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);
  updateCaption();
  // With no dump held yet this hides every block and leaves only the top row.
  Show_Effect();
  // Key presses play notes (the computer-keyboard note player).
  tools::installNotePlayer(this);
}

EffectsWindow::~EffectsWindow() {
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

void EffectsWindow::build() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);

  auto* top = new QHBoxLayout;
  conf_ = new QComboBox(central);
  conf_->setObjectName("Conf");
  conf_->setAccessibleName("Configuration");
  conf_->setToolTip("Effect configuration");
  // A combo index is the configuration number, which configurationChosen passes straight to the
  // edit.
  for (auto name : kEffectConfigurationNames) conf_->addItem(latin1(name));
  top->addWidget(conf_);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString("Bus %1").arg(i + 1), central);
    b->setObjectName(QString("Scom%1").arg(i + 1));
    b->setCheckable(true);
    b->setToolTip(QString("Show the blocks of effect bus %1").arg(i + 1));
    connect(b, &QPushButton::clicked, this, [this, i] { selectBus(i); });
    busButtons_[static_cast<std::size_t>(i)] = b;
    top->addWidget(b);
  }
  top->addStretch(1);
  lezOver_ = new QPushButton("Lezlie and Overdrive", central);
  lezOver_->setObjectName("LezOver");
  connect(lezOver_, &QPushButton::clicked, this, [this] { openLezlie(); });
  top->addWidget(lezOver_);
  refresh_ = new QPushButton("Refresh", central);
  refresh_->setObjectName("Command1");
  refresh_->setDefault(true);
  connect(refresh_, &QPushButton::clicked, this, [this] { refresh(); });
  top->addWidget(refresh_);
  outer->addLayout(top);
  // activated fires only on user choice, not on setCurrentIndex, so redraws do not edit the
  // record.
  connect(conf_, &QComboBox::activated, this, [this](int i) { configurationChosen(i); });

  auto* blocks = new QGridLayout;
  const struct {
    EffectBlock block;
    const char* title;
    const char* name;
    const char* typeName;
    int row, column;
  } kBlocks[] = {
      {EffectBlock::Pitch, "Pitch", "Pitch", "Pit1", 0, 0},
      {EffectBlock::Delay, "Delay", "Delay", "Del1", 1, 0},
      {EffectBlock::Reverb, "Reverb", "Reverb", "Rev1", 0, 1},
      {EffectBlock::Eq, "Equalizer", "Equalizer", nullptr, 0, 2},
  };
  // blocks_ ends up ordered pitch, delay, reverb, equalizer; the reverb spans two grid rows beside
  // pitch and delay.
  for (const auto& k : kBlocks) {
    Block b;
    b.block = k.block;
    b.box = new QGroupBox(k.title, central);
    b.box->setObjectName(k.name);
    auto* v = new QVBoxLayout(b.box);
    if (k.typeName) {
      b.types = new QComboBox(b.box);
      b.types->setObjectName(k.typeName);
      b.types->setAccessibleName(QString("%1 type").arg(k.title));
      v->addWidget(b.types);
      const EffectBlock block = k.block;
      connect(b.types, &QComboBox::activated, this, [this, block](int i) { typeChosen(block, i); });
    }
    b.grid = new QGridLayout;
    b.grid->setColumnStretch(1, 1);
    v->addLayout(b.grid);
    v->addStretch(1);
    blocks->addWidget(b.box, k.row, k.column, k.block == EffectBlock::Reverb ? 2 : 1, 1);
    blocks_.push_back(b);
  }
  // The reverb's input selectors live in its grid's first two rows.
  Block& reverb = blockOf(EffectBlock::Reverb);
  // The input combos are made once and reused; buildBlock hides them on a rebuild but never
  // deletes them.
  inco1_ = new QComboBox(reverb.box);
  inco1_->setObjectName("Inco1");
  inco1_->setAccessibleName("Reverb input 1");
  inco2_ = new QComboBox(reverb.box);
  inco2_->setObjectName("Inco2");
  inco2_->setAccessibleName("Reverb input 2");
  connect(inco1_, &QComboBox::activated, this, [this](int i) { inputChosen(1, i); });
  connect(inco2_, &QComboBox::activated, this, [this](int i) { inputChosen(2, i); });
  blocks->setColumnStretch(0, 1);
  blocks->setColumnStretch(1, 1);
  blocks->setColumnStretch(2, 1);
  outer->addLayout(blocks, 1);

  modBox_ = new QGroupBox("Modulation", central);
  modBox_->setObjectName("Modulat");
  auto* mg = new QGridLayout(modBox_);
  for (int r = 0; r < 2; ++r) {
    const auto i = static_cast<std::size_t>(r);
    mg->addWidget(new QLabel(QString("OSrc %1").arg(r + 1), modBox_), r, 0);
    modSource_[i] = new QComboBox(modBox_);
    modSource_[i]->setObjectName(QString("MSor%1").arg(r + 1));
    modSource_[i]->setAccessibleName(QString("Modulation %1 source").arg(r + 1));
    for (auto s : kEffectModSources) modSource_[i]->addItem(latin1(s));
    modDest_[i] = new QComboBox(modBox_);
    modDest_[i]->setObjectName(QString("MDes%1").arg(r + 1));
    modDest_[i]->setAccessibleName(QString("Modulation %1 destination").arg(r + 1));
    modDest_[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    modDest_[i]->setMinimumContentsLength(11);
    // The range -99..99 matches the check fillModulation makes before showing a stored level.
    modLevel_[i] = new iScrollSiderH(modBox_);
    modLevel_[i]->setObjectName(QString("Mlev%1").arg(r + 1));
    modLevel_[i]->setAccessibleName(QString("Modulation %1 level").arg(r + 1));
    modLevel_[i]->setMin(-99);
    modLevel_[i]->setMax(99);
    if (timers_) modLevel_[i]->Set_me(timers_.get());
    auto* levelLabel = new EffectValueLabel(modBox_);
    modLevelLabel_[i] = levelLabel;
    modLevelLabel_[i]->setObjectName(QString("FXml%1").arg(r + 1));
    modLevelLabel_[i]->setMinimumWidth(modLevelLabel_[i]->fontMetrics().horizontalAdvance("-99 ms") + 8);
    mg->addWidget(modSource_[i], r, 1);
    mg->addWidget(modDest_[i], r, 2);
    mg->addWidget(modLevelLabel_[i], r, 3);
    modLevel_[i]->setMinimumWidth(160);
    mg->addWidget(modLevel_[i], r, 4);
    mg->setColumnStretch(5, 1);
    connect(modSource_[i], &QComboBox::activated, this, [this, r](int v) { modChosen(r, 0, v); });
    connect(modDest_[i], &QComboBox::activated, this, [this, r](int v) { modChosen(r, 1, v); });
    // The label follows every change, but modChosen edits only outside a fill.
    connect(modLevel_[i], &ValueControl::Change, this, [this, r](int v) {
      modLevelLabel_[static_cast<std::size_t>(r)]->setText(QString::number(v));
      modChosen(r, 2, v);
    });
    // A drag is grouped between beginStep and endStep, so its many changes count as one step.
    connect(modLevel_[i], &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(modLevel_[i], &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
    connect(levelLabel, &EffectValueLabel::clicked, this, [this, i] { Cycle_Value(*modLevel_[i]); });
  }
  outer->addWidget(modBox_);
  setCentralWidget(central);
  // Creates the status bar up front so status() always has one.
  statusBar();
}

void EffectsWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("Load Single FX from Disk", this, [this] { loadFxFile(); });
  file->addAction("Save Single FX to Disk", this, [this] { saveFxFile(); });
  file->addSeparator();
  file->addAction("E&xit", this, [this] { close(); });
  QMenu* edit = menuBar()->addMenu("&Edit");
  copyFx_ = edit->addAction("&Copy FX", this, [this] { copyFx(); });
  copyFx_->setObjectName("mnucopyfx");
  pasteFx_ = edit->addAction("&Paste FX", this, [this] { pasteFx(); });
  pasteFx_->setObjectName("mnupastefx");
  // Enabled states and the paste caption are recomputed each time the Edit menu opens.
  connect(edit, &QMenu::aboutToShow, this, [this] { updateCommands(); });
  // updateCommands finds this action by its exact caption, so both must change together.
  edit->addAction("&Initilize FX", this, [this] { initializeFx(); });
  QAction* copyFrom = edit->addAction("&Copy Effect From", this, [this] { copyEffectFrom(); });
  copyFrom->setShortcut(QKeySequence("Ctrl+C"));
  QMenu* midiMenu = menuBar()->addMenu("&Midi");
  midiMenu->addAction("Refresh FX Data", this, [this] { refresh(); });
  midiMenu->addAction("&Write FX to QS", this, [this] { writeFx(); });
  // Stays disabled until setFxLibrary supplies a callback.
  fxLibrary_ = menuBar()->addAction("&FX Library", this, [this] {
    if (openFxLibrary_) openFxLibrary_();
  });
  fxLibrary_->setEnabled(false);
}

void EffectsWindow::setFxLibrary(std::function<void()> open) {
  openFxLibrary_ = std::move(open);
  // An empty callback disables the action again.
  fxLibrary_->setEnabled(static_cast<bool>(openFxLibrary_));
}

// Matches the exact text, ampersands included, on the menu bar and one menu level down; the first
// match wins.
QAction* EffectsWindow::action(const QString& caption) const {
  for (QAction* top : menuBar()->actions()) {
    if (top->text() == caption) return top;
    if (QMenu* m = top->menu())
      for (QAction* a : m->actions())
        if (a->text() == caption) return a;
  }
  return nullptr;
}

EffectsWindow::Block& EffectsWindow::blockOf(EffectBlock block) {
  for (Block& b : blocks_)
    if (b.block == block) return b;
  // A block not in the list gives the first block, pitch.
  return blocks_.front();
}

QGroupBox* EffectsWindow::panel(EffectBlock block) const {
  if (block == EffectBlock::Mod) return modBox_;
  for (const Block& b : blocks_)
    if (b.block == block) return b.box;
  return nullptr;
}

QComboBox* EffectsWindow::typeList(EffectBlock block) const {
  for (const Block& b : blocks_)
    if (b.block == block) return b.types;
  return nullptr;
}

// Caption text includes the leading space that effectRowCaption adds.
const EffectsWindow::Row* EffectsWindow::row(EffectBlock block, const QString& caption) const {
  for (const Row& r : rows_)
    if (r.field->block == block && r.caption->text() == caption) return &r;
  return nullptr;
}

QString EffectsWindow::captionText() const {
  if (context_.state.qsMode != QsMode::Program) return QStringLiteral("Effect Editor - Mix Mode");
  const std::string name = transfer_records::programName(context_.state.currentProgramDump);
  return "Effect Editor - " + latin1(name) + "  FX";
}

void EffectsWindow::updateCaption() { setWindowTitle(captionText()); }

void EffectsWindow::status(const QString& text) { statusBar()->showMessage(text); }

void EffectsWindow::updateCommands() {
  // Saving needs a whole effects dump.
  const bool held = record_.Message.size() == kEffectsDumpLength;
  if (QAction* a = action("Save Single FX to Disk")) a->setEnabled(held);
  const bool transfers = context_.transfers != nullptr;
  for (const char* caption : {"&Initilize FX", "Load Single FX from Disk", "Refresh FX Data", "&Write FX to QS",
                              "&Copy Effect From"})
    if (QAction* a = action(caption)) a->setEnabled(transfers);
  refresh_->setEnabled(transfers);
  copyFx_->setEnabled(transfers);
  // "&Paste FX" names what the clipboard holds and is offered only while it
  // holds a whole effects dump.
  const bool full = files::ui::effectClipboardFull(context_.state);
  pasteFx_->setEnabled(transfers && full);
  pasteFx_->setText(full ? files::ui::effectPasteCaption(context_.state.clipboards.effectName) : QString("&Paste FX"));
}

// ------------------------------------------------------------ reading values

int EffectsWindow::valueOf(const EffectField& field) const {
  // Fields are matched by address, so `field` must come from the same tables. Mod fields come in
  // triples of source, destination and level: index 4 is route 1's destination. Other fields index
  // Values by their place in the current configuration's list; a field from another configuration
  // gives 0.
  if (&field == &effectConfigurationField()) return record_.Configuration;
  const auto mods = effectModFields();
  for (std::size_t i = 0; i < mods.size(); ++i) {
    if (&mods[i] != &field) continue;
    const EffectModRoute& r = record_.ModRoute[i / 3];
    return i % 3 == 0 ? r.Source : i % 3 == 1 ? r.Dest : r.Level;
  }
  const auto fields = effectFields(record_.Configuration);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (&fields[i] == &field) return record_.Values[i];
  return 0;
}

// The first field with this block and name on the current bus, or null when that bus has none.
const EffectField* EffectsWindow::busRow(EffectBlock block, std::string_view name) const {
  for (const EffectField& f : effectFields(record_.Configuration))
    if (f.block == block && f.bus == bus_ && f.name == name) return &f;
  return nullptr;
}

// ------------------------------------------------------------ drawing

void EffectsWindow::Show_Effect() {
  {
    // The guard ends before the Lezlie window is handled and the commands are updated.
    Filling filling(*this);
    const int c = record_.Configuration;
    // Drawing needs a whole dump and a configuration number the name list covers.
    const bool known = record_.Message.size() == kEffectsDumpLength && c >= 0 && c < kEffectConfigurations;
    conf_->setCurrentIndex(known ? c : -1);
    if (!known) {
      // Nothing received yet, or a configuration the lists do not know: no blocks.
      for (Block& b : blocks_) b.box->hide();
      modBox_->hide();
      for (QPushButton* b : busButtons_) b->hide();
      lezOver_->hide();
      rows_.clear();
      // The message appears only when a dump is held, so an empty record hides the blocks
      // silently.
      if (record_.Message.size() == kEffectsDumpLength)
        status(QString("Unknown effect configuration %1").arg(c));
    } else {
      // Configurations 2 and 4 always open on bus 0.
      if (c == 2 || c == 4) bus_ = 0;
      modBox_->show();
      showBus();
    }
  }
  // The Lezlie window belongs to configuration 4 only; in any other configuration it is closed,
  // and when it is still open it is refilled.
  if (lez_ && record_.Configuration != 4) lez_->close();
  if (lez_) lez_->fill();
  updateCommands();
}

void EffectsWindow::configurationStep() {
  // Does the same as Show_Effect's drawing branch after a configuration edit, without checking the
  // dump again.
  if (record_.Configuration != 4 && lez_) lez_->close();
  if (record_.Configuration == 2 || record_.Configuration == 4) bus_ = 0;
  Filling filling(*this);
  showBus();
}

void EffectsWindow::showBus() {
  const auto fields = effectFields(record_.Configuration);
  // A bus with no rows in this configuration has no button.
  for (int b = 0; b < 4; ++b) {
    // A bus counts as used when any field of the configuration sits on it; if the chosen bus is
    // unused, bus 0 is chosen instead.
    const bool used = std::any_of(fields.begin(), fields.end(), [b](const EffectField& f) { return f.bus == b; });
    busButtons_[static_cast<std::size_t>(b)]->setVisible(used);
    if (!used && bus_ == b) bus_ = 0;
  }
  for (int b = 0; b < 4; ++b) busButtons_[static_cast<std::size_t>(b)]->setChecked(b == bus_);
  // Cleared before rebuilding because the rows point at widgets that buildBlock deletes.
  rows_.clear();
  for (Block& b : blocks_) buildBlock(b);
  lezOver_->setVisible(record_.Configuration == 4);
  fillModulation();
}

void EffectsWindow::buildBlock(Block& b) {
  // Old rows go; the input selectors are kept for the reverb.
  while (QLayoutItem* item = b.grid->takeAt(0)) {
    QWidget* w = item->widget();
    if (w && w != inco1_ && w != inco2_) w->deleteLater();
    if (w) w->hide();
    delete item;
  }
  const int configuration = record_.Configuration;
  const auto fields = effectFields(configuration);
  std::vector<const EffectField*> shown;
  bool any = false;
  const EffectField* inputs[2] = {nullptr, nullptr};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const EffectField& f = fields[i];
    // Equalizer rows show only on bus 0, whatever bus the field names.
    const bool mine = b.block == EffectBlock::Eq ? (f.block == EffectBlock::Eq && bus_ == 0)
                                                 : (f.block == b.block && f.bus == bus_);
    if (!mine) continue;
    // Type and input rows count toward showing the block even though they get no slider.
    any = true;
    if (isTypeRow(f)) continue;
    if (isInputRow(f)) {
      inputs[f.name == "Reverb input 1 source" ? 0 : 1] = &f;
      continue;
    }
    // Rows that effectFieldApplies rejects for the record's current values are left out.
    if (!effectFieldApplies(record_, i)) continue;
    shown.push_back(&f);
  }
  // A stable sort keeps the field order among rows of equal rank.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const EffectField* a, const EffectField* c) { return rowRank(*a) < rowRank(*c); });

  if (b.types) {
    b.types->clear();
    auto list = effectTypeList(configuration, bus_, b.block);
    // A reverb with rows but no type list gets a single routing entry; with one entry the combo is
    // disabled below.
    if (list.empty() && b.block == EffectBlock::Reverb && any)
      b.types->addItem(configuration == 1 && bus_ == 3 ? "> To Reverb 3" : "> To Reverb 1");
    for (auto t : list) b.types->addItem(latin1(t));
    const EffectField* typeRow = busRow(b.block, typeRowName(b.block));
    const int t = typeRow ? valueOf(*typeRow) : 0;
    // A stored type outside the list leaves nothing selected.
    b.types->setCurrentIndex(t >= 0 && t < b.types->count() ? t : -1);
    b.types->setEnabled(typeRow != nullptr && b.types->count() > 1);
    any = any || !list.empty();
  }
  b.box->setVisible(any);

  int gridRow = 0;
  if (b.block == EffectBlock::Reverb) {
    // Input 2's choices depend on whether the configuration is 4, so they are refilled each time;
    // input 1's are filled once.
    inco2_->clear();
    if (configuration == 4)
      for (auto s : kReverbInput2SourcesOverdrive) inco2_->addItem(latin1(s));
    else
      for (auto s : kReverbInput2Sources) inco2_->addItem(latin1(s));
    if (inco1_->count() == 0)
      for (auto s : kReverbInput1Sources) inco1_->addItem(latin1(s));
    for (int n = 0; n < 2; ++n) {
      QComboBox* combo = n == 0 ? inco1_ : inco2_;
      if (!inputs[n]) {
        combo->hide();
        continue;
      }
      auto* caption = new QLabel(n == 0 ? " Input 1" : " Input 2", b.box);
      b.grid->addWidget(caption, gridRow, 0);
      b.grid->addWidget(combo, gridRow, 1, 1, 2);
      const int v = valueOf(*inputs[n]);
      combo->setCurrentIndex(v >= 0 && v < combo->count() ? v : -1);
      combo->show();
      ++gridRow;
    }
  }
  for (const EffectField* f : shown) addRow(b, *f, gridRow++);
}

void EffectsWindow::addRow(Block& b, const EffectField& field, int gridRow) {
  Row r;
  r.field = &field;
  r.caption = new QLabel(effectRowCaption(field), b.box);
  r.slider = new iScrollSiderH(b.box);
  r.slider->setAccessibleName(r.caption->text().trimmed());
  r.slider->setMin(field.min);
  r.slider->setMax(field.max);
  if (timers_) r.slider->Set_me(timers_.get());
  r.value = new EffectValueLabel(b.box);
  r.value->setMinimumWidth(r.value->fontMetrics().horizontalAdvance("1199 ms") + 10);
  const int v = valueOf(field);
  // A value outside the row's range shows nothing there.
  if (v >= field.min && v <= field.max) {
    r.slider->setValue(v);
    r.value->setText(effectValueText(field, v));
  }
  if (context_.edits) {
    // Gives the slider the value the edit path first held for this field.
    if (auto original = context_.edits->originalValue(EditField::effectField(field))) r.slider->setOrgVal(*original);
  }
  b.grid->addWidget(r.caption, gridRow, 0);
  b.grid->addWidget(r.value, gridRow, 1);
  b.grid->addWidget(r.slider, gridRow, 2);
  b.grid->setColumnStretch(1, 0);
  b.grid->setColumnStretch(2, 1);
  const EffectField* f = &field;
  iScrollSiderH* slider = r.slider;
  EffectValueLabel* label = r.value;
  // The field pointer stays valid after a rebuild because it points into the field tables, not
  // into rows_.
  connect(slider, &ValueControl::Change, this, [this, f, label](int value) {
    label->setText(effectValueText(*f, value));
    rowChanged(*f, value);
  });
  connect(slider, &ValueControl::gestureStarted, this, [this] {
    if (context_.edits) context_.edits->beginStep();
  });
  connect(slider, &ValueControl::gestureEnded, this, [this] {
    if (context_.edits) context_.edits->endStep();
  });
  connect(label, &EffectValueLabel::clicked, this, [slider] { Cycle_Value(*slider); });
  rows_.push_back(r);
}

void EffectsWindow::fillModulation() {
  const auto dest = effectModDestinations(record_.Configuration);
  for (int r = 0; r < 2; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const EffectModRoute& route = record_.ModRoute[i];
    modDest_[i]->clear();
    for (auto d : dest) modDest_[i]->addItem(latin1(d));
    // A source or destination outside its list shows no selection.
    modSource_[i]->setCurrentIndex(route.Source >= 0 && route.Source < modSource_[i]->count() ? route.Source : -1);
    modDest_[i]->setCurrentIndex(route.Dest >= 0 && route.Dest < modDest_[i]->count() ? route.Dest : -1);
    if (route.Level >= -99 && route.Level <= 99) {
      modLevel_[i]->setValue(route.Level);
      modLevelLabel_[i]->setText(QString::number(route.Level));
    }
  }
}

// ------------------------------------------------------------ user changes

EditOutcome EffectsWindow::editField(const EffectField& field, int value) {
  if (!context_.edits) return EditOutcome::Refused;
  // editing_ lets fieldChanged skip the notification this edit causes.
  ++editing_;
  const EditOutcome outcome = context_.edits->set(EditField::effectField(field), value);
  --editing_;
  // A refusal is explained only when no dump has been received.
  if (outcome == EditOutcome::Refused && record_.Message.size() != kEffectsDumpLength)
    status("No effects received yet - click Refresh");
  return outcome;
}

EditOutcome EffectsWindow::satelliteEdit(const EffectField& field, int value) {
  // The edited value is read back from the record, so a refused or adjusted edit shows what is
  // actually stored; the redraw runs under a guard so it makes no new edit.
  const EditOutcome outcome = editField(field, value);
  Filling filling(*this);
  const int v = valueOf(field);
  for (Row& r : rows_) {
    if (r.field != &field || v < field.min || v > field.max) continue;
    r.slider->setValue(v);
    r.value->setText(effectValueText(field, v));
  }
  return outcome;
}

void EffectsWindow::configurationChosen(int index) {
  if (filling() || index < 0 || index >= kEffectConfigurations) return;
  // A refused choice redraws the whole window, putting the combo back to the stored configuration.
  if (editField(effectConfigurationField(), index) == EditOutcome::Refused) {
    Show_Effect();
    return;
  }
  configurationStep();
}

void EffectsWindow::selectBus(int bus) {
  if (bus < 0 || bus > 3) return;
  bus_ = bus;
  Filling filling(*this);
  showBus();
}

void EffectsWindow::typeChosen(EffectBlock block, int index) {
  if (filling()) return;
  // With no type row on this bus nothing is edited, but the block is still rebuilt.
  if (const EffectField* typeRow = busRow(block, typeRowName(block))) editField(*typeRow, index);
  // The block's rows follow the type (and a refused choice goes back).
  Filling filling(*this);
  // The block's rows go first because buildBlock deletes their widgets.
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [block](const Row& r) { return r.field->block == block; }),
              rows_.end());
  buildBlock(blockOf(block));
}

void EffectsWindow::inputChosen(int n, int index) {
  if (filling()) return;
  if (const EffectField* f = busRow(EffectBlock::Reverb, n == 1 ? "Reverb input 1 source" : "Reverb input 2 source"))
    editField(*f, index);
}

void EffectsWindow::modChosen(int route, int member, int value) {
  if (filling()) return;
  // Fields are indexed route × 3 + member: route 1's level is index 5.
  editField(effectModFields()[static_cast<std::size_t>(route * 3 + member)], value);
}

void EffectsWindow::rowChanged(const EffectField& field, int value) {
  if (filling()) return;
  editField(field, value);
}

// ------------------------------------------------------------ following

void EffectsWindow::fieldChanged(const EditField& field, int) {
  // The window's own edits already show; an undo, a redo or another
  // window's edit redraws it.
  if (editing_ || field.record != EditRecord::Effects) return;
  Show_Effect();
}

void EffectsWindow::recordChanged(EditRecord record) {
  if (record == EditRecord::Effects) Show_Effect();
}

void EffectsWindow::effectsReceived() {
  statusBar()->clearMessage();
  Show_Effect();
}

void EffectsWindow::programReceived(const std::string&) {
  updateCaption();
  if (context_.state.qsMode == QsMode::Program) followEffects();
}

void EffectsWindow::mixReceived(const std::string&) {
  updateCaption();
  if (context_.state.qsMode == QsMode::Mix) followEffects();
}

void EffectsWindow::followEffects() {
  // A new program or mix brings its effects: the window follows while it is
  // shown, asking once the dispatcher that told it has finished.
  if (!isVisible() || !context_.transfers || !context_.scheduler) return;
  // Posting waits for the current dispatch to end; the QPointer skips the request if the window
  // has been destroyed by then.
  context_.scheduler->post([self = QPointer<EffectsWindow>(this)] {
    if (self && self->context_.transfers) self->context_.transfers->Receive_EditEffects();
  });
}

void EffectsWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  updateCaption();
  // Opened with no effects known: ask for them once.
  if (record_.Message.size() != kEffectsDumpLength && !requestedOnOpen_) {
    requestedOnOpen_ = true;
    refresh();
  }
}

// ------------------------------------------------------------ commands

void EffectsWindow::refresh() {
  if (!context_.transfers) return;
  // False means another transfer is running, so nothing was asked.
  if (context_.transfers->Receive_EditEffects())
    status("Asking the instrument for its effects...");
  else
    status("A transfer is running - refresh the effects when it has ended");
}

void EffectsWindow::copyFx() {
  if (!context_.transfers) return;
  // The instrument's effects edit buffer is asked for; its reply becomes the
  // clipboard (effectsCopied) and is put back into the edit buffer.
  context_.state.clipboards.effectName = "FX";
  context_.transfers->requestReply(
      TransferState::CopyingEffects, midi::requestMessage(midi::op::EditEffectsRequest, context_.state.qsMode == QsMode::Program ? 0 : 1));
  status("Copying the effects...");
}

void EffectsWindow::pasteFx() {
  if (!context_.transfers || !files::ui::effectClipboardFull(context_.state)) return;
  if (context_.transfers->Send_EditEffects(context_.state.clipboards.effect)) {
    context_.state.clipboards.effectName = "FX";
    status("Effects pasted");
  }
  updateCommands();
}

void EffectsWindow::effectsCopied(const SysexString& dump) {
  files::ui::copyEffect(context_.state, dump, "FX");
  updateCommands();
}

void EffectsWindow::initializeFx() {
  if (!context_.transfers) return;
  context_.transfers->Send_EditEffects(files::Make_InitFX());
  status("Effects initialized");
}

void EffectsWindow::loadFxFile() {
  if (!context_.transfers) return;
  // Hooks set on the window override the default ones.
  const auto hooks = fileHooks_ ? *fileHooks_ : files::ui::hooksFor(context_, this);
  const auto result = files::ui::Load_FxFile(this, context_, hooks);
  if (result.outcome == files::ui::EffectFileLoad::Refused) {
    if (hooks.inform)
      hooks.inform("\"" + QString::fromStdString(result.path) +
                   "\" is not a single effect (an 83-byte effects dump). Nothing was changed.");
    return;
  }
  // Only a loaded dump is sent; any other outcome changes nothing.
  if (result.outcome == files::ui::EffectFileLoad::Loaded) context_.transfers->Send_EditEffects(result.dump);
}

void EffectsWindow::saveFxFile() {
  // The effects as edited, not only as they were received.
  if (context_.edits) {
    SysexString edited = context_.edits->editedEffects();
    // Only a whole edited dump replaces the stored one.
    if (edited.size() == kEffectsDumpLength) context_.state.currentEffectsDump = std::move(edited);
  }
  if (context_.state.currentEffectsDump.size() != kEffectsDumpLength) return;
  files::ui::Save_FxFile(this, context_, fileHooks_ ? *fileHooks_ : files::ui::hooksFor(context_, this));
}

void EffectsWindow::writeFx() {
  if (!context_.transfers) return;
  WriteDialog dialog(*context_.transfers, WriteDialog::Purpose::Effects, this);
  dialog.exec();
}

void EffectsWindow::copyEffectFrom() {
  if (!context_.transfers) return;
  // Made once, as a child of this window, and reused on later openings.
  if (!copy_) copy_ = new CopyEffectWindow(context_, this);
  copy_->show();
  copy_->raise();
  copy_->activateWindow();
}

void EffectsWindow::openLezlie() {
  // The Lezlie and overdrive window exists only for configuration 4.
  if (record_.Configuration != 4) return;
  if (!lez_) lez_ = new LezlieWindow(context_, *this);
  lez_->fill();
  lez_->show();
  lez_->raise();
  lez_->activateWindow();
}

}  // namespace vantor
