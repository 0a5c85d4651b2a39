#pragma once
// The system's MIDI ports through RtMidi: the ALSA sequencer or JACK, one
// backend object per API. Entries are named by API and port ("ALSA: …",
// "JACK: …"). A system that is not there (no /dev/snd, no JACK server) offers
// no ports. Outgoing messages on JACK are paced: a JACK port drops bursts
// beyond its buffer without an error.

#include <memory>
#include <mutex>
#include <string>

#include "midi/midi_device.h"

class RtMidiIn;
class RtMidiOut;

namespace vantor::midi {

namespace rtmidi_detail {
struct ErrorSink;
}

enum class RtApi { Alsa, Jack };

class RtMidiBackend : public MidiBackend {
 public:
  // The largest single message a JACK port passes on.
  static constexpr std::size_t kJackMessageLimit = 16379;

  explicit RtMidiBackend(RtApi api, std::string clientName = "Vantor");
  ~RtMidiBackend() override;

  // "ALSA: " or "JACK: ".
  static std::string prefix(RtApi api);
  RtApi api() const { return api_; }

  std::vector<std::string> outputNames() override;
  std::vector<std::string> inputNames() override;
  std::unique_ptr<MidiOutPort> openOutput(int position) override;
  std::unique_ptr<MidiInPort> openInput(int position, MidiReceiver receiver) override;

 private:
  // Lists ports through a probe object made on first use; a system that
  // cannot be reached lists nothing.
  template <typename Port>
  std::vector<std::string> namesOf(std::unique_ptr<Port>& probe, std::vector<std::string>& listed);
  // The port a list position stood for when the list was last read: ports
  // are opened by that name, so a list that changed in between (another
  // program's ports came or went) opens the port the user chose or none.
  std::string listedName(bool output, int position);

  RtApi api_;
  std::string clientName_;
  std::mutex mutex_;
  std::unique_ptr<rtmidi_detail::ErrorSink> probeSink_;  // listing failures read as "no ports"
  std::unique_ptr<RtMidiIn> inProbe_;
  std::unique_ptr<RtMidiOut> outProbe_;
  std::vector<std::string> listedIn_, listedOut_;  // without the prefix
};

}  // namespace vantor::midi
