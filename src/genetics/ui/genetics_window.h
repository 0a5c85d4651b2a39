#pragma once
// The genetics window `SndMut` ("Genetics"): two parent lists, the children
// of the last run and the kept children. A breed button makes 128 children of
// the selected parents; a click on any entry auditions it in the instrument's
// edit buffer; kept children are saved as a single program, a library or a
// bank. The breeding itself is the core's (genetics/breeding.h); the window
// only holds the lists and calls it, and never changes the current program
// except by an audition.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "genetics/breeding.h"
#include "library/ui/file_commands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

namespace vantor {
struct AppContext;
}

namespace vantor::genetics::ui {

enum class ListId { Mom = 0, Dad = 1, Kids = 2, Top = 3 };

class SndMut : public QMainWindow {
  Q_OBJECT
 public:
  explicit SndMut(AppContext& context, QWidget* parent = nullptr);
  ~SndMut() override;

  // --- the controls ---------------------------------------------------------------
  QListWidget* list(ListId id) const { return lists_[static_cast<std::size_t>(id)]; }
  QPushButton* breedButton(BreedRule rule) const { return breedButtons_[static_cast<std::size_t>(rule)]; }
  QCheckBox* excludeBox(int sound) const { return exclude_[static_cast<std::size_t>(sound)]; }
  QCheckBox* chaosBox() const { return chaos_; }
  QCheckBox* protectBox() const { return protect_; }
  QCheckBox* enabledBox() const { return momsEnabled_; }
  QCheckBox* alcoholicBox() const { return alcoholic_; }
  QComboBox* parameterList() const { return compar_; }
  QSlider* newValueSlider() const { return newValue_; }
  QSpinBox* newValueBox() const { return newValueBox_; }
  QPushButton* doButton() const { return do_; }
  QLabel* helpText() const { return help_; }
  QLabel* breedLabel() const { return xLabel_; }
  QLineEdit* renameBox() const { return rename_; }

  // --- the lists --------------------------------------------------------------------
  const std::vector<ListedProgram>& programs(ListId id) const {
    return programs_[static_cast<std::size_t>(id)];
  }
  void setPrograms(ListId id, std::vector<ListedProgram> programs);
  // A parent list from a program bank or library file; a refused file says why.
  bool loadParentsFromFile(ListId id, const std::filesystem::path& path);
  // A parent list from the complete programs of the bank the main window shows.
  bool loadParentsFromMainBank(ListId id);
  // The pop-up menu of a list, as a right click shows it.
  std::unique_ptr<QMenu> contextMenu(ListId id);

  // --- the commands -----------------------------------------------------------------
  void breed(BreedRule rule);
  void changeMomsParameter();
  // A click on an entry: the program goes to the instrument's edit buffer.
  void audition(ListId id, int row);
  // Appends children to "Top Offspring:" (a drop from "The Kids:").
  void keepKids(const std::vector<int>& rows);
  void renameTop(int row, const QString& name);
  // "&Copy": the selected Top Offspring entry becomes the program clipboard
  // the main window's program "Paste" writes into a user slot.
  void copyTop();
  void replaceList(ListId target, ListId source);
  bool saveSingle(ListId id);
  bool saveLibrary(ListId id);
  bool saveBank(ListId id);

  // --- hooks for the program and for tests ---------------------------------------------
  void setSeed(std::uint64_t seed);
  void setMessageHandler(std::function<void(const QString&)> handler);
  void setFileHooks(files::ui::FileCommandHooks hooks);
  // "Open Program Librarian" / "Open Effect Librarian"; none: the buttons stay disabled.
  void setLibrarianOpeners(std::function<void()> programs, std::function<void()> effects);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildControls();
  void buildMenus();
  void selectParameter(int index);
  void showList(ListId id);
  void showMessage(const QString& text);
  void hideHelp();
  void startRename();
  void finishRename();
  BreedOptions options() const;
  WaveCounts counts() const;
  int qsModel() const;
  std::optional<int> selectedRow(ListId id) const;
  std::vector<int> selectedKidRows() const;

  AppContext& context_;
  files::ui::FileCommandHooks hooks_;
  RandomSource random_;
  std::array<std::vector<ListedProgram>, 4> programs_;
  std::array<QListWidget*, 4> lists_{};
  std::array<QPushButton*, 3> breedButtons_{};
  std::array<QCheckBox*, kSoundCount> exclude_{};
  QCheckBox* chaos_ = nullptr;
  QCheckBox* protect_ = nullptr;
  QCheckBox* momsEnabled_ = nullptr;
  QCheckBox* alcoholic_ = nullptr;
  QComboBox* compar_ = nullptr;
  QSlider* newValue_ = nullptr;
  QSpinBox* newValueBox_ = nullptr;
  QPushButton* do_ = nullptr;
  QLabel* xLabel_ = nullptr;
  QLabel* help_ = nullptr;
  QLineEdit* rename_ = nullptr;
  int renameRow_ = -1;
  QProgressBar* progress_ = nullptr;
  QPushButton* programLibrarian_ = nullptr;
  QPushButton* effectLibrarian_ = nullptr;
  QAction* programLibrarianItem_ = nullptr;
  std::function<void()> openProgramLibrarian_;
  std::function<void()> openEffectLibrarian_;
  std::function<void(const QString&)> messageHandler_;
};

// Shows the genetics window over `parent`, loading it when it is not open
// (a closed window is unloaded: reopening starts empty).
SndMut* showGenetics(AppContext& context, QWidget* parent);

}  // namespace vantor::genetics::ui
