// vantor-virtual-qs: the built-in virtual instrument as a program of its own,
// with MIDI ports on JACK (or the ALSA sequencer) that Vantor or any other
// software can connect to. Its memory is kept in the home folder, as in Vantor.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "library/home_folder.h"
#include "model/version.h"
#include "midi/loop_scheduler.h"
#include "midi/virtual/standalone/rtmidi_peer.h"
#include "midi/virtual/virtual_backend.h"

namespace {

// Written only by onSignal; the main loop reads it between its 100 ms slices, so a SIGINT or
// SIGTERM ends the run within about one slice.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void onSignal(int) { stopRequested = 1; }

const char* kUsage =
    "usage: vantor-virtual-qs [--home DIR] [--model 0..4] [--api jack|alsa] [--client NAME]\n"
    "                         [--latency MS] [--wire-speed] [--seconds N]\n"
    "                         [--faults drop=P,truncate=P,realtime,foreign[=P] [--seed N]]\n"
    "       vantor-virtual-qs --version\n"
    "Offers the ports \"NAME:in\" and \"NAME out:out\" (NAME \"Vantor Virtual QS\" unless\n"
    "given) and keeps the instrument's memory in DIR/\"Virtual QS.syx\". --faults gives its\n"
    "replies faults by chance (P: a probability 0..1), the same ones for the same --seed.\n";

// Takes either "--model 3" or "--model=3" and returns the value of the first match. It returns
// empty when the option is absent or is the last argument with nothing after it, so an explicit
// empty value counts as not given.
std::string valueOf(const std::vector<std::string>& args, const std::string& option) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == option && i + 1 < args.size()) return args[i + 1];
    if (args[i].rfind(option + "=", 0) == 0) return args[i].substr(option.size() + 1);
  }
  return {};
}

// The whole text must be a number: "12x" stops stoi at 1 used character and is refused. Text that
// is not a number, or is outside int range, makes stoi throw, which is caught. `out` is left
// unchanged on any refusal.
bool toNumber(const std::string& text, int low, int high, int& out) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used != text.size() || v < low || v > high) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantor;
  // argv[0], the program's own path, is left out so that only options are searched.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (hasFlag(args, "--help") || hasFlag(args, "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (hasFlag(args, "--version")) {
    std::cout << "vantor-virtual-qs " << versionText() << "\n";
    return 0;
  }

  midi::VirtualOptions options;
  const std::string model = valueOf(args, "--model");
  // Without --model the family set by VirtualOptions stays. Errors in the options exit with 2,
  // failures at run time with 1.
  if (!model.empty() && !toNumber(model, 0, 4, options.modelFamily)) {
    std::cerr << "--model takes 0..4\n" << kUsage;
    return 2;
  }
  const std::string latency = valueOf(args, "--latency");
  int latencyMs = 0;
  if (!latency.empty() && !toNumber(latency, 0, 10000, latencyMs)) {
    std::cerr << "--latency takes 0..10000 milliseconds\n" << kUsage;
    return 2;
  }
  // No --latency means replies without added delay (0 ms).
  options.replyLatency = Millis(latencyMs);
  options.wireSpeed = hasFlag(args, "--wire-speed");
  const std::string seed = valueOf(args, "--seed");
  // The seed is read before --faults because parseFaultList needs it; without --seed the fault
  // plan draws from seed 1.
  int seedValue = 1;
  if (!seed.empty() && !toNumber(seed, 0, 2147483647, seedValue)) {
    std::cerr << "--seed takes a number\n" << kUsage;
    return 2;
  }
  const std::string faults = valueOf(args, "--faults");
  if (!faults.empty()) {
    std::string why;
    const auto plan = midi::parseFaultList(faults, static_cast<unsigned>(seedValue), &why);
    if (!plan) {
      std::cerr << "--faults: " << why << "\n" << kUsage;
      return 2;
    }
    options.faults = *plan;
  }
  const std::string seconds = valueOf(args, "--seconds");
  // 0 means no time limit: the loop then runs until a signal.
  int runSeconds = 0;
  if (!seconds.empty() && !toNumber(seconds, 1, 1000000, runSeconds)) {
    std::cerr << "--seconds takes a positive number\n" << kUsage;
    return 2;
  }

  // Without --api the ports are offered on JACK and on the ALSA sequencer,
  // wherever each is present.
  std::vector<RtMidi::Api> apis;
  const std::string apiName = valueOf(args, "--api");
  if (apiName == "jack") {
    apis = {RtMidi::UNIX_JACK};
  } else if (apiName == "alsa") {
    apis = {RtMidi::LINUX_ALSA};
  } else if (apiName.empty()) {
    apis = {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA};
  } else {
    std::cerr << "--api takes jack or alsa\n" << kUsage;
    return 2;
  }
  std::string client = valueOf(args, "--client");
  if (client.empty()) client = midi::VirtualBackend::kDeviceName;

  HomeCandidates candidates;
  candidates.option = homeOption(args);
  // VANTOR_HOME counts only when it is set and not empty.
  if (const char* env = std::getenv("VANTOR_HOME"); env && *env) candidates.environment = env;
  candidates.executableDir = executableDir();
  candidates.appDataDir = userDataDir();
  std::string error;
  const auto home = prepareHome(chooseHome(candidates, canHoldHome), &error);
  if (!home) {
    std::cerr << "vantor-virtual-qs: no home folder: " << error << "\n";
    return 1;
  }
  options.home = *home;

  LoopScheduler loop;
  midi::VirtualBackend backend(loop, options);
  backend.setSaveFailedHandler([](const std::string& why) {
    std::cerr << "vantor-virtual-qs: the memory was not saved: " << why << "\n";
  });
  // Any load result other than Loaded or Damaged means no memory file was read, so the instrument
  // starts from its factory memory.
  switch (backend.loadResult()) {
    case midi::VirtualBackend::LoadResult::Loaded:
      std::cout << "memory loaded from " << backend.memoryFile().string() << "\n";
      break;
    case midi::VirtualBackend::LoadResult::Damaged:
      std::cout << backend.memoryFile().string() << " is damaged: factory memory\n";
      break;
    default:
      std::cout << "factory memory; it will be kept in " << backend.memoryFile().string() << "\n";
      break;
  }

  std::vector<std::unique_ptr<midi::RtMidiPeer>> peers;
  // A refused API is only reported and the next one is tried, so on the default list JACK can fail
  // while ALSA still gets its ports.
  for (RtMidi::Api api : apis) {
    try {
      peers.push_back(std::make_unique<midi::RtMidiPeer>(loop, backend, api, client));
      std::cout << "ports \"" << midi::RtMidiPeer::inputPortName(client) << "\" and \""
                << midi::RtMidiPeer::outputPortName(client) << "\" on "
                << RtMidi::getApiDisplayName(api) << std::endl;
    } catch (const RtMidiError& e) {
      std::cerr << "vantor-virtual-qs: no ports on " << RtMidi::getApiDisplayName(api) << ": "
                << e.getMessage() << "\n";
    }
  }
  // Exits with 1 only when no API could offer ports.
  if (peers.empty()) return 1;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // The loop runs in short slices so that a signal is noticed soon.
  const Millis end = loop.now() + Millis(1000LL * runSeconds);
  while (!stopRequested && (runSeconds == 0 || loop.now() < end)) loop.runFor(Millis(100));
  // Destroying the peers cancels their input callbacks and clears their alive flags, so no message
  // still posted to the loop reaches the instrument while its memory is saved.
  peers.clear();
  std::string why;
  // A failed save is reported here and exits with 1, so the memory changes of this run are lost.
  if (!backend.save(&why)) {
    std::cerr << "vantor-virtual-qs: the memory was not saved: " << why << "\n";
    return 1;
  }
  return 0;
}
