/*
 * Builds drawable figures for a reference sheet, one per vehicle, facing and pose. A figure holds
 * a closure that, when drawn, sets up a one-actor match, feeds a fresh battle art the events of
 * its pose, advances it once by the pose's age and draws the actor. Nothing carries over between
 * figures, so their order does not affect the result. The closures refer to the caller's sprite
 * map, which must outlive them.
 */
#pragma once

// Rows of mobiles drawn by their sprites through the battle art in every pose and the gelo
// pose, facing both ways, wearing the default avatar, with the pose names across the top.
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/actor_context.hpp"
#include "art/battle_art.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "figure_sheet.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"
#include "screens/avatar_art.hpp"

namespace pose_sheet {

using engine::Vec2;

// A pose as the battle motion reaches it: the events that start it, the health it needs and
// the seconds it has run.
struct Pose {
  const char* name;
  double age;
  // Sent in order before the clock advances; naming "damage" twice is how "hurt_2" is reached.
  std::vector<const char*> events;
  int64_t weapon = 0;  // of charging and recoil
  bool low = false;
  bool charging = false;
  bool destroyed = false;
};

// The order here is the column order of the sheet, and the names become the column labels. The
// table is built on first use and lives on, so references into it stay valid.
inline const std::vector<Pose>& poses() {
  static const std::vector<Pose> all{
      {"idle", 0.3, {}},
      {"idle_low", 0.3, {}, 0, true},
      {"moving", 0.15, {"moving"}},
      {"moving_low", 0.15, {"moving"}, 0, true},
      {"charging_0", 0.3, {}, 0, false, true},
      {"charging_1", 0.3, {}, 1, false, true},
      {"charging_2", 0.3, {}, 2, false, true},
      {"recoil_0", 0.1, {"fire"}, 0},
      {"recoil_1", 0.1, {"fire"}, 1},
      {"recoil_2", 0.1, {"fire"}, 2},
      {"hurt", 0.1, {"damage"}},
      {"hurt_2", 0.1, {"damage", "damage"}},
      {"shock", 0.1, {"shock"}},
      {"falling", 0.3, {"fall"}},
      {"unable", 0.2, {"blocked"}},
      {"using_item", 0.3, {"item"}},
      {"destroyed", 0.6, {}, 0, false, false, true},
      {"gelo", 0.1, {"gelo_effect"}},
  };
  return all;
}

// Turns a short name into a match event for actor 0, the single actor of match_of(). "shock" is no
// event of its own but a "damage" event whose kind is shock.
inline MatchEvent event_for(std::string_view name, int64_t vehicle, int64_t weapon) {
  engine::Dict keys{{"actor", int64_t{0}}, {"vehicle", vehicle}, {"weapon", weapon}};
  if (name == "shock") {
    keys.emplace("kind", "shock");
    return match_event::make("damage", std::move(keys));
  }
  // Replaces the weapon passed in, so a gelo event carries weapon 2 whatever the pose says.
  if (name == "gelo_effect") keys["weapon"] = int64_t{2};
  return match_event::make(name, std::move(keys));
}

// A match of one mobile standing in an empty world.
inline std::unique_ptr<Match> match_of(int64_t vehicle, int64_t facing, const Pose& pose) {
  auto match = std::make_unique<Match>();
  match->terrain = std::make_unique<Terrain>();
  match->terrain->WIDTH = 200;
  match->terrain->HEIGHT = 200;
  match->terrain->cells.assign(200 * 200, 0);
  match->actors.resize(1);
  ActorState& actor = match->actors[0];
  actor.vehicle = vehicle;
  actor.facing = facing;
  // Any position would do for placement, since the drawing offset subtracts it again.
  actor.pos = {200.0f, 200.0f};
  actor.max_hp = mobiles::definition(vehicle).hp;
  // Destroyed takes precedence over low, and low is a fifth of the maximum, so 1000 would give
  // 200.
  actor.hp = pose.destroyed ? 0 : pose.low ? actor.max_hp / 5 : actor.max_hp;
  return match;
}

// One column for each of the 18 poses across 1280 px, about 71 px apiece. A pose added to the list
// needs a new divisor, or the last column runs past that width.
inline constexpr float CELL_W = 1280.0f / 18.0f;
inline constexpr float CELL_H = 84.0f;

// A label on a light plate, drawn over the figures.
inline figure_sheet::Figure label(Vec2 at, std::string text) {
  // The closure shares ownership of the font, so it stays alive until the label is drawn; without
  // the font no label appears.
  const std::shared_ptr<engine::Font> font = engine::Font::find("Noto Sans", 400, 11);
  return {at, [font, text](engine::Canvas& view, Vec2 place) {
            if (!font) return;
            // The width is estimated at 6.5 px per byte instead of measured: "idle" gets 4 * 6.5 +
            // 4 = 30 px.
            const float width = 6.5f * static_cast<float>(text.size()) + 4.0f;
            view.draw_rect(engine::Rect2(place + Vec2(-2.0f, -11.0f), Vec2(width, 15.0f)),
                           engine::Color{0.9f, 0.94f, 1.0f, 0.7f});
            view.draw_string(*font, place, text, engine::Color{0.05f, 0.1f, 0.2f, 1.0f});
          }};
}

// Two rows per vehicle from `y` on; `y` ends below them. Labels go to `labels`.
inline std::vector<figure_sheet::Figure> rows(const BattleArtService::SpriteMap& sprites, std::span<const int64_t> vehicles,
                                              float& y, std::vector<figure_sheet::Figure>& labels) {
  std::vector<figure_sheet::Figure> figures;
  const AvatarContext worn{AvatarArt::program_library().catalog.defaults(0), 0.3, {}};
  const auto shadow = std::make_shared<engine::StyleBoxFlat>(engine::Color{0.02f, 0.04f, 0.1f, 0.28f});

  // The column names sit 4 px above the first row, so the caller has to leave room above the
  // starting y.
  for (size_t i = 0; i < poses().size(); ++i) labels.push_back(label(Vec2(CELL_W * static_cast<float>(i) + 4.0f, y - 4.0f), poses()[i].name));
  for (const int64_t id : vehicles) {
    labels.push_back(label(Vec2(4.0f, y + 12.0f), mobiles::definition(id).name));
    for (const int64_t facing : {int64_t{-1}, int64_t{1}}) {
      for (size_t i = 0; i < poses().size(); ++i) {
        const Pose& pose = poses()[i];
        // The middle of the column and 60% down the row: with y at 0 the figure stands at 0.6 * 84
        // = 50.4.
        const Vec2 at(CELL_W * (static_cast<float>(i) + 0.5f), y + CELL_H * 0.6f);
        // The sprite map is captured by reference, the rest by value, so the figures may outlive
        // this call but not the map.
        figures.push_back({at, [&sprites, worn, shadow, id, facing, pose](engine::Canvas& view, Vec2 place) {
                             auto match = match_of(id, facing, pose);
                             BattleArt art;
                             art.bind_sprites(sprites);
                             // Sprites are bound and the actors reset before any event, so that
                             // the art already knows actor 0 when it reacts.
                             art.reset(match->actors);
                             for (const char* e : pose.events) {
                               // Moving is started directly as a pose, while the other names go
                               // through event_for().
                               if (std::string_view(e) == "moving") {
                                 art.start_pose(0, "moving", &MotionRecord::moving, 10.0);
                               } else {
                                 art.react(event_for(e, id, pose.weapon));
                               }
                             }
                             // A single step of the pose's whole age after the events, so the
                             // motion is shown that many seconds in.
                             art.tick(*match, pose.age, pose.charging, pose.weapon, false, 0);
                             ActorContext context;
                             context.charging = pose.charging;
                             context.player_weapon = pose.weapon;
                             context.avatar_context = worn;
                             // at() throws when a vehicle has no sprite, so the map must cover the
                             // ids passed in.
                             context.atlas = sprites.at(id).get();
                             context.elapsed = pose.age;
                             context.shadow = shadow;
                             // The offset carries the actor from its place in the match to the
                             // figure's place on the sheet.
                             art.draw_actor(view, *match, 0, place - match->actors[0].pos, context);
                           }});
      }
      // Advances once per facing, so a vehicle takes 2 * 84 = 168 px.
      y += CELL_H;
    }
  }

  return figures;
}

}  // namespace pose_sheet
