#pragma once
// The drum editor of a drum-mode sound: the drum list "Drum Edit: Sound n"
// shows the ten drums as rows in their display forms; a click on a value opens
// the single drum window "Drum No. k : <group> / <drum>", which edits every
// setting of one drum. Every change goes through the edit path, which sends
// the drum select before a drum's first edit. Filling sends nothing.

#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/core/app_context.h"
#include "editors/program/press_watcher.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"
#include "model/program.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;

namespace vantor {

class ClickPanel;
class iScrollSiderH;
struct SliderTimers;

// A drum field's value as the drum list shows it ("G55", "BUS2", "1.25").
// `single`: the single drum window's form where it differs (output "L / R",
// the long curve names, the bus as its number alone).
QString drumValueText(std::string_view field, int value, bool single = false);
// " <group> / <drum>", or " Grp:g / Vno:n" when the tables lack the names.
QString drumNameText(const AppContext& context, const DrumRecord& drum);

// A drum heard while a button is held: the note-on (the drum's note at the
// play velocity) goes out at the press and its note-off at the release, so a
// drum in gate mode does not sound on.
class DrumAudition {
 public:
  explicit DrumAudition(AppContext& context) : context_(context) {}
  ~DrumAudition() { stop(); }
  DrumAudition(const DrumAudition&) = delete;
  DrumAudition& operator=(const DrumAudition&) = delete;
  void start(int channel, int note);
  void stop();
  bool sounding() const { return note_.has_value(); }

 private:
  AppContext& context_;
  std::optional<std::pair<int, int>> note_;  // channel, note
};

// The 13 fields of a drum tone (the "Drum" pop-up's copy, paste and
// initialise), in the order they are sent.
inline constexpr std::array<const char*, 13> kDrumToneFields = {
    "DrumGroup", "DrumNumber", "Level",    "Pan",    "FxLevel", "Pitch",    "PitchVelocity",
    "FilterVelocity", "AmpDecay", "Output", "FxBus", "VelCurve", "MuteGroup"};

class DrumWindow;
class DrumVoiceWindow;
class DrumGangWindow;
class iSliderV;

class DrumListWindow : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  // The columns of a row after the name, in order, by field.
  static constexpr std::array<const char*, 13> kColumns = {
      "Level", "Pan", "Output", "FxLevel", "FxBus", "Pitch", "PitchVelocity", "FilterVelocity",
      "VelCurve", "Note", "AmpDecay", "MuteGroup", "NoteRange"};

  DrumListWindow(AppContext& context, int sound, QWidget* parent = nullptr);
  ~DrumListWindow() override;

  int sound() const { return sound_; }
  int currentDrum() const { return currentDrum_; }
  // Fills every row from the record without sending anything.
  void fill();

  ClickPanel* namePanel(int drum) const { return names_.at(static_cast<std::size_t>(drum)); }
  ClickPanel* valuePanel(int drum, int column) const;
  QCheckBox* enableBox(int sound) const { return enables_.at(static_cast<std::size_t>(sound)); }
  // The single drum window, once opened.
  DrumWindow* drumWindow() const { return single_.get(); }

  // "Gang Drum Edit" of the "Drum" pop-up: the gang window on its first setting.
  void openGang();
  DrumGangWindow* gangWindow() const { return gang_.get(); }
  // The drum voice window, once opened.
  DrumVoiceWindow* voiceWindow() const { return voice_.get(); }

  // A click on drum k's name: it becomes the current drum, is selected on the
  // instrument and the voice window opens on it.
  void nameClicked(int drum);
  // A click on a value of drum k: the single drum window opens on it.
  void valueClicked(int drum);

  // The audition button of drum k: left button on the edit channel, right
  // button the same note (the program has one output).
  QToolButton* auditionButton(int drum) const { return auditions_.at(static_cast<std::size_t>(drum)); }
  void auditionPressed(int drum, Qt::MouseButton button);
  void auditionReleased();

  // The "Drum" pop-up of drum k, with its items enabled as they stand: every
  // item needs a drum sound, "&Paste Single Drum Tone" also a copied tone.
  // The menu lives until the next call.
  QMenu* drumMenu(int drum);
  // The pop-up's commands on drum k (one edit step each for paste and initialise).
  void copyDrumTone(int drum);
  void pasteDrumTone(int drum);
  void initializeDrumTone(int drum);

  // The status line the mouse fills ("Drum 3 - Panning").
  QStatusBar* statusLine() const { return status_; }
  // The wave names window, for the voice window's "Show Voice Names".
  void setVoiceNames(std::function<void()> open);

  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void programReceived(const std::string& name) override;

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void enableToggled(int sound, bool on);
  // Writes the 13 tone values into drum k as one step, the drum select first.
  void writeDrumTone(int drum, const DrumRecord& tone, const std::string& what);

  AppContext& context_;
  int sound_;
  int currentDrum_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  std::array<ClickPanel*, kDrumCount> names_{};
  std::array<std::array<ClickPanel*, 13>, kDrumCount> values_{};
  std::array<QCheckBox*, 4> enables_{};
  std::array<QToolButton*, kDrumCount> auditions_{};
  QStatusBar* status_ = nullptr;
  DrumAudition audition_;
  std::unique_ptr<QMenu> menu_;
  std::function<void()> voiceNames_;
  std::unique_ptr<DrumWindow> single_;
  std::unique_ptr<DrumVoiceWindow> voice_;
  std::unique_ptr<DrumGangWindow> gang_;
};

// "Drum No. k : <group> / <drum>": every setting of one drum.
class DrumWindow : public QWidget, public EditListener {
  Q_OBJECT
 public:
  // The sliders, in order, by field.
  static constexpr std::array<const char*, 7> kSliders = {"Level", "Pan", "FxLevel", "Pitch",
                                                          "PitchVelocity", "FilterVelocity", "AmpDecay"};

  explicit DrumWindow(AppContext& context, QWidget* parent = nullptr);
  ~DrumWindow() override;

  // Shows drum `drum` of `sound`: selects it on the instrument, fills the
  // controls and keeps its values for "Restore Drum Settings".
  void showDrum(int sound, int drum);
  void fill();
  int sound() const { return sound_; }
  int drum() const { return drum_; }

  iScrollSiderH* slider(int i) const { return sliders_.at(static_cast<std::size_t>(i)); }
  QLabel* sliderValue(int i) const { return sliderValues_.at(static_cast<std::size_t>(i)); }
  QComboBox* drumList() const { return drumList_; }
  QComboBox* curveList() const { return curve_; }
  QComboBox* noteList() const { return note_; }
  QComboBox* outputList() const { return output_; }
  QComboBox* muteList() const { return mute_; }
  QPushButton* busButton() const { return bus_; }
  QPushButton* rangeButton() const { return range_; }
  QToolButton* auditionButton() const { return audition_; }

  // The audition button: left on the edit channel, right on the transmit channel.
  void auditionPressed(Qt::MouseButton button);
  void auditionReleased() { player_.stop(); }
  // A click on a slider's value box steps it: minimum, middle, maximum.
  void valueBoxClicked(int slider);

  void busClicked();
  void rangeClicked();
  // Writes back the values the drum had when the window was shown on it (one step).
  void restore();

  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;

 private:
  void setField(const char* name, int value, bool force = false);
  int value(const char* name) const;
  void captureReference();

  AppContext& context_;
  std::unique_ptr<SliderTimers> timers_;
  int sound_ = 0;
  int drum_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  std::array<iScrollSiderH*, 7> sliders_{};
  std::array<QLabel*, 7> sliderValues_{};
  QComboBox* drumList_ = nullptr;
  QComboBox* curve_ = nullptr;
  QComboBox* note_ = nullptr;
  QComboBox* output_ = nullptr;
  QComboBox* mute_ = nullptr;
  QPushButton* bus_ = nullptr;
  QPushButton* range_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* close_ = nullptr;
  QToolButton* audition_ = nullptr;
  DrumAudition player_;
  DrumRecord reference_{};
};

// "Drum Gang Edit": one setting of all ten drums side by side. Every change
// of slider k goes to drum k, which the edit path selects on the instrument
// first, whether the slider moved by mouse, wheel or keys.
class DrumGangWindow : public QWidget, public EditListener {
  Q_OBJECT
 public:
  // The settings the parameter list offers, in order.
  static constexpr std::array<const char*, 8> kFields = {"Level", "Pan", "FxLevel", "Pitch", "PitchVelocity",
                                                         "FilterVelocity", "AmpDecay", "FxBus"};
  DrumGangWindow(AppContext& context, int sound, QWidget* parent = nullptr);
  ~DrumGangWindow() override;

  // Chooses the setting (0..7) the sliders show, without sending anything.
  void chooseParameter(int index);
  int parameter() const { return parameter_; }
  QComboBox* parameterList() const { return list_; }
  iSliderV* slider(int drum) const { return sliders_.at(static_cast<std::size_t>(drum)); }
  QLabel* valueLabel(int drum) const { return values_.at(static_cast<std::size_t>(drum)); }
  QLabel* keyLabel(int drum) const { return keys_.at(static_cast<std::size_t>(drum)); }
  static QString valueText(const char* field, int value);
  QStatusBar* statusLine() const { return status_; }

  // A click on drum k's value label steps its slider: minimum, middle, maximum.
  void valueLabelClicked(int drum);
  // Pressing drum k's key label auditions it; the release ends the note.
  void keyPressed(int drum);
  void keyReleased() { player_.stop(); }

  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppContext& context_;
  std::unique_ptr<SliderTimers> timers_;
  DrumAudition player_;
  QStatusBar* status_ = nullptr;
  int sound_;
  int parameter_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  QComboBox* list_ = nullptr;
  std::array<iSliderV*, kDrumCount> sliders_{};
  std::array<QLabel*, kDrumCount> values_{};
  std::array<QLabel*, kDrumCount> keys_{};
};

// "DRUM k": chooses a drum's voice from the model's drum group lists. Only
// groups that have a list are offered. "Compare" alternates between the last
// two choices made with the mouse; a slot remembers whether it holds a choice,
// so drum group 0 and voice 0 can be recalled too.
class DrumVoiceWindow : public QWidget, public EditListener {
  Q_OBJECT
 public:
  explicit DrumVoiceWindow(AppContext& context, QWidget* parent = nullptr);
  ~DrumVoiceWindow() override;

  // Shows drum `drum` of `sound` and keeps its group and voice for "Revert".
  void showDrum(int sound, int drum);
  void fill();
  int sound() const { return sound_; }
  int drum() const { return drum_; }
  QListWidget* groupList() const { return groups_; }
  QListWidget* voiceList() const { return voices_; }

  // The user's choices (public for tests): a group by number, a voice by its position.
  void chooseGroup(int group);
  void chooseVoice(int voice);
  // A choice with the mouse on either list records the lists' current choice in the other compare slot.
  void recordCompare();
  void compare();
  void revert();
  // The audition button (and the right button on the group list): the drum's
  // note on the edit channel while it is held.
  void auditionPressed() { player_.start(context_.state.editChannel, record().Note); }
  void auditionReleased() { player_.stop(); }
  QToolButton* auditionButton() const { return audition_; }
  // The voice list's right-button menu ("Show Voice Names").
  QMenu* voiceMenu();
  void setVoiceNames(std::function<void()> open) { voiceNames_ = std::move(open); }

  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;

 private:
  struct Slot {
    int group = 0;
    int voice = 0;
    bool recorded = false;
  };
  void selectGroupRow(int group);
  void fillVoices(int group);
  void setField(const char* name, int value);
  const DrumRecord& record() const;

  AppContext& context_;
  int sound_ = 0;
  int drum_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  QListWidget* groups_ = nullptr;
  QListWidget* voices_ = nullptr;
  QToolButton* audition_ = nullptr;
  DrumAudition player_;
  std::unique_ptr<QMenu> menu_;
  std::function<void()> voiceNames_;
  std::array<Slot, 2> slots_{};
  int slot_ = 0;
  int revertGroup_ = 0;
  int revertVoice_ = 0;
};

}  // namespace vantor
