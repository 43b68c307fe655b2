/*
 * Checks that the Portuguese source texts serve as translation keys, with English looked up in
 * en::MESSAGES and Portuguese shown as written. set_locale normalizes its argument, installs the
 * catalogs on first use and notifies listeners, through which widgets change their text. Texts
 * without an entry pass through unchanged.
 */
#include "app/i18n.hpp"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "locales/en.hpp"

namespace {

using engine::Value;

// The match is exact, so "pt-BR" and "EN" are turned down, and so are values that are not text;
// all of these become English.
TEST(I18n, NormalizeAcceptsOnlyTheTwoLocales) {
  const std::pair<Value, const char*> cases[] = {
      {Value("en"), "en"}, {Value("pt_BR"), "pt_BR"}, {Value("de"), "en"}, {Value("pt-BR"), "en"},
      {Value("EN"), "en"}, {Value(""), "en"},         {Value(), "en"},     {Value(1), "en"},
  };
  for (const auto& [locale, want] : cases) EXPECT_EQ(I18n::normalize(locale), want);
  EXPECT_EQ(I18n::LOCALES[0], "en");
  EXPECT_EQ(I18n::LOCALES[1], "pt_BR");
}

TEST(I18n, TranslatesEveryKeyInEnglishAndShowsPortugueseAsWritten) {
  I18n i18n;
  EXPECT_EQ(i18n.text("Retomar"), "Retomar") << "nothing installed yet";
  i18n.set_locale("en");
  for (const auto& [key, english] : en::MESSAGES) EXPECT_EQ(i18n.text(key), english);
  EXPECT_EQ(i18n.text("Davara"), "Davara") << "no entry: unchanged";
  EXPECT_EQ(i18n.text("Configuration (ESC / P)"), "Configuration (ESC / P)");
  i18n.set_locale("pt_BR");
  for (const auto& [key, english] : en::MESSAGES) EXPECT_EQ(i18n.text(key), key);
  i18n.set_locale("fr");
  EXPECT_EQ(i18n.locale(), "en");
  EXPECT_EQ(i18n.text("QUEDA!"), "BUNGE!");
}

TEST(I18n, CatalogsAreRegisteredOnceHoweverOftenTheLanguageChanges) {
  I18n i18n;
  EXPECT_FALSE(i18n.installed());
  int notices = 0;
  i18n.translation().add_listener([&notices] { ++notices; });
  i18n.set_locale("pt_BR");
  ASSERT_TRUE(i18n.installed());
  // Counted after the first install, so that its own notices stay out of the sum below.
  const int after_install = notices;
  for (int i = 0; i < 5; ++i) {
    i18n.set_locale("en");
    i18n.set_locale("pt_BR");
    i18n.set_locale("pt_BR");
  }
  // Five rounds with two real switches each make 10; the repeated pt_BR in each round is silent.
  EXPECT_EQ(notices, after_install + 10) << "one notice per real switch, none from re-registering";
  EXPECT_EQ(i18n.translation().locales(), (std::vector<std::string>{"en", "pt_BR"}));
}

TEST(I18n, AFormatStringIsTranslatedThenFilled) {
  I18n i18n;
  i18n.set_locale("en");
  const std::string format = i18n.text("Nível %d · %d pontos restantes");
  char buffer[128];
  // The placeholders are part of the key, so the lookup has to come before the numbers are filled
  // in.
  std::snprintf(buffer, sizeof buffer, format.c_str(), 6, 40);
  EXPECT_STREQ(buffer, "Level 6 · 40 points remaining");
  const std::string weather = i18n.text("Clima: ") + i18n.text("todos (Orvath)");
  EXPECT_EQ(weather, "Weather: all (Orvath)");
}

TEST(I18n, WidgetTextsSwitchAtOnce) {
  I18n i18n;
  i18n.set_locale("en");
  engine::Gui gui(&i18n.translation());
  auto& label = gui.add_child<engine::Label>("Configurações");
  auto& nickname = gui.add_child<engine::Label>();
  // A player's name is not a key; with translation off it stays as typed in both languages.
  nickname.set_auto_translate(false);
  nickname.set_text("Piloto");
  EXPECT_EQ(label.shown_text(), "Settings");
  EXPECT_EQ(nickname.shown_text(), "Piloto");
  i18n.set_locale("pt_BR");
  EXPECT_EQ(label.shown_text(), "Configurações") << "before any frame has run";
  i18n.set_locale("en");
  EXPECT_EQ(label.shown_text(), "Settings");
  EXPECT_EQ(nickname.shown_text(), "Piloto");
}

}  // namespace
