#pragma once
// A small JSON value with a writer and a strict reader: enough for the
// records' export and import. Objects keep their members in insertion order.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vantor::cli {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json() = default;  // null
  Json(bool b) : v_(b) {}
  Json(int n) : v_(static_cast<std::int64_t>(n)) {}
  Json(std::int64_t n) : v_(n) {}
  Json(std::string s) : v_(std::move(s)) {}
  Json(const char* s) : v_(std::string(s)) {}
  static Json array() { Json j; j.v_ = Array{}; return j; }
  static Json object() { Json j; j.v_ = Object{}; return j; }

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isNumber() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isArray() const { return std::holds_alternative<Array>(v_); }
  bool isObject() const { return std::holds_alternative<Object>(v_); }

  bool boolean() const { return std::get<bool>(v_); }
  std::int64_t number() const { return std::get<std::int64_t>(v_); }
  const std::string& string() const { return std::get<std::string>(v_); }
  const Array& items() const { return std::get<Array>(v_); }
  Array& items() { return std::get<Array>(v_); }
  const Object& members() const { return std::get<Object>(v_); }
  Object& members() { return std::get<Object>(v_); }

  // Object member by key (nullptr when absent or not an object).
  const Json* find(std::string_view key) const;
  // Object member by key, created (null) when absent; the value must be an object.
  Json& operator[](std::string_view key);
  void push(Json value) { items().push_back(std::move(value)); }

  // Pretty text with two-space indents; arrays of plain numbers on one line.
  std::string dump(int indent = 0) const;

 private:
  std::variant<std::monostate, bool, std::int64_t, std::string, Array, Object> v_;
};

struct JsonParseResult {
  std::optional<Json> value;
  std::string error;  // with the byte offset, when value is empty
};
// Strict JSON; numbers must be integers.
JsonParseResult parseJson(std::string_view text);

}  // namespace vantor::cli
