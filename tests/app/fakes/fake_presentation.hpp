/*
 * Replaces sprites, weather, jewels, map scenery and the avatar shop with classes that append
 * named entries to a shared call log, so the order of calls across them can be compared. Each
 * holds the log by reference and must not outlive it. Some also keep arguments they were given, or
 * answer from fields a test sets beforehand.
 */
#pragma once

#include <string>
#include <vector>

#include "app/effect_entry.hpp"
#include "app/lingering_shell.hpp"
#include "art/jewel_art_service.hpp"
#include "art/map_art_service.hpp"
#include "art/mobile_sprite_service.hpp"
#include "art/weather_art_service.hpp"
#include "rules/match_event.hpp"
#include "app/fakes/call_log.hpp"
#include "screens/avatar_shop_service.hpp"

// A sprite that offers every optional operation and logs the ones the main node calls. Its
// battle drawing is logged as "draw.<kind>.<operation>", with the kind given by `setup`.
class FakeSprite final : public MobileSpriteService {
 public:
  // The kind starts as a copy of the label, so a sprite labelled "sprite" logs
  // "draw.sprite.effect" until setup names another kind.
  FakeSprite(CallLog& log, std::string label) : log_(log), label_(std::move(label)), kind_(label_) {}

  bool offers(SpriteOperation) const override { return true; }
  void setup(std::string_view kind) override {
    // Logged under the label, which stays fixed; only the entries written through drew follow the
    // new kind.
    log_.add(label_ + ".setup " + std::string(kind));
    kind_ = std::string(kind);
  }
  void begin_satellites(engine::Canvas&) override { drew("begin_satellites"); }
  // Hull glow and the clear calls are logged under the label, while the satellite and projectile
  // begin calls carry the kind.
  void begin_hull_glow(engine::Canvas&) override { log_.add(label_ + ".begin_hull_glow"); }
  void clear_hull_glow() override { log_.add(label_ + ".clear_hull_glow"); }
  void begin_projectiles(engine::Canvas&) override { drew("begin_projectiles"); }
  void clear_projectiles() override { log_.add(label_ + ".clear_projectiles"); }
  bool leaves_trail(const ShellState&) const override { return trail; }
  void draw_lingering(engine::Canvas&, const LingeringShell&, engine::Vec2) override { drew("lingering"); }
  void draw_placed(engine::Canvas&, const std::vector<PlacedMark>& given, const std::vector<ActorState>&,
                   engine::Vec2) override {
    drew("placed");
    // Replaced on each call, so only the latest marks remain.
    marks = given;
  }
  void draw_satellite(engine::Canvas&, const SatelliteRecord&, engine::Vec2, double given) override {
    drew("satellite");
    fraction = given;
  }
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules&, engine::Vec2) override {
    drew("projectile");
    // Added to the earlier ones and not cleared here, so two shells drawn over three frames leave
    // six entries.
    shells.push_back(shell);
    // Puts a default transform back on the canvas, so a transform set for this shell does not
    // carry over to later drawing.
    view.set_draw_transform({});
  }
  void draw_effect(engine::Canvas&, const EffectEntry&, engine::Vec2) override { drew("effect"); }
  void draw(engine::Canvas&, const SpritePose& p) override {
    log_.add(label_ + ".draw");
    pose = p;
  }
  // The same frame for any arguments, so a test can recognise it.
  int64_t frame_index(std::string_view, double, int64_t, bool) const override { return 7; }
  bool native_animation() const override { return native; }

  SpritePose pose;
  bool trail = false;   // what leaves_trail answers
  bool native = false;  // what native_animation answers
  std::vector<ShellState> shells;  // the interpolated copies drawn
  std::vector<PlacedMark> marks;
  // Stays at -1 until a satellite is drawn, then holds the last fraction given.
  double fraction = -1.0;

 private:
  // Builds the battle drawing entry: kind "random" with operation "placed" gives
  // "draw.random.placed".
  void drew(const std::string& operation) { log_.add("draw." + kind_ + "." + operation); }

  CallLog& log_;
  // Must stay declared before kind_: members are initialised in declaration order and kind_ copies
  // this one.
  std::string label_;
  std::string kind_;
};

// Drawing passes are logged under "draw.weather." and state changes under "weather.", which lets a
// test tell painting from updating. A reaction also records the event's type.
class FakeWeatherArt final : public WeatherArtService {
 public:
  explicit FakeWeatherArt(CallLog& log) : log_(log) {}
  void reset(const MapDefinition&) override { log_.add("weather.reset"); }
  void react(const MatchEvent& event, const Match&, Sound*) override { log_.add("weather.react " + event.type); }
  void tick(double, const Match&) override { log_.add("weather.tick"); }
  void clear_beams() override { log_.add("weather.clear_beams"); }
  void clear_orvath() override { log_.add("weather.clear_orvath"); }
  void draw_columns(engine::Canvas&, const Match&, engine::Vec2) override { log_.add("draw.weather.columns"); }
  void draw_orvath(engine::Canvas&, const Match&, engine::Vec2) override { log_.add("draw.weather.orvath"); }
  void draw_shell_marks(engine::Canvas&, const Match&, engine::Vec2) override { log_.add("draw.weather.shell_marks"); }
  void draw_beams(engine::Canvas&, engine::Vec2) override { log_.add("draw.weather.beams"); }
  void draw_particles(engine::Canvas&, engine::Vec2) override { log_.add("draw.weather.particles"); }

 private:
  CallLog& log_;
};

// Follows the same split as the weather: drawing under "draw.jewel.", the glow reset under
// "jewel.".
class FakeJewelArt final : public JewelArtService {
 public:
  explicit FakeJewelArt(CallLog& log) : log_(log) {}
  void draw(engine::Canvas&, const std::vector<JewelEntity>&, engine::Vec2) override { log_.add("draw.jewel.bodies"); }
  void draw_lights(engine::Canvas&, const std::vector<JewelEntity>&, engine::Vec2) override {
    log_.add("draw.jewel.lights");
  }
  void draw_effects(engine::Canvas&, const std::vector<EffectEntry>&, engine::Vec2) override {
    log_.add("draw.jewel.effects");
  }
  void clear_glow() override { log_.add("jewel.clear_glow"); }
  // Answers that there is no layer, whatever is asked.
  std::optional<SpriteLayer> layer(std::string_view, int64_t, const engine::Transform2D&, bool, bool) const override {
    return std::nullopt;
  }

 private:
  CallLog& log_;
};

// The map scenery, keeping the backdrop region it was last drawn over.
class FakeMapArt final : public MapArtService {
 public:
  explicit FakeMapArt(CallLog& log) : log_(log) {}
  void prepare(const MapDefinition&) override { log_.add("map_art.prepare"); }
  void draw(engine::Canvas&, const MapDefinition&, const engine::Rect2& given, double) const override {
    log_.add("draw.map_art");
    region = given;
  }

  // Mutable because draw is const in the service, yet has to store the region.
  mutable engine::Rect2 region;

 private:
  CallLog& log_;
};

// A shop whose two popups are plain flags: a test sets one to true to pretend it is open, then
// checks which close call took effect.
class FakeAvatarShop final : public AvatarShopService {
 public:
  explicit FakeAvatarShop(CallLog& log) : log_(log) {}
  void setup(Game&, AvatarShopModel) override { log_.add("shop.setup"); }
  bool close_buy() override { return close_one(buy_open, "shop.close_buy"); }
  bool close_attributes() override { return close_one(attributes_open, "shop.close_attributes"); }

  bool buy_open = false;
  bool attributes_open = false;

 private:
  // Tells the caller whether anything was closed. The flag is passed by reference and lowered, so
  // a second call returns false and adds no log entry.
  bool close_one(bool& open, const char* entry) {
    if (!open) return false;
    open = false;
    log_.add(entry);
    return true;
  }

  CallLog& log_;
};
