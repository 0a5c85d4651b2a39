#pragma once
// The small naming dialogs of the librarians: "Change Effect Description"
// (`librnm`, 85 characters) and "Change Name and  Description" (`libsn`, 80
// characters). One text box and "OK" (the default button); modal, no close
// box, centred on the screen. The text is cut to the limit as it is typed.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vantor::files::ui {

inline constexpr const char* kEffectDescriptionTitle = "Change Effect Description";
inline constexpr const char* kSoundDescriptionTitle = "Change Name and  Description";

class DescriptionDialog : public QDialog {
  Q_OBJECT
 public:
  DescriptionDialog(const QString& title, const QString& objectName, const QString& text, int maxLength,
                    QWidget* parent = nullptr);

  QString text() const;
  QLineEdit* edit() const { return edit_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void reject() override {}  // Esc does not close it: only "OK" does
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edit_;
  QPushButton* ok_;
};

}  // namespace vantor::files::ui
