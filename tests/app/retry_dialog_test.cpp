// The question dialog: its caption, question and buttons, and the answers it
// gives the transfers.

#include "app/retry_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "editors/program/controls/gui_app.h"

namespace vantor::test {
namespace {

// Clicks a button of the modal question as soon as it is open.
void answerSoon(bool ok) {
  // A zero-delay single shot fires only once control is back in an event loop, which is the modal
  // question's own loop while it is open, so the active modal widget is the dialog.
  QTimer::singleShot(0, [ok] {
    auto* dialog = qobject_cast<RetryDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    (ok ? dialog->okButton() : dialog->cancelButton())->click();
  });
}

TEST(RetryDialog, ShowsTheQuestionInBoldWithCancelAndOk) {
  ensureGuiApp();
  RetryDialog d("Program No. 5 received incomplete - Try again?");
  EXPECT_EQ(d.windowTitle(), "Vantor 32");
  EXPECT_EQ(d.question(), "Program No. 5 received incomplete - Try again?");
  auto* label = d.findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(d.okButton()->text(), "OK");
  EXPECT_EQ(d.cancelButton()->text(), "Cancel");
  // Visibility only holds once a dialog is shown, so both dialogs are shown before their Cancel
  // button is checked.
  d.show();
  EXPECT_TRUE(d.cancelButton()->isVisible());

  RetryDialog single("Done", RetryDialog::Buttons::OkOnly);
  single.show();
  EXPECT_FALSE(single.cancelButton()->isVisible());
}

TEST(RetryDialog, AnswersTheTransfersQuestion) {
  ensureGuiApp();
  DialogTransferQuestions questions;
  for (bool ok : {true, false}) {
    answerSoon(ok);
    int answers = 0;
    // Starting from the opposite answer proves that the callback wrote it.
    bool answer = !ok;
    questions.askRetry("Mix No. 3 received incomplete - Try again?", [&](bool a) {
      answer = a;
      ++answers;
    });
    // By the time askRetry returns, the callback has been called exactly once.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, ok);
  }
}

TEST(RetryDialog, ShowsLatin1TextAsItIs) {
  ensureGuiApp();
  QString seen;
  // Queued before answerSoon's timer, so the question is read before the click closes the dialog.
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<RetryDialog*>(QApplication::activeModalWidget())) seen = d->question();
  });
  answerSoon(true);
  DialogTransferQuestions questions;
  // The high bytes must come out as their Latin-1 characters, not be read as another encoding.
  questions.askRetry("Program No. 1 \xE9t\xE9", [](bool) {});
  EXPECT_EQ(seen, QString::fromLatin1("Program No. 1 \xE9t\xE9"));
}

}  // namespace
}  // namespace vantor::test
