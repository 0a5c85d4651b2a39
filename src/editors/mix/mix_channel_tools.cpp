/*
 * Implements the mix grid's value box and its two channel tool windows. MixParametersWindow edits
 * three parameters of one channel, and MixAllChannelsWindow edits one parameter across all
 * kMixChannels channels. In both windows, a slider's Change writes its field through
 * context_.edits->set while editing_ is raised, so the window's own fieldChanged callback skips
 * that echo. joinHistory wraps each drag in one history step. Changes from elsewhere reach
 * fieldChanged or recordChanged, which redraw the window from context_.state.mix.
 * MixParametersWindow needs activate to pick its channel and record the values that Restore
 * returns to.
 */
#include "editors/mix/mix_channel_tools.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "editors/program/program_panel.h"
#include "model/mix.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {

// Describes one tool parameter: the mix channel field's lookup name, the slider range, and its
// captions in the two windows.
struct ToolParameter {
  const char* field;
  int min, max;
  const char* caption;   // "MIX Parameters" heading
  const char* listName;  // "Mix - All Channels" entry
};
// Indexed by the MixToolParameter value, so the row order must stay Volume, FxLevel, Semitone,
// Pan. The FX Level maximum of 100 is shown as "PRG" by mixToolText.
const ToolParameter kParameters[4] = {
    {"Volume", 0, 99, "Volume", "Chn Volume"},
    {"FxLevel", 0, 100, "FX Level", "Chn FX Level"},
    {"Semitone", -12, 12, "Semi Tune", "Chn Semi Tune"},
    {"Pan", 0, 7, "Pan", "Chn Panning"},
};

// No range check is made, so p must be one of the four enum values.
const ToolParameter& info(MixToolParameter p) { return kParameters[static_cast<int>(p)]; }

// Builds the edit address of parameter p on one channel from the field descriptor found by its
// name, e.g. "Pan" on channel 5.
EditField fieldOf(MixToolParameter p, int channel) {
  const MixChannelField* f = findMixChannelField(info(p).field);
  Q_ASSERT(f);
  return EditField::mixChannelField(channel, *f);
}

// The two lambdas open and close one history step around a slider gesture, so every Change emitted
// during a drag becomes a single undo step. The connections are tied to owner, and context is
// captured by reference.
void joinHistory(AppContext& context, ValueControl* control, QObject* owner) {
  QObject::connect(control, &ValueControl::gestureStarted, owner, [&context] {
    if (context.edits) context.edits->beginStep();
  });
  QObject::connect(control, &ValueControl::gestureEnded, owner, [&context] {
    if (context.edits) context.edits->endStep();
  });
}

}  // namespace

// For example, FxLevel 100 gives "PRG", Pan 2 gives the third pan name, and Semitone -5 gives
// "-5". A Pan value outside kMixPanNames gives an empty string.
QString mixToolText(MixToolParameter parameter, int value) {
  if (parameter == MixToolParameter::FxLevel && value == 100) return "PRG";
  if (parameter == MixToolParameter::Pan)
    return value >= 0 && value < static_cast<int>(kMixPanNames.size())
               ? QString::fromLatin1(kMixPanNames[static_cast<std::size_t>(value)].data(),
                                     static_cast<qsizetype>(kMixPanNames[static_cast<std::size_t>(value)].size()))
               : QString();
  return QString::number(value);
}

// A right click emits rightClicked and is not passed on to iScroll. Every other button keeps
// iScroll's handling.
void MixValueBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    emit rightClicked();
    return;
  }
  iScroll::mousePressEvent(e);
}

// ------------------------------------------------------------------ MIX Parameters

MixParametersWindow::MixParametersWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint), context_(context) {
  setObjectName("oxmix");
  setWindowTitle("MIX (Chn 1)");
  // Without a scheduler, timers_ stays null and each slider's Set_me receives null.
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  // The listener registration is undone in the destructor.
  if (context_.edits) context_.edits->addListener(this);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Only the first three parameters get a column, so Pan is not offered in this window.
  for (int i = 0; i < 3; ++i) {
    const auto parameter = static_cast<MixToolParameter>(i);
    auto* heading = new QLabel(info(parameter).caption, this);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, i);
    auto* slider = new iSliderV(this);
    slider->setObjectName(QString("vs_%1").arg(i));
    slider->setAccessibleName(info(parameter).caption);
    slider->setMin(info(parameter).min);
    slider->setMax(info(parameter).max);
    slider->Set_me(timers_.get());
    slider->setMinimumHeight(160);
    grid->addWidget(slider, 1, i, Qt::AlignHCenter);
    auto* panel = new ClickPanel(this);
    panel->setObjectName(QString("sv_%1").arg(i));
    panel->setToolTip("Click to step " + QString(info(parameter).caption));
    // The panel is wide enough for four digits.
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance("0000") + 8);
    grid->addWidget(panel, 2, i);
    sliders_[static_cast<std::size_t>(i)] = slider;
    panels_[static_cast<std::size_t>(i)] = panel;
    joinHistory(context_, slider, this);
    // channel_ is read when the signal fires, so the edit goes to whichever channel activate last
    // set. editing_ is raised only around set, so fieldChanged drops the echo of this edit.
    connect(slider, &ValueControl::Change, this, [this, i, parameter](int v) {
      if (!context_.edits) return;
      ++editing_;
      context_.edits->set(fieldOf(parameter, channel_), v);
      --editing_;
      panels_[static_cast<std::size_t>(i)]->setText(mixToolText(parameter, v));
    });
    // A click on the value panel steps its slider through Cycle_Value.
    connect(panel, &ClickPanel::clicked, this, [this, i] { clickValue(i); });
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  auto* restore = new QPushButton("Restore", this);
  restore->setObjectName("SSCommand1");
  restore->setToolTip("Back to the values the window showed when it was opened");
  auto* done = new QPushButton("Done", this);
  done->setObjectName("SSCommand2");
  buttons->addWidget(restore);
  buttons->addWidget(done);
  layout->addLayout(buttons);
  connect(restore, &QPushButton::clicked, this, [this] { this->restore(); });
  // Done only hides the window, so it can be shown again by activate.
  connect(done, &QPushButton::clicked, this, [this] { hide(); });
  tools::installNotePlayer(this);
}

MixParametersWindow::~MixParametersWindow() {
  if (context_.edits) context_.edits->removeListener(this);
}

// The title shows the channel one-based, e.g. channel_ 3 gives "MIX (Chn 4)". Each panel shows the
// slider's value as read back after setValue.
void MixParametersWindow::refresh() {
  FillGuard guard(this);
  setWindowTitle(QString("MIX (Chn %1)").arg(channel_ + 1));
  const MixChannel& ch = context_.state.mix.Channel[static_cast<std::size_t>(channel_)];
  for (int i = 0; i < 3; ++i) {
    const auto parameter = static_cast<MixToolParameter>(i);
    const int v = findMixChannelField(info(parameter).field)->get(ch);
    sliders_[static_cast<std::size_t>(i)]->setValue(v);
    panels_[static_cast<std::size_t>(i)]->setText(mixToolText(parameter, sliders_[static_cast<std::size_t>(i)]->value()));
  }
}

// Out-of-range channels are ignored. refresh runs before the values are saved, so saved_ holds the
// new channel's values as the Restore target.
void MixParametersWindow::activate(int channel) {
  if (channel < 0 || channel >= kMixChannels) return;
  channel_ = channel;
  refresh();
  for (int i = 0; i < 3; ++i) saved_[static_cast<std::size_t>(i)] = sliders_[static_cast<std::size_t>(i)]->value();
}

// The optional Step is held open on the edit path while all three sliders are reset, so any edits
// they cause fall in one history step. Without an edit path, no step is opened.
void MixParametersWindow::restore() {
  std::optional<EditPath::Step> step;
  if (context_.edits) step.emplace(*context_.edits);
  for (int i = 0; i < 3; ++i) sliders_[static_cast<std::size_t>(i)]->setValue(saved_[static_cast<std::size_t>(i)]);
}

void MixParametersWindow::clickValue(int i) {
  // Only indices 0 to 2 name a slider.
  if (i < 0 || i >= 3) return;
  Cycle_Value(*sliders_[static_cast<std::size_t>(i)]);
}

// "All Channels" asks openAll_ for the Volume view. Each channel entry first activates that
// channel and then reports it through channelShown_. Callbacks that were never set are skipped.
void MixParametersWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction("All Channels", this, [this] {
    if (openAll_) openAll_(MixToolParameter::Volume);
  });
  for (int c = 0; c < kMixChannels; ++c)
    menu.addAction(QString("Chn %1").arg(c + 1), this, [this, c] {
      activate(c);
      if (channelShown_) channelShown_(c);
    });
  menu.addAction("Restore", this, [this] { this->restore(); });
  menu.addAction("Done", this, [this] { hide(); });
  menu.exec(event->globalPos());
}

void MixParametersWindow::fieldChanged(const EditField& field, int) {
  // Only a mix channel field of the channel on view causes a redraw, and never this window's own
  // edit.
  if (editing_ || field.record != EditRecord::Mix || !field.mixChannel || field.channel != channel_) return;
  refresh();
}

void MixParametersWindow::recordChanged(EditRecord record) {
  // A whole mix record replaced from elsewhere redraws the current channel.
  if (record == EditRecord::Mix) refresh();
}

// ------------------------------------------------------------------ Mix - All Channels

MixAllChannelsWindow::MixAllChannelsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint), context_(context) {
  setObjectName("MixGang");
  setWindowTitle("Mix - All Channels");
  if (context_.scheduler) timers_ = std::make_unique<SliderTimers>(*context_.scheduler);
  if (context_.edits) context_.edits->addListener(this);
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  // One column per channel. No range is set here, because reload sets min and max for the chosen
  // parameter.
  for (int c = 0; c < kMixChannels; ++c) {
    auto* number = new QLabel(QString::number(c + 1), this);
    number->setAlignment(Qt::AlignCenter);
    grid->addWidget(number, 0, c);
    auto* slider = new iSliderV(this);
    slider->setObjectName(QString("vs_%1").arg(c));
    slider->setAccessibleName(QString("Channel %1").arg(c + 1));
    slider->Set_me(timers_.get());
    slider->setMinimumHeight(160);
    grid->addWidget(slider, 1, c, Qt::AlignHCenter);
    auto* label = new ClickPanel(this);
    label->setObjectName(QString("lab_%1").arg(c));
    label->setToolTip(QString("Click to step channel %1").arg(c + 1));
    // The label is wide enough for "PRG", the widest FX Level text.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance("PRG") + 8);
    grid->addWidget(label, 2, c);
    sliders_[static_cast<std::size_t>(c)] = slider;
    labels_[static_cast<std::size_t>(c)] = label;
    joinHistory(context_, slider, this);
    // parameter_ is read when the signal fires, so a drag writes whichever parameter the list
    // currently selects, on channel c.
    connect(slider, &ValueControl::Change, this, [this, c](int v) {
      if (!context_.edits) return;
      ++editing_;
      context_.edits->set(fieldOf(parameter_, c), v);
      --editing_;
      labels_[static_cast<std::size_t>(c)]->setText(mixToolText(parameter_, v));
    });
    connect(label, &ClickPanel::clicked, this, [this, c] { clickValue(c); });
  }
  layout->addLayout(grid, 1);
  auto* side = new QVBoxLayout;
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setAccessibleName("Parameter");
  // The list follows kParameters, so a row number equals the MixToolParameter value.
  for (const auto& p : kParameters) list1_->addItem(p.listName);
  list1_->setFixedWidth(list1_->fontMetrics().horizontalAdvance("Chn Semi Tune") + 30);
  side->addWidget(list1_, 1);
  auto* done = new QPushButton("Done", this);
  done->setObjectName("SSCommand2");
  side->addWidget(done);
  layout->addLayout(side);
  connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1, sent when the list has no current row, is ignored.
    if (row >= 0 && row < 4) chooseParameter(static_cast<MixToolParameter>(row));
  });
  // Done closes this window, whereas MixParametersWindow's Done hides.
  connect(done, &QPushButton::clicked, this, [this] { close(); });
  tools::installNotePlayer(this);
  // Fills the sliders and selects the first list row.
  chooseParameter(MixToolParameter::Volume);
}

MixAllChannelsWindow::~MixAllChannelsWindow() {
  if (context_.edits) context_.edits->removeListener(this);
}

// The QSignalBlocker stops currentRowChanged from calling chooseParameter again when the selection
// is changed from code.
void MixAllChannelsWindow::chooseParameter(MixToolParameter parameter) {
  parameter_ = parameter;
  if (list1_->currentRow() != static_cast<int>(parameter)) {
    const QSignalBlocker block(list1_);
    list1_->setCurrentRow(static_cast<int>(parameter));
  }
  reload();
}

// Each slider's range is set before its value, so the value is set against the new limits. For
// example, switching from Volume to Semitone changes 0..99 to -12..12.
void MixAllChannelsWindow::reload() {
  FillGuard guard(this);
  const ToolParameter& p = info(parameter_);
  for (int c = 0; c < kMixChannels; ++c) {
    iSliderV* s = sliders_[static_cast<std::size_t>(c)];
    s->setMin(p.min);
    s->setMax(p.max);
    s->setValue(findMixChannelField(p.field)->get(context_.state.mix.Channel[static_cast<std::size_t>(c)]));
    labels_[static_cast<std::size_t>(c)]->setText(mixToolText(parameter_, s->value()));
  }
}

void MixAllChannelsWindow::clickValue(int c) {
  // Only indices 0 to kMixChannels-1 name a slider.
  if (c < 0 || c >= kMixChannels) return;
  Cycle_Value(*sliders_[static_cast<std::size_t>(c)]);
}

void MixAllChannelsWindow::fieldChanged(const EditField& field, int) {
  // Every channel is on view, so any mix channel field reloads all columns, even a field of
  // another parameter.
  if (editing_ || field.record != EditRecord::Mix || !field.mixChannel) return;
  reload();
}

void MixAllChannelsWindow::recordChanged(EditRecord record) {
  // A whole mix record replaced from elsewhere reloads every column.
  if (record == EditRecord::Mix) reload();
}

}  // namespace vantor
