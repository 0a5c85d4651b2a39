#pragma once
// The bank organizer `Organ`: a source list (a program, mix or effect bank or
// library opened from disk) and a destination list built by dragging entries
// across; entries are reordered by dragging inside a list, renamed, deleted
// and filled up with initial entries, and either list is saved as a file. A
// source entry can be heard through the edit buffer. The lists' data and
// rules live in OrganizerModel; this window draws them and routes gestures.

#include <QMainWindow>
#include <array>

#include "app/core/app_context.h"
#include "library/organizer_model.h"
#include "library/ui/bank_window_support.h"
#include "library/ui/file_commands.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace vantor::files::ui {

class OrganizerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit OrganizerWindow(AppContext& context, QWidget* parent = nullptr);

  void setPrompts(BankPrompts prompts) { prompts_ = std::move(prompts); }
  void setHooks(FileCommandHooks hooks) { hooks_ = std::move(hooks); }

  // File menu: open a file of `kind` into the source (asking to save first).
  bool openFile(OrganKind kind);
  bool saveList(OrganSide side);
  // Gestures: a drag released inside its list on `to`, or beyond the source
  // list into the destination.
  void dragWithin(OrganSide side, int from, int to);
  void dragToDestination(int sourceRow);
  // The selected source entries, appended to the destination in order.
  void copySelectedToDestination();
  void renameSelected(OrganSide side);
  void deleteSelected();
  void clearBank();
  void fillWithBlanks();
  // Midi > "Dump selected to QS".
  bool dumpSelectedToQs();

  const OrganizerModel& model() const { return model_; }
  QListWidget* list(OrganSide side) const { return sides_[static_cast<int>(side)].list; }
  QLineEdit* renameBox(OrganSide side) const { return sides_[static_cast<int>(side)].rename; }
  QPushButton* renameButton(OrganSide side) const { return sides_[static_cast<int>(side)].renameButton; }
  QMenu* destinationMenu() const { return popup_; }
  QAction* dumpSelectedAction() const { return dumpSelected_; }
  // Sets the Midi menu item's caption and state as opening the menu does.
  void prepareMidiMenu();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Side {
    QListWidget* list = nullptr;
    QLineEdit* rename = nullptr;
    QPushButton* renameButton = nullptr;
  };
  void buildWindow();
  void showList(OrganSide side, int selected = -1);
  void showSelectedName(OrganSide side);
  void updateCaption();
  bool askToSave(OrganSide side);
  Side& side(OrganSide s) { return sides_[static_cast<int>(s)]; }

  AppContext& context_;
  FileCommandHooks hooks_;
  BankPrompts prompts_;
  OrganizerModel model_;
  std::array<Side, 2> sides_{};
  QMenu* popup_ = nullptr;
  QAction* deleteAction_ = nullptr;
  QAction* saveSource_ = nullptr;
  QAction* saveDestination_ = nullptr;
  QAction* dumpSelected_ = nullptr;
  QLabel* dragPanel_ = nullptr;
  QLabel* pathPanel_ = nullptr;
  // The drag in progress: the list and row it started from.
  int dragSide_ = -1;
  int dragRow_ = -1;
};

}  // namespace vantor::files::ui
