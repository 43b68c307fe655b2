/*
 * Moves JSON between text, files, nlohmann's Json and the engine's Value. Reading a file ends in
 * parse, which measures bracket depth before the library sees the text; writing a file goes
 * through dump_tabbed. The two converters at the end walk a tree recursively, one in each
 * direction.
 */
#include "engine/core/json_io.hpp"

#include <cstdint>
#include <limits>

#include "engine/core/files.hpp"

namespace engine::json_io {

// A bracket inside a string does not count; the scan needs no valid JSON, the parser judges that.
std::optional<std::size_t> too_deep_at(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so the quote in \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // 512 nested arrays pass; the 513th bracket is reported, at offset 512 when the text is
      // nothing but brackets.
      if (++depth > MAX_DEPTH) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

std::optional<Json> parse(std::string_view text) {
  if (too_deep_at(text)) return std::nullopt;
  // With exceptions turned off, a syntax error yields a discarded value, which the next line turns
  // into nothing.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

std::optional<Json> read_file(const std::filesystem::path& path, std::uintmax_t limit) {
  const auto bytes = files::read(path, limit);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

std::string dump_tabbed(const Json& json) {
  // The replace handler writes U+FFFD for invalid UTF-8 in a string, where the default handler
  // would throw.
  return json.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

bool write_file(const std::filesystem::path& path, const Json& json) {
  return files::write_atomic(path, dump_tabbed(json));
}

// Recurses once per nesting level; a tree from parse is already held to MAX_DEPTH.
Value to_value(const Json& json) {
  switch (json.type()) {
    case Json::value_t::boolean:
      return Value(json.get<bool>());
    case Json::value_t::number_integer:
      return Value(json.get<int64_t>());
    // The parser gives non-negative integers this type, so a plain 5 arrives here and leaves as
    // int64_t; 9223372036854775808, one past the signed maximum, becomes a real.
    case Json::value_t::number_unsigned: {
      // Above the signed range the number would wrap negative; keep its size as a real.
      const auto u = json.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Value(static_cast<double>(u));
      return Value(static_cast<int64_t>(u));
    }
    case Json::value_t::number_float:
      return Value(json.get<double>());
    case Json::value_t::string:
      return Value(json.get<std::string>());
    case Json::value_t::array: {
      List list;
      list.reserve(json.size());
      for (const auto& item : json) list.push_back(to_value(item));
      return Value(std::move(list));
    }
    case Json::value_t::object: {
      Dict dict;
      for (const auto& [key, item] : json.items()) dict.emplace(key, to_value(item));
      return Value(std::move(dict));
    }
    // Null ends up here and becomes the empty Value.
    default:
      return Value();
  }
}

Json from_value(const Value& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, Vec2>) {
          // JSON has no vector type, so reading this back with to_value gives a List of two reals,
          // not a Vec2.
          return Json::array({v.x, v.y});
        } else if constexpr (std::is_same_v<T, List>) {
          // Starts as an explicit array so that an empty List is written as [] and not null.
          Json out = Json::array();
          for (const auto& item : v) out.push_back(from_value(item));
          return out;
        } else if constexpr (std::is_same_v<T, Dict>) {
          Json out = Json::object();
          for (const auto& [key, item] : v) out[key] = from_value(item);
          return out;
        } else {
          return Json(v);
        }
      },
      value.storage());
}

}  // namespace engine::json_io
