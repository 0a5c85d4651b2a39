#pragma once
// The program panel: the upper part of the main window in Program mode and in
// Edit Program in Mix. It shows the four sounds of the current program side by
// side, each as a column of the parameters a user changes most often, and sends
// every change at once as one edit-parameter message. Filling the panel from
// the record (Show_Program) sends nothing.

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "app/core/app_context.h"
#include "editors/program/sound_column.h"
#include "midi/edit_path.h"
#include "model/program.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vantor {

struct SliderTimers;

// The windows the panel opens belong to other parts; a control whose window is
// not given stays disabled.
struct ProgramPanelOpeners {
  std::function<void(int sound)> soundEditor;    // the sound window of a keyboard sound
  std::function<void(int sound)> drumEditor;     // the drum editor of a drum sound
  std::function<void(int sound)> waveSelection;  // wave selection of a keyboard sound
  std::function<void(int sound)> keyboardZones;  // the program keyboard-zone window
  // A sound became a drum sound: close its envelope, zone, modulation,
  // tracking and wave-selection windows.
  std::function<void(int sound)> closeKeyboardWindows;
  // The sound pop-up menu at a screen position ("Initialize Sound n" ...).
  std::function<void(int sound, const QPoint& globalPos)> soundMenu;
  std::function<void()> programLibrarian;
  std::function<void()> effectLibrarian;
  // The drum editor's "Show All Drums" check mark: then the wave panel of a
  // drum sound opens nothing.
  std::function<bool()> showAllDrums;
};

class ProgramPanel : public QWidget, public EditListener {
  Q_OBJECT
 public:
  // `record` is the current program record (the panel edits its fields).
  ProgramPanel(AppContext& context, ProgramRecord& record, QWidget* parent = nullptr);
  ~ProgramPanel() override;

  void setOpeners(ProgramPanelOpeners openers);
  const ProgramPanelOpeners& openers() const { return openers_; }

  // Refreshes every column from the record without sending anything.
  void Show_Program();
  bool filling() const { return filling_ > 0; }

  // The controls of one sound column, by their names.
  using Column = SoundColumn;
  const Column& column(int sound) const { return *columns_.at(static_cast<std::size_t>(sound)); }
  QListWidget* keyModeList() const { return sndkmc_; }
  QListWidget* curveList() const { return sndcurv_; }
  QPushButton* programLibrarianButton() const { return prgLib_; }
  QPushButton* effectLibrarianButton() const { return fxLib_; }

  // The handlers, as the controls call them (public for the keyboard player
  // and for scripts).
  void outputClicked(int sound);
  void busClicked(int sound);
  void enableClicked(int sound);
  void typeClicked(int sound);
  void openKeyModeList(int sound);
  void openCurveList(int sound);
  void chooseKeyMode(int sound, int mode);
  void chooseCurve(int sound, int curve);

 signals:
  // The mouse moved over the panel: the main window clears its third status panel.
  void hovered();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Filling;
  void connectColumn(int s);
  void showColumn(int s);
  void valueChanged(int s, const char* field, int value);
  // Every change goes through the edit path, which stores and sends it.
  void setField(int s, const char* field, int value, bool force = false);
  void markChanges(int s);
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void editClicked(int s);
  void waveClicked(int s);
  void updateOpenable();
  void openList(int s, QListWidget* list, QWidget* label, int current);
  // Hides the key-mode and curve lists (Escape, a click elsewhere, the focus gone).
  void hideLists();
  void chooseFromList(int s, QListWidget* list, const char* field, int value);
  SoundRecord& sound(int s) { return record_.Sound[static_cast<std::size_t>(s)]; }

  AppContext& context_;
  ProgramRecord& record_;
  ProgramPanelOpeners openers_;
  std::unique_ptr<SliderTimers> timers_;
  std::array<SoundColumn*, kSoundCount> columns_{};
  QListWidget* sndkmc_ = nullptr;
  QListWidget* sndcurv_ = nullptr;
  int listSound_ = 0;  // the column a hidden list was opened for
  QPushButton* prgLib_ = nullptr;
  QPushButton* fxLib_ = nullptr;
  int filling_ = 0;
  int editing_ = 0;  // the panel's own edit is under way
};

}  // namespace vantor
