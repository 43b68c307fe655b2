#pragma once

#include "engine/scene/node.hpp"

class Game;

// The packaged self-check started by "--ci-smoke". Once attached to the scene it drives the
// main node by itself.
class SmokeService : public engine::Node {
 public:
  // True when the user arguments ask for a valid self-check; it then gives the host an
  // isolated profile and options. False: the program quits with exit code 1.
  virtual bool prepare(Game& host) = 0;
};
