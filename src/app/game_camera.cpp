// The main node's four camera operations around the rig.
#include "app/game.hpp"

#include "rules/terrain.hpp"

engine::Rect2 Game::camera_limits() const { return rig->limits(model.terrain.get()); }

engine::Vec2 Game::clamp_camera(engine::Vec2 point) const { return rig->fit(model.terrain.get(), point); }

engine::Vec2 Game::camera_goal() const { return rig->goal(model); }

void Game::update_camera(double delta) { rig->update(delta, &model); }
