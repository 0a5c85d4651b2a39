#include "cli/json.h"

#include <cctype>
#include <cstdio>

namespace vantor::cli {

const Json* Json::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  // Returns the first member with the key; non-objects return nullptr.
  for (const auto& [k, v] : members())
    if (k == key) return &v;
  return nullptr;
}

Json& Json::operator[](std::string_view key) {
  // A null value becomes an empty object first; any other non-object fails in std::get inside
  // members().
  if (isNull()) v_ = Object{};
  auto& m = members();
  for (auto& [k, v] : m)
    if (k == key) return v;
  // A missing key is appended as null at the end, which keeps members in insertion order.
  m.emplace_back(std::string(key), Json());
  return m.back().second;
}

namespace {

void quote(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          // Names are bytes; a byte outside ASCII is written as its Latin-1 code point.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void write(std::string& out, const Json& j, int indent) {
  // pad indents the children one level deeper than the container; end puts the closing bracket at
  // the container's own level.
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  const std::string end(static_cast<std::size_t>(indent), ' ');
  if (j.isNull()) {
    out += "null";
  } else if (j.isBool()) {
    out += j.boolean() ? "true" : "false";
  } else if (j.isNumber()) {
    out += std::to_string(j.number());
  } else if (j.isString()) {
    quote(out, j.string());
  } else if (j.isArray()) {
    const auto& a = j.items();
    bool flat = true;
    // [1, null, 3] stays on one line, while any string, bool or container puts each element on its
    // own line.
    for (const auto& e : a) flat = flat && (e.isNumber() || e.isNull());
    if (a.empty()) {
      out += "[]";
    } else if (flat) {
      out += '[';
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ", ";
        write(out, a[i], indent);
      }
      out += ']';
    } else {
      out += "[\n";
      for (std::size_t i = 0; i < a.size(); ++i) {
        out += pad;
        write(out, a[i], indent + 2);
        out += i + 1 < a.size() ? ",\n" : "\n";
      }
      out += end + "]";
    }
  } else if (j.isObject()) {
    const auto& m = j.members();
    // An empty object prints as {} with no inner lines.
    if (m.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    for (std::size_t i = 0; i < m.size(); ++i) {
      out += pad;
      quote(out, m[i].first);
      out += ": ";
      write(out, m[i].second, indent + 2);
      out += i + 1 < m.size() ? ",\n" : "\n";
    }
    out += end + "}";
  }
}

class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  JsonParseResult run() {
    JsonParseResult r;
    Json v;
    // A value must be followed only by whitespace: "1 2" fails with unexpected text after the
    // value.
    if (value(v, 0)) {
      space();
      if (p_ == t_.size()) {
        r.value = std::move(v);
        return r;
      }
      error_ = "unexpected text after the value";
    }
    // For "[1,]" the parse stops at the ']' and reports expected a value at byte 3.
    r.error = error_ + " at byte " + std::to_string(p_);
    return r;
  }

 private:
  void space() {
    while (p_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[p_]))) ++p_;
  }
  // Only the first message is kept, so the innermost failure survives the false returns of its
  // callers.
  bool fail(const char* what) {
    if (error_.empty()) error_ = what;
    return false;
  }
  bool literal(std::string_view word) {
    // Compares the whole word at once: "nul" or "trux" gives unknown word.
    if (t_.substr(p_, word.size()) != word) return fail("unknown word");
    p_ += word.size();
    return true;
  }
  bool value(Json& out, int depth) {
    // A value nested more than 64 containers below the top fails, which bounds the recursion.
    if (depth > 64) return fail("nested too deeply");
    space();
    if (p_ >= t_.size()) return fail("unexpected end");
    const char c = t_[p_];
    if (c == '{') return object(out, depth);
    if (c == '[') return array(out, depth);
    if (c == '"') {
      std::string s;
      if (!string(s)) return false;
      out = Json(std::move(s));
      return true;
    }
    if (c == 't') { out = Json(true); return literal("true"); }
    if (c == 'f') { out = Json(false); return literal("false"); }
    if (c == 'n') { out = Json(); return literal("null"); }
    // Anything not recognized above is tried as a number, so stray text reports expected a value.
    return number(out);
  }
  bool number(Json& out) {
    const std::size_t start = p_;
    if (p_ < t_.size() && t_[p_] == '-') ++p_;
    const std::size_t digits = p_;
    while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_]))) ++p_;
    if (p_ == digits) return fail("expected a value");
    // Fractions and exponents are refused rather than truncated: 1.5 and 1e3 both fail.
    if (p_ < t_.size() && (t_[p_] == '.' || t_[p_] == 'e' || t_[p_] == 'E'))
      return fail("numbers must be whole");
    // At most nine digits keeps the value far inside int64, so stoll cannot throw: 999999999
    // parses and 1000000000 fails. Leading zeros count as digits, so 007 reads as 7.
    if (p_ - digits > 9) return fail("number too large");
    out = Json(static_cast<std::int64_t>(std::stoll(std::string(t_.substr(start, p_ - start)))));
    return true;
  }
  bool string(std::string& s) {
    ++p_;  // the opening quote
    while (p_ < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[p_++]);
      if (c == '"') return true;
      // Raw control bytes are refused; bytes from 0x80 up are copied unchanged.
      if (c < 0x20) return fail("control character in a string");
      if (c != '\\') {
        s += static_cast<char>(c);
        continue;
      }
      // A backslash as the last byte leaves the loop and reports unterminated string.
      if (p_ >= t_.size()) break;
      const char e = t_[p_++];
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'u': {
          if (p_ + 4 > t_.size()) return fail("short \\u escape");
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            const char h = t_[p_++];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
            else return fail("bad \\u escape");
          }
          if (code > 0xFF) return fail("character outside Latin-1");
          s += static_cast<char>(code);
          break;
        }
        default: return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }
  bool array(Json& out, int depth) {
    ++p_;
    out = Json::array();
    space();
    // Empty brackets, with or without whitespace inside, give an empty array.
    if (p_ < t_.size() && t_[p_] == ']') { ++p_; return true; }
    for (;;) {
      Json v;
      if (!value(v, depth + 1)) return false;
      out.push(std::move(v));
      space();
      if (p_ >= t_.size()) return fail("unterminated array");
      // A comma followed directly by ']' fails inside value, so trailing commas are refused.
      if (t_[p_] == ',') { ++p_; continue; }
      if (t_[p_] == ']') { ++p_; return true; }
      return fail("expected , or ]");
    }
  }
  bool object(Json& out, int depth) {
    ++p_;
    out = Json::object();
    space();
    if (p_ < t_.size() && t_[p_] == '}') { ++p_; return true; }
    for (;;) {
      space();
      if (p_ >= t_.size() || t_[p_] != '"') return fail("expected a member name");
      std::string key;
      if (!string(key)) return false;
      // A repeated key is an error rather than last-wins; find scans only the members added so
      // far.
      if (out.find(key)) return fail("member given twice");
      space();
      if (p_ >= t_.size() || t_[p_] != ':') return fail("expected :");
      ++p_;
      Json v;
      if (!value(v, depth + 1)) return false;
      out[key] = std::move(v);
      space();
      if (p_ >= t_.size()) return fail("unterminated object");
      if (t_[p_] == ',') { ++p_; continue; }
      if (t_[p_] == '}') { ++p_; return true; }
      return fail("expected , or }");
    }
  }

  std::string_view t_;
  std::size_t p_ = 0;
  std::string error_;
};

}  // namespace

std::string Json::dump(int indent) const {
  std::string out;
  // indent is the starting level; nested levels add two spaces each.
  write(out, *this, indent);
  return out;
}

// Each call parses with a fresh Parser, so no state or error carries over between calls.
JsonParseResult parseJson(std::string_view text) { return Parser(text).run(); }

}  // namespace vantor::cli
