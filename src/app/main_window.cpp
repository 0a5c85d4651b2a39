/*
 * Builds and runs the program's main window: menus and tool buttons made from spec tables, a
 * central area with the sound-name list, the mix name, hosts for the program and mix panels and
 * two tab-strip-plus-list bank areas, and a status bar with progress, activity light and
 * global-status button. Every menu and tool action goes through runCommand, which selects a model,
 * calls a handler other windows registered, or carries out one of the window's own commands.
 * updateCommandStates enables an action only if its command is owned here or has a handler, so it
 * runs again after each handler or services change. load restores placement and model and asks the
 * device for its global settings; closeEvent saves both settings files once and closes the other
 * windows.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/bank_tabs.h"
#include "app/core/settings_file.h"
#include "app/core/window_placement.h"
#include "library/bank_cache.h"
#include "library/dump_records.h"
#include "library/file_io.h"
#include "midi/catalogue.h"
#include "midi/scheduler.h"

namespace vantor {

namespace {

// A width in twips turned into pixels by integer division; defaultSize adds 250 px to it for the
// least default width.
constexpr int kMaxWindowWidthPx = 9705 / kTwipsPerPixel;

}  // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName("qsmain");
  setWindowTitle("Vantor");
  // The order matters: defaultSize reads the central layout, programList_ and programTabs_, and
  // updateCommandStates looks up the "PrginMix" and "writeprg" buttons with at(), which throws if
  // the toolbar is not built yet.
  buildMenus();
  buildToolBar();
  buildCentral();
  buildStatusBar();
  updateCommandStates();
  resize(defaultSize());
}

QSize MainWindow::defaultSize() const {
  // Seven whole columns of the bank list, and every tab of the strips of the
  // models with thirteen bank tabs (the others scroll theirs), in whatever
  // font and scale the screen gives: a fixed width cut both off.
  const QMargins margins = centralWidget()->layout()->contentsMargins();
  const int sides = margins.left() + margins.right();
  // Seven grid columns plus the frame on both sides and 2 px of slack.
  const int list = 7 * listColumnWidth() + 2 * programList_->frameWidth() + 2;
  int tabs = 0;
  // Sums the widths of the first thirteen tabs, or of all tabs when there are fewer.
  for (int i = 0; i < std::min(13, programTabs_->count()); ++i) tabs += programTabs_->tabRect(i).width();
  // The tab strip's scroll buttons take room beside the tabs while there are more.
  if (programTabs_->count() > 13) tabs += 2 * style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
  // The largest of the three wins; for example with column width 150, frame 1 and margins 6+6, the
  // list needs 7*150+2+2+12 = 1066 px.
  const int width = std::max({kMaxWindowWidthPx + 250, list + sides, tabs + sides + 2});
  // Never shorter than 720 px, but taller if the layout's hint asks for it.
  return {width, std::max(720, sizeHint().height())};
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------- building

void MainWindow::buildMenus() {
  // Captions map to their menus so each item can find its menu by caption; at() below throws
  // std::out_of_range for an item that names no menu.
  std::map<std::string, QMenu*> menus;
  for (const std::string& caption : mainMenuCaptions()) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(caption));
    menus[caption] = menu;
  }
  for (const MenuItemSpec& entry : mainMenuItems()) {
    QMenu* menu = menus.at(entry.menu);
    // A separator is not put at the top of a still-empty menu.
    if (entry.separatorBefore && !menu->isEmpty()) menu->addSeparator();
    QAction* a = menu->addAction(QString::fromLatin1(entry.caption));
    a->setObjectName(QString::fromLatin1(entry.name));
    // An empty shortcut string means no key for the item.
    if (*entry.shortcut) {
      a->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
      // Application-wide, so the keys work while another window of the program has focus.
      a->setShortcutContext(Qt::ApplicationShortcut);
    }
    a->setCheckable(entry.checkable);
    // Redo also answers the other common key.
    if (entry.command == MainCommand::Redo) a->setShortcuts({QKeySequence(entry.shortcut), QKeySequence("Ctrl+Y")});
    const MainCommand command = entry.command;
    connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    // Keyed by command, so a later item with the same command replaces the earlier one here.
    actions_[command] = a;
  }
  action(MainCommand::ShowToolBar)->setChecked(true);
  action(MainCommand::ShowStatusBar)->setChecked(true);
  // These menus are looked up by their exact captions; each must be among mainMenuCaptions or at()
  // throws.
  connect(menus.at("&File"), &QMenu::aboutToShow, this, &MainWindow::prepareFileMenu);
  connect(menus.at("&Edit"), &QMenu::aboutToShow, this, &MainWindow::prepareEditMenu);
  connect(menus.at("M&IDI"), &QMenu::aboutToShow, this, &MainWindow::prepareMidiMenu);
  connect(menus.at("&Help"), &QMenu::aboutToShow, this, &MainWindow::prepareHelpMenu);
  // Runs once now as well as before each showing of the Help menu.
  prepareHelpMenu();
}

void MainWindow::buildToolBar() {
  toolBar_ = addToolBar("Tools");
  toolBar_->setObjectName("Toolbar1");
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Each tool key picks a standard style icon; a spec key missing here makes at() throw.
  const std::map<std::string, QStyle::StandardPixmap> pictures = {
      {"PrginMix", QStyle::SP_FileDialogDetailedView},
      {"mixmode", QStyle::SP_FileDialogListView},
      {"progmode", QStyle::SP_FileDialogContentsView},
      {"openfile", QStyle::SP_DialogOpenButton},
      {"savefile", QStyle::SP_DialogSaveButton},
      {"receive", QStyle::SP_ArrowDown},
      {"transmit", QStyle::SP_ArrowUp},
      {"writeprg", QStyle::SP_DriveFDIcon},
      {"writemix", QStyle::SP_DriveHDIcon},
      {"effect", QStyle::SP_MediaVolume},
      {"globalset", QStyle::SP_ComputerIcon},
      {"midiset", QStyle::SP_DriveNetIcon},
      {"joystick", QStyle::SP_MediaSeekForward},
      {"piano", QStyle::SP_MediaPlay},
      {"compare", QStyle::SP_BrowserReload},
  };
  // Counts toolbar slots; gaps between spec positions become separators, e.g. buttons at 1, 2 and
  // 5 get two separators before the third.
  int position = 1;
  for (const ToolButtonSpec& entry : mainToolButtons()) {
    while (position < entry.position) {  // the spacers
      toolBar_->addSeparator();
      ++position;
    }
    QAction* a = new QAction(style()->standardIcon(pictures.at(entry.key)),
                             QString::fromLatin1(entry.text), this);
    a->setObjectName(QString::fromLatin1(entry.key));
    a->setToolTip(QString::fromLatin1(entry.tip));
    // The button's slot number travels with the action.
    a->setData(entry.position);
    // Only the compare button keeps an on/off state.
    a->setCheckable(entry.command == MainCommand::Compare);
    const MainCommand command = entry.command;
    const QString key = QString::fromLatin1(entry.key);
    connect(a, &QAction::triggered, this, [this, command, key] {
      // In Edit Program in Mix the mix button carries the key "PrgMix": it
      // goes back to Mix mode.
      if (key == "mixmode" && toolButtons_.at(key)->objectName() == "PrgMix") {
        toolButtons_.at(key)->setObjectName("mixmode");
        setMixMode(true);
        return;
      }
      runCommand(command);
    });
    // The separator just before the first button is kept so it can be reached later.
    if (entry.position == 1) button1Separator_ = toolBar_->addSeparator();
    toolBar_->addAction(a);
    // Stored under the spec key, which stays the same when the object name is changed, so at(key)
    // keeps finding the button.
    toolButtons_[key] = a;
    ++position;
  }
}

void MainWindow::buildCentral() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);

  // Top line: the sound-name list (the current program, or the sixteen
  // channels' programs in Edit Program in Mix) and the mix name.
  soundNames_ = new QListWidget(central);
  soundNames_->setObjectName("SoundNames");
  // Names run left to right and wrap onto more lines instead of scrolling sideways.
  soundNames_->setFlow(QListView::LeftToRight);
  soundNames_->setWrapping(true);
  soundNames_->setResizeMode(QListView::Adjust);
  soundNames_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont big = soundNames_->font();
  // A quarter larger and bold; the mix name shares this font.
  big.setPointSizeF(big.pointSizeF() * 1.25);
  big.setBold(true);
  soundNames_->setFont(big);
  connect(soundNames_, &QListWidget::currentRowChanged, this, &MainWindow::onSoundNameRow);
  layout->addWidget(soundNames_);

  mixName_ = new QLabel(central);
  mixName_->setObjectName("MixName");
  mixName_->setFont(big);
  mixName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(mixName_);

  // The program panel of the four sounds sits here (ProgramPanel, placed by
  // the window once it exists). The host keeps the layout stable meanwhile.
  programPanelHost_ = new QWidget(central);
  programPanelHost_->setObjectName("ProgramPanelHost");
  new QVBoxLayout(programPanelHost_);
  programPanelHost_->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(programPanelHost_);

  // The mix panel (the sixteen-channel grid) scrolls under the program panel
  // in Edit Program in Mix.
  mixPanelHost_ = new QWidget;
  mixPanelHost_->setObjectName("MixPanelHost");
  new QVBoxLayout(mixPanelHost_);
  mixPanelHost_->layout()->setContentsMargins(0, 0, 0, 0);
  mixScroll_ = new QScrollArea(central);
  mixScroll_->setObjectName("MixPanelScroll");
  mixScroll_->setWidgetResizable(true);
  mixScroll_->setFrameShape(QFrame::NoFrame);
  mixScroll_->setWidget(mixPanelHost_);
  // In Mix mode the grid takes the room it needs before the mix list.
  layout->addWidget(mixScroll_, 3);

  // Builds one bank area, a tab strip over a list, and hands both back through the reference
  // parameters.
  auto makeArea = [&](TabStripKind kind, QTabBar*& tabs, QListWidget*& list, const char* tabName,
                      const char* listName) {
    auto* area = new QWidget(central);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    tabs = new QTabBar(area);
    tabs->setObjectName(tabName);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    tabs->setDrawBase(true);
    for (const BankTab& tab : designedBankTabs(kind)) {
      const int i = tabs->addTab(QString::fromStdString(tab.caption));
      // The tab's key is kept as its data for the click handlers.
      tabs->setTabData(i, QString::fromStdString(tab.key));
      tabs->setTabToolTip(i, QString::fromStdString(tab.tip));
    }
    list = new QListWidget(area);
    list->setObjectName(listName);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list->setFont(mono);
    // One grid cell per entry, as wide as a column and a line plus 4 px high; eventFilter widens
    // the cells on resize.
    list->setGridSize(QSize(listColumnWidth(), QFontMetrics(mono).height() + 4));
    // Room for at least eight lines.
    list->setMinimumHeight(QFontMetrics(mono).height() * 8);
    // Presses and resizes of the viewport go through eventFilter.
    list->viewport()->installEventFilter(this);
    v->addWidget(tabs);
    v->addWidget(list, 1);
    layout->addWidget(area, 1);
    const bool programs = kind == TabStripKind::Programs;
    // Tabs are passed numbered from 1; a click off any tab reports -1 from Qt and so arrives as 0.
    connect(tabs, &QTabBar::tabBarClicked, this,
            [this, programs](int index) { onTabClicked(programs, index + 1); });
    connect(list, &QListWidget::currentRowChanged, this, [this, programs](int row) {
      // Row changes while the list is being filled are not treated as choices.
      if (filling_ > 0) return;
      // Marks the choice so the click that ends this press does not fetch it a second time.
      justSelected_ = true;
      onListRow(programs, row);
    });
    connect(list, &QListWidget::itemClicked, this, [this, programs, list](QListWidgetItem* item) {
      if (justSelected_) {  // the press already selected and fetched it
        justSelected_ = false;
        return;
      }
      // Reached when the click lands on the entry already selected, so that entry is fetched
      // again.
      onListRow(programs, list->row(item));
    });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list, programs](QPoint at) {
      QListWidgetItem* item = list->itemAt(at);
      if (!item) {
        setStatusText("No Program or Mix Selected !");
        return;
      }
      // A right click first selects the entry under it, then hands over to the list-menu callback,
      // if one is set, with the point in screen coordinates.
      list->setCurrentItem(item);
      if (listMenu_) listMenu_(programs, list->viewport()->mapToGlobal(at));
    });
    return area;
  };
  programArea_ = makeArea(TabStripKind::Programs, programTabs_, programList_, "TabStrip0", "PrgList");
  mixArea_ = makeArea(TabStripKind::Mixes, mixTabs_, mixList_, "TabStrip1", "MixList");
  setCentralWidget(central);
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setSizeGripEnabled(true);

  auto* panel1 = new QWidget(bar);
  panel1->setObjectName("ProgressPanel");
  auto* h = new QHBoxLayout(panel1);
  h->setContentsMargins(2, 0, 2, 0);
  progress_ = new QProgressBar(panel1);
  progress_->setObjectName("ProgressBar1");
  progress_->setTextVisible(false);
  // As wide as sixteen 'M' characters of the window font.
  progress_->setFixedWidth(fontMetrics().horizontalAdvance(QString(16, 'M')));
  // 0 to 127, the range of a MIDI data byte.
  progress_->setRange(0, 127);
  progress_->setValue(0);
  led_ = new QLabel(panel1);
  led_->setObjectName("Led");
  led_->setToolTip("MIDI activity");
  // A square three quarters of a text line high.
  const int d = fontMetrics().height() * 3 / 4;
  led_->setFixedSize(d, d);
  // Gives the light its idle look before it is shown.
  setActivity(false);
  h->addWidget(progress_);
  h->addWidget(led_);
  bar->addWidget(panel1);

  auto* global = new QToolButton(bar);
  global->setObjectName("GlbSt");
  global->setAutoRaise(true);
  global->setToolTip("GM Mode / Midi Program Select Status - QS Global Settings");
  // Two spaces give the button width before any status text is set.
  global->setText("  ");
  connect(global, &QToolButton::clicked, this, [this] { send(midi::globalRequestMessage()); });
  // Hidden; it only holds the status text.
  globalStatus_ = new QLabel(bar);  // keeps the text for readers of the panel
  globalStatus_->setObjectName("GlbStText");
  globalStatus_->hide();
  bar->addWidget(global);

  runningText_ = new QLabel(bar);
  runningText_->setObjectName("try");
  // Stretch 1 lets the running text take the rest of the bar.
  bar->addWidget(runningText_, 1);
}

// ---------------------------------------------------------------- commands

QAction* MainWindow::action(MainCommand command) const {
  // Gives nullptr for a command that has no menu item.
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* MainWindow::toolButton(const QString& key) const {
  // Matches either the spec key or the current object name, so a renamed button is found under
  // both; the first match in key order wins.
  for (const auto& [k, a] : toolButtons_)
    if (k == key || a->objectName() == key) return a;
  return nullptr;
}

void MainWindow::setCommandHandler(MainCommand command, std::function<void()> handler) {
  // A second handler for the same command replaces the first.
  handlers_[command] = std::move(handler);
  updateCommandStates();
}

void MainWindow::setServices(MainWindowServices services) {
  services_ = std::move(services);
  updateCommandStates();
}

void MainWindow::setProgramPanel(QWidget* panel) {
  // The previous panel is deleted; passing nullptr just removes it.
  if (programPanel_) delete programPanel_;
  programPanel_ = panel;
  if (panel) programPanelHost_->layout()->addWidget(panel);
}

// Adds to the host without taking out a panel added earlier.
void MainWindow::setMixPanel(QWidget* panel) { mixPanelHost_->layout()->addWidget(panel); }

void MainWindow::setMessageHandler(std::function<void(const QString&)> handler) {
  messageHandler_ = std::move(handler);
}

void MainWindow::setBankFileChooser(std::function<QString(bool)> chooser) {
  bankFileChooser_ = std::move(chooser);
}

// Commands this window carries out itself; the others belong to windows that
// register a handler, and stay disabled until they do.
static bool ownCommand(MainCommand c) {
  using C = MainCommand;
  switch (c) {
    case C::SaveBankAs: case C::SaveCurrentProgram: case C::PrinterSetup: case C::Exit:
    case C::Copy: case C::Paste: case C::EditSound1: case C::EditSound2: case C::EditSound3:
    case C::EditSound4: case C::ProgramMode: case C::MixMode: case C::EditProgramInMix:
    case C::Model0: case C::Model1: case C::Model2: case C::Model3: case C::Model4:
    case C::ShowToolBar: case C::ShowStatusBar: case C::HelpContents:
      return true;
    default:
      return false;
  }
}

void MainWindow::updateCommandStates() {
  for (auto& [command, a] : actions_) {
    // The version item is always disabled, whatever handlers exist.
    if (command == MainCommand::Version) {
      a->setEnabled(false);  // shows the version only
      continue;
    }
    a->setEnabled(ownCommand(command) || handlers_.count(command) > 0);
  }
  for (auto& [key, a] : toolButtons_) {
    // Finds the button's command from the spec table; a key not in the table falls back to
    // WriteMix.
    const MainCommand command = [&] {
      for (const ToolButtonSpec& s : mainToolButtons())
        if (key == QLatin1String(s.key)) return s.command;
      return MainCommand::WriteMix;
    }();
    a->setEnabled(ownCommand(command) || handlers_.count(command) > 0);
  }
  // "&Edit Program in Mix" only from Mix mode or while it carries its mark.
  QAction* prgInMix = action(MainCommand::EditProgramInMix);
  // It shows the programs of the current mix's channels, so it needs the mix.
  prgInMix->setEnabled(context_.state.qsMode != QsMode::Program && services_.channelProgram);
  toolButtons_.at("PrginMix")->setEnabled(prgInMix->isEnabled());
  // "writeprg" waits for a received program in the program views.
  if (inProgramView()) toolButtons_.at("writeprg")->setEnabled(false);
}

void MainWindow::runCommand(MainCommand command) {
  using C = MainCommand;
  // Model commands are settled first, so a handler registered for one is never called.
  const int model = modelOfCommand(command);
  if (model >= 0) {
    selectModel(model);
    return;
  }
  // A registered handler takes precedence over the window's own cases below.
  if (auto it = handlers_.find(command); it != handlers_.end()) {
    it->second();
    return;
  }
  switch (command) {
    case C::ProgramMode: setProgMode(true); break;
    case C::MixMode: setMixMode(true); break;
    case C::EditProgramInMix: setPrgInMix(selectedMixChannel_); break;
    case C::SaveBankAs: saveBankAs(); break;
    case C::SaveCurrentProgram: saveCurrentProgramToDisk(); break;
    case C::PrinterSetup: {
      QPrinter printer;
      QPageSetupDialog dialog(&printer, this);
      dialog.exec();
      break;
    }
    case C::Exit: close(); break;
    case C::Copy: copyCurrent(inProgramView()); break;
    case C::Paste: pasteClipboard(inProgramView()); break;
    case C::EditSound1: case C::EditSound2: case C::EditSound3: case C::EditSound4:
      // Relies on EditSound1 to EditSound4 having consecutive values, giving sounds 0 to 3.
      context_.state.currentSound = static_cast<int>(command) - static_cast<int>(C::EditSound1);
      break;
    // Qt has already flipped the checked state when triggered fires, so the bar follows the new
    // state.
    case C::ShowToolBar: toolBar_->setVisible(action(command)->isChecked()); break;
    case C::ShowStatusBar: statusBar()->setVisible(action(command)->isChecked()); break;
    case C::HelpContents: showHelp(); break;
    default: break;
  }
}

// ---------------------------------------------------------------- the Load handler

void MainWindow::load() {
  AppState& state = context_.state;
  // Window placement from "vte.ini", each value within its bound.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    // The present placement is passed in, and used as it is unless the file gives values; the
    // bounds are the screen's free area in twips.
    WindowPlacement placement = currentPlacement();
    if (Read_WinPos(context_.home, avail.width() * kTwipsPerPixel,
                    avail.height() * kTwipsPerPixel, placement)) {
      // Stored values are in twips and are turned back into pixels.
      move(placement.left / kTwipsPerPixel, placement.top / kTwipsPerPixel);
      resize(placement.width / kTwipsPerPixel, placement.height / kTwipsPerPixel);
    }
  }
  // The stored model; a line that is no model reads as model 0.
  state.setQsModel(state.qsModel());
  selectModel(state.qsModel());
  // Starts in the non-program mode, loads the names of bank 0, takes over program select unless
  // the settings turn it off, then asks for the global settings.
  setProgMode(false);
  loadPrgNames(0);
  if (state.settings.noProgramSelect == 0) takeOverProgramSelect(1);
  send(midi::globalRequestMessage());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A press starts a new click: a selection it makes is fetched at once and
  // the click that ends it adds nothing; a click on the selected entry fetches
  // it again.
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == programList_->viewport() || watched == mixList_->viewport())) {
    // Each press clears the mark so a stale one never swallows a later click.
    justSelected_ = false;
    // A left click where there is no entry says how the list is used.
    const bool programs = watched == programList_->viewport();
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton &&
        !(programs ? programList_ : mixList_)->itemAt(press->position().toPoint()))
      setStatusText(programs ? "Select Program - Use Right Mouse to Display Menu"
                             : "Select Mix - Use Right Mouse to Display Menu");
  }
  // The bank lists show whole columns only: as many as the width holds at
  // their least width, sharing the rest, so none is cut at the right edge.
  if (event->type() == QEvent::Resize && (watched == programList_->viewport() || watched == mixList_->viewport())) {
    QListWidget* list = watched == programList_->viewport() ? programList_ : mixList_;
    const int room = list->viewport()->width();
    // At least one column; e.g. a 700 px viewport with 150 px columns gives 4 columns of 175 px.
    const int columns = std::max(1, room / listColumnWidth());
    const QSize cell(std::max(listColumnWidth(), room / columns), list->gridSize().height());
    // Only set when the size differs, so the relayout this causes does not repeat.
    if (cell != list->gridSize()) list->setGridSize(cell);
  }
  // Events go on to their widgets as usual.
  return QMainWindow::eventFilter(watched, event);
}

int MainWindow::listColumnWidth() const {
  // Nineteen 'M' characters of the system fixed font, the font both bank lists use.
  return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::FixedFont)).horizontalAdvance(QString(19, 'M'));
}

WindowPlacement MainWindow::currentPlacement() const {
  const QRect frame = frameGeometry();
  // The frame's corner but the client height and width, all in twips.
  return {frame.top() * kTwipsPerPixel, frame.left() * kTwipsPerPixel, height() * kTwipsPerPixel,
          width() * kTwipsPerPixel};
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The Unload handler: both settings files, then the other windows.
  if (!closing_) {
    closing_ = true;
    std::string error;
    if (!Write_Settings(context_.home, context_.state.settings, &error))
      showMessage(QString::fromStdString(settingsWriteFailedText(error)));
    if (!Write_WinPos(context_.home, currentPlacement(), &error))
      setStatusText(QString::fromStdString("vte.ini: " + error));
    // Other visible top-level windows are closed too; the close of this one is then always
    // accepted.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->isVisible()) w->close();
  }
  event->accept();
}


}  // namespace vantor
