#pragma once

#include "engine/gui/control.hpp"

namespace engine {

// A control that paints its "panel" style over its whole rectangle and, by default, takes
// every pointer event on it.
class Panel : public Control {
 public:
  Panel();
  void draw(Canvas& canvas) override;
};

}  // namespace engine
