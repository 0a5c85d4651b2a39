/*
 * Builds the model dialog: a label over five buttons in a vertical layout. Each click stores the
 * button's index in chosen_ and accepts. Until that happens, closing and Escape are refused, so
 * ask() returns the index of the button the user clicked.
 */
#include "app/model_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

namespace {
// Captions by model number: index m is model m, which is also what chosen_ holds and what the
// object name "Command(m+1)" carries.
const char* const kModelCaptions[5] = {"QS7, QS7.1, QS8, QS8.1, QSR", "QS6.1", "QS6",
                                       "QS5 - QS+Piano", "QS4 - S4plus"};
}

ModelDialog::ModelDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("QmodCh");
  setWindowTitle("Vantor");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Select Quadrasynth Model:", this);
  label->setObjectName("Label1");
  layout->addWidget(label);
  for (int m = 0; m < 5; ++m) {
    auto* b = new QPushButton(kModelCaptions[m], this);
    b->setObjectName(QString("Command%1").arg(m + 1));
    // Only the first button is auto-default, so Enter picks model 0.
    b->setAutoDefault(m == 0);
    // Leaves four average character widths of margin beyond the caption's own width.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 4 * b->fontMetrics().averageCharWidth());
    connect(b, &QPushButton::clicked, this, [this, m] {
      chosen_ = m;
      accept();
    });
    buttons_[static_cast<std::size_t>(m)] = b;
    layout->addWidget(b);
  }
  // Fixed size: the window takes the layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ModelDialog::closeEvent(QCloseEvent* event) {
  // Only an accepted dialog may close; a close request before any button is pressed is ignored.
  if (result() != QDialog::Accepted) event->ignore();
}

int ModelDialog::ask(QWidget* parent) {
  ModelDialog dialog(parent);
  dialog.exec();
  return dialog.chosenModel();
}

}  // namespace vantor
