/*
 * Lists the 128 user-bank slots, each titled from the cached user program names, and asks the
 * instrument for a slot's user effect when its entry is clicked. The request goes through the
 * shared transfers object in the copying-effects state, so handling the reply is left to that
 * object and its listeners. "Write" opens the effects write dialog over the same transfers object.
 * The list is rebuilt each time the window is shown, so it reflects the name cache at that moment.
 */
#include "editors/effects/copy_effect_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/app_context.h"
#include "app/write_dialog.h"
#include "midi/catalogue.h"
#include "midi/transfers.h"
#include "tools/keyboard_player.h"

namespace vantor {

namespace {
// Copying effects: the one reply is the chosen user effect.
constexpr TransferState kCopyingEffects = TransferState::CopyingEffects;
}  // namespace

CopyEffectWindow::CopyEffectWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setObjectName("CopyFX");
  setWindowTitle("Copy Effect");
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(">>> Copy From", this));
  top->addStretch(1);
  write_ = new QPushButton("Write", this);
  write_->setObjectName("SSCommand1");
  write_->setToolTip("Write FX to current User Program Location");
  exit_ = new QPushButton("Exit", this);
  exit_->setObjectName("SSCommand2");
  top->addWidget(write_);
  top->addWidget(exit_);
  outer->addLayout(top);
  list_ = new QTreeWidget(this);
  list_->setObjectName("Combo1");
  list_->setAccessibleName("User effects");
  list_->setColumnCount(2);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  outer->addWidget(list_, 1);
  // The entry's top-level index is its slot, because fillList adds entries in slot order 0..127;
  // an item not in the list gives -1, which copyFrom ignores.
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    copyFrom(list_->indexOfTopLevelItem(item));
  });
  connect(write_, &QPushButton::clicked, this, [this] { write(); });
  connect(exit_, &QPushButton::clicked, this, [this] { close(); });
  resize(360, 420);
  // Key presses play notes (the computer-keyboard note player).
  tools::installNotePlayer(this);
}

void CopyEffectWindow::fillList() {
  list_->clear();
  const auto& names = context_.state.programNames[0];
  for (int i = 0; i < 128; ++i) {
    // A name cache line: the slot number, two spaces, the name.
    std::string line = i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string();
    // The name is whatever follows the first double space, with trailing blanks dropped: "5  Grand
    // Piano  " gives "Grand Piano". A missing cache entry or a line with no double space gives an
    // empty name, so the entry reads only "- FX".
    const auto gap = line.find("  ");
    std::string name = gap == std::string::npos ? std::string() : line.substr(gap + 2);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    auto* item = new QTreeWidgetItem(
        QStringList{QString::number(i), QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + "- FX"});
    list_->addTopLevelItem(item);
  }
  list_->clearSelection();
  // With no current item, nothing looks chosen when the window opens.
  list_->setCurrentItem(nullptr);
}

void CopyEffectWindow::copyFrom(int slot) {
  // An index outside 0..127, or no transfers object, sends nothing.
  if (slot < 0 || slot > 127 || !context_.transfers) return;
  context_.transfers->requestReply(kCopyingEffects, midi::requestMessage(midi::op::UserEffectsRequest, slot));
}

void CopyEffectWindow::write() {
  if (!context_.transfers) return;
  WriteDialog dialog(*context_.transfers, WriteDialog::Purpose::Effects, this);
  dialog.exec();
}

void CopyEffectWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Refilled after the base show so every opening reads the name cache as it is now.
  fillList();
}

}  // namespace vantor
