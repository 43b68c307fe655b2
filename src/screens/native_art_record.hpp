#pragma once

#include <optional>
#include <string>

#include "engine/core/value.hpp"

// The description of one native sheet of the classic skin, as the manifest, the room catalogs,
// the rank strips and the 4x catalogs carry it. Its keys stay open: a substitute is accepted
// only when its copy of the record has exactly the same keys and values, so every key read from
// the file is kept. Numbers compare by value (25 equals 25.0).
struct NativeArtRecord {
  engine::Dict fields;

  // The record of a catalog value; nothing when the value is not an object.
  static std::optional<NativeArtRecord> from_value(const engine::Value& value);

  // Path of the sheet relative to its source root; empty when absent or not a text.
  std::string file() const;
  bool has(std::string_view key) const { return fields.contains(key); }
  const engine::Value& operator[](std::string_view key) const;
  // The [w, h] pair of `key` ("size", "frame_size") when it is a list of two numbers.
  std::optional<engine::Vec2> pair(std::string_view key) const;
  // "frames" as a whole number (fractions cut off), `fallback` when absent or not a number.
  int64_t frames(int64_t fallback = 1) const;

  bool operator==(const NativeArtRecord& other) const;
};

// Equality of catalog values where numbers compare by value, in lists and objects too.
bool same_value(const engine::Value& a, const engine::Value& b);
