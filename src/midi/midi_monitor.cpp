/*
 * Keeps the MIDI monitor's log of traffic in a ring of bounded size and turns messages into
 * readable text. MonitorLog::add numbers each message from total_ and drops the oldest entry once
 * capacity is reached. describeMessage classifies by status byte; SysEx with the instrument head
 * goes to describeInstrumentSysex, which names dumps and requests by opcode and checks dumps
 * against dumpLength, and edit-parameter messages go to describeEdit, which names the field by
 * mode and address.
 */
#include "midi/midi_monitor.h"

#include <cstdio>

#include "midi/catalogue.h"
#include "model/effect.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"

namespace vantor::midi {

void MonitorLog::add(std::int64_t millis, TrafficSource source, std::string_view bytes) {
  // Paused messages are neither kept nor counted, so total() leaves them out.
  if (paused_) return;
  ++total_;
  // The constructor makes capacity at least 1; with capacity 3, a fourth add drops entry 1 and
  // leaves 2, 3 and 4.
  if (entries_.size() == capacity_) entries_.pop_front();
  entries_.push_back({total_, millis, source, SysexString(bytes)});
}

const char* sourceName(TrafficSource source) {
  switch (source) {
    case TrafficSource::Out: return "out";
    case TrafficSource::InstrumentIn: return "in";
    case TrafficSource::ControllerIn: return "controller in";
  }
  // Reached only for a value outside the enum.
  return "";
}

std::string hexText(std::string_view message) {
  std::string t;
  // Two hex digits and a space per byte; `b` holds two digits and the terminator.
  t.reserve(message.size() * 3);
  char b[4];
  for (unsigned char c : message) {
    // A space goes before every byte but the first, so no space trails.
    if (!t.empty()) t += ' ';
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(c));
    t += b;
  }
  return t;
}

namespace {

std::string quoted(const std::string& name) { return " '" + name + "'"; }

std::string programName(std::string_view m) {
  ProgramRecord r;
  // The name is shown only when the dump unpacks; otherwise nothing is appended.
  return Unpack_Prog(r, m) ? quoted(Codes_To_Name(r.Name)) : std::string();
}

std::string describeEdit(std::string_view m) {
  const auto e = parseEditParameterMessage(m);
  if (!e) return "damaged edit message";
  const ParameterAddress& a = e->address;
  const FieldAddress f{a.function, a.page, a.pot};
  const std::string value = " = " + std::to_string(e->value);
  switch (a.mode) {
    case 0:
      if (const GlobalField* g = globalFieldAt(f)) return "edit: global " + std::string(g->name) + value;
      break;
    case 1:
      // Channel fields are tried before header fields at the same address; the channel is shown
      // from 1.
      if (const MixChannelField* c = mixChannelFieldAt(f))
        return "edit: mix channel " + std::to_string(a.channel + 1) + " " + std::string(c->name) + value;
      if (const MixField* h = mixHeaderFieldAt(f)) return "edit: mix " + std::string(h->name) + value;
      break;
    case 2: {
      const std::string where = "edit: sound " + std::to_string(a.sound + 1) + " ";
      // The selected drum is shown counting from 1.
      if (f == kSelectDrumAddress) return where + "select drum " + std::to_string(e->value + 1);
      if (const SoundField* s = keyboardFieldAt(f)) return where + std::string(s->name) + value;
      if (const DrumField* d = drumFieldAt(f)) return where + "drum " + std::string(d->name) + value;
      break;
    }
    case 3:
      return "edit: effects bus " + std::to_string(a.sound + 1) + " function " + std::to_string(a.function) +
             " page " + std::to_string(a.page) + " pot " + std::to_string(a.pot) + value;
    default:
      break;
  }
  // Used when no named field matches or the mode is unknown: the raw address.
  return "edit: mode " + std::to_string(a.mode) + " function " + std::to_string(a.function) + " page " +
         std::to_string(a.page) + " pot " + std::to_string(a.pot) + value;
}

std::string describeInstrumentSysex(std::string_view m) {
  const int opcode = opcodeOf(m);
  const int n = numberOf(m);
  // The number is left out when numberOf gives a negative value.
  const std::string number = n >= 0 ? " #" + std::to_string(n) : std::string();
  // `complete` needs the exact length; opcodes with dumpLength 0 never count as complete and never
  // get the cut note.
  const bool complete = dumpLength(opcode) == m.size();
  // E.g. a program dump of the wrong size shows its byte count instead of the program name.
  const std::string cut = dumpLength(opcode) != 0 && !complete
                              ? " (" + std::to_string(m.size()) + " bytes, cut short or damaged)"
                              : std::string();
  switch (opcode) {
    case op::UserProgramDump: return "program dump" + number + (complete ? programName(m) : cut);
    case op::EditProgramDump: return "edit program dump" + number + (complete ? programName(m) : cut);
    case op::UserProgramRequest: return "program request" + number;
    case op::EditProgramRequest: return "edit program request" + number;
    case op::UserEffectsDump: return "effects dump" + number + cut;
    case op::EditEffectsDump: return "edit effects dump" + number + cut;
    case op::UserEffectsRequest: return "effects request" + number;
    case op::EditEffectsRequest: return "edit effects request" + number;
    case op::GlobalDump: return "global dump" + cut;
    case op::GlobalRequest: return "global request";
    case op::ModeSelect: return n == 0 ? "mode select: Program" : n == 1 ? "mode select: Mix" : "mode select" + number;
    case op::MixDump:
      // The edit-buffer number is named as the edit mix and shows no number.
      return (n == kMixEditBuffer ? std::string("edit mix dump") : "mix dump" + number) +
             (complete ? quoted(Peek_Mix_Name(m)) : cut);
    case op::MixRequest: return n == kMixEditBuffer ? "edit mix request" : "mix request" + number;
    case op::EditParameter: return describeEdit(m);
    default: return "QS SysEx, opcode " + std::to_string(opcode) + " (" + std::to_string(m.size()) + " bytes)";
  }
}

std::string channelText(int status) { return " ch " + std::to_string((status & 0x0F) + 1); }

}  // namespace

std::string describeMessage(std::string_view m) {
  if (m.empty()) return "empty message";
  const int status = static_cast<unsigned char>(m[0]);
  // Missing bytes read as -1, which `value` prints as "?".
  const auto data = [&](std::size_t i) { return i < m.size() ? static_cast<unsigned char>(m[i]) : -1; };
  if (status == 0xF0) {
    // A SysEx must end in F7 to be named further.
    if (m.size() < 2 || static_cast<unsigned char>(m.back()) != 0xF7)
      return "incomplete SysEx (" + std::to_string(m.size()) + " bytes)";
    if (hasInstrumentHead(m)) return describeInstrumentSysex(m);
    // Byte 2 is not checked, so an inquiry to any device id matches.
    if (data(1) == 0x7E && data(3) == 0x06 && data(4) == 0x01) return "device inquiry";
    if (data(1) == 0x7E && data(3) == 0x06 && data(4) == 0x02) return "device inquiry reply";
    return "SysEx (" + std::to_string(m.size()) + " bytes)";
  }
  // A status below 0x80 is a data byte with no status before it.
  if (status < 0x80) return "stray data byte";
  const int d1 = data(1), d2 = data(2);
  const auto value = [](int d) { return d < 0 ? std::string("?") : std::to_string(d); };
  switch (status & 0xF0) {
    case 0x80: return "note off " + noteName(d1) + channelText(status);
    case 0x90:
      // Velocity 0 is named note off, with no velocity shown.
      return (d2 == 0 ? "note off " : "note on ") + noteName(d1) + channelText(status) +
             (d2 > 0 ? " velocity " + value(d2) : std::string());
    case 0xA0: return "poly pressure " + noteName(d1) + " = " + value(d2) + channelText(status);
    case 0xB0:
      if (d1 == 0) return "bank select " + value(d2) + channelText(status);
      if (d1 == 32) return "bank select LSB " + value(d2) + channelText(status);
      return "controller " + value(d1) + " = " + value(d2) + channelText(status);
    case 0xC0: return "program change " + value(d1) + channelText(status);
    case 0xD0: return "channel pressure " + value(d1) + channelText(status);
    case 0xE0:
      if (d1 < 0 || d2 < 0) return "pitch bend (incomplete)" + channelText(status);
      // 14-bit value centred on 8192: d1 0 and d2 64 give 0, d1 0 and d2 0 give -8192.
      return "pitch bend " + std::to_string(d2 * 128 + d1 - 8192) + channelText(status);
    default: break;
  }
  // F0 was handled above, so only the system messages F1..FF reach here; others show at most their
  // first three bytes in hex.
  switch (status) {
    case 0xF8: return "timing clock";
    case 0xFA: return "start";
    case 0xFB: return "continue";
    case 0xFC: return "stop";
    case 0xFE: return "active sensing";
    case 0xFF: return "reset";
    default: return "system message " + hexText(m.substr(0, 3));
  }
}

}  // namespace vantor::midi
