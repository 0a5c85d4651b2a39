#pragma once
// The mix panel of the main window's Mix mode: a grid of sixteen rows, one per
// mix channel, whose cells show and edit every field of the channels of the
// current mix, plus the mix-wide effects channel and effect program change.
// Every edit goes through the edit path as one edit-parameter message (mode 1,
// channel = the row); Show_Mix redraws every row from the record and sends
// nothing.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "app/core/app_context.h"
#include "editors/mix/mix_channel_tools.h"
#include "editors/program/controls/led.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;

namespace vantor {

class ClickPanel;
class iScroll;
class ProgramSelector;
class MixZoneWindow;
class MixParametersWindow;
class MixAllChannelsWindow;
struct SliderTimers;

// A round LED of one colour; a click flips the field it shows.
class MixLed : public Led {
  Q_OBJECT
 public:
  MixLed(const QColor& colour, bool pressRing, QWidget* parent = nullptr)
      : Led({colour, QColor(), pressRing}, parent) {}
};

// What the panel asks of the main window and of the windows of other parts;
// a control whose service is missing stays disabled or does nothing more.
struct MixPanelServices {
  // Loads a bank's program names into the shared name lists (Load_PrgNames).
  std::function<void(int bank)> loadProgramNames;
  // The grid's current channel changed (Edit Program in Mix starts there).
  std::function<void(int channel)> currentChannelChanged;
  // Edit Program in Mix: the program editor is switched to this channel.
  std::function<void(int channel)> editChannel;
  // The third status-bar panel.
  std::function<void(const QString& text)> status;
  std::function<void()> mixLibrarian;
  std::function<void()> effectLibrarian;
  // "Edit Program in Mix Mode" of the channel menu (Set_PrgInMix).
  std::function<void(int channel)> editProgramInMix;
};

class MixPanel : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  // The columns of a row that edit a field, left to right.
  enum class Cell {
    Bank, Program, Enable, Volume, Pan, Output, FxLevel, FxBus, Octave, Semitone,
    MidiIn, MidiOut, MidiGroup, Wheels, Aftertouch, Sustain, Controllers, Keys
  };
  static constexpr int kFilterLeds = 7;

  struct Row {
    QLabel* number = nullptr;
    ClickPanel* C_Mixban = nullptr;
    ClickPanel* C_MixPrg = nullptr;
    MixLed* MixEn = nullptr;
    MixValueBox* C_MixVol = nullptr;
    ClickPanel* pan = nullptr;     // C_MixPar 1
    ClickPanel* output = nullptr;  // C_MixPar 2
    MixValueBox* C_MixFx = nullptr;
    ClickPanel* bus = nullptr;     // C_MixPar 3
    ClickPanel* octave = nullptr;  // C_MixPar 4
    MixValueBox* C_MixSt = nullptr;
    std::array<MixLed*, kFilterLeds> filters{};  // MixMI MixMO MixMG MixPW MixAT MixSS MixCN
    ClickPanel* Mixkbd = nullptr;
  };

  explicit MixPanel(AppContext& context, QWidget* parent = nullptr);
  ~MixPanel() override;

  void setServices(MixPanelServices services);
  // The two librarian buttons' windows (given once the librarians exist).
  void setLibrarians(std::function<void()> mixLibrarian, std::function<void()> effectLibrarian);

  // Redraws every row and the mix-wide controls from the mix record; sends nothing.
  void Show_Mix();
  bool filling() const { return filling_ > 0; }

  const Row& row(int channel) const { return rows_.at(static_cast<std::size_t>(channel)); }
  QComboBox* fxChannelList() const { return fschan_; }
  QCheckBox* fxProgramChangeBox() const { return fxpc_; }
  int currentChannel() const { return current_; }
  // The program selector, once the grid has opened it.
  ProgramSelector* selector() const { return selector_.get(); }
  // The keyboard-zone window, once the grid has opened it.
  MixZoneWindow* zones() const { return zones_.get(); }
  MixParametersWindow* parameters() const { return parameters_.get(); }
  MixAllChannelsWindow* allChannels() const { return allChannels_.get(); }
  // "MIX Parameters" for a channel, "Mix - All Channels" for a parameter.
  void openParameters(int channel);
  void openAllChannels(MixToolParameter parameter);

  // The handlers, as the controls call them (public for scripts and tests).
  void selectRow(int channel);
  void bankClicked(int channel);      // opens the program selector
  void programClicked(int channel);   // Edit Program in Mix: retargets the program editor
  void programDoubleClicked(int channel);
  void choosePan(int channel, int entry);
  void chooseOutput(int channel, int entry);
  void chooseBus(int channel, int entry);
  void chooseOctave(int channel, int entry);  // entry 0..4 = -2..+2
  void ledClicked(int channel, Cell cell);
  void keysClicked(int channel);
  void chooseFxChannel(int index);
  void setFxProgramChange(bool on);
  void openSelector(int channel);
  // The channel menu (a right click on a row's number, bank or program):
  // "&Copy Channel Parameters", "&Paste Channel Parameters" (enabled while
  // the channel clipboard holds a channel), "Edit Program in Mix Mode".
  void openChannelMenu(int channel, const QPoint& globalPos);
  // Makes `channel` the current row and the menu's target and sets the
  // items' states, as opening the menu does.
  void prepareChannelMenu(int channel);
  QMenu* channelMenu() const { return chnMenu_; }
  void copyChannel(int channel);
  // Copies the clipboard's fields into the channel, one edit message each in
  // the instrument's paste order, as one step of the history.
  void pasteChannel(int channel);
  // The order in which a channel paste sends the fields.
  static const std::array<const char*, 19>& channelPasteOrder();

  // The texts of the cells.
  static QString octaveText(int octave);
  static QString fxLevelText(int level);

 private:
  class Filling;
  void buildRow(int channel, QGridLayout* grid, int gridRow);
  void showRow(int channel);
  void showHeader();
  void markChanges(int channel);
  void setField(int channel, const char* name, int value, bool force = false);
  void setHeaderField(const char* name, int value);
  void popup(int channel, QMenu* menu, QWidget* cell);
  QString programText(int bank, int program);

  // EditListener
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  // TransferListener
  void mixReceived(const std::string& name) override;

  AppContext& context_;
  MixPanelServices services_;
  std::unique_ptr<SliderTimers> timers_;
  std::array<Row, kMixChannels> rows_{};
  QComboBox* fschan_ = nullptr;
  QCheckBox* fxpc_ = nullptr;
  QPushButton* mixLib_ = nullptr;
  QPushButton* fxLib_ = nullptr;
  QMenu* panMenu_ = nullptr;
  QMenu* outMenu_ = nullptr;
  QMenu* busMenu_ = nullptr;
  QMenu* octMenu_ = nullptr;
  QMenu* chnMenu_ = nullptr;
  int menuChannel_ = 0;
  int current_ = 0;
  int filling_ = 0;
  int editing_ = 0;  // the panel's own edit is under way
  std::unique_ptr<ProgramSelector> selector_;
  std::unique_ptr<MixZoneWindow> zones_;
  std::unique_ptr<MixParametersWindow> parameters_;
  std::unique_ptr<MixAllChannelsWindow> allChannels_;
};

}  // namespace vantor
