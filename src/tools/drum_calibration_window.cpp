/*
 * Builds the calibration window's sixteen pad columns over the shared pad table and keeps the two
 * in step. Edits in a column write straight into `pads_`, and `fillColumn`/`refreshPads` copy the
 * table back into the widgets. Hits routed from the controller input arrive through `Calib`, which
 * moves the meter and velocity panel of every pad whose note matches. Showing the window claims
 * the controller route and remembers the previous one; hiding it gives that route back and writes
 * "DrumKit.ini". Notes picked from the popup list are also auditioned on the pad's channel.
 */
#include "tools/drum_calibration_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "midi/scheduler.h"
#include "model/program.h"
#include "tools/keyboard_player.h"

namespace vantor::tools {

namespace {
// How long a note chosen from the note list sounds.
constexpr Millis kAuditionLength{400};
}  // namespace

DrumCalibrationWindow::DrumCalibrationWindow(AppContext& context, DrumPads& pads, ShortSender send,
                                             QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      context_(context),
      pads_(pads),
      send_(std::move(send)) {
  setObjectName("DrmCal");
  setWindowTitle("Drum Calibration");
  // The item calls whatever opener `setDmEditorOpener` stored, which can happen after
  // construction; with none stored, a click does nothing.
  QAction* dm = menuBar()->addAction("DM EDITOR");
  connect(dm, &QAction::triggered, this, [this] {
    if (openDmEditor_) openDmEditor_();
  });

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  // Every column gets the width of the widest channel text, "Ch 16", plus a margin, so the seven
  // rows line up across the sixteen pads.
  const int columnWidth = fontMetrics().horizontalAdvance("Ch 16") + 14;
  for (int p = 0; p < kDrumPadCount; ++p) {
    Column& c = columns_[p];
    c.number = new QLabel(QString::number(p + 1), central);
    c.number->setAlignment(Qt::AlignCenter);
    // Only pads 1..9 get a blue number and a key tooltip, because only the digit keys 1..9 play
    // pads.
    if (p < 9) {
      QPalette pal = c.number->palette();
      pal.setColor(QPalette::WindowText, Qt::blue);
      c.number->setPalette(pal);
      c.number->setToolTip(QString("Computer Key <%1>").arg(p + 1));
    }
    c.channel = new QPushButton(central);
    c.channel->setFlat(true);
    c.channel->setFocusPolicy(Qt::NoFocus);
    c.channel->setAccessibleName(QString("Pad %1 channel").arg(p + 1));
    c.channel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    c.channel->setMinimumWidth(columnWidth);
    connect(c.channel, &QPushButton::clicked, this, [this, p] { openChannelList(p); });
    c.name = new QLineEdit(central);
    c.name->setToolTip("Name of Drum Sound");
    c.name->setFixedWidth(columnWidth);
    // The name is stored as Latin-1 bytes, so characters Latin-1 cannot hold are not kept as
    // typed.
    connect(c.name, &QLineEdit::textEdited, this, [this, p](const QString& text) {
      pads_[p].name = text.toLatin1().toStdString();
    });
    c.velocity = new QLabel("0", central);
    c.velocity->setToolTip("Note Velocity Value");
    c.velocity->setAlignment(Qt::AlignCenter);
    c.velocity->setFrameShape(QFrame::Panel);
    c.velocity->setFrameShadow(QFrame::Sunken);
    c.meter = new QProgressBar(central);
    c.meter->setOrientation(Qt::Vertical);
    c.meter->setRange(0, 127);
    c.meter->setValue(0);
    c.meter->setTextVisible(false);
    c.meter->setFixedWidth(16);
    c.meter->setMinimumHeight(120);
    c.meter->setAccessibleName(QString("Pad %1 level").arg(p + 1));
    c.meter->setToolTip("Click: reset the meters");
    c.meter->installEventFilter(this);
    c.note = new QLineEdit(central);
    c.note->setToolTip("Note Number");
    c.note->setFixedWidth(columnWidth);
    c.note->setMaxLength(4);
    c.note->setContextMenuPolicy(Qt::PreventContextMenu);
    c.note->installEventFilter(this);
    connect(c.note, &QLineEdit::textEdited, this, [this, p](const QString& text) {
      // Text that does not parse, such as an empty box or a lone "-", leaves the pad unchanged.
      // Typing "200" rewrites the box to "127" and sets note 127, and "-5" sets note 0.
      bool ok = false;
      const int value = text.trimmed().toInt(&ok);
      if (!ok) return;
      if (value >= 128) columns_[p].note->setText("127");
      pads_[p].note = std::clamp(value, 0, 127);
      columns_[p].noteName->setText(QString::fromStdString(noteName(pads_[p].note)));
    });
    c.noteName = new QPushButton(central);
    c.noteName->setFlat(true);
    c.noteName->setFocusPolicy(Qt::NoFocus);
    c.noteName->setAccessibleName(QString("Pad %1 note name").arg(p + 1));
    c.noteName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    c.noteName->setMinimumWidth(columnWidth);
    // A left click on the note label opens the list under the label; a right click on the note box
    // opens it under the box, through `eventFilter`.
    connect(c.noteName, &QPushButton::clicked, this, [this, p] { openNoteList(p, columns_[p].noteName); });
    grid->addWidget(c.number, 0, p);
    grid->addWidget(c.channel, 1, p);
    grid->addWidget(c.name, 2, p);
    grid->addWidget(c.velocity, 3, p);
    grid->addWidget(c.meter, 4, p, Qt::AlignHCenter);
    grid->addWidget(c.note, 5, p);
    grid->addWidget(c.noteName, 6, p);
  }
  outer->addLayout(grid);
  auto* bottom = new QGridLayout;
  sspan_ = new QLabel(central);
  sspan_->setFrameShape(QFrame::Panel);
  sspan_->setFrameShadow(QFrame::Sunken);
  sspan_->setAccessibleName("Last hit");
  ssKey_ = new QLabel(central);
  ssKey_->setFrameShape(QFrame::Panel);
  ssKey_->setFrameShadow(QFrame::Sunken);
  // The key panel is kept wide enough for twice the text "C#-2".
  ssKey_->setMinimumWidth(ssKey_->fontMetrics().horizontalAdvance("C#-2") * 2);
  ssKey_->setAccessibleName("Note name");
  bottom->addWidget(sspan_, 0, 0);
  bottom->addWidget(ssKey_, 0, 1);
  bottom->setColumnStretch(0, 1);
  outer->addLayout(bottom);
  setCentralWidget(central);

  noteList_ = new QListWidget(this);
  noteList_->setWindowFlags(Qt::Popup);
  noteList_->setAccessibleName("Note list");
  // Row n holds note n, for 128 rows, so `chooseNote` and `openNoteList` treat row numbers as note
  // numbers.
  for (int n = 0; n < 128; ++n) noteList_->addItem(QString::fromStdString(noteName(n)));
  // Both a click and an activation (Enter or a double-click) choose the note for the pad that
  // opened the list.
  connect(noteList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { chooseNote(noteListPad_, noteList_->row(item)); });
  connect(noteList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { chooseNote(noteListPad_, noteList_->row(item)); });

  // The columns show the pad table, then the file once more.
  ReadDK(context_.home / kDrumKitFile, pads_);
  refreshPads();
  installNotePlayer(this);
}

DrumCalibrationWindow::~DrumCalibrationWindow() {
  // If the window is destroyed while it still holds the route, that is, without a Hide, the route
  // it found at Show is put back.
  if (routing_) context_.setControllerRoute(savedRouting_);
}

void DrumCalibrationWindow::fillColumn(int p) {
  Column& c = columns_[p];
  const DrumPad& pad = pads_[p];
  c.channel->setText(QString("Ch %1").arg(pad.channel + 1));
  c.name->setText(QString::fromLatin1(pad.name.c_str()));
  c.note->setText(QString::number(pad.note));
  c.noteName->setText(QString::fromStdString(noteName(pad.note)));
}

void DrumCalibrationWindow::refreshPads() {
  for (int p = 0; p < kDrumPadCount; ++p) fillColumn(p);
}

void DrumCalibrationWindow::Calib(int note, int velocity) {
  // A velocity of 0 is ignored, so the meters keep the last real hit. For note 38 at velocity 100
  // the status reads "Note No. 38 - <name>. Velocity - 100", and every pad set to note 38 shows
  // 100.
  if (velocity <= 0) return;
  sspan_->setText(QString(" Note No. %1 - %2. Velocity - %3")
                      .arg(note)
                      .arg(QString::fromStdString(noteName(note)))
                      .arg(velocity));
  for (int p = 0; p < kDrumPadCount; ++p) {
    if (pads_[p].note != note) continue;
    columns_[p].meter->setValue(std::clamp(velocity, 0, 127));
    columns_[p].velocity->setText(QString::number(velocity));
  }
}

void DrumCalibrationWindow::resetMeters() {
  for (Column& c : columns_) c.meter->setValue(0);
}

void DrumCalibrationWindow::setPadNote(int p, int note) {
  if (p < 0 || p >= kDrumPadCount) return;
  pads_[p].note = std::clamp(note, 0, 127);
  fillColumn(p);
}

void DrumCalibrationWindow::chooseChannel(int p, int entry) {
  // Entries 0..15 set one pad; entries 16..31 set all pads, so entry 20 ("All=5") gives every pad
  // channel 4. Any other entry changes nothing, but the columns are still refilled.
  if (entry >= 0 && entry < 16 && p >= 0 && p < kDrumPadCount) pads_[p].channel = entry;
  if (entry >= 16 && entry < 32)
    for (DrumPad& pad : pads_) pad.channel = entry - 16;
  refreshPads();
}

void DrumCalibrationWindow::chooseNote(int p, int note) {
  // The list is hidden first, so even a rejected choice closes it.
  noteList_->hide();
  if (p < 0 || p >= kDrumPadCount || note < 0 || note > 127) return;
  setPadNote(p, note);
  const int channel = pads_[p].channel;
  if (!send_) return;
  // The note-on is sent on the pad's channel, so channel index 2 gives status 0x92. The velocity
  // is clamped to at least 1, since a velocity of 0 would act as a note-off.
  send_(0x90 + channel, note, std::clamp(context_.state.playVelocity, 1, 127));
  // The audition note ends by itself.
  auto send = send_;
  if (context_.scheduler)
    context_.scheduler->callAfter(kAuditionLength, [send, channel, note] { send(0x80 + channel, note, 0); });
  else
    send_(0x80 + channel, note, 0);
}

void DrumCalibrationWindow::openNoteList(int p, QWidget* at) {
  noteListPad_ = p;
  noteList_->setCurrentRow(pads_[p].note);
  // The 90 by 220 popup opens just below the widget it belongs to.
  noteList_->setGeometry(QRect(at->mapToGlobal(QPoint(0, at->height())), QSize(90, 220)));
  noteList_->show();
  noteList_->setFocus();
}

void DrumCalibrationWindow::openChannelList(int p) {
  QMenu menu(this);
  for (int c = 1; c <= 16; ++c) menu.addAction(QString("Ch %1").arg(c))->setData(c - 1);
  menu.addSeparator();
  // The "All" entries carry data 16..31, matching `chooseChannel`. They can never equal a pad
  // channel of 0..15, so only the pad's own "Ch" entry is highlighted.
  for (int c = 1; c <= 16; ++c) menu.addAction(QString("All=%1").arg(c))->setData(15 + c);
  const QList<QAction*> actions = menu.actions();
  for (QAction* a : actions)
    if (a->data().isValid() && a->data().toInt() == pads_[p].channel) menu.setActiveAction(a);
  if (QAction* chosen = menu.exec(columns_[p].channel->mapToGlobal(QPoint(0, 0))))
    chooseChannel(p, chosen->data().toInt());
}

bool DrumCalibrationWindow::save() {
  std::string error;
  // On failure the message goes to the status panel and, if one is set, to the reporter.
  if (WriteDK(context_.home / kDrumKitFile, pads_, &error)) return true;
  const QString text = QString("\"%1\" could not be written: %2")
                           .arg(kDrumKitFile, QString::fromStdString(error));
  sspan_->setText(text);
  if (report_) report_(text);
  return false;
}

bool DrumCalibrationWindow::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
      // While the window is open the controller input's notes move its meters.
      if (!routing_) {
        savedRouting_ = context_.controllerRoute();
        // The drum-module editor's route takes the calibration's notes too.
        if (savedRouting_ != midi::ControllerRoute::DrumCalibration &&
            savedRouting_ != midi::ControllerRoute::DrumModuleEditor)
          context_.setControllerRoute(midi::ControllerRoute::DrumCalibration);
        routing_ = true;
      }
      break;
    case QEvent::Hide:
      if (routing_) {
        // The saved route is restored only if the route is still the calibration's; if another
        // window has taken it meanwhile, it is left alone.
        if (context_.controllerRoute() == midi::ControllerRoute::DrumCalibration)
          context_.setControllerRoute(savedRouting_);
        routing_ = false;
      }
      // The pad table is written on every hide, so edits persist even though no save button
      // exists.
      save();
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

bool DrumCalibrationWindow::eventFilter(QObject* watched, QEvent* e) {
  for (int p = 0; p < kDrumPadCount; ++p) {
    // A press on any meter resets all sixteen meters and is consumed.
    if (watched == columns_[p].meter && e->type() == QEvent::MouseButtonPress) {
      resetMeters();
      return true;
    }
    if (watched == columns_[p].note) {
      // Hovering over a note box shows that pad's note name in the key panel.
      if (e->type() == QEvent::Enter)
        ssKey_->setText(QString::fromStdString(noteName(pads_[p].note)));
      // The context menu of the note box is disabled, which frees the right button to open the
      // note list.
      if (e->type() == QEvent::MouseButtonPress &&
          static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        openNoteList(p, columns_[p].note);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void DrumCalibrationWindow::mousePressEvent(QMouseEvent* e) {
  // A click anywhere on the window background also zeroes the meters.
  resetMeters();
  QMainWindow::mousePressEvent(e);
}

}  // namespace vantor::tools
