/*
 * Covers catalog lookup by locale and the notices sent when translations change. A shared builder
 * supplies an English and a Brazilian Portuguese catalog, and each test adds others as needed.
 * Listeners and the revision counter move together: both react only to a change that can alter a
 * lookup in the current locale.
 */
#include "engine/core/translation.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

Translation with_two_catalogs() {
  Translation t;
  t.add_catalog("en", {{"Retomar", "Resume"}, {"Itens (%d/6)", "Items (%d/6)"}, {"", "header"}});
  t.add_catalog("pt_BR", {{"Retomar", "Retomar"}, {"Itens (%d/6)", "Itens (%d/6)"}});
  return t;
}

struct LookupCase {
  const char* locale;
  const char* id;
  const char* want;
};

TEST(Translation, LooksUpInTheCurrentLocaleAndFallsBackToTheId) {
  Translation t = with_two_catalogs();
  t.add_catalog("es", {{"Retomar", "Reanudar"}});
  const LookupCase cases[] = {
      {"en", "Retomar", "Resume"},
      {"en", "Itens (%d/6)", "Items (%d/6)"},
      {"en", "Piloto Zé", "Piloto Zé"},   // no entry: unchanged
      {"pt_BR", "Retomar", "Retomar"},
      {"pt_BR", "QUEDA!", "QUEDA!"},
      {"es_AR", "Retomar", "Reanudar"},   // the language's catalog serves the region
      {"de", "Retomar", "Retomar"},       // no catalog at all
      {"en", "", "header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.id);
    t.set_locale(c.locale);
    EXPECT_EQ(t.translate(c.id), c.want);
  }
  // Locales are listed in the order they were added, not sorted. Selecting es_AR or de above added
  // nothing to the list.
  EXPECT_EQ(t.locales(), (std::vector<std::string>{"en", "pt_BR", "es"}));
  EXPECT_TRUE(t.has_catalog("pt_BR"));
  // has_catalog matches the exact name: pt_BR does not answer for pt, although a lookup in es_AR
  // does fall back to es.
  EXPECT_FALSE(t.has_catalog("pt"));
}

// Two effective changes raise the revision to start + 2. The third comes after the listener is
// gone and still counts, so code that polls the revision needs no listener.
TEST(Translation, ChangeNoticeOnlyWhenTranslationsCanChange) {
  Translation t = with_two_catalogs();
  EXPECT_EQ(t.locale(), "en");
  int notices = 0;
  const int id = t.add_listener([&] { ++notices; });
  const uint64_t start = t.revision();

  t.set_locale("en");  // same locale
  t.add_catalog("fr", {{"Retomar", "Reprendre"}});  // not the current one
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(t.revision(), start);

  t.set_locale("pt_BR");
  EXPECT_EQ(notices, 1);
  t.add_catalog("pt_BR", {{"Retomar", "Continuar"}});  // replaced while current
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(t.translate("Retomar"), "Continuar");
  t.add_catalog("pt", {{"Retomar", "X"}});  // hidden by the exact catalog
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(t.revision(), start + 2);

  t.remove_listener(id);
  t.set_locale("en");
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(t.revision(), start + 3);
  EXPECT_EQ(t.locales().size(), 4u);  // a replaced catalog keeps its place
}

// The first listener removes the second and then frees the string the second one reads, so calling
// it later in the same round would read freed memory. The third removes itself while running. The
// first round therefore logs "ac", and the next adds only "a".
TEST(Translation, AListenerRemovedDuringAChangeIsNotCalledAfterwards) {
  Translation t = with_two_catalogs();
  std::string log;
  auto view = std::make_unique<std::string>("b");
  int second = 0;
  t.add_listener([&] {
    log += "a";
    t.remove_listener(second);
    view.reset();
  });
  second = t.add_listener([&log, state = view.get()] { log += *state; });
  int self = 0;
  self = t.add_listener([&] {
    log += "c";
    t.remove_listener(self);
  });
  t.set_locale("pt_BR");
  EXPECT_EQ(log, "ac");
  t.set_locale("en");
  EXPECT_EQ(log, "aca");
}

}  // namespace
}  // namespace engine
