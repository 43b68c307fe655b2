// The battle picture in its fixed order of layers, and the room figures.
#include "app/game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/hud_state.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture.hpp"
#include "hud/battle_hud_layout.hpp"
#include "mobiles/mobiles.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/combat.hpp"
#include "rules/maps.hpp"
#include "rules/terrain.hpp"
#include "screens/room_choice.hpp"

namespace {

using namespace vehicle_ids;

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

constexpr Rect2 CANVAS_RECT{0.0f, 0.0f, 1280.0f, 800.0f};
// Width over height of the 1280 by 800 canvas. A backdrop cut to this shape fills the canvas
// without being stretched.
constexpr double BACKDROP_ASPECT = 1.6;
// Radians per second of the presentation clock. The two axes run at different rates, so the shaken
// picture does not settle into one fixed loop.
constexpr double SHAKE_FREQUENCY_X = 81.0;
constexpr double SHAKE_FREQUENCY_Y = 74.0;
constexpr float TRAIL_WIDTH = 2.0f;
constexpr float TRAIL_OPACITY = 0.6f;

// Tufts stand at x = 48, 79, 110 and so on below TUFT_END, the last at 1226. The values are whole
// numbers, so the float loop adds up exactly.
constexpr float TUFT_START = 48.0f;
constexpr float TUFT_STEP = 31.0f;
constexpr float TUFT_END = 1240.0f;
// World y grows downwards, so this is the deepest ground that still carries a tuft.
constexpr double TUFT_LOWEST = 610.0;
constexpr Color TUFT_GREEN = Color::hex(0x4b8050);
constexpr Color TUFT_FLOWER = Color::hex(0xf4d5b2);
constexpr float TUFT_FLOWER_RADIUS = 2.2f;

constexpr int FLOATING_SIZE = 32;
constexpr int FLOATING_OUTLINE = 5;
// Seconds until a text has faded to nothing; by then it has risen 51 px.
constexpr double FLOATING_LIFE = 1.5;
constexpr Vec2 FLOATING_LIFT{-22.0f, -70.0f};
constexpr float FLOATING_RISE = 34.0f;  // px per s
constexpr Color FLOATING_OUTLINE_COLOR{0.05f, 0.12f, 0.18f, 1.0f};

constexpr float MARKER_INSET = 10.0f;
constexpr float MARKER_SIDE = 34.0f;
constexpr float MARKER_BOTTOM = 30.0f;
constexpr float ARROW_LENGTH = 16.0f;
constexpr float ARROW_HALF_WIDTH = 10.0f;
constexpr float LABEL_GAP = 22.0f;
constexpr float LABEL_DROP = 5.0f;
constexpr float LABEL_MARGIN = 8.0f;
constexpr int LABEL_SIZE = 13;
constexpr int LABEL_OUTLINE = 4;
constexpr float PIXELS_PER_METRE = 10.0f;

Color with_alpha(Color c, float alpha) { return Color{c.r, c.g, c.b, alpha}; }

}  // namespace

// ---- The draw callback ----

void Game::draw(Canvas& canvas) {
  // The screen HUD is its own layer under the root panel and is drawn every frame anyway.
  if (screen == "shop") {
    canvas.draw_rect(CANVAS_RECT, SHOP_BACKDROP);
    return;
  }
  if (screen == "lobby" || screen == "menu" || screen == "loading") {
    _draw_classic_front(canvas);
    return;
  }
  draw_battle(canvas);
}

// Layers go from back to front, so moving a call changes what covers what. The transform is
// switched between plain canvas coordinates and the world offset before each group, and the
// callees get the offset as well, so a call moved to another group must be checked against the
// transform it starts with.
void Game::draw_battle(Canvas& canvas) {
  draw_backdrop(canvas);
  // Without a terrain only the backdrop appears. The terrain calls below dereference the pointer
  // without a test of their own, so this return must stay ahead of them.
  if (!model.terrain) return;
  const Vec2 offset = screen_offset();
  const Transform2D translated = Transform2D::translation(offset);
  canvas.set_draw_transform(translated);
  draw_terrain(canvas);
  canvas.set_draw_transform({});
  weather_art->draw_columns(canvas, model, offset);
  weather_art->draw_orvath(canvas, model, offset);
  draw_jewels(canvas, offset);
  draw_satellites(canvas, offset);
  canvas.set_draw_transform(translated);
  // Runs over the loaded sprites once a frame, ahead of the first actor. Operations are optional
  // per sprite, hence the question before the call.
  for (auto& [id, sprite] : sprites) {
    if (sprite->offers(SpriteOperation::begin_hull_glow)) sprite->begin_hull_glow(canvas);
  }
  draw_actors(canvas, offset);
  hud->draw_world(canvas, model, offset, hud_state());
  draw_projectiles(canvas, offset);
  draw_mines(canvas, offset);
  canvas.set_draw_transform({});
  weather_art->draw_shell_marks(canvas, model, offset);
  weather_art->draw_beams(canvas, offset);
  weather_art->draw_particles(canvas, offset);
  canvas.set_draw_transform(translated);
  draw_effects(canvas, offset);
  item_art->draw_flames(canvas, offset);
  draw_floating(canvas, offset);
  canvas.set_draw_transform({});
  draw_offscreen_markers(canvas);
}

// A world point plus this offset is its canvas point. With no shake, a window at x 0 and the
// camera at 300.4, the offset is -300, so a mobile at x 500 is drawn at 200. Rounding moves the
// whole world by full pixels, and all layers must share this one value or they would slip against
// each other.
Vec2 Game::screen_offset() const {
  const Vec2 shaken{static_cast<float>(std::sin(elapsed * SHAKE_FREQUENCY_X) * shake),
                    static_cast<float>(std::cos(elapsed * SHAKE_FREQUENCY_Y) * shake)};
  const Vec2 raw = battle_hud_layout::WORLD.position + shaken - rig->position;
  // std::round takes halves away from zero.
  return {std::round(raw.x), std::round(raw.y)};
}

// Black when the options turn the backdrop off, and also when the fallback picture is missing
// and the map has none of its own: the battle is still drawn over it.
void Game::draw_backdrop(Canvas& canvas) {
  canvas.set_draw_transform({});
  // With no terrain the map is not looked up, and the empty entry leads to the fallback picture.
  const BackdropEntry entry = model.terrain ? map_background(model.map_id) : BackdropEntry{};
  if (options && !options->background) {
    canvas.draw_rect(CANVAS_RECT, engine::BLACK);
  } else if (entry.empty()) {
    if (background) {
      canvas.draw_texture_rect(*background, CANVAS_RECT);
    } else {
      canvas.draw_rect(CANVAS_RECT, engine::BLACK);
    }
  } else {
    const Rect2 region = background_region(entry);
    canvas.draw_texture_region(*entry.texture, CANVAS_RECT, region);
    // Gets the same region as the picture, so that what it adds can be placed to match the part
    // shown.
    map_art->draw(canvas, maps::get_map(model.map_id), region, elapsed);
  }
}

void Game::draw_terrain(Canvas& canvas) {
  const Terrain& terrain = *model.terrain;
  // An empty map id marks the procedural ground, which covers the canvas-sized world from its
  // origin. A map's picture is placed by its own rectangle instead.
  if (terrain.map_id.empty()) {
    draw_procedural_terrain(canvas);
    return;
  }
  const engine::Texture* picture = terrain_picture();
  if (picture != nullptr) canvas.draw_texture_rect(*picture, terrain.visual_rect);
}

// The texture of the terrain's picture (the map's cratered foreground, or the procedural
// ground), uploaded again only when the terrain changed since the last draw.
const engine::Texture* Game::terrain_picture() {
  const Terrain& terrain = *model.terrain;
  const engine::Image& image = terrain.map_id.empty() ? terrain.image : terrain.visual;
  // An empty picture leaves the cached texture and its keys as they are; the caller then draws
  // nothing.
  if (image.width() == 0 || image.height() == 0) return nullptr;
  // A new match's terrain may take the freed one's address: the map id tells them apart too.
  if (!terrain_texture_ || terrain_texture_owner_ != &terrain || terrain_texture_map_ != terrain.map_id) {
    terrain_texture_ = engine::Texture::from_image(image, engine::TextureFilter::nearest);
  } else if (terrain_texture_revision_ != terrain.revision) {
    // Same terrain and map, only a new revision: the existing texture is refilled instead of being
    // made anew. Code that changes the terrain's picture must therefore also change the revision,
    // or the old ground stays on screen.
    terrain_texture_->update(image);
  }
  terrain_texture_owner_ = &terrain;
  terrain_texture_map_ = terrain.map_id;
  terrain_texture_revision_ = terrain.revision;
  return terrain_texture_.get();
}

// Clearing the texture alone forces a new upload, because terrain_picture tests it first. The map
// id and revision may stay stale, as they are overwritten by that upload.
void Game::drop_terrain_picture() {
  terrain_texture_.reset();
  terrain_texture_owner_ = nullptr;
}

void Game::draw_procedural_terrain(Canvas& canvas) {
  const engine::Texture* ground = terrain_picture();
  if (ground != nullptr) canvas.draw_texture_rect(*ground, CANVAS_RECT);
  const Terrain& terrain = *model.terrain;
  for (float x = TUFT_START; x < TUFT_END; x += TUFT_STEP) {
    // The surface is asked again at each draw, so a tuft sinks with the ground under it and
    // vanishes once that ground lies below y 610.
    const double y = terrain.surface_at(x);
    if (y > TUFT_LOWEST) continue;
    const Vec2 root{x, static_cast<float>(y)};
    canvas.draw_line(root, root + Vec2{-3.0f, -7.0f}, TUFT_GREEN, 2.0f, true);
    // Since 48 divides by 3 and the step of 31 leaves 1, every third tuft gets a flower: x = 48,
    // 141, 234.
    if (static_cast<int64_t>(x) % 3 == 0) canvas.draw_circle(root + Vec2{-3.0f, -8.0f}, TUFT_FLOWER_RADIUS, TUFT_FLOWER);
  }
}

void Game::draw_jewels(Canvas& canvas, Vec2 offset) {
  if (model.mode != "jewel") {
    // The jewel art belongs to the main node and outlives a match, so its glow is cleared here
    // whenever another mode is drawn.
    jewel_art->clear_glow();
    return;
  }
  // Static, so the reference below stays valid when there is no jewel state. The drawing calls
  // still run then, with an empty list.
  static const std::vector<JewelEntity> none;
  const std::vector<JewelEntity>& jewels = model.jewel_state ? model.jewel_state->entities : none;
  jewel_art->draw(canvas, jewels, offset);
  jewel_art->draw_lights(canvas, jewels, offset);
}

void Game::draw_satellites(Canvas& canvas, Vec2 offset) {
  for (auto& [id, sprite] : sprites) {
    if (sprite->offers(SpriteOperation::begin_satellites)) sprite->begin_satellites(canvas);
  }
  // How far the clock has moved into the next rules step, from 0 to 1. Satellites are drawn
  // between steps with it, which smooths motion when frames and steps do not coincide.
  const double fraction = std::clamp(model.accumulator / combat::STEP, 0.0, 1.0);
  for (const auto& [owner, record] : model.satellites) {
    // Any kind other than "davara" goes to the ZORAZ sprite, so a third kind needs its own case
    // here.
    MobileSpriteService* sprite = sprite_for(record.kind == "davara" ? DAVARA : ZORAZ);
    if (sprite != nullptr) sprite->draw_satellite(canvas, record, offset, fraction);
  }
}

void Game::draw_actors(Canvas& canvas, Vec2 offset) {
  for (size_t i = 0; i < model.actors.size(); ++i) {
    const ActorState& actor = model.actors[i];
    if (actor.jewel_waiting) continue;
    const auto index = static_cast<int64_t>(i);
    art->draw_actor(canvas, model, index, offset, actor_context(index));
    // The motion list can be shorter than the actor list; such an actor is drawn without the item
    // overlay.
    if (i >= art->motion.size()) continue;
    const engine::Dict& motion = art->motion[i];
    const auto pose = motion.find("pose");
    // The type is tested before the string is read, since the pose is a loosely typed entry that
    // may be absent.
    if (pose == motion.end() || !pose->second.is_string() || pose->second.as_string() != "using_item") continue;
    if (MobileSpriteService* sprite = sprite_for(actor.vehicle)) {
      item_art->draw_using(canvas, *sprite, motion, static_cast<double>(actor.facing), offset);
    }
  }
}

void Game::draw_effects(Canvas& canvas, Vec2 offset) {
  for (const EffectEntry& effect : effects) {
    if (effect.jewel) {
      // The jewel art takes a list, so the single entry is wrapped. This keeps jewel and mobile
      // effects in the order of the effects list.
      jewel_art->draw_effects(canvas, {effect}, offset);
    } else if (MobileSpriteService* sprite = sprite_for(effect.vehicle)) {
      sprite->draw_effect(canvas, effect, offset);
    }
  }
}

// ---- Shells ----

void Game::draw_projectiles(Canvas& canvas, Vec2 offset) {
  for (auto& [id, sprite] : sprites) {
    if (sprite->offers(SpriteOperation::begin_projectiles)) sprite->begin_projectiles(canvas);
  }
  // Trails of ended shells come first, so live shells are drawn over them.
  for (const LingeringShell& entry : lingering) {
    MobileSpriteService* sprite = sprite_for(entry.vehicle);
    if (sprite != nullptr && sprite->offers(SpriteOperation::draw_lingering)) sprite->draw_lingering(canvas, entry, offset);
  }
  const Transform2D translated = Transform2D::translation(offset);
  canvas.set_draw_transform(translated);
  const float blend = static_cast<float>(std::clamp(model.accumulator / combat::STEP, 0.0, 1.0));
  // One shooter stands for all live shells. When the index is out of range there is no sprite, and
  // only beacons are drawn.
  const int64_t shooter = model.shot_actor;
  const bool known_shooter = shooter >= 0 && static_cast<size_t>(shooter) < model.actors.size();
  const int64_t vehicle = known_shooter ? model.actors[static_cast<size_t>(shooter)].vehicle : -1;
  MobileSpriteService* sprite = known_shooter ? sprite_for(vehicle) : nullptr;
  for (const ShellState& shell : model.projectiles) {
    if (!shell.launched) continue;
    // One scratch record for every shell keeps its storage from shell to shell.
    drawn_shell_ = shell;
    drawn_shell_.draw_fraction = blend;
    // The picture runs between the last two rules steps: from x 100 to 110 with a blend of 0.25
    // the shell is drawn at 102.5. Only the scratch copy is changed, so drawing does not affect
    // the match.
    drawn_shell_.hit_pos = shell.previous_hit_pos + (shell.hit_pos - shell.previous_hit_pos) * blend;
    drawn_shell_.pos = shell.previous_draw_pos + (shell.pos - shell.previous_draw_pos) * blend;
    // Tested before the sprite, because a beacon is drawn by the item art and needs no shooter's
    // sprite.
    if (shell.beacon) {
      item_art->draw_beacon(canvas, drawn_shell_, offset);
      canvas.set_draw_transform(translated);
      continue;
    }
    if (sprite == nullptr) continue;
    const WeaponRules rules = model.weapon_rules(shooter, shell.weapon);
    if (mobiles::generic_trail(vehicle) && !sprite->native_animation()) {
      draw_plain_trail(canvas, drawn_shell_.trail, Color::hex(rules.color));
    }
    sprite->draw_projectile(canvas, drawn_shell_, rules, offset);
    // Restored after each shell, so the next one starts from the world offset whatever transform
    // the sprite left behind.
    canvas.set_draw_transform(translated);
  }
}

// Opacity grows towards the end of the list: four points give three segments at 0.15, 0.30 and
// 0.45. Fewer than two points draw nothing.
void Game::draw_plain_trail(Canvas& canvas, const std::vector<Vec2>& trail, Color color) {
  const size_t n = trail.size();
  for (size_t i = 1; i < n; ++i) {
    const float alpha = static_cast<float>(i) / static_cast<float>(n) * TRAIL_OPACITY;
    canvas.draw_line(trail[i - 1], trail[i], with_alpha(color, alpha), TRAIL_WIDTH, true);
  }
}

void Game::collect_lingering(const std::vector<ShellState>& shells_before) {
  for (const ShellState& shell : shells_before) {
    if (!shell.launched) continue;
    // Shells are matched by id, not by place in the list, because the tick may have removed others
    // before them.
    const bool still_there = std::any_of(model.projectiles.begin(), model.projectiles.end(),
                                         [&shell](const ShellState& now) { return now.id == shell.id; });
    if (still_there) continue;
    // Taken from the shell itself rather than from the current shooter. A shell without a vehicle
    // becomes -1, which has no sprite and is skipped below.
    const int64_t vehicle = shell.vehicle.value_or(-1);
    MobileSpriteService* sprite = sprite_for(vehicle);
    if (sprite == nullptr || !sprite->offers(SpriteOperation::leaves_trail) || !sprite->leaves_trail(shell)) continue;
    // Keeps the shell as it stood before the tick, since the ended one is no longer in the match's
    // list.
    lingering.push_back(LingeringShell{shell, vehicle, 0.0});
  }
}

// ---- Placed marks, floating texts, markers ----

void Game::draw_mines(Canvas& canvas, Vec2 offset) {
  // Mines, crystal shells and crystal effects are gathered into one list of marks, and the VOVO
  // sprite draws them all in a single call, whoever placed them.
  std::vector<PlacedMark> marks(model.mines.begin(), model.mines.end());
  for (const ShellState& shell : model.projectiles) {
    if (shell.crystal_body) marks.emplace_back(CrystalMark{shell.hit_pos});
  }
  for (const BattleEffect& effect : model.battle_effects) {
    if (effect.kind == "kuzo_crystal") marks.emplace_back(effect);
  }
  if (marks.empty()) return;
  MobileSpriteService* sprite = sprite_for(VOVO);
  if (sprite != nullptr && sprite->offers(SpriteOperation::draw_placed)) sprite->draw_placed(canvas, marks, model.actors, offset);
}

void Game::draw_floating(Canvas& canvas, Vec2 offset) {
  canvas.set_draw_transform(Transform2D::translation(offset));
  // Without a bold font the texts are skipped, not drawn in another face.
  if (ui.bold() == nullptr) return;
  const engine::Font& font = ui.bold()->sized(FLOATING_SIZE);
  for (const FloatingText& floating_text : floating) {
    // At an age of 0.75 s the text is at half opacity and has risen 25.5 px.
    const float fade = static_cast<float>(1.0 - floating_text.age / FLOATING_LIFE);
    const Vec2 at = floating_text.pos + FLOATING_LIFT + Vec2{0.0f, -static_cast<float>(floating_text.age) * FLOATING_RISE};
    // Translated at each draw, so a change of language also reaches texts already on screen.
    const std::string shown = i18n.text(floating_text.text);
    canvas.draw_string_outline(font, at, shown, FLOATING_OUTLINE, with_alpha(FLOATING_OUTLINE_COLOR, fade));
    canvas.draw_string(font, at, shown, with_alpha(floating_text.color, fade));
  }
}

void Game::draw_offscreen_markers(Canvas& canvas) {
  canvas.set_draw_transform({});
  for (const OffscreenMarker& marker : offscreen_markers()) {
    draw_marker_arrow(canvas, marker.point, marker.direction, marker.tint);
    draw_marker_label(canvas, marker.point - marker.direction * LABEL_GAP, marker.label, marker.tint);
  }
}

// From each living mobile's match position (not the animated one); none for a mobile inside the
// window shrunk by 10 px.
std::vector<OffscreenMarker> Game::offscreen_markers() const {
  std::vector<OffscreenMarker> markers;
  const Rect2 world = battle_hud_layout::WORLD;
  const Rect2 shown = world.grow(-MARKER_INSET);
  for (size_t i = 0; i < model.actors.size(); ++i) {
    const ActorState& actor = model.actors[i];
    // Uses the bare camera position, without shake or rounding, so the markers stay still while
    // the battle picture trembles.
    const Vec2 s = actor.pos - rig->position + world.position;
    if (actor.hp <= 0 || shown.has_point(s)) continue;
    // The nearest point inside the window's margins. Clamping needs a window larger than the
    // margins of both sides together.
    const Vec2 e{std::clamp(s.x, world.position.x + MARKER_SIDE, world.end().x - MARKER_SIDE),
                 std::clamp(s.y, world.position.y + MARKER_SIDE, world.end().y - MARKER_BOTTOM)};
    const float distance = (s - e).length();
    // Guards the division below. With the present margins a point outside the shrunk window is at
    // least 20 px from its marker (30 at the bottom less the inset of 10), so a change of these
    // constants can bring this case into play.
    if (distance == 0.0f) continue;
    char label[96];
    // The distance runs from the marker to the mobile, not from the player, and is cut to whole
    // metres: 257 px reads as 25m. A longer text is truncated to the buffer.
    std::snprintf(label, sizeof label, "%s · %dm", i18n.text(i == 0 ? "Você" : "Autômato").c_str(),
                  static_cast<int>(distance / PIXELS_PER_METRE));
    const Color tint = mobiles::has_id(actor.vehicle) ? Color::hex(mobiles::definition(actor.vehicle).color) : Ui::STEEL;
    markers.push_back({e, (s - e) / distance, label, tint});
  }
  return markers;
}

// The direction must have length 1. For (1, 0) the tip lies 16 px right of e and the base corners
// 10 px above and below it. The outline repeats the tip to close the line.
void Game::draw_marker_arrow(Canvas& canvas, Vec2 e, Vec2 d, Color tint) {
  const Vec2 tip = e + d * ARROW_LENGTH;
  const Vec2 side = Vec2{d.y, -d.x} * ARROW_HALF_WIDTH;
  const std::vector<Vec2> arrow{tip, e - side, e + side};
  canvas.draw_polygon(arrow, tint);
  const std::vector<Vec2> outline{tip, e - side, e + side, tip};
  canvas.draw_polyline(outline, Ui::INK, 2.0f, false, true);
}

void Game::draw_marker_label(Canvas& canvas, Vec2 anchor, const std::string& label, Color tint) {
  if (ui.bold() == nullptr) return;
  const engine::Font& font = ui.bold()->sized(LABEL_SIZE);
  const auto width = static_cast<float>(font.width(label));
  Vec2 at = anchor + Vec2{-width / 2.0f, LABEL_DROP};
  // A 100 px label keeps its left edge between 8 and 1172. For a label almost as wide as the
  // canvas the upper bound would fall below 8, which std::clamp does not allow, so the inner max
  // raises it to 8.
  at.x = std::clamp(at.x, LABEL_MARGIN, std::max(LABEL_MARGIN, CANVAS_RECT.size.x - width - LABEL_MARGIN));
  canvas.draw_string_outline(font, at, label, LABEL_OUTLINE, Ui::INK);
  canvas.draw_string(font, at, label, Ui::lightened(tint, 0.25f));
}

// ---- Map backdrops ----

BackdropEntry Game::map_background(const std::string& id) {
  if (id.empty()) return {};
  const auto cached = map_backgrounds.find(id);
  if (cached != map_backgrounds.end()) return cached->second;
  BackdropEntry entry;
  const std::string path = maps::path(maps::get_map(id), "background");
  if (!path.empty() && maps::is_packaged(path)) {
    std::shared_ptr<engine::Texture> picture =
        engine::Texture::load_png(maps::package_file(path), engine::TextureFilter::linear);
    if (picture) {
      // The size must be read before the next line moves the pointer away.
      entry.source = {{0.0f, 0.0f}, picture->size()};
      entry.texture = std::move(picture);
    }
  }
  // Stored even when the picture is missing or failed to load, so the file is not tried again at
  // each frame.
  map_backgrounds.emplace(id, entry);
  return entry;
}

Rect2 Game::background_region(const BackdropEntry& entry) const {
  const Vec2 source = entry.source.size;
  Vec2 window{source.x, static_cast<float>(source.x / BACKDROP_ASPECT)};
  // The largest window of the canvas's shape that fits the picture. For 2000 by 1000 the full
  // width would need a height of 1250, so the window becomes 1600 by 1000. That leaves 400 to
  // slide in x, and a camera halfway through its limits starts the cut at 200.
  if (window.y > source.y) window = {static_cast<float>(source.y * BACKDROP_ASPECT), source.y};
  const Rect2 limits = camera_limits();
  const Vec2 camera = rig->position;
  // An axis on which the camera cannot move has a zero range; it shows the picture's left or top
  // part instead of dividing by zero.
  const Vec2 fraction{limits.size.x > 0.0f ? (camera.x - limits.position.x) / limits.size.x : 0.0f,
                      limits.size.y > 0.0f ? (camera.y - limits.position.y) / limits.size.y : 0.0f};
  const Vec2 slack = source - window;
  const Vec2 top_left = entry.source.position + Vec2{slack.x * fraction.x, slack.y * fraction.y};
  // The cut is worked out in the entry's own units and scaled to texture pixels only at the end.
  const auto density = static_cast<float>(entry.density);
  return {top_left * density, window * density};
}

// ---- The room figures ----

void Game::draw_room_figures(Canvas& canvas) {
  if (!menu) return;
  int64_t player = vehicle;
  int64_t computer = resolved_cpu_id();
  if (screen == "loading") {
    // During loading the resolved mobiles are shown, so a random choice is revealed here while the
    // room still shows the random figure.
    player = loading_player;
    computer = loading_cpu;
  } else {
    if (player_random) player = room_choice::RANDOM;
    if (cpu_random) computer = room_choice::RANDOM;
  }
  // Must come before the loops and figures below, so that the sprites they use are ready.
  prepare_sprites({player, computer});
  for (auto& [id, sprite] : sprites) {
    if (sprite->offers(SpriteOperation::begin_hull_glow)) sprite->begin_hull_glow(canvas);
  }
  // The random figure's sprite is kept outside the sprite map, so the loop above does not reach
  // it.
  if (room_random_sprite && room_random_sprite->offers(SpriteOperation::begin_hull_glow)) {
    room_random_sprite->begin_hull_glow(canvas);
  }
  draw_figure(canvas, player, menu->player_anchor, 1.0, profile->equipped_set());
  draw_figure(canvas, computer, menu->cpu_anchor, -1.0, profile->catalog().defaults(0));
}

void Game::draw_figure(Canvas& canvas, int64_t kind, Vec2 pos, double facing,
                       const std::optional<EquipmentSet>& equipment) {
  MobileSpriteService* sprite = kind == room_choice::RANDOM ? room_random_sprite.get() : sprite_for(kind);
  if (sprite == nullptr) return;
  SpritePose pose;
  pose.position = {std::round(pos.x), std::round(pos.y)};
  pose.width = MenuScreenService::MOBILE_WIDTH;
  // The look's own factor is multiplied in, so 1 and -1 turn the two figures towards opposite
  // sides.
  pose.facing = facing * mobile_looks->look(kind).room_facing;
  pose.frame = sprite->frame_index("idle", elapsed, 0, false);
  pose.age = elapsed;
  // Without equipment the pose carries no avatar context.
  if (equipment) pose.avatar_context = std::make_shared<const AvatarContext>(AvatarContext{*equipment, elapsed, {}});
  sprite->draw(canvas, pose);
}
