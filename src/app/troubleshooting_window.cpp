/*
 * Implements the troubleshooting window and two small dialogs. A check button sets state_, and
 * runChecks tests the setup window's choices and the enable flags. askGlobal then sets waiting_,
 * shows a wait cursor, starts the 2 s reply timer and requests the global data. Whichever of
 * globalReceived, replyTimedOut or closeEvent runs first while waiting_ is set clears it and
 * restores the cursor. A reply to the program-change check leads to report, whose questions call
 * solve, and solve changes a setting or edit and runs a check again. LastCommandWindow refreshes
 * its field on every show, and SupportWindow hides itself when it loses activation.
 */
#include "app/troubleshooting_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app_icon.h"
#include "app/core/settings_file.h"
#include "app/core/version.h"
#include "app/message_window.h"
#include "app/midi_setup_window.h"
#include "midi/catalogue.h"
#include "midi/edit_path.h"
#include "midi/midi_host.h"
#include "model/global.h"

namespace vantor {

namespace {

constexpr Millis kReplyWait{2000};
const char* const kNoCommunication = " NO COMMUNICATION!";
const char* const kCommunicationOk = " COMMUNICATION OK";
const std::array<const char*, 4> kIntervalCaptions = {
    "Interval for User Program Bank.", "Interval for Preset and Card Banks.", "Interval for Mix Banks.",
    "Interval for Effect Banks."};
// These are bar positions; each step is 10 ms, so the first bank gets 20 ms and the second 50 ms.
const std::array<int, 4> kDefaultIntervals = {2, 5, 1, 1};  // tens of milliseconds

// Converts byte by byte with the explicit size, so each byte maps to one character and embedded
// zero bytes are kept.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

void centre(QWidget* w) {
  w->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    w->move(screen->availableGeometry().center() - w->rect().center());
}

// A text panel over the window, hidden until it has something to say.
QLabel* textPanel(QWidget* parent, const char* name) {
  auto* p = new QLabel(parent);
  p->setObjectName(name);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Sunken);
  p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  p->setWordWrap(true);
  p->setMargin(8);
  p->hide();
  return p;
}

}  // namespace

TroubleQuestion::TroubleQuestion(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("TrbMes");
  setWindowTitle("Troubleshooting");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setFrameShape(QFrame::Panel);
  label->setMargin(10);
  layout->addWidget(label);
  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton("Cancel", this);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  centre(this);
}

TroubleshootingWindow::TroubleshootingWindow(AppContext& context, MidiSetupWindow& setup, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), setup_(setup) {
  setObjectName("Troubl");
  setWindowTitle("Troubleshooting");
  // The default question is a modal box whose exec blocks until OK or Cancel; setAsk replaces it.
  ask_ = [this](const QString& text) {
    TroubleQuestion box(text, this);
    return box.exec() == QDialog::Accepted;
  };
  // Without a scheduler there is no reply timeout: a check then waits until a reply arrives or the
  // window closes.
  if (context_.scheduler) {
    timer1_ = std::make_unique<Timer>(*context_.scheduler, [this] { replyTimedOut(); });
    timer1_->setInterval(kReplyWait);
  }
  auto* layout = new QVBoxLayout(this);
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  QFont bold = label1_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  label1_->setFont(bold);
  label1_->setStyleSheet("color: #c00000;");
  layout->addWidget(label1_);
  // Buttons go into the main column in creation order, so Exit, made last, sits below the timer
  // panel.
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
  };
  connect(button("Command1", "Communication Check"), &QPushButton::clicked, this,
          &TroubleshootingWindow::communicationCheck);
  connect(button("SSCommand2", "Editor does not change programs automatically on QS"), &QPushButton::clicked,
          this, &TroubleshootingWindow::programChangeCheck);
  connect(button("SSCommand3", "Editor Stops when trying to receive QS Banks."), &QPushButton::clicked, this,
          &TroubleshootingWindow::showTimers);

  panel1_ = textPanel(this, "SSPanel1");
  panel2_ = textPanel(this, "SSPanel2");
  layout->addWidget(panel1_, 1);
  layout->addWidget(panel2_, 1);

  panel3_ = new QFrame(this);
  panel3_->setObjectName("SSPanel3");
  auto* grid = new QGridLayout(panel3_);
  grid->addWidget(new QLabel(" Here you can adjust timers that pull bank data: ", panel3_), 0, 0, 1, 3);
  // Each bar spans 1 to 10, that is 10 to 100 ms. Its handler rewrites the caption and
  // stepInterval at once, so any setValue that moves the bar changes the setting too.
  for (int i = 0; i < 4; ++i) {
    auto* bar = new QScrollBar(Qt::Horizontal, panel3_);
    bar->setRange(1, 10);
    bar->setAccessibleName(kIntervalCaptions[static_cast<std::size_t>(i)]);
    bar->setMinimumWidth(160);
    auto* value = new QLabel(panel3_);
    value->setMinimumWidth(fontMetrics().horizontalAdvance("100 mS") + 8);
    grid->addWidget(new QLabel(kIntervalCaptions[static_cast<std::size_t>(i)], panel3_), i + 1, 0);
    grid->addWidget(bar, i + 1, 1);
    grid->addWidget(value, i + 1, 2);
    bars_[static_cast<std::size_t>(i)] = bar;
    barValues_[static_cast<std::size_t>(i)] = value;
    connect(bar, &QScrollBar::valueChanged, this, [this, i](int v) {
      barValues_[static_cast<std::size_t>(i)]->setText(QString("%1 mS").arg(v * 10));
      context_.state.settings.stepInterval[static_cast<std::size_t>(i)] = v * 10;
    });
  }
  auto* defaults = new QPushButton("Set Default Values", panel3_);
  grid->addWidget(defaults, 5, 1);
  connect(defaults, &QPushButton::clicked, this, &TroubleshootingWindow::setDefaultIntervals);
  panel3_->hide();
  layout->addWidget(panel3_);
  connect(button("SSCommand1", "Exit"), &QPushButton::clicked, this, &TroubleshootingWindow::exitClicked);

  showIntervals();
  // Registers for globalReceived; the destructor removes the listener again, so no reply reaches a
  // destroyed window.
  if (context_.transfers) context_.transfers->addListener(this);
  centre(this);
}

TroubleshootingWindow::~TroubleshootingWindow() {
  if (context_.transfers) context_.transfers->removeListener(this);
}

// The bars show the stored intervals in tens of milliseconds, within their range.
void TroubleshootingWindow::showIntervals() {
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    // Stored milliseconds become bar steps by integer division and clamping: 35 gives 3, 0 gives
    // 1, 250 gives 10. When setValue moves the bar, its handler writes the rounded value back, so
    // 35 becomes 30.
    const int v = std::clamp(context_.state.settings.stepInterval[i] / 10, 1, 10);
    bars_[i]->setValue(v);
    barValues_[i]->setText(QString("%1 mS").arg(v * 10));
  }
}

void TroubleshootingWindow::setDefaultIntervals() {
  // setValue runs the bars' handlers, which store the new intervals; they reach the file only when
  // Exit hides the timer panel.
  for (std::size_t i = 0; i < bars_.size(); ++i) bars_[i]->setValue(kDefaultIntervals[i]);
}

void TroubleshootingWindow::showTimers() {
  showIntervals();
  panel3_->show();
}

bool TroubleshootingWindow::runChecks() {
  const EditorSettings& s = context_.state.settings;
  // Index -1 means no device is chosen; these two cases close the window instead of offering an
  // answer.
  if (setup_.cbi(1)->currentIndex() < 0) {
    state_ = TroubleState::InputNotSelected;
    ask_("Midi IN Interface not selected in Midi Setup!\n\nSelect Midi IN Interface QS is connected to.");
    close();
    return false;
  }
  if (setup_.cbo()->currentIndex() < 0) {
    state_ = TroubleState::OutputNotSelected;
    ask_("Midi OUT Interface not selected in Midi Setup!\n\nSelect Midi OUT Interface QS is connected to.");
    close();
    return false;
  }
  if (!s.instrumentInEnabled) {
    // state_ names the question only while it is open and is then restored; a yes runs solve, and
    // this run stops either way.
    const TroubleState running = state_;
    state_ = TroubleState::EnableInput;
    if (ask_("Midi IN Interface not enabled in Midi Setup!\n\nEnable Midi IN?")) solve(TroubleState::EnableInput);
    state_ = running;
    return false;
  }
  if (!s.outEnabled) {
    const TroubleState running = state_;
    // solve takes ProgramChangeCheck as the answer that enables MIDI OUT.
    state_ = TroubleState::ProgramChangeCheck;
    if (ask_("Midi OUT Interface not enabled in Midi Setup!\n\nEnable Midi OUT?")) solve(TroubleState::ProgramChangeCheck);
    state_ = running;
    return false;
  }
  return true;
}

// The global request whose answer proves the connection.
void TroubleshootingWindow::askGlobal() {
  waiting_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // globalReceived and replyTimedOut act only while waiting_ is set, and the cursor override set
  // here is undone by whichever clears it first.
  if (timer1_) timer1_->start();
  // A running transfer is not cut short for the check: the request waits its turn.
  if (context_.transfers && context_.state.receiveState == TransferState::Idle) context_.transfers->Receive_Global();
}

void TroubleshootingWindow::communicationCheck() {
  state_ = TroubleState::CommunicationCheck;
  // The status starts as failed, and only globalReceived turns it to OK.
  label1_->setText(kNoCommunication);
  if (runChecks()) askGlobal();
}

void TroubleshootingWindow::programChangeCheck() {
  state_ = TroubleState::ProgramChangeCheck;
  label1_->setText(kNoCommunication);
  if (!runChecks()) return;
  // The switch to Program mode runs only when the mode differs and a handler was set.
  if (context_.state.qsMode != QsMode::Program && programMode_) programMode_();
  if (midi::MidiHost* host = context_.host) {
    // The channel is clamped to 0..15; in Mix mode the mix bank is selected, otherwise the program
    // bank.
    const int ch = std::clamp(context_.state.settings.transmitChannel, 0, 15);
    const int bank = context_.state.qsMode == QsMode::Mix ? context_.state.mixBank : context_.state.programBank;
    host->sendRaw(midi::bankSelectMessage(ch, bank));
  }
  // With noProgramSelect at 0, the ProgramSelect global is set to 1 before the request. The
  // lookup's result is dereferenced, so that name has to be found.
  if (context_.state.settings.noProgramSelect == 0 && context_.edits)
    context_.edits->set(EditField::globalField(*findGlobalField("ProgramSelect")), 1, true);
  askGlobal();
}

void TroubleshootingWindow::globalReceived() {
  // Ignores dumps nobody asked for, and any that come after closing, because closeEvent resets
  // state_ to None.
  if (!waiting_ || state_ == TroubleState::None) return;
  waiting_ = false;
  if (timer1_) timer1_->stop();
  QApplication::restoreOverrideCursor();
  panel1_->hide();
  label1_->setText(kCommunicationOk);
  // The report and its questions open after the MIDI handler has returned.
  if (state_ == TroubleState::ProgramChangeCheck && context_.scheduler)
    context_.scheduler->post([this, alive = QPointer<TroubleshootingWindow>(this)] {
      if (alive) report();
    });
}

void TroubleshootingWindow::replyTimedOut() {
  // Stopped before anything else so it cannot fire again for this wait; a timeout after the reply
  // has cleared waiting_ changes nothing.
  if (timer1_) timer1_->stop();
  if (!waiting_) return;
  waiting_ = false;
  QApplication::restoreOverrideCursor();
  // The advice names the input and output devices currently shown in the setup window.
  panel1_->setText(latin1(noCommunicationText(setup_.cbi(1)->currentText().toStdString(),
                                              setup_.cbo()->currentText().toStdString())));
  panel1_->show();
}

// sspanmess: the report, step by step; each question is asked as soon as its
// comment stands, and its fix runs the program-change check again.
void TroubleshootingWindow::report() {
  const TroubleReport r = troubleReport(context_.state.global, context_.state.settings.transmitChannel);
  QString text;
  panel2_->clear();
  // The text grows step by step and is set before each question, so the panel shows every comment
  // up to the question being asked.
  for (const TroubleReport::Step& step : r.steps) {
    for (const std::string& line : step.lines) text += latin1(line) + "\n";
    panel2_->setText(text);
    if (step.question.empty()) continue;
    state_ = step.state;
    if (ask_(latin1(step.question))) solve(step.state);
  }
  // Set back after the loop, because each question and each rerun from solve change state_.
  state_ = TroubleState::ProgramChangeCheck;
  panel2_->show();
}

// solvprb: "OK" of the question box.
void TroubleshootingWindow::solve(TroubleState question) {
  // Each answer reruns a check, so the changed setting is tested by a fresh reply; any other state
  // does nothing.
  EditorSettings& s = context_.state.settings;
  switch (question) {
    case TroubleState::EnableInput:
      s.instrumentInEnabled = true;
      setup_.che(1)->setChecked(true);
      // The box is ticked and start called before the check, so the check sees the setup window in
      // its new state.
      setup_.start();
      communicationCheck();
      return;
    case TroubleState::ProgramChangeCheck:
      s.outEnabled = true;
      setup_.chea()->setChecked(true);
      setup_.start();
      communicationCheck();
      return;
    case TroubleState::GeneralMidiQuestion:
      if (context_.edits) context_.edits->set(EditField::globalField(*findGlobalField("GeneralMidi")), 0, true);
      programChangeCheck();
      return;
    case TroubleState::ProgramSelectQuestion:
      if (context_.edits) context_.edits->set(EditField::globalField(*findGlobalField("ProgramSelect")), 1, true);
      programChangeCheck();
      return;
    case TroubleState::TransmitChannelQuestion: {
      // Channel 0 is written into the settings, the check reruns with it, and only then are the
      // settings saved; a failed save opens a message window.
      s.transmitChannel = 0;
      programChangeCheck();
      std::string error;
      if (!Write_Settings(context_.home, s, &error)) Show_Message(latin1(settingsWriteFailedText(error)), true, this);
      return;
    }
    default:
      return;
  }
}

void TroubleshootingWindow::exitClicked() {
  // Each Exit click closes one layer: the advice, then the report, then the timer panel, and only
  // then the window. Hiding the timer panel also saves the intervals.
  if (!panel1_->isHidden()) return panel1_->hide();
  if (!panel2_->isHidden()) return panel2_->hide();
  if (!panel3_->isHidden()) {
    panel3_->hide();
    std::string error;
    if (!Write_Settings(context_.home, context_.state.settings, &error))
      Show_Message(latin1(settingsWriteFailedText(error)), true, this);
    return;
  }
  close();
}

// Closing ends whatever check runs: no later global dump comes here.
void TroubleshootingWindow::closeEvent(QCloseEvent* e) {
  // The cursor is restored only when a wait had set it, keeping the overrides balanced.
  if (waiting_) QApplication::restoreOverrideCursor();
  waiting_ = false;
  if (timer1_) timer1_->stop();
  state_ = TroubleState::None;
  QWidget::closeEvent(e);
}

// ------------------------------------------------------------------ LastCom

LastCommandWindow::LastCommandWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("LastCom");
  setWindowTitle("Edit Sysex Command");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Last Sysex Command Sent To QS:", this));
  field_ = new QLineEdit(this);
  field_->setReadOnly(true);
  field_->setAccessibleName("Last Sysex Command Sent To QS");
  // Wide enough for about 60 characters at the width of the digit zero.
  field_->setMinimumWidth(fontMetrics().horizontalAdvance('0') * 60);
  layout->addWidget(field_);
  auto* close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
}

void LastCommandWindow::refresh() {
  // The field stays empty when there is no MIDI host.
  field_->setText(context_.host ? latin1(hexListText(context_.host->Last_Sent())) : QString());
}

QString LastCommandWindow::text() const { return field_->text(); }

void LastCommandWindow::showEvent(QShowEvent* e) {
  // refresh runs before the base show, so the field is current each time the dialog appears.
  refresh();
  QDialog::showEvent(e);
}

// ------------------------------------------------------------------ helpr

SupportWindow::SupportWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("helpr");
  setWindowTitle("How to get support and future release information...");
  auto* layout = new QHBoxLayout(this);
  auto* icon = new QLabel(this);
  icon->setPixmap(vantorIcon().pixmap(64, 64));
  icon->setAccessibleName("Vantor");
  layout->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  text->addWidget(new QLabel(QString("Vantor %1").arg(latin1(versionText())), this));
  text->addWidget(new QLabel("Support: report problems and wishes to the Vantor project.", this));
  text->addWidget(new QLabel("VANTOR Internet Home Page:", this));
  // No home page is published yet; the field says so rather than show an address that leads nowhere.
  auto* page = new QLineEdit("(not published yet)", this);
  page->setReadOnly(true);
  page->setAccessibleName("VANTOR Internet Home Page");
  text->addWidget(page);
  auto* close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  text->addWidget(close, 0, Qt::AlignRight);
  layout->addLayout(text);
  centre(this);
}

void SupportWindow::changeEvent(QEvent* e) {
  // Only a visible window that has just lost activation is hidden; it is hidden, not closed or
  // destroyed.
  if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
  QDialog::changeEvent(e);
}

}  // namespace vantor
