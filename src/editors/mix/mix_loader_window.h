#pragma once
// `MixQS` "Mix Loader": fetches, loads, saves and writes a mix together with
// the programs of its sixteen channels and its effect, so that a mix and
// everything it depends on travel as one unit. The receive sequence is the
// core's MixLoader; the window keeps its own copies until "Write".

#include <QDialog>

#include <array>
#include <memory>

#include "app/core/app_context.h"
#include "midi/mix_loader.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace vantor {

class ClickPanel;

class MixLoaderWindow : public QDialog, public MixLoaderView {
  Q_OBJECT
 public:
  static constexpr int kChannels = 16;

  // Needs the context's transfers and MIDI host.
  explicit MixLoaderWindow(AppContext& context, QWidget* parent = nullptr);
  ~MixLoaderWindow() override;

  // The commands, as the buttons call them.
  void get();
  // Returns false when nothing was loaded (cancelled).
  bool load();
  void save();
  void write();

  // Channel `channel`'s destination becomes the selected one; then a click in
  // the program list sets it.
  void selectDestination(int channel);
  void chooseDestinationProgram(int program);
  void setDestinationScroll(int value);

  int destination(int channel) const { return destinations_.at(static_cast<std::size_t>(channel)); }
  bool complete() const;
  QPushButton* getButton() const { return get_; }
  QPushButton* loadButton() const { return load_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* writeButton() const { return write_; }
  QLineEdit* mixName() const { return mixCap_; }
  QCheckBox* include(int channel) const { return checks_.at(static_cast<std::size_t>(channel)); }
  QLabel* programLabel(int channel) const { return programs_.at(static_cast<std::size_t>(channel)); }
  QComboBox* mixDestination() const { return combo1_; }
  QComboBox* effectsChannel() const { return fschan_; }
  QLabel* status() const { return stat_; }
  const MixLoader& loader() const { return *loader_; }
  bool changed() const { return changed_; }

  // MixLoaderView
  void loaderStatus(const std::string& text) override;
  void loaderMix(const std::string& name, int effectsChannel) override;
  void loaderProgram(int channel, const std::string& caption) override;
  void loaderComplete() override;
  void loaderEnded(TransferEnd why) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void fillLists();
  void showDestinations();
  void setComplete(bool on);
  SysexString mixToWrite(int number, bool applyDestinations) const;
  void finish();

  AppContext& context_;
  std::unique_ptr<MixLoader> loader_;
  SysexString mix_;
  std::array<SysexString, kChannels> loaderPrograms_{};
  SysexString effects_;
  std::array<int, kChannels> destinations_{};
  int selected_ = -1;
  bool changed_ = false;
  bool finished_ = false;

  QPushButton* get_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* write_ = nullptr;
  QPushButton* exit_ = nullptr;
  QLineEdit* mixCap_ = nullptr;
  std::array<QLabel*, kChannels> programs_{};
  std::array<ClickPanel*, kChannels> destinationPanels_{};
  std::array<QCheckBox*, kChannels> checks_{};
  QScrollBar* vscroll1_ = nullptr;
  QListWidget* prglist_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* fschan_ = nullptr;
  QLabel* stat_ = nullptr;
};

}  // namespace vantor
