/*
 * Tests the model dialog and the message window. The dialog's five buttons choose models 0 to 4 by
 * position; neither Escape nor close() shuts it, and ask() returns the model clicked. The message
 * window shows its text with an OK button that closes it. Shown modeless it returns the window;
 * shown modal it returns null once OK is pressed.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/message_window.h"
#include "app/model_dialog.h"
#include "editors/program/controls/gui_app.h"

namespace vantor {
namespace {

TEST(ModelDialog, FiveButtonsChooseTheirModelAndEscapeDoesNotClose) {
  test::ensureGuiApp();
  const char* captions[] = {"QS7, QS7.1, QS8, QS8.1, QSR", "QS6.1", "QS6", "QS5 - QS+Piano",
                            "QS4 - S4plus"};
  for (int m = 0; m < 5; ++m) {
    ModelDialog dialog;
    EXPECT_EQ(dialog.objectName(), "QmodCh");
    EXPECT_EQ(dialog.button(m)->text(), captions[m]);
    EXPECT_NE(dialog.findChild<QLabel*>("Label1"), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "Select Quadrasynth Model:");
    dialog.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Both Escape and close() are tried; the dialog stays visible after either.
    QApplication::sendEvent(&dialog, &esc);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "a model must be chosen";
    dialog.button(m)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenModel(), m);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

TEST(ModelDialog, AskReturnsTheClickedModel) {
  test::ensureGuiApp();
  // A zero-delay shot runs inside the modal loop that ask() starts, and clicks the fourth button,
  // so ask() returns 3.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<ModelDialog*>(w); d && d->isVisible()) d->button(3)->click();
  });
  EXPECT_EQ(ModelDialog::ask(), 3);
}

TEST(MessageWindow, ShowsTheTextWithOkThatCloses) {
  test::ensureGuiApp();
  MessageWindow* w = Show_Message("Midi OUT Interface not set! Default to X", false);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Mesx");
  EXPECT_EQ(w->windowTitle(), "Vantor");
  EXPECT_EQ(w->text(), "Midi OUT Interface not set! Default to X");
  EXPECT_EQ(w->okButton()->text(), "OK");
  EXPECT_TRUE(w->isVisible());
  w->okButton()->click();
  EXPECT_FALSE(w->isVisible());
  // Modal: returns once "OK" is pressed.
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<MessageWindow*>(top); m && m->isVisible()) m->okButton()->click();
  });
  // The modal call blocks in its own loop until the shot above presses OK, then returns null
  // instead of a window.
  EXPECT_EQ(Show_Message("modal", true), nullptr);
}

}  // namespace
}  // namespace vantor
