#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"

namespace engine {
class Control;
class Label;
class LineEdit;
}  // namespace engine
class PaintLayer;
class Ui;
struct RoomCallbacks;
struct RoomInfo;

// The one-against-one training room: both mobiles, the map, the mode, the difficulty and the
// loadout, START and the way back. Made anew each time the room is shown; its widgets live on
// the root panel, and the fields below point at them (null where the room has none).
class MenuScreenService {
 public:
  // Width of the mobiles standing in the room, in px.
  static constexpr double MOBILE_WIDTH = 52.0;

  virtual ~MenuScreenService() = default;

  virtual void build(engine::Control& root, Ui& ui, const RoomInfo& info, const RoomCallbacks& callbacks) = 0;
  virtual void show_vehicle(int64_t id) = 0;
  virtual void show_cpu(int64_t id) = 0;
  // "player" or "cpu".
  virtual void show_random(std::string_view side) = 0;
  // "solo" or "jewel".
  virtual void show_mode(std::string_view mode) = 0;
  virtual void show_loadout(const std::vector<std::string>& items) = 0;
  // Disables the room's buttons while the loading view shows.
  virtual void present_loading() = 0;
  virtual bool popup_open() const = 0;
  // Closes the popup, restoring its snapshot.
  virtual void cancel_popup() = 0;
  // A map id or "random".
  virtual void refresh_map(std::string_view id) = 0;
  // The previous (-1) or next (+1) available map, through the main node's selection.
  virtual void cycle_map(int direction) = 0;
  virtual void toggle_map_side() = 0;
  virtual void refresh_climate() = 0;

  PaintLayer* figures = nullptr;
  engine::LineEdit* nickname_input = nullptr;
  engine::Label* vehicle_info = nullptr;
  engine::Label* cpu_mobile = nullptr;
  engine::Label* player_name = nullptr;
  engine::Label* status_line = nullptr;
  engine::Control* stage = nullptr;
  engine::Vec2 player_anchor;  // where the two figures are drawn (their contact line 24 px below), canvas px
  engine::Vec2 cpu_anchor;
};
