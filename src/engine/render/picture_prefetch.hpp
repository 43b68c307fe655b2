#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

// Decodes a list of package pictures on worker threads while the main thread goes on, and hands
// them to a texture cache's `load`, which then only makes the texture (on the main thread, as
// every texture is made). A picture `load` asks for before a worker began it is decoded right
// there; one a worker is decoding is waited for. A missing or broken file is left to `load`,
// which reports it as without a prefetch. Pictures never asked for are dropped with the
// prefetch. The workers touch nothing but the files and their own memory.
// Prefetches may nest; each ends before the one it was made inside.
class PicturePrefetch final : public TextureCache::Source {
 public:
  // Workers used when none are asked for: the machine's cores less the main thread, at most this.
  static constexpr unsigned MAX_THREADS = 6;

  // Starts decoding `paths` (each once) and hands them to `cache` until the prefetch ends.
  // `threads` 0: a choice by the machine.
  explicit PicturePrefetch(const std::vector<std::filesystem::path>& paths,
                           TextureCache& cache = TextureCache::shared(), unsigned threads = 0);
  // Stops the workers after the picture each is decoding, and drops every picture not taken.
  ~PicturePrefetch() override;
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  std::optional<Image> take(const std::filesystem::path& path) override;

  // True once no listed picture waits for a worker any more (each is decoded or was taken).
  bool ready() const;
  // Listed pictures not taken yet.
  size_t untaken() const;
  // Paths asked for that the list lacks, in the order they were asked for.
  const std::vector<std::string>& unlisted() const { return unlisted_; }

 private:
  struct Entry {
    std::filesystem::path path;
    std::atomic<bool> claimed{false};
    bool done = false;  // guarded by mutex_
    bool taken = false;
    std::optional<Image> image;
  };

  void work();
  std::optional<Image> finish(Entry& entry);

  TextureCache& cache_;
  TextureCache::Source* previous_ = nullptr;
  std::vector<std::unique_ptr<Entry>> entries_;  // biggest file first, the order workers take them
  std::map<std::string, Entry*> by_path_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<std::string> unlisted_;
  std::vector<std::thread> workers_;
};

}  // namespace engine
