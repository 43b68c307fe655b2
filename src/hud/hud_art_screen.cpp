// The HUD's screen layer: laid out on the native 800 x 500 screen and drawn K times larger.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/hud_state.hpp"
#include "art/jewel_art_service.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/hud_art.hpp"
#include "rules/match.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;
constexpr double SCREEN_K = battle_hud_layout::K;

// A native position or box on the canvas.
Vec2 screen_at(double x, double y) { return {static_cast<float>(x * SCREEN_K), static_cast<float>(y * SCREEN_K)}; }
Rect2 screen_box(double x, double y, double w, double h) {
  return {static_cast<float>(x * SCREEN_K), static_cast<float>(y * SCREEN_K), static_cast<float>(w * SCREEN_K), static_cast<float>(h * SCREEN_K)};
}
// A source rectangle in sheet pixels; unlike `screen_box`, nothing is multiplied by K.
Rect2 cell(double x, double y, double w, double h) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

// Native layout of the screen layer.
constexpr Vec2 COMPASS_CENTRE{400.0f, 71.0f};
constexpr Rect2 WIND_REGION{193.28f, 1.28f, 61.44f, 61.44f};
// The bar spans x 244 to 644. The power fill, the previous-shot pointer, the movement fill and the
// pointer-to-marker conversion all use these two values, so they stay aligned when the bar moves.
constexpr double BAR_LEFT = 244.0;
constexpr double BAR_UNITS = 400.0;
// At `selector_x` -160 the 11-wide marker starts at 238 and its middle is at 243.5, on the bar's
// left end.
constexpr double SELECTOR_ORIGIN = 398.0;  // the marker's left edge at selector_x 0
constexpr double ROW_STEP = 16.0;
constexpr double RANK_X = 19.0;
constexpr double NAME_X = 47.0;
// Names are measured in canvas pixels at this size, so their width is divided by K before it is
// added to native positions.
constexpr int BOARD_NAME_SIZE = 16;  // canvas px
constexpr int BOARD_OUTLINE = 4;
constexpr double JEWEL_DIGITS_Y = 469.0;
constexpr int WEATHER_CELLS = 7;  // icons of the client weather sheet
constexpr size_t FORECAST_SLOTS = 4;

// The order of the names is the order of the icons in the sheets, so an index is also a cell
// number. An unknown type gets 3, the cell of "wind".
int64_t icon_index(std::string_view type) {
  static constexpr std::array<std::string_view, 10> ORDER{"force",      "tornado",   "electricity", "wind",
                                                          "orvath",     "protection", "ignorance",  "weakness",
                                                          "mirror",     "random"};
  const auto it = std::find(ORDER.begin(), ORDER.end(), type);
  return it == ORDER.end() ? 3 : it - ORDER.begin();
}

// Moves toward the target by at most `most` and stops on it, without overshooting.
double approach(double value, double target, double most) {
  return value < target ? std::min(target, value + most) : std::max(target, value - most);
}

double wind_force(const Match& match) { return static_cast<double>(match.weather.wind_force); }

}  // namespace

// ---- State ----

void HudArt::reset(const Match& match) {
  damage_numbers.clear();
  move_active = false;
  move_expanded = true;
  // Far beyond `CROSSHAIR_INTRO`, so the intro counts as finished.
  crosshair_age = 99.0;
  selector_x = -160.0;
  // Negative means no previous shot; `draw_power` then leaves out the pointer.
  previous_power = -1.0;
  previous_angle = -1;
  last_second = -1;
  // Cleared before `sync_weather` at the end, so the new match's forecast can't be taken for an
  // advance of the old one and start a slide.
  weather_shown.clear();
  weather_slide = 0.0;
  weather_previous.clear();
  compass_rotation = 1.5 * std::numbers::pi;
  // Set to a value that differs from a real wind force, so the next `update_compass` computes the
  // arrow targets afresh.
  shown_wind = -1;
  sync_weather(match);
}

int64_t HudArt::display_seconds(const Match& match) {
  if (match.phase != Match::PHASE_AIM) return -1;
  // Adding 0.9 before truncating shows a started second almost to its end: 12.3 gives 13, while
  // 12.05 already gives 12.
  return std::clamp<int64_t>(static_cast<int64_t>(match.turn_time + 0.9), 0, 30);
}

engine::Rect2 HudArt::strength_rect() const { return battle_hud_layout::STRENGTH; }

void HudArt::set_selector_from_screen(double x) {
  // Converts to native units, then shifts the bar's left end to -160. With x at native 444, the
  // middle of the bar, the result is 444 - 244 - 160 = 40; positions outside the bar stop at its
  // ends.
  selector_x = std::clamp((x - BAR_LEFT * SCREEN_K) / SCREEN_K - 160.0, -160.0, 240.0);
}

void HudArt::update_movement(bool active) {
  // Reads `move_active` before the next line overwrites it: on the first frame of a move it is
  // still false, which gives the compact form, and on the second it is true. Swapping the two
  // lines would lose the compact frame.
  move_expanded = active ? move_active : true;
  move_active = active;
}

void HudArt::update_compass(double seconds, const Match& match) {
  const double force = wind_force(match);
  if (static_cast<int64_t>(force) != shown_wind) {
    shown_wind = static_cast<int64_t>(force);
    // Yellow peaks at half of `MAX_WIND` and falls to 0 at both ends; red takes over in the upper
    // half. Force 13 gives yellow 1 and red 0, force 20 about 0.46 and 0.54, force 26 gives 0 and
    // 1.
    yellow_target = 1.0 - std::abs(force - MAX_WIND / 2) / (MAX_WIND / 2);
    red_target = force > MAX_WIND / 2 ? 1.0 - yellow_target : 0.0;
  }
  const Vec2 wind = match.weather.wind_vector();
  // With no wind the goal is the present rotation, so the arrows stay where they point.
  const double goal = force > 0.0 ? std::atan2(wind.y, wind.x) : compass_rotation;
  // The turning limit grows with the wind, from 1 radian per second at force 0 to 6 at force 26.
  const double most = seconds * (1.0 + force * 5.0 / MAX_WIND);
  const double turn = std::remainder(goal - compass_rotation, (2.0 * std::numbers::pi));  // the shorter way, -pi..pi
  // Within one step of the goal the rotation snaps to it, which prevents swinging back and forth
  // around it.
  compass_rotation = std::abs(turn) < most ? goal : compass_rotation + std::copysign(most, turn);
  compass_spin = std::fmod(compass_spin + seconds * (0.5 + force * 5.0 / MAX_WIND), (2.0 * std::numbers::pi));
  // Opacities change by at most 1 per second, so a full fade takes a second.
  yellow_alpha = approach(yellow_alpha, yellow_target, seconds);
  red_alpha = approach(red_alpha, red_target, seconds);
}

void HudArt::sync_weather(const Match& match) {
  std::vector<std::string> types;
  types.reserve(match.weather.queue.size());
  for (const ForecastEntry& entry : match.weather.queue) types.push_back(entry.type);
  if (types == weather_shown) return;
  // The queue moved on by one turn when its new first type is the old second one. Other changes
  // replace the list without a slide.
  if (!types.empty() && weather_shown.size() >= 2 && types.front() == weather_shown[1]) {
    weather_previous = weather_shown.front();
    weather_slide = WEATHER_SLIDE;
  }
  weather_shown = std::move(types);
}

// ---- Drawing ----

void HudArt::draw_screen(engine::Canvas& layer, const Match& match, const HudState& state) {
  // The client compass is used only when all three of its sheets are verified, so the two styles
  // are not mixed; `draw_compass` also relies on this check when it dereferences its texture.
  if (client_assets.has("NativeWindTexture.png") && client_assets.has("NativeWindDigits.png") &&
      client_assets.has("NativeWindLabel.png")) {
    draw_compass(layer, match);
  } else {
    draw_legacy_compass(layer, match);
  }
  if (match.phase == Match::PHASE_AIM && match.active == Match::PLAYER) draw_timer(layer, match);
  draw_delay_board(layer, state);
  // The bands come before the panels, weather strip, power, angle and movement, which lie on top
  // of them; drawn later, they would cover those.
  draw_bands(layer);
  draw_panels(layer, match, state);
  draw_weather_strip(layer);
  draw_power(layer, state);
  draw_angle(layer, state);
  draw_movement(layer, state);
}

void HudArt::draw_compass(engine::Canvas& view, const Match& match) {
  const auto texture = client_assets.texture("NativeWindTexture.png");
  // Degrees to radians; the angle is negated below because canvas y points down, so a positive
  // rotation there turns clockwise.
  const double angle = static_cast<double>(match.weather.wind_angle) * std::numbers::pi / 180.0;
  const Transform2D saved = view.draw_transform();
  view.set_draw_transform(saved * Transform2D::trs(screen_at(COMPASS_CENTRE.x, COMPASS_CENTRE.y), static_cast<float>(-angle),
                                                   {static_cast<float>(SCREEN_K), static_cast<float>(SCREEN_K)}));
  view.draw_texture_region(*texture, {-32.0f, -32.0f, 63.0f, 63.0f}, WIND_REGION);
  view.set_draw_transform(saved);
  const int64_t force = std::max<int64_t>(0, match.weather.wind_force);
  // The right edge shifts with the digit count to keep the number centred: two digits span 391 to
  // 412, one digit 397 to 407, both with their middle near 402.
  native_digits(view, "NativeWindDigits.png", force, screen_at(force >= 10 ? 412 : 407, 60), {10, 17}, 11, 2, "wind");
  native_rect(view, "NativeWindLabel.png", screen_box(391, 79, 19, 5));
}

// The sheet compass: its arrows turn toward the wind, the yellow and red ones showing its strength.
void HudArt::draw_legacy_compass(engine::Canvas& view, const Match& match) const {
  const Vec2 centre = screen_at(COMPASS_CENTRE.x, COMPASS_CENTRE.y);
  const auto k = static_cast<float>(SCREEN_K);
  sprite(view, "CompassBackground.png", centre, {k, k});
  // The height follows the cosine of the spin, so an arrow seems to roll about its own axis: full
  // height at 0, half at 60 degrees, flat at 90.
  const Vec2 arrow_scale{k, static_cast<float>(SCREEN_K * std::abs(std::cos(compass_spin)))};
  const std::array<std::pair<std::string_view, double>, 3> arrows{
      {{"CompassWhiteArrow.png", 1.0}, {"CompassYellowArrow.png", yellow_alpha}, {"CompassRedArrow.png", red_alpha}}};
  for (const auto& [name, alpha] : arrows) {
    if (alpha <= 0.0) continue;
    sprite(view, name, centre, arrow_scale, std::nullopt, {1.0f, 1.0f, 1.0f, static_cast<float>(alpha)},
           compass_rotation);
  }
  sprite(view, "CompassForeground.png", centre, {k, k}, std::nullopt, {1.0f, 1.0f, 1.0f, 0.8f}, compass_rotation);
  draw_number(view, "wind", match.weather.wind_force, screen_at(COMPASS_CENTRE.x, 61), Anchor::middle, SCREEN_K);
}

void HudArt::draw_timer(engine::Canvas& view, const Match& match) {
  // The three sheets are needed together; otherwise the base font shows whole seconds only.
  if (client_assets.has("NativeTimerDigits.png") && client_assets.has("NativeTimerFraction.png") &&
      client_assets.has("NativeTimerDot.png")) {
    // Time in twentieths of a second, limited to 0..30 s. The small addend keeps a product that
    // lands just under a whole tick from losing it. For 12.35 s there are 247 ticks: tens 247 /
    // 200 = 1, units 12 % 10 = 2, tenths 123 % 10 = 3.
    const int64_t ticks = std::clamp<int64_t>(static_cast<int64_t>(std::floor(match.turn_time * 20.0 + 0.000001)), 0, 600);
    const int64_t tens = ticks / 200;
    const int64_t units = (ticks / 20) % 10;
    const int64_t tenths = (ticks / 2) % 10;
    native_rect(view, "NativeTimerDigits.png", screen_box(700, 42, 28, 45), "", cell(28.0 * tens, 0, 28, 45));
    native_rect(view, "NativeTimerDigits.png", screen_box(729, 42, 28, 45), "", cell(28.0 * units, 0, 28, 45));
    native_rect(view, "NativeTimerDot.png", screen_box(759, 81, 6, 6));
    native_rect(view, "NativeTimerFraction.png", screen_box(767, 59, 17, 28), "", cell(17.0 * tenths, 0, 17, 28));
    return;
  }
  draw_number(view, "timer", display_seconds(match), screen_at(780, 52.5), Anchor::right, SCREEN_K, 2);
}

// The turn order above the footer's left end, next to act at the top.
void HudArt::draw_delay_board(engine::Canvas& view, const HudState& state) {
  if (state.queue.empty()) return;
  const auto rows = static_cast<double>(state.queue.size());
  // The first pass finds the widest name and delay, because the delay column and the player's
  // highlight take their place from them in every row.
  double widest_name = 0.0;
  double widest_delay = 0.0;
  std::vector<std::string> names;
  names.reserve(state.queue.size());
  for (const TurnOrderEntry& entry : state.queue) {
    names.push_back(actor_name(view, entry.actor, state));
    widest_name = std::max(widest_name, name_width(names.back(), BOARD_NAME_SIZE) / SCREEN_K);
    // The delay is cut to a whole number here just as when it is drawn, so the measured width fits
    // the shown text.
    widest_delay = std::max(widest_delay, number_width("delay", static_cast<int64_t>(entry.delay)));
  }
  const double delay_right = NAME_X + widest_name + widest_delay + 4.0;
  // Without a font the board is still drawn, only the names are left out.
  const engine::Font* name_font = font ? &font->sized(BOARD_NAME_SIZE) : nullptr;
  for (size_t i = 0; i < state.queue.size(); ++i) {
    const TurnOrderEntry& entry = state.queue[i];
    // Rows are stacked upward from the footer: with three entries they start 48, 32 and 16 units
    // above it, so the last row ends at the footer.
    const double top = battle_hud_layout::FOOTER_Y - ROW_STEP * rows + ROW_STEP * static_cast<double>(i);
    const bool player = entry.actor == Match::PLAYER;
    if (player) {
      // A strip one pixel wide is stretched across the row; the sheet has a separate column for
      // the player being next to act.
      blit(view, "SelectedPlayerTurnBG.png", screen_box(0, top, delay_right + 4.0, 17), cell(i == 0 ? 1 : 4, 0, 1, 17));
    }
    draw_number(view, player ? "blue_turn" : "red_turn", static_cast<int64_t>(i), screen_at(0, top), Anchor::left, SCREEN_K);
    const engine::TextureFace& rank = rank_icon(actor_rank(state, entry.actor));
    if (!rank.empty()) {
      view.draw_texture_region(*rank.texture, screen_box(RANK_X, top, 25, 15), rank.region.value_or(Rect2{{}, rank.size()}));
    }
    if (name_font != nullptr) {
      const Vec2 baseline = screen_at(NAME_X, top + 12.5);
      // The outline goes first so that the coloured text lies over it.
      view.draw_string_outline(*name_font, baseline, names[i], BOARD_OUTLINE, engine::BLACK);
      view.draw_string(*name_font, baseline, names[i], player ? TEAM_BLUE : TEAM_RED);
    }
    draw_number(view, "delay", static_cast<int64_t>(entry.delay), screen_at(delay_right, top + 4.5), Anchor::right, SCREEN_K);
  }
}

void HudArt::draw_bands(engine::Canvas& view) {
  // Both bands fall back to the same base sheet, stretched to their box. These layout rectangles
  // go in without `screen_box`, as canvas pixels.
  native_rect(view, "NativeHeader.png", battle_hud_layout::HEADER, "ActionBar.png");
  native_rect(view, "NativeFooter.png", battle_hud_layout::FOOTER, "ActionBar.png");
}

void HudArt::draw_panels(engine::Canvas& view, const Match& match, const HudState& state) {
  native_rect(view, battle_hud_layout::MODE_PANELS[0].sheet, screen_box(321, 0, 156, 37), "ActionBar.png");
  native_digits(view, "NativeGoldDigits.png", state.gold, screen_at(450, 6), {19, 24}, 20, 5, "gold");
  if (match.mode == "jewel") draw_jewel_panel(view, match);
}

// The two scores of jewel mode in the jewel art's digit glyphs; 100 and more shows its last two
// digits behind the hundreds mark.
void HudArt::draw_jewel_panel(engine::Canvas& view, const Match& match) {
  // Before there is a jewel state, the panel shows teams 0 and 1 with scores of 0.
  const std::array<int64_t, 2> teams = match.jewel_state ? match.jewel_state->teams : std::array<int64_t, 2>{0, 1};
  const std::array<int64_t, 2> scores = match.jewel_state ? match.jewel_state->scores : std::array<int64_t, 2>{0, 0};
  native_rect(view, teams[0] == 0 ? "NativeJewelPanel.png" : "NativeJewelPanelB.png", battle_hud_layout::JEWEL_PANEL);
  const auto glyph = [&](int64_t frame, double x) {
    // The view's current transform is multiplied in because the layer's transform is set in its
    // place below, then the saved one is restored.
    const Transform2D place = view.draw_transform() * Transform2D::trs(screen_at(x, JEWEL_DIGITS_Y), 0.0f,
                                                                        {static_cast<float>(SCREEN_K), static_cast<float>(SCREEN_K)});
    const auto layer = jewel_art ? jewel_art->layer("score_digits", frame, place, false) : std::nullopt;
    if (!layer || layer->texture == nullptr) return;
    const Transform2D saved = view.draw_transform();
    view.set_draw_transform(layer->transform);
    view.draw_texture_region(*layer->texture, layer->target, layer->source);
    view.set_draw_transform(saved);
  };
  for (size_t t = 0; t < scores.size(); ++t) {
    const int64_t value = std::max<int64_t>(0, scores[t]);
    // Scores are indexed by team, not by side of the panel: the score of `teams[0]` goes to the
    // left position, the other to the right.
    const bool own = static_cast<int64_t>(t) == teams[0];
    const double x = own ? 692.0 : 749.0;
    // -1 marks a tens digit to leave out. 7 gives {-1, 7} and shows only the units, 42 gives {4,
    // 2}, and 105 gives {0, 5}, where the zero is kept because glyph 10 precedes it.
    const std::array<int64_t, 2> digits = value >= 100 ? std::array<int64_t, 2>{value % 100 / 10, value % 10}
                                          : std::array<int64_t, 2>{value >= 10 ? value / 10 : -1, value % 10};
    for (size_t k = 0; k < digits.size(); ++k) {
      if (digits[k] >= 0) glyph(digits[k], x + 20.0 * static_cast<double>(k));
    }
    if (value >= 100) glyph(10, own ? x - 8.0 : x - 7.0);
  }
}

// The base sheet itself, not the copy in `textures`, for the icons a client copy does not have.
const engine::Texture* HudArt::base_icons() const {
  const auto base = originals.find("WeatherIcons.png");
  return base == originals.end() ? nullptr : base->second.get();
}

// The weather in force at the header's left, the coming ones after it; the client sheet has
// no icons for the kinds past "ignorance".
void HudArt::draw_weather_strip(engine::Canvas& view) {
  // An empty forecast is shown as wind.
  const int64_t current = icon_index(weather_shown.empty() ? "wind" : weather_shown.front());
  if (current < WEATHER_CELLS && client_assets.has("NativeWeather.png")) {
    native_rect(view, "NativeWeather.png", screen_box(81, 4, 31, 27), "", cell(31.0 * current, 0, 31, 27));
  } else if (const engine::Texture* icons = current < WEATHER_CELLS ? shown("WeatherIcons.png") : base_icons()) {
    view.draw_texture_region(*icons, screen_box(85, 6, 22, 22), cell(22.0 * current, 0, 22, 22));
  }
  // Entry 0 is the current weather drawn above, so the coming ones start at 1 and at most four are
  // shown, 28 units apart: entry 3 is at x 175 + 56 = 231.
  for (size_t s = 1; s < weather_shown.size() && s <= FORECAST_SLOTS; ++s) {
    const int64_t index = icon_index(weather_shown[s]);
    const Rect2 target = screen_box(175.0 + 28.0 * static_cast<double>(s - 1), 8, 22, 22);
    const Rect2 source = cell(22.0 * index, 0, 22, 22);
    if (index >= WEATHER_CELLS) {
      if (const engine::Texture* icons = base_icons()) view.draw_texture_region(*icons, target, source);
    } else {
      blit(view, "WeatherIcons.png", target, source);
    }
  }
}

// The bar, the last shot's pointer and the marker.
void HudArt::draw_power(engine::Canvas& view, const HudState& state) {
  // Whole native units, so the fill also ends on a whole sheet pixel: power 37.6 gives 150.4,
  // drawn as 150. Box and source share this width, so the client bar is uncovered from the left
  // rather than stretched.
  const double width = std::floor(BAR_UNITS * std::clamp(state.power / 100.0, 0.0, 1.0));
  if (width > 0.0) {
    native_rect(view, "NativeStrength.png", screen_box(BAR_LEFT, 469, width, 22), "StrenghtMetter.png", cell(0, 0, width, 22));
  }
  if (previous_power >= 0.0) {
    // The 10-wide pointer ends at the power it marks: for 50 it spans 434 to 444, and 444 is the
    // middle of the bar.
    const double x = BAR_LEFT + BAR_UNITS * previous_power / 100.0 - 10.0;
    native_rect(view, "NativePreviousPower.png", screen_box(x, 460, 10, 31), "PreviousShootingStrenghtPointer.png");
  }
  native_rect(view, "NativeSelector.png", screen_box(SELECTOR_ORIGIN + selector_x, 450, 11, 20), "ShotStrenghtSelector.png");
  native_rect(view, state.drag ? "NativeDrag.png" : "NativeSlice.png", screen_box(170, 458, 67, 39));
}

void HudArt::draw_angle(engine::Canvas& view, const HudState& state) {
  // `native_digits` would show a negative angle as 0, so the magnitude is passed and the sign is
  // drawn by itself on the next line.
  native_digits(view, "NativeAngleDigits.png", std::abs(state.angle), screen_at(161, 481), {8, 10}, 8, 2, "current_angle");
  if (state.angle < 0) native_rect(view, "NativeAngleMinus.png", screen_box(138, 485, 5, 2));
}

void HudArt::draw_movement(engine::Canvas& view, const HudState& state) {
  if (!move_active) return;
  // The two frames differ in height, 26 against 16 units, but both end at y 500, so the fill below
  // keeps one position for both.
  if (move_expanded && client_assets.has("NativeMoveExpanded.png")) {
    native_rect(view, "NativeMoveExpanded.png", screen_box(169, 474, 485, 26));
  } else {
    native_rect(view, "NativeMoveFrame.png", screen_box(169, 484, 485, 16));
  }
  // The added unit keeps a sliver visible at 0, and the limit stops it passing the bar's end: 0
  // gives 1, 0.5 gives 201, and 1 gives 400 instead of 401.
  const double width =
      std::min(BAR_UNITS, std::trunc(BAR_UNITS * std::clamp(state.movement, 0.0, 1.0)) + 1.0);
  native_rect(view, "NativeMoveFill.png", screen_box(BAR_LEFT, 483, width, 12), "MovementMetter.png", cell(0, 0, width, 12));
}
