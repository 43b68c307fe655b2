#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/value.hpp"
#include "engine/render/texture_cache.hpp"
#include "screens/avatar_catalog.hpp"
#include "temp_dir.hpp"

// A throw-away package folder holding avatar catalogs, named through the package variable for
// the lifetime of the object (the previous value comes back afterwards). A test may rewrite a
// picture at a path read before (or make the folder again), so every write drops the pictures the
// loading cache retained.
class FixturePackage {
 public:
  explicit FixturePackage(std::string_view prefix) : root_(unique_temp_dir(prefix)) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    if (const char* old = std::getenv(engine::files::PACKAGE_DIR_ENV)) previous_ = old;
    setenv(engine::files::PACKAGE_DIR_ENV, root_.c_str(), 1);
  }
  ~FixturePackage() {
    if (previous_) {
      setenv(engine::files::PACKAGE_DIR_ENV, previous_->c_str(), 1);
    } else {
      unsetenv(engine::files::PACKAGE_DIR_ENV);
    }
    std::filesystem::remove_all(root_);
  }
  FixturePackage(const FixturePackage&) = delete;
  FixturePackage& operator=(const FixturePackage&) = delete;

  const std::filesystem::path& root() const { return root_; }
  void write(std::string_view relative, std::string_view text) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    engine::files::write_atomic(path, text);
    engine::TextureCache::shared().drop_retained();
  }
  void write_legacy(std::string_view json) const { write("quorvelle/avatars/catalog.json", json); }
  void write_kvd(std::string_view json) const { write("kvd/avatars/catalog.json", json); }

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_;
};

inline engine::List json_rows(std::string_view json) {
  return engine::json_io::to_value(*engine::json_io::parse(json)).as_list();
}

// Legacy rows: male and female heads and bodies of id 0, a both-gender flag of id 0 and no
// glasses of id 0, so the glasses slot of both default sets is empty; some pieces for sale.
inline constexpr std::string_view LEGACY_ROWS = R"([
  {"key": "0:0:0", "gender": 0, "category": 0, "id": 0, "name": "Cap", "bonuses": [0,0,0,0,0,0,0,0]},
  {"key": "1:0:0", "gender": 1, "category": 0, "id": 0, "name": "Bun"},
  {"key": "0:1:0", "gender": 0, "category": 1, "id": 0, "name": "Suit", "bonuses": [1,2,3,4,5,6,7,8]},
  {"key": "1:1:0", "gender": 1, "category": 1, "id": 0, "name": "Dress"},
  {"key": "2:3:0", "gender": 2, "category": 3, "id": 0, "name": "Plain flag"},
  {"key": "0:0:1", "gender": 0, "category": 0, "id": 1, "name": "Helmet", "gold_price": 100, "cash_price": 7.9,
   "bonuses": [2, -1.9, 0, 0, 0, 0, 0, 10]},
  {"key": "1:0:1", "gender": 1, "category": 0, "id": 1, "name": "Tiara", "gold_price": 50},
  {"key": "0:2:1", "gender": 0, "category": 2, "id": 1, "name": "Goggles", "gold_price": 0, "cash_price": 10,
   "bonuses": [0, 0, 1, 0, 0, 0, 0, 0]},
  {"key": "0:2:5", "gender": 0, "category": 0, "id": 5, "name": "Head filed as glasses", "gold_price": 5},
  {"key": "2:3:1", "gender": 2, "category": 3, "id": 1, "name": "Gold flag", "gold_price": 1000000000},
  {"key": "2:2:0", "gender": 2, "category": 2, "id": 0, "name": "Old glasses"},
  {"key": "0:1:3", "gender": 0, "category": 1, "id": 3, "name": "Old coat", "bonuses": [1, 1, 1, 1, 1, 1, 1]}
])";

// A converted catalog: defaults of both genders in every category, an offline piece, pieces
// for sale and pieces that are neither.
inline constexpr std::string_view KVD_CATALOG = R"({"version": 1, "records": [
  {"key": "kvd:0:0:0", "gender": 0, "category": 0, "id": 0, "source": "kvd", "layers": [{"atlas": "a.png"}],
   "art_available": true},
  {"key": "kvd:1:0:0", "gender": 1, "category": 0, "id": 0, "source": "kvd"},
  {"key": "kvd:0:1:0", "gender": 0, "category": 1, "id": 0, "source": "kvd"},
  {"key": "kvd:1:1:0", "gender": 1, "category": 1, "id": 0, "source": "kvd"},
  {"key": "kvd:0:2:0", "gender": 0, "category": 2, "id": 0, "source": "kvd"},
  {"key": "kvd:1:2:0", "gender": 1, "category": 2, "id": 0, "source": "kvd"},
  {"key": "kvd:0:2:2", "gender": 0, "category": 2, "id": 2, "source": "kvd", "buyable": true, "art_available": true,
   "gold_price": 40, "bonuses": [0, 0, 0, 0, 0, 0, 3, 0]},
  {"key": "kvd:2:3:0", "gender": 2, "category": 3, "id": 0, "source": "kvd"},
  {"key": "kvd:0:1:3", "gender": 0, "category": 1, "id": 3, "source": "kvd"},
  {"key": "kvd:0:0:5", "gender": 0, "category": 0, "id": 5, "source": "kvd", "art_available": true,
   "layers": [{"atlas": "kvd/avatars/head5.png"}]},
  {"key": "kvd:1:0:6", "gender": 1, "category": 0, "id": 6, "source": "kvd", "buyable": true, "art_available": true,
   "gold_price": 100, "layers": [{"atlas": "kvd/avatars/head6.png"}]},
  {"key": "kvd:0:0:7", "gender": 0, "category": 0, "id": 7, "source": "kvd", "art_available": true, "layers": []},
  {"key": "kvd:0:0:8", "gender": 0, "category": 0, "id": 8, "source": "kvd", "buyable": true, "art_available": false,
   "gold_price": 10}
]})";

// A converted catalog for the shop's actions: the free defaults of both genders, and pieces of
// every gender and category with both prices, one price or none.
inline constexpr std::string_view SHOP_CATALOG = R"({"version": 1, "records": [
  {"key": "kvd:0:0:0", "gender": 0, "category": 0, "id": 0, "source": "kvd", "name": "Cap"},
  {"key": "kvd:1:0:0", "gender": 1, "category": 0, "id": 0, "source": "kvd", "name": "Bun"},
  {"key": "kvd:0:1:0", "gender": 0, "category": 1, "id": 0, "source": "kvd", "name": "Suit"},
  {"key": "kvd:1:1:0", "gender": 1, "category": 1, "id": 0, "source": "kvd", "name": "Dress"},
  {"key": "kvd:0:2:0", "gender": 0, "category": 2, "id": 0, "source": "kvd", "name": "Lenses"},
  {"key": "kvd:1:2:0", "gender": 1, "category": 2, "id": 0, "source": "kvd", "name": "Shades"},
  {"key": "kvd:2:3:0", "gender": 2, "category": 3, "id": 0, "source": "kvd", "name": "Plain flag"},
  {"key": "kvd:0:0:1", "gender": 0, "category": 0, "id": 1, "source": "kvd", "name": "Helmet", "buyable": true,
   "art_available": true, "gold_price": 1500, "cash_price": 70, "bonuses": [2, 0, 0, 0, -1, 0, 0, 10]},
  {"key": "kvd:1:0:2", "gender": 1, "category": 0, "id": 2, "source": "kvd", "name": "Tiara", "buyable": true,
   "art_available": true, "gold_price": 50},
  {"key": "kvd:2:0:3", "gender": 2, "category": 0, "id": 3, "source": "kvd", "name": "Hood", "buyable": true,
   "art_available": true, "cash_price": 9},
  {"key": "kvd:1:1:4", "gender": 1, "category": 1, "id": 4, "source": "kvd", "name": "Gown", "buyable": true,
   "art_available": true, "gold_price": 300, "cash_price": 20, "bonuses": [0, 5, 3, 0, 0, 0, 0, 0]},
  {"key": "kvd:0:1:5", "gender": 0, "category": 1, "id": 5, "source": "kvd", "name": "Coat", "buyable": true,
   "art_available": true, "gold_price": 80},
  {"key": "kvd:0:2:6", "gender": 0, "category": 2, "id": 6, "source": "kvd", "name": "Monocle",
   "art_available": true},
  {"key": "kvd:1:2:7", "gender": 1, "category": 2, "id": 7, "source": "kvd", "name": "Visor", "buyable": true,
   "art_available": true, "cash_price": 12},
  {"key": "kvd:2:3:8", "gender": 2, "category": 3, "id": 8, "source": "kvd", "name": "Star flag", "buyable": true,
   "art_available": true, "gold_price": 25},
  {"key": "kvd:0:3:9", "gender": 0, "category": 3, "id": 9, "source": "kvd", "name": "Priceless flag",
   "buyable": true, "art_available": true}
]})";

// The shop catalog as the profile reads it, from a package folder that lives only meanwhile.
inline AvatarCatalog shop_fixture_catalog() {
  FixturePackage package("skv-shop-catalog");
  package.write_legacy("[]");
  package.write_kvd(SHOP_CATALOG);
  return AvatarCatalog();
}
