/*
 * Routes key presses and releases in registered top-level windows to a NotePlayer. A
 * function-local list of weak QPointer handles holds the registered windows, and each lookup first
 * prunes destroyed ones, so windows may register at any time and vanish without unregistering.
 * KeyboardPlayer installs itself as an application-wide event filter. For each key event it checks
 * the event's window against the list, skips text-entry widgets, maps the key through playKeyOf
 * and swallows the event when it plays. When a registered window deactivates, hides or closes
 * while notes are held, every held note is released.
 */
#include "tools/keyboard_player.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace vantor::tools {

namespace {

// A function-local static, so the list exists whatever order windows and the player are created
// in.
std::vector<QPointer<QWidget>>& registered() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

bool isRegistered(const QWidget* window) {
  auto& list = registered();
  // A destroyed window leaves a null QPointer behind; pruning here keeps the list from growing.
  std::erase_if(list, [](const QPointer<QWidget>& w) { return w.isNull(); });
  for (const auto& w : list)
    if (w == window) return true;
  return false;
}

// A box the user types text or numbers into keeps its keys.
bool takesText(const QObject* o) {
  if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
      qobject_cast<const QTextEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o))
    return true;
  if (auto* combo = qobject_cast<const QComboBox*>(o)) return combo->isEditable();
  // The viewport of a text edit receives its keys through the edit.
  return o->parent() && (qobject_cast<const QTextEdit*>(o->parent()) ||
                         qobject_cast<const QPlainTextEdit*>(o->parent()));
}

}  // namespace

void installNotePlayer(QWidget* window) {
  if (!window) return;
  // Registration goes by the top-level window, so passing any child registers its window, and a
  // second call for the same window adds nothing.
  if (!isRegistered(window->window())) registered().emplace_back(window->window());
}

bool notePlayerInstalled(const QWidget* window) {
  return window && isRegistered(window->window());
}

int playKeyOf(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers();
  // Ctrl, Alt and Meta chords are left to shortcuts; Shift alone does not stop a key from playing.
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return kKeyNone;
  const int key = e.key();
  // On the numeric keypad only the four operator keys play, each returned as its own keypad code.
  if (mods & Qt::KeypadModifier) {
    switch (key) {
      case Qt::Key_Asterisk: return kKeypadMultiply;
      case Qt::Key_Slash: return kKeypadDivide;
      case Qt::Key_Plus: return kKeypadPlus;
      case Qt::Key_Minus: return kKeypadMinus;
      default: return kKeyNone;  // keypad digits play nothing
    }
  }
  switch (key) {
    case Qt::Key_F2: return kKeyF2;
    case Qt::Key_F3: return kKeyF3;
    case Qt::Key_F4: return kKeyF4;
    default: break;
  }
  // Letters, digits, space, comma and period come back as their Qt key code, but only when the
  // note player accepts that key.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
      key == Qt::Key_Space || key == Qt::Key_Comma || key == Qt::Key_Period)
    return NotePlayer::isPlayerKey(key) ? key : kKeyNone;
  return kKeyNone;
}

KeyboardPlayer::KeyboardPlayer(NotePlayer& player, QObject* parent)
    : QObject(parent), player_(player) {
  qApp->installEventFilter(this);
}

KeyboardPlayer::~KeyboardPlayer() {
  // qApp may already be gone if this object outlives the application object.
  if (qApp) qApp->removeEventFilter(this);
}

bool KeyboardPlayer::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Keys in unregistered windows, or aimed at a text box, reach the widget unchanged.
    if (!isRegistered(widget->window()) || takesText(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = playKeyOf(*key);
    if (code == kKeyNone) return false;
    if (type == QEvent::KeyPress)
      player_.Play_KeyDown(code, key->isAutoRepeat());
    else
      player_.Play_KeyUp(code, key->isAutoRepeat());
    // Returning true consumes the event, so a played key types nothing into the focused control.
    return true;
  }
  // Only the registered top-level window itself counts here, not its children, and releaseAll runs
  // only while something is held.
  if ((type == QEvent::WindowDeactivate || type == QEvent::Hide || type == QEvent::Close) &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
      isRegistered(static_cast<QWidget*>(watched)) && player_.anyHeld())
    player_.releaseAll();
  return false;
}

}  // namespace vantor::tools
