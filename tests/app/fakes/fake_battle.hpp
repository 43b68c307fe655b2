#pragma once

#include <string>
#include <vector>

#include "app/fakes/call_log.hpp"
#include "hud/item_bar_service.hpp"
#include "screens/loading_view_service.hpp"

// A loading view that keeps what it was asked to show.
class FakeLoadingView final : public LoadingViewService {
 public:
  explicit FakeLoadingView(CallLog& log) : log_(log) {}
  bool configure(const MapDefinition&) override {
    log_.add("loading.configure");
    return true;
  }
  void show_marks(double width, const std::vector<engine::Vec2>& spawns, const std::vector<std::string>& given) override {
    log_.add("loading.show_marks");
    world_width = width;
    marks = spawns;
    names = given;
  }

  double world_width = 0.0;
  std::vector<engine::Vec2> marks;
  std::vector<std::string> names;

 private:
  CallLog& log_;
};

class FakeItemBar final : public ItemBarService {
 public:
  explicit FakeItemBar(CallLog& log) : log_(log) {}
  void build(Game&, engine::Node&) override {}
  void sync(Game&) override {}
  void on_turn(Game&, int64_t actor) override { log_.add("item_bar.on_turn " + std::to_string(actor)); }
  void key(Game&, int64_t) override {}

 private:
  CallLog& log_;
};
