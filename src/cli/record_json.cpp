/*
 * Converts the instrument's SysEx dumps to JSON objects and back. decodeDump classifies a message
 * by its opcode byte and exact length, unpacks it into a record and writes the header members
 * kind, opcode, number and name, then every field under its layout path, nested with setPath.
 * encodeDump goes the other way: it checks the header, builds a range-checked Slot for every field
 * the record's walker yields, flattens the given JSON into paths, and takes each expected path,
 * erasing it; any path left over is reported by misplaced. Effects take their own route, because
 * which rows exist depends on Configuration and on type rows.
 */
#include "cli/record_json.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <variant>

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

// Splits "Mod[2].Level" into {Mod, 2} and {Level, -1}, and "TrackPoint[3]" into one step
// {TrackPoint, 3}.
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

// Builds containers along the path and puts the value at its end: "Sound[1].Volume" on an empty
// object makes "Sound" an array of two entries, the second holding "Volume".
void setPath(Json& root, std::string_view path, int value) {
  Json* node = &root;
  const auto steps = splitPath(path);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    Json& member = (*node)[steps[i].name];
    if (steps[i].index >= 0) {
      // A member first reached through an index becomes an array.
      if (member.isNull()) member = Json::array();
      auto& items = member.items();
      while (static_cast<int>(items.size()) <= steps[i].index) items.push_back(Json());
      node = &items[static_cast<std::size_t>(steps[i].index)];
    } else {
      node = &member;
    }
    // Only the final step takes the value; earlier steps stay containers.
    if (last) *node = Json(value);
  }
}

// Every leaf of a JSON tree with its path, in the layout's spelling.
void flatten(const Json& j, const std::string& prefix, std::map<std::string, const Json*>& out) {
  // Gives each leaf its layout spelling: {"Sound":[{"Volume":5}]} yields "Sound[0].Volume". An
  // empty object or array yields no leaf, and at the top level there is no leading dot.
  if (j.isObject()) {
    for (const auto& [k, v] : j.members()) flatten(v, prefix.empty() ? k : prefix + "." + k, out);
  } else if (j.isArray()) {
    for (std::size_t i = 0; i < j.items().size(); ++i)
      flatten(j.items()[i], prefix + "[" + std::to_string(i) + "]", out);
  } else {
    // Strings, booleans and nulls are kept as leaves too, so encodeDump can name them as wrong
    // types instead of missing fields.
    out[prefix] = &j;
  }
}

std::string nameOf(const NameCodes& codes) { return Codes_To_Name(codes); }

// A settable field: its range and where it is held.
struct Slot {
  // Inclusive bounds, as the field walker reports them.
  int min, max;
  // Writes straight into the record field the walker exposed, so a Slot is only usable while that
  // record lives.
  std::function<void(int)> set;
};

// Name codes never appear as fields; the name travels as the single "name" string.
bool isNameField(const std::string& path) { return path.starts_with("Name["); }

// The JSON tree of a record follows the walker's paths (model/field_visit.h);
// the name is the object's "name" member, not its codes.
template <typename Walk>
void putWalked(Json& obj, const Walk& walk) {
  // Decoding ignores the ranges; only the value is written.
  walk([&](const std::string& path, std::int16_t& v, int, int) {
    if (!isNameField(path)) setPath(obj, path, v);
  });
}

template <typename Walk>
void slotsWalked(std::map<std::string, Slot>& slots, const Walk& walk) {
  walk([&](const std::string& path, std::int16_t& v, int min, int max) {
    // Captures the field by reference; encodeDump's records outlive the slots because both are
    // locals of the same call.
    if (!isNameField(path)) slots[path] = Slot{min, max, [&v](int x) { v = static_cast<std::int16_t>(x); }};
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
  // With head "Bus[", "Bus[1].Level" gives (1, "Level"); the rest after "]." is kept whole, dots
  // included.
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
  // The bus count is the highest bus number plus one: rows on buses 0 and 2 make three objects.
  int buses = 0;
  for (const auto& f : effectFields(r.Configuration)) buses = std::max(buses, f.bus + 1);
  Json busList = Json::array();
  // Every bus object is created in order first, so one with no rows still takes its place.
  for (int b = 0; b < buses; ++b) busList.push(Json::object());
  Json routes = Json::array();
  for (std::size_t i = 0; i < r.ModRoute.size(); ++i) routes.push(Json::object());
  forEachEffectField(r, [&](const std::string& path, std::int16_t& v, int, int) {
    if (auto bus = indexed(path, "Bus[")) {
      // A bus row becomes one member named by the rest of its path, not split into nested objects
      // as setPath would.
      if (bus->first < busList.items().size()) busList.items()[bus->first][bus->second] = Json(static_cast<int>(v));
    } else if (auto route = indexed(path, "ModRoute[")) {
      if (route->first < routes.items().size()) routes.items()[route->first][route->second] = Json(static_cast<int>(v));
    } else {
      // The block's own rows are flat members keyed by their whole path.
      obj[path] = Json(static_cast<int>(v));
    }
  });
  // "Bus" appears only when the configuration has bus rows; "ModRoute" always appears, even as an
  // empty array.
  if (buses > 0) obj["Bus"] = std::move(busList);
  obj["ModRoute"] = std::move(routes);
}

}  // namespace

// Needs both the opcode byte 5 and the exact total length to match; anything shorter than 7 bytes
// or unmatched gets the empty kind.
std::string dumpKind(std::string_view m) {
  if (m.size() < 7) return {};
  const int op = byteAt(m, 5);
  if ((op == 0x00 || op == 0x02) && m.size() == kProgramDumpLength) return "program";
  if (op == vantor::op::MixDump && m.size() == kMixDumpLength) return "mix";
  if ((op == 0x06 || op == 0x08) && m.size() == kEffectsDumpLength) return "effects";
  if (op == vantor::op::GlobalDump && m.size() == kGlobalDumpLength) return "global";
  return {};
}

// A program's name comes from unpacking the whole record, a mix's is peeked; other kinds have no
// name.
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

// An unrecognised dump still gets the header, with an empty kind and name, but no fields.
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
    // Global fields are flat members keyed by the walker's path.
    forEachGlobalField(r, [&](const std::string& path, std::int16_t& v, int, int) {
      obj[path] = Json(static_cast<int>(v));
    });
  }
  return obj;
}

namespace {

// What a path of the record's JSON names: a value, a list or an object.
enum class Node { Value, List, Object };

// Every node of the expected tree by path: "Sound" a list, "Sound[0]" an
// object, "Sound[0].Volume" a value.
std::map<std::string, Node> treeOf(const std::vector<std::string>& leaves) {
  // "Bus[0].Level" adds "Bus" as a list, "Bus[0]" as an object and "Bus[0].Level" as a value;
  // emplace keeps the first kind a prefix got.
  std::map<std::string, Node> tree;
  for (const auto& leaf : leaves) {
    for (std::size_t i = 0; i < leaf.size(); ++i) {
      if (leaf[i] == '[') tree.emplace(leaf.substr(0, i), Node::List);
      else if (leaf[i] == '.') tree.emplace(leaf.substr(0, i), Node::Object);
    }
    tree[leaf] = Node::Value;
  }
  return tree;
}

const char* nodeWords(Node n) {
  switch (n) {
    case Node::Value: return "a whole number";
    case Node::List: return "a list";
    case Node::Object: return "an object";
  }
  return "";
}

// Why a given leaf is not one of the record's fields: the first step of its
// path that the record does not have, or does not have as that type.
std::string misplaced(const std::map<std::string, Node>& tree, const std::string& given) {
  // Tests each prefix ending before '[' or '.' and then the whole path (i == size): for
  // "Configuration.x" when Configuration is a value, it reports that "Configuration" must be a
  // whole number, not an object.
  for (std::size_t i = 0; i <= given.size(); ++i) {
    if (i < given.size() && given[i] != '[' && given[i] != '.') continue;
    const std::string prefix = given.substr(0, i);
    const auto it = tree.find(prefix);
    if (it == tree.end()) return "unknown field \"" + given + "\"";
    const Node wanted = it->second;
    const Node found = i == given.size() ? Node::Value : given[i] == '[' ? Node::List : Node::Object;
    if (wanted != found)
      return "field \"" + prefix + "\" must be " + nodeWords(wanted) + ", not " + nodeWords(found);
  }
  return "unknown field \"" + given + "\"";
}

}  // namespace

// Returns either a message or an error, never both; the first failing check ends the encoding.
EncodeResult encodeDump(const Json& object, int qsModel) {
  EncodeResult result;
  auto fail = [&](std::string text) {
    result.error = std::move(text);
    result.message.clear();
    return result;
  };
  if (!object.isObject()) return fail("a record must be a JSON object");
  // The head: each field named for what is wrong with it.
  const auto head = [&](const char* field, bool string) -> std::optional<std::string> {
    const Json* v = object.find(field);
    if (!v) return "missing field \"" + std::string(field) + "\"";
    if (string && !v->isString()) return "field \"" + std::string(field) + "\" must be a string";
    if (!string && !v->isNumber()) return "field \"" + std::string(field) + "\" must be a whole number";
    return std::nullopt;
  };
  if (auto e = head("kind", true)) return fail(*e);
  const std::string kind = object.find("kind")->string();
  if (kind != "program" && kind != "mix" && kind != "effects" && kind != "global")
    return fail("\"kind\" must be \"program\", \"mix\", \"effects\" or \"global\"");
  if (auto e = head("opcode", false)) return fail(*e);
  if (auto e = head("number", false)) return fail(*e);
  const bool named = kind == "program" || kind == "mix";
  const Json* name = object.find("name");
  if (named) {
    if (auto e = head("name", true)) return fail(*e);
    // Each name character must be 32..127, and the length at most kNameLength.
    for (unsigned char c : name->string())
      if (c < 32 || c > 127) return fail("\"name\" holds a character outside 32..127 (plain ASCII letters only)");
    if (name->string().size() > static_cast<std::size_t>(kNameLength))
      return fail("\"name\" is longer than 10 characters");
  } else if (name && (!name->isString() || !name->string().empty())) {
    return fail("a " + kind + " dump has no name: \"name\" must be \"\" or left out");
  }
  const Json* opcode = object.find("opcode");
  const Json* number = object.find("number");

  ProgramRecord program;
  MixRecord mix;
  GlobalValues global;
  std::map<std::string, Slot> slots;
  int maxNumber = 0;
  const int op = static_cast<int>(opcode->number());
  if (kind == "program") {
    if (op != 0x00 && op != 0x02)
      return fail("\"opcode\" of a program must be 0 (user program) or 2 (edit program)");
    // User programs take numbers 0..127, the edit program 0..16.
    maxNumber = op == 0x00 ? 127 : 16;
    program = initialProgramRecord();
    programSlots(slots, program);
  } else if (kind == "mix") {
    if (op != vantor::op::MixDump) return fail("\"opcode\" of a mix must be 14");
    maxNumber = kMixEditBuffer;
    mix = initialMixRecord();
    mixSlots(slots, mix);
  } else if (kind == "effects") {
    if (op != 0x06 && op != 0x08)
      return fail("\"opcode\" of effects must be 6 (user effects) or 8 (edit effects)");
    // User effects take 0..127; the edit effects only 0.
    maxNumber = op == 0x06 ? 127 : 0;
  } else {
    if (op != vantor::op::GlobalDump) return fail("\"opcode\" of global data must be 10");
    maxNumber = 0;
    for (const auto& f : globalFields())
      slots[std::string(f.name)] = Slot{f.min, f.max, [&f, &global](int v) { f.set(global, v); }};
  }
  if (number->number() < 0 || number->number() > maxNumber)
    return fail("\"number\" must be 0.." + std::to_string(maxNumber));
  const int num = static_cast<int>(number->number());

  std::map<std::string, const Json*> given;
  flatten(object, "", given);
  // With the header removed, whatever remains in `given` after every take is unexpected.
  for (const char* h : {"kind", "opcode", "number", "name"}) given.erase(h);

  // A value of the given tree, checked against its range.
  const auto take = [&](const std::string& path, int min, int max) -> std::variant<int, std::string> {
    // A value where a list or object on the way to the field belongs.
    for (std::size_t i = 0; i < path.size(); ++i) {
      // A scalar given where the path needs a container: expecting "Bus[0].Level" when "Bus" is 5
      // reports that "Bus" must be a list, not a value.
      if (path[i] != '[' && path[i] != '.') continue;
      if (auto leaf = given.find(path.substr(0, i)); leaf != given.end())
        return "field \"" + leaf->first + "\" must be " + (path[i] == '[' ? "a list" : "an object") +
               ", not a value";
    }
    auto it = given.find(path);
    // A given path that extends this one with '[' or '.' means a list or object stands where a
    // number belongs.
    if (it == given.end()) {
      // A node where the value belongs is a wrong type, not a missing field.
      for (const auto& [p, v] : given)
        if (p.size() > path.size() && p.compare(0, path.size(), path) == 0 &&
            (p[path.size()] == '[' || p[path.size()] == '.'))
          return "field \"" + path + "\" must be a whole number, not " +
                 (p[path.size()] == '[' ? "a list" : "an object");
      return "missing field \"" + path + "\"";
    }
    if (!it->second->isNumber()) return "field \"" + path + "\" must be a whole number";
    const auto v = it->second->number();
    // Inclusive check: with 0..127, a value of 130 reports "is 130, outside 0..127".
    if (v < min || v > max)
      return "field \"" + path + "\" is " + std::to_string(v) + ", outside " + std::to_string(min) + ".." +
             std::to_string(max);
    // Erasing marks the value as used, so only unexpected fields are left at the end.
    given.erase(it);
    return static_cast<int>(v);
  };
  // The expected paths, kept so that misplaced can explain a leftover field.
  std::vector<std::string> leaves;

  if (kind == "effects") {
    // Zero-initialised, so rows that do not apply stay zero in the packed image.
    std::array<std::uint8_t, kMaxEffectFields> image{};
    const auto span = std::span<std::uint8_t>(image.data(), image.size());
    const EffectField& conf = effectConfigurationField();
    const auto c = take("Configuration", conf.min, conf.max);
    if (auto* e = std::get_if<std::string>(&c)) return fail(*e);
    const int configuration = std::get<int>(c);
    conf.encode(span, configuration);
    leaves.push_back("Configuration");
    const auto fields = effectFields(configuration);
    // Values line up with fields by position; a type row comes earlier, so appliesTo sees its
    // value.
    std::vector<int> values(fields.size(), 0);
    // Type rows come before the rows that depend on them.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const EffectField& f = fields[i];
      // A row its type row does not enable is neither read nor expected; given anyway, it is left
      // over and reported.
      if (f.typeField >= 0 && !f.appliesTo(values[static_cast<std::size_t>(f.typeField)])) continue;
      const std::string path = (f.bus < 0 ? "" : "Bus[" + std::to_string(f.bus) + "].") + std::string(f.name);
      leaves.push_back(path);
      const auto v = take(path, f.min, f.max);
      if (auto* e = std::get_if<std::string>(&v)) return fail(*e);
      values[i] = std::get<int>(v);
      f.encode(span, values[i]);
    }
    const auto mods = effectModFields();
    for (std::size_t i = 0; i < mods.size(); ++i) {
      static const char* members[] = {"Source", "Dest", "Level"};
      // Mod fields come in threes: i = 4 gives "ModRoute[1].Dest".
      const std::string path = "ModRoute[" + std::to_string(i / 3) + "]." + members[i % 3];
      leaves.push_back(path);
      const auto v = take(path, mods[i].min, mods[i].max);
      if (auto* e = std::get_if<std::string>(&v)) return fail(*e);
      mods[i].encode(span, std::get<int>(v));
    }
    // Only the first leftover path in sorted order is reported.
    if (!given.empty()) return fail(misplaced(treeOf(leaves), given.begin()->first));
    // Only the first kEffectImageLength bytes of the image are packed.
    result.message = buildDump(op, num, packEffectImage(std::span<const std::uint8_t>(image.data(), kEffectImageLength)));
    return result;
  }

  // Slots are walked in sorted path order, so the first bad path alphabetically is the one
  // reported.
  for (auto& [path, slot] : slots) {
    leaves.push_back(path);
    const auto v = take(path, slot.min, slot.max);
    if (auto* e = std::get_if<std::string>(&v)) return fail(*e);
    slot.set(std::get<int>(v));
  }
  if (!given.empty()) return fail(misplaced(treeOf(leaves), given.begin()->first));

  if (kind == "program") {
    // The name is set after the fields, since the walker leaves the name codes out of the slots.
    program.Name = Name_To_Codes(name->string());
    // Programs alone are packed for the caller's qsModel.
    result.message = buildDump(op, num, Pack_Prog(program, qsModel));
  } else if (kind == "mix") {
    mix.Name = Name_To_Codes(name->string());
    result.message = buildDump(op, num, Pack_Mix(mix));
  } else {
    result.message = buildDump(op, num, packGlobal(global));
  }
  return result;
}

}  // namespace vantor::cli
