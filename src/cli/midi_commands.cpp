// The MIDI commands: ports, fetch, send. They run the same host and transfer
// engine as the program's windows, on a real-time loop, with the retry
// question answered automatically a bounded number of times.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "midi/session.h"
#include "app/core/settings_file.h"
#include "cli/tool.h"
#include "library/dump_all_file.h"
#include "library/dump_records.h"
#include "library/file_io.h"
#include "library/file_kinds.h"
#include "midi/catalogue.h"
#include "midi/devices/program_devices.h"
#include "midi/loop_scheduler.h"
#include "midi/midi_host.h"
#include "midi/transfer_dump_all.h"
#include "midi/transfer_host.h"
#include "midi/transfers.h"

namespace vantor::cli {
namespace {

// Each item of a transfer (a bank's record, the global data) is asked for
// again up to this many times before the tool gives up.
constexpr int kAutoRetries = 3;
// How long a whole fetch may take at most: a live instrument answers a dump-all
// in well under a minute; a stuck one is caught by the inactivity time-out.
constexpr Millis kFetchLimit{10 * 60 * 1000};
// An edit-buffer request that the transfers do not watch: the instrument
// answers it within a fraction of a second.
constexpr Millis kSingleReplyLimit{5000};

std::optional<int> number(const std::string& text) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || !end || *end || v < 0 || v > 10000) return std::nullopt;
  return static_cast<int>(v);
}

// How the built-in virtual instrument behaves: at MIDI wire speed, with
// faults given to its replies (for trying the transfers as a bad cable would).
struct VirtualChoice {
  bool wireSpeed = false;
  midi::FaultPlan faults;
};

// Takes --wire-speed, --faults LIST and --seed N at args[i]. Returns false
// when args[i] is none of them; `error` is set when one is given wrongly.
bool takeVirtualOption(const Args& args, std::size_t& i, VirtualChoice& choice, std::string& faultList,
                       std::optional<int>& seed, std::string& error) {
  const std::string& a = args[i];
  if (a == "--wire-speed") {
    choice.wireSpeed = true;
    return true;
  }
  if (a != "--faults" && a != "--seed") return false;
  if (i + 1 >= args.size()) {
    error = a + " needs a value";
    return true;
  }
  const std::string& value = args[++i];
  if (a == "--faults") {
    faultList = value;
  } else {
    seed = number(value);
    if (!seed) error = "--seed needs a number";
  }
  return true;
}

// Applies the fault list once all options are read. False, with the reason
// in `error`, when the list is not one.
bool applyFaultList(const std::string& faultList, std::optional<int> seed, VirtualChoice& choice,
                    std::string& error) {
  if (faultList.empty()) return true;
  auto plan = midi::parseFaultList(faultList, static_cast<unsigned>(seed.value_or(1)), &error);
  if (!plan) return false;
  choice.faults = *plan;
  return true;
}

// The host and transfer engine of one command, on their own loop.
class ToolSession : public TransferListener {
 public:
  ToolSession(ToolContext& ctx, bool virtualOnly, const VirtualChoice& choice = {}) : ctx_(ctx) {
    auto data = files::readFile(ctx.home / kSettingsFileName);
    if (data && !data->empty()) parseSettings(*data, state_.settings);
    midi::VirtualOptions options;
    options.wireSpeed = choice.wireSpeed;
    options.faults = choice.faults;
    options.modelFamily = homeModel(ctx.home);
    options.home = ctx.home;
    state_.setQsModel(options.modelFamily);
    backend_ = midi::makeProgramBackend(scheduler_, !virtualOnly, options);
    host_ = std::make_unique<midi::MidiHost>(*backend_, scheduler_, state_);
    host_->events().showMessage = [this](const std::string& text) { midiError_ = text; };
    port_ = std::make_unique<HostTransferPort>(*host_);
    transfers_ = std::make_unique<Transfers>(state_, scheduler_, *port_, questions_, ctx.home);
    attachTransfers(*host_, *transfers_);
    transfers_->addListener(this);
  }
  ~ToolSession() override {
    transfers_->removeListener(this);
    host_->Close_Ports();
  }

  // Opens the output (and the instrument input when `in` is given) at their
  // list positions. False, with the reason on stderr, when they do not open.
  bool open(int out, std::optional<int> in) {
    auto& s = state_.settings;
    s.outDevice = out;
    s.outEnabled = true;
    s.controllerInEnabled = false;
    s.instrumentInEnabled = in.has_value();
    s.instrumentInDevice = in.value_or(0);
    if (out >= static_cast<int>(backend_->outputNames().size())) {
      ctx_.err << "vantor-tool: there is no output " << out << " (see 'vantor-tool ports')\n";
      return false;
    }
    if (in && *in >= static_cast<int>(backend_->inputNames().size())) {
      ctx_.err << "vantor-tool: there is no input " << *in << " (see 'vantor-tool ports')\n";
      return false;
    }
    host_->Open_Ports();
    scheduler_.runUntil([] { return false; }, Millis(0));
    if (!host_->outputOpen() || (in && !host_->inputOpen(midi::MidiHost::Input::Instrument))) {
      ctx_.err << "vantor-tool: " << (midiError_.empty() ? "the MIDI port could not be opened" : midiError_)
               << "\n";
      return false;
    }
    return true;
  }

  // Runs the loop until `done` or the transfer ended. False when it ended
  // without `done`.
  bool runUntil(const std::function<bool()>& done, Millis limit = kFetchLimit) {
    ended_ = false;
    scheduler_.runUntil([&] { return done() || ended_; }, limit);
    if (ctx_.terminal) ctx_.err << "\n";
    return done();
  }

  vantor::Session& state() { return state_; }
  Transfers& transfers() { return *transfers_; }
  midi::MidiHost& host() { return *host_; }
  LoopScheduler& scheduler() { return scheduler_; }
  const std::vector<std::string>& questions() const { return questions_.asked; }

  // TransferListener
  void transferEnded(TransferEnd why) override { ended_ = true; }
  void progressChanged(int value, int maximum) override {
    questions_.itemArrived();
    if (ctx_.terminal && maximum > 0) ctx_.err << "\r" << value << " / " << maximum << std::flush;
  }
  void statusChanged(const std::string& text) override {
    if (ctx_.terminal && !text.empty()) ctx_.err << "\r" << text << "\x1b[K" << std::flush;
  }

 private:
  ToolContext& ctx_;
  vantor::Session state_;
  LoopScheduler scheduler_;
  std::unique_ptr<midi::CompositeBackend> backend_;
  std::unique_ptr<midi::MidiHost> host_;
  std::unique_ptr<HostTransferPort> port_;
  ScriptedQuestions questions_{kAutoRetries};
  std::unique_ptr<Transfers> transfers_;
  std::string midiError_;
  bool ended_ = false;
};

// Waits for one listener event of a ToolSession.
struct Flag : TransferListener {
  bool program = false, mix = false, global = false;
  std::optional<std::pair<DumpKind, int>> bank;
  void programReceived(const std::string&) override { program = true; }
  void mixReceived(const std::string&) override { mix = true; }
  void globalReceived() override { global = true; }
  void bankCompleted(DumpKind kind, int b) override { bank = std::make_pair(kind, b); }
};

std::vector<SysexString> bankDumps(vantor::Session& state, DumpKind kind, int bank) {
  switch (kind) {
    case DumpKind::Program:
      return {state.programBankDumps[static_cast<std::size_t>(bank)].begin(),
              state.programBankDumps[static_cast<std::size_t>(bank)].end()};
    case DumpKind::Mix:
      return {state.mixBankDumps[static_cast<std::size_t>(bank)].begin(),
              state.mixBankDumps[static_cast<std::size_t>(bank)].end()};
    case DumpKind::Effects:
      return {state.effectBankDumps.begin(), state.effectBankDumps.end()};
    case DumpKind::Global: break;  // no bank
  }
  return {};
}

// Starts one bank transfer and waits for it.
std::optional<std::vector<SysexString>> fetchBank(ToolSession& s, DumpKind kind, int bank) {
  Flag flag;
  s.transfers().addListener(&flag);
  if (kind == DumpKind::Effects) {
    s.transfers().Receive_UserEffects();
  } else if (bank == 0) {
    kind == DumpKind::Program ? s.transfers().Receive_UserPrograms() : s.transfers().Receive_UserMixes();
  } else {
    s.state().qsMode = kind == DumpKind::Program ? QsMode::Program : QsMode::Mix;
    s.transfers().Receive_Bank(kind == DumpKind::Program ? bank : 0, kind == DumpKind::Mix ? bank : 0);
  }
  const bool ok = s.runUntil([&] { return flag.bank.has_value(); });
  s.transfers().removeListener(&flag);
  if (!ok) return std::nullopt;
  return bankDumps(s.state(), kind, bank);
}

// Asks for the global data, again up to kAutoRetries times when no answer
// comes within the reply time-out.
bool fetchGlobal(ToolSession& s) {
  for (int attempt = 0; attempt <= kAutoRetries; ++attempt) {
    Flag flag;
    s.transfers().addListener(&flag);
    s.transfers().Receive_Global();
    const bool ok = s.runUntil([&] { return flag.global; });
    s.transfers().removeListener(&flag);
    if (ok) return true;
  }
  return false;
}

int noAnswer(ToolContext& ctx, ToolSession& s, const std::string& what) {
  ctx.err << "vantor-tool: the instrument did not send " << what;
  // The last retry question names the item that kept failing.
  if (!s.questions().empty())
    ctx.err << " (" << s.questions().size() << " retries; last: \"" << s.questions().back() << "\")";
  ctx.err << "\n";
  return kMidiError;
}

}  // namespace

int cmdPorts(ToolContext& ctx, const Args& args) {
  if (wantsHelp(args)) {
    ctx.out << "usage: vantor-tool ports\n  Lists the MIDI devices as the setup window does: 'out N NAME' for\n"
               "  each output list position, then 'in N NAME' for each input list position.\n";
    return kDone;
  }
  if (!args.empty()) {
    ctx.err << "usage: vantor-tool ports\n";
    return kUsage;
  }
  LoopScheduler scheduler;
  midi::VirtualOptions options;
  options.modelFamily = homeModel(ctx.home);
  options.home = ctx.home;
  auto backend = midi::makeProgramBackend(scheduler, true, options);
  const auto outs = backend->outputNames();
  const auto ins = backend->inputNames();
  for (std::size_t i = 0; i < outs.size(); ++i) ctx.out << "out " << i << " " << outs[i] << "\n";
  for (std::size_t i = 0; i < ins.size(); ++i) ctx.out << "in " << i << " " << ins[i] << "\n";
  return kDone;
}

int cmdFetch(ToolContext& ctx, const Args& args) {
  const char* text =
      "fetch (--in N --out N | --virtual [--wire-speed] [--faults LIST [--seed N]]) [--bank N] WHAT FILE\n"
      "  WHAT: program-bank, mix-bank (--bank: 0 user, the default; 1-4 presets and\n"
      "  General MIDI; 5-20 cards), effect-bank, global, dump-all, edit-program,\n"
      "  edit-mix. Writes FILE only when everything arrived; each item is asked for\n"
      "  again up to 3 times. With --virtual: --wire-speed answers at MIDI speed;\n"
      "  --faults drop=P,truncate=P,realtime,foreign[=P] [--seed N] gives the replies\n"
      "  faults by chance (P: 0..1), the same ones for the same seed.";
  if (wantsHelp(args)) {
    ctx.out << "usage: vantor-tool " << text << "\n";
    return kDone;
  }
  std::optional<int> in, out;
  int bank = 0;
  bool virtualOnly = false;
  VirtualChoice choice;
  std::string faultList, optionError;
  std::optional<int> seed;
  Args rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--in" || a == "--out" || a == "--bank") && i + 1 < args.size()) {
      auto n = number(args[++i]);
      if (!n) {
        ctx.err << "vantor-tool: " << a << " needs a number\nusage: vantor-tool " << text << "\n";
        return kUsage;
      }
      if (a == "--in") in = n;
      else if (a == "--out") out = n;
      else bank = *n;
    } else if (a == "--virtual") {
      virtualOnly = true;
    } else if (takeVirtualOption(args, i, choice, faultList, seed, optionError)) {
      if (!optionError.empty()) break;
    } else {
      rest.push_back(a);
    }
  }
  if (optionError.empty()) applyFaultList(faultList, seed, choice, optionError);
  if (!optionError.empty()) {
    ctx.err << "vantor-tool: " << optionError << "\nusage: vantor-tool " << text << "\n";
    return kUsage;
  }
  static const std::vector<std::string> whats = {"program-bank", "mix-bank", "effect-bank", "global",
                                                 "dump-all",     "edit-program", "edit-mix"};
  if (rest.size() != 2 || std::find(whats.begin(), whats.end(), rest[0]) == whats.end() ||
      (!virtualOnly && (!in || !out)) || bank > 20) {
    ctx.err << "usage: vantor-tool " << text << "\n";
    return kUsage;
  }
  const std::string& what = rest[0];
  const std::string& file = rest[1];
  if (bank != 0 && what != "program-bank" && what != "mix-bank") {
    ctx.err << "vantor-tool: --bank applies to program-bank and mix-bank only\n";
    return kUsage;
  }

  ToolSession s(ctx, virtualOnly, choice);
  if (!s.open(virtualOnly ? 0 : *out, virtualOnly ? 0 : *in)) return kMidiError;

  std::string content;
  if (what == "program-bank" || what == "mix-bank" || what == "effect-bank") {
    const DumpKind kind = what == "program-bank" ? DumpKind::Program
                          : what == "mix-bank"   ? DumpKind::Mix
                                                 : DumpKind::Effects;
    auto dumps = fetchBank(s, kind, bank);
    if (!dumps) return noAnswer(ctx, s, "the whole bank");
    auto text = files::buildBankText(kind, *dumps);
    if (!text) return noAnswer(ctx, s, "the whole bank");
    content = *text;
  } else if (what == "global" || what == "edit-program" || what == "edit-mix") {
    if (what == "global") {
      s.state().currentGlobalDump.clear();
      if (!fetchGlobal(s)) return noAnswer(ctx, s, "its global data");
    }
    Flag flag;
    flag.global = what == "global";
    s.transfers().addListener(&flag);
    if (what != "global") {
      // The idle dispatcher takes the edit-buffer dump that answers this request.
      s.host().Request(what == "edit-program" ? 0x03 : 0x0F, what == "edit-program" ? 0 : 100);
    }
    const auto arrived = [&] {
      return what == "global" ? flag.global : what == "edit-program" ? flag.program : flag.mix;
    };
    const bool ok = what == "global" || s.runUntil(arrived, kSingleReplyLimit);
    s.transfers().removeListener(&flag);
    if (!ok) return noAnswer(ctx, s, what == "global" ? "its global data" : "its edit buffer");
    content = what == "global" ? s.state().currentGlobalDump
              : what == "edit-program" ? s.state().currentProgramDump
                                       : s.state().currentMixDump;
  } else {  // dump-all
    files::DumpAllContent all;
    auto programs = fetchBank(s, DumpKind::Program, 0);
    if (!programs) return noAnswer(ctx, s, "all user programs");
    auto mixes = fetchBank(s, DumpKind::Mix, 0);
    if (!mixes) return noAnswer(ctx, s, "all user mixes");
    auto effects = fetchBank(s, DumpKind::Effects, 0);
    if (!effects) return noAnswer(ctx, s, "all user effects");
    if (!fetchGlobal(s)) return noAnswer(ctx, s, "its global data");
    all.programs = *programs;
    all.mixes = *mixes;
    all.effects = *effects;
    all.global = s.state().currentGlobalDump;
    auto text = files::buildDumpAll(all);
    if (!text) return noAnswer(ctx, s, "complete user memory");
    content = *text;
  }
  if (!saveFile(ctx, file, content)) return kBadInput;
  ctx.out << file << ": " << content.size() << " bytes\n";
  return kDone;
}

int cmdSend(ToolContext& ctx, const Args& args) {
  const char* text =
      "send (--out N | --virtual [--wire-speed]) FILE\n"
      "  Sends every SysEx message of FILE to the instrument as it stands (a bank\n"
      "  file's records go to their user slots), paced like a user-bank transfer.";
  if (wantsHelp(args)) {
    ctx.out << "usage: vantor-tool " << text << "\n";
    return kDone;
  }
  std::optional<int> out;
  bool virtualOnly = false;
  VirtualChoice choice;
  std::string faultList, optionError;
  std::optional<int> seed;
  Args rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = number(args[++i]);
      if (!out) {
        ctx.err << "usage: vantor-tool " << text << "\n";
        return kUsage;
      }
    } else if (args[i] == "--virtual") {
      virtualOnly = true;
    } else if (takeVirtualOption(args, i, choice, faultList, seed, optionError)) {
      if (!optionError.empty()) break;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (optionError.empty()) applyFaultList(faultList, seed, choice, optionError);
  if (!optionError.empty()) {
    ctx.err << "vantor-tool: " << optionError << "\nusage: vantor-tool " << text << "\n";
    return kUsage;
  }
  if (rest.size() != 1 || (!virtualOnly && !out)) {
    ctx.err << "usage: vantor-tool " << text << "\n";
    return kUsage;
  }
  // Only a file that is wholly dumps of this instrument is sent: a damaged
  // backup is refused before anything leaves.
  std::string error;
  auto data = files::readFile(rest[0], &error);
  if (!data) {
    ctx.err << "vantor-tool: " << error << "; nothing was sent\n";
    return kBadInput;
  }
  const auto content = files::classifyFile(rest[0], *data);
  if (!content.ok()) {
    ctx.err << "vantor-tool: " << rest[0] << " is no file of this instrument's data: " << content.error
            << "; nothing was sent\n";
    return kBadInput;
  }
  const auto& messages = content.records;
  if (messages.empty()) {
    ctx.err << "vantor-tool: " << rest[0] << " holds no dump; nothing was sent\n";
    return kBadInput;
  }

  ToolSession s(ctx, virtualOnly, choice);
  if (!s.open(virtualOnly ? 0 : *out, std::nullopt)) return kMidiError;
  const Millis step(std::max(20, s.state().settings.stepInterval[0]));
  std::size_t sent = 0;
  Timer pace(s.scheduler(), [&] {
    s.host().Send_Sysex(messages[sent++]);
    if (ctx.terminal) ctx.err << "\r" << sent << " / " << messages.size() << std::flush;
  });
  pace.setInterval(step);
  pace.start();
  s.scheduler().runUntil([&] { return sent == messages.size(); }, kFetchLimit);
  pace.stop();
  // Let the last message leave (a paced port may still hold it).
  s.scheduler().runFor(step);
  if (ctx.terminal) ctx.err << "\n";
  ctx.out << sent << " messages sent\n";
  return kDone;
}

}  // namespace vantor::cli
