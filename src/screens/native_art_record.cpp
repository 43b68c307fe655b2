/*
 * Compares catalog values recursively and reads typed fields out of a record's open dictionary.
 * same_value and the two list and dictionary helpers call each other, so nested values follow the
 * same number rule at every depth. The readers look keys up through operator[], and give a
 * fallback or nothing when the type is wrong.
 */
#include "screens/native_art_record.hpp"

namespace {

bool same_list(const engine::List& a, const engine::List& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!same_value(a[i], b[i])) return false;
  }
  return true;
}

// Walks both dictionaries in step, comparing entries at equal positions; the size check first
// keeps ib from passing the end.
bool same_dict(const engine::Dict& a, const engine::Dict& b) {
  if (a.size() != b.size()) return false;
  auto ib = b.begin();
  for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || !same_value(ia->second, ib->second)) return false;
  }
  return true;
}

}  // namespace

bool same_value(const engine::Value& a, const engine::Value& b) {
  if (a.is_number() && b.is_number()) {
    // Integers compare as integers, since large neighbours could merge once converted to real.
    if (a.is_int() && b.is_int()) return a.as_int() == b.as_int();
    return a.as_real() == b.as_real();
  }
  if (a.is_list() && b.is_list()) return same_list(a.as_list(), b.as_list());
  if (a.is_dict() && b.is_dict()) return same_dict(a.as_dict(), b.as_dict());
  return a == b;
}

std::optional<NativeArtRecord> NativeArtRecord::from_value(const engine::Value& value) {
  if (!value.is_dict()) return std::nullopt;
  return NativeArtRecord{value.as_dict()};
}

std::string NativeArtRecord::file() const {
  const engine::Value& v = (*this)["file"];
  return v.is_string() ? v.as_string() : std::string();
}

const engine::Value& NativeArtRecord::operator[](std::string_view key) const {
  // Static because a reference to it is returned and must outlive the call.
  static const engine::Value none;
  const auto it = fields.find(key);
  return it == fields.end() ? none : it->second;
}

std::optional<engine::Vec2> NativeArtRecord::pair(std::string_view key) const {
  const engine::Value& v = (*this)[key];
  // Any misfit rejects the whole pair: [64, "48"] gives nothing, not a half-read size.
  if (!v.is_list() || v.as_list().size() != 2) return std::nullopt;
  const engine::List& l = v.as_list();
  if (!l[0].is_number() || !l[1].is_number()) return std::nullopt;
  return engine::Vec2(static_cast<float>(l[0].as_real()), static_cast<float>(l[1].as_real()));
}

int64_t NativeArtRecord::frames(int64_t fallback) const {
  const engine::Value& v = (*this)["frames"];
  return v.is_number() ? v.as_int(fallback) : fallback;
}

bool NativeArtRecord::operator==(const NativeArtRecord& other) const { return same_dict(fields, other.fields); }
