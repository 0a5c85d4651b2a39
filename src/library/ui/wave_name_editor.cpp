/*
 * A dialog that lists the wave groups and drum groups from the shared name tables, shows the
 * chosen group's names and lets the user retype entries in place and save them. Clicking a group
 * fills the name list through fillNames, which decides from the group number whether editing is
 * allowed. Clicking a name copies it into the line edit, and each keystroke rewrites that list
 * row. waveGroup_ and drumGroup_ record which group is open, and at most one of them is set at a
 * time. save reads the rows back, replaces the table entries and writes the name file.
 */
#include "library/ui/wave_name_editor.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "library/list_files.h"
#include "library/ui/librarian_prompts.h"
#include "model/names/model_tables.h"

namespace vantor::files::ui {

namespace {
// Converts with the view's explicit length, so a view without a terminating zero byte is still
// read correctly.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Built-in groups keep their names: wave groups below 16 and group 24, drum
// groups below 7 and group 13.
bool editableWaveGroup(int g) { return g >= 16 && g != 24; }
bool editableDrumGroup(int d) { return d >= 7 && d != 13; }
}  // namespace

// The layout puts the wave groups top left and the drum groups below them, the name list to the
// right with the edit field under it, and Save across the full width. Save starts disabled and is
// enabled only by an edit.
WaveNameEditor::WaveNameEditor(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("Voices");
  setWindowTitle("Wave Names");
  waveGroups_ = new QListWidget(this);
  waveGroups_->setObjectName("List1");
  waveGroups_->setAccessibleName("Wave groups");
  waveGroups_->setToolTip("Wave groups");
  drumGroups_ = new QListWidget(this);
  drumGroups_->setObjectName("List3");
  drumGroups_->setAccessibleName("Drum groups");
  drumGroups_->setToolTip("Drum groups");
  names_ = new QListWidget(this);
  names_->setObjectName("List2");
  names_->setAccessibleName("Wave names");
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Text1");
  edit_->setAccessibleName("Name of the selected wave");
  edit_->setToolTip("Name of the selected wave");
  save_ = new QPushButton("Save", this);
  save_->setObjectName("Panel1");
  save_->setEnabled(false);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  auto* grid = new QGridLayout(this);
  grid->addWidget(waveGroups_, 0, 0);
  grid->addWidget(drumGroups_, 1, 0, 2, 1);
  grid->addWidget(names_, 0, 1, 2, 1);
  grid->addWidget(edit_, 2, 1);
  grid->addWidget(save_, 3, 0, 1, 2);
  grid->addWidget(ok, 4, 1, Qt::AlignRight);
  grid->setRowStretch(0, 2);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  // Each click is turned into a row number, so the public choose methods work the same whether the
  // user or a caller drives them, and they range-check the row themselves.
  connect(waveGroups_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { chooseWaveGroup(waveGroups_->row(i)); });
  connect(drumGroups_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { chooseDrumGroup(drumGroups_->row(i)); });
  connect(names_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { chooseName(names_->row(i)); });
  // textEdited fires only on typing, not on the setText in chooseName, so picking a name does not
  // count as an edit.
  connect(edit_, &QLineEdit::textEdited, this, &WaveNameEditor::editName);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(460, 420);
}

void WaveNameEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The group lists are rebuilt on every show, so they follow changes made to the tables while the
  // dialog was hidden.
  refresh();
}

void WaveNameEditor::refresh() {
  waveGroups_->clear();
  drumGroups_->clear();
  // Without name tables, both group lists stay empty and every choose method returns at once.
  if (!context_.tables) return;
  for (const auto& name : context_.tables->waveGroupNames()) waveGroups_->addItem(latin1(name));
  for (const auto& name : context_.tables->drumGroupNames()) drumGroups_->addItem(latin1(name));
}

void WaveNameEditor::fillNames(const std::vector<std::string>& names, bool editable, const QString& groupName) {
  names_->clear();
  for (const auto& n : names) names_->addItem(latin1(n));
  // An empty group is never editable. Refilling the list also clears the field and disables Save,
  // so unsaved edits to the previously chosen group are dropped. For a group named " X ", the
  // button reads "Save X Names".
  editable = editable && !names.empty();
  names_->setEnabled(editable);
  edit_->setEnabled(editable);
  edit_->clear();
  save_->setEnabled(false);
  save_->setText(editable ? QStringLiteral("Save ") + groupName.trimmed() + QStringLiteral(" Names") : QStringLiteral("Save"));
}

void WaveNameEditor::chooseWaveGroup(int group) {
  // Out-of-range rows are ignored. Clearing the drum list's selection keeps only one group
  // highlighted, matching waveGroup_ and drumGroup_.
  if (!context_.tables || group < 0 || group >= context_.tables->waveGroupCount()) return;
  waveGroup_ = group;
  drumGroup_ = -1;
  drumGroups_->clearSelection();
  drumGroups_->setCurrentRow(-1);
  setWindowTitle(QStringLiteral("Wave Names - Group %1").arg(group));
  fillNames(context_.tables->waveNames(group), editableWaveGroup(group), latin1(context_.tables->groupName(group)));
}

void WaveNameEditor::chooseDrumGroup(int drumGroup) {
  if (!context_.tables || drumGroup < 0 || drumGroup >= context_.tables->drumGroupCount()) return;
  drumGroup_ = drumGroup;
  waveGroup_ = -1;
  waveGroups_->clearSelection();
  waveGroups_->setCurrentRow(-1);
  setWindowTitle(QStringLiteral("Wave Names - Drum Group %1").arg(drumGroup));
  fillNames(context_.tables->drumNames(drumGroup), editableDrumGroup(drumGroup),
            latin1(context_.tables->drumGroupName(drumGroup)));
}

void WaveNameEditor::chooseName(int row) {
  if (row < 0 || row >= names_->count()) return;
  names_->setCurrentRow(row);
  // The first three characters of a row are left out of the field and are kept by editName.
  edit_->setText(names_->item(row)->text().mid(3));
  edit_->setFocus();
}

void WaveNameEditor::editName(const QString& text) {
  const int row = names_->currentRow();
  if (row <= 0 || !edit_->isEnabled()) return;  // entry 0 is " OFF"
  QListWidgetItem* item = names_->item(row);
  // The row keeps its first two characters and a space before the typed text. Save is enabled only
  // once the text is longer than two characters, so typing "Ab" leaves the button as it was.
  item->setText(item->text().left(2) + QLatin1Char(' ') + text);
  if (text.size() > 2) save_->setEnabled(true);
}

bool WaveNameEditor::save() {
  if (!context_.tables || !save_->isEnabled()) return false;
  // Entry 0 is always written back as " OFF", and every other row is taken in full, including its
  // prefix. The name file gets the list without that first entry.
  std::vector<std::string> list{" OFF"};
  for (int row = 1; row < names_->count(); ++row) list.push_back(names_->item(row)->text().toLatin1().toStdString());
  std::string base;
  // The wave group is checked first. If neither selection is above 0, nothing is replaced and
  // nothing is written.
  if (waveGroup_ > 0) {
    context_.tables->replaceWaveNames(waveGroup_, list);
    base = context_.tables->waveNameFileBase(waveGroup_);
  } else if (drumGroup_ > 0) {
    context_.tables->replaceDrumNames(drumGroup_, list);
    base = context_.tables->drumNameFileBase(drumGroup_);
  } else {
    return false;
  }
  // After a replace, the name list stays disabled until a group is chosen again.
  names_->setEnabled(false);
  save_->setEnabled(false);
  if (base.size() < 3) return false;  // the tables changed; this group has no name file
  std::string error;
  const std::vector<std::string> names(list.begin() + 1, list.end());
  // If the write fails, the tables have already been replaced; the failure is only reported in a
  // message box and through the false result.
  if (!writeWaveNameFile(names::nameFilePath(context_.home, base), names, &error)) {
    librarianPrompts().inform(this, QStringLiteral("The file %1.nam could not be written.\r\n%2")
                                        .arg(latin1(base), QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

}  // namespace vantor::files::ui
