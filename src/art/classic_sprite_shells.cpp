// The classic sprite in battle: shells, trails and ghosts, placed marks and flames.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "app/effect_entry.hpp"
#include "app/lingering_shell.hpp"
#include "art/classic_sprite.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/vovo_effect.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

// Seconds per tick. Tick counts become ages by multiplying with it, and ages become ticks by
// dividing, so the timing in this file stays on one grid.
constexpr double SHELL_STEP = classic_shot_timing::STEP;
// Lifts an age that floating-point rounding left just under a tick boundary over it. Without it a
// picture could show the previous frame for one more draw.
constexpr double TICK_TOLERANCE = 0.000001;

double shell_radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Whole ticks in an age, rounded down after the tolerance. With a 0.05 s step, 0.0499995 s counts
// as tick 1 and 0.049 s as tick 0; a negative age gives 0.
int64_t shell_tick_of(double age) { return std::max<int64_t>(0, static_cast<int64_t>(std::floor((age + TICK_TOLERANCE) / SHELL_STEP))); }

// A missing key reads as an empty list, so callers test only for emptiness. NONE is static because
// the result is a reference that must outlive the call.
const std::vector<int64_t>& list_or_empty(const FrameLists& lists, std::string_view key) {
  static const std::vector<int64_t> NONE;
  const auto found = lists.find(key);
  return found != lists.end() ? found->second : NONE;
}

// A listed duration of 0 or less still takes one tick: {0, 3} lasts 4 ticks. An empty list gives
// 0, which callers treat as "no durations given".
int64_t ticks_of(const std::vector<int64_t>& durations) {
  int64_t total = 0;
  for (const int64_t d : durations) total += std::max<int64_t>(1, d);
  return total;
}

// Direction of a view vector; `fallback` for a vector without length.
double direction(Vec2 v, double fallback) {
  return v.x == 0.0f && v.y == 0.0f ? fallback : std::atan2(static_cast<double>(v.y), static_cast<double>(v.x));
}

// `t` is not clamped here; `trail_levels` limits it to 0..1 before calling.
Vec2 shell_lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// The part of a frame inside `clip`: target and source cut by the same share; nothing when the
// frame lies wholly outside.
std::optional<std::pair<Rect2, Rect2>> clipped(const Rect2& target, const Rect2& source, const Rect2& clip) {
  // Overlap of the two rectangles, corner by corner. Example: a target from x -20 to 20 with a
  // source 80 texels wide, clipped to -16..16, keeps 32 px. The scale is 2, so the source starts 8
  // texels in and is 64 wide.
  const Vec2 from(std::max(target.position.x, clip.position.x), std::max(target.position.y, clip.position.y));
  const Vec2 to(std::min(target.end().x, clip.end().x), std::min(target.end().y, clip.end().y));
  // Rectangles that only touch have no overlap. The size tests also keep the divisions below from
  // dividing by zero.
  if (to.x <= from.x || to.y <= from.y || target.size.x <= 0.0f || target.size.y <= 0.0f) return std::nullopt;
  const Vec2 scale(source.size.x / target.size.x, source.size.y / target.size.y);
  const Vec2 start = from - target.position;
  const Vec2 size = to - from;
  return std::pair{Rect2(from, size), Rect2(source.position + Vec2(start.x * scale.x, start.y * scale.y),
                                            Vec2(size.x * scale.x, size.y * scale.y))};
}

}  // namespace

// ---- Routines ----

ClassicSprite::PlayedState ClassicSprite::bullet_state(const SheetEntry& entry, double age, std::string_view state,
                                                       int64_t state_tick) {
  // A sheet with "change" but no "cnormal" rests at the end of "change": the age is set to the
  // full length of that list, with looping off. Durations {2, 2, 2} over 3 frames give 6 ticks, or
  // 0.3 s at 0.05 s a tick. The frame count takes over when the durations are missing or sum to
  // less.
  if (state == "cnormal" && !entry.states.contains("cnormal") && entry.states.contains("change")) {
    const std::vector<int64_t>& durations = list_or_empty(entry.durations, "change");
    int64_t plain = 0;
    for (const int64_t d : durations) plain += d;
    const auto frames = static_cast<int64_t>(list_or_empty(entry.states, "change").size());
    return {"change", static_cast<double>(std::max(plain, frames)) * SHELL_STEP, false};
  }
  // A state the sheet lacks, the empty one included, plays "normal". "normal" runs on the age of
  // the shell, while other states run on their own tick count, so they start at their first frame.
  // Only "change" plays once.
  const std::string played = entry.states.contains(state) ? std::string(state) : std::string("normal");
  const double played_age = played == "normal" ? age : static_cast<double>(state_tick) * SHELL_STEP;
  return {played, played_age, played != "change"};
}

// Plays "normal" once as an opening, then loops "fly" on a clock that restarts at zero. With
// opening durations {2, 3} the opening lasts 5 ticks, so tick 7 is tick 2 of "fly". Without
// "normal" durations the opening is 0 ticks long and "fly" starts at once.
int64_t ClassicSprite::serpo_child_frame(const SheetEntry& entry, double age) {
  static const std::vector<int64_t> FIRST{0};
  // A missing or empty state list becomes the single frame 0. The explicit return type keeps this
  // a reference; FIRST is static so that reference stays valid.
  const auto frames_of = [&entry](std::string_view state) -> const std::vector<int64_t>& {
    const std::vector<int64_t>& frames = list_or_empty(entry.states, state);
    return frames.empty() ? FIRST : frames;
  };
  const std::vector<int64_t>& opening_durations = list_or_empty(entry.durations, "normal");
  const int64_t opening = ticks_of(opening_durations);
  const int64_t tick = shell_tick_of(age);
  if (tick < opening) return classic_shot_timing::frame(frames_of("normal"), opening_durations, age, false);
  return classic_shot_timing::frame(frames_of("fly"), list_or_empty(entry.durations, "fly"),
                                    static_cast<double>(tick - opening) * SHELL_STEP, true);
}

// Called separately for the body sheet and its light sheet, so each follows its own state lists
// and durations. A "serpo_child" flight ignores the special-shot state altogether.
int64_t ClassicSprite::projectile_frame(const SheetEntry& entry, const ShellState& shell) {
  if (shell.flight == "serpo_child") return serpo_child_frame(entry, shell.age);
  const PlayedState played = bullet_state(entry, shell.age, shell.ss_state, shell.ss_state_tick);
  return classic_shot_timing::frame(list_or_empty(entry.states, played.state), list_or_empty(entry.durations, played.state),
                                    played.age, played.looping);
}

// Weapons count from 0 and files from 1: weapon 0 uses Bullet1.png. Children of rorero and serpo
// share one sheet whatever the weapon.
std::string ClassicSprite::projectile_sheet(const ShellState& shell, int64_t weapon) const {
  if (shell.child && (mobile_kind_ == "rorero" || mobile_kind_ == "serpo")) return "SSChild.png";
  return "Bullet" + std::to_string(weapon + 1) + ".png";
}

// Stored headings are degrees that turn opposite to the view's angles, hence the minus: a heading
// of 90 becomes -π/2. All other shells point along their velocity, and at zero velocity the angle
// is 0.
double ClassicSprite::projectile_angle(const ShellState& shell) {
  if (shell.flight == "dodav_t2" && shell.dodav_component < 2) return shell_radians(-static_cast<double>(shell.dodav_heading));
  if (shell.rurada) return shell_radians(-static_cast<double>(shell.rurada_angle));
  return direction(shell.velocity, 0.0);
}

// The one switch for trails: `leaves_trail`, `draw_projectile` and `draw_lingering` all ask it, so
// live trails and ghosts stay in agreement.
bool ClassicSprite::has_trail(std::string_view kind, int64_t weapon) { return kind == "vovo" && weapon == 0; }

// Turning a picture to a leftward heading would leave it upside down, so headings strictly between
// 90 and 270 are mirrored. Exactly 90 or 270 stays unmirrored, and so does a shell without
// velocity, which has no heading.
bool ClassicSprite::ss_mirrored(const ShellState& shell) {
  if (shell.flight != "serpo_child" || (shell.fp_velocity.x == 0 && shell.fp_velocity.y == 0)) return false;
  const int64_t heading = classic_ballistics::velocity_angle(shell.fp_velocity);
  return heading > 90 && heading < 270;
}

// Builds the faded copies behind a flying shell, oldest first so that newer copies cover older
// ones. Level 0 is left out because `draw_projectile` draws the shell itself at full strength.
std::vector<ClassicSprite::TrailLevel> ClassicSprite::trail_levels(const ShellState& shell) {
  std::vector<TrailLevel> levels;
  const auto count = static_cast<int64_t>(shell.trail.size());
  const auto blend = static_cast<float>(std::clamp(shell.draw_fraction, 0.0, 1.0));
  // Alpha falls by 32/255 a level, from 223/255 at level 1 to 31/255 at level 7. A level 8 would
  // come out negative, so NATIVE_TRAIL_LEVELS cannot rise without a new fade step.
  for (int64_t level = NATIVE_TRAIL_LEVELS - 1; level >= 1; --level) {
    // The last trail point is the newest. With 10 points, level 1 moves from index 7 to index 8 as
    // the draw fraction goes from 0 to 1. Levels that reach back before the first point are
    // skipped, so a young shell has a short trail.
    const int64_t newer = count - 1 - level;
    if (newer < 0) continue;
    // At the first point both ends are the same, the difference has no length, and the copy takes
    // its angle from the velocity instead.
    const int64_t older = std::max<int64_t>(newer - 1, 0);
    const Vec2 a = shell.trail[static_cast<size_t>(older)];
    const Vec2 b = shell.trail[static_cast<size_t>(newer)];
    levels.push_back({shell_lerp(a, b, blend), direction(b - a, direction(shell.velocity, 0.0)),
                      static_cast<float>(255 - 32 * level) / 255.0f});
  }
  return levels;
}

// Fades the trail in place after the shell is gone: points keep their position and move up one
// level each tick.
std::vector<ClassicSprite::TrailLevel> ClassicSprite::lingering_levels(const LingeringShell& ghost) {
  std::vector<TrailLevel> levels;
  const std::vector<Vec2>& trail = ghost.shell.trail;
  const auto count = static_cast<int64_t>(trail.size());
  // At age 0 `since` is 1, so the newest point has level 1. One tick later it has level 2 and is
  // fainter. After 7 ticks `since` is 8, the loop does not run, and nothing is left to draw.
  const int64_t since = static_cast<int64_t>(std::floor(ghost.age / SHELL_STEP + TICK_TOLERANCE)) + 1;
  for (int64_t level = NATIVE_TRAIL_LEVELS - 1; level >= std::max<int64_t>(since, 1); --level) {
    const int64_t index = count - 1 - (level - since);
    if (index < 0 || index >= count) continue;
    const Vec2 at = trail[static_cast<size_t>(index)];
    const Vec2 before = trail[static_cast<size_t>(std::max<int64_t>(index - 1, 0))];
    levels.push_back({at, direction(at - before, 0.0), static_cast<float>(255 - 32 * level) / 255.0f});
  }
  return levels;
}

// A mine's state is passed on even if empty; `draw_mark` falls back to the "normal" frames when
// the sheet lacks the state.
std::string ClassicSprite::placed_state(const PlacedMark& mark) {
  if (const auto* mine = std::get_if<MineRecord>(&mark)) return mine->state;
  if (const auto* effect = std::get_if<BattleEffect>(&mark)) return effect->state.empty() ? "normal" : effect->state;
  return "normal";
}

// The list is also the drawing order, so SSFlame.png lies over the numbered flame where both are
// named. For three kinds SSFlame.png replaces the third weapon's flame only if the table has no
// entry for it.
std::vector<std::string> ClassicSprite::effect_sheets(const EffectEntry& effect) const {
  const std::string flame = "Flame" + std::to_string(effect.weapon + 1) + ".png";
  const std::string& kind = mobile_kind_;
  if (kind == "dodav" && effect.ss_state == "dodav_start") return {"SSFlame.png"};
  if (kind == "rorero" && effect.weapon == 2 && !effect.child && effect.ss_state == "normal") return {flame, "SSFlame.png"};
  if (kind == "rurada" && effect.weapon == 2 && effect.ss_state == "cnormal") return {flame, "SSFlame.png"};
  if ((kind == "rorurizuz" || kind == "gelo" || kind == "roza") && effect.weapon == 2 && sheet(flame) == nullptr) {
    return {"SSFlame.png"};
  }
  return {flame};
}

// Rurada's flames turn 2 degrees a tick from a stored start angle, 0 if none is stored, and each
// of its two sheets has its own start. From 350, tick 10 gives 370 % 360 = 10, returned as -10
// degrees in radians. Rorero's angle is used unchanged.
double ClassicSprite::effect_rotation(std::string_view kind, const EffectEntry& effect, std::string_view sheet) {
  if (kind == "rurada") {
    const int64_t start = sheet == "SSFlame.png" ? effect.secondary_angle.value_or(0) : effect.primary_angle.value_or(0);
    const auto tick = static_cast<int64_t>(std::floor(effect.age / SHELL_STEP + TICK_TOLERANCE));
    return shell_radians(-static_cast<double>((start + 2 * tick) % 360));
  }
  if (kind == "rorero") return effect.angle;
  return 0.0;
}

// ---- Drawing ----

// The sheets `draw_effect` takes for the weapon's explosions, the special shot's states included.
std::vector<std::filesystem::path> ClassicSprite::explosion_files(int64_t weapon) {
  // A default entry yields only the sheets of the plain state. The numbered flame and SSFlame.png
  // are added by hand to cover the other states, and the search below drops repeated files.
  EffectEntry effect;
  effect.weapon = weapon;
  std::vector<std::string> names = effect_sheets(effect);
  names.push_back("Flame" + std::to_string(weapon + 1) + ".png");
  if (weapon == 2) names.emplace_back("SSFlame.png");
  std::vector<std::filesystem::path> files;
  for (const std::string& name : names) {
    // The table is asked first, so a sheet it does not list is never loaded. Listed sheets end up
    // in the cache as a side effect.
    const engine::Texture* texture = sheet(name) != nullptr ? cached(name, asset_folder_) : nullptr;
    if (texture == nullptr || texture->file().empty()) continue;
    if (std::find(files.begin(), files.end(), texture->file()) == files.end()) files.push_back(texture->file());
  }
  return files;
}

// A failed load is stored as null, so a missing file is not tried again on every draw. The key is
// the name alone: the folder counts only on first use, and one sheet name must not be asked for
// from two folders.
const engine::Texture* ClassicSprite::cached(std::string_view name, std::string_view folder) {
  auto found = placed_.find(name);
  if (found == placed_.end()) found = placed_.emplace(std::string(name), load_sheet(folder, name)).first;
  return found->second.get();
}

bool ClassicSprite::additive_lights() const {
  return std::find(ADDITIVE_LIGHT_KINDS.begin(), ADDITIVE_LIGHT_KINDS.end(), mobile_kind_) != ADDITIVE_LIGHT_KINDS.end();
}

bool ClassicSprite::light_only(std::string_view sheet_name) const {
  return std::any_of(LIGHT_ONLY_SHEETS.begin(), LIGHT_ONLY_SHEETS.end(),
                     [&](const auto& entry) { return entry.first == mobile_kind_ && entry.second == sheet_name; });
}

// Must run before the frame's `draw_projectile` calls, which send light pictures into this pass
// for the additive kinds.
void ClassicSprite::begin_projectiles(engine::Canvas& view) {
  if (additive_lights()) light_pass_.begin(view);
}

void ClassicSprite::clear_projectiles() {
  light_pass_.clear();
  satellite_pass_.clear();
}

// The light pass receives the transform as an argument, while the direct path sets it on the
// canvas and leaves it there. Public drawing methods therefore reset the transform when they
// finish.
void ClassicSprite::draw_frame(engine::Canvas& view, std::string_view sheet_name, int64_t frame,
                               const Transform2D& transform, Color color, bool into_light_pass) {
  const engine::Texture* texture = cached(sheet_name, asset_folder_);
  const auto [source, target] = cell_frame(sheet_name, frame);
  if (texture == nullptr || source.size.x <= 0.0f || source.size.y <= 0.0f) return;
  if (into_light_pass) {
    light_pass_.draw(view, *texture, target, source, transform, color);
    return;
  }
  view.set_draw_transform(transform);
  view.draw_texture_region(*texture, target, source, color);
}

std::optional<ClassicSprite::ShellPicture> ClassicSprite::shell_picture(const ShellState& shell, int64_t weapon) const {
  ShellPicture picture;
  picture.sheet = projectile_sheet(shell, weapon);
  const SheetEntry* entry = sheet(picture.sheet);
  if (entry == nullptr) return std::nullopt;
  picture.frame = projectile_frame(*entry, shell);
  if (const SheetEntry* light = sheet(light_sheet_name(picture.sheet))) {
    const int64_t frame = projectile_frame(*light, shell);
    // A light sheet shorter than its body drops out: a frame past its end draws the body without
    // light instead of reading outside the sheet.
    if (frame < light->frames) picture.light = frame;
  }
  return picture;
}

void ClassicSprite::draw_shell_picture(engine::Canvas& view, const ShellPicture& picture, Vec2 at, double angle,
                                       float alpha, bool mirror) {
  // The mirror flips the picture's own y axis before the turn, so the flight direction stays the
  // same.
  const Transform2D transform = Transform2D::trs(at, static_cast<float>(angle), {1.0f, mirror ? -1.0f : 1.0f});
  const Color color{1.0f, 1.0f, 1.0f, alpha};
  const std::string light = light_sheet_name(picture.sheet);
  const bool only_light = light_only(picture.sheet);
  // Additive kinds draw the body normally and put the light into the pass; a light-only sheet goes
  // into the pass itself. In the other branch the light is drawn first and the body covers it.
  if (additive_lights() && (picture.light || only_light)) {
    draw_frame(view, picture.sheet, picture.frame, transform, color, only_light);
    if (picture.light) draw_frame(view, light, *picture.light, transform, color, true);
  } else {
    if (picture.light) draw_frame(view, light, *picture.light, transform, color, false);
    draw_frame(view, picture.sheet, picture.frame, transform, color, false);
  }
}

void ClassicSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& /*rules*/,
                                    Vec2 offset) {
  const int64_t weapon = shell.weapon;
  const std::string& kind = mobile_kind_;
  // The order of these exits matters: special children and water shots are handed to their own art
  // before a bullet sheet is looked up. Without that art they draw nothing.
  if (kind == "dodav" && shell.dodav_ss_tick >= 0) return;
  if (!shell.launched || weapon < 0 || weapon >= SHOTS) return;
  if (kind == "zoraz" && shell.child) {
    if (satellite_art_) satellite_art_->draw_child(view, shell, weapon, offset);
    return;
  }
  if (kind == "davara" && shell.child) {
    if (ion_art_) ion_art_->draw(view, ion_art_->child_layers(shell, offset), light_pass_);
    return;
  }
  if (kind == "rorero" && weapon < 2) {
    if (classic_art_) classic_art_->draw_water(view, shell, offset);
    return;
  }
  // For serpo's first two weapons only the children are visible; the parent shell is not drawn.
  if (kind == "serpo" && weapon < 2 && !shell.child) return;
  const std::optional<ShellPicture> picture = shell_picture(shell, weapon);
  if (!picture) return;
  const bool mirror = ss_mirrored(shell);
  // The trail goes first so the shell lies on top. All copies show the shell's current frame,
  // since the picture is chosen once.
  if (has_trail(kind, weapon)) {
    for (const TrailLevel& level : trail_levels(shell)) draw_shell_picture(view, *picture, level.pos + offset, level.angle, level.alpha, mirror);
  }
  draw_shell_picture(view, *picture, shell.hit_pos + offset, projectile_angle(shell), 1.0f, mirror);
  view.set_draw_transform({});
}

bool ClassicSprite::leaves_trail(const ShellState& shell) const { return has_trail(mobile_kind_, shell.weapon); }

void ClassicSprite::draw_lingering(engine::Canvas& view, const LingeringShell& ghost, Vec2 offset) {
  const int64_t weapon = ghost.shell.weapon;
  if (!has_trail(mobile_kind_, weapon)) return;
  const std::optional<ShellPicture> picture = shell_picture(ghost.shell, weapon);
  if (!picture) return;
  for (const TrailLevel& level : lingering_levels(ghost)) {
    draw_shell_picture(view, *picture, level.pos + offset, level.angle, level.alpha, false);
  }
  view.set_draw_transform({});
}

void ClassicSprite::draw_placed(engine::Canvas& view, const std::vector<PlacedMark>& marks,
                                const std::vector<ActorState>& /*actors*/, Vec2 offset) {
  for (const PlacedMark& mark : marks) draw_mark(view, mark, offset);
  view.set_draw_transform({});
}

void ClassicSprite::draw_mark(engine::Canvas& view, const PlacedMark& mark, Vec2 offset) {
  const auto* mine = std::get_if<MineRecord>(&mark);
  const bool crystal = std::visit([](const auto& m) { return m.crystal; }, mark);
  // Crystal wins over crawl, and a mark that is not a mine can only be a crystal or the plain mine
  // picture.
  const std::string file = crystal ? "crystal.png" : mine != nullptr && mine->crawl ? "MineSS.png" : "Mine.png";
  const SheetEntry* entry = sheet(file);
  // The picture comes from Vovo's folder but the entry from this sprite's own table; both are
  // needed to draw.
  const engine::Texture* texture = cached(file, VOVO_FOLDER);
  if (entry == nullptr || texture == nullptr) return;
  const std::string state = placed_state(mark);
  const std::vector<int64_t>* frames = &list_or_empty(entry->states, state);
  if (frames->empty()) frames = &list_or_empty(entry->states, "normal");
  if (frames->empty()) return;
  // Marks without a `state_age` member stay at age 0. The return type is deduced, so `state_age`
  // has to be a double to match the other return.
  const double age = std::visit(
      [](const auto& m) {
        if constexpr (requires { m.state_age; }) return m.state_age;
        return 0.0;
      },
      mark);
  const int64_t frame = classic_shot_timing::frame(*frames, list_or_empty(entry->durations, state), age, true);

  if (mine != nullptr && mine->vovo_mine) {
    // The offset is applied after the mine's own transform, so it shifts the finished picture
    // without being turned or scaled by it.
    const Transform2D transform = Transform2D::translation(offset) * vovo_effect::draw_transform(*mine);
    view.set_draw_transform(transform);
    // Clipping happens in the mine's local space, before the transform, so the cut turns with the
    // mine. An empty cell or no overlap draws nothing.
    const auto draw_clipped = [&](std::string_view name, int64_t i, Color color) {
      const engine::Texture* picture = cached(name, VOVO_FOLDER);
      const auto [source, target] = cell_frame(name, i);
      const auto part = clipped(target, source, RAYON_CELL);
      if (picture != nullptr && part) view.draw_texture_region(*picture, part->first, part->second, color);
    };
    const SheetEntry* light = sheet("MineLight.png");
    if (file == "Mine.png" && light != nullptr && cached("MineLight.png", VOVO_FOLDER) != nullptr) {
      // The light lies under the mine and holds its last frame if it is shorter: mine frame 6 with
      // a 4-frame light shows light frame 3.
      draw_clipped("MineLight.png", std::min(frame, light->frames - 1), Color{1.0f, 1.0f, 1.0f, MINE_LIGHT_ALPHA});
    }
    draw_clipped(file, frame, engine::WHITE);
    return;
  }
  const Vec2 at = std::visit([](const auto& m) { return m.pos; }, mark) + offset;
  // Only mines carry a direction; a negative one mirrors the picture left to right about its
  // placement point.
  const bool flip = mine != nullptr && mine->dir < 0.0;
  view.set_draw_transform(Transform2D::trs(at, 0.0f, {flip ? -1.0f : 1.0f, 1.0f}));
  const auto [source, target] = cell_frame(file, frame);
  view.draw_texture_region(*texture, target, source, engine::WHITE);
}

void ClassicSprite::draw_effect(engine::Canvas& view, const EffectEntry& effect, Vec2 offset) {
  if (effect.weapon < 0 || effect.weapon >= SHOTS) return;
  for (const std::string& name : effect_sheets(effect)) draw_effect_sheet(view, name, effect, offset);
  view.set_draw_transform({});
}

void ClassicSprite::draw_effect_sheet(engine::Canvas& view, std::string_view name, const EffectEntry& effect, Vec2 offset) {
  const SheetEntry* entry = sheet(name);
  const engine::Texture* texture = cached(name, asset_folder_);
  if (entry == nullptr || texture == nullptr) return;
  const std::vector<int64_t>& durations = list_or_empty(entry->durations, "flame");
  // A flame plays once and then vanishes: durations {2, 2, 3} end after 7 ticks. Without durations
  // each frame takes one tick. The length is worked out per sheet, so two sheets of one explosion
  // may end at different times.
  const int64_t length = durations.empty() ? entry->frames : ticks_of(durations);
  if (effect.age >= static_cast<double>(length) * SHELL_STEP) return;
  const int64_t frame = classic_shot_timing::frame(list_or_empty(entry->states, "flame"), durations, effect.age, false);
  const auto [source, target] = cell_frame(name, frame);
  if (source.size.x <= 0.0f || source.size.y <= 0.0f) return;
  view.set_draw_transform(Transform2D::trs(effect.pos + offset, static_cast<float>(effect_rotation(mobile_kind_, effect, name)),
                                           {1.0f, 1.0f}));
  view.draw_texture_region(*texture, target, source, engine::WHITE);
}

// Uses the same length rule as `draw_effect_sheet`, so the count matches the ticks the numbered
// flame is visible. SSFlame.png is not counted.
int64_t ClassicSprite::effect_capacity(int64_t weapon) const {
  const SheetEntry* entry = sheet("Flame" + std::to_string(weapon + 1) + ".png");
  if (weapon < 0 || weapon >= SHOTS || entry == nullptr) return 0;
  const std::vector<int64_t>& durations = list_or_empty(entry->durations, "flame");
  return durations.empty() ? entry->frames : ticks_of(durations);
}
