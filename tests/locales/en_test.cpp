/*
 * Checks the message table as plain data, without running any screen. One pass over the pairs
 * holds each translation to the format of its key and both texts to valid UTF-8, while the other
 * pins chosen pairs and positions. The size and the indices are fixed numbers, so adding, removing
 * or moving a message means updating them here.
 */
#include "locales/en.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/utf8.hpp"

namespace {

// The printf placeholders and line breaks of a text, in order.
std::string skeleton(std::string_view text) {
  // "%s: peso %d\nEspelho: %d" gives "%s %d \n %d ", with the line break spelled out as two
  // characters. Only the character after the percent sign is kept, and it is then skipped, so the
  // second half of "%%" does not start a new placeholder.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      out += "\\n ";
    } else if (text[i] == '%' && i + 1 < text.size()) {
      out += text.substr(i, 2);
      out += ' ';
      ++i;
    }
  }
  return out;
}

bool is_valid_utf8(std::string_view text) {
  for (const auto& point : engine::utf8::code_points(text)) {
    // A genuine U+FFFD takes three bytes in UTF-8, so the length test lets one written in the text
    // pass.
    if (point.code == engine::utf8::REPLACEMENT && point.length == 1) return false;
  }
  return true;
}

TEST(EnglishTable, KeysAreUniqueAndEveryTextKeepsItsPlaceholdersAndLineBreaks) {
  std::set<std::string_view> keys;
  for (const auto& [key, english] : en::MESSAGES) {
    SCOPED_TRACE(std::string(key));
    EXPECT_TRUE(keys.insert(key).second) << "duplicate key";
    EXPECT_FALSE(key.empty());
    EXPECT_FALSE(english.empty());
    // Order counts as well as number: printf takes its arguments by position, so a translation
    // that swaps %s and %d would read the wrong ones.
    EXPECT_EQ(skeleton(english), skeleton(key));
    EXPECT_TRUE(is_valid_utf8(key));
    EXPECT_TRUE(is_valid_utf8(english));
  }
  // Duplicates collapse in the set, so this counts distinct keys.
  EXPECT_EQ(keys.size(), 200u);
}

TEST(EnglishTable, StartsAndEndsInTableOrderWithTheGivenTexts) {
  EXPECT_EQ(en::MESSAGES.front(), en::Message("Retomar", "Resume"));
  EXPECT_EQ(en::MESSAGES.back(), en::Message("CPU · %s", "CPU · %s"));
  const en::Message given[] = {
      {"TREINO OFFLINE\n/   ", "OFFLINE TRAINING\n/   "},
      {"%s: peso %d\nEspelho: %d · Aleatório: %d", "%s: weight %d\nMirror: %d · Random: %d"},
      {"QUEDA!", "BUNGE!"},
      {"Qualidade 3D não se aplica a este renderizador; fixa em Normal", "3D quality does not apply; fixed to Normal"},
      {"ESC  /  P                 Menu clássico (OK confirma, X cancela)",
       "ESC  /  P                 Battle menu (OK saves, X cancels)"},
  };
  for (const auto& message : given) {
    SCOPED_TRACE(std::string(message.first));
    // Compares whole pairs, so both the key and its translation must match to the byte, spaces
    // included.
    EXPECT_NE(std::find(en::MESSAGES.begin(), en::MESSAGES.end(), message), en::MESSAGES.end());
  }
  // The 3D quality tooltip stands between "MP3; MIDI ainda não portado" and "Força".
  EXPECT_EQ(en::MESSAGES[141].first, "MP3; MIDI ainda não portado");
  // Checked by position, so a message inserted anywhere earlier in the table shifts these three.
  EXPECT_EQ(en::MESSAGES[142].second, "3D quality does not apply; fixed to Normal");
  EXPECT_EQ(en::MESSAGES[143].first, "Força");
}

}  // namespace
