#pragma once
// The drum calibration window `DrmCal` ("Drum Calibration"): sixteen pad
// columns with name, channel, note and a level meter that shows the velocity
// of every hit arriving from the controller input, so trigger settings can be
// adjusted by watching the meters. It edits the shared pad table (the digit
// keys of the note player play pads 1..9) and writes "DrumKit.ini" when it
// closes. Its "DM EDITOR" menu opens the drum machine editor.

#include <QMainWindow>
#include <array>
#include <functional>

#include "app/core/app_context.h"
#include "tools/core/note_player.h"
#include "tools/core/tool_files.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantor::tools {

class DrumCalibrationWindow : public QMainWindow {
  Q_OBJECT
 public:
  DrumCalibrationWindow(AppContext& context, DrumPads& pads, ShortSender send,
                        QWidget* parent = nullptr);
  ~DrumCalibrationWindow() override;

  // The "DM EDITOR" menu item.
  void setDmEditorOpener(std::function<void()> open) { openDmEditor_ = std::move(open); }
  // Where a failed write of "DrumKit.ini" is reported.
  void setReporter(std::function<void(const QString&)> report) { report_ = std::move(report); }

  // A short message from the controller input: data 1 the note, data 2 the velocity.
  void Calib(int note, int velocity);
  void resetMeters();
  // Sets pad p's note (clamped), its box and its label.
  void setPadNote(int p, int note);
  // A channel-list entry: 0..15 "Ch 1".."Ch 16" for pad p, 16..31 "All=1".."All=16".
  void chooseChannel(int p, int entry);
  // Pad p's note chosen from the note list: set, and heard (with its note-off).
  void chooseNote(int p, int note);
  // The pads' names and notes changed elsewhere (the DM editor).
  void refreshPads();
  // "DrumKit.ini" now; false (and reported) when it cannot be written.
  bool save();

  QLineEdit* nameBox(int p) const { return columns_[p].name; }
  QLineEdit* noteBox(int p) const { return columns_[p].note; }
  QPushButton* channelLabel(int p) const { return columns_[p].channel; }
  QLabel* velocityPanel(int p) const { return columns_[p].velocity; }
  QProgressBar* meter(int p) const { return columns_[p].meter; }
  QPushButton* noteLabel(int p) const { return columns_[p].noteName; }
  QLabel* statusPanel() const { return sspan_; }
  QLabel* keyPanel() const { return ssKey_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Column {
    QLabel* number = nullptr;
    QPushButton* channel = nullptr;
    QLineEdit* name = nullptr;
    QLabel* velocity = nullptr;
    QProgressBar* meter = nullptr;
    QLineEdit* note = nullptr;
    QPushButton* noteName = nullptr;
  };
  void fillColumn(int p);
  void openNoteList(int p, QWidget* at);
  void openChannelList(int p);

  AppContext& context_;
  DrumPads& pads_;
  ShortSender send_;
  std::array<Column, kDrumPadCount> columns_{};
  QLabel* sspan_ = nullptr;
  QLabel* ssKey_ = nullptr;
  QListWidget* noteList_ = nullptr;
  int noteListPad_ = 0;
  midi::ControllerRoute savedRouting_ = midi::ControllerRoute::None;
  bool routing_ = false;
  std::function<void()> openDmEditor_;
  std::function<void(const QString&)> report_;
};

}  // namespace vantor::tools
