#pragma once
// "WAVE SELECT (Sound n)": chooses the wave of a keyboard sound from the
// model's name tables. The group list offers the groups that have a wave list;
// choosing a group sends `WaveGroup` at once, choosing a wave sends
// `WaveNumber`. A group choice and the wave chosen after it form one step of
// the edit history. Filling the lists from the record sends nothing.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/app_context.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"

class QListWidget;
class QMenu;
class QPushButton;

namespace vantor {

class WaveSelectWindow : public QWidget, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  explicit WaveSelectWindow(AppContext& context, QWidget* parent = nullptr);
  ~WaveSelectWindow() override;

  // Shows the window for keyboard sound `sound` (0..3), filled and raised.
  void showSound(int sound);
  int sound() const { return sound_; }

  // Fills the caption and both lists from the record without sending anything.
  void refresh();

  QListWidget* groupList() const { return groups_; }
  QListWidget* waveList() const { return waves_; }
  QPushButton* revertButton() const { return revert_; }

  // The user's choices, as the lists call them (public for tests): a group by
  // its number, a wave by its position in the group's list.
  void chooseGroup(int group);
  void chooseWave(int wave);
  // Back to the group and wave the sound had when the window was activated.
  void revert();

  // The wave list's right-button menu: "Show Voice Names" opens the wave names window.
  QMenu* waveMenu();
  void setVoiceNames(std::function<void()> open) { voiceNames_ = std::move(open); }

  // Activation and deactivation as the window system reports them (public for tests).
  void activated();
  void deactivated();

  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  void programReceived(const std::string& name) override;

 protected:
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void fillWaves(int group);
  void selectGroupRow(int group);
  void selectWaveRow(int wave);
  void setField(const char* name, int value, bool force);
  void recordRevertPairs();
  // Ends the step a group choice opened.
  void closeGroupStep();

  AppContext& context_;
  int sound_ = 0;
  QListWidget* groups_ = nullptr;
  QListWidget* waves_ = nullptr;
  QPushButton* revert_ = nullptr;
  QPushButton* close_ = nullptr;
  std::unique_ptr<QMenu> waveMenu_;
  std::function<void()> voiceNames_;
  int filling_ = 0;
  int editing_ = 0;
  bool groupStepOpen_ = false;
  // WaveGroup and WaveNumber of the four sounds at activation.
  std::array<std::array<int, 2>, 4> revertPairs_{};
};

}  // namespace vantor
