/*
 * Checks the markup parser, which turns a string into spans of text, each with an optional RGBA
 * colour. Whatever is not a well-formed known tag has to come through as literal text, and
 * escaping has to survive a round trip through the parser.
 */
#include "engine/gui/markup.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using markup::Span;

TEST(Markup, ParsesColourTagsAndEscapes) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<Span> want;
  };
  // Six colour digits get an opaque alpha, so b6ffc8 becomes 0xb6ffc8ff; eight are taken as they
  // stand. Closing a nested tag brings back the outer colour.
  const Case cases[] = {
      {"plain", "hello", {{"hello", std::nullopt}}},
      {"colour", "[color=#b6ffc8]Treino[/color] ok", {{"Treino", 0xb6ffc8ffu}, {" ok", std::nullopt}}},
      {"alpha", "[color=#11223344]x[/color]", {{"x", 0x11223344u}}},
      {"nested", "[color=#ff0000]a[color=#00ff00]b[/color]c[/color]",
       {{"a", 0xff0000ffu}, {"b", 0x00ff00ffu}, {"c", 0xff0000ffu}}},
      {"escapes", "[lb]b]hi[rb]", {{"[b]hi]", std::nullopt}}},
      {"unknown_tag_literal", "[b]hi[/b]", {{"[b]hi[/b]", std::nullopt}}},
      {"bad_colour_literal", "[color=red]x", {{"[color=red]x", std::nullopt}}},
      {"stray_close_literal", "x[/color]", {{"x[/color]", std::nullopt}}},
      {"unclosed_bracket", "a[b", {{"a[b", std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(markup::parse(c.source), c.want);
  }
}

TEST(Markup, EscapedTextCannotOpenATag) {
  for (std::string text : {"[color=#ff0000]red", "[b]hi", "[lb]", "a]b[c"}) {
    SCOPED_TRACE(text);
    const auto spans = markup::parse(markup::escaped(text));
    // A single uncoloured span equal to the input shows that no part of it was read as a tag.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, text);
    EXPECT_FALSE(spans[0].rgba.has_value());
  }
}

TEST(Markup, UnmatchedBracketsStandAsTheyAreAroundRealTags) {
  // A "[" is literal when another "[" comes before its "]"; the tag after it still counts.
  const auto spans = markup::parse("[[[color=#00ff00]go[/color][[");
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (markup::Span{"[[", std::nullopt}));
  EXPECT_EQ(spans[1], (markup::Span{"go", 0x00FF00FFu}));
  EXPECT_EQ(spans[2], (markup::Span{"[[", std::nullopt}));
  // A parser that recursed or searched to the end for each bracket would overflow or crawl on a
  // run this long.
  const std::string brackets = std::string(20000, '[') + "]" + std::string(20000, '[');
  EXPECT_EQ(markup::plain(brackets), brackets);
}

}  // namespace
