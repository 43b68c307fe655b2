/*
 * Runs a match's weather from its seed. Setup turns weights into a shuffled calendar, draws the
 * first wind and fills a table of random numbers. Each new turn then rebuilds the forecast, drops
 * columns of other kinds and, at a period start, may change the wind or place a column from the
 * table. Setup has to come first, because the forecast reads the calendar and column placement
 * reads the table.
 */
#include "rules/roza_weather.hpp"

#include <algorithm>
#include <utility>

#include "mobiles/razaz_combat.hpp"
#include "rules/actor_state.hpp"
#include "rules/classic_ballistics.hpp"

namespace {

using classic_ballistics::quot;

constexpr uint64_t LCG_MULTIPLIER = 214013u;
constexpr uint64_t LCG_INCREMENT = 92312341u;
constexpr uint64_t CRT_INCREMENT = 2531011u;
constexpr int64_t CALENDAR_SWAPS = 31;
constexpr int64_t FULL_TURN = 360;
constexpr int64_t WIND_FORCE_MAX = 26;
constexpr int64_t MERGE_REACH = 5;  // px beyond a new column's span that still merges it
constexpr int64_t MOON_BODY_FLAG = 2;
constexpr int64_t MOON_PERCENT_BODY = 8;
constexpr int64_t MOON_PERCENT = 3;

bool makes_column(std::string_view type) { return type == "force" || type == "tornado" || type == "electricity"; }

}  // namespace

// The returned value is not the new state: the state moves on by a step of 0 to 1000000 derived
// from it. Results are never negative, so callers can mask or take remainders directly.
int64_t RozaWeather::lcg() {
  const uint64_t value = (native_seed * LCG_MULTIPLIER + LCG_INCREMENT) & MASK32;
  const uint64_t step = ((value * 97u + 97u) & MASK32) % 1000001u;
  native_seed = (native_seed + step) & MASK32;
  return static_cast<int64_t>(value);
}

int64_t RozaWeather::crt_rand() {
  crt_seed = (crt_seed * LCG_MULTIPLIER + CRT_INCREMENT) & MASK32;
  return static_cast<int64_t>((crt_seed >> 16) & 32767u);
}

ForecastEntry RozaWeather::setup(const std::vector<int64_t>& preset, engine::Vec2 world_size, uint64_t seed) {
  razaz_combat::warmup();
  world = world_size;
  build_weights(preset);
  native_seed = seed & MASK32;
  crt_seed = seed & MASK32;
  // Draw order fixes the weather of a seed: 62 values for the calendar, 4 for the wind, then 1024
  // for the table. An added or moved draw changes what follows it.
  build_calendar();
  wind_force = lcg() % 26;
  wind_angle = lcg() % FULL_TURN;
  next_wind_force = (lcg() & 15) - 8;
  next_wind_delta = (lcg() % 80) - 40;
  random_table.clear();
  random_table.reserve(TABLE_SIZE);
  for (int64_t i = 0; i < TABLE_SIZE; ++i) random_table.push_back(lcg());
  random_cursor = 0;
  columns.clear();
  next_id = 0;
  last_turn = -1;
  orvath = Orvath{};
  build_forecast(0);
  return queue.front();
}

void RozaWeather::build_weights(const std::vector<int64_t>& preset) {
  weights.assign(NATIVE_TYPES.size(), 0);
  const bool legacy = preset.size() >= TYPES.size();
  for (size_t i = 0; i < NATIVE_TYPES.size(); ++i) {
    const auto source = legacy ? static_cast<size_t>(LEGACY_INDICES[i]) : i;
    if (source < preset.size()) weights[i] = std::max<int64_t>(0, preset[source]);
  }
}

// Weights beyond eight periods are cut in native order; empty slots become force. Then the
// calendar is shuffled by 31 swaps drawn from lcg.
void RozaWeather::build_calendar() {
  calendar.clear();
  for (size_t kind = 0; kind < weights.size(); ++kind) {
    // With weights 3, 7 and 2, the first kind takes 3 slots, the second the remaining 5 and the
    // third none.
    const int64_t room = CALENDAR_SIZE - static_cast<int64_t>(calendar.size());
    calendar.insert(calendar.end(), static_cast<size_t>(std::min(weights[kind], room)), static_cast<int64_t>(kind));
  }
  calendar.resize(CALENDAR_SIZE, 0);
  for (int64_t swap = 0; swap < CALENDAR_SWAPS; ++swap) {
    const auto a = static_cast<size_t>(lcg() & 7);
    const auto b = static_cast<size_t>(lcg() & 7);
    std::swap(calendar[a], calendar[b]);
  }
}

void RozaWeather::build_forecast(int64_t turn) {
  const int64_t p = quot(turn, period);
  queue.clear();
  for (int64_t k = 0; k < DISPLAYED; ++k) {
    // The period of a negative turn still reads a slot of the cycle.
    const auto slot = static_cast<size_t>((p + k) & 7);
    queue.push_back(ForecastEntry{std::string(NATIVE_TYPES[static_cast<size_t>(calendar[slot])]), ""});
  }
}

ForecastEntry RozaWeather::advance_turn(int64_t turn) {
  // A repeated call must stop here, or the wind would wobble again and a period start would place
  // a second column.
  if (turn == last_turn) return queue.front();
  last_turn = turn;
  build_forecast(turn);
  const ForecastEntry entry = queue.front();
  // Walks backwards so that an erase does not shift entries still to be checked. Columns of the
  // current kind stay, so a new one can merge with them.
  for (size_t i = columns.size(); i-- > 0;) {
    if (columns[i].type != entry.type) columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (turn % period == 0) start_period(entry);
  // Comes after start_period, so that with a period of one turn the wind already drawn is used
  // before it is replaced.
  if ((turn + 1) % period == 0) draw_next_wind();
  wind_force = std::clamp<int64_t>(wind_force + WIND_OSCILLATION[static_cast<size_t>(turn & 7)], 0, WIND_FORCE_MAX);
  return entry;
}

void RozaWeather::start_period(const ForecastEntry& entry) {
  if (entry.type == "wind") {
    wind_force = next_wind_force;
    wind_angle += next_wind_delta;
    // The delta stays within -128 to 127, so one correction is enough: 350 plus 40 gives 390, then
    // 30.
    if (wind_angle > FULL_TURN) wind_angle -= FULL_TURN;
    if (wind_angle < 0) wind_angle += FULL_TURN;
  } else if (makes_column(entry.type)) {
    place_column(entry.type);
  }
  // Steps past the three entries a column uses, even when this period placed none.
  random_cursor = (random_cursor + 3) & TABLE_MASK;
}

void RozaWeather::place_column(const std::string& type) {
  const int64_t c = random_cursor;
  const int64_t slot = random_table[static_cast<size_t>(c & TABLE_MASK)] & 7;
  int64_t lo = 0;
  int64_t hi = std::max<int64_t>(1, static_cast<int64_t>(world.x));
  const auto ranges = spawn_ranges.find(type);
  if (ranges != spawn_ranges.end() && static_cast<int64_t>(ranges->second.size()) > slot) {
    lo = ranges->second[static_cast<size_t>(slot)].x;
    hi = ranges->second[static_cast<size_t>(slot)].y;
  }
  const int64_t x = random_table[static_cast<size_t>((c + 1) & TABLE_MASK)] % std::max<int64_t>(1, hi - lo) + lo;
  // Widths run from 64 to 127; dividing by 128 is exact, so add_column recovers the same integer.
  const int64_t width = (random_table[static_cast<size_t>((c + 2) & TABLE_MASK)] & 63) + 64;
  add_column(type, static_cast<double>(x), static_cast<double>(width) / 128.0);
}

// The heading's turn is 0..127 or -128..-77, never 128..179.
void RozaWeather::draw_next_wind() {
  next_wind_force = crt_rand() % 27;
  const int64_t d = crt_rand() % 180;
  next_wind_delta = d >= 128 ? d - 256 : d;
}

// Scans from left to right over a quarter of the width on each side of the centre, plus the reach,
// and merges into the first column of the same kind it touches. That column keeps its id and its
// own extra text.
std::optional<WeatherColumn> RozaWeather::add_column(std::string_view type, double x, double scale,
                                                     std::string_view extra) {
  if (!makes_column(type)) return std::nullopt;
  const auto centre = static_cast<int64_t>(x);
  const int64_t width = std::max<int64_t>(1, static_cast<int64_t>(scale * 128.0));
  const int64_t q = quot(width, 4);
  for (int64_t p = centre - q - MERGE_REACH; p <= centre + q + MERGE_REACH; ++p) {
    for (WeatherColumn& column : columns) {
      if (column.type != type) continue;
      const int64_t oq = quot(column.native_width, 4);
      if (column.x - oq < p && p < column.x + oq) {
        column.x = quot(column.x + centre, 2);
        // Widths 72 and 100 merge into 150, half as wide again as the larger.
        column.native_width = quot(std::max(column.native_width, width) * 15, 10);
        column.scale = static_cast<double>(column.native_width) / 128.0;
        return column;
      }
    }
  }
  WeatherColumn column{next_id, std::string(type), centre, width, static_cast<double>(width) / 128.0,
                       std::string(extra)};
  next_id += 1;
  columns.push_back(column);
  return column;
}

int64_t RozaWeather::moon_heal(ActorState& actor) const {
  if (!in_force("protection") || actor.hp <= 0) return 0;
  const bool moon_body = (razaz_combat::body(actor).flags & MOON_BODY_FLAG) != 0;
  const int64_t percentage = moon_body ? MOON_PERCENT_BODY : MOON_PERCENT;
  const int64_t before = actor.hp;
  // At 980 of 1000 hit points, 3 percent offers 30, but the cap leaves a gain of 20.
  actor.hp = std::min(actor.max_hp, actor.hp + quot(actor.max_hp * percentage, 100));
  return actor.hp - before;
}

void RozaWeather::eclipse_reset(std::vector<ActorState>& actors) const {
  if (!in_force("ignorance")) return;
  for (ActorState& actor : actors) {
    if (actor.turn_item == "dual" || actor.turn_item == "dual_plus") actor.turn_item.clear();
  }
}
