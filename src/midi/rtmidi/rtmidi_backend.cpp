#include "midi/rtmidi/rtmidi_backend.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "midi/send_pacer.h"

namespace vantor::midi {
namespace rtmidi_detail {

// With a callback installed RtMidi reports instead of throwing; warnings
// (such as "JACK server not running?") are kept out of the terminal.
struct ErrorSink {
  bool failed = false;
  std::string text;
  bool warned = false;  // e.g. "buffer is full" while sending: the message was dropped
  std::string warning;
  static void callback(RtMidiError::Type type, const std::string& text, void* self) {
    auto* sink = static_cast<ErrorSink*>(self);
    if (type == RtMidiError::DEBUG_WARNING) return;
    if (type == RtMidiError::WARNING) {
      sink->warned = true;
      sink->warning = text;
      return;
    }
    sink->failed = true;
    sink->text = text;
  }
};

}  // namespace rtmidi_detail

namespace {

using rtmidi_detail::ErrorSink;

RtMidi::Api rtApi(RtApi api) { return api == RtApi::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA; }


// Makes an RtMidi object on exactly this API (RtMidi falls back to another
// API when the one asked for is not compiled in); nullptr when it cannot.
// The ALSA and JACK libraries print their own complaints (no sequencer, no
// server) to the terminal; the program reports what matters through the
// RtMidi error callback instead.
void ignoreAlsaComplaint(const char*, int, const char*, int, const char*, ...) {}

void quietSystemLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(&ignoreAlsaComplaint);
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
  });
}

// RtMidi warns on std::cerr while it is constructed, before an error callback
// can be installed ("JACK server not running?"): keep that out of the terminal.
class QuietCerr {
 public:
  QuietCerr() : old_(std::cerr.rdbuf(sink_.rdbuf())) {}
  ~QuietCerr() { std::cerr.rdbuf(old_); }

 private:
  std::ostringstream sink_;
  std::streambuf* old_;
};

template <typename Port>
std::unique_ptr<Port> makePort(RtApi api, const std::string& clientName, ErrorSink* sink) {
  quietSystemLibraries();
  try {
    QuietCerr quiet;
    auto port = std::make_unique<Port>(rtApi(api), clientName);
    if (port->getCurrentApi() != rtApi(api)) return nullptr;
    port->setErrorCallback(&ErrorSink::callback, sink);
    return port;
  } catch (const RtMidiError&) {
    return nullptr;  // e.g. the ALSA sequencer is missing
  }
}

Millis steadyNow() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

// A new JACK connection becomes live within a few periods (a loaded machine
// takes longer); what is sent before that goes nowhere. The first messages
// wait for it, and a new input is handed over only after it.
constexpr Millis kJackSettle{100};

class RtOut : public MidiOutPort {
 public:
  RtOut(std::unique_ptr<ErrorSink> sink, std::unique_ptr<RtMidiOut> port, RtApi api)
      : sink_(std::move(sink)), port_(std::move(port)), api_(api), readyAt_(steadyNow() + kJackSettle) {}
  ~RtOut() override { port_->closePort(); }

  void send(const SysexString& message) override {
    if (message.empty()) return;
    if (api_ == RtApi::Jack) {
      if (message.size() > RtMidiBackend::kJackMessageLimit)
        throw MidiError("The message of " + std::to_string(message.size()) +
                        " bytes is too long for a JACK port.");
      if (const Millis settle = readyAt_ - steadyNow(); settle > Millis(0)) std::this_thread::sleep_for(settle);
      const Millis wait = pacer_.waitBefore(message.size(), steadyNow());
      if (wait > Millis(0)) std::this_thread::sleep_for(wait);
      pacer_.sent(message.size(), steadyNow());
    }
    sink_->failed = sink_->warned = false;
    port_->sendMessage(reinterpret_cast<const unsigned char*>(message.data()), message.size());
    // Nothing RtMidi complains about while sending passes as sent.
    if (sink_->failed) throw MidiError(sink_->text);
    if (sink_->warned) throw MidiError(sink_->warning);
  }

 private:
  std::unique_ptr<ErrorSink> sink_;
  std::unique_ptr<RtMidiOut> port_;
  RtApi api_;
  SendPacer pacer_;
  Millis readyAt_;
};

class RtIn : public MidiInPort {
 public:
  RtIn(std::unique_ptr<ErrorSink> sink, std::unique_ptr<RtMidiIn> port, std::unique_ptr<MidiReceiver> receiver)
      : sink_(std::move(sink)), port_(std::move(port)), receiver_(std::move(receiver)) {}
  ~RtIn() override {
    port_->closePort();
    port_->cancelCallback();
    port_.reset();  // the client is gone before the receiver is
  }

  static void deliver(double, std::vector<unsigned char>* message, void* receiver) {
    if (!message || message->empty()) return;
    (*static_cast<MidiReceiver*>(receiver))(SysexString(message->begin(), message->end()));
  }

 private:
  std::unique_ptr<ErrorSink> sink_;
  std::unique_ptr<RtMidiIn> port_;
  std::unique_ptr<MidiReceiver> receiver_;
};

}  // namespace

RtMidiBackend::RtMidiBackend(RtApi api, std::string clientName)
    : api_(api), clientName_(std::move(clientName)), probeSink_(std::make_unique<ErrorSink>()) {}

RtMidiBackend::~RtMidiBackend() = default;

std::string RtMidiBackend::prefix(RtApi api) { return api == RtApi::Jack ? "JACK: " : "ALSA: "; }

template <typename Port>
std::vector<std::string> RtMidiBackend::namesOf(std::unique_ptr<Port>& probe, std::vector<std::string>& listed) {
  std::lock_guard lock(mutex_);
  listed.clear();
  if (!probe) probe = makePort<Port>(api_, clientName_, probeSink_.get());
  if (!probe) return {};
  std::vector<std::string> names;
  try {
    const unsigned count = probe->getPortCount();
    for (unsigned i = 0; i < count; ++i) listed.push_back(probe->getPortName(i));
  } catch (const RtMidiError&) {
    listed.clear();
    return {};
  }
  for (const auto& n : listed) names.push_back(prefix(api_) + n);
  return names;
}

std::vector<std::string> RtMidiBackend::outputNames() { return namesOf(outProbe_, listedOut_); }
std::vector<std::string> RtMidiBackend::inputNames() { return namesOf(inProbe_, listedIn_); }

std::string RtMidiBackend::listedName(bool output, int position) {
  {
    std::lock_guard lock(mutex_);
    const auto& listed = output ? listedOut_ : listedIn_;
    if (position >= 0 && static_cast<std::size_t>(position) < listed.size())
      return listed[static_cast<std::size_t>(position)];
  }
  // Not listed yet: read the list now.
  const auto names = output ? outputNames() : inputNames();
  std::lock_guard lock(mutex_);
  const auto& listed = output ? listedOut_ : listedIn_;
  if (position >= 0 && static_cast<std::size_t>(position) < listed.size())
    return listed[static_cast<std::size_t>(position)];
  return {};
}

namespace {

// The position of the port called `name` in a freshly made port's list.
template <typename Port>
std::optional<unsigned> positionOfName(Port& port, const std::string& name) {
  const unsigned count = port.getPortCount();
  for (unsigned i = 0; i < count; ++i)
    if (port.getPortName(i) == name) return i;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<MidiOutPort> RtMidiBackend::openOutput(int position) {
  const std::string name = listedName(true, position);
  if (name.empty()) throw MidiError("No such MIDI output.");
  auto sink = std::make_unique<ErrorSink>();
  auto port = makePort<RtMidiOut>(api_, clientName_, sink.get());
  if (!port) throw MidiError("The MIDI system is not available.");
  const auto at = positionOfName(*port, name);
  if (!at) throw MidiError("The MIDI output \"" + name + "\" is gone (the device list changed).");
  port->openPort(*at, clientName_ + " out");
  if (sink->failed || !port->isPortOpen()) throw MidiError(sink->text.empty() ? "The output cannot be opened." : sink->text);
  return std::make_unique<RtOut>(std::move(sink), std::move(port), api_);
}

std::unique_ptr<MidiInPort> RtMidiBackend::openInput(int position, MidiReceiver receiver) {
  const std::string name = listedName(false, position);
  if (name.empty()) throw MidiError("No such MIDI input.");
  auto sink = std::make_unique<ErrorSink>();
  auto port = makePort<RtMidiIn>(api_, clientName_, sink.get());
  if (!port) throw MidiError("The MIDI system is not available.");
  const auto at = positionOfName(*port, name);
  if (!at) throw MidiError("The MIDI input \"" + name + "\" is gone (the device list changed).");
  auto held = std::make_unique<MidiReceiver>(std::move(receiver));
  // SysEx must pass; realtime filtering is the program's own.
  port->ignoreTypes(false, false, false);
  port->setCallback(&RtIn::deliver, held.get());
  port->openPort(*at, clientName_ + " in");
  if (sink->failed || !port->isPortOpen()) throw MidiError(sink->text.empty() ? "The input cannot be opened." : sink->text);
  // A new JACK connection becomes live within a few periods: what the other
  // side sends before that goes nowhere. The input is handed over only once
  // it is live, as the output holds its first messages back.
  if (api_ == RtApi::Jack) std::this_thread::sleep_for(kJackSettle);
  return std::make_unique<RtIn>(std::move(sink), std::move(port), std::move(held));
}

}  // namespace vantor::midi
