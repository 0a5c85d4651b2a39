#pragma once
// The main window `qsmain`: the hub of the program. It shows the program panel
// with the program list, or the mix panel with the mix list, follows the
// instrument's mode (Program mode, Mix mode, or the editor's own Edit Program
// in Mix view), carries both bank tab strips and opens every other window
// through its menus and tool bar.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/app_context.h"
#include "app/core/window_placement.h"
#include "app/main_menus.h"
#include "model/global.h"
#include "model/sysex.h"

class QAction;
class QLabel;
class QListWidget;
class QProgressBar;
class QScrollArea;
class QTabBar;
class QToolBar;
class QWidget;

namespace vantor {

// What the window asks of the rest of the program. connectMainWindow()
// (main_services.h) fills these from the application context; tests script
// them. An empty function means the service is not there: the commands that
// need it stay disabled.
struct MainWindowServices {
  std::function<void(const SysexString&)> send;  // a whole message to the instrument output
  std::function<void(int model)> loadModelTables;
  // The 128 (100) list entries of a preset bank 1..4 of the current model.
  std::function<std::vector<std::string>(int bank, bool programs)> presetNames;
  // A list click: ends a running transfer, selects the item on the
  // instrument and fetches it into the editor.
  std::function<void(int bank, int number)> selectProgram;
  std::function<void(int bank, int number)> selectMix;
  // Edit > Paste: the copied program (mix) dump into the selected user slot.
  std::function<void(const SysexString&)> pasteProgram;
  std::function<void(const SysexString&)> pasteMix;
  // Saves a received program to a file under its name.
  std::function<void(const SysexString&)> saveProgramFile;
  // The bank and program of a mix channel 0..15 of the current mix.
  std::function<std::pair<int, int>(int channel)> channelProgram;
  // Stores the Program Select value the editor set in the global settings.
  std::function<void(int value)> storeProgramSelect;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  void setServices(MainWindowServices services);
  const MainWindowServices& services() const { return services_; }

  // The Load handler: window placement, model, Program mode, the user bank's
  // names, Program Select takeover and the global data request. Called by the
  // start-up sequence once the MIDI ports are open.
  void load();

  // The three views. `fromMenu` adds what the menu commands do beyond the
  // start-up's call: select the strip's current bank and take over Program
  // Select.
  void setProgMode(bool fromMenu = true);
  void setMixMode(bool fromMenu = true);
  // Edit Program in Mix for a mix channel 0..15 (the mix panel's selection).
  void setPrgInMix(int channel);
  // The mix channel the mix panel has selected (Edit Program in Mix starts there).
  void setSelectedMixChannel(int channel) { selectedMixChannel_ = channel; }
  // Edit Program in Mix: the sound-name list selects the channel, which
  // fetches that channel's program into the program editor.
  void selectEditChannel(int channel);

  // The "QS Model" command for a model family 0..4.
  void selectModel(int model);

  // Fill the program or mix list with a bank's names and make them the bank's
  // name list (user and card banks from their name files, presets from the
  // model tables).
  void loadPrgNames(int bank);
  void loadMixNames(int bank);

  // Refreshes after the current program or mix dump was replaced; `name` is
  // its name as Latin-1 bytes.
  void programReceived(const std::string& name);
  void mixReceived(const std::string& name);
  // Entry `slot` of a bank's name list changed.
  void bankEntryChanged(bool programs, int bank, int slot);

  // Status bar: panel 2 from the General MIDI and Program Select fields of the
  // global settings, the progress bar, the activity LED and the running text.
  void showGlobalStatus(const GlobalValues& values);
  QString globalStatus() const;
  void setProgress(int value, int maximum);
  void clearProgress();
  void setActivity(bool on);
  void setStatusText(const QString& text);
  QString statusText() const;

  // Another window's Part enables its menu items and tool-bar buttons by
  // giving the command its action.
  void setCommandHandler(MainCommand command, std::function<void()> handler);
  QAction* action(MainCommand command) const;
  // The tool-bar button with a key ("receive", "writeprg", ...).
  QAction* toolButton(const QString& key) const;
  // Where the program panel goes (the window shows it in the program views).
  void setProgramPanel(QWidget* panel);
  QWidget* programPanel() const { return programPanel_; }
  void setMixPanel(QWidget* panel);

  // Messages the window shows modally (the message window, the one-button
  // notice); replaceable so scripts and tests answer them.
  void setMessageHandler(std::function<void(const QString&)> handler);
  // Where "Save bank As..." asks for a file; returns an empty path to cancel.
  void setBankFileChooser(std::function<QString(bool programs)> chooser);

  // Copy and paste of the current program (true) or mix: the Edit menu's
  // "&Copy" / "&Paste" and the list menus'. Copy keeps the current dump in the
  // program-wide clipboard; paste writes the clipboard into the selected slot
  // of the user bank (nothing while another bank is shown).
  void copyCurrent(bool programs);
  void pasteClipboard(bool programs);
  // The program or mix list's right mouse button on an entry (it is selected
  // first): the pop-up menu at a screen position.
  void setListMenu(std::function<void(bool programs, const QPoint& globalPos)> menu) { listMenu_ = std::move(menu); }
  // A message to the instrument output, as the window's own go.
  void sendMessage(const SysexString& message) { send(message); }
  // Tells the user something (the message window, or the handler that replaced it).
  void tell(const QString& text) { showMessage(text); }

  // The bank of the program (true) or mix tab strip's selected tab.
  int bankOfStrip(bool programs) const;

  QsMode mode() const;
  bool inProgramView() const;  // Program mode or Edit Program in Mix

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Filling the window from data: the list and tab handlers see the guard and
  // return without sending anything. Nests; never touches the protocol state.
  class FillGuard {
   public:
    explicit FillGuard(MainWindow& w) : w_(w) { ++w_.filling_; }
    ~FillGuard() { --w_.filling_; }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

   private:
    MainWindow& w_;
  };

  void buildMenus();
  void buildToolBar();
  // The size a new window opens with (without a stored placement).
  QSize defaultSize() const;
  // The least width of a bank list column (a name and its number).
  int listColumnWidth() const;
  void buildCentral();
  void buildStatusBar();
  void runCommand(MainCommand command);
  void updateCommandStates();
  void prepareFileMenu();
  void prepareEditMenu();
  void prepareMidiMenu();
  void prepareHelpMenu();

  void setFileItems(bool programItems, bool mixItems);
  void setEditSoundItems(bool visible);
  void setModeChecks(bool program, bool mix, bool prgInMix);
  void setProgramToolBar(bool prgMixKey);
  void applyModelTabs(int model);
  void setBankTips();
  void onTabClicked(bool programs, int position);
  void onListRow(bool programs, int row);
  void onSoundNameRow(int row);
  void loadBankNames(int bank, bool programs);
  void fillList(QListWidget* list, const std::vector<std::string>& names, int selected);
  void showProgramNameOnly();
  void showChannelProgramNames();
  void fitSoundNames();
  std::pair<int, int> channelProgram(int channel) const;

  void saveBankAs();
  QString chooseBankFile(bool programs);
  void saveCurrentProgramToDisk();
  void showHelp();
  void showMessage(const QString& text);

  // Messages to the instrument.
  void send(const SysexString& message);
  void sendBankSelect(int bank);
  void takeOverProgramSelect(int value);

  // Where the window stands, in twips, as "vte.ini" keeps it.
  WindowPlacement currentPlacement() const;
  QString tabCaption(const QTabBar* strip, int bank) const;
  bool userBankShown() const;
  // The name of the program (true) or mix the clipboard holds; null when empty.
  QString clipboardName(bool programs) const;

  AppContext& context_;
  MainWindowServices services_;
  int filling_ = 0;
  bool justSelected_ = false;
  bool closing_ = false;
  int selectedMixChannel_ = 0;

  std::map<MainCommand, QAction*> actions_;
  std::map<MainCommand, std::function<void()>> handlers_;
  std::map<QString, QAction*> toolButtons_;
  QToolBar* toolBar_ = nullptr;
  QAction* button1Separator_ = nullptr;

  QTabBar* programTabs_ = nullptr;
  QTabBar* mixTabs_ = nullptr;
  // The paste captions as the copy named them, and the dumps they name.
  QString programPasteCaption_;
  QString mixPasteCaption_;
  SysexString programCaptionDump_;
  SysexString mixCaptionDump_;
  QListWidget* programList_ = nullptr;
  QListWidget* mixList_ = nullptr;
  QListWidget* soundNames_ = nullptr;
  QLabel* mixName_ = nullptr;
  QWidget* programPanelHost_ = nullptr;
  QWidget* programPanel_ = nullptr;
  QWidget* mixPanelHost_ = nullptr;
  QScrollArea* mixScroll_ = nullptr;
  QWidget* programArea_ = nullptr;
  QWidget* mixArea_ = nullptr;

  QProgressBar* progress_ = nullptr;
  QLabel* led_ = nullptr;
  QLabel* globalStatus_ = nullptr;
  QLabel* runningText_ = nullptr;

  QString currentProgramName_;
  QString currentMixName_;
  std::function<void(bool, const QPoint&)> listMenu_;

  std::function<void(const QString&)> messageHandler_;
  std::function<QString(bool)> bankFileChooser_;
};

}  // namespace vantor
