/*
 * Builds both language catalogs from the one English table and sends each lookup to the
 * translation service, with the default replacing any unsupported locale.
 */
#include "app/i18n.hpp"

#include <utility>

#include "locales/en.hpp"

bool I18n::is_locale(const engine::Value& locale) {
  if (!locale.is_string()) return false;
  for (const std::string_view known : LOCALES) {
    if (locale.as_string() == known) return true;
  }
  return false;
}

std::string I18n::normalize(const engine::Value& locale) {
  return is_locale(locale) ? locale.as_string() : std::string(DEFAULT_LOCALE);
}

void I18n::install() {
  engine::Translation::Catalog english;
  engine::Translation::Catalog portuguese;
  for (const auto& [key, english_text] : en::MESSAGES) {
    english.emplace(std::string(key), std::string(english_text));
    portuguese.emplace(std::string(key), std::string(key));
  }
  // The indexes rely on the order of LOCALES, 0 for English and 1 for Portuguese; reordering that
  // array alone would swap the languages.
  translation_.add_catalog(std::string(LOCALES[0]), std::move(english));
  translation_.add_catalog(std::string(LOCALES[1]), std::move(portuguese));
  installed_ = true;
}

void I18n::set_locale(std::string_view locale) {
  if (!installed_) install();
  translation_.set_locale(normalize(engine::Value(locale)));
}

std::string I18n::text(std::string_view message) const { return translation_.translate(message); }
