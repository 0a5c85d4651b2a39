#pragma once
// The single-file load and save operations and the bank, library and
// "Save bank As..." saves, with their dialogs. Every operation takes the
// window it is called from and the application context; the overloads with
// FileCommandHooks let a test (or a caller with its own output) supply the
// services the context would.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/sysex.h"

class QWidget;

namespace vantor {
struct AppContext;
}

namespace vantor::files::ui {

// The services the file commands use besides the dialogs and the shared state.
struct FileCommandHooks {
  std::function<void(bool on)> setInputEvents;             // both MIDI inputs' events
  std::function<void(const SysexString&)> sendSysex;       // through the active output
  std::function<void()> endTransfer;                       // a running transfer ends (state 0)
  std::function<void()> programReceived;                   // the edit buffer's program was replaced
  std::function<void()> mixReceived;                       // the edit buffer's mix was replaced
  std::function<SysexString(int number)> packCurrentMix;   // the current MixRecord as a mix dump
  std::function<std::string(std::string_view dump)> programName;
  std::function<std::string()> currentMixName;
  std::function<void(const QString& text)> inform;         // a "Vantor 32" box with "OK"
};

// The hooks of the running program: the MIDI host, the transfers and the
// shared records of `ctx`; boxes over `parent`.
FileCommandHooks hooksFor(AppContext& ctx, QWidget* parent);

// --- loads into the edit buffer ----------------------------------------------
// Shows "Single QS Program" until a 408-byte program file is chosen or the
// dialog is cancelled; sends it to the edit buffer (opcode 02, number 0, or the
// mix channel + 1 in Edit Program in Mix), makes it the current program dump
// and applies it as received. True when a program was loaded.
bool Load_PrgFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);
bool Load_PrgFile(QWidget* parent, AppContext& ctx);
// The same for a 166-byte mix file, sent to the mix edit buffer (0E 64).
bool Load_MixFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);
bool Load_MixFile(QWidget* parent, AppContext& ctx);

// "Load Single Effect": an 83-byte effects dump from a file, or nothing. The
// caller makes it the current effects dump and says when a file was refused.
enum class EffectFileLoad { Cancelled, Loaded, Refused };
struct EffectFileResult {
  EffectFileLoad outcome = EffectFileLoad::Cancelled;
  SysexString dump;
  std::string path;
};
EffectFileResult Load_FxFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);

// Sends a program record (a framed 408-byte program dump) to the edit buffer
// as Load_PrgFile sends a file, makes it the current program dump and applies
// it as received from the edit buffer: no bank slot, list or cache changes.
// An audition from a list. False (nothing sent) for any other record.
bool sendProgramToEditBuffer(AppContext& ctx, const FileCommandHooks& hooks, std::string_view record);

// --- saves --------------------------------------------------------------------
// Each save asks for the file (asking before replacing one) and replaces it
// atomically; a failed write is reported. True when the file was written.
bool Save_PrgFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                  std::string_view name);
// Saves a given program record as a single program file, the current program
// left as it is.
bool saveProgramRecord(QWidget* parent, const FileCommandHooks& hooks, std::string_view record,
                       std::string_view name);
// Packs the current mix (number 100), makes it the current mix dump, writes it.
bool Save_MixFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);
bool Save_FxFile(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);
// Saves a given effects record (83 bytes) as a single effect file.
bool saveEffectRecord(QWidget* parent, const FileCommandHooks& hooks, std::string_view record);
// Whole texts from the caller; a bank text of the wrong length is not written.
bool Save_PrgBank(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                  std::string_view text);
bool Save_MixBank(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                  std::string_view text);
bool Save_PrgLib(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                 std::string_view text, std::string_view name);
bool Save_MixLib(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks,
                 std::string_view text, std::string_view name);

// --- the main window's File menu -------------------------------------------------
// "Load Single Program from Disk" / "Load Single Mix from Disk".
void loadSingleProgramFromDisk(QWidget* parent, AppContext& ctx);
void loadSingleMixFromDisk(QWidget* parent, AppContext& ctx);
// "Save Current Program to Disk", once the requested edit program dump has
// arrived: saves the current program dump under the program's name.
bool saveCurrentProgramToDisk(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);
void saveCurrentProgramToDisk(QWidget* parent, AppContext& ctx);
// "Save Current Mix to Disk": saves the current mix at once.
void saveCurrentMixToDisk(QWidget* parent, AppContext& ctx);
// "Save bank As...": the selected program bank (in Program mode and Edit
// Program in Mix) or mix bank (Mix mode), every slot re-headed to its user
// slot; an incomplete bank is not written and "No Program Bank Data
// Loaded..." / "No Mix Bank Data Loaded..." is shown.
bool saveBankAs(QWidget* parent, AppContext& ctx, const FileCommandHooks& hooks);
void saveBankAs(QWidget* parent, AppContext& ctx);

}  // namespace vantor::files::ui
