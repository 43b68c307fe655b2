/*
 * Checks the layer that keeps records as JSON files: read_dict yields a dictionary or nothing,
 * write_atomic replaces the target whole or leaves it alone, and read_int draws a bounded number
 * out of a record that was read. The file tests work in a scratch folder, and injected write
 * faults stand in for a failing disk.
 */
#include "app/json_store.hpp"

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "scratch_dir_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Dict;
using engine::List;
using engine::Value;
using engine::files::WriteFault;

class JsonStore : public ScratchDirTest {
 protected:
  JsonStore() : ScratchDirTest("json-store-test") {}
};

TEST_F(JsonStore, ReadsOnlyObjects) {
  const fs::path file = dir_ / "a.json";
  EXPECT_FALSE(json_store::read_dict(file)) << "missing";
  EXPECT_FALSE(json_store::read_dict(dir_)) << "a folder";
  // Valid JSON is not enough: a list, a number, null or a string is refused at the top level, as
  // is text after a complete object.
  for (const char* text : {"", "{", "[1]", "3", "null", "\"x\"", "{\"a\": 1} trailing"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(engine::files::write_atomic(file, text));
    EXPECT_FALSE(json_store::read_dict(file));
  }
  ASSERT_TRUE(engine::files::write_atomic(file, R"({"b": [1, 2.5], "a": {"c": true}})"));
  const auto dict = json_store::read_dict(file);
  ASSERT_TRUE(dict);
  EXPECT_EQ(Value(*dict)["b"], Value(List{1, 2.5}));
  EXPECT_EQ(Value(*dict)["a"]["c"], Value(true));
}

TEST_F(JsonStore, WritesSortedKeysWithTabsAndReadsThemBack) {
  // The folder "sub" does not exist yet, so the write has to create it.
  const fs::path file = dir_ / "sub" / "profile.json";
  const Dict record{{"zeta", 1}, {"alpha", Dict{{"y", List{"a"}}, {"x", false}}}};
  ASSERT_TRUE(json_store::write_atomic(file, record));
  EXPECT_EQ(engine::files::read(file),
            "{\n\t\"alpha\": {\n\t\t\"x\": false,\n\t\t\"y\": [\n\t\t\t\"a\"\n\t\t]\n\t},\n\t\"zeta\": 1\n}\n");
  EXPECT_EQ(json_store::read_dict(file), record);
}

TEST_F(JsonStore, AFailedWriteLeavesTheTargetsBytesAndNoTemporary) {
  const fs::path file = dir_ / "profile.json";
  ASSERT_TRUE(json_store::write_atomic(file, Dict{{"kept", 1}}));
  const auto before = engine::files::read(file);
  for (const WriteFault fault : {WriteFault::open, WriteFault::write, WriteFault::rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // Armed again before each write, so that opening, writing and renaming are each made to fail
    // once.
    engine::files::inject_write_fault(fault);
    EXPECT_FALSE(json_store::write_atomic(file, Dict{{"lost", 2}}));
    EXPECT_EQ(engine::files::read(file), before);
    EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
  }
}

TEST(JsonStoreNumbers, ReadIntTruncatesAndClampsRealsBeforeConverting) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  // As a double this rounds up to 2^63, one past the largest int64_t. Converting first and
  // clamping later would be undefined, so the bound has to be returned as an integer.
  constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    Value value;
    int64_t low, high, want;
  };
  const Case cases[] = {
      {"inside", Value(42), 0, 100, 42},
      {"truncated", Value(99.9), 0, 100, 99},
      {"negative truncated toward zero", Value(-0.9), -5, 5, 0},
      {"above", Value(150), 0, 100, 100},
      {"below", Value(-5), 0, 100, 0},
      {"1e300", Value(1e300), 0, 1'000'000'000, 1'000'000'000},
      {"-1e300", Value(-1e300), 0, 100, 0},
      {"infinity", Value(INF), 0, 100, 100},
      {"minus infinity", Value(-INF), -4, 20, -4},
      {"infinity up to the 64-bit end", Value(INF), 0, MAX, MAX},
      {"nan", Value(std::numeric_limits<double>::quiet_NaN()), 0, 100, 7},
      {"text", Value("50"), 0, 100, 7},
      {"boolean", Value(true), 0, 100, 7},
      {"null", Value(), 0, 100, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Dict record{{"k", c.value}};
    // The fallback 7 is not expected by any row with a usable number, so a 7 always means that the
    // value was refused: not a number, or no number at all.
    EXPECT_EQ(json_store::read_int(record, "k", c.low, c.high, 7), c.want);
  }
  EXPECT_EQ(json_store::read_int(Dict{}, "k", 0, 100, 7), 7) << "missing";
  EXPECT_TRUE(json_store::is_number(Value(1)));
  EXPECT_TRUE(json_store::is_number(Value(0.5)));
  EXPECT_FALSE(json_store::is_number(Value(true)));
  EXPECT_FALSE(json_store::is_number(Value("1")));
}

}  // namespace
