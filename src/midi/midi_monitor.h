#pragma once
// The MIDI monitor's record of the traffic: every message in and out with its
// time and port, in a bounded ring, so hours of traffic never grow memory; and
// the names of messages as a user reads them ("program dump #12 'Airy Pad'",
// "edit: sound 2 FilterFreq = 87", "bank select 2").

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "model/sysex.h"

namespace vantor::midi {

enum class TrafficSource { Out, InstrumentIn, ControllerIn };

struct MonitorEntry {
  std::uint64_t sequence = 0;  // counts every message ever added, from 1
  std::int64_t millis = 0;     // since the monitor started
  TrafficSource source = TrafficSource::Out;
  SysexString bytes;
};

class MonitorLog {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;
  explicit MonitorLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity ? capacity : 1) {}

  // Keeps the message unless paused; the oldest goes when the ring is full.
  void add(std::int64_t millis, TrafficSource source, std::string_view bytes);
  void clear() { entries_.clear(); }
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  std::size_t size() const { return entries_.size(); }
  std::size_t capacity() const { return capacity_; }
  const MonitorEntry& at(std::size_t i) const { return entries_.at(i); }
  // Messages added since the start (dropped ones included).
  std::uint64_t total() const { return total_; }

 private:
  std::size_t capacity_;
  std::deque<MonitorEntry> entries_;
  std::uint64_t total_ = 0;
  bool paused_ = false;
};

// What a message is, in words. Never fails: unknown or damaged messages are
// named as such.
std::string describeMessage(std::string_view message);
// "F0 00 00 0E 0E 0B F7"
std::string hexText(std::string_view message);
const char* sourceName(TrafficSource source);

}  // namespace vantor::midi
