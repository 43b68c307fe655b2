// The high-resolution avatar catalogs are accepted or refused whole.
#include "screens/avatar_hd.hpp"

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "screens/avatar_art.hpp"
#include "screens/avatar_kvd_hd.hpp"

namespace {

// The name labels a row in failure traces, and accepted is the verdict expected for its json.
struct CatalogCase {
  const char* name;
  const char* json;
  bool accepted;
};

TEST(AvatarHd, CatalogsAreAcceptedOnlyWithVersionOneAndObjectMembers) {
  // Each refused row departs from the valid one in one respect, so a wrong verdict points at the
  // rule that broke.
  const CatalogCase legacy_cases[] = {
      {"valid", R"({"version": 1, "pieces": {}, "sheets": {}})", true},
      {"version 2", R"({"version": 2, "pieces": {}, "sheets": {}})", false},
      {"version as text", R"({"version": "1", "pieces": {}, "sheets": {}})", false},
      {"pieces as a list", R"({"version": 1, "pieces": [], "sheets": {}})", false},
      {"no sheets", R"({"version": 1, "pieces": {}})", false},
      {"not an object", R"([1])", false},
      {"not JSON", "{", false},
  };
  // This catalog needs three object members: sheets, layers and portraits. The 1.5 row guards
  // against a version that is cut to a whole number before it is compared with 1.
  const CatalogCase kvd_cases[] = {
      {"valid", R"({"version": 1, "sheets": {}, "layers": {}, "portraits": {}})", true},
      {"no portraits", R"({"version": 1, "sheets": {}, "layers": {}})", false},
      {"layers as text", R"({"version": 1, "sheets": {}, "layers": "x", "portraits": {}})", false},
      {"version 1.5", R"({"version": 1.5, "sheets": {}, "layers": {}, "portraits": {}})", false},
  };
  const FixturePackage package("skv-avatar-hd");
  // Both checks have to run before the first write below, while the package folder holds no
  // catalog at all.
  EXPECT_FALSE(AvatarHd().accepted()) << "no catalog";
  EXPECT_FALSE(AvatarKvdHd().accepted()) << "no catalog";
  for (const CatalogCase& c : legacy_cases) {
    SCOPED_TRACE(c.name);
    package.write(AvatarHd::CATALOG_FILE, c.json);
    // A new AvatarHd is built after each write, so the verdict belongs to this row's text and not
    // to an earlier one.
    EXPECT_EQ(AvatarHd().accepted(), c.accepted);
  }
  for (const CatalogCase& c : kvd_cases) {
    SCOPED_TRACE(c.name);
    package.write(AvatarKvdHd::CATALOG_FILE, c.json);
    EXPECT_EQ(AvatarKvdHd().accepted(), c.accepted);
  }
}

}  // namespace
