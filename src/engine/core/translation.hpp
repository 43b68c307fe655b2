#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Message catalogs per locale and the current locale: the service through which drawn texts
// and control texts are translated. A message id is the text itself; one without a translation
// comes back unchanged. Pure; main thread only.
class Translation final {
 public:
  // Message id to translated text.
  using Catalog = std::map<std::string, std::string, std::less<>>;

  // Registers the catalog of a locale ("en", "pt_BR"), replacing an earlier one.
  void add_catalog(std::string locale, Catalog messages);
  bool has_catalog(std::string_view locale) const;
  // Locales with a catalog, in the order first registered.
  const std::vector<std::string>& locales() const { return order_; }

  void set_locale(std::string locale);
  const std::string& locale() const { return locale_; }

  // The catalog of the current locale, else of its language ("pt" for "pt_BR"); the id itself
  // when that catalog lacks it or there is none.
  std::string translate(std::string_view id) const;

  // Grows on every change that can alter a translation: a new locale, or a new catalog for it.
  uint64_t revision() const { return revision_; }
  // Called after each such change; the id removes one.
  int add_listener(std::function<void()> listener);
  void remove_listener(int id);

 private:
  const Catalog* current_catalog() const;
  bool affects_current(std::string_view locale) const;
  void changed();

  std::map<std::string, Catalog, std::less<>> catalogs_;
  std::vector<std::string> order_;
  std::string locale_ = "en";
  uint64_t revision_ = 0;
  int next_listener_ = 1;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace engine
