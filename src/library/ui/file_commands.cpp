/*
 * Runs the load and save commands for single program, mix and effect files and for program and mix
 * banks. Each command works through FileCommandHooks, a set of optional callbacks, and skips any
 * hook that is empty. hooksFor builds the hooks from an AppContext. Loading into an edit buffer
 * keeps one order: a dialog until an acceptable file is chosen, then the converted message is
 * sent, stored as current, any running transfer is ended and the received hook is called. Saves
 * show the dialog first, then write atomically and report a failed write through inform.
 */
#include "library/ui/file_commands.h"

#include <QApplication>
#include <QMessageBox>

#include "app/core/app_context.h"
#include "library/dump_records.h"
#include "library/file_formats.h"
#include "library/file_io.h"
#include "library/ui/file_dialogs.h"
#include "midi/midi_host.h"
#include "midi/transfer_records.h"
#include "midi/transfers.h"

namespace vantor::files::ui {

namespace {

// The busy pointer for the length of a load.
class BusyPointer {
 public:
  // The override cursor is pushed here and popped in the destructor, so it is restored on every
  // return path. Copying is deleted so one push never gets two pops.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

QString pathText(const std::filesystem::path& p) {
  return QString::fromLocal8Bit(p.string().c_str());
}

// The chosen file's bytes; when it cannot be read (a folder, a device, no
// permission, too large) the message window says why.
std::optional<std::string> readChosen(const std::filesystem::path& path, const FileCommandHooks& hooks) {
  // On failure the result is empty; a message is shown only when an inform hook exists.
  std::string error;
  auto data = readFile(path, &error);
  if (!data && hooks.inform)
    hooks.inform(QStringLiteral("The file cannot be read:\r\n%1").arg(QString::fromLocal8Bit(error.c_str())));
  return data;
}

// Shows the dialog until a file of `kind`'s length, framed as the
// instrument's message, is chosen; nothing when cancelled.
std::optional<SysexString> chooseSingleRecord(QWidget* parent, FileOperation op, DumpKind kind,
                                              const FileCommandHooks& hooks) {
  // Only a cancelled dialog ends the loop without a record. An unreadable file, or one that
  // acceptSingleFile rejects, reopens the dialog.
  for (;;) {
    const auto path = chooseFile(parent, dialogSpec(op), QString(), hooks.setInputEvents);
    if (!path) return std::nullopt;
    const auto data = readChosen(*path, hooks);
    if (!data) continue;
    if (auto record = acceptSingleFile(kind, *data)) return record;
  }
}

// Asks for the file of `op`, then writes what `produce` makes (called only
// after the dialog was confirmed); reports a failed write.
bool saveThroughDialog(QWidget* parent, FileOperation op, const FileCommandHooks& hooks,
                       std::string_view offeredName, const std::function<std::string()>& produce) {
  // `produce` runs only after a path is chosen, so Save_MixFile packs and stores the mix only when
  // the dialog was confirmed.
  const auto path = chooseFile(parent, dialogSpec(op), offeredFileName(offeredName), hooks.setInputEvents);
  if (!path) return false;
  std::string error;
  if (!writeFileAtomically(*path, produce(), &error)) {
    if (hooks.inform)
      hooks.inform(QStringLiteral("The file %1 could not be written.\r\n%2")
                       .arg(pathText(*path), QString::fromLocal8Bit(error.c_str())));
    return false;
  }
  return true;
}

bool saveText(QWidget* parent, FileOperation op, const FileCommandHooks& hooks, std::string_view text,
              std::string_view offeredName) {
  // The lambda copies the viewed text when it is called, which happens inside this call while the
  // view is still valid.
  return saveThroughDialog(parent, op, hooks, offeredName, [text] { return std::string(text); });
}

// A running transfer ends before the edit buffer is replaced.
void settleTransfer(AppContext& ctx, const FileCommandHooks& hooks) {
  // Ends the transfer only when one is running and an endTransfer hook exists.
  if (ctx.state.receiveState != TransferState::Idle && hooks.endTransfer) hooks.endTransfer();
}

void send(const FileCommandHooks& hooks, const SysexString& message) {
  if (hooks.sendSysex) hooks.sendSysex(message);
}

bool validBank(int bank) { return bank >= 0 && bank < kBankCount; }

}  // namespace

// Host hooks are set only when a host exists, and transfer hooks only when transfers exist; the
// rest are always set. The lambdas capture raw pointers to the host, the transfers, the state and
// the parent, so the hooks must not outlive them.
FileCommandHooks hooksFor(AppContext& ctx, QWidget* parent) {
  FileCommandHooks h;
  if (ctx.host) {
    midi::MidiHost* host = ctx.host;
    h.setInputEvents = [host](bool on) { host->setInputEvents(on); };
    h.sendSysex = [host](const SysexString& m) { host->sendRaw(m); };
  }
  if (ctx.transfers) {
    Transfers* t = ctx.transfers;
    h.endTransfer = [t] { t->endTransfer(); };
    h.programReceived = [t] { t->Program_Received(DumpOrigin::EditBuffer); };
    h.mixReceived = [t] { t->Mix_Received(DumpOrigin::EditBuffer); };
  }
  AppState* state = &ctx.state;
  h.packCurrentMix = [state](int number) { return transfer_records::packMix(*state, number); };
  h.programName = [](std::string_view dump) { return transfer_records::programName(dump); };
  h.currentMixName = [state] { return transfer_records::currentMixName(*state); };
  h.inform = [parent](const QString& text) {
    QMessageBox::information(parent, QString::fromLatin1(kMessageTitle), text);
  };
  return h;
}

namespace {
// Loads a single file of `kind` into the edit buffer: the dialog until a
// file of the kind is chosen, then the message `toEditBuffer` makes of it is
// sent, becomes `current` and is applied as received.
bool loadIntoEditBuffer(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                        FileOperation op, DumpKind kind,
                        const std::function<SysexString(const SysexString&)>& toEditBuffer,
                        SysexString& current, const std::function<void()>& received) {
  // Sends the message, stores it as current, ends any transfer, then calls `received`. The busy
  // pointer starts after the dialog, so the dialog itself shows the normal cursor.
  const auto record = chooseSingleRecord(parent, op, kind, hooks);
  if (!record) return false;
  BusyPointer busy;
  const SysexString message = toEditBuffer(*record);
  send(hooks, message);
  current = message;
  settleTransfer(ctx, hooks);
  if (received) received();
  return true;
}
}  // namespace

bool Load_PrgFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks) {
  // Editing a program in a mix targets edit buffer channel + 1 with the channel clamped to 0..15:
  // channel 3 gives 4, 20 gives 16 and -3 gives 1. Any other mode gives 0.
  const int editBuffer = ctx.state.qsMode == QsMode::EditProgramInMix
                             ? std::clamp(ctx.state.editChannel, 0, 15) + 1
                             : 0;
  return loadIntoEditBuffer(
      parent, ctx, hooks, FileOperation::LoadPrgFile, DumpKind::Program,
      [editBuffer](const SysexString& r) { return programForEditBuffer(r, editBuffer); },
      ctx.state.currentProgramDump, hooks.programReceived);
}

// Uses the running program's hooks.
bool Load_PrgFile(QWidget* parent, AppContext& ctx) {
  return Load_PrgFile(parent, ctx, hooksFor(ctx, parent));
}

// Takes the same steps as a dialog load but starts from a record already in hand; a record that
// isRecordOf rejects as a program is refused before anything is sent.
bool sendProgramToEditBuffer(AppContext& ctx, const FileCommandHooks& hooks, std::string_view record) {
  if (!isRecordOf(DumpKind::Program, record)) return false;
  const int editBuffer = ctx.state.qsMode == QsMode::EditProgramInMix
                             ? std::clamp(ctx.state.editChannel, 0, 15) + 1
                             : 0;
  const SysexString message = programForEditBuffer(record, editBuffer);
  send(hooks, message);
  ctx.state.currentProgramDump = message;
  settleTransfer(ctx, hooks);
  if (hooks.programReceived) hooks.programReceived();
  return true;
}

bool Load_MixFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks) {
  return loadIntoEditBuffer(
      parent, ctx, hooks, FileOperation::LoadMixFile, DumpKind::Mix,
      [](const SysexString& r) { return mixForEditBuffer(r); }, ctx.state.currentMixDump,
      hooks.mixReceived);
}

bool Load_MixFile(QWidget* parent, AppContext& ctx) {
  return Load_MixFile(parent, ctx, hooksFor(ctx, parent));
}

// Unlike the program and mix loads, this shows the dialog once, sends nothing and changes no
// state; the caller gets the dump. A cancelled dialog leaves the result as constructed. An
// unreadable file is Refused after readChosen has shown its message.
EffectFileResult Load_FxFile(QWidget* parent, AppContext&, const FileCommandHooks& hooks) {
  EffectFileResult result;
  const auto path = chooseFile(parent, dialogSpec(FileOperation::LoadFxFile), QString(), hooks.setInputEvents);
  if (!path) return result;
  result.path = path->string();
  const auto data = readChosen(*path, hooks);
  const auto record = data ? acceptSingleFile(DumpKind::Effects, *data) : std::nullopt;
  if (!record) {
    result.outcome = EffectFileLoad::Refused;
    return result;
  }
  result.outcome = EffectFileLoad::Loaded;
  result.dump = *record;
  return result;
}

bool Save_PrgFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                  std::string_view name) {
  return saveText(parent, FileOperation::SavePrgFile, hooks, ctx.state.currentProgramDump, name);
}

bool saveProgramRecord(QWidget* parent, const FileCommandHooks& hooks, std::string_view record,
                       std::string_view name) {
  return saveText(parent, FileOperation::SavePrgFile, hooks, record, name);
}

// Without a pack hook this returns false before any dialog. The current mix's name is offered as
// the file name, and the packed mix is stored in currentMixDump before it is written.
bool Save_MixFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks) {
  if (!hooks.packCurrentMix) return false;
  const std::string name = hooks.currentMixName ? hooks.currentMixName() : std::string();
  return saveThroughDialog(parent, FileOperation::SaveMixFile, hooks, name, [&] {
    ctx.state.currentMixDump = hooks.packCurrentMix(kMixEditBuffer);
    return ctx.state.currentMixDump;
  });
}

// Writes the current effects dump as it stands, offering no file name.
bool Save_FxFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks) {
  return saveText(parent, FileOperation::SaveFxFile, hooks, ctx.state.currentEffectsDump, "");
}

// A record that isRecordOf rejects as an effects dump is refused before any dialog.
bool saveEffectRecord(QWidget* parent, const FileCommandHooks& hooks, std::string_view record) {
  if (!isRecordOf(DumpKind::Effects, record)) return false;
  return saveText(parent, FileOperation::SaveFxFile, hooks, record, "");
}

// Text of any length other than the program bank size is refused before the dialog; Save_MixBank
// applies the same rule with the mix bank size.
bool Save_PrgBank(QWidget* parent, AppContext&, const FileCommandHooks& hooks, std::string_view text) {
  if (text.size() != bankSize(DumpKind::Program)) return false;
  return saveText(parent, FileOperation::SavePrgBank, hooks, text, "");
}

bool Save_MixBank(QWidget* parent, AppContext&, const FileCommandHooks& hooks, std::string_view text) {
  if (text.size() != bankSize(DumpKind::Mix)) return false;
  return saveText(parent, FileOperation::SaveMixBank, hooks, text, "");
}

bool Save_PrgLib(QWidget* parent, AppContext&, const FileCommandHooks& hooks, std::string_view text,
                 std::string_view name) {
  return saveText(parent, FileOperation::SavePrgLib, hooks, text, name);
}

bool Save_MixLib(QWidget* parent, AppContext&, const FileCommandHooks& hooks, std::string_view text,
                 std::string_view name) {
  return saveText(parent, FileOperation::SaveMixLib, hooks, text, name);
}

void loadSingleProgramFromDisk(QWidget* parent, AppContext& ctx) { Load_PrgFile(parent, ctx); }

void loadSingleMixFromDisk(QWidget* parent, AppContext& ctx) { Load_MixFile(parent, ctx); }

bool saveCurrentProgramToDisk(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks) {
  const std::string name =
      hooks.programName ? hooks.programName(ctx.state.currentProgramDump) : std::string();
  return Save_PrgFile(parent, ctx, hooks, name);
}

void saveCurrentProgramToDisk(QWidget* parent, AppContext& ctx) {
  saveCurrentProgramToDisk(parent, ctx, hooksFor(ctx, parent));
}

void saveCurrentMixToDisk(QWidget* parent, AppContext& ctx) {
  Save_MixFile(parent, ctx, hooksFor(ctx, parent));
}

// Mix mode saves the current mix bank and every other mode saves the current program bank. An
// index outside 0..kBankCount-1, or a bank that buildBankText cannot build, shows the matching "No
// ... Bank Data Loaded" message.
bool saveBankAs(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks) {
  const bool mixes = ctx.state.qsMode == QsMode::Mix;
  const int bank = mixes ? ctx.state.mixBank : ctx.state.programBank;
  std::optional<SysexString> text;
  if (validBank(bank)) {
    if (mixes) {
      const auto& dumps = ctx.state.mixBankDumps[bank];
      text = buildBankText(DumpKind::Mix, {dumps.begin(), dumps.end()});
    } else {
      const auto& dumps = ctx.state.programBankDumps[bank];
      text = buildBankText(DumpKind::Program, {dumps.begin(), dumps.end()});
    }
  }
  if (!text) {
    if (hooks.inform)
      hooks.inform(mixes ? QStringLiteral("No Mix Bank Data Loaded...")
                         : QStringLiteral("No Program Bank Data Loaded..."));
    return false;
  }
  return mixes ? Save_MixBank(parent, ctx, hooks, *text) : Save_PrgBank(parent, ctx, hooks, *text);
}

// Uses the running program's hooks.
void saveBankAs(QWidget* parent, AppContext& ctx) { saveBankAs(parent, ctx, hooksFor(ctx, parent)); }

}  // namespace vantor::files::ui
