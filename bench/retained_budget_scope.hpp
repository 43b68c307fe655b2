// Sets the shared loading cache's retained budget for a benchmark's run and puts the player's
// budget back when the run ends, so one benchmark's setting never leaks into the next.
#pragma once

#include <cstddef>

#include "engine/render/texture_cache.hpp"

class RetainedBudgetScope {
 public:
  explicit RetainedBudgetScope(size_t budget)
      : cache_(engine::TextureCache::shared()), saved_(cache_.retained_budget()) {
    cache_.set_retained_budget(budget);
  }
  ~RetainedBudgetScope() { cache_.set_retained_budget(saved_); }
  RetainedBudgetScope(const RetainedBudgetScope&) = delete;
  RetainedBudgetScope& operator=(const RetainedBudgetScope&) = delete;

 private:
  engine::TextureCache& cache_;
  size_t saved_;
};
