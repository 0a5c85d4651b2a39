#pragma once
// "Copy Effect" (`CopyFX`): copies one of the instrument's 128 user effects
// into the effects being edited (the reply is re-sent as the effects edit
// buffer and the effects window redraws), and offers the write dialog that
// stores the result in a user location.

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vantor {

struct AppContext;

class CopyEffectWindow : public QWidget {
  Q_OBJECT
 public:
  CopyEffectWindow(AppContext& context, QWidget* parent = nullptr);

  // Fills the list from the user bank's program names.
  void fillList();
  // An entry's click: asks for user effect `slot` (0..127).
  void copyFrom(int slot);
  // "Write": the write dialog for the current effects.
  void write();

  QTreeWidget* list() const { return list_; }
  QPushButton* writeButton() const { return write_; }
  QPushButton* exitButton() const { return exit_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  AppContext& context_;
  QTreeWidget* list_;
  QPushButton* write_;
  QPushButton* exit_;
};

}  // namespace vantor
