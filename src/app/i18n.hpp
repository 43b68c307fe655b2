#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/translation.hpp"
#include "engine/core/value.hpp"

// The program's two languages over the translation service: Portuguese texts are their own
// message ids, English comes from the one table of locales/en. Drawn and composed texts pass
// through `text`; widgets reach the same service through the Gui (construct it with
// `translation()`), whose controls pick up a change of language as soon as they show a text.
// The main node owns one; main thread only.
class I18n final {
 public:
  static constexpr std::array<std::string_view, 2> LOCALES{"en", "pt_BR"};
  static constexpr std::string_view DEFAULT_LOCALE = "en";

  // A text equal to one of LOCALES.
  static bool is_locale(const engine::Value& locale);
  // The locale itself when `is_locale`, else "en".
  static std::string normalize(const engine::Value& locale);

  // Registers both catalogs on the first call, then switches to `normalize` of the locale.
  void set_locale(std::string_view locale);
  // The message in the current language; unchanged when the catalog has no entry. A format
  // string is translated first and filled afterwards.
  std::string text(std::string_view message) const;

  bool installed() const { return installed_; }
  const std::string& locale() const { return translation_.locale(); }
  const engine::Translation& translation() const { return translation_; }
  engine::Translation& translation() { return translation_; }

 private:
  void install();

  engine::Translation translation_;
  bool installed_ = false;
};
