#pragma once
// `selprgm` "Select Program (Mix Chn n)": chooses the bank and the program of
// one mix channel. Every choice goes at once to the instrument as a mix edit
// (pot 0 the bank, pot 1 the program) and shows in the mix grid. "Restore"
// puts back the bank and program the channel had when the window opened or the
// channel was switched.

#include <QWidget>

#include <array>
#include <functional>

#include "app/core/app_context.h"
#include "midi/edit_path.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace vantor {

class ProgramSelector : public QWidget, public EditListener {
  Q_OBJECT
 public:
  static constexpr int kBankButtons = 5;

  // `loadNames` loads a bank's program names into the shared name lists.
  ProgramSelector(AppContext& context, std::function<void(int bank)> loadNames, QWidget* parent = nullptr);
  ~ProgramSelector() override;

  // The grid's row follows the window's channel.
  void setChannelShown(std::function<void(int channel)> shown) { channelShown_ = std::move(shown); }
  // "Done" in Edit Program in Mix: the channel becomes the edited one.
  void setDoneInMix(std::function<void(int channel)> done) { doneInMix_ = std::move(done); }

  // Shows the channel (0..15): title, bank, program; sends nothing and keeps
  // the channel's bank and program for "Restore".
  void setChannel(int channel);
  int channel() const { return channel_; }

  // The handlers, as the controls call them.
  void chooseBank(int bank);       // a bank button 0..4
  void chooseCard(int entry);      // a card entry 0..15: bank entry + 5
  void chooseProgram(int program); // a list entry 0..127
  void restore();
  void done();

  QComboBox* channelList() const { return fschan_; }
  QPushButton* bankButton(int i) const { return bankButtons_.at(static_cast<std::size_t>(i)); }
  QComboBox* cardList() const { return cardCombo_; }
  QListWidget* programList() const { return prglist_; }
  QPushButton* restoreButton() const { return restore_; }
  QPushButton* doneButton() const { return done_; }
  // The bank shown as chosen: 0..4 a button, 5..20 a card entry; -1 none.
  int markedBank() const { return markedBank_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fillPrograms(int bank);
  void showChannel();
  void markBank(int bank);
  void fitList();
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  MixChannel& mixChannel();

  AppContext& context_;
  std::function<void(int)> loadNames_;
  std::function<void(int)> channelShown_;
  std::function<void(int)> doneInMix_;
  int channel_ = 0;
  int savedBank_ = 0;
  int savedProgram_ = 0;
  int markedBank_ = -1;
  int filling_ = 0;
  int editing_ = 0;
  QComboBox* fschan_ = nullptr;
  std::array<QPushButton*, kBankButtons> bankButtons_{};
  QComboBox* cardCombo_ = nullptr;
  QListWidget* prglist_ = nullptr;
  QPushButton* restore_ = nullptr;
  QPushButton* done_ = nullptr;
};

}  // namespace vantor
