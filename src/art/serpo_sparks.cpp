/*
 * Turns a shell's sweep events into short-lived sparks and hands them to the Roza spark art to
 * draw. Data runs from accept through samples to emit, which fills the particle list; sync ages
 * and drops entries, and draw makes quads of what is left. Placement depends on random_state and
 * on the per-shell counters, so the same seed with the same events in the same order gives the
 * same spray.
 */
#include "art/serpo_sparks.hpp"

#include <cstdlib>

#include "art/client_weather_assets.hpp"
#include "art/roza_spark_art.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/node.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match_event.hpp"

namespace {

using classic_ballistics::quot;

// Anything but a list of at least two values counts as the point (0, 0).
engine::Vec2i serpo_point_of(const engine::Value& value) {
  if (!value.is_list() || value.as_list().size() < 2) return {};
  const engine::List& xy = value.as_list();
  return {static_cast<int32_t>(xy[0].as_int()), static_cast<int32_t>(xy[1].as_int())};
}

engine::Vec2i serpo_whole(int64_t x, int64_t y) { return {static_cast<int32_t>(x), static_cast<int32_t>(y)}; }

}  // namespace

// The texture and its fetched flag survive, so a new match does not look the picture up again.
void SerpoSparks::reset(uint64_t seed) {
  particles.clear();
  counters.clear();
  random_state = static_cast<uint32_t>(seed);
  tick = 0;
  canvases_.clear();
}

void SerpoSparks::sync(int64_t current) {
  tick = current;
  // Runs backwards so that an erase shifts just the entries already visited.
  for (size_t i = particles.size(); i-- > 0;) {
    SerpoSpark& spark = particles[i];
    spark.age = current - spark.birth + 1;
    // Worked out from the starting angle, not added up, so a second sync at the same tick changes
    // nothing.
    spark.angle = (spark.initial_angle + spark.age * 6) % 360;
    if (spark.age >= LIFETIME) particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::vector<engine::Vec2i> SerpoSparks::samples(engine::Vec2i from, engine::Vec2i to) {
  const int64_t fx = from.x, fy = from.y, tx = to.x, ty = to.y;
  const int64_t dx = std::llabs(tx - fx), dy = std::llabs(ty - fy);
  std::vector<engine::Vec2i> points;
  if (dy < dx) {
    // The + 1 keeps the divisor above zero and flattens the slope slightly. From (0, 0) to (20,
    // 10) the slope is about 31207, giving (0, 3), (8, 7) and (16, 11).
    const int64_t slope = quot((ty - fy) * 65536, dx + 1);
    const int64_t direction = fx <= tx ? 1 : -1;
    for (int64_t index = 0; index <= dx / STRIDE; ++index) {
      points.push_back(serpo_whole(fx + direction * STRIDE * index, (fy * 65536 + slope * STRIDE * (index + 1)) >> 16));
    }
  } else {
    // Ties land here too, so a sweep of no length yields its start point once.
    const int64_t slope = quot((tx - fx) * 65536, dy + 1);
    const int64_t direction = fy <= ty ? 1 : -1;
    for (int64_t index = 0; index <= dy / STRIDE; ++index) {
      points.push_back(serpo_whole((fx * 65536 + slope * STRIDE * (index + 1)) >> 16, fy + direction * STRIDE * index));
    }
  }
  return points;
}

void SerpoSparks::accept(const MatchEvent& event) {
  const int64_t birth = event["tick"].as_int();
  if (birth > tick) sync(birth);
  const std::string key = event["key"].is_string() ? event["key"].as_string() : std::string();
  // A first sweep restarts the six-point cycle; later sweeps of that key carry on where the last
  // one stopped.
  if (event["first"].as_bool(false)) counters.erase(key);
  const engine::Vec2i from = serpo_point_of(event["from"]);
  for (const engine::Vec2i point : samples(from, serpo_point_of(event["to"]))) {
    int64_t& counter = counters[key];
    if (counter < quality) emit(point, from, birth);
    counter = (counter + 1) % 6;
  }
}

void SerpoSparks::emit(engine::Vec2i point, engine::Vec2i from, int64_t birth) {
  for (int64_t step = 0; step < 8; ++step) {
    // Skipping a step uses up one random number and keeping it four, so reordering these calls
    // changes the sparks that follow.
    if (roza_spark_art::_rand(random_state) % 2 != 0) continue;
    const int64_t x = from.x + quot(step * (int64_t{point.x} - from.x), 8) - 4 + roza_spark_art::_rand(random_state) % 9;
    const int64_t y = from.y + quot(step * (int64_t{point.y} - from.y), 8) - 4 + roza_spark_art::_rand(random_state) % 9;
    const int64_t angle = roza_spark_art::_rand(random_state) % 360;
    particles.push_back({serpo_whole(x, y), birth, angle, 1, (angle + 6) % 360});
  }
}

std::optional<SparkQuad> SerpoSparks::quad(const SerpoSpark& spark) {
  if (spark.age < 0 || spark.age > roza_spark_art::LAST_TICK) return std::nullopt;
  return roza_spark_art::native_quad(spark.position, spark.angle, ((16 - spark.age) * 16) / 10,
                                     static_cast<double>(spark.age / 2) * roza_spark_art::CELL, ROW,
                                     255 - 16 * spark.age);
}

void SerpoSparks::draw(engine::Canvas& view, engine::Vec2 offset) {
  if (view.node() == nullptr) return;
  // A view that already has a canvas goes on even with no sparks, so its canvas gets the empty
  // list too.
  if (particles.empty() && !canvases_.canvases().contains(view.node()->instance_id())) return;
  if (!fetched_) {
    texture_ = ClientWeatherAssets::texture("CrashTexture");
    fetched_ = true;
  }
  if (!texture_) return;
  std::vector<SparkQuad> quads;
  quads.reserve(particles.size());
  for (const SerpoSpark& spark : particles) {
    if (auto made = quad(spark)) quads.push_back(*made);
  }
  roza_spark_art::draw(view, canvases_, *texture_, quads, offset, DRAW_INDEX);
}
