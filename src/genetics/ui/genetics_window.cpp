/*
 * A window where the user breeds programs and keeps the results. It has four lists: Mommy, Daddy,
 * The Kids and Top Offspring. Each list pairs a vector in programs_ with a QListWidget whose rows
 * must stay in step with it, so every change either goes through setPrograms/showList or appends
 * to both at once. Parents come from bank or library files, file drops, or the main window's bank.
 * The three breed buttons pass the selected Mom and Dad dumps, with the options read fresh from
 * the check boxes, to genetics::breed, and the children replace the Kids list. "Do" rewrites one
 * gene across the whole Mom list. Clicking or pressing Enter on an entry sends it to the edit
 * buffer; kids are dragged or kept into Top, where they can be renamed, copied or saved.
 */
#include "genetics/ui/genetics_window.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/app_context.h"
#include "app/retry_dialog.h"
#include "genetics/genes.h"
#include "library/dump_records.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/transfer_records.h"
#include "model/names/model_tables.h"
#include "tools/keyboard_player.h"

namespace vantor::genetics::ui {

namespace {

// Shown at the top of the window until a click on it, any list interaction, a breed, or the window
// losing activation calls hideHelp().
constexpr const char* kHelp =
    "GENETICS are still in design stage.\n\n"
    "If you get ADDRESS ERROR (It should not - but it may happen!) on\n"
    "your QS while dumping - Turn QS Power OFF/ON\n\n"
    "If sound \"hangs\" - press space bar or click on another sound.\n\n"
    "If you see weird names appear in Kids litter - that's OK. ";

// The open dialog of a parent list: program banks and libraries.
const files::ui::FileDialogSpec kParentFiles{
    files::ui::DialogMode::Open, "Load Parents",
    "QS Program Bank or Library(*.qbp;*.qlp)|*.qbp;*.qlp|QS Program Bank(*.qbp)|*.qbp|"
    "QS Program Library(*.qlp)|*.qlp|All files (*.*)|*.*|",
    "qbp", files::ui::FolderSlot::ProgramLibrary};

// Program names are raw bytes; Latin-1 maps each byte to one character. The explicit size keeps
// embedded zero bytes instead of stopping at the first one.
QString latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The busy pointer for the length of a run.
class BusyPointer {
 public:
  // The constructor pushes the wait cursor and the destructor pops it, so a run that leaves its
  // block early still restores the pointer. Copying is deleted so each push is popped exactly
  // once.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// Used when the context has no model tables. It is a function-local static, so the WaveCounts
// built from it outlive every run, as waveCountsOf requires.
const names::ModelTables& emptyTables() {
  static const names::ModelTables tables;
  return tables;
}

}  // namespace

SndMut::SndMut(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), random_(RandomSource::clockSeed()) {
  setObjectName("SndMut");
  setWindowTitle("Genetics");
  // Closing destroys the window and its lists; showGenetics then builds a fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  // Default hooks from the context; setFileHooks may replace them later.
  hooks_ = files::ui::hooksFor(context, this);
  buildControls();
  buildMenus();
  // Keys play notes here as in the other windows (the help's "press space bar").
  tools::installNotePlayer(this);
  // Opening selects "Level": the slider takes its range and "Do" is enabled.
  compar_->setCurrentIndex(3);
  selectParameter(3);
}

SndMut::~SndMut() = default;

void SndMut::buildControls() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);

  help_ = new QLabel(QString::fromLatin1(kHelp), central);
  help_->setFrameShape(QFrame::Panel);
  help_->setFrameShadow(QFrame::Sunken);
  help_->setWordWrap(true);
  help_->setAutoFillBackground(true);
  help_->setAccessibleName("Genetics help");
  help_->installEventFilter(this);
  outer->addWidget(help_);

  auto* listsRow = new QGridLayout;
  const std::array<const char*, 4> captions = {"Mommy:", "Daddy:", "The Kids:", "Top Offspring:"};
  const std::array<const char*, 4> tips = {"Source 1", "Source 2", "Resultant Offspring",
                                           "Drag selected Kids here. Use Right <ouse button for Menu."};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(captions[static_cast<std::size_t>(i)], central);
    auto* list = new QListWidget(central);
    label->setBuddy(list);
    list->setToolTip(tips[static_cast<std::size_t>(i)]);
    // chopped(1) drops the trailing colon: "Mommy:" becomes "Mommy".
    list->setAccessibleName(QString(captions[static_cast<std::size_t>(i)]).chopped(1));
    // Twelve wide characters leave room for a ten-character name.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")));
    list->setFont(QFont(QStringLiteral("Monospace"), list->font().pointSize()));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setMinimumHeight(list->fontMetrics().height() * 14);
    // The ListId values must follow the captions order: Mom 0, Dad 1, Kids 2, Top 3.
    const auto id = static_cast<ListId>(i);
    connect(list, &QListWidget::itemClicked, this, [this, id, list](QListWidgetItem* item) {
      hideHelp();
      audition(id, list->row(item));
    });
    // A fresh menu is built on each request, so its enabled items reflect the list's current
    // contents and selection. The unique_ptr deletes it once exec returns.
    connect(list, &QListWidget::customContextMenuRequested, this, [this, id, list](const QPoint& at) {
      hideHelp();
      auto menu = contextMenu(id);
      menu->exec(list->viewport()->mapToGlobal(at));
    });
    list->installEventFilter(this);
    lists_[static_cast<std::size_t>(i)] = list;
    listsRow->addWidget(label, 0, i);
    listsRow->addWidget(list, 1, i);
  }
  // A program bank or library file dropped on a parent list fills it.
  for (ListId parent : {ListId::Mom, ListId::Dad}) {
    list(parent)->setAcceptDrops(true);
    list(parent)->viewport()->setAcceptDrops(true);
    // Drag and drop events reach the viewport, not the list, so the filter is installed there.
    list(parent)->viewport()->installEventFilter(this);
  }
  QListWidget* kids = list(ListId::Kids);
  kids->setSelectionMode(QAbstractItemView::ExtendedSelection);
  kids->setDragEnabled(true);
  kids->setDragDropMode(QAbstractItemView::DragOnly);
  QListWidget* top = list(ListId::Top);
  top->setAcceptDrops(true);
  top->setDragDropMode(QAbstractItemView::DropOnly);
  // The filter consumes every drag event on Top, so the widget's own drop never adds rows;
  // keepKids adds data and row together instead.
  top->viewport()->installEventFilter(this);
  rename_ = new QLineEdit(central);
  rename_->setToolTip("Rename Selected Program");
  rename_->setAccessibleName("Rename Selected Program");
  // Keeps typed names within a program name; renamed() still pads or cuts to ten characters.
  rename_->setMaxLength(kNameLength);
  rename_->hide();
  rename_->installEventFilter(this);
  connect(rename_, &QLineEdit::returnPressed, this, &SndMut::finishRename);
  listsRow->addWidget(rename_, 2, 3);
  progress_ = new QProgressBar(central);
  progress_->setTextVisible(false);
  progress_->setAccessibleName("Breeding progress");
  // One step per child index, 0 to 127.
  progress_->setRange(0, kChildren - 1);
  progress_->setValue(0);
  // Half a text line plus two pixels; with a 16-pixel line the bar is 10 pixels high.
  progress_->setMaximumHeight(progress_->fontMetrics().height() / 2 + 2);
  listsRow->addWidget(progress_, 2, 2);
  outer->addLayout(listsRow, 1);

  // Breeding: the three buttons, the "X" and the options.
  auto* breeding = new QHBoxLayout;
  const std::array<std::pair<const char*, const char*>, 3> buttons = {{
      {"Mix", "Randomly mix parent parameters"},
      {"Morph", "Morph from mother to father."},
      {"Mutate", "Randomly mix from range between parent parameters"},
  }};
  // The button index is cast to BreedRule, so the buttons array must stay in enum order: Mix 0,
  // Morph 1, Mutate 2.
  for (int b = 0; b < 3; ++b) {
    auto* button = new QPushButton(buttons[static_cast<std::size_t>(b)].first, central);
    button->setToolTip(buttons[static_cast<std::size_t>(b)].second);
    const auto rule = static_cast<BreedRule>(b);
    // Turns the X red at mouse-down, before the click runs breed(), which turns it black again
    // when done.
    connect(button, &QPushButton::pressed, this, [this] { xLabel_->setStyleSheet("color: red;"); });
    connect(button, &QPushButton::clicked, this, [this, rule] { breed(rule); });
    breedButtons_[static_cast<std::size_t>(b)] = button;
    breeding->addWidget(button);
  }
  xLabel_ = new QLabel("X", central);
  QFont big = xLabel_->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  xLabel_->setFont(big);
  xLabel_->setStyleSheet("color: black;");
  xLabel_->setAccessibleName("Breeding");
  breeding->addWidget(xLabel_);
  breeding->addStretch(1);
  programLibrarian_ = new QPushButton("Program Librarian", central);
  programLibrarian_->setToolTip("Open Program Librarian");
  effectLibrarian_ = new QPushButton("Effect Librarian", central);
  effectLibrarian_->setToolTip("Open Effect Librarian");
  // Both stay disabled until setLibrarianOpeners supplies an opener.
  programLibrarian_->setEnabled(false);
  effectLibrarian_->setEnabled(false);
  connect(programLibrarian_, &QPushButton::clicked, this, [this] {
    if (openProgramLibrarian_) openProgramLibrarian_();
  });
  connect(effectLibrarian_, &QPushButton::clicked, this, [this] {
    if (openEffectLibrarian_) openEffectLibrarian_();
  });
  breeding->addWidget(programLibrarian_);
  breeding->addWidget(effectLibrarian_);
  outer->addLayout(breeding);

  auto* optionsBox = new QGroupBox(central);
  auto* optionsGrid = new QGridLayout(optionsBox);
  for (int k = 0; k < kSoundCount; ++k) {
    auto* box = new QCheckBox(QStringLiteral("Exclude Sound %1").arg(k + 1), optionsBox);
    exclude_[static_cast<std::size_t>(k)] = box;
    optionsGrid->addWidget(box, 0, k);
  }
  chaos_ = new QCheckBox("Chaos Gene", optionsBox);
  protect_ = new QCheckBox("Protect Mom's Voice", optionsBox);
  momsEnabled_ = new QCheckBox("Breed Mom's Enabled ", optionsBox);
  momsEnabled_->setToolTip("Use only Mom's enabled Sound Parameters.");
  alcoholic_ = new QCheckBox("Daddy is an alcoholic", optionsBox);
  alcoholic_->setToolTip("Include Semi and Pitch Detune");
  optionsGrid->addWidget(chaos_, 1, 0);
  optionsGrid->addWidget(protect_, 1, 1);
  optionsGrid->addWidget(momsEnabled_, 1, 2);
  optionsGrid->addWidget(alcoholic_, 1, 3);
  outer->addWidget(optionsBox);

  // "Change Mom's Parameter".
  auto* changeBox = new QGroupBox("Change Mom's Parameter", central);
  auto* change = new QHBoxLayout(changeBox);
  compar_ = new QComboBox(changeBox);
  compar_->setAccessibleName("Change Mom's Parameter");
  compar_->setToolTip("Change Mom's Parameter");
  // Items are added in parameterGenes() order. selectParameter and changeMomsParameter rely on
  // this to use currentIndex() as a gene index.
  for (const SoundField* f : parameterGenes()) {
    const auto caption = geneCaption(*f);
    compar_->addItem(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
  }
  connect(compar_, &QComboBox::currentIndexChanged, this, &SndMut::selectParameter);
  change->addWidget(compar_);
  auto* valueLabel = new QLabel("New Value:", changeBox);
  change->addWidget(valueLabel);
  newValue_ = new QSlider(Qt::Horizontal, changeBox);
  newValue_->setAccessibleName("New Value:");
  newValue_->setMinimumWidth(160);
  change->addWidget(newValue_, 1);
  newValueBox_ = new QSpinBox(changeBox);
  newValueBox_->setAccessibleName("New Value:");
  valueLabel->setBuddy(newValueBox_);
  // The slider and the spin box follow each other. The pair does not loop, because setValue emits
  // valueChanged only when the value actually changes.
  connect(newValue_, &QSlider::valueChanged, newValueBox_, &QSpinBox::setValue);
  connect(newValueBox_, &QSpinBox::valueChanged, newValue_, &QSlider::setValue);
  change->addWidget(newValueBox_);
  do_ = new QPushButton("Do", changeBox);
  do_->setToolTip("If new Value is higher than parameter limit - filter will be applied");
  connect(do_, &QPushButton::clicked, this, &SndMut::changeMomsParameter);
  change->addWidget(do_);
  outer->addWidget(changeBox);

  setCentralWidget(central);
}

void SndMut::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  programLibrarianItem_ = file->addAction("&Program Libralian");
  programLibrarianItem_->setEnabled(false);
  connect(programLibrarianItem_, &QAction::triggered, this, [this] {
    if (openProgramLibrarian_) openProgramLibrarian_();
  });
  file->addSeparator();
  connect(file->addAction("E&xit"), &QAction::triggered, this, &QWidget::close);
}

// An empty function disables both the button and the menu item for the program librarian. The
// effect librarian has only a button.
void SndMut::setLibrarianOpeners(std::function<void()> programs, std::function<void()> effects) {
  openProgramLibrarian_ = std::move(programs);
  openEffectLibrarian_ = std::move(effects);
  programLibrarian_->setEnabled(openProgramLibrarian_ != nullptr);
  programLibrarianItem_->setEnabled(openProgramLibrarian_ != nullptr);
  effectLibrarian_->setEnabled(openEffectLibrarian_ != nullptr);
}

// A fixed seed makes the next runs repeatable; the clock seed from the constructor is discarded.
void SndMut::setSeed(std::uint64_t seed) { random_ = RandomSource(seed); }

void SndMut::setMessageHandler(std::function<void(const QString&)> handler) {
  messageHandler_ = std::move(handler);
}

void SndMut::setFileHooks(files::ui::FileCommandHooks hooks) { hooks_ = std::move(hooks); }

// A handler, when set, takes every message instead of the modal OK-only dialog.
void SndMut::showMessage(const QString& text) {
  if (messageHandler_) {
    messageHandler_(text);
    return;
  }
  RetryDialog dialog(text, RetryDialog::Buttons::OkOnly, this);
  dialog.exec();
}

void SndMut::hideHelp() { help_->hide(); }

// Read at each run, so check box changes take effect on the next breed or "Do".
BreedOptions SndMut::options() const {
  BreedOptions o;
  for (int k = 0; k < kSoundCount; ++k)
    o.excludeSound[static_cast<std::size_t>(k)] = exclude_[static_cast<std::size_t>(k)]->isChecked();
  o.chaosGene = chaos_->isChecked();
  o.protectMomsVoice = protect_->isChecked();
  o.breedMomsEnabled = momsEnabled_->isChecked();
  o.daddyIsAlcoholic = alcoholic_->isChecked();
  return o;
}

WaveCounts SndMut::counts() const {
  return waveCountsOf(context_.tables ? *context_.tables : emptyTables());
}

int SndMut::qsModel() const { return context_.state.qsModel(); }

// A row counts only when it is the current row, its item is still selected, and it lies inside the
// data. A Ctrl-click that deselects the current item therefore gives nullopt, and breed asks for
// parents.
std::optional<int> SndMut::selectedRow(ListId id) const {
  QListWidget* l = list(id);
  const int row = l->currentRow();
  if (row < 0 || row >= static_cast<int>(programs(id).size()) || !l->item(row)->isSelected())
    return std::nullopt;
  return row;
}

// Sorted so kept kids enter Top in list order, not in the order they were clicked.
std::vector<int> SndMut::selectedKidRows() const {
  QListWidget* kids = list(ListId::Kids);
  std::vector<int> rows;
  for (QListWidgetItem* item : kids->selectedItems()) rows.push_back(kids->row(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Rebuilds the widget from the data, which also clears its selection and current row.
void SndMut::showList(ListId id) {
  QListWidget* l = list(id);
  l->clear();
  for (const ListedProgram& p : programs(id)) l->addItem(latin1(p.name));
}

// Replaces a list's data and its widget together, keeping their rows aligned.
void SndMut::setPrograms(ListId id, std::vector<ListedProgram> programs) {
  programs_[static_cast<std::size_t>(id)] = std::move(programs);
  showList(id);
}

// A file ending in .qlp is read as a library; any other extension is read as a bank. The list is
// left as it was and false is returned when the file is unreadable, refused or empty. The menu's
// dialog loop depends on that result.
bool SndMut::loadParentsFromFile(ListId id, const std::filesystem::path& path) {
  const auto data = files::readFile(path);
  if (!data) {
    showMessage(QStringLiteral("The file %1 could not be read.").arg(QString::fromStdString(path.string())));
    return false;
  }
  const bool library = files::hasExtension(path, ".qlp");
  const auto load = files::checkBankLoad(
      library ? files::BankFileKind::ProgramLibrary : files::BankFileKind::ProgramBank, path, *data);
  if (!load.accepted()) {
    QStringList lines;
    for (const auto& line : load.warning) lines << latin1(line);
    // The loader's warning lines are shown together, one per line.
    showMessage(lines.join("\r\n"));
    return false;
  }
  std::vector<ListedProgram> parents;
  for (const SysexString& record : load.records)
    parents.push_back({transfer_records::programName(record), record});
  if (parents.empty()) {
    showMessage("The file holds no programs.");
    return false;
  }
  setPrograms(id, std::move(parents));
  return true;
}

// Takes only the program-kind records of the main window's bank, skipping entries not yet
// received. An out-of-range bank returns false with no message.
bool SndMut::loadParentsFromMainBank(ListId id) {
  const AppState& state = context_.state;
  const int bank = state.programBank;
  if (bank < 0 || bank >= kBankCount) return false;
  std::vector<ListedProgram> parents;
  for (const SysexString& record : state.programBankDumps[static_cast<std::size_t>(bank)])
    if (files::isRecordOf(files::DumpKind::Program, record))
      parents.push_back({transfer_records::programName(record), record});
  if (parents.empty()) {
    showMessage("The bank the main window shows holds no received programs yet: receive it first.");
    return false;
  }
  setPrograms(id, std::move(parents));
  return true;
}

std::unique_ptr<QMenu> SndMut::contextMenu(ListId id) {
  auto menu = std::make_unique<QMenu>(this);
  const bool empty = programs(id).empty();
  const bool selected = selectedRow(id).has_value();
  auto add = [&](const char* caption, bool enabled, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, std::move(run));
  };
  switch (id) {
    case ListId::Mom:
    case ListId::Dad:
      if (id == ListId::Mom)
        add("Copy Mommy to Daddy", !empty, [this] { replaceList(ListId::Dad, ListId::Mom); });
      add("Load Program Bank or Library...", true, [this, id] {
        // A refused file says why; then the dialog is shown again.
        for (;;) {
          // A cancelled dialog ends the loop, and so does a loaded file. A refused file has
          // already shown its message, so the dialog opens again.
          const auto path = files::ui::chooseFile(this, kParentFiles, QString(), hooks_.setInputEvents);
          if (!path || loadParentsFromFile(id, *path)) break;
        }
      });
      add("Load Bank Shown in Main Window", true, [this, id] { loadParentsFromMainBank(id); });
      break;
    case ListId::Kids:
      add("Keep in Top Offspring", selected, [this] { keepKids(selectedKidRows()); });
      menu->addSeparator();
      add("Replace Top Offspring with Kids", !empty, [this] { replaceList(ListId::Top, ListId::Kids); });
      add("Replace Mommy with Kids", !empty, [this] { replaceList(ListId::Mom, ListId::Kids); });
      add("&Save As Single Program", selected, [this] { saveSingle(ListId::Kids); });
      add("Save As Program Library", !empty, [this] { saveLibrary(ListId::Kids); });
      add("Save as Program Bank", !empty, [this] { saveBank(ListId::Kids); });
      break;
    case ListId::Top:
      add("&Rename", selected, [this] { startRename(); });
      add("&Copy", selected, [this] { copyTop(); });
      add("&Save As Single Program", selected, [this] { saveSingle(ListId::Top); });
      add("C&lear Top Offspring", !empty, [this] { setPrograms(ListId::Top, {}); });
      // Enabled even when Top is empty; the Mom list is then cleared.
      add("Replace Mommy with Top Offspring", true, [this] { replaceList(ListId::Mom, ListId::Top); });
      add("Save As Program Library File", !empty, [this] { saveLibrary(ListId::Top); });
      add("Save As Program Bank", !empty, [this] { saveBank(ListId::Top); });
      break;
  }
  return menu;
}

// Checks that both parent lists have programs, then that each has a selected entry. If the run
// reports an error, the Kids list is left unchanged. Otherwise the children replace it and the
// Kids list takes focus.
void SndMut::breed(BreedRule rule) {
  hideHelp();
  xLabel_->setStyleSheet("color: red;");
  const auto finish = [this] { xLabel_->setStyleSheet("color: black;"); };
  if (programs(ListId::Mom).empty() || programs(ListId::Dad).empty()) {
    finish();
    showMessage("No Data, Drag Programs from Program Librarian");
    return;
  }
  const auto mom = selectedRow(ListId::Mom);
  const auto dad = selectedRow(ListId::Dad);
  if (!mom || !dad) {
    finish();
    showMessage("Please select Parent 1 and 2!");
    return;
  }
  // Declared outside the block so the busy cursor is restored before any message dialog appears.
  BreedRun run;
  {
    BusyPointer busy;
    progress_->setValue(0);
    run = genetics::breed(rule, programs(ListId::Mom)[static_cast<std::size_t>(*mom)].dump,
                          programs(ListId::Dad)[static_cast<std::size_t>(*dad)].dump, options(), counts(),
                          qsModel(), random_);
    progress_->setValue(0);
  }
  finish();
  if (!run.error.empty()) {
    showMessage(latin1(run.error));
    return;
  }
  setPrograms(ListId::Kids, std::move(run.children));
  list(ListId::Kids)->setFocus();
}

// An out-of-range index is ignored. A gene that cannot be changed disables "Do" and leaves the
// slider on its previous range.
void SndMut::selectParameter(int index) {
  const auto& genes = parameterGenes();
  if (index < 0 || index >= static_cast<int>(genes.size())) return;
  const SoundField& field = *genes[static_cast<std::size_t>(index)];
  const bool canChange = changeable(field);
  do_->setEnabled(canChange);
  if (!canChange) return;
  const GeneRange range = geneRange(field);
  newValue_->setRange(range.min, range.max);
  newValueBox_->setRange(range.min, range.max);
}

// Applies to every program in the Mom list, not only the selected one, using the slider's value.
// The window is disabled for the run, so no input arrives meanwhile. Kids are replaced even when
// some mothers were skipped.
void SndMut::changeMomsParameter() {
  hideHelp();
  if (programs(ListId::Mom).empty()) {
    showMessage("No Mommy!, Drag Programs from Program Librarian");
    return;
  }
  const int index = compar_->currentIndex();
  const auto& genes = parameterGenes();
  if (index < 0 || index >= static_cast<int>(genes.size())) return;
  ChangeRun run;
  {
    BusyPointer busy;
    setEnabled(false);
    run = changeParameter(programs(ListId::Mom), *genes[static_cast<std::size_t>(index)], newValue_->value(),
                          options(), counts(), qsModel());
    setEnabled(true);
  }
  setPrograms(ListId::Kids, std::move(run.children));
  if (run.skipped > 0)
    showMessage(QStringLiteral("%1 damaged Mommy program(s) were left out.").arg(run.skipped));
}

// Entries that are not program records are ignored. The window stays disabled while the dump is
// sent, so a second click cannot start another transfer.
void SndMut::audition(ListId id, int row) {
  const auto& list = programs(id);
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  const SysexString& dump = list[static_cast<std::size_t>(row)].dump;
  if (!files::isRecordOf(files::DumpKind::Program, dump)) return;
  BusyPointer busy;
  setEnabled(false);
  files::ui::sendProgramToEditBuffer(context_, hooks_, dump);
  setEnabled(true);
}

// Each row goes into both the data and the widget in the same step. Rows out of range are skipped,
// and keeping the same kid twice adds two entries.
void SndMut::keepKids(const std::vector<int>& rows) {
  auto& top = programs_[static_cast<std::size_t>(ListId::Top)];
  const auto& kids = programs(ListId::Kids);
  for (int row : rows) {
    if (row < 0 || row >= static_cast<int>(kids.size())) continue;
    top.push_back(kids[static_cast<std::size_t>(row)]);
    list(ListId::Top)->addItem(latin1(top.back().name));
  }
  list(ListId::Top)->scrollToBottom();
}

// programs(source) is copied into setPrograms' by-value parameter, so the source list keeps its
// entries.
void SndMut::replaceList(ListId target, ListId source) {
  setPrograms(target, programs(source));
}

// Only program records reach the program clipboard; anything else leaves it unchanged.
void SndMut::copyTop() {
  const auto row = selectedRow(ListId::Top);
  if (!row) return;
  const SysexString& dump = programs(ListId::Top)[static_cast<std::size_t>(*row)].dump;
  if (!files::isRecordOf(files::DumpKind::Program, dump)) return;
  context_.state.clipboards.program = dump;
}

// The stored name is padded, so it is trimmed for editing. renameRow_ records which Top entry
// Enter will rename.
void SndMut::startRename() {
  const auto row = selectedRow(ListId::Top);
  if (!row) return;
  renameRow_ = *row;
  rename_->setText(latin1(programs(ListId::Top)[static_cast<std::size_t>(*row)].name).trimmed());
  rename_->show();
  rename_->setFocus();
  rename_->selectAll();
}

void SndMut::finishRename() {
  rename_->hide();
  if (renameRow_ >= 0) renameTop(renameRow_, rename_->text());
  renameRow_ = -1;
}

// A damaged record shows a message and leaves the entry unchanged. On success both the data and
// the row text take the padded name from the result.
void SndMut::renameTop(int row, const QString& name) {
  auto& top = programs_[static_cast<std::size_t>(ListId::Top)];
  if (row < 0 || row >= static_cast<int>(top.size())) return;
  const QByteArray bytes = name.toLatin1();
  auto result = renamed(top[static_cast<std::size_t>(row)], std::string_view(bytes.constData(), bytes.size()),
                        counts(), qsModel());
  if (!result) {
    showMessage("This program is damaged and cannot be renamed.");
    return;
  }
  top[static_cast<std::size_t>(row)] = std::move(*result);
  list(ListId::Top)->item(row)->setText(latin1(top[static_cast<std::size_t>(row)].name));
}

bool SndMut::saveSingle(ListId id) {
  const auto row = selectedRow(id);
  if (!row) return false;
  const ListedProgram& p = programs(id)[static_cast<std::size_t>(*row)];
  return files::ui::saveProgramRecord(this, hooks_, p.dump, p.name);
}

// An empty list returns false without opening a save dialog.
bool SndMut::saveLibrary(ListId id) {
  if (programs(id).empty()) return false;
  return files::ui::Save_PrgLib(this, context_, hooks_, libraryText(programs(id)), "");
}

// The padding is appended to the list itself, data and widget alike, so the list stays at 128
// entries after the save. For example, a list of 100 gets 28 initial programs. A longer list keeps
// all its entries, but only the first 128 are saved.
bool SndMut::saveBank(ListId id) {
  if (programs(id).empty()) return false;
  // Fewer than 128: the list is filled up with the initial program.
  for (ListedProgram& p : bankPadding(programs(id).size(), qsModel())) {
    list(id)->addItem(latin1(p.name));
    programs_[static_cast<std::size_t>(id)].push_back(std::move(p));
  }
  if (programs(id).size() > static_cast<std::size_t>(kBankPrograms))
    showMessage(QStringLiteral("A bank holds 128 programs: the first 128 of the %1 are saved.")
                    .arg(programs(id).size()));
  const auto text = bankText(programs(id));
  if (!text) {
    showMessage("A program of the list is damaged: the bank is not saved.");
    return false;
  }
  return files::ui::Save_PrgBank(this, context_, hooks_, *text);
}

// Every drag event on a parent viewport is consumed. It is accepted only when the first URL is a
// local file, and a drop loads that one file. Non-drag events on that viewport break out of the
// loop and reach the later checks.
bool SndMut::eventFilter(QObject* watched, QEvent* event) {
  for (ListId parent : {ListId::Mom, ListId::Dad}) {
    if (watched != list(parent)->viewport()) continue;
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) break;
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
      drop->ignore();
      return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
      hideHelp();
      loadParentsFromFile(parent, std::filesystem::path(urls.front().toLocalFile().toStdString()));
    }
    return true;
  }
  // Top accepts drags only from the Kids list. A drop keeps whatever the Kids selection holds at
  // that moment.
  QListWidget* top = list(ListId::Top);
  if (watched == top->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->source() == list(ListId::Kids)) {
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
        } else {
          drag->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == list(ListId::Kids)) {
          keepKids(selectedKidRows());
          drop->setDropAction(Qt::CopyAction);
          drop->accept();
        }
        return true;
      }
      default: break;
    }
  }
  // Enter on a list entry auditions it, as a click does.
  for (int i = 0; i < 4; ++i) {
    QListWidget* l = lists_[static_cast<std::size_t>(i)];
    if (watched != l || event->type() != QEvent::KeyPress) continue;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // audition() checks the row against the data again, since the widget row alone is not trusted.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && l->currentRow() >= 0) {
      hideHelp();
      audition(static_cast<ListId>(i), l->currentRow());
      return true;
    }
  }
  // Hides the help but does not consume the click.
  if (watched == help_ && event->type() == QEvent::MouseButtonPress) hideHelp();
  // Losing focus cancels the rename; clearing renameRow_ leaves no rename pending.
  if (watched == rename_ && event->type() == QEvent::FocusOut) {
    rename_->hide();
    renameRow_ = -1;
  }
  // Escape cancels the rename and is consumed, so it goes no further.
  if (watched == rename_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    rename_->hide();
    renameRow_ = -1;
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Hides the help once the window is no longer active.
void SndMut::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) hideHelp();
  QMainWindow::changeEvent(event);
}

// Reuses a direct child of parent named "SndMut" when one exists. Otherwise it creates one with
// the Qt::Window flag, so it opens as its own window rather than inside the parent. With no
// parent, each call creates a new window.
SndMut* showGenetics(AppContext& context, QWidget* parent) {
  SndMut* window = parent ? parent->findChild<SndMut*>(QStringLiteral("SndMut"), Qt::FindDirectChildrenOnly)
                          : nullptr;
  if (!window) {
    window = new SndMut(context, parent);
    window->setWindowFlag(Qt::Window);
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vantor::genetics::ui
