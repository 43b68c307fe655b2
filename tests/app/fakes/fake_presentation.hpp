#pragma once

#include <string>

#include "art/jewel_art_service.hpp"
#include "art/map_art_service.hpp"
#include "art/mobile_sprite_service.hpp"
#include "art/weather_art_service.hpp"
#include "rules/match_event.hpp"
#include "app/fakes/call_log.hpp"
#include "screens/avatar_shop_service.hpp"

// A sprite that offers every optional operation and logs the ones the main node calls.
class FakeSprite final : public MobileSpriteService {
 public:
  FakeSprite(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

  bool offers(SpriteOperation) const override { return true; }
  void setup(std::string_view kind) override { log_.add(label_ + ".setup " + std::string(kind)); }
  void begin_hull_glow(engine::Canvas&) override { log_.add(label_ + ".begin_hull_glow"); }
  void clear_hull_glow() override { log_.add(label_ + ".clear_hull_glow"); }
  void clear_projectiles() override { log_.add(label_ + ".clear_projectiles"); }
  void draw_satellite(engine::Canvas&, const engine::Dict&, engine::Vec2, double) override {}
  void draw_projectile(engine::Canvas&, const ShellState&, const WeaponRules&, engine::Vec2) override {}
  void draw_effect(engine::Canvas&, const EffectEntry&, engine::Vec2) override {}
  void draw(engine::Canvas&, const SpritePose& p) override {
    log_.add(label_ + ".draw");
    pose = p;
  }
  int64_t frame_index(std::string_view, double, int64_t, bool) const override { return 7; }
  bool native_animation() const override { return false; }

  SpritePose pose;

 private:
  CallLog& log_;
  std::string label_;
};

class FakeWeatherArt final : public WeatherArtService {
 public:
  explicit FakeWeatherArt(CallLog& log) : log_(log) {}
  void reset(const MapDefinition&) override { log_.add("weather.reset"); }
  void react(const MatchEvent& event, const Match&, Sound*) override { log_.add("weather.react " + event.type); }
  void tick(double, const Match&) override { log_.add("weather.tick"); }
  void clear_beams() override { log_.add("weather.clear_beams"); }
  void clear_orvath() override { log_.add("weather.clear_orvath"); }
  void draw_columns(engine::Canvas&, const Match&, engine::Vec2) override {}
  void draw_orvath(engine::Canvas&, const Match&, engine::Vec2) override {}
  void draw_shell_marks(engine::Canvas&, const Match&, engine::Vec2) override {}
  void draw_beams(engine::Canvas&, engine::Vec2) override {}
  void draw_particles(engine::Canvas&, engine::Vec2) override {}

 private:
  CallLog& log_;
};

class FakeJewelArt final : public JewelArtService {
 public:
  explicit FakeJewelArt(CallLog& log) : log_(log) {}
  void draw(engine::Canvas&, const std::vector<engine::Dict>&, engine::Vec2) override {}
  void draw_lights(engine::Canvas&, const std::vector<engine::Dict>&, engine::Vec2) override {}
  void draw_effects(engine::Canvas&, const std::vector<engine::Dict>&, engine::Vec2) override {}
  void clear_glow() override { log_.add("jewel.clear_glow"); }

 private:
  CallLog& log_;
};

class FakeMapArt final : public MapArtService {
 public:
  explicit FakeMapArt(CallLog& log) : log_(log) {}
  void prepare(const MapDefinition&) override { log_.add("map_art.prepare"); }
  void draw(engine::Canvas&, const MapDefinition&, const engine::Rect2&, double) const override {}

 private:
  CallLog& log_;
};

class FakeAvatarShop final : public AvatarShopService {
 public:
  explicit FakeAvatarShop(CallLog& log) : log_(log) {}
  void setup(Game&) override { log_.add("shop.setup"); }

 private:
  CallLog& log_;
};
