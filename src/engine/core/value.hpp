#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/vec2.hpp"

namespace engine {

class Value;
using List = std::vector<Value>;
using Dict = std::map<std::string, Value, std::less<>>;

// A small dynamic value for records whose keys really are open: event payloads, pose options,
// catalog rows passed through. Dicts are ordered by key, so iteration is deterministic.
class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, double, Vec2, std::string, List, Dict>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int v) : data_(static_cast<int64_t>(v)) {}
  Value(int64_t v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(Vec2 v) : data_(v) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(List l) : data_(std::move(l)) {}
  Value(Dict d) : data_(std::move(d)) {}

  bool is_null() const { return std::holds_alternative<std::monostate>(data_); }
  bool is_bool() const { return std::holds_alternative<bool>(data_); }
  bool is_int() const { return std::holds_alternative<int64_t>(data_); }
  bool is_real() const { return std::holds_alternative<double>(data_); }
  bool is_number() const { return is_int() || is_real(); }
  bool is_vec2() const { return std::holds_alternative<Vec2>(data_); }
  bool is_string() const { return std::holds_alternative<std::string>(data_); }
  bool is_list() const { return std::holds_alternative<List>(data_); }
  bool is_dict() const { return std::holds_alternative<Dict>(data_); }

  // Readers with a fallback for a missing or differently typed value. Numbers convert
  // between int and real (a real becomes an int by truncation toward zero, saturating at the
  // int64 range; NaN reads as the fallback).
  bool as_bool(bool fallback = false) const;
  int64_t as_int(int64_t fallback = 0) const;
  double as_real(double fallback = 0.0) const;
  Vec2 as_vec2(Vec2 fallback = {}) const;
  std::string as_string(std::string_view fallback = "") const;
  const List& as_list() const;
  const Dict& as_dict() const;
  List& list();
  Dict& dict();

  // Dict access: a missing key reads as null.
  const Value& operator[](std::string_view key) const;
  bool has(std::string_view key) const;

  const Storage& storage() const { return data_; }
  bool operator==(const Value& o) const { return data_ == o.data_; }

 private:
  Storage data_;
};

}  // namespace engine
