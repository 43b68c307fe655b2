#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/room_callbacks.hpp"
#include "screens/menu_screen_service.hpp"

namespace engine {
class Button;
}

// Until the training room exists: both mobiles with previous and next (the random choice among
// them), the map over the available ids and "random", solo or jewel, the difficulty, START,
// the way back, the status line, the nickname field and the stage where the two figures stand,
// in the widget kit's look.
class PlainMenuScreen final : public MenuScreenService {
 public:
  // The choices the arrows step through: the random figure, then ids 1 to 16.
  static std::vector<int64_t> mobile_choices();
  // The map choices: every available id, then "random".
  static std::vector<std::string> map_choices();
  // The next choice from `current` in `direction`, wrapping; from an unknown one, the last for
  // -1 and the first for +1.
  template <class T>
  static T step(const std::vector<T>& choices, const T& current, int direction);

  void build(engine::Control& root, Ui& ui, const RoomInfo& info, const RoomCallbacks& callbacks) override;
  void show_vehicle(int64_t id) override;
  void show_cpu(int64_t id) override;
  void show_random(std::string_view side) override;
  void show_mode(std::string_view mode) override;
  void show_loadout(const std::vector<std::string>& items) override;
  void present_loading() override;
  bool popup_open() const override { return false; }
  void cancel_popup() override {}
  void refresh_map(std::string_view id) override;
  void cycle_map(int direction) override;
  void toggle_map_side() override {}
  void refresh_climate() override {}

  int64_t shown_vehicle = 2;
  int64_t shown_cpu = 1;
  std::string shown_map;
  std::string shown_mode;
  engine::Label* cpu_info = nullptr;
  engine::Label* player_mobile_name = nullptr;
  engine::Label* cpu_mobile_name = nullptr;
  engine::Label* map_label = nullptr;
  engine::Label* loadout_label = nullptr;
  engine::Button* solo_button = nullptr;
  engine::Button* jewel_button = nullptr;
  engine::Button* weather_button = nullptr;
  std::vector<engine::Button*> buttons;

 private:
  std::string tr(std::string_view message) const;
  std::string mobile_text(int64_t id) const;
  void build_stage(engine::Control& parent, Ui& ui, const RoomInfo& info);
  void build_mobile_cards(engine::Control& parent, Ui& ui);
  void build_choices(engine::Control& parent, Ui& ui, const RoomInfo& info);
  void build_footer(engine::Control& parent, Ui& ui);
  void build_difficulty(engine::Control& parent, Ui& ui, int64_t difficulty);
  engine::Button& add_toggle(engine::Control& parent, Ui& ui, const char* text, engine::Vec2 at, engine::Vec2 size,
                             std::function<void()> callback);
  engine::Button& add_button(engine::Control& parent, Ui& ui, const char* text, engine::Vec2 at, engine::Vec2 size,
                             std::function<void()> callback, bool primary = false);

  engine::Control* root_ = nullptr;
  RoomCallbacks callbacks_;
  std::vector<engine::Button*> difficulty_buttons_;
  std::string weather_mode_;
};
