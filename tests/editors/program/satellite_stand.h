#pragma once
// A stand for the program editor's satellite windows: the built-in
// instrument behind a recording MIDI system, the host, transfers and edit
// path, a program received from preset bank 1 (sound 1 optionally a drum
// sound), and the edit messages sent since the last look.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "app/core/app_context.h"
#include "editors/program/controls/gui_app.h"
#include "midi/catalogue.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/recording_backend.h"
#include "support/temp_home.h"

namespace vantor::test {

struct Edit {
  int function, sound, page, pot, value;
  friend bool operator==(const Edit&, const Edit&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Edit& e) {
    return o << "{f" << e.function << " s" << e.sound << " pg" << e.page << " pot" << e.pot << " = " << e.value << "}";
  }
};

// A program of preset bank 1 whose sounds 1 and 2 are keyboard sounds.
inline int findPreset(const midi::VirtualInstrument& instrument) {
  for (int n = 0; n < 128; ++n) {
    ProgramRecord p;
    if (Unpack_Prog(p, instrument.presetProgram(1, n)) && p.Sound[0].DrumMode == 0 && p.Sound[1].DrumMode == 0)
      return n;
  }
  return -1;
}

class SatelliteStand : public ::testing::Test {
 protected:
  // The instrument of `model`, its tables, and a keyboard program received.
  void start(int model = 0, bool drums = false) {
    test::ensureGuiApp();
    edits.reset();
    transfers.reset();
    port.reset();
    host.reset();
    backend.reset();
    instrument.reset();
    state.setQsModel(model);
    midi::VirtualOptions options;
    options.modelFamily = model;
    instrument = std::make_unique<midi::VirtualBackend>(clock, options);
    backend = std::make_unique<test::RecordingBackend>(*instrument);
    host = std::make_unique<midi::MidiHost>(*backend, clock, state);
    port = std::make_unique<HostTransferPort>(*host);
    transfers = std::make_unique<Transfers>(state, clock, *port, questions, home.path());
    attachTransfers(*host, *transfers);
    edits = std::make_unique<EditLink>(state, *host, *transfers);
    tables = names::ModelTables::load(model, home.path());
    context.scheduler = &clock;
    context.host = host.get();
    context.transfers = transfers.get();
    context.edits = &edits->path();
    context.tables = &tables;
    host->Open_Ports();
    const int preset = findPreset(instrument->instrument());
    ASSERT_GE(preset, 0);
    transfers->selectProgram(1, preset);
    clock.advance(Millis(1000));
    ASSERT_EQ(state.currentProgramDump.size(), midi::kProgramDumpLength);
    if (drums) {  // sound 1 becomes a drum sound, on the instrument too
      edits->path().set(EditField::programSound(0, *findKeyboardField("DrumMode")), 1);
      ASSERT_EQ(instrumentProgram().Sound[0].DrumMode, 1);
      // The instrument's drums as the record's, as when a drum program is received.
      state.currentProgramDump = instrument->instrument().programEditBuffer(0);
      transfers->Program_Received();
      ASSERT_EQ(sound(0).DrumMode, 1);
    }
    backend->sent.clear();
  }

  // The edit messages sent since the last call.
  std::vector<Edit> sentEdits() {
    std::vector<Edit> out;
    for (const SysexString& m : backend->sent) {
      const auto e = midi::parseEditParameterMessage(m);
      EXPECT_TRUE(e.has_value()) << "a message that is no edit went out";
      if (e) {
        EXPECT_EQ(e->address.mode, 2);
        out.push_back({e->address.function, e->address.sound, e->address.page, e->address.pot, e->value});
      }
    }
    backend->sent.clear();
    return out;
  }

  // The instrument's program edit buffer as it is now.
  ProgramRecord instrumentProgram() {
    clock.advance(Millis(20));
    ProgramRecord p;
    EXPECT_TRUE(Unpack_Prog(p, instrument->instrument().programEditBuffer(0)));
    return p;
  }

  SoundRecord& sound(int s) { return state.program.Sound[static_cast<std::size_t>(s)]; }

  // A group with at least `waves` waves other than `notThis`.
  int otherGroup(int notThis, int waves = 6) {
    for (int g : tables.waveGroupsWithNames())
      if (g != notThis && tables.waveCount(g) >= waves) return g;
    ADD_FAILURE() << "no second group";
    return 0;
  }

  test::TempHome home;
  AppState state;
  ManualScheduler clock;
  std::unique_ptr<midi::VirtualBackend> instrument;
  std::unique_ptr<test::RecordingBackend> backend;
  std::unique_ptr<midi::MidiHost> host;
  std::unique_ptr<HostTransferPort> port;
  ScriptedQuestions questions;
  std::unique_ptr<Transfers> transfers;
  std::unique_ptr<EditLink> edits;
  names::ModelTables tables;
  AppContext context{state, home.path()};
};

}  // namespace vantor::test
