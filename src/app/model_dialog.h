#pragma once
// The model dialog `QmodCh`: asks which synthesizer family is connected.
// A small fixed window without a close box; each of the five buttons chooses
// its model number (0..4) and closes the dialog.

#include <QDialog>

#include <array>

class QPushButton;

namespace vantor {

class ModelDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ModelDialog(QWidget* parent = nullptr);
  int chosenModel() const { return chosen_; }
  QPushButton* button(int model) const { return buttons_.at(static_cast<std::size_t>(model)); }

  // Shows the dialog modally and returns the chosen model.
  static int ask(QWidget* parent = nullptr);

 protected:
  void reject() override {}  // Escape does not close it: a model must be chosen
  void closeEvent(QCloseEvent* event) override;

 private:
  std::array<QPushButton*, 5> buttons_{};
  int chosen_ = 0;
};

}  // namespace vantor
