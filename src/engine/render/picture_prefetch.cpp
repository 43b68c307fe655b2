/*
 * Decodes listed pictures on worker threads and serves them to the texture cache through `take`.
 * Workers draw indices from a shared counter, and an atomic claim on each entry decides whether a
 * worker or the caller of `take` decodes it. Results pass under the mutex, with a condition
 * variable waking a caller that waits in `finish`. The entry list and path map are complete before
 * the first worker starts and stay unchanged afterwards, so they are read without a lock.
 */
#include "engine/render/picture_prefetch.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/files.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Decodes as `Image::load_png` does, without its error lines: a file this refuses is loaded
// again by the cache, which reports it.
std::optional<Image> decode_file(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > Image::FILE_LIMIT) return std::nullopt;
  const std::optional<std::string> bytes = files::read(path, Image::FILE_LIMIT);
  return bytes ? Image::decode_png(*bytes) : std::nullopt;
}

std::uintmax_t file_size_or_zero(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

// On 8 cores the default is 7, cut to 6. An unknown core count, reported as 0, gives one worker,
// and no pictures give none.
unsigned worker_count(unsigned asked, size_t pictures) {
  unsigned count = asked;
  if (count == 0) {
    const unsigned cores = std::thread::hardware_concurrency();
    count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, PicturePrefetch::MAX_THREADS);
  }
  return static_cast<unsigned>(std::min<size_t>(count, pictures));
}

}  // namespace

PicturePrefetch::PicturePrefetch(const std::vector<fs::path>& paths, TextureCache& cache, unsigned threads)
    : cache_(cache) {
  std::vector<std::pair<std::uintmax_t, fs::path>> sized;
  for (const fs::path& path : paths) {
    fs::path normal = path.lexically_normal();
    // The cache asks for no missing file.
    if (by_path_.contains(normal.string()) || !files::is_regular_file(normal)) continue;
    // Reserves the path so that a repeat, even one spelled `a/../b`, is skipped; the loop after
    // the sort fills in the pointer.
    by_path_.emplace(normal.string(), nullptr);
    sized.emplace_back(file_size_or_zero(normal), std::move(normal));
  }
  // The biggest pictures first: the last one begun then ends soon after the others.
  std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [size, path] : sized) {
    auto entry = std::make_unique<Entry>();
    entry->path = std::move(path);
    by_path_[entry->path.string()] = entry.get();
    entries_.push_back(std::move(entry));
  }
  // `take` falls back to the former source for unlisted paths, and the destructor puts it back.
  previous_ = cache_.set_source(this);
  const unsigned count = worker_count(threads, entries_.size());
  for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

PicturePrefetch::~PicturePrefetch() {
  stopping_.store(true);
  // Workers use this object's members, so all must have ended before those are destroyed.
  for (std::thread& worker : workers_) worker.join();
  cache_.set_source(previous_);
}

void PicturePrefetch::work() {
  while (!stopping_.load()) {
    const size_t index = next_.fetch_add(1);
    if (index >= entries_.size()) return;
    Entry& entry = *entries_[index];
    // Already claimed by `take`, which decodes the picture itself.
    if (entry.claimed.exchange(true)) continue;
    std::optional<Image> image = decode_file(entry.path);
    // Decoding happens outside the lock, so workers do not hold each other up.
    const std::lock_guard<std::mutex> lock(mutex_);
    entry.image = std::move(image);
    // Set even when decoding failed, or `finish` would wait forever.
    entry.done = true;
    decoded_.notify_all();
  }
}

// `taken` and `unlisted_` are touched here without a lock, so calls to this, `ready` and `untaken`
// belong on one thread.
std::optional<Image> PicturePrefetch::take(const fs::path& path) {
  const auto found = by_path_.find(path.lexically_normal().string());
  if (found == by_path_.end()) {
    unlisted_.push_back(path.lexically_normal().string());
    return previous_ != nullptr ? previous_->take(path) : std::nullopt;
  }
  Entry& entry = *found->second;
  if (entry.taken) return std::nullopt;  // a second filter of one path decodes its own copy
  entry.taken = true;
  // Claiming makes workers pass over the entry, so its `done` stays false; `ready` therefore
  // accepts `taken` as well.
  if (!entry.claimed.exchange(true)) return decode_file(entry.path);  // no worker reached it yet
  return finish(entry);
}

std::optional<Image> PicturePrefetch::finish(Entry& entry) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition is tested before sleeping, so a picture finished earlier returns at once.
  decoded_.wait(lock, [&entry] { return entry.done; });
  return std::move(entry.image);
}

bool PicturePrefetch::ready() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::all_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->done || e->taken; });
}

size_t PicturePrefetch::untaken() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->taken; }));
}

}  // namespace engine
