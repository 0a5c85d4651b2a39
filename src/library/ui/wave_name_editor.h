#pragma once
// The wave-name editor (`Voices`): names the waves of the plug-in card wave
// groups and of the wave groups the program does not know, and the drum
// waves of the card drum groups. A save replaces the group's list in the
// name tables for the rest of the run and writes the group's name file
// ("Card 3.nam", "Group 30.nam", "DrCard 2.nam" in the home folder), chosen
// by the group's number.

#include <QDialog>

#include "app/core/app_context.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantor::files::ui {

class WaveNameEditor : public QDialog {
  Q_OBJECT
 public:
  explicit WaveNameEditor(AppContext& context, QWidget* parent = nullptr);

  // Fills the group lists from the current name tables.
  void refresh();
  void chooseWaveGroup(int group);
  void chooseDrumGroup(int drumGroup);
  void chooseName(int row);
  void editName(const QString& text);
  // Writes the selected group's names; false when nothing was written.
  bool save();

  QListWidget* waveGroups() const { return waveGroups_; }
  QListWidget* drumGroups() const { return drumGroups_; }
  QListWidget* names() const { return names_; }
  QLineEdit* nameEdit() const { return edit_; }
  QPushButton* saveButton() const { return save_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillNames(const std::vector<std::string>& names, bool editable, const QString& groupName);

  AppContext& context_;
  QListWidget* waveGroups_;
  QListWidget* drumGroups_;
  QListWidget* names_;
  QLineEdit* edit_;
  QPushButton* save_;
  int waveGroup_ = -1;
  int drumGroup_ = -1;
};

}  // namespace vantor::files::ui
