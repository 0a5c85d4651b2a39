#pragma once
// The effects editor `fxf`: the effects program of the program being edited
// (Program mode) or of the current mix. It shows the configuration, the bus
// buttons, the blocks of the selected bus (pitch/chorus, delay, reverb, the
// equalizer where the configuration has one) and the two modulation routes.
// The blocks are built from the configuration's rows: a block shows the rows
// of its bus that apply to its current type. Every change goes through the
// edit path (one edit message, two for a tens/units row); a received effects
// dump, an undo or a redo redraws the window, and filling it sends nothing.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/app_context.h"
#include "editors/effects/copy_effect_window.h"
#include "editors/effects/lezlie_window.h"
#include "library/ui/file_commands.h"
#include "midi/edit_path.h"
#include "midi/transfers.h"
#include "model/effect.h"

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QPushButton;

namespace vantor {

class iScrollSiderH;
struct SliderTimers;



// A value label beside a slider: a click steps the slider (Cycle_Value).
class EffectValueLabel : public QLabel {
  Q_OBJECT
 public:
  explicit EffectValueLabel(QWidget* parent = nullptr);
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// The text a row's value label shows: the number, " ms" for delay times,
// "dB" for the rotary speaker's horn, the equalizer's frequencies and gains.
QString effectValueText(const EffectField& row, int value);
// The caption of a row: its name after the block's prefix, with a leading
// space (" Speed", " Reverb Mix"); the equalizer's rows " Low Freq" ...
QString effectRowCaption(const EffectField& row);

class EffectsWindow : public QMainWindow, public EditListener, public TransferListener {
  Q_OBJECT
 public:
  explicit EffectsWindow(AppContext& context, QWidget* parent = nullptr);
  ~EffectsWindow() override;
  // "&FX Library" opens the effect library; disabled until given.
  void setFxLibrary(std::function<void()> open);

  // Redraws everything from the effects record without sending.
  void Show_Effect();
  // "Refresh FX Data": asks the instrument for its effects edit buffer.
  void refresh();
  // A bus button's click (0..3).
  void selectBus(int bus);
  int bus() const { return bus_; }
  // "Effect Editor - <program name>  FX" or "Effect Editor - Mix Mode".
  QString captionText() const;
  void updateCaption();

  // The menu commands.
  // "&Copy FX": the instrument's effects edit buffer becomes the clipboard.
  void copyFx();
  // "&Paste FX": the clipboard goes to the effects edit buffer.
  void pasteFx();
  QAction* copyFxAction() const { return copyFx_; }
  QAction* pasteFxAction() const { return pasteFx_; }
  void initializeFx();
  void loadFxFile();
  void saveFxFile();
  void writeFx();
  void copyEffectFrom();
  void openLezlie();
  // The file commands' services; by default those of the running program.
  void setFileCommandHooks(files::ui::FileCommandHooks hooks) { fileHooks_ = std::move(hooks); }
  // An edit of the window or of its satellites: through the edit path, and
  // not redrawn as another window's change.
  EditOutcome editField(const EffectField& field, int value);
  // An edit of a satellite window: the window's rows of the same field follow.
  EditOutcome satelliteEdit(const EffectField& field, int value);

  // One slider row of a block as it is shown now.
  struct Row {
    const EffectField* field = nullptr;
    QLabel* caption = nullptr;
    iScrollSiderH* slider = nullptr;
    EffectValueLabel* value = nullptr;
  };
  // The rows shown now, in the blocks' order (pitch, delay, reverb, equalizer).
  const std::vector<Row>& rows() const { return rows_; }
  // The shown row of `block` with this caption (" Speed"), or nullptr.
  const Row* row(EffectBlock block, const QString& caption) const;

  QComboBox* configurationList() const { return conf_; }
  QPushButton* busButton(int bus) const { return busButtons_.at(static_cast<std::size_t>(bus)); }
  // Pitch, Delay, Reverb, Eq or Mod.
  QGroupBox* panel(EffectBlock block) const;
  // The type list of Pitch, Delay or Reverb.
  QComboBox* typeList(EffectBlock block) const;
  // The reverb's input selectors (1 or 2).
  QComboBox* reverbInput(int n) const { return n == 1 ? inco1_ : inco2_; }
  QComboBox* modSource(int route) const { return modSource_.at(static_cast<std::size_t>(route)); }
  QComboBox* modDestination(int route) const { return modDest_.at(static_cast<std::size_t>(route)); }
  iScrollSiderH* modLevel(int route) const { return modLevel_.at(static_cast<std::size_t>(route)); }
  QLabel* modLevelLabel(int route) const { return modLevelLabel_.at(static_cast<std::size_t>(route)); }
  QPushButton* lezOverButton() const { return lezOver_; }
  QPushButton* refreshButton() const { return refresh_; }
  // A menu item by its caption ("&Initilize FX"), or nullptr.
  QAction* action(const QString& caption) const;
  LezlieWindow* lezlieWindow() const { return lez_; }
  CopyEffectWindow* copyEffectWindow() const { return copy_; }

  // EditListener
  void fieldChanged(const EditField& field, int value) override;
  void recordChanged(EditRecord record) override;
  // TransferListener
  void effectsReceived() override;
  void effectsCopied(const SysexString& dump) override;
  void programReceived(const std::string& name) override;
  void mixReceived(const std::string& name) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  class Filling;
  struct Block {
    EffectBlock block;
    QGroupBox* box = nullptr;
    QComboBox* types = nullptr;  // nullptr for the equalizer
    QGridLayout* grid = nullptr;
  };

  void build();
  void buildMenus();
  Block& blockOf(EffectBlock block);
  void configurationChosen(int index);
  void configurationStep();
  void showBus();
  void buildBlock(Block& b);
  void addRow(Block& b, const EffectField& field, int gridRow);
  void fillModulation();
  void typeChosen(EffectBlock block, int index);
  void inputChosen(int n, int index);
  void modChosen(int route, int member, int value);
  void rowChanged(const EffectField& field, int value);
  int valueOf(const EffectField& field) const;
  const EffectField* busRow(EffectBlock block, std::string_view name) const;
  void followEffects();
  void updateCommands();
  void status(const QString& text);
  bool filling() const { return filling_ > 0; }

  AppContext& context_;
  EffectRecord& record_;
  std::unique_ptr<SliderTimers> timers_;
  int bus_ = 0;
  int filling_ = 0;
  int editing_ = 0;
  bool requestedOnOpen_ = false;
  std::optional<files::ui::FileCommandHooks> fileHooks_;

  QComboBox* conf_ = nullptr;
  std::array<QPushButton*, 4> busButtons_{};
  QPushButton* lezOver_ = nullptr;
  QPushButton* refresh_ = nullptr;
  std::vector<Block> blocks_;
  QComboBox* inco1_ = nullptr;
  QComboBox* inco2_ = nullptr;
  QGroupBox* modBox_ = nullptr;
  std::array<QComboBox*, 2> modSource_{};
  std::array<QComboBox*, 2> modDest_{};
  std::array<iScrollSiderH*, 2> modLevel_{};
  std::array<QLabel*, 2> modLevelLabel_{};
  std::vector<Row> rows_;
  QPointer<LezlieWindow> lez_;
  QPointer<CopyEffectWindow> copy_;
  std::function<void()> openFxLibrary_;
  QAction* fxLibrary_ = nullptr;
  QAction* copyFx_ = nullptr;
  QAction* pasteFx_ = nullptr;
};

}  // namespace vantor
