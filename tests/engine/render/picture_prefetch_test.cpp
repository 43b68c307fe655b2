/*
 * Runs a texture cache with a picture prefetch beside it and compares the outcome with a cache
 * that decodes by itself. The fixture writes picture files to a temporary directory; a prefetch is
 * built over a list of paths and a cache, takes part in that cache's loads while it lives, and
 * reports which pictures were not taken and which loads it had not listed. Thread counts, list
 * orders, failing files and nested prefetches are varied, and scopes decide when a prefetch ends.
 */
#include "engine/render/picture_prefetch.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"
#include "temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Pictures of different sizes and pixels, one file that is no PNG and one path with no file.
class PicturePrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    for (int i = 0; i < 8; ++i) {
      // Widths run from 5 to 54 and heights from 3 to 10, so a picture handed out under the wrong
      // path cannot compare equal.
      Image image(5 + 7 * i, 3 + i);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          image.set_pixel(x, y, {static_cast<uint8_t>(x * 9 + i), static_cast<uint8_t>(y * 31), static_cast<uint8_t>(i * 40), 255});
        }
      }
      const fs::path path = dir_ / ("sheet" + std::to_string(i) + ".png");
      ASSERT_TRUE(image.save_png(path));
      pictures_.push_back(path);
    }
    // Begins with the first four bytes of a real PNG signature, so a look at those alone would not
    // reject it.
    ASSERT_TRUE(files::write_atomic(broken(), "\x89PNG but not really"));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path broken() const { return dir_ / "broken.png"; }
  fs::path missing() const { return dir_ / "missing.png"; }

  const fs::path dir_ = unique_temp_dir("picture-prefetch");
  std::vector<fs::path> pictures_;
};

// Appends each texture to `held`, so the caller decides how long it lives. A failed load adds a
// null there and an empty image to the result, which keeps both in step with `paths`.
std::vector<Image> load_all(TextureCache& cache, const std::vector<fs::path>& paths,
                            std::vector<std::shared_ptr<const Texture>>& held) {
  std::vector<Image> images;
  for (const fs::path& path : paths) {
    held.push_back(cache.load(path));
    images.push_back(held.back() ? held.back()->image() : Image());
  }
  return images;
}

TEST_F(PicturePrefetchTest, PrefetchedPicturesEqualSerialOnesWhateverTheThreadsAndTheOrder) {
  TextureCache serial_cache;
  std::vector<std::shared_ptr<const Texture>> serial_held;
  const std::vector<Image> serial = load_all(serial_cache, pictures_, serial_held);
  std::vector<fs::path> reversed = pictures_;
  std::reverse(reversed.begin(), reversed.end());
  // Loaded at once (the main thread decodes what no worker has begun and waits for the rest),
  // or once the workers decoded everything.
  struct Case {
    unsigned threads;
    const std::vector<fs::path>* listed;
    bool after_workers;
  };
  for (const Case& c : {Case{1, &pictures_, false}, Case{1, &reversed, true}, Case{3, &pictures_, true},
                        Case{8, &reversed, false}, Case{0, &pictures_, false}}) {
    // A new cache for each case: one that had seen the paths before could answer without the
    // prefetch.
    TextureCache cache;
    std::vector<std::shared_ptr<const Texture>> held;
    std::vector<Image> prefetched;
    {
      // The prefetch ends with this scope, while `held` outside it keeps the textures for the
      // checks that follow.
      const PicturePrefetch prefetch(*c.listed, cache, c.threads);
      while (c.after_workers && !prefetch.ready()) std::this_thread::yield();
      prefetched = load_all(cache, pictures_, held);
      // Every listed picture was loaded once, whichever order the list had, so nothing may be left
      // over.
      EXPECT_EQ(prefetch.untaken(), 0u) << c.threads;
      EXPECT_TRUE(prefetch.unlisted().empty()) << c.threads;
    }
    EXPECT_EQ(prefetched, serial) << c.threads;
    EXPECT_EQ(held.front()->filter(), TextureFilter::nearest);
    // Still shared by path once the prefetch ended.
    EXPECT_EQ(cache.load(pictures_.front()), held.front());
  }
}

TEST_F(PicturePrefetchTest, MissingAndBrokenFilesLoadAsWithoutAPrefetch) {
  TextureCache cache;
  const PicturePrefetch prefetch({missing(), broken(), pictures_[0]}, cache, 2);
  // Loaded before the capture starts, so whatever is said about it here does not enter the count
  // below.
  EXPECT_EQ(cache.load(missing()), nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(cache.load(broken()), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Exactly one line: the load reports the broken file once, even if a worker had already tried to
  // decode it before the capture began.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("broken.png"), std::string::npos) << said;
  // A second filter of a prefetched path decodes its own copy: two textures, one picture.
  const auto nearest = cache.load(pictures_[0]);
  const auto linear = cache.load(pictures_[0], TextureFilter::linear);
  ASSERT_TRUE(nearest && linear);
  EXPECT_NE(nearest, linear);
  EXPECT_EQ(linear->filter(), TextureFilter::linear);
  EXPECT_EQ(nearest->image(), linear->image());
}

TEST_F(PicturePrefetchTest, ADroppedPrefetchKeepsNothingAndHandsTheCacheBack) {
  TextureCache cache;
  {
    const PicturePrefetch outer({pictures_[0], pictures_[1]}, cache, 2);
    {
      const PicturePrefetch inner({pictures_[2], pictures_[3], pictures_[4]}, cache, 2);
      ASSERT_TRUE(cache.load(pictures_[0]));  // not the inner one's: the outer one answers
      // The load is noted under its normalised path, as a string.
      EXPECT_EQ(inner.unlisted(), std::vector<std::string>{pictures_[0].lexically_normal().string()});
      // The load went past the inner prefetch, so all three of its own pictures are still waiting.
      EXPECT_EQ(inner.untaken(), 3u);
    }
    // Two listed, one taken: 2 - 1 = 1. The end of the inner prefetch leaves this count alone.
    EXPECT_EQ(outer.untaken(), 1u);
    ASSERT_TRUE(cache.load(pictures_[1]));
    EXPECT_EQ(outer.untaken(), 0u);
  }
  // Neither kept a picture alive, and the cache decodes by itself again.
  EXPECT_EQ(cache.live_count(), 0u);
  const auto later = cache.load(pictures_[3]);
  ASSERT_TRUE(later);
  // 5 + 21 = 26. The inner prefetch had listed this picture without its being taken, so the load
  // here has to come from the file.
  EXPECT_EQ(later->width(), 5 + 7 * 3);
}

}  // namespace
}  // namespace engine
