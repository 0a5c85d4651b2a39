#include "cli/record_json.h"

#include <functional>
#include <map>
#include <optional>
#include <span>

#include "model/effect.h"
#include "model/field_visit.h"
#include "model/global.h"
#include "model/mix.h"
#include "model/packing.h"
#include "model/program.h"

namespace vantor::cli {
namespace {

// --- paths ------------------------------------------------------------------------
// A layout names a field like "Mod[2].Level" or "TrackPoint[3]"; within a
// record it sits under a prefix such as "Sound[1]." The JSON tree follows the
// path: members for names, arrays for indexes.

struct Step {
  std::string name;
  int index = -1;  // -1: no index
};

std::vector<Step> splitPath(std::string_view path) {
  std::vector<Step> steps;
  std::size_t p = 0;
  while (p < path.size()) {
    Step s;
    while (p < path.size() && path[p] != '[' && path[p] != '.') s.name += path[p++];
    if (p < path.size() && path[p] == '[') {
      ++p;
      s.index = 0;
      while (p < path.size() && path[p] != ']') s.index = s.index * 10 + (path[p++] - '0');
      ++p;
    }
    if (p < path.size() && path[p] == '.') ++p;
    steps.push_back(std::move(s));
  }
  return steps;
}

void setPath(Json& root, std::string_view path, int value) {
  Json* node = &root;
  const auto steps = splitPath(path);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    Json& member = (*node)[steps[i].name];
    if (steps[i].index >= 0) {
      if (member.isNull()) member = Json::array();
      auto& items = member.items();
      while (static_cast<int>(items.size()) <= steps[i].index) items.push_back(Json());
      node = &items[static_cast<std::size_t>(steps[i].index)];
    } else {
      node = &member;
    }
    if (last) *node = Json(value);
  }
}

// Every leaf of a JSON tree with its path, in the layout's spelling.
void flatten(const Json& j, const std::string& prefix, std::map<std::string, const Json*>& out) {
  if (j.isObject()) {
    for (const auto& [k, v] : j.members()) flatten(v, prefix.empty() ? k : prefix + "." + k, out);
  } else if (j.isArray()) {
    for (std::size_t i = 0; i < j.items().size(); ++i)
      flatten(j.items()[i], prefix + "[" + std::to_string(i) + "]", out);
  } else {
    out[prefix] = &j;
  }
}

std::string nameOf(const NameCodes& codes) { return Codes_To_Name(codes); }

// A settable field: its range and where it is held.
struct Slot {
  int min, max;
  std::int16_t* value;
};

bool isNameField(const std::string& path) { return path.starts_with("Name["); }

// The JSON tree of a record follows the walker's paths (model/field_visit.h);
// the name is the object's "name" member, not its codes.
template <typename Walk>
void putWalked(Json& obj, const Walk& walk) {
  walk([&](const std::string& path, std::int16_t& v, int, int) {
    if (!isNameField(path)) setPath(obj, path, v);
  });
}

template <typename Walk>
void slotsWalked(std::map<std::string, Slot>& slots, const Walk& walk) {
  walk([&](const std::string& path, std::int16_t& v, int min, int max) {
    if (!isNameField(path)) slots[path] = Slot{min, max, &v};
  });
}

// --- the four kinds -------------------------------------------------------------------

void putProgram(Json& obj, ProgramRecord& r) {
  putWalked(obj, [&](const FieldVisitor& visit) { forEachProgramField(r, false, visit); });
}

void programSlots(std::map<std::string, Slot>& slots, ProgramRecord& r) {
  slotsWalked(slots, [&](const FieldVisitor& visit) { forEachProgramField(r, false, visit); });
}

void putMix(Json& obj, MixRecord& r) {
  putWalked(obj, [&](const FieldVisitor& visit) { forEachMixField(r, visit); });
}

void mixSlots(std::map<std::string, Slot>& slots, MixRecord& r) {
  slotsWalked(slots, [&](const FieldVisitor& visit) { forEachMixField(r, visit); });
}

// The number in "Bus[<n>]." or "ModRoute[<n>]." at the start of a path and
// the rest after it; nothing when the path does not start with `head`.
std::optional<std::pair<std::size_t, std::string>> indexed(const std::string& path, std::string_view head) {
  if (!path.starts_with(head)) return std::nullopt;
  const std::size_t close = path.find("].", head.size());
  if (close == std::string::npos) return std::nullopt;
  return std::make_pair(static_cast<std::size_t>(std::stoul(path.substr(head.size(), close - head.size()))),
                        path.substr(close + 2));
}

// The block's own rows sit in the object; every bus of the configuration has
// an object in "Bus" (its rows named as the table names them, dots included),
// after them; the routes follow in "ModRoute".
void putEffects(Json& obj, EffectRecord& r) {
  int buses = 0;
  for (const auto& f : effectFields(r.Configuration)) buses = std::max(buses, f.bus + 1);
  Json busList = Json::array();
  for (int b = 0; b < buses; ++b) busList.push(Json::object());
  Json routes = Json::array();
  for (std::size_t i = 0; i < r.ModRoute.size(); ++i) routes.push(Json::object());
  forEachEffectField(r, [&](const std::string& path, std::int16_t& v, int, int) {
    if (auto bus = indexed(path, "Bus[")) {
      if (bus->first < busList.items().size()) busList.items()[bus->first][bus->second] = Json(static_cast<int>(v));
    } else if (auto route = indexed(path, "ModRoute[")) {
      if (route->first < routes.items().size()) routes.items()[route->first][route->second] = Json(static_cast<int>(v));
    } else {
      obj[path] = Json(static_cast<int>(v));
    }
  });
  if (buses > 0) obj["Bus"] = std::move(busList);
  obj["ModRoute"] = std::move(routes);
}

}  // namespace

std::string dumpKind(std::string_view m) {
  if (m.size() < 7) return {};
  const int op = byteAt(m, 5);
  if ((op == 0x00 || op == 0x02) && m.size() == kProgramDumpLength) return "program";
  if (op == op::MixDump && m.size() == kMixDumpLength) return "mix";
  if ((op == 0x06 || op == 0x08) && m.size() == kEffectsDumpLength) return "effects";
  if (op == op::GlobalDump && m.size() == kGlobalDumpLength) return "global";
  return {};
}

std::string dumpName(std::string_view m) {
  const std::string kind = dumpKind(m);
  if (kind == "program") {
    ProgramRecord r;
    Unpack_Prog(r, m);
    return nameOf(r.Name);
  }
  if (kind == "mix") return Peek_Mix_Name(m);
  return {};
}

Json decodeDump(std::string_view m) {
  Json obj = Json::object();
  const std::string kind = dumpKind(m);
  obj["kind"] = Json(kind);
  obj["opcode"] = Json(static_cast<int>(byteAt(m, 5)));
  obj["number"] = Json(static_cast<int>(byteAt(m, 6)));
  obj["name"] = Json(dumpName(m));
  if (kind == "program") {
    ProgramRecord r;
    Unpack_Prog(r, m);
    putProgram(obj, r);
  } else if (kind == "mix") {
    MixRecord r;
    Unpack_Mix(r, m);
    putMix(obj, r);
  } else if (kind == "effects") {
    EffectRecord r;
    Unpack_Effect(r, m);
    putEffects(obj, r);
  } else if (kind == "global") {
    GlobalRecord r;
    Unpack_Global(r, m);
    forEachGlobalField(r, [&](const std::string& path, std::int16_t& v, int, int) {
      obj[path] = Json(static_cast<int>(v));
    });
  }
  return obj;
}

EncodeResult encodeDump(const Json& object, int qsModel) {
  EncodeResult result;
  auto fail = [&](std::string text) {
    result.error = std::move(text);
    result.message.clear();
    return result;
  };
  if (!object.isObject()) return fail("a record must be a JSON object");
  const Json* kind = object.find("kind");
  if (!kind || !kind->isString()) return fail("missing field \"kind\"");
  const Json* opcode = object.find("opcode");
  const Json* number = object.find("number");
  const Json* name = object.find("name");
  if (!opcode || !opcode->isNumber()) return fail("missing field \"opcode\"");
  if (!number || !number->isNumber()) return fail("missing field \"number\"");
  if (!name || !name->isString()) return fail("missing field \"name\"");
  if (name->string().size() > static_cast<std::size_t>(kNameLength))
    return fail("\"name\" is longer than 10 characters");

  ProgramRecord program;
  MixRecord mix;
  std::map<std::string, Slot> slots;
  int maxNumber = 0;
  if (kind->string() == "program") {
    if (opcode->number() != 0x00 && opcode->number() != 0x02)
      return fail("\"opcode\" of a program must be 0 (user program) or 2 (edit program)");
    maxNumber = opcode->number() == 0x00 ? 127 : 16;
    program = initialProgramRecord();
    programSlots(slots, program);
  } else if (kind->string() == "mix") {
    if (opcode->number() != op::MixDump) return fail("\"opcode\" of a mix must be 14");
    maxNumber = kMixEditBuffer;
    mix = initialMixRecord();
    mixSlots(slots, mix);
  } else {
    return fail("\"kind\" must be \"program\" or \"mix\"");
  }
  if (number->number() < 0 || number->number() > maxNumber)
    return fail("\"number\" must be 0.." + std::to_string(maxNumber));

  std::map<std::string, const Json*> given;
  flatten(object, "", given);
  for (const char* head : {"kind", "opcode", "number", "name"}) given.erase(head);
  for (const auto& [path, value] : given)
    if (!slots.count(path)) return fail("unknown field \"" + path + "\"");
  for (auto& [path, slot] : slots) {
    auto it = given.find(path);
    if (it == given.end()) return fail("missing field \"" + path + "\"");
    if (!it->second->isNumber()) return fail("field \"" + path + "\" must be a whole number");
    const auto v = it->second->number();
    if (v < slot.min || v > slot.max)
      return fail("field \"" + path + "\" is " + std::to_string(v) + ", outside " +
                  std::to_string(slot.min) + ".." + std::to_string(slot.max));
    *slot.value = static_cast<std::int16_t>(v);
  }
  for (unsigned char c : name->string())
    if (c < 32 || c > 127) return fail("\"name\" holds a character outside 32..127");

  const int op = static_cast<int>(opcode->number());
  const int num = static_cast<int>(number->number());
  if (kind->string() == "program") {
    program.Name = Name_To_Codes(name->string());
    result.message = buildDump(op, num, Pack_Prog(program, qsModel));
  } else {
    mix.Name = Name_To_Codes(name->string());
    result.message = buildDump(op, num, Pack_Mix(mix));
  }
  return result;
}

}  // namespace vantor::cli
