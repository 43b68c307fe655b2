// The HUD drawn into the battlefield, its event hook, its per-frame step and the turn clock.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/hud_state.hpp"
#include "app/sound.hpp"
#include "engine/gui/control.hpp"
#include "engine/core/translation.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "hud/hud_art.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;
constexpr double DEGREE = std::numbers::pi / 180.0;

constexpr Vec2 BAR_CENTRE{0.0f, 40.0f};  // below the mobile's position
constexpr int PLATE_NAME_SIZE = 13;
constexpr int PLATE_OUTLINE = 3;
constexpr double LABEL_REACH = 30.0;    // px from the pivot to the crosshair's angle label
constexpr double LABEL_RAISE = 6.0;     // the label's top above its point
constexpr double FRAME_ZOOM = 4.0;      // the crosshair frame starts 5 times its size
constexpr int BALLOON_COLUMNS = 7;
constexpr Vec2 BALLOON_CELL{34.0f, 31.0f};
constexpr int64_t BALLOON_SECONDS = 20;
constexpr float BALLOON_RISE = 120.0f;
constexpr double BALLOON_BOB = 5.0;
constexpr double DAMAGE_RISE = 40.0;
constexpr double DAMAGE_RISE_TIME = 0.6;
constexpr int64_t QUIET_SECONDS = 10;  // the computer's turn ticks only below this

Vec2 world_vec(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

// ---- Records ----

HudArt::HealthSegments HudArt::health_segments(const ActorState& actor) {
  // Negative maxima count as zero, and an empty total returns early, before the division. Health
  // rounds down and shield rounds up, so even a sliver of shield gets a pixel. With max_hp 750,
  // max_shield 250, hp 500 and no shield left, health fills half of HEALTH_BAR and the lost
  // shield's share stays black.
  const int64_t total = std::max<int64_t>(0, actor.max_hp) + std::max<int64_t>(0, actor.max_shield);
  if (total <= 0) return {};
  const double per = HEALTH_BAR / static_cast<double>(total);
  return {static_cast<int>(std::floor(per * static_cast<double>(actor.hp))),
          static_cast<int>(std::ceil(per * static_cast<double>(actor.shield)))};
}

// Takes the mobile's point with the view offset already added; y grows downwards. The rank box
// spans 40 to 15 px left of it and the name starts 1 px after the box, with its baseline 1 px
// above the box's bottom edge.
HudArt::NameplateLayout HudArt::nameplate_layout(Vec2 position) {
  return {{position + Vec2{-40.0f, 45.0f}, {25.0f, 15.0f}}, position + Vec2{-14.0f, 59.0f}};
}

// Elevation in whole degrees of a shot at a fixed power of 100. The y is negated because up is
// negative on screen, and the absolute x makes left and right shots read alike: a velocity of
// (-50, -50) gives 45. The result lies between -90 and 90.
int64_t HudArt::hud_angle(const Match& match, double angle, int64_t weapon) const {
  if (match.actors.empty()) return 0;
  const Vec2 v = match.shot_velocity(Match::PLAYER, angle, 100.0, weapon);
  if (v.x == 0.0f && v.y == 0.0f) return 0;
  return std::lround(std::atan2(-static_cast<double>(v.y), std::abs(static_cast<double>(v.x))) / DEGREE);
}

// Maps the second that has just ended to a pitch factor between 0.5 and 2, one octave either way.
// Half the turn remaining gives 1; when second 1 ends, p is (0 - 0.5) * 2 = -1 and the pitch is
// 0.5. The clamp holds longer clocks at 2.
double HudArt::clock_pitch(int64_t ended_second) {
  const double p = std::clamp((static_cast<double>(ended_second - 1) / TURN_TIME - 0.5) * 2.0, -1.0, 1.0);
  return std::exp2(p);
}

// ---- Events and time ----

void HudArt::react(const MatchEvent& event, const Match& match) {
  // Setting the age to zero replays the closing frame in draw_crosshair. The -1 default keeps an
  // event without an actor from passing for the player's.
  if (event.type == "turn" && event["actor"].as_int(-1) == Match::PLAYER) crosshair_age = 0.0;
  if (event.type == "damage" || event.type == "shield_damage") {
    add_damage(event["actor"].as_int(-1), event["amount"].as_real(), match);
  }
}

void HudArt::add_damage(int64_t actor, double amount, const Match& match) {
  // An actor has one running number, so a further hit is merged into it. The step is worked out
  // again from the value now shown: a number resting at -30 that takes 20 more aims at -50 and
  // covers the remaining -20 in COUNT_STEPS steps. Its age is left alone, so it gets a new life
  // but doesn't rise again.
  const auto it = std::find_if(damage_numbers.begin(), damage_numbers.end(),
                               [&](const DamageNumber& n) { return n.actor == actor; });
  if (it != damage_numbers.end()) {
    it->target -= amount;
    it->life = DAMAGE_LIFE;
    it->step = (it->target - it->value) / COUNT_STEPS;
    return;
  }
  // Only a new number needs the actor's position, so the index is checked here and an unknown
  // actor is ignored.
  if (actor < 0 || actor >= static_cast<int64_t>(match.actors.size())) return;
  // The position is taken once, so the number stays where the hit happened even if the mobile
  // moves on.
  const Vec2 at = match.actors[static_cast<size_t>(actor)].pos;
  damage_numbers.push_back({.actor = actor,
                            .value = 0.0,
                            .target = -amount,
                            .step = -amount / COUNT_STEPS,
                            .life = DAMAGE_LIFE,
                            .x = at.x,
                            .y = at.y - 15.0});
}

void HudArt::tick(double seconds, const Match& match, Sound* sound) {
  // Grows without limit between the player's turns; draw_crosshair clamps it when it works out the
  // intro.
  crosshair_age += seconds;
  update_compass(seconds, match);
  tick_damage(seconds);
  weather_slide = std::max(0.0, weather_slide - WEATHER_SLIDE_SPEED * seconds);
  sync_weather(match);
  tick_clock(match, sound);
}

// The count runs only while the value moves, so time gathered at rest is spent at once when a
// later hit moves the target.
void HudArt::tick_damage(double seconds) {
  // Runs backwards so that erasing entry i shifts only entries already handled.
  for (size_t i = damage_numbers.size(); i-- > 0;) {
    DamageNumber& n = damage_numbers[i];
    n.age += seconds;
    n.tick += seconds;
    n.life -= seconds;
    // A long frame may owe several steps, and the loop pays them all at once.
    while (n.tick >= COUNT_STEP && n.value != n.target) {
      n.tick -= COUNT_STEP;
      n.value += n.step;
      // Summed fractions can step past the target. Pulling the value back makes the two exactly
      // equal, which is what ends the loop.
      if (std::abs(n.value) > std::abs(n.target)) n.value = n.target;
    }
    // Must stay the last use of n, because erasing leaves the reference invalid.
    if (n.life <= 0.0) damage_numbers.erase(damage_numbers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HudArt::tick_clock(const Match& match, Sound* sound) {
  const int64_t second = display_seconds(match);
  // Most frames fall within the same second; leaving here limits the sound to one per change.
  if (second == last_second) return;
  // In the computer's turn the change from 11 to 10 is silent and the change from 10 to 9 is
  // heard.
  const bool audible = match.active == Match::PLAYER || second < QUIET_SECONDS;
  // A negative second stands for no clock, so neither its appearance nor its disappearance makes a
  // sound.
  if (last_second >= 0 && second >= 0 && sound != nullptr && audible) {
    sound->play("clock", clock_sound, clock_pitch(last_second));
  }
  // Stored even when nothing was played, so a silent second isn't sounded later.
  last_second = second;
}

// ---- Drawing ----

void HudArt::draw_world(engine::Canvas& view, const Match& match, Vec2 offset, const HudState& state) {
  // Starts from the identity transform, since the offset is added to each position by hand. Plates
  // come first and damage numbers last, so the numbers lie on top.
  view.set_draw_transform({});
  for (size_t i = 0; i < match.actors.size(); ++i) {
    const ActorState& actor = match.actors[i];
    if (actor.hp > 0) draw_plate(view, actor, static_cast<int64_t>(i), actor.pos + offset, state);
  }
  if (match.phase == Match::PHASE_AIM && match.active == Match::PLAYER && !state.paused_cpu) {
    draw_crosshair(view, match, offset, state);
  }
  if (match.phase == Match::PHASE_AIM && match.active == Match::CPU) draw_balloon(view, match, offset);
  draw_damage_numbers(view, offset);
}

// The health bar under the mobile, its rank and name below that.
void HudArt::draw_plate(engine::Canvas& view, const ActorState& actor, int64_t index, Vec2 at,
                        const HudState& state) {
  const HealthSegments bar = health_segments(actor);
  if (actor.max_hp + actor.max_shield > 0) {
    const Vec2 centre = at + BAR_CENTRE;
    sprite(view, "HealthBarFrame.png", centre, {1.0f, 1.0f});
    // The bar's top left corner; the black backing and both coloured parts are measured from it.
    const Vec2 left = centre + Vec2{-38.0f, -1.5f};
    const auto full = static_cast<float>(HEALTH_BAR);
    view.draw_rect({left, {full, 3.0f}}, HEALTH_BLACK);
    // The shield begins where health ends, and its width is cut to the space left, so it can't run
    // past the frame.
    if (bar.shield > 0) {
      const float width = std::min(static_cast<float>(bar.shield), full - static_cast<float>(bar.health));
      view.draw_rect({left + Vec2{static_cast<float>(bar.health), 0.0f}, {width, 3.0f}}, HEALTH_BLUE);
    }
    if (bar.health > 0) {
      // Low health is judged against max_hp alone; a large shield doesn't turn the bar green.
      const bool low = static_cast<double>(actor.hp) <= mobiles::LOW_HEALTH * static_cast<double>(actor.max_hp);
      view.draw_rect({left, {static_cast<float>(bar.health), 3.0f}}, low ? HEALTH_RED : HEALTH_GREEN);
    }
  }
  const NameplateLayout plate = nameplate_layout(at);
  const engine::TextureFace& rank = rank_icon(actor_rank(state, index));
  // A face without a region stands for its whole texture.
  if (!rank.empty()) view.draw_texture_region(*rank.texture, plate.rank_box, rank.region.value_or(Rect2{{}, rank.size()}));
  // Without a font the bar and rank are still drawn and only the name is left out.
  if (!font) return;
  const engine::Font& name_font = font->sized(PLATE_NAME_SIZE);
  const std::string name = actor_name(view, index, state);
  // The outline goes first so that the coloured text covers its inner half.
  view.draw_string_outline(name_font, plate.baseline, name, PLATE_OUTLINE, engine::BLACK);
  view.draw_string(name_font, plate.baseline, name, index == Match::PLAYER ? TEAM_BLUE : TEAM_RED);
}

// The frame closes in over the intro; then the shot's wedge, the pointer along the launch
// direction and the shown angle beside the mobile.
void HudArt::draw_crosshair(engine::Canvas& view, const Match& match, Vec2 offset, const HudState& state) const {
  const ActorState& player = match.actors[Match::PLAYER];
  const Vec2 pivot = match.cannon_pivot(Match::PLAYER) + offset;
  const double rotation = match.body_rotation(Match::PLAYER);
  // The pictures are used as stored for facing -1 and flipped for facing 1.
  const float mirror = player.facing == 1 ? -1.0f : 1.0f;
  const double intro = std::clamp(crosshair_age / CROSSHAIR_INTRO, 0.0, 1.0);
  // Falls in a straight line from 5 at the start of the intro to 3 halfway and 1 at its end.
  const auto zoom = static_cast<float>(1.0 + FRAME_ZOOM * (1.0 - intro));
  const Transform2D body = Transform2D::trs(pivot, static_cast<float>(rotation), {mirror, 1.0f});
  placed_sprite(view, "CrosshairFrame.png", body, {zoom, zoom}, std::nullopt, CROSSHAIR_FADE);
  if (intro >= 1.0) {
    // Clamped because it indexes SHOT_NAMES.
    const int64_t weapon = std::clamp<int64_t>(state.weapon, 0, 2);
    const std::string wedge = "Crosshair" + mobiles::definition(player.vehicle).name +
                              std::string(SHOT_NAMES[static_cast<size_t>(weapon)]) + "Ally.png";
    placed_sprite(view, wedge, body, {1.0f, 1.0f});
    const Vec2 launch = match.shot_velocity(Match::PLAYER, state.aim, 100.0, state.weapon);
    const double length = std::hypot(launch.x, launch.y);
    // A shot without speed has no direction, and dividing by its length would fail, so the pointer
    // is skipped.
    if (length > 0.0) {
      const Vec2 d = world_vec(launch.x / length, launch.y / length);
      // The quarter turn fits a picture that is unturned for a shot straight up: d = (0, -1) gives
      // -90 + 90 = 0 degrees.
      const double turn = std::atan2(d.y, d.x) + std::numbers::pi / 2.0;
      const Transform2D place = Transform2D::trs(pivot + d * static_cast<float>(POINTER_OFFSET),
                                                 static_cast<float>(turn), {1.0f, 1.0f});
      placed_sprite(view, "CrosshairPointer.png", place, {1.0f, 1.0f}, std::nullopt, CROSSHAIR_FADE);
    }
    // Puts the label ahead of the mobile and a little below the pivot. On level ground facing -1
    // gives 30 * (cos 150, sin 150), about (-26, 15); facing 1 negates both reach and angle,
    // giving (26, 15). Adding the body's rotation swings the label with the slope.
    const double side = player.facing == -1 ? LABEL_REACH : -LABEL_REACH;
    const double around = rotation + (player.facing == -1 ? 150.0 : -150.0) * DEGREE;
    const Vec2 label = pivot + world_vec(side * std::cos(around), side * std::sin(around));
    draw_number(view, "crosshair", state.angle, label - Vec2{0.0f, static_cast<float>(LABEL_RAISE)}, Anchor::middle, 1.0);
  }
  view.set_draw_transform({});
}

// Over the computer during its last 20 seconds: one frame a second, bobbing.
void HudArt::draw_balloon(engine::Canvas& view, const Match& match, Vec2 offset) const {
  const int64_t second = display_seconds(match);
  if (second < 0 || second > BALLOON_SECONDS || match.actors.size() <= Match::CPU) return;
  // Counts up as the clock runs down, giving 21 frames in rows of 7. At second 12 the frame is 8,
  // which is column 1 of row 1, so the source starts at (34, 31).
  const int64_t frame = std::clamp<int64_t>(BALLOON_SECONDS - second, 0, BALLOON_SECONDS);
  // The sine takes turn_time as radians, so one bob lasts about 6.3 units of it. At 20 the balloon
  // is 5 px below its middle height.
  const double bob = BALLOON_BOB * std::sin(std::numbers::pi / 2.0 + 20.0 - match.turn_time);
  const Vec2 centre = match.actors[Match::CPU].pos + offset - Vec2{0.0f, BALLOON_RISE} + world_vec(0.0, bob);
  const Rect2 source{static_cast<float>(frame % BALLOON_COLUMNS) * BALLOON_CELL.x,
                     static_cast<float>(frame / BALLOON_COLUMNS) * BALLOON_CELL.y, BALLOON_CELL.x, BALLOON_CELL.y};
  sprite(view, "TurnCounterBalloon.png", centre, {1.0f, 1.0f}, source);
}

// Each number eases up 40 px over 0.6 s, centred on its point.
void HudArt::draw_damage_numbers(engine::Canvas& view, Vec2 offset) const {
  const FontSheet* glyphs = font_sheet("damage");
  const double half_height = glyphs != nullptr ? glyphs->height / 2.0 : 0.0;
  for (const DamageNumber& n : damage_numbers) {
    // Fast at first, then slowing: at 0.3 s eased is 0.5 and the rise is already 40 * 0.75 = 30
    // px.
    const double eased = 1.0 - std::min(1.0, n.age / DAMAGE_RISE_TIME);
    const double rise = DAMAGE_RISE * (1.0 - eased * eased);
    const Vec2 top = world_vec(n.x, n.y - rise - half_height) + offset;
    // The cast drops the fraction towards zero, so -12.7 is shown as -12 while counting.
    draw_number(view, "damage", static_cast<int64_t>(n.value), top, Anchor::middle, 1.0);
  }
}

// ---- Names ----

namespace {

// The widget root whose translation the drawing node shows: above a control, or beside the
// node that draws the battle.
const engine::Translation* translation_of(const engine::Node* node) {
  // Climbs from the drawing node to the root and takes the first match. A control answers at once,
  // even with null when it has no gui; any other node is searched for a Gui among its direct
  // children, which also covers siblings of the node below.
  for (const engine::Node* n = node; n != nullptr; n = n->parent()) {
    if (const auto* control = dynamic_cast<const engine::Control*>(n)) {
      const engine::Gui* gui = control->gui();
      return gui != nullptr ? gui->translation() : nullptr;
    }
    for (const auto& child : n->children()) {
      if (const auto* gui = dynamic_cast<const engine::Gui*>(child.get())) return gui->translation();
    }
  }
  return nullptr;
}

}  // namespace

std::string HudArt::actor_name(const engine::Canvas& view, int64_t index, const HudState& state) const {
  if (index == Match::PLAYER) return state.player_name;
  static constexpr std::string_view CPU_NAME = "Autômato";
  // Looked up on each call rather than kept; without a translation the source text itself is
  // shown.
  const engine::Translation* translation = translation_of(view.node());
  return translation != nullptr ? translation->translate(CPU_NAME) : std::string(CPU_NAME);
}

double HudArt::name_width(const std::string& name, int size) {
  // Returns before touching the cache, so a zero measured without a font is never remembered.
  // Later calls with the same name and size reuse the stored width.
  if (!font) return 0.0;
  const auto key = std::make_pair(name, size);
  const auto it = name_widths_.find(key);
  if (it != name_widths_.end()) return it->second;
  const auto width = static_cast<double>(font->sized(size).width(name));
  return name_widths_.emplace(key, width).first->second;
}
