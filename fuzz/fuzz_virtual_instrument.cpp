// Arbitrary byte streams into the virtual instrument: it must take anything a
// cable can carry (cut messages, stray data bytes, realtime bytes inside SysEx,
// huge messages) without failing, and its replies must stay well-formed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "midi/catalogue.h"
#include "midi/virtual/virtual_instrument.h"

namespace {

using vantor::SysexString;

void check(const std::vector<SysexString>& replies) {
  for (const SysexString& r : replies) {
    if (r.size() < 2 || vantor::byteAt(r, 0) != 0xF0 || vantor::byteAt(r, r.size() - 1) != 0xF7)
      std::abort();
    for (std::size_t i = 1; i + 1 < r.size(); ++i)
      if (vantor::byteAt(r, i) >= 0x80) std::abort();
  }
}

// Cuts a byte stream into messages as a MIDI input does: SysEx from F0 to F7
// (or to the next status byte, cut off), realtime bytes on their own, channel
// messages with running status.
template <typename Sink>
void splitStream(const std::uint8_t* data, std::size_t size, Sink&& sink) {
  SysexString current;
  int status = 0;
  std::size_t need = 0;
  bool inSysex = false;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b >= 0xF8) {
      sink(SysexString(1, static_cast<char>(b)));
      continue;
    }
    if (inSysex) {
      if (b < 0x80) {
        current.push_back(static_cast<char>(b));
        continue;
      }
      if (b == 0xF7) current.push_back(static_cast<char>(b));
      sink(current);  // ended, or cut off by a status byte
      current.clear();
      inSysex = false;
      if (b == 0xF7) continue;
    }
    if (b == 0xF0) {
      inSysex = true;
      current.assign(1, static_cast<char>(b));
      status = 0;
    } else if (b >= 0x80) {
      status = b;
      need = (b & 0xF0) == 0xC0 || (b & 0xF0) == 0xD0 || b == 0xF1 || b == 0xF3 ? 1
             : b >= 0xF4                                                        ? 0
                                                                                : 2;
      current.assign(1, static_cast<char>(b));
      if (need == 0) {
        sink(current);
        status = 0;
      }
    } else if (status != 0) {
      if (current.empty()) current.assign(1, static_cast<char>(status));  // running status
      current.push_back(static_cast<char>(b));
      if (current.size() == need + 1) {
        sink(current);
        current.clear();
      }
    }
  }
  if (inSysex) sink(current);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vantor::midi::VirtualInstrument qs;
  if (size == 0) return 0;
  // The first byte picks how the rest reaches the instrument.
  const std::uint8_t how = data[0] % 3;
  ++data;
  --size;
  if (how == 0) {
    splitStream(data, size, [](const SysexString& m) { check(qs.handle(m)); });
  } else if (how == 1) {
    // The bytes as one message, whatever they are.
    check(qs.handle(SysexString(reinterpret_cast<const char*>(data), size)));
  } else {
    // Edit messages with arbitrary address and value bytes, the kind that reaches
    // the record tables, plus a dump-all image made of the bytes.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
      SysexString m = vantor::bytes({0xF0, 0x00, 0x00, 0x0E, 0x0E, 0x10});
      for (std::size_t k = 0; k < 4; ++k) m.push_back(static_cast<char>(data[i + k] & 0x7F));
      m.push_back(static_cast<char>(0xF7));
      check(qs.handle(m));
      if (data[i] & 0x80) check(qs.handle(vantor::midi::modeSelectMessage(data[i + 1] & 1)));
    }
    SysexString image = qs.dumpAll();
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
      const std::size_t at = ((static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) * 7) % image.size();
      image[at] = static_cast<char>(data[i + 2]);
    }
    qs.loadDumpAll(image);
    check(qs.handle(vantor::midi::requestMessage(vantor::midi::op::EditProgramRequest, 0)));
  }
  return 0;
}
