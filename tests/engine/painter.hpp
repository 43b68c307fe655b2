#pragma once

#include <functional>
#include <utility>

#include "engine/render/canvas.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// A node whose drawing is a lambda, so each test shows its own drawing inline.
class Painter final : public Node {
 public:
  explicit Painter(std::function<void(Canvas&)> paint) : paint_(std::move(paint)) {}
  void draw(Canvas& canvas) override { paint_(canvas); }

 private:
  std::function<void(Canvas&)> paint_;
};

}  // namespace engine
