/*
 * Fakes of the battle's services that write many of their calls as text into one CallLog, so a
 * test can check which calls came and in what order across objects. The log is held by reference
 * and must outlive the fakes. Its lookups match whole entries, so changing a text here changes
 * what tests must look for. Calls that paint start with draw., the rest with a short name for
 * their service. Some values a test needs are kept in public fields instead, and the HUD and
 * camera fakes hand their calculations to the real classes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/fakes/call_log.hpp"
#include "art/battle_art_service.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/render/canvas.hpp"
#include "hud/aim_control_service.hpp"
#include "hud/camera_rig.hpp"
#include "hud/camera_rig_service.hpp"
#include "hud/hud_art_service.hpp"
#include "hud/item_art_service.hpp"
#include "hud/item_bar_service.hpp"
#include "hud/hud_art.hpp"
#include "rules/match_event.hpp"
#include "screens/loading_view_service.hpp"

// A loading view that keeps what it was asked to show.
class FakeLoadingView final : public LoadingViewService {
 public:
  explicit FakeLoadingView(CallLog& log) : log_(log) {}
  bool configure(const MapDefinition&) override {
    log_.add("loading.configure");
    return true;
  }
  // Each call replaces what the last one left, so the fields show the latest marks.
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

// Numbers become part of the entry, as in "item_bar.on_turn 1". The answer of blocked comes from
// is_blocked, which a test sets by hand, and asking it leaves no entry.
class FakeItemBar final : public ItemBarService {
 public:
  explicit FakeItemBar(CallLog& log) : log_(log) {}
  void build(Game&, engine::Node&) override { log_.add("item_bar.build"); }
  void sync(Game&) override { log_.add("item_bar.sync"); }
  void on_turn(Game&, int64_t actor) override { log_.add("item_bar.on_turn " + std::to_string(actor)); }
  void key(Game&, int64_t position) override { log_.add("item_bar.key " + std::to_string(position)); }
  void press(Game&, int64_t slot) override { log_.add("item_bar.press " + std::to_string(slot)); }
  bool blocked(const Game&) const override { return is_blocked; }

  bool is_blocked = false;

 private:
  CallLog& log_;
};

// The pose state, logging its ticks and the events it is handed.
class FakeBattleArt final : public BattleArtService {
 public:
  explicit FakeBattleArt(CallLog& log) : log_(log) {}
  void bind_sprites(const SpriteMap&) override { log_.add("art.bind_sprites"); }
  void reset(const std::vector<ActorState>&) override { log_.add("art.reset"); }
  void react(const MatchEvent& event) override { log_.add("art.react " + event.type); }
  // Arguments are left out, so ticks all look the same and can be counted by one string.
  void tick(const Match&, double, bool, int64_t, bool, int64_t) override { log_.add("art.tick"); }
  std::string state_name(const Match&, int64_t, bool, bool) const override { return "idle"; }
  int64_t atlas_frame(const Match&, int64_t, const ActorContext&) const override { return 0; }
  void draw_actor(engine::Canvas&, const Match&, int64_t index, engine::Vec2, const ActorContext&) override {
    log_.add("draw.art.actor " + std::to_string(index));
  }

 private:
  CallLog& log_;
};

// The HUD's calls logged; its buttons, strip rectangle and shown angle are the real painter's,
// which is made on first use.
class FakeHudArt final : public HudArtService {
 public:
  explicit FakeHudArt(CallLog& log) : log_(log) {}
  void reset(const Match&) override { log_.add("hud.reset"); }
  void react(const MatchEvent& event, const Match&) override { log_.add("hud.react " + event.type); }
  void tick(double, const Match&, Sound*) override { log_.add("hud.tick"); }
  void update_movement(bool active) override { log_.add(std::string("hud.update_movement ") + (active ? "on" : "off")); }
  engine::BaseButton& make_button(engine::Node& parent, std::string_view kind, int64_t index) override {
    log_.add("hud.make_button " + std::string(kind));
    return real().make_button(parent, kind, index);
  }
  void style_button(engine::BaseButton& button, bool activated) override {
    log_.add("hud.style_button " + button.name + (activated ? " on" : " off"));
    real().style_button(button, activated);
  }
  engine::Rect2 strength_rect() const override { return real().strength_rect(); }
  // The cast cuts the fraction, so 412.9 is logged as 412. The real painter is not told, so its
  // selector stays where it was.
  void set_selector_from_screen(double x) override { log_.add("hud.set_selector " + std::to_string(static_cast<int>(x))); }
  int64_t hud_angle(const Match& match, double angle, int64_t weapon) const override {
    return real().hud_angle(match, angle, weapon);
  }
  void draw_screen(engine::Canvas&, const Match&, const HudState&) override {}
  void draw_world(engine::Canvas&, const Match&, engine::Vec2, const HudState&) override { log_.add("draw.hud.world"); }

 private:
  // Built at the first call that needs it and kept for the life of the fake, so a test that
  // touches no button, strip or angle does not build one. The const methods reach it too, which is
  // why real_ is mutable.
  HudArt& real() const {
    if (!real_) real_ = std::make_unique<HudArt>();
    return *real_;
  }

  CallLog& log_;
  mutable std::unique_ptr<HudArt> real_;
};

// Gives fixed answers in place of package pictures: id "x" names the file "Itemx.png", each button
// is 37 wide and the faces are empty.
class FakeItemArt final : public ItemArtService {
 public:
  explicit FakeItemArt(CallLog& log) : log_(log) {}
  std::string button_file(std::string_view id) const override { return "Item" + std::string(id) + ".png"; }
  int64_t button_width(std::string_view) const override { return 37; }
  engine::TextureFace region(std::string_view, engine::Rect2) const override { return {}; }
  engine::TextureFace button_frame(std::string_view, int64_t) const override { return {}; }
  engine::TextureFace battle_frame(std::string_view, int64_t) const override { return {}; }
  void style_button(engine::BaseButton& button, std::string_view, bool activated, bool) const override {
    // The state is left on the button itself, where a test can read it back, and nothing is
    // logged.
    button.set_meta("activated", engine::Value(activated));
  }
  void react(const MatchEvent& event, Sound*) override { log_.add("item_art.react " + event.type); }
  void tick(double) override { log_.add("item_art.tick"); }
  void clear() override { log_.add("item_art.clear"); }
  void draw_using(engine::Canvas&, const MobileSpriteService&, const engine::Dict&, double, engine::Vec2) override {
    log_.add("draw.item_art.using");
  }
  void draw_beacon(engine::Canvas& view, const ShellState&, engine::Vec2) override {
    log_.add("draw.item_art.beacon");
    // Puts the canvas back to a default transform, so later drawing does not inherit one set
    // before this call.
    view.set_draw_transform({});
  }
  // Leaves a mark of its own colour on the canvas, so tests can place the layers after it.
  void draw_flames(engine::Canvas& view, engine::Vec2) override {
    log_.add("draw.item_art.flames");
    view.draw_rect({0.0f, 0.0f, 1.0f, 1.0f}, FLAMES_MARK);
  }

  // Quarters have exact binary fractions, so a test can compare the colour for equality.
  static constexpr engine::Color FLAMES_MARK{0.25f, 0.5f, 0.75f, 1.0f};

 private:
  CallLog& log_;
};

// The aim's drag calls, logged with their arguments; a drag begun holds until released. The
// charge calls and the last direction given are counted and kept, not logged.
class FakeAimControl final : public AimControlService {
 public:
  explicit FakeAimControl(CallLog& log) : log_(log) {}
  void begin_charge(Game&) override { ++charge_begins; }
  void release_charge(Game&) override { ++charge_releases; }
  void begin_drag(Game&, double x) override {
    log_.add("aim.begin_drag " + std::to_string(static_cast<int>(x)));
    drag_x = x;
    // charging and drag_aiming come from the base class, so code that looks at the service sees a
    // drag in progress.
    charging = true;
    drag_aiming = true;
  }
  void update_drag(double x, double relative_x) override {
    log_.add("aim.update_drag " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(relative_x)));
    drag_x = x;
    drag_relative = relative_x;
  }
  void release_drag(Game&) override {
    log_.add("aim.release_drag");
    set_charging(false);
  }
  // Empty, like update_keys and step_angle: passing time and keys change nothing in this fake.
  void tick(Game&, double) override {}
  void update_keys(Game&, double) override {}
  void update_direction(Game&, int direction, double) override { last_direction = direction; }
  void step_angle(Game&, int) override {}

  int charge_begins = 0;
  int charge_releases = 0;
  int last_direction = 0;
  double drag_x = 0.0;
  double drag_relative = 0.0;

 private:
  CallLog& log_;
};

// The camera rig's rules, logging when the main node asks for the goal and fits a point.
class FakeCameraRig final : public CameraRigService {
 public:
  explicit FakeCameraRig(CallLog& log) : log_(log) {}
  engine::Rect2 limits(const Terrain* terrain) const override { return synced().limits(terrain); }
  engine::Vec2 fit(const Terrain* terrain, engine::Vec2 point) const override {
    log_.add("rig.fit");
    return synced().fit(terrain, point);
  }
  engine::Vec2 goal(const Match& match) const override {
    log_.add("rig.goal");
    return synced().goal(match);
  }
  void update(double seconds, const Match* match) override {
    // The order matters: synced loads the public state into the rig, update runs the real rules,
    // and the new position is copied out. manual and last_impact go in and are not copied back.
    synced().update(seconds, match);
    position = rig_.position;
  }

 private:
  // Callers set position, manual and last_impact on the fake, while the rules read the rig's own
  // copies. Copying before each use keeps the two in step; a direct use of rig_ could work from
  // old values.
  CameraRig& synced() const {
    rig_.position = position;
    rig_.manual = manual;
    rig_.last_impact = last_impact;
    return rig_;
  }

  CallLog& log_;
  mutable CameraRig rig_;
};
