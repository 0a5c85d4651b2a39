#pragma once
// The mix grid's channel tools: `oxmix` "MIX Parameters" (volume, effect
// level and semitone tune of the current channel on three vertical sliders)
// and `MixGang` "Mix - All Channels" (one parameter of all sixteen channels).
// Every change goes through the edit path; a drag is one undo step.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "app/core/app_context.h"
#include "editors/program/controls/value_control.h"
#include "midi/edit_path.h"

class QListWidget;
class QPushButton;

namespace vantor {

class ClickPanel;

// The grid's value box: the arrows and a drag edit the cell; a click on the
// number and the right mouse button open the channel tools.
class MixValueBox : public iScroll {
  Q_OBJECT
 public:
  explicit MixValueBox(QWidget* parent = nullptr) : iScroll(parent) {}
 signals:
  void textClicked();
  void rightClicked();

 protected:
  void labelClick() override { emit textClicked(); }
  void mousePressEvent(QMouseEvent* e) override;
};

// One of the three parameters both tools edit, and pan for "Mix - All Channels".
enum class MixToolParameter { Volume = 0, FxLevel = 1, Semitone = 2, Pan = 3 };

class MixParametersWindow : public QWidget, public EditListener {
  Q_OBJECT
 public:
  MixParametersWindow(AppContext& context, QWidget* parent = nullptr);
  ~MixParametersWindow() override;

  // "All Channels" of the right-button menu, and a channel choice (the grid's row follows).
  void setOpenAllChannels(std::function<void(MixToolParameter)> open) { openAll_ = std::move(open); }
  void setChannelShown(std::function<void(int)> shown) { channelShown_ = std::move(shown); }

  // Activation for a channel: the sliders from the record, kept for "Restore".
  void activate(int channel);
  int channel() const { return channel_; }
  void restore();
  void clickValue(int slider);  // a click on a value panel steps the slider

  iSliderV* slider(int i) const { return sliders_.at(static_cast<std::size_t>(i)); }
  ClickPanel* valuePanel(int i) const { return panels_.at(static_cast<std::size_t>(i)); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void refresh();
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;

  AppContext& context_;
  std::unique_ptr<SliderTimers> timers_;
  std::array<iSliderV*, 3> sliders_{};
  std::array<ClickPanel*, 3> panels_{};
  std::array<int, 3> saved_{};
  int channel_ = 0;
  int editing_ = 0;
  std::function<void(MixToolParameter)> openAll_;
  std::function<void(int)> channelShown_;
};

class MixAllChannelsWindow : public QWidget, public EditListener {
  Q_OBJECT
 public:
  explicit MixAllChannelsWindow(AppContext& context, QWidget* parent = nullptr);
  ~MixAllChannelsWindow() override;

  void chooseParameter(MixToolParameter parameter);
  MixToolParameter parameter() const { return parameter_; }
  void clickValue(int channel);

  iSliderV* slider(int channel) const { return sliders_.at(static_cast<std::size_t>(channel)); }
  ClickPanel* valueLabel(int channel) const { return labels_.at(static_cast<std::size_t>(channel)); }
  QListWidget* parameterList() const { return list1_; }

 private:
  void reload();
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;

  AppContext& context_;
  std::unique_ptr<SliderTimers> timers_;
  std::array<iSliderV*, 16> sliders_{};
  std::array<ClickPanel*, 16> labels_{};
  QListWidget* list1_ = nullptr;
  MixToolParameter parameter_ = MixToolParameter::Volume;
  int editing_ = 0;
};

// The text of a tool's value: the number, "PRG" for an effect level of 100,
// the pan names.
QString mixToolText(MixToolParameter parameter, int value);

}  // namespace vantor
