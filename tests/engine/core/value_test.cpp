/*
 * Tests the dynamic value type and its passage through JSON. Readers return a fallback or an empty
 * value on a type mismatch, so a chain of lookups needs no checks in between. Values convert to
 * JSON, print as sorted text indented with tabs, parse back and convert again. Nesting depth is
 * limited at parsing, ahead of the conversion to values.
 */
#include "engine/core/value.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/json_io.hpp"

namespace {

using engine::Dict;
using engine::List;
using engine::Value;

// Reals are cut toward zero, so -2.7 reads as -2. Other types are not coerced: the text "5" gives
// the fallback 9, and the number 1 reads as false.
TEST(Value, ReadersConvertNumbersAndFallBackOnOtherTypes) {
  EXPECT_EQ(Value(-2.7).as_int(), -2);
  EXPECT_EQ(Value(2.7).as_int(), 2);
  EXPECT_EQ(Value(int64_t{5}).as_real(), 5.0);
  EXPECT_EQ(Value("5").as_int(9), 9);
  EXPECT_EQ(Value().as_string("none"), "none");
  EXPECT_FALSE(Value(1).as_bool());
  EXPECT_TRUE(Value(1).as_list().empty());
}

// Numbers beyond int64_t clamp to the nearest end instead of wrapping, and NaN takes the fallback.
// The first parsed number is 2^64 - 1, about 1.84e19, so it reads whole as a real and clamps to
// 2^63 - 1 as an integer.
TEST(Value, HugeNumbersKeepTheirSign) {
  EXPECT_EQ(Value(1e300).as_int(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Value(-1e300).as_int(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Value(std::nan("")).as_int(7), 7);
  const auto parsed = engine::json_io::parse("[18446744073709551615, 9223372036854775807, -5]");
  ASSERT_TRUE(parsed.has_value());
  const Value list = engine::json_io::to_value(*parsed);
  EXPECT_GT(list.as_list()[0].as_real(), 1.8e19);
  EXPECT_EQ(list.as_list()[0].as_int(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(list.as_list()[1].as_int(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(list.as_list()[2].as_int(), -5);
}

TEST(Value, DictAccessReadsMissingKeysAsNull) {
  Value v(Dict{{"b", 2}, {"a", 1}});
  EXPECT_TRUE(v.has("a"));
  EXPECT_FALSE(v.has("z"));
  EXPECT_TRUE(v["z"].is_null());
  EXPECT_TRUE(Value(3)["a"].is_null());
  // Keys iterate in sorted order: "b" was given first, yet "a" comes first.
  EXPECT_EQ(v.as_dict().begin()->first, "a");
  v.dict()["c"] = List{1, 2};
  EXPECT_EQ(v["c"].as_list().size(), 2u);
}

TEST(JsonIo, RoundTripAndTabbedSortedOutput) {
  const Value v(Dict{{"zeta", List{1, 2.5, true, nullptr}},
                     {"alpha", Dict{{"name", "Roza"}, {"hp", int64_t{730}}}},
                     {"pos", engine::Vec2(1.5f, -2.0f)}});
  const auto json = engine::json_io::from_value(v);
  const std::string text = engine::json_io::dump_tabbed(json);
  // Searching backwards from position 0 can match only at the start, so this asserts a prefix.
  // "alpha" leads although "zeta" was given first.
  EXPECT_EQ(text.rfind("{\n\t\"alpha\": {\n", 0), 0u) << text;
  EXPECT_LT(text.find("\"alpha\""), text.find("\"zeta\""));
  EXPECT_NE(text.find("\n\t\t\"hp\": 730"), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');

  const auto parsed = engine::json_io::parse(text);
  ASSERT_TRUE(parsed.has_value());
  const Value back = engine::json_io::to_value(*parsed);
  EXPECT_EQ(back["alpha"], v["alpha"]);
  EXPECT_EQ(back["zeta"], v["zeta"]);
  // A vector goes out as a pair of numbers and comes back as a list.
  EXPECT_EQ(back["pos"], Value(List{1.5, -2.0}));
}

TEST(JsonIo, MalformedTextGivesNothing) {
  for (const char* text : {"", "{", "{\"a\": }", "[1, 2", "nul"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(engine::json_io::parse(text).has_value());
  }
  EXPECT_FALSE(engine::json_io::read_file("/nonexistent/file.json").has_value());
}

// A damaged file of a few hundred kilobytes of brackets must read as unparseable, not overflow
// the stack when it is converted.
TEST(JsonIo, DeepNestingIsRefusedAndShallowNestingKept) {
  struct Case {
    const char* name;
    int depth;
    bool parses;
  };
  const Case cases[] = {{"shallow", 64, true}, {"deep", 100000, false}, {"very deep", 400000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
      std::string text;
      // At depth 2 the object text is {"k":{"k":1}}, so both bracket kinds nest exactly `depth`
      // levels around the 1.
      for (int i = 0; i < c.depth; ++i) text += open == '[' ? "[" : "{\"k\":";
      text += "1";
      for (int i = 0; i < c.depth; ++i) text += close;
      const auto parsed = engine::json_io::parse(text);
      ASSERT_EQ(parsed.has_value(), c.parses);
      if (!parsed) continue;
      Value v = engine::json_io::to_value(*parsed);
      // The child is copied into a new Value before it is assigned, because it lives inside v and
      // would be destroyed while v is overwritten.
      for (int i = 0; i < c.depth; ++i) v = open == '[' ? Value(v.as_list().front()) : Value(v["k"]);
      EXPECT_EQ(v.as_int(), 1);
    }
  }
}

// The depth check stops at the first bracket past the limit, so ten megabytes of them cost no
// more than a few hundred; brackets inside texts do not count.
TEST(JsonIo, DeepNestingIsRefusedWhereItPassesTheLimit) {
  const std::string flood(10u << 20, '[');
  EXPECT_FALSE(engine::json_io::parse(flood).has_value());
  // MAX_DEPTH brackets at offsets 0 to MAX_DEPTH - 1 are allowed, so the first one too many sits
  // at offset MAX_DEPTH.
  EXPECT_EQ(engine::json_io::too_deep_at(flood), std::optional<size_t>(engine::json_io::MAX_DEPTH));

  const std::string at_limit =
      std::string(engine::json_io::MAX_DEPTH, '[') + std::string(engine::json_io::MAX_DEPTH, ']');
  EXPECT_FALSE(engine::json_io::too_deep_at(at_limit).has_value());
  EXPECT_TRUE(engine::json_io::parse(at_limit).has_value());

  // The escaped quote must not end the text for the depth scan, which would then misjudge what
  // lies inside it. Reading "b" afterwards shows the parser agrees on where the text stops.
  const std::string quoted = R"({"a": ")" + std::string(2000, '[') + R"(\"[{", "b": [1]})";
  EXPECT_FALSE(engine::json_io::too_deep_at(quoted).has_value());
  ASSERT_TRUE(engine::json_io::parse(quoted).has_value());
  EXPECT_EQ((*engine::json_io::parse(quoted))["b"][0], 1);
}

}  // namespace
