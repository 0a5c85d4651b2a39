#pragma once
// For the window tests: the program's core wired as the program itself wires
// it, on the built-in instrument and a hand-driven clock. The MIDI host talks
// to the instrument through a recording system (`backend.sent` keeps every
// message the program sent), transfers answer through scripted questions, and
// the context that windows read carries the host, transfers, name tables, the
// one edit path and its paste queue. A fixture derives from it and builds its windows on
// `context`.

#include "app/core/app_context.h"
#include "app/core/app_state.h"
#include "editors/program/controls/gui_app.h"
#include "midi/edit_link.h"
#include "midi/midi_host.h"
#include "midi/scheduler.h"
#include "midi/transfer_host.h"
#include "midi/transfer_port.h"
#include "midi/transfers.h"
#include "midi/virtual/virtual_backend.h"
#include "midi/virtual/virtual_instrument.h"
#include "model/names/model_tables.h"
#include "support/recording_backend.h"
#include "support/temp_home.h"

namespace vantor::test {

struct AppStack {
  AppStack() {
    attachTransfers(host, transfers);
    context.scheduler = &clock;
    context.backend = &backend;
    context.host = &host;
    context.transfers = &transfers;
    context.tables = &tables;
    context.edits = &edits.path();
    context.editQueue = &edits.queue();
    host.Open_Ports();
  }
  AppStack(const AppStack&) = delete;
  AppStack& operator=(const AppStack&) = delete;

  midi::VirtualInstrument& qs() { return instrument.instrument(); }

  bool app_ = (ensureGuiApp(), true);  // before the first widget
  TempHome home;
  AppState state;
  ManualScheduler clock;
  midi::VirtualBackend instrument{clock};
  RecordingBackend backend{instrument};
  midi::MidiHost host{backend, clock, state};
  HostTransferPort port{host};
  ScriptedQuestions questions;
  Transfers transfers{state, clock, port, questions, home.path()};
  names::ModelTables tables;
  AppContext context{state, home.path()};
  EditLink edits{state, host, transfers};
};

}  // namespace vantor::test
