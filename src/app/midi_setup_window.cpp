/*
 * A dialog that picks the MIDI ports for the instrument and for an external controller, and starts
 * or stops them through the MidiHost. The lists hold the backend's device names; the chosen list
 * positions and the enable boxes are written straight into the shared settings. Start and Stop
 * first store the current positions; Find my instrument closes the ports, lets an InstrumentFinder
 * ask every output, selects and enables the pair that answered and starts again. Hovering over the
 * boxes and labels changes the help line at the bottom.
 */
#include "app/midi_setup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "midi/midi_host.h"
#include "midi/virtual/virtual_backend.h"
#include "app/message_window.h"

namespace vantor {
namespace {

const char* const kTitle = "  Midi Setup - Vantor";
const char* const kPlayingTip =
    "Interface used for playing notes - routed to MidiOut - Connecting QS Keyboard may Cause Loop!";
const char* const kMarkToEnable = "Mark to enable Interface";
const char* const kPressF1 = "Press F1 for Help";

// Device names are bytes; they are shown as Latin-1.
void fill(QComboBox* list, const std::vector<std::string>& names) {
  // Clearing first keeps repeated loads from piling up entries; once the first item is added the
  // list selects position 0.
  list->clear();
  for (const auto& n : names) list->addItem(QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())));
}

void selectIfOffered(QComboBox* list, int position) {
  // A stored position the list does not offer, such as -1 or one past the end, is ignored and the
  // list keeps its current choice.
  if (position >= 0 && position < list->count()) list->setCurrentIndex(position);
}

template <typename Names>
std::vector<std::string> safely(Names names) {
  // A backend that throws a std::exception while listing devices gives an empty list, so the
  // window still opens; other exceptions pass through.
  try {
    return names();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

MidiSetupWindow::MidiSetupWindow(midi::MidiHost& host, AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), host_(host), state_(state) {
  setObjectName("md");
  setWindowTitle(kTitle);

  auto* grid = new QGridLayout(this);
  auto makeList = [this](const char* name, const char* tip) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setToolTip(tip);
    return list;
  };
  auto makeBox = [this](const char* name, const char* tip) {
    auto* box = new QCheckBox(this);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->installEventFilter(this);
    return box;
  };
  auto makeButton = [this](const char* name, const char* caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
  };

  // Index 1 is the instrument's input and index 0 the controller input; both lists are filled from
  // the same input names, so equal positions mean the same device.
  cbi_[1] = makeList("cbi1", "Interface that Receives sysex data from QS");
  che_[1] = makeBox("che1", "Enable Midi IN interface");
  cbo_ = makeList("cbo", "Interface that Transmits sysex and CC data to QS\"");
  chea_ = makeBox("chea", "Enable Midi OUT interface");
  cbi_[0] = makeList("cbi0", kPlayingTip);
  che_[0] = makeBox("che0", "Enable Midi IN Controller interface.");

  auto* instrumentLabel = new QLabel("MIDI In (QS)", this);
  auto* outputLabel = new QLabel("MIDI Out (QS) ", this);
  controllerLabel_ = new QLabel("MIDI In (External Kbd Contr for QSR - Do not connect  QS Keyboards)", this);
  controllerLabel_->setObjectName("controllerLabel");
  controllerLabel_->installEventFilter(this);

  okwc_ = makeButton("okwc", "Start");
  cex2_ = makeButton("cex2", "Stop");
  welcl_ = makeButton("welcl", "Exit");
  ssCommand1_ = makeButton("SSCommand1", "TroubleShooting");
  // Stays disabled until setTroubleShooting gives it a handler.
  ssCommand1_->setEnabled(false);
  find_ = makeButton("findqs", "Find my instrument");
  find_->setToolTip("Ask every MIDI output for the instrument and choose the ports where it answers");

  label4_ = new QLabel("To \"jump start\" interface - press STOP and START", this);
  label4_->setObjectName("Label4");
  label5_ = new QLabel("\"Press F1 for Help\"", this);
  label5_->setObjectName("Label5");
  label5_->installEventFilter(this);

  int row = 0;
  grid->addWidget(instrumentLabel, row++, 0, 1, 2);
  grid->addWidget(che_[1], row, 0);
  grid->addWidget(cbi_[1], row++, 1);
  grid->addWidget(outputLabel, row++, 0, 1, 2);
  grid->addWidget(chea_, row, 0);
  grid->addWidget(cbo_, row++, 1);
  grid->addWidget(controllerLabel_, row++, 0, 1, 2);
  grid->addWidget(che_[0], row, 0);
  grid->addWidget(cbi_[0], row++, 1);
  wireSpeed_ = new QCheckBox("Emulate MIDI wire speed", this);
  wireSpeed_->setObjectName("wireSpeed");
  wireSpeed_->setToolTip("The built-in Vantor Virtual QS answers no faster than a MIDI cable carries its data");
  // Hidden until setWireSpeedChoice gives it a setter.
  wireSpeed_->setVisible(false);
  grid->addWidget(wireSpeed_, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {okwc_, cex2_, welcl_, ssCommand1_, find_}) buttons->addWidget(b);
  grid->addLayout(buttons, row++, 0, 1, 2);
  grid->addWidget(label4_, row++, 0, 1, 2);
  grid->addWidget(label5_, row++, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  // The boxes are the enable flags of the settings.
  connect(che_[0], &QCheckBox::toggled, this, [this](bool on) { state_.settings.controllerInEnabled = on; });
  connect(che_[1], &QCheckBox::toggled, this, [this](bool on) { state_.settings.instrumentInEnabled = on; });
  connect(chea_, &QCheckBox::toggled, this, [this](bool on) { state_.settings.outEnabled = on; });
  connect(wireSpeed_, &QCheckBox::toggled, this, [this](bool on) {
    if (setWireSpeed_) setWireSpeed_(on);
  });
  connect(okwc_, &QPushButton::clicked, this, &MidiSetupWindow::start);
  connect(cex2_, &QPushButton::clicked, this, &MidiSetupWindow::stop);
  connect(welcl_, &QPushButton::clicked, this, &QWidget::hide);
  connect(find_, &QPushButton::clicked, this, &MidiSetupWindow::findInstrument);
  connect(ssCommand1_, &QPushButton::clicked, this, [this] {
    if (troubleShooting_) troubleShooting_();
  });

  loadDevices();
  // The dialog takes its layout's size and cannot be resized; this must come before centring,
  // which measures that size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  centreOnScreen();
}

// The ports close while every output is asked; the pair that answered (a
// connected instrument before the built-in one) is chosen and started.
void MidiSetupWindow::findInstrument() {
  // A second click while a search runs does nothing; the button is also disabled until the finder
  // reports.
  if (finder_ && finder_->running()) return;
  storePositions();
  host_.Close_Ports();
  find_->setEnabled(false);
  find_->setText("Looking...");
  // A new finder for each search, working on the host's backend and scheduler; the callback below
  // gets every instrument that answered.
  finder_ = std::make_unique<midi::InstrumentFinder>(host_.backend(), host_.scheduler());
  finder_->start([this](const std::vector<midi::FoundInstrument>& found) {
    find_->setEnabled(true);
    find_->setText("Find my instrument");
    const auto builtIn = [this](const midi::FoundInstrument& f) {
      return cbo_->itemText(f.output) == QLatin1String(midi::VirtualBackend::kDeviceName);
    };
    const midi::FoundInstrument* pick = nullptr;
    // Keeps the first answer unless it is the built-in device and a later one is not: for answers
    // from the built-in device, port A and port B the pick is port A.
    for (const auto& f : found)
      if (!pick || (builtIn(*pick) && !builtIn(f))) pick = &f;
    QString text;
    // The positions are used only when both lists still offer them; the answering pair is then
    // selected and both ports enabled.
    if (pick && pick->output < cbo_->count() && pick->input < cbi_[1]->count()) {
      cbo_->setCurrentIndex(pick->output);
      cbi_[1]->setCurrentIndex(pick->input);
      chea_->setChecked(true);
      che_[1]->setChecked(true);
      static const char* const models[] = {"QS7, QS7.1, QS8, QS8.1, QSR", "QS6.1", "QS6", "QS5 - QS+Piano",
                                           "QS4 - S4plus"};
      const QString model = pick->modelFamily >= 0 ? QString(models[pick->modelFamily]) : QString("QuadraSynth");
      text = QString("Found %1 (version %2): MIDI Out %3, MIDI In %4")
                 .arg(model, QString::fromStdString(pick->version), cbo_->itemText(pick->output),
                      cbi_[1]->itemText(pick->input));
    } else {
      text = "No instrument answered. Check that it is switched on and that both MIDI cables are connected.";
    }
    // Start runs whether or not an instrument answered, so the host is started again after the
    // search with the lists' current choices.
    start();
    // lastFindText_ keeps the result either way; a report handler, when set, takes the text
    // instead of the non-modal message window.
    lastFindText_ = text;
    if (findReport_) findReport_(text);
    else Show_Message(text, false, this);
  });
}

void MidiSetupWindow::loadDevices() {
  midi::MidiBackend& backend = host_.backend();
  fill(cbo_, safely([&] { return backend.outputNames(); }));
  const auto inputs = safely([&] { return backend.inputNames(); });
  fill(cbi_[0], inputs);
  fill(cbi_[1], inputs);
  // Stored positions are applied after filling; setting the enable boxes then fires their toggle
  // handlers, which write the same values back.
  selectStoredPositions();
  che_[0]->setChecked(state_.settings.controllerInEnabled);
  che_[1]->setChecked(state_.settings.instrumentInEnabled);
  chea_->setChecked(state_.settings.outEnabled);
}

void MidiSetupWindow::selectStoredPositions() {
  selectIfOffered(cbi_[0], state_.settings.controllerInDevice);
  selectIfOffered(cbi_[1], state_.settings.instrumentInDevice);
  selectIfOffered(cbo_, state_.settings.outDevice);
}

// Called before every start, stop and search, so the settings hold the lists' positions when the
// host acts on them.
void MidiSetupWindow::storePositions() {
  // An empty list has no position to store; the setting stays.
  if (cbi_[0]->currentIndex() >= 0) state_.settings.controllerInDevice = cbi_[0]->currentIndex();
  if (cbi_[1]->currentIndex() >= 0) state_.settings.instrumentInDevice = cbi_[1]->currentIndex();
  if (cbo_->currentIndex() >= 0) state_.settings.outDevice = cbo_->currentIndex();
}

void MidiSetupWindow::start() {
  storePositions();
  host_.start_midi();
  selectStoredPositions();
}

void MidiSetupWindow::stop() {
  storePositions();
  host_.stop_midi();
}

void MidiSetupWindow::setWireSpeedChoice(bool on, std::function<void(bool)> set) {
  // The setter is cleared while the box is set, so the toggled signal of this change reaches
  // neither the old nor the new setter.
  setWireSpeed_ = nullptr;
  wireSpeed_->setChecked(on);
  setWireSpeed_ = std::move(set);
  wireSpeed_->setVisible(static_cast<bool>(setWireSpeed_));
}

void MidiSetupWindow::setTroubleShooting(std::function<void()> open) {
  troubleShooting_ = std::move(open);
  // The TroubleShooting button is usable only while a handler is set; an empty function disables
  // it again.
  ssCommand1_->setEnabled(static_cast<bool>(troubleShooting_));
}

void MidiSetupWindow::showEvent(QShowEvent* event) {
  // Without an instrument input there is nothing to start or stop.
  const bool haveInput = cbi_[1]->count() > 0;
  okwc_->setEnabled(haveInput);
  cex2_->setEnabled(haveInput);
  QDialog::showEvent(event);
}

bool MidiSetupWindow::eventFilter(QObject* watched, QEvent* event) {
  // Entering or moving over a watched widget sets the help line; it keeps that text until another
  // watched widget replaces it.
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == che_[0] || watched == che_[1] || watched == chea_)
      label5_->setText(kMarkToEnable);
    else if (watched == controllerLabel_)
      label5_->setText(kPlayingTip);
    else if (watched == label5_)
      label5_->setText(kPressF1);
  }
  return QDialog::eventFilter(watched, event);
}

void MidiSetupWindow::centreOnScreen() {
  // Sizing first makes rect() the final fixed size so the centre is computed from it; without a
  // primary screen the dialog stays where it is.
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

}  // namespace vantor
