/*
 * Builds a bare room out of real engine widgets and logs the requests made of it. The widgets are
 * added under the given root, which owns them; the pointers stored here only refer to them and are
 * unset until build has run. The popup is a plain flag that a test raises itself and cancel_popup
 * lowers.
 */
#pragma once

#include <string>
#include <vector>

#include "app/room_callbacks.hpp"
#include "app/room_info.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "app/fakes/call_log.hpp"
#include "screens/menu_screen_service.hpp"
#include "screens/paint_layer.hpp"

// A room with the widgets the main node reads (nickname field, labels, figures layer) and a log
// of what it was asked to show.
class FakeMenuScreen final : public MenuScreenService {
 public:
  explicit FakeMenuScreen(CallLog& log) : log_(log) {}
  // Logs its own destruction, so a test can see when the room is dropped relative to other calls.
  // The log must therefore still exist at that point.
  ~FakeMenuScreen() override { log_.add("menu.freed"); }

  void build(engine::Control& root, Ui&, const RoomInfo& given, const RoomCallbacks& c) override {
    log_.add("menu.build");
    info = given;
    callbacks = c;
    nickname_input = &root.add_child<engine::LineEdit>();
    nickname_input->set_text(given.nickname);
    vehicle_info = &root.add_child<engine::Label>();
    cpu_mobile = &root.add_child<engine::Label>();
    figures = &root.add_child<PaintLayer>();
    player_name = &root.add_child<engine::Label>();
    status_line = &root.add_child<engine::Label>();
    stage = &root.add_child<engine::Control>();
    // Fixed anchors stand in for a layout pass.
    player_anchor = {300, 300};
    cpu_anchor = {900, 300};
  }
  void show_vehicle(int64_t id) override { log_.add("menu.show_vehicle " + std::to_string(id)); }
  void show_cpu(int64_t id) override { log_.add("menu.show_cpu " + std::to_string(id)); }
  void show_random(std::string_view side) override { log_.add("menu.show_random " + std::string(side)); }
  void show_mode(std::string_view mode) override { log_.add("menu.show_mode " + std::string(mode)); }
  void show_loadout(const std::vector<std::string>& items) override {
    // Only the number of items is logged: three items give "menu.show_loadout 3".
    log_.add("menu.show_loadout " + std::to_string(items.size()));
  }
  void present_loading() override { log_.add("menu.present_loading"); }
  bool popup_open() const override { return popup; }
  void cancel_popup() override {
    log_.add("menu.cancel_popup");
    popup = false;
  }
  void refresh_map(std::string_view id) override { log_.add("menu.refresh_map " + std::string(id)); }
  // These three leave no log entry.
  void cycle_map(int) override {}
  void toggle_map_side() override {}
  void refresh_climate() override {}

  RoomInfo info;
  RoomCallbacks callbacks;
  bool popup = false;  // one of the room's popups is open

 private:
  CallLog& log_;
};
