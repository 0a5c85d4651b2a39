/*
 * Runs the mix editor's sixteen-row channel grid and the mix-wide header above it (effects
 * channel, effect program change, librarian buttons). Rows are drawn from context_.state.mix by
 * showRow. A user gesture goes through setField or setHeaderField into context_.edits, and the row
 * is then redrawn from the record inside a Filling scope, followed by markChanges to flag cells
 * that differ from their original values. The filling_ counter makes widget handlers ignore the
 * signals caused by programmatic drawing, and editing_ makes fieldChanged skip the panel's own
 * edits. The pop-up menus are shared by all rows, so menuChannel_ must be set before a menu is
 * shown. Helper windows are created on first use.
 */
#include "editors/mix/mix_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

#include "editors/program/program_panel.h"
#include "editors/mix/mix_channel_tools.h"
#include "editors/mix/mix_zone_window.h"
#include "editors/mix/program_selector.h"
#include "editors/program/controls/value_control.h"
#include "model/mix.h"
#include "model/program.h"

namespace vantor {

namespace {

// Resolves a channel field by its name in the record's field table. Every name passed in this file
// is a fixed string from the LED table, the paste order or a literal.
const MixChannelField& channelField(const char* name) {
  const MixChannelField* f = findMixChannelField(name);
  Q_ASSERT(f);
  return *f;
}

// Uses the view's explicit length, so the bytes need no terminating zero.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// The words of the three header captions, one over each column.
const char* const kHeaderCaptions[3] = {"Bn         Program", "En  Vol Pan   Outp FXL Bus  TnO STn",
                                        "MI MO MG  P  A   S   C     KbL <> KbH "};

// Indexed by the channel's FxBus value 0..4. showRow prints nothing new for any other value.
const char* const kBusNames[5] = {"B 1", "B 2", "B 3", "B 4", "PR"};
// Entry k of the bus menu sends FxBus value k through chooseBus.
const char* const kBusMenu[5] = {"BUS 1", "BUS 2", "BUS 3", "BUS 4", "PROG"};
// Entry k sends octave k - 2 through chooseOctave, so " 0 Oct" (k = 2) sends 0.
const char* const kOctaveMenu[5] = {"-2 Oct", "-1 Oct", " 0 Oct", "+1 Oct", "+2 Oct"};

// One filter LED column. name prefixes the widget's object name. field names the MixChannel field
// that the LED shows, marks as changed and toggles.
struct FilterLed {
  const char* name;   // control name
  const char* field;  // MixChannel field
  QColor colour;
  const char* tip;
};
const QColor kRed(235, 60, 50), kGreen(80, 220, 80), kYellow(240, 210, 60);
// The field order here must match filterCells in buildRow. LED i shows this table's field i but
// toggles filterCells[i], so reordering only one of them would make an LED flip a different field
// from the one it displays.
const FilterLed kFilterLedTable[MixPanel::kFilterLeds] = {
    {"MixMI", "MidiIn", kGreen, "MIDI IN - ON/OFF; Determines if Channel Will Respond to Midi Messages."},
    {"MixMO", "MidiOut", kYellow,
     "MIDI OUT - ON/OFF; Determines if Channel Will Send Midi Messages (QS Keyboards Only)"},
    {"MixMG", "MidiGroup", kRed,
     "MIDI GROUP CHANNEL - Determines if the Selected Channel will Respond to Group Channel - Check Global "
     "Settings (Keyboard ON/OFF)"},
    {"MixPW", "Wheels", kGreen, "Pitch-Bend and Modulation Wheel Receive - ON/OFF."},
    {"MixAT", "Aftertouch", kYellow, "AfterTouch Receive - Enable/Disable"},
    {"MixSS", "Sustain", kGreen, "Sustain Pedal (Controller 64) Receive - Enable/Disable"},
    {"MixCN", "Controllers", kYellow,
     "Controllers ABCD Receive - Enable/Disable. Check Global Settings for Controller Assignment."},
};

const char* const kTipBank = "Channel Program Bank, Click to Change.";
const char* const kTipProgram =
    "Channel Program, Double Click to Change. Right Mouse Button to Display Copy/Paste Menu";
const char* const kTipEnable = "Channel Enable -  If OFF the Sound will be not heard";
const char* const kTipVolume =
    "Overall Volume Settings for Channels - Click L. Mouse for individual Chn R. Mouse for All Chn";
const char* const kTipPan = "Pan Settings for Channels, If PRG, the Channel will use Program's Pan Setting ";
const char* const kTipOutput = "Audio Output Assignment";
const char* const kTipFx =
    "Effect Level - Amount of Signal to be send for Effect Processing.- Click L. Mouse for individual Chn R. "
    "Mouse for All Chn";
const char* const kTipBus = "Channel Effect Bus Routing";
const char* const kTipOctave = "Tune Octave - Channel Program Pitch Transpose. From - 2 to +2 Octave.";
const char* const kTipSemitone =
    "Channel Tune in Semitone steps: From -12 to +12 Semitones - Click L. Mouse for individual Chn R. Mouse for "
    "All Chn";
const char* const kTipKeys = "Sound 1 - Lower and High Limit of the Keyboard Range for Sound";

// The selectors test the dynamic properties role, current, down and changed, so a change to one of
// them only shows after repolish. "vantor--ClickPanel" is the style-sheet spelling of the
// namespaced class vantor::ClickPanel.
const char* const kPanelStyle =
    "QWidget#MixPanel { background: #24262b; }"
    "QLabel { color: #d8d8d8; }"
    "QLabel[role=\"header\"] { color: #9aa0ab; font-size: 8pt; }"
    "QLabel[role=\"number\"] { color: #9aa0ab; }"
    "QLabel[role=\"number\"][current=\"true\"] { color: #ff5a4a; font-weight: bold; }"
    "vantor--ClickPanel { background: #3a3d45; border: 1px outset #5a5e68; padding: 1px 3px; }"
    "vantor--ClickPanel[down=\"true\"] { border: 1px inset #5a5e68; background: #30323a; }"
    "vantor--ClickPanel[current=\"true\"] { background: #34506e; }"
    "vantor--ClickPanel[changed=\"true\"] { color: #ff9a5a; }"
    "QCheckBox { color: #d8d8d8; }"
    "QPushButton { background: #3a3d45; color: #e4e4e4; border: 1px solid #5a5e68; "
    "border-radius: 3px; padding: 2px 8px; }"
    "QPushButton:disabled { color: #80838a; border-color: #44474f; }";

// Property selectors are evaluated when a widget is polished, so a new value needs unpolish and
// polish. The early return skips that restyle when the property already holds the value, which
// matters because selectRow touches three cells in all sixteen rows.
void repolish(QWidget* w, const char* property, bool value) {
  if (w->property(property).toBool() == value) return;
  w->setProperty(property, value);
  w->style()->unpolish(w);
  w->style()->polish(w);
}

}  // namespace

// ------------------------------------------------------------------ MixPanel

// Scoped: while it lives the panel is being filled and nothing is sent.
class MixPanel::Filling {
 public:
  // filling_ is a counter, so nested scopes (setField inside another fill) stay in filling mode
  // until the outermost scope ends. The edit path's own Filling scope is opened only when an edit
  // path exists.
  explicit Filling(MixPanel& p) : panel_(p), guard_(&p) {
    ++panel_.filling_;
    if (p.context_.edits) edits_.emplace(*p.context_.edits);
  }
  // The body runs before the members are destroyed, so filling_ drops before edits_ and guard_
  // end.
  ~Filling() { --panel_.filling_; }
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  MixPanel& panel_;
  FillGuard guard_;
  std::optional<EditPath::Filling> edits_;
};

// Examples: 1 gives "+1", 0 gives " 0" (the space keeps it as wide as a signed value), -2 gives
// "-2", and a stored 5 is clamped to "+2".
QString MixPanel::octaveText(int octave) {
  // A damaged dump's octave is shown within range; the record keeps it.
  const int shown = std::clamp(octave, -2, 2);
  return shown > 0 ? QString("+%1").arg(shown) : shown == 0 ? QString(" 0") : QString::number(shown);
}

// 100 is the top of C_MixFx's 0..100 range and is shown as "PR". Any other level is shown as its
// number, so 57 gives "57".
QString MixPanel::fxLevelText(int level) { return level == 100 ? QString("PR") : QString::number(level); }

MixPanel::MixPanel(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("MixPanel");
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(kPanelStyle);
  // Without a scheduler timers_ stays null, and that null is what each value box receives through
  // Set_me.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  // Both registrations are undone in the destructor.
  if (context_.edits) context_.edits->addListener(this);
  if (context_.transfers) context_.transfers->addListener(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);

  // Mix-wide: the effects channel, effect program change, the librarians.
  auto* top = new QHBoxLayout;
  auto* fxLabel = new QLabel("FX Channel", this);
  top->addWidget(fxLabel);
  fschan_ = new QComboBox(this);
  fschan_->setObjectName("fschan");
  fschan_->setToolTip("Effect from Program on selected Chn will be Used For Entire MIX.");
  fxLabel->setBuddy(fschan_);
  // Item index c is FxChannel value c, and its text is "Chn c+1".
  for (int c = 1; c <= kMixChannels; ++c) fschan_->addItem(QString("Chn %1").arg(c));
  top->addWidget(fschan_);
  fxpc_ = new QCheckBox("FX Prg Channel", this);
  fxpc_->setObjectName("C_fxpc");
  fxpc_->setToolTip("Effect Program Change if ON - The Effect Setting Will Change Along with its Program.");
  top->addWidget(fxpc_);
  top->addStretch(1);
  mixLib_ = new QPushButton("Mix Lib", this);
  mixLib_->setObjectName("SSCommandmx");
  mixLib_->setToolTip("Open Mix Librarian");
  fxLib_ = new QPushButton("FX Lib", this);
  fxLib_->setObjectName("SSCommandfx");
  fxLib_->setToolTip("Open Effect Librarian");
  top->addWidget(mixLib_);
  top->addWidget(fxLib_);
  layout->addLayout(top);

  // setCurrentIndex in showHeader also emits this signal. chooseFxChannel ignores it while
  // filling, so drawing never sends an edit.
  connect(fschan_, &QComboBox::currentIndexChanged, this, [this](int index) { chooseFxChannel(index); });
  // The state is sent when the mouse button is released over the box (a click).
  connect(fxpc_, &QCheckBox::clicked, this, [this](bool on) { setFxProgramChange(on); });
  // The callbacks are read when the button is clicked, so setServices can replace them at any
  // time. setServices also disables a button whose callback is empty.
  connect(mixLib_, &QPushButton::clicked, this, [this] {
    if (services_.mixLibrarian) services_.mixLibrarian();
  });
  connect(fxLib_, &QPushButton::clicked, this, [this] {
    if (services_.effectLibrarian) services_.effectLibrarian();
  });

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  // One header word over each column; the three captions as the groups' names.
  int column = 1;
  for (const char* caption : kHeaderCaptions) {
    QStringList words = QString(caption).split(' ', Qt::SkipEmptyParts);
    // "KbL <> KbH" heads the one key-range column.
    if (words.size() >= 3 && words.last() == "KbH") {
      const QString keys = words.mid(words.size() - 3).join(' ');
      words = words.mid(0, words.size() - 3);
      words << keys;
    }
    for (const QString& word : words) {
      auto* header = new QLabel(word, this);
      header->setProperty("role", "header");
      // Each header word carries its whole caption for accessibility.
      header->setAccessibleDescription(QString(caption).trimmed());
      grid->addWidget(header, 0, column++, Qt::AlignHCenter | Qt::AlignBottom);
    }
  }
  // Grid row 0 holds the headers, so channel c goes in grid row c + 1.
  for (int c = 0; c < kMixChannels; ++c) buildRow(c, grid, c + 1);
  // Column 2 is the program name, the only column that widens with the panel.
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  layout->addStretch(1);

  // The four pop-up menus (index = value).
  const auto makeMenu = [this](const char* name, std::initializer_list<QString> entries, auto choose) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    int k = 0;
    for (const QString& entry : entries) {
      const int value = k++;
      menu->addAction(entry, this, [this, value, choose] { (this->*choose)(menuChannel_, value); });
    }
    return menu;
  };
  // Pan and output entries come straight from the name tables, so entry k stores value k.
  // choosePan and chooseOutput check k against the same table sizes.
  QStringList pan, out;
  for (auto n : kMixPanNames) pan << latin1(n);
  for (auto n : kMixOutputNames) out << latin1(n);
  panMenu_ = new QMenu(this);
  panMenu_->setObjectName("mnupan");
  for (int k = 0; k < pan.size(); ++k) panMenu_->addAction(pan[k], this, [this, k] { choosePan(menuChannel_, k); });
  outMenu_ = new QMenu(this);
  outMenu_->setObjectName("mnuout");
  for (int k = 0; k < out.size(); ++k)
    outMenu_->addAction(out[k], this, [this, k] { chooseOutput(menuChannel_, k); });
  busMenu_ = makeMenu("mnubus", {kBusMenu[0], kBusMenu[1], kBusMenu[2], kBusMenu[3], kBusMenu[4]},
                      &MixPanel::chooseBus);
  octMenu_ = makeMenu("mnuoct", {kOctaveMenu[0], kOctaveMenu[1], kOctaveMenu[2], kOctaveMenu[3], kOctaveMenu[4]},
                      &MixPanel::chooseOctave);

  // The channel menu: copy and paste of a channel's parameters.
  chnMenu_ = new QMenu(this);
  chnMenu_->setObjectName("mnuchannel");
  // These actions act on menuChannel_, which prepareChannelMenu sets before the menu pops up. The
  // "mnupastechn" and "mnuprginmix" object names are how prepareChannelMenu finds these actions
  // again.
  QAction* copy = chnMenu_->addAction("&Copy Channel Parameters", this, [this] { copyChannel(menuChannel_); });
  copy->setObjectName("mnucopychn");
  QAction* paste = chnMenu_->addAction("&Paste Channel Parameters", this, [this] { pasteChannel(menuChannel_); });
  paste->setObjectName("mnupastechn");
  chnMenu_->addSeparator();
  QAction* inMix = chnMenu_->addAction("Edit Program in Mix Mode", this, [this] {
    if (services_.editProgramInMix) services_.editProgramInMix(menuChannel_);
  });
  inMix->setObjectName("mnuprginmix");

  // Before the first mix arrives: the initial texts.
  {
    // The placeholder texts are set while filling, so any signal they raise sends no edit.
    Filling filling(*this);
    for (Row& r : rows_) {
      r.C_Mixban->setText("UB");
      r.C_MixPrg->setText("00");
      r.C_MixVol->setCaption("0");
      r.pan->setText("3<");
      r.output->setText("L/R");
      r.C_MixFx->setCaption("0");
      r.bus->setText("B 1");
      r.octave->setText(" 0");
      r.C_MixSt->setCaption("0");
      r.Mixkbd->setText("C <> C");
    }
  }
  // services_ is still empty here, so selecting row 0 notifies nobody. setServices({}) then
  // disables both librarian buttons until callbacks are supplied.
  selectRow(0);
  setServices({});
}

// The helper windows are held by unique_ptr, not parented to the panel, so they are released
// explicitly first. After that the panel drops the two listener registrations made in its
// constructor.
MixPanel::~MixPanel() {
  allChannels_.reset();
  parameters_.reset();
  zones_.reset();
  selector_.reset();
  if (context_.edits) context_.edits->removeListener(this);
  if (context_.transfers) context_.transfers->removeListener(this);
}

// The order of the column++ calls below fixes each cell's grid column and must match the header
// layout built in the constructor.
void MixPanel::buildRow(int c, QGridLayout* grid, int gridRow) {
  Row& r = rows_[static_cast<std::size_t>(c)];
  const QString n = QString::number(c + 1);
  int column = 0;
  r.number = new QLabel(n, this);
  r.number->setProperty("role", "number");
  r.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(r.number, gridRow, column++);

  const auto panel = [&](const char* name, const char* tip, int minChars) {
    auto* p = new ClickPanel(this);
    p->setObjectName(QString("%1_%2").arg(name).arg(c));
    p->setToolTip(tip);
    p->setAccessibleName(QString("%1 channel %2").arg(name).arg(n));
    // The width is half the advance of minChars capital Ms plus two average characters, so wider
    // fields (the program name uses 18) get wider minimums.
    p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QString(minChars, 'M')) / 2 +
                       p->fontMetrics().averageCharWidth() * 2);
    p->setCursor(Qt::PointingHandCursor);
    grid->addWidget(p, gridRow, column++);
    return p;
  };
  // lo and hi bound the box's value: 0..99 for volume, 0..100 for effect level and -12..12 for
  // semitones. parameter is the choice handed to the all-channels window.
  const auto valueBox = [&](const char* name, const char* tip, int lo, int hi, MixToolParameter parameter) {
    auto* box = new MixValueBox(this);
    box->setObjectName(QString("%1_%2").arg(name).arg(c));
    box->setToolTip(tip);
    box->setAccessibleName(QString("%1 channel %2").arg(name).arg(n));
    box->setMin(lo);
    box->setMax(hi);
    box->Set_me(timers_.get());
    grid->addWidget(box, gridRow, column++);
    // The number opens "MIX Parameters", the right button "Mix - All Channels".
    connect(box, &MixValueBox::textClicked, this, [this, c] {
      selectRow(c);
      openParameters(c);
    });
    connect(box, &MixValueBox::rightClicked, this, [this, c, parameter] {
      selectRow(c);
      openAllChannels(parameter);
    });
    // A drag or a held arrow is one step of the edit history.
    connect(box, &ValueControl::gestureStarted, this, [this] {
      if (context_.edits) context_.edits->beginStep();
    });
    connect(box, &ValueControl::gestureEnded, this, [this] {
      if (context_.edits) context_.edits->endStep();
    });
    return box;
  };
  // border is true for the seven filter LEDs and false for the enable LED.
  const auto led = [&](const char* name, const char* tip, const QColor& colour, bool border) {
    auto* l = new MixLed(colour, border, this);
    l->setObjectName(QString("%1_%2").arg(name).arg(c));
    l->setToolTip(tip);
    l->setAccessibleName(QString("%1 channel %2").arg(name).arg(n));
    grid->addWidget(l, gridRow, column++, Qt::AlignCenter);
    return l;
  };

  r.C_Mixban = panel("C_Mixban", kTipBank, 3);
  r.C_MixPrg = panel("C_MixPrg", kTipProgram, 18);
  r.C_MixPrg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  r.MixEn = led("MixEn", kTipEnable, kRed, false);
  r.C_MixVol = valueBox("C_MixVol", kTipVolume, 0, 99, MixToolParameter::Volume);
  r.pan = panel("C_MixPar1", kTipPan, 3);
  r.output = panel("C_MixPar2", kTipOutput, 4);
  r.C_MixFx = valueBox("C_MixFx", kTipFx, 0, 100, MixToolParameter::FxLevel);
  r.bus = panel("C_MixPar3", kTipBus, 4);
  r.octave = panel("C_MixPar4", kTipOctave, 3);
  r.C_MixSt = valueBox("C_MixSt", kTipSemitone, -12, 12, MixToolParameter::Semitone);
  for (int i = 0; i < kFilterLeds; ++i)
    r.filters[static_cast<std::size_t>(i)] = led(kFilterLedTable[i].name, kFilterLedTable[i].tip, kFilterLedTable[i].colour, true);
  r.Mixkbd = panel("Mixkbd", kTipKeys, 12);

  // The right button on the row's number, bank or program opens the channel menu.
  r.number->setContextMenuPolicy(Qt::CustomContextMenu);
  r.number->setToolTip("Right Mouse Button to Display Copy/Paste Menu");
  r.number->setAccessibleName(QString("Channel %1").arg(n));
  connect(r.number, &QWidget::customContextMenuRequested, this,
          [this, c](const QPoint& at) { openChannelMenu(c, rows_[static_cast<std::size_t>(c)].number->mapToGlobal(at)); });
  connect(r.C_Mixban, &ClickPanel::rightClicked, this, [this, c](const QPoint& at) { openChannelMenu(c, at); });
  connect(r.C_MixPrg, &ClickPanel::rightClicked, this, [this, c](const QPoint& at) { openChannelMenu(c, at); });
  connect(r.C_Mixban, &ClickPanel::clicked, this, [this, c] { bankClicked(c); });
  connect(r.C_MixPrg, &ClickPanel::clicked, this, [this, c] { programClicked(c); });
  connect(r.C_MixPrg, &ClickPanel::doubleClicked, this, [this, c] { programDoubleClicked(c); });
  connect(r.MixEn, &MixLed::clicked, this, [this, c] { ledClicked(c, Cell::Enable); });
  // showRow's setValue may emit Change, so the filling check keeps drawing from turning into
  // edits. The caption is updated at once, then setField stores the value and redraws the row from
  // the record.
  connect(r.C_MixVol, &ValueControl::Change, this, [this, c](int v) {
    if (filling()) return;
    selectRow(c);
    rows_[static_cast<std::size_t>(c)].C_MixVol->setCaption(QString::number(v));
    setField(c, "Volume", v);
  });
  connect(r.C_MixFx, &ValueControl::Change, this, [this, c](int v) {
    if (filling()) return;
    selectRow(c);
    rows_[static_cast<std::size_t>(c)].C_MixFx->setCaption(fxLevelText(v));
    setField(c, "FxLevel", v);
  });
  connect(r.C_MixSt, &ValueControl::Change, this, [this, c](int v) {
    if (filling()) return;
    selectRow(c);
    rows_[static_cast<std::size_t>(c)].C_MixSt->setCaption(QString::number(v));
    setField(c, "Semitone", v);
  });
  connect(r.pan, &ClickPanel::clicked, this, [this, c] { popup(c, panMenu_, rows_[static_cast<std::size_t>(c)].pan); });
  connect(r.output, &ClickPanel::clicked, this,
          [this, c] { popup(c, outMenu_, rows_[static_cast<std::size_t>(c)].output); });
  connect(r.bus, &ClickPanel::clicked, this, [this, c] { popup(c, busMenu_, rows_[static_cast<std::size_t>(c)].bus); });
  connect(r.octave, &ClickPanel::clicked, this,
          [this, c] { popup(c, octMenu_, rows_[static_cast<std::size_t>(c)].octave); });
  // Same order as the fields in kFilterLedTable, so LED i toggles the field it shows.
  const Cell filterCells[kFilterLeds] = {Cell::MidiIn, Cell::MidiOut, Cell::MidiGroup, Cell::Wheels,
                                         Cell::Aftertouch, Cell::Sustain, Cell::Controllers};
  for (int i = 0; i < kFilterLeds; ++i) {
    const Cell cell = filterCells[i];
    connect(r.filters[static_cast<std::size_t>(i)], &MixLed::clicked, this, [this, c, cell] { ledClicked(c, cell); });
  }
  connect(r.Mixkbd, &ClickPanel::clicked, this, [this, c] { keysClicked(c); });
}

// Each librarian button is enabled only when its callback is non-empty.
void MixPanel::setServices(MixPanelServices services) {
  services_ = std::move(services);
  mixLib_->setEnabled(static_cast<bool>(services_.mixLibrarian));
  fxLib_->setEnabled(static_cast<bool>(services_.effectLibrarian));
}

// Only the two librarian callbacks are replaced. services_ is then moved into setServices'
// by-value parameter and back, keeping every other callback and refreshing the buttons.
void MixPanel::setLibrarians(std::function<void()> mixLibrarian, std::function<void()> effectLibrarian) {
  services_.mixLibrarian = std::move(mixLibrarian);
  services_.effectLibrarian = std::move(effectLibrarian);
  setServices(std::move(services_));
}

// ---------------------------------------------------------------- filling

void MixPanel::Show_Mix() {
  {
    // All sixteen rows and the header are drawn in one Filling scope. The changed marks follow
    // after it closes, the same order setField and fieldChanged use.
    Filling filling(*this);
    for (int c = 0; c < kMixChannels; ++c) showRow(c);
    showHeader();
  }
  for (int c = 0; c < kMixChannels; ++c) markChanges(c);
}

QString MixPanel::programText(int bank, int program) {
  // An out-of-range bank or program gives an empty string.
  if (bank < 0 || bank >= kBankCount || program < 0 || program >= kProgramsPerBank) return {};
  auto* names = &context_.state.programNames[static_cast<std::size_t>(bank)];
  const auto index = static_cast<std::size_t>(program);
  // A missing name, or one shorter than two characters, asks loadProgramNames to fill the bank.
  // names points into the state, so the check below sees whatever the loader stored.
  if ((index >= names->size() || (*names)[index].size() < 2) && services_.loadProgramNames)
    services_.loadProgramNames(bank);
  // With no name even after loading, the number is shown zero-padded, so program 7 gives "07".
  if (index >= names->size()) return QString("%1").arg(program, 2, 10, QChar('0'));
  QString text = latin1((*names)[index]);
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

void MixPanel::showRow(int c) {
  const MixChannel& ch = context_.state.mix.Channel[static_cast<std::size_t>(c)];
  Row& r = rows_[static_cast<std::size_t>(c)];
  // A value without a text leaves the cell as it was.
  r.C_Mixban->setText(QString::fromStdString(mixBankName(ch.Bank, context_.state.qsModel())));
  r.C_MixPrg->setText(programText(ch.Bank, ch.Program));
  r.MixEn->setLit(ch.Enable != 0);
  r.C_MixVol->setValue(ch.Volume);
  r.C_MixVol->setCaption(QString::number(ch.Volume));
  // A Pan, Output or FxBus value outside its name table leaves the previous text in place. The
  // stored value itself is not changed.
  if (ch.Pan >= 0 && ch.Pan < static_cast<int>(kMixPanNames.size())) r.pan->setText(latin1(kMixPanNames[ch.Pan]));
  if (ch.Output >= 0 && ch.Output < static_cast<int>(kMixOutputNames.size()))
    r.output->setText(latin1(kMixOutputNames[ch.Output]));
  r.C_MixFx->setValue(ch.FxLevel);
  r.C_MixFx->setCaption(fxLevelText(ch.FxLevel));
  if (ch.FxBus >= 0 && ch.FxBus <= 4) r.bus->setText(kBusNames[ch.FxBus]);
  r.octave->setText(octaveText(ch.Octave));
  // The raw semitone goes to the box, but the caption is clamped to ±12, so a stored 20 reads
  // "12".
  r.C_MixSt->setValue(ch.Semitone);
  r.C_MixSt->setCaption(QString::number(std::clamp<int>(ch.Semitone, -12, 12)));
  for (int i = 0; i < kFilterLeds; ++i)
    r.filters[static_cast<std::size_t>(i)]->setLit(channelField(kFilterLedTable[i].field).get(ch) != 0);
  r.Mixkbd->setText(QString::fromStdString(noteName(ch.KeyLow) + " <> " + noteName(ch.KeyHigh)));
}

void MixPanel::showHeader() {
  const MixRecord& mix = context_.state.mix;
  // An FxChannel outside 0..15 leaves the combo on its previous item. Callers run this while
  // filling because setCurrentIndex emits a signal.
  if (mix.FxChannel >= 0 && mix.FxChannel < kMixChannels) fschan_->setCurrentIndex(mix.FxChannel);
  fxpc_->setChecked(mix.FxProgramChange != 0);
}

// Every cell shows whether its value differs from the mix as received or loaded.
void MixPanel::markChanges(int c) {
  // With no edit path nothing is compared, and the marks stay as they were.
  EditPath* edits = context_.edits;
  if (!edits) return;
  Row& r = rows_[static_cast<std::size_t>(c)];
  const auto changed = [&](const char* name) {
    return edits->changed(EditField::mixChannelField(c, channelField(name)));
  };
  repolish(r.C_Mixban, "changed", changed("Bank"));
  // The program cell is also marked when only the bank changed, because the same program number
  // then names another sound.
  repolish(r.C_MixPrg, "changed", changed("Program") || changed("Bank"));
  r.MixEn->setChanged(changed("Enable"));
  const auto original = [&](ValueControl* control, const char* name) {
    // The value boxes get their original value and a moved flag instead of a property. They are
    // left untouched when the edit path has no original value.
    if (const auto v = edits->originalValue(EditField::mixChannelField(c, channelField(name)))) {
      control->setOrgVal(*v);
      control->setMoved(control->value() != *v);
    }
  };
  original(r.C_MixVol, "Volume");
  original(r.C_MixFx, "FxLevel");
  original(r.C_MixSt, "Semitone");
  repolish(r.pan, "changed", changed("Pan"));
  repolish(r.output, "changed", changed("Output"));
  repolish(r.bus, "changed", changed("FxBus"));
  repolish(r.octave, "changed", changed("Octave"));
  for (int i = 0; i < kFilterLeds; ++i) r.filters[static_cast<std::size_t>(i)]->setChanged(changed(kFilterLedTable[i].field));
  repolish(r.Mixkbd, "changed", changed("KeyLow") || changed("KeyHigh"));
}

// ---------------------------------------------------------------- editing

void MixPanel::setField(int c, const char* name, int value, bool force) {
  // force is passed to the edit path, which lets chooseOctave and pasteChannel send a value equal
  // to the one held. editing_ makes fieldChanged skip the notification this set raises, and the
  // row is instead redrawn here from the record, so it shows what was actually stored.
  if (!context_.edits) return;
  ++editing_;
  context_.edits->set(EditField::mixChannelField(c, channelField(name)), value, force);
  --editing_;
  {
    Filling filling(*this);
    showRow(c);
  }
  markChanges(c);
}

void MixPanel::setHeaderField(const char* name, int value) {
  if (!context_.edits) return;
  // An unknown header name is ignored. Nothing is redrawn here, since the combo or check box that
  // raised the call already shows the choice.
  const MixField* f = findMixHeaderField(name);
  if (!f) return;
  ++editing_;
  context_.edits->set(EditField::mixHeaderField(*f), value);
  --editing_;
}

void MixPanel::selectRow(int c) {
  // Out-of-range rows are ignored. currentChannelChanged is called on every valid call, even when
  // the row was already current.
  if (c < 0 || c >= kMixChannels) return;
  current_ = c;
  for (int i = 0; i < kMixChannels; ++i) {
    Row& r = rows_[static_cast<std::size_t>(i)];
    const bool on = i == c;
    repolish(r.number, "current", on);
    repolish(r.C_Mixban, "current", on);
    repolish(r.C_MixPrg, "current", on);
  }
  if (services_.currentChannelChanged) services_.currentChannelChanged(c);
}

void MixPanel::bankClicked(int c) {
  if (filling()) return;
  selectRow(c);
  openSelector(c);
}

void MixPanel::programClicked(int c) {
  if (filling()) return;
  selectRow(c);
  // Edit Program in Mix: the program editor follows the row; the sound index stays 0..3.
  if (context_.state.qsMode == QsMode::EditProgramInMix) {
    context_.state.editChannel = c;
    if (services_.editChannel) services_.editChannel(c);
  }
}

void MixPanel::programDoubleClicked(int c) {
  if (filling()) return;
  selectRow(c);
  openSelector(c);
}

void MixPanel::openSelector(int c) {
  // The selector is built once. It keeps the loadProgramNames callback it was given then, so a
  // later setServices does not reach an existing selector.
  if (!selector_) {
    selector_ = std::make_unique<ProgramSelector>(context_, services_.loadProgramNames);
    selector_->setChannelShown([this](int channel) { selectRow(channel); });
    selector_->setDoneInMix([this](int channel) {
      context_.state.editChannel = channel;
      if (services_.editChannel) services_.editChannel(channel);
    });
  }
  selector_->setChannel(c);
  selector_->show();
  selector_->raise();
  selector_->activateWindow();
}

void MixPanel::openParameters(int c) {
  // Created once, with callbacks that reopen the all-channels window and keep the panel's current
  // row in step with the window's channel.
  if (!parameters_) {
    parameters_ = std::make_unique<MixParametersWindow>(context_);
    parameters_->setOpenAllChannels([this](MixToolParameter p) { openAllChannels(p); });
    parameters_->setChannelShown([this](int channel) { selectRow(channel); });
  }
  parameters_->activate(c);
  parameters_->show();
  parameters_->raise();
  parameters_->activateWindow();
}

void MixPanel::openAllChannels(MixToolParameter parameter) {
  // The window is reused, with only its parameter changed on each call.
  if (!allChannels_) allChannels_ = std::make_unique<MixAllChannelsWindow>(context_);
  allChannels_->chooseParameter(parameter);
  allChannels_->show();
  allChannels_->raise();
  allChannels_->activateWindow();
}

void MixPanel::popup(int c, QMenu* menu, QWidget* cell) {
  if (filling()) return;
  selectRow(c);
  // menuChannel_ must be set before the menu appears, because its actions read it when chosen. The
  // menu opens under the cell's bottom-left corner.
  menuChannel_ = c;
  menu->popup(cell->mapToGlobal(QPoint(0, cell->height())));
}

// ---------------------------------------------------------------- channel menu

const std::array<const char*, 19>& MixPanel::channelPasteOrder() {
  // The 19 fields in the order a paste sends them, with Bank before Program.
  static const std::array<const char*, 19> order = {
      "Bank",   "Program", "Enable",    "Volume", "Pan",        "Output",  "FxLevel",     "FxBus",  "Octave", "Semitone",
      "MidiIn", "MidiOut", "MidiGroup", "Wheels", "Aftertouch", "Sustain", "Controllers", "KeyLow", "KeyHigh"};
  return order;
}

void MixPanel::prepareChannelMenu(int c) {
  if (c < 0 || c >= kMixChannels) return;
  selectRow(c);
  menuChannel_ = c;
  // Paste needs both a copied channel and an edit path, matching the checks in pasteChannel.
  chnMenu_->findChild<QAction*>("mnupastechn")->setEnabled(context_.state.clipboards.channel.has_value() &&
                                                           context_.edits != nullptr);
  // The in-mix action is enabled only when its callback is set.
  chnMenu_->findChild<QAction*>("mnuprginmix")->setEnabled(static_cast<bool>(services_.editProgramInMix));
}

void MixPanel::openChannelMenu(int c, const QPoint& globalPos) {
  if (filling() || c < 0 || c >= kMixChannels) return;
  prepareChannelMenu(c);
  chnMenu_->popup(globalPos);
}

void MixPanel::copyChannel(int c) {
  if (c < 0 || c >= kMixChannels) return;
  // The clipboard takes the channel's current record values. For c = 2 the status reads "Channel 3
  // Parameters Copied."
  context_.state.clipboards.channel = context_.state.mix.Channel[static_cast<std::size_t>(c)];
  if (services_.status) services_.status(QString("Channel %1 Parameters Copied.").arg(c + 1));
}

void MixPanel::pasteChannel(int c) {
  // The clipboard is copied into the lambda, so a copy made while the paste runs does not change
  // what is pasted.
  const std::optional<MixChannel> clip = context_.state.clipboards.channel;
  if (c < 0 || c >= kMixChannels || !clip || !context_.edits) return;
  selectRow(c);
  // The whole paste runs inside pasteEdits under the label "Channel N".
  context_.pasteEdits("Channel " + std::to_string(c + 1), [this, c, clip] {
    ++editing_;
    // Every field is sent, also one that already holds the value.
    for (const char* name : channelPasteOrder()) {
      const MixChannelField& f = channelField(name);
      context_.edits->set(EditField::mixChannelField(c, f), f.get(*clip), true);
    }
    --editing_;
    {
      Filling filling(*this);
      showRow(c);
    }
    markChanges(c);
  });
}

// Entries outside the pan name table are ignored.
void MixPanel::choosePan(int c, int entry) {
  if (entry < 0 || entry >= static_cast<int>(kMixPanNames.size())) return;
  selectRow(c);
  setField(c, "Pan", entry);
}

void MixPanel::chooseOutput(int c, int entry) {
  if (entry < 0 || entry >= static_cast<int>(kMixOutputNames.size())) return;
  selectRow(c);
  setField(c, "Output", entry);
}

void MixPanel::chooseBus(int c, int entry) {
  // Only the five bus entries 0..4 are accepted.
  if (entry < 0 || entry > 4) return;
  selectRow(c);
  setField(c, "FxBus", entry);
}

void MixPanel::chooseOctave(int c, int entry) {
  if (entry < 0 || entry > 4) return;
  selectRow(c);
  // A damaged dump's octave is replaced by the choice even when it shows the same.
  const int value = entry - 2;
  const int held = context_.state.mix.Channel[static_cast<std::size_t>(c)].Octave;
  setField(c, "Octave", value, held < -2 || held > 2);
}

void MixPanel::ledClicked(int c, Cell cell) {
  if (filling() || c < 0 || c >= kMixChannels) return;
  // Any other cell has no on/off field, so the switch returns.
  const char* name = nullptr;
  switch (cell) {
    case Cell::Enable: name = "Enable"; break;
    case Cell::MidiIn: name = "MidiIn"; break;
    case Cell::MidiOut: name = "MidiOut"; break;
    case Cell::MidiGroup: name = "MidiGroup"; break;
    case Cell::Wheels: name = "Wheels"; break;
    case Cell::Aftertouch: name = "Aftertouch"; break;
    case Cell::Sustain: name = "Sustain"; break;
    case Cell::Controllers: name = "Controllers"; break;
    default: return;
  }
  selectRow(c);
  const int now = channelField(name).get(context_.state.mix.Channel[static_cast<std::size_t>(c)]);
  // Any nonzero value counts as on: 3 becomes 0, and 0 becomes 1.
  setField(c, name, now != 0 ? 0 : 1);
}

void MixPanel::keysClicked(int c) {
  if (filling()) return;
  selectRow(c);
  // The key-range window is created once and then pointed at the clicked channel.
  if (!zones_) zones_ = std::make_unique<MixZoneWindow>(context_);
  zones_->activate(c);
  zones_->show();
  zones_->raise();
  zones_->activateWindow();
}

void MixPanel::chooseFxChannel(int index) {
  // Ignores drawing and indices outside the sixteen channels. The status then names the item text,
  // so index 2 gives "Effect from Program on Chn 3 Will be Used For Entire MIX."
  if (filling() || index < 0 || index >= kMixChannels) return;
  setHeaderField("FxChannel", index);
  if (services_.status)
    services_.status("Effect from Program on " + fschan_->itemText(index) + " Will be Used For Entire MIX.");
}

void MixPanel::setFxProgramChange(bool on) {
  if (filling()) return;
  // The check box's bool is stored as 1 or 0.
  setHeaderField("FxProgramChange", on ? 1 : 0);
}

// ---------------------------------------------------------------- listeners

void MixPanel::fieldChanged(const EditField& field, int) {
  // The panel's own edits already show; an undo, a redo or another window's
  // edit redraws the row.
  if (editing_ || field.record != EditRecord::Mix) return;
  // A channel field redraws just that row and its marks. A header field redraws only the header.
  // Any other mix field is ignored.
  if (field.mixChannel && field.channel >= 0 && field.channel < kMixChannels) {
    {
      Filling filling(*this);
      showRow(field.channel);
    }
    markChanges(field.channel);
  } else if (field.mixHeader) {
    Filling filling(*this);
    showHeader();
  }
}

void MixPanel::recordChanged(EditRecord record) {
  // A replaced mix record redraws the whole panel, the same way a received mix does below.
  if (record == EditRecord::Mix) Show_Mix();
}

void MixPanel::mixReceived(const std::string&) { Show_Mix(); }

}  // namespace vantor
