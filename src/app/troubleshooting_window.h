#pragma once
// "Troubleshooting": the communication check, the program-change check with
// its report of the instrument's global settings and the questions that fix
// them, and the panel of the bank transfers' step intervals. The question box
// `TrbMes` asks; the checks run from button clicks and timer ticks, never
// inside the MIDI handler.

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/core/app_context.h"
#include "app/core/troubleshooting.h"
#include "midi/scheduler.h"
#include "midi/transfers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vantor {

class MidiSetupWindow;

// `TrbMes`: a text panel with "Cancel" and "OK", centred on the screen.
class TroubleQuestion : public QDialog {
  Q_OBJECT
 public:
  explicit TroubleQuestion(const QString& text, QWidget* parent = nullptr);
};

class TroubleshootingWindow : public QWidget, public TransferListener {
  Q_OBJECT
 public:
  // Asks a question; true for "OK". Tests replace it; the window's own shows TrbMes.
  using Ask = std::function<bool(const QString& text)>;

  TroubleshootingWindow(AppContext& context, MidiSetupWindow& setup, QWidget* parent = nullptr);
  ~TroubleshootingWindow() override;
  void setAsk(Ask ask) { ask_ = std::move(ask); }
  // The main window's switch to Program mode before the program-change check.
  void setProgramMode(std::function<void()> programMode) { programMode_ = std::move(programMode); }

  TroubleState troubleState() const { return state_; }
  void communicationCheck();  // "Communication Check"
  void programChangeCheck();  // "Editor does not change programs automatically on QS"
  void showTimers();          // "Editor Stops when trying to receive QS Banks."
  void exitClicked();         // "Exit"
  void setDefaultIntervals(); // "Set Default Values"

  QLabel* statusLabel() const { return label1_; }
  QLabel* advicePanel() const { return panel1_; }
  QLabel* reportPanel() const { return panel2_; }
  QWidget* timerPanel() const { return panel3_; }
  QScrollBar* intervalBar(int i) const { return bars_.at(static_cast<std::size_t>(i)); }

  void globalReceived() override;  // TQSGlobal

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool runChecks();  // false when a check stopped the run
  void askGlobal();
  void replyTimedOut();
  void report();
  void solve(TroubleState question);  // solvprb
  void showIntervals();

  AppContext& context_;
  MidiSetupWindow& setup_;
  Ask ask_;
  std::function<void()> programMode_;
  TroubleState state_ = TroubleState::None;
  bool waiting_ = false;
  std::unique_ptr<Timer> timer1_;
  QLabel* label1_ = nullptr;
  QLabel* panel1_ = nullptr;
  QLabel* panel2_ = nullptr;
  QWidget* panel3_ = nullptr;
  std::array<QScrollBar*, 4> bars_{};
  std::array<QLabel*, 4> barValues_{};
  int depth_ = 0;  // a fix re-runs the check inside a report
};

// `LastCom` "Edit Sysex Command": the last SysEx message sent, byte by byte.
class LastCommandWindow : public QDialog {
  Q_OBJECT
 public:
  explicit LastCommandWindow(AppContext& context, QWidget* parent = nullptr);
  void refresh();  // on activation
  QString text() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  AppContext& context_;
  QLineEdit* field_ = nullptr;
};

// `helpr`: how to get support; closes as soon as it loses the focus.
class SupportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SupportWindow(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* e) override;
};

}  // namespace vantor
