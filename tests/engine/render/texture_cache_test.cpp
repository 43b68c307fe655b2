/*
 * Exercises the texture cache on PNG files written to a temporary directory. Textures are shared
 * by path and filter while held; once let go they are retained within a byte budget, from which a
 * later load revives the same texture, and the least recently let go is evicted first. The tests
 * tell reviving from decoding by comparing texture ids, and use Texture::find to see whether an id
 * still belongs to a living texture. The last tests turn to pixels that are decoded on first use,
 * let go, or decoded ahead through a prefetch.
 */
#include "engine/render/texture_cache.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/image.hpp"
#include "engine/render/picture_prefetch.hpp"
#include "engine/render/texture.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The bytes of the fixture's small pictures.
constexpr size_t SMALL = 64;

// Pictures of 4 x 4 pixels (SMALL bytes) named a to d, and "big" of 8 x 8 (256 bytes).
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = unique_temp_dir("texture-cache");
    fs::create_directories(dir_);
    for (const char* name : {"a", "b", "c", "d"}) ASSERT_TRUE(Image(4, 4).save_png(file(name)));
    ASSERT_TRUE(Image(8, 8).save_png(file("big")));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name) const { return dir_ / (name + ".png"); }

  fs::path dir_;
};

TEST_F(TextureCacheTest, APathIsSharedPerFilterWhileHeld) {
  TextureCache cache(0);
  auto nearest = cache.load(file("a"));
  // Another spelling of the same path, which has to reach the same texture.
  auto again = cache.load(dir_ / "." / "a.png");
  auto linear = cache.load(file("a"), TextureFilter::linear);
  auto linear_again = cache.load(file("a"), TextureFilter::linear);
  ASSERT_TRUE(nearest && linear);
  EXPECT_EQ(nearest, again);
  EXPECT_EQ(linear, linear_again);
  EXPECT_NE(nearest, linear);
  EXPECT_EQ(nearest->filter(), TextureFilter::nearest);
  EXPECT_EQ(linear->filter(), TextureFilter::linear);
  EXPECT_EQ(cache.live_count(), 2u);
  // 128 bytes: each filter has a texture of its own, though both come from one file.
  EXPECT_EQ(cache.live_bytes(), 2 * SMALL);
  const uint64_t freed = linear->id();
  linear.reset();
  // Both handles must go, since either one alone would keep the shared texture alive.
  linear_again.reset();
  // With no budget a let-go texture is freed at once and the next load decodes again.
  EXPECT_EQ(Texture::find(freed), nullptr);
  EXPECT_EQ(cache.live_count(), 1u);
  EXPECT_EQ(cache.retained_count(), 0u);
  EXPECT_NE(cache.load(file("a"), TextureFilter::linear)->id(), freed);
}

// A sequence of loads ("+a", held) and let-goes ("-a") under a budget, and the pictures a later
// load finds again (revived, the same texture) rather than decoding anew.
struct RetentionCase {
  const char* name;
  size_t budget;
  // A sign followed by a file name without its extension, so "+big" loads big.png.
  std::vector<std::string> steps;
  // Listed in name order, not in the order of letting go, because the test collects them from a
  // std::map.
  std::vector<std::string> kept;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the case.
void PrintTo(const RetentionCase& c, std::ostream* out) { *out << c.name; }

class TextureCacheRetention : public TextureCacheTest, public ::testing::WithParamInterface<RetentionCase> {};

TEST_P(TextureCacheRetention, KeepsTheMostRecentlyLetGoWithinItsBudget) {
  const RetentionCase& c = GetParam();
  TextureCache cache(c.budget);
  std::map<std::string, std::shared_ptr<const Texture>> held;
  std::map<std::string, uint64_t> last_id;
  for (const std::string& step : c.steps) {
    const std::string name = step.substr(1);
    if (step[0] == '+') {
      held[name] = cache.load(file(name));
      ASSERT_TRUE(held[name]) << step;
      // Overwritten by each load, so a name loaded twice is judged by its latest texture.
      last_id[name] = held[name]->id();
    } else {
      // Drops the only handle the test has on this texture, which is what lets it go.
      held.erase(name);
    }
  }
  EXPECT_LE(cache.retained_bytes(), c.budget);
  EXPECT_EQ(cache.retained_count(), c.kept.size());
  // Counting in SMALL works because "big" takes 256 bytes and no budget here exceeds 128, so it
  // cannot be among the kept.
  EXPECT_EQ(cache.retained_bytes(), c.kept.size() * SMALL);
  std::vector<std::string> kept;
  std::vector<std::shared_ptr<const Texture>> probes;  // held, so probing evicts nothing
  for (const auto& [name, id] : last_id) {
    // A picture still held is found in any case and tells nothing about retention.
    if (held.contains(name)) continue;
    const bool alive = Texture::find(id) != nullptr;
    const bool revived = probes.emplace_back(cache.load(file(name)))->id() == id;
    EXPECT_EQ(alive, revived) << name << ": a texture not kept is freed";
    if (revived) kept.push_back(name);
  }
  EXPECT_EQ(kept, c.kept);
}

// Take ARevivedPictureCountsFromItsNewLetGo, with room for two. After "-a" and "-b", a is revived
// and let go again, which makes b the oldest; letting c go would bring the total to 192 bytes,
// over the 128 allowed, so b is evicted and a and c stay. The lambda turns each case name into
// part of a test name, so the names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TextureCache, TextureCacheRetention,
    ::testing::Values(
        RetentionCase{"AllKeptWithinTheBudget", 2 * SMALL, {"+a", "+b", "-a", "-b"}, {"a", "b"}},
        RetentionCase{"LeastRecentlyLetGoEvictedFirst", 2 * SMALL,
                      {"+a", "+b", "+c", "-b", "-a", "-c"}, {"a", "c"}},
        RetentionCase{"ARevivedPictureCountsFromItsNewLetGo", 2 * SMALL,
                      {"+a", "+b", "-a", "-b", "+a", "-a", "+c", "-c"}, {"a", "c"}},
        RetentionCase{"HeldPicturesDoNotCountAgainstTheBudget", SMALL,
                      {"+a", "+b", "+c", "+d", "-a"}, {"a"}},
        RetentionCase{"APictureOverTheBudgetIsFreedAndEvictsNothing", 2 * SMALL,
                      {"+a", "+big", "-a", "-big"}, {"a"}},
        RetentionCase{"NoBudgetKeepsNothing", 0, {"+a", "+b", "-a", "-b"}, {}}),
    [](const ::testing::TestParamInfo<RetentionCase>& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, ARevivedPictureIsTheTextureLetGoNotTheFileAgain) {
  TextureCache cache(SMALL);
  auto first = cache.load(file("a"));
  ASSERT_TRUE(first);
  const uint64_t id = first->id();
  first.reset();
  // A retained texture still exists but no longer counts as live.
  EXPECT_EQ(cache.live_count(), 0u);
  EXPECT_EQ(cache.live_bytes(), 0u);
  ASSERT_TRUE(Image(2, 2).save_png(file("a")));  // not read again while retained
  auto revived = cache.load(dir_ / "." / "a.png");
  ASSERT_TRUE(revived);
  EXPECT_EQ(revived->id(), id);
  // 4 and not 2: these are the pixels of the first load, although the file now holds a 2 x 2
  // picture.
  EXPECT_EQ(revived->width(), 4);
  EXPECT_EQ(cache.retained_count(), 0u);
  EXPECT_EQ(cache.live_bytes(), SMALL);
  // Held again, it is shared again, and let go again, retained again.
  EXPECT_EQ(cache.load(file("a")), revived);
  revived.reset();
  EXPECT_EQ(cache.retained_count(), 1u);
}

TEST_F(TextureCacheTest, FiltersAreRetainedApart) {
  // Room for four small pictures, so neither filter's texture can push out the other.
  TextureCache cache(4 * SMALL);
  auto nearest = cache.load(file("a"));
  const uint64_t nearest_id = nearest->id();
  nearest.reset();
  auto linear = cache.load(file("a"), TextureFilter::linear);
  ASSERT_TRUE(linear);
  EXPECT_NE(linear->id(), nearest_id);
  EXPECT_EQ(linear->filter(), TextureFilter::linear);
  const uint64_t linear_id = linear->id();
  linear.reset();
  EXPECT_EQ(cache.retained_count(), 2u);
  auto revived_linear = cache.load(file("a"), TextureFilter::linear);
  auto revived_nearest = cache.load(file("a"));
  EXPECT_EQ(revived_linear->id(), linear_id);
  EXPECT_EQ(revived_linear->filter(), TextureFilter::linear);
  EXPECT_EQ(revived_nearest->id(), nearest_id);
  EXPECT_EQ(revived_nearest->filter(), TextureFilter::nearest);
}

TEST_F(TextureCacheTest, ALowerBudgetEvictsAtOnceOldestFirst) {
  TextureCache cache(3 * SMALL);
  // The returned handles are dropped at once, so a, b and c are let go in this order and fill the
  // 192 bytes exactly.
  for (const char* name : {"a", "b", "c"}) cache.load(file(name));
  EXPECT_EQ(cache.retained_bytes(), 3 * SMALL);
  cache.set_retained_budget(SMALL);
  EXPECT_EQ(cache.retained_budget(), SMALL);
  EXPECT_EQ(cache.retained_count(), 1u);
  // The handle lasts only for this statement, so c is retained again before the budget drops to 0.
  const uint64_t c_id = cache.load(file("c"))->id();  // c, the last let go, stayed
  cache.set_retained_budget(0);
  EXPECT_EQ(cache.retained_count(), 0u);
  EXPECT_EQ(Texture::find(c_id), nullptr);
}

TEST_F(TextureCacheTest, DroppingTheRetainedFreesThemAndKeepsTheBudget) {
  TextureCache cache(3 * SMALL);
  auto held = cache.load(file("a"));
  // Only a is held; b is retained as soon as this statement ends, which makes it the one to be
  // dropped.
  const uint64_t b_id = cache.load(file("b"))->id();
  cache.drop_retained();
  EXPECT_EQ(Texture::find(b_id), nullptr);
  EXPECT_EQ(cache.retained_bytes(), 0u);
  EXPECT_EQ(cache.retained_budget(), 3 * SMALL);
  EXPECT_EQ(cache.load(file("a")), held) << "held textures stay shared";
  // Shows that the budget still works after the drop: a is retained like any other picture.
  held.reset();
  EXPECT_EQ(cache.retained_count(), 1u);
}

TEST_F(TextureCacheTest, MissingAndBrokenFilesAreNotRemembered) {
  TextureCache cache;
  EXPECT_FALSE(cache.load(file("later")));
  { std::ofstream(file("broken"), std::ios::binary) << "no picture"; }
  EXPECT_FALSE(cache.load(file("broken")));
  EXPECT_EQ(cache.live_count() + cache.retained_count(), 0u);
  // The same paths now hold real pictures; a cache that remembered the failures would still give
  // null.
  ASSERT_TRUE(Image(4, 4).save_png(file("later")));
  ASSERT_TRUE(Image(4, 4).save_png(file("broken")));
  EXPECT_TRUE(cache.load(file("later")));
  EXPECT_TRUE(cache.load(file("broken")));
}

TEST_F(TextureCacheTest, AHeldTextureOutlivesItsCache) {
  std::shared_ptr<const Texture> held;
  {
    TextureCache cache;
    held = cache.load(file("a"));
    cache.load(file("b"));  // retained, freed with the cache
  }
  ASSERT_TRUE(held);
  EXPECT_EQ(held->width(), 4);
  const uint64_t id = held->id();
  held.reset();
  // With its cache gone there is nothing left to retain the texture, so the last handle frees it.
  EXPECT_EQ(Texture::find(id), nullptr);
}

// A coded picture: every pixel tells where it came from.
Image coded(int width, int height) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    // At 6 x 3 the largest values are 5 * 20 = 100 and 2 * 30 = 60, so nothing wraps around in a
    // byte.
    for (int x = 0; x < width; ++x) img.set_pixel(x, y, {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 7, 200});
  }
  return img;
}

TEST_F(TextureCacheTest, APictureLoadedForFirstUseDecodesWhenReadAndLetsItsPixelsGo) {
  ASSERT_TRUE(coded(6, 3).save_png(file("coded")));
  TextureCache cache(0);
  const auto lazy = cache.load_on_first_use(file("coded"));
  ASSERT_TRUE(lazy);
  EXPECT_EQ(lazy->width(), 6);
  EXPECT_EQ(lazy->height(), 3);
  // 72 bytes are counted before any pixel is decoded; asking for the size must not trigger the
  // decoding either, as the next check shows.
  EXPECT_EQ(cache.live_bytes(), 6u * 3u * 4u);
  EXPECT_FALSE(lazy->holds_pixels());
  EXPECT_EQ(lazy->image(), coded(6, 3));
  EXPECT_TRUE(lazy->holds_pixels());
  lazy->let_pixels_go();
  EXPECT_FALSE(lazy->holds_pixels());
  EXPECT_TRUE(lazy->let_go());
  EXPECT_EQ(lazy->image(), coded(6, 3));  // read again from the file
  // The same path is the same texture, whichever way it is asked for.
  EXPECT_EQ(cache.load(file("coded")), lazy);

  // Pixels that no file holds stay, whatever asks them to go.
  const auto made = Texture::from_image(coded(2, 2));
  made->let_pixels_go();
  EXPECT_TRUE(made->holds_pixels());
  auto changed = Texture::load_png(file("coded"));
  ASSERT_TRUE(changed);
  Image edited = coded(6, 3);
  edited.set_pixel(0, 0, {1, 2, 3, 4});
  // From here on the pixels differ from the file, so they could not be read back and have to stay.
  changed->update(edited);
  changed->let_pixels_go();
  EXPECT_EQ(changed->image(), edited);

  // A header that is no PNG's gives nothing; a file damaged past it, transparent pixels.
  { std::ofstream(file("junk"), std::ios::binary) << "not a picture at all, not even close"; }
  EXPECT_EQ(cache.load_on_first_use(file("junk")), nullptr);
  std::string bytes = *coded(6, 3).encode_png();
  // The signature takes 8 bytes and the IHDR chunk 25, so 33 bytes are enough for the size. The
  // remaining 7 only begin the next chunk, which leaves no pixel data.
  bytes.resize(40);
  { std::ofstream(file("cut"), std::ios::binary) << bytes; }
  const auto cut = cache.load_on_first_use(file("cut"));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->image(), Image(6, 3));
}

TEST_F(TextureCacheTest, PicturesAboutToBeDrawnAreDecodedAheadThroughAPrefetch) {
  TextureCache cache(0);
  // With a budget of 0, only these handles keep the textures alive for the checks below.
  const auto a = cache.load_on_first_use(file("a"));
  const auto b = cache.load_on_first_use(file("b"));
  const auto c = cache.load_on_first_use(file("c"));
  ASSERT_TRUE(a && b && c);
  c->image();
  c->let_pixels_go();  // a renderer holds it: no need to decode it again
  // c is left out because its pixels were read once already, d because this cache has no texture
  // for it.
  EXPECT_EQ(cache.undecoded({file("a"), file("b"), file("c"), file("d")}),
            (std::vector<fs::path>{file("a"), file("b")}));
  {
    const PicturePrefetch prefetch({file("a")}, cache, 1);
    cache.decode({file("a")});
    EXPECT_EQ(prefetch.untaken(), 0u);  // the prefetch's pixels, not a second decode
  }
  EXPECT_TRUE(a->holds_pixels());
  EXPECT_EQ(a->image(), Image(4, 4));
  EXPECT_FALSE(b->holds_pixels());
  EXPECT_FALSE(c->holds_pixels());
  // a has left the list now that it holds pixels, while b was not among the paths given to decode.
  EXPECT_EQ(cache.undecoded({file("a"), file("b"), file("c")}), (std::vector<fs::path>{file("b")}));
}

}  // namespace
}  // namespace engine
