/*
 * Keeps a set of short-lived sparks that follow from events, ticks and one random state. accept
 * rolls for each sample group and calls spawn, sync ages and drops sparks, and draw turns those
 * left into quads. Rolls are consumed in a fixed order, so adding, skipping or reordering a call
 * to _rand changes the sparks that come after it.
 */
#include "art/roza_sparks.hpp"

#include <string_view>

#include "art/client_weather_assets.hpp"
#include "art/roza_spark_art.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/node.hpp"
#include "rules/match_event.hpp"

namespace {

int64_t step_of(std::string_view kind) { return kind == "force" ? 1 : 6; }

}  // namespace

void RozaSparks::reset(uint64_t seed) {
  particles.clear();
  random_state = static_cast<uint32_t>(seed);
  tick = 0;
  canvases_.clear();
}

void RozaSparks::sync(int64_t current) {
  tick = current;
  // Runs backwards so that an erase moves only entries already visited.
  for (size_t i = particles.size(); i-- > 0;) {
    RozaSpark& spark = particles[i];
    // Computed from birth, not added up, so ticks may repeat or be skipped: birth 100 at tick 104
    // gives age 5, and an electric spark started at 350 degrees stands at 380 % 360 = 20.
    spark.tick = current - spark.birth + 1;
    spark.angle = (spark.initial_angle + spark.tick * step_of(spark.kind)) % 360;
    if (spark.tick > roza_spark_art::LAST_TICK) particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void RozaSparks::accept(const MatchEvent& event) {
  const int64_t birth = event["tick"].as_int();
  if (birth > tick) sync(birth);
  const engine::Value& samples = event["samples"];
  if (!samples.is_list()) return;
  const engine::List& values = samples.as_list();
  for (size_t i = 0; i + 3 < values.size(); i += 4) {
    const int64_t x = values[i].as_int(), y = values[i + 1].as_int();
    const int64_t force = values[i + 2].as_int(), electric = values[i + 3].as_int();
    if (force_passes(force, quality, roza_spark_art::_rand(random_state))) spawn("force", x, y, birth);
    // A zero force never passes, yet it uses up this second value as well.
    if (force == 0) roza_spark_art::_rand(random_state);
    if (electric != 0 && electric_passes(quality, roza_spark_art::_rand(random_state))) {
      spawn("electricity", x, y, birth);
    }
  }
}

void RozaSparks::spawn(const char* kind, int64_t x, int64_t y, int64_t birth) {
  const int64_t dx = roza_spark_art::_rand(random_state) % 21 - 10;
  const int64_t dy = roza_spark_art::_rand(random_state) % 21 - 10;
  const int64_t angle = roza_spark_art::_rand(random_state) % 360;
  // Tested after the three rolls, so a spark too old to keep still advances the generator equally.
  // An event 4 ticks late starts its sparks at age 5.
  const int64_t age = tick - birth + 1;
  if (age > roza_spark_art::LAST_TICK) return;
  RozaSpark spark;
  spark.kind = kind;
  spark.position = {static_cast<int32_t>(x + dx), static_cast<int32_t>(y + dy)};
  spark.birth = birth;
  spark.initial_angle = angle;
  spark.tick = age;
  spark.angle = (angle + age * step_of(kind)) % 360;
  particles.push_back(std::move(spark));
}

void RozaSparks::draw(engine::Canvas& view, engine::Vec2 offset) {
  if (view.node() == nullptr) return;
  // An empty set still goes on when this view has a list, so that its old sparks get cleared.
  if (particles.empty() && !canvases_.canvases().contains(view.node()->instance_id())) return;
  if (!fetched_) {
    texture_ = ClientWeatherAssets::texture("CrashTexture");
    fetched_ = true;
  }
  if (!texture_) return;
  std::vector<SparkQuad> quads;
  quads.reserve(particles.size());
  for (const char* kind : {"force", "electricity"}) {
    for (const RozaSpark& spark : particles) {
      if (spark.kind != kind) continue;
      if (auto quad = roza_spark_art::quad(spark)) quads.push_back(*quad);
    }
  }
  roza_spark_art::draw(view, canvases_, *texture_, quads, offset, DRAW_INDEX);
}
