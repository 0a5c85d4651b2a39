#pragma once
// The DM editor `DMedit` ("DM Editor"): the drum machine's current drumset
// (name, root note, the notes of its twelve triggers and two foot switches)
// and its trigger setup (gain, curve, crosstalk, noise floor and decay of each
// trigger), received and sent back by SysEx. It has an output of its own and
// either an input of its own or the editor's controller input (the "VANTOR "
// box). The trigger window `Trig` ("Trigger " n) edits one trigger's setup
// with five sliders.

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/core/app_context.h"
#include "midi/midi_device.h"
#include "model/sysex.h"
#include "tools/core/dm_sysex.h"
#include "tools/core/note_player.h"
#include "tools/core/tool_files.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;

namespace vantor::tools {

class DmEditorWindow;

class TriggerWindow : public QDialog {
  Q_OBJECT
 public:
  TriggerWindow(DmEditorWindow& editor, int trigger);
  int trigger() const { return trigger_; }
  QSlider* slider(int field) const { return sliders_[field]; }
  QCheckBox* autoSend() const { return autoSend_; }
  QPushButton* sendButton() const { return send_; }
  // Takes the editor's values (without storing them back).
  void refresh();

 private:
  DmEditorWindow& editor_;
  int trigger_;
  bool filling_ = false;
  std::array<QSlider*, kTriggerFields> sliders_{};
  std::array<QLabel*, kTriggerFields> values_{};
  QCheckBox* autoSend_ = nullptr;
  QPushButton* send_ = nullptr;
};

class DmEditorWindow : public QWidget {
  Q_OBJECT
 public:
  // `pads` are the calibration window's pads (names of triggers 1-12, and
  // "Apply to VANTOR" sets their notes); `padsChanged` tells that window.
  DmEditorWindow(AppContext& context, DrumPads& pads, ShortSender play,
                 std::function<void()> padsChanged, QWidget* parent = nullptr);
  ~DmEditorWindow() override;

  // A SysEx message from the drum machine (its own input or the controller input).
  void DM_Received(const SysexString& message);

  const SysexString& drumsetDump() const { return drumset_; }
  const SysexString& triggerSetupDump() const { return setup_; }
  // Stores a trigger value (0..127) into the setup, updates the panels and,
  // with `send`, sends the setup.
  void setTriggerValue(int trigger, int field, int value, bool send);
  // "Send Setup" / "Send As Edit Buffer": checksum, then the dump on the own output.
  void sendSetup();
  void sendDrumset();
  // "Apply to VANTOR": pads 1-12 take the trigger notes.
  void applyToVantor();
  TriggerWindow* openTrigger(int trigger);
  bool autoSend() const { return autoSend_; }
  void setAutoSend(bool on) { autoSend_ = on; }
  bool setupSendable() const;

  QComboBox* model() const { return combo1_; }
  QComboBox* channel() const { return gl_; }
  QComboBox* inputList() const { return cbi_; }
  QComboBox* outputList() const { return cbo_; }
  QCheckBox* useEditorInput() const { return check1_; }
  QLineEdit* drumsetName() const { return dmName_; }
  QPushButton* button(const QString& caption) const;
  QPushButton* notePanel(int row) const { return rows_[row].note; }
  QPushButton* valuePanel(int trigger, int field) const { return rows_[trigger].values[field]; }

 protected:
  bool event(QEvent* event) override;

 private:
  struct Row {
    QLineEdit* name = nullptr;
    QPushButton* note = nullptr;
    std::array<QPushButton*, kTriggerFields> values{};
  };
  void openOutput(int position);
  void openInput(int position);
  void closeInput();
  void setUseEditorInput(bool on, bool act);
  void sendOwn(const SysexString& message);
  void showDrumset();
  void showSetup();
  void editNote(std::size_t offset, int maximum, bool root);
  void saveSettings();
  int modelIndex() const;
  int channelIndex() const;

  AppContext& context_;
  DrumPads& pads_;
  ShortSender play_;
  std::function<void()> padsChanged_;
  SysexString drumset_;
  SysexString setup_;
  bool autoSend_ = false;
  std::unique_ptr<midi::MidiOutPort> out_;
  std::unique_ptr<midi::MidiInPort> in_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  midi::ControllerRoute savedRouting_ = midi::ControllerRoute::None;
  bool routing_ = false;
  std::size_t editing_ = 0;  // the byte the note scroll bar edits
  bool editingRoot_ = false;

  QComboBox* combo1_ = nullptr;
  QLineEdit* dmName_ = nullptr;
  std::array<Row, kDmTriggers + 2> rows_{};
  QPushButton* rootN_ = nullptr;
  QScrollBar* noteBar_ = nullptr;
  QLabel* label4_ = nullptr;
  QComboBox* gl_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QComboBox* cbi_ = nullptr;
  QComboBox* cbo_ = nullptr;
  QLabel* state_ = nullptr;
  std::vector<QPushButton*> buttons_;
  std::array<TriggerWindow*, kDmTriggers> triggers_{};
};

}  // namespace vantor::tools
