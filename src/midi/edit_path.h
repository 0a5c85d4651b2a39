#pragma once
// The one way an edit reaches the instrument. A window names the record, the
// field (by its table row) and the new value; the edit path stores the value
// in the record, sends the one edit-parameter message (two for a tens/units
// effect field, a drum select first when another drum was selected) and keeps
// the old and new value in the history. Undo and redo send the messages that
// put the instrument back and tell every listener which field changed, so
// every open window shows the restored value.
//
// A history belongs to the record being edited: when a program, mix, effects
// program or global dump replaces the current one, its steps are dropped and
// the replaced dump becomes the original that "Compare" plays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "midi/catalogue.h"
#include "model/effect.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/program.h"
#include "model/sysex.h"

namespace vantor {

enum class EditRecord { Program, Mix, Effects, Global };

// One editable value: a table row and where it applies. Build it with the
// named constructors; a default one edits nothing.
struct EditField {
  EditRecord record = EditRecord::Program;
  const SoundField* sound = nullptr;           // a keyboard field, DrumMode or Enabled
  const DrumField* drum = nullptr;             // a field of drum `drumIndex`
  const MixField* mixHeader = nullptr;         // FxProgramChange, FxChannel
  const MixChannelField* mixChannel = nullptr; // a field of channel `channel`
  const EffectField* effect = nullptr;         // a row of the current configuration, a
                                               // modulation route row or the configuration
  const GlobalField* global = nullptr;
  int soundIndex = 0;  // 0..3
  int drumIndex = 0;   // 0..9
  int channel = 0;     // 0..15

  static EditField programSound(int sound, const SoundField& row);
  static EditField programDrum(int sound, int drum, const DrumField& row);
  static EditField mixHeaderField(const MixField& row);
  static EditField mixChannelField(int channel, const MixChannelField& row);
  static EditField effectField(const EffectField& row);
  static EditField globalField(const GlobalField& row);

  bool valid() const;
  // The row's name ("FilterFreq", "Volume", "Pitch: Speed").
  std::string_view name() const;
  int min() const;
  int max() const;
  friend bool operator==(const EditField&, const EditField&) = default;
};

// The records the edit path writes into and the current dumps they came from.
struct EditRecords {
  ProgramRecord& program;
  MixRecord& mix;
  EffectRecord& effects;
  GlobalRecord& global;
  const SysexString& programDump;  // the program as last received or loaded
  const SysexString& mixDump;
};

// What the edit path needs from the rest of the program. Every hook may be
// left empty except `send`.
struct EditPathHooks {
  // Sends one whole message to the instrument.
  std::function<void(const SysexString&)> send;
  // The channel of program edits: the mix channel in Edit Program in Mix, else 0.
  std::function<int()> programChannel;
  // The program edit buffer: 0 in Program mode, channel + 1 in Edit Program in Mix.
  std::function<int()> programEditBuffer;
  // The effects edit buffer: 0 in Program mode, 1 in the Mix modes.
  std::function<int()> effectsEditBuffer;
  // The model family, for packing the edited program.
  std::function<int()> qsModel;
  // True while a transfer runs: undo, redo and compare wait for it.
  std::function<bool()> transferRunning;
  // A short text for the status bar.
  std::function<void(const std::string&)> status;
};

class EditListener {
 public:
  virtual ~EditListener() = default;
  // A field's value changed through an edit, an undo or a redo.
  virtual void fieldChanged(const EditField& field, int value) {}
  // Undo or redo restored a step of several fields, or compare switched:
  // windows refill from their record.
  virtual void recordChanged(EditRecord record) {}
  // The history's length or position changed (menu items, status).
  virtual void historyChanged() {}
  // Compare switched: true while the original sounds.
  virtual void compareChanged(bool original) {}
};

enum class EditOutcome { Done, Nothing, Busy, Refused };

class EditPath {
 public:
  static constexpr std::size_t kDefaultHistoryCap = 10000;
  static constexpr const char* kBusyText = "A transfer is running - undo, redo and compare wait until it has ended";

  EditPath(EditRecords records, EditPathHooks hooks);

  void addListener(EditListener* listener);
  void removeListener(EditListener* listener);

  // --- editing ---------------------------------------------------------------
  // The field's value as the record holds it.
  int value(const EditField& field) const;
  // Stores the value (put into the field's range), sends its message and
  // records the step. Nothing happens while windows are being filled, for an
  // invalid field, or when the value is the one held (unless `force`: a list
  // choice sends the chosen value again, without a history step).
  EditOutcome set(const EditField& field, int value, bool force = false);
  // Selects a drum of a drum sound on the instrument (the drum editor's
  // click); later drum edits of that sound go to it.
  void selectDrum(int sound, int drum);
  // The effects program as edited, as an effects edit-buffer dump (opcode 08,
  // the effects edit buffer's number); empty while no effects program is known.
  SysexString editedEffects();

  // Edits between begin and end form one step: a slider drag, a paste, an
  // initialise. Nested pairs join the outer one.
  void beginStep();
  void endStep();
  class Step {
   public:
    explicit Step(EditPath& path) : path_(path) { path_.beginStep(); }
    ~Step() { path_.endStep(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    EditPath& path_;
  };

  // While a window fills its controls from a record, edits are ignored.
  class Filling {
   public:
    explicit Filling(EditPath& path) : path_(path) { ++path_.filling_; }
    ~Filling() { --path_.filling_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

   private:
    EditPath& path_;
  };
  bool filling() const { return filling_ > 0; }

  // --- history ---------------------------------------------------------------
  EditOutcome undo();
  EditOutcome redo();
  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < history_.size(); }
  std::size_t undoCount() const { return position_; }
  std::size_t redoCount() const { return history_.size() - position_; }
  void setHistoryCap(std::size_t cap);
  // "n edits, undo with Ctrl+Z".
  std::string historyText() const;

  // The current dump of `record` was replaced: its steps are dropped, compare
  // ends without sending, and the new dump is the original.
  void recordReplaced(EditRecord record);

  // --- compare -----------------------------------------------------------------
  // Sends the original program (Program and Edit Program in Mix) or mix as
  // the edit buffer, or the edited one back.
  EditOutcome setCompare(EditRecord record, bool original);
  bool comparing() const { return comparing_.has_value(); }
  std::optional<EditRecord> comparedRecord() const { return comparing_; }

  // The field's value in the original (the dump as last received or loaded);
  // nothing when there is no original.
  std::optional<int> originalValue(const EditField& field) const;
  // True when the value differs from the original's.
  bool changed(const EditField& field) const;

 private:
  struct Change {
    EditField field;
    int before = 0;
    int after = 0;
  };
  using Steps = std::vector<Change>;

  // Stores, sends and tells the listeners; false when the value could not be
  // sent as an edit (see replay).
  bool apply(const EditField& field, int value);
  void store(const EditField& field, int value);
  void sendEdit(const EditField& field, int value, int drumModeBefore);
  void sendParameter(int mode, int function, int sound, int page, int channel, int pot, int value);
  void record(const EditField& field, int before, int after);
  void trim();
  EditOutcome replay(const Steps& step, bool forward);
  void leaveCompare();
  SysexString editedDump(EditRecord record);
  void status(const std::string& text);
  void notifyField(const EditField& field, int value);
  void notifyRecord(EditRecord record);
  void notifyHistory();

  EditRecords records_;
  EditPathHooks hooks_;
  std::vector<EditListener*> listeners_;
  std::deque<Steps> history_;
  std::size_t position_ = 0;  // steps before it can be undone
  std::size_t cap_ = kDefaultHistoryCap;
  int stepDepth_ = 0;
  bool stepOpen_ = false;  // the open step already has its entry in the history
  int filling_ = 0;
  std::array<int, kSoundCount> selectedDrum_{-1, -1, -1, -1};  // as the instrument has it; -1 unknown
  std::optional<EditRecord> comparing_;
  // The originals decoded on demand.
  mutable std::optional<ProgramRecord> originalProgram_;
  mutable std::optional<MixRecord> originalMix_;
  mutable std::optional<GlobalRecord> originalGlobal_;
  // The effects program as edited, in the instrument's own image form, so an
  // edit changes exactly what it changes on the instrument; made from the
  // record's message on first use.
  std::optional<std::array<std::uint8_t, kEffectImageLength>> effectsImage_;
  std::array<std::uint8_t, kEffectImageLength>* effectsImage();
  void decodeEffects();
};

}  // namespace vantor
