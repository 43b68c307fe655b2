// The Gelo catalog: the attack type bits of every mobile's three shots (bit 1 kinetic, 2
// organic, 4 energy, 8 heavy explosive), Gelo's native shot 2 and special shot (power from the
// weapon's damage, dimension from twice its radius) with the special shot's reach, and each
// mobile's gelo hurt pose: the iced run of its figure's body sheet where the forge draws one,
// else four frames from the start of the sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "family.hpp"
#include "mobile_figures.hpp"

namespace forge::gelo_effects_family {

namespace {

constexpr int64_t EFFECT_RADIUS = 80;
constexpr int64_t POSE_FRAMES = 4;
constexpr double POSE_FRAME_SECONDS = 0.08;

struct MaskRow {
  int64_t id;
  int64_t masks[3];
};

const std::vector<MaskRow>& masks() {
  static const std::vector<MaskRow> table{
      {1, {4, 4, 4}},  {2, {8, 8, 8}},  {3, {1, 1, 1}},  {4, {8, 1, 1}},  {5, {1, 2, 1}},  {6, {2, 2, 2}},
      {7, {1, 1, 1}},  {8, {4, 4, 4}},  {9, {4, 4, 4}},  {10, {4, 4, 4}}, {11, {1, 2, 4}}, {12, {2, 2, 2}},
      {13, {1, 1, 1}}, {14, {4, 4, 4}}, {15, {4, 4, 4}}, {16, {1, 1, 1}},
  };
  return table;
}

nlohmann::json pose(int64_t vehicle) {
  if (const auto iced = forge::mobile_figures::iced_run(vehicle)) {
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i < iced->count(); ++i) frames.push_back(iced->first + i);
    return {{"frames", frames}, {"durations", iced->durations}};
  }
  nlohmann::json frames = nlohmann::json::array();
  nlohmann::json durations = nlohmann::json::array();
  for (int64_t f = 0; f < POSE_FRAMES; ++f) {
    frames.push_back(f);
    durations.push_back(POSE_FRAME_SECONDS);
  }
  return {{"frames", frames}, {"durations", durations}};
}

bool write_gelo_effects(const forge::Context& context) {
  nlohmann::json attack_masks = nlohmann::json::object();
  nlohmann::json poses = nlohmann::json::object();
  for (const MaskRow& row : masks()) {
    attack_masks[std::to_string(row.id)] = {row.masks[0], row.masks[1], row.masks[2]};
    poses[std::to_string(row.id)] = pose(row.id);
  }
  const nlohmann::json weapons = {
      {{"power", 220}, {"dimension", 66}, {"aspect", 100}, {"flags", 1}},
      {{"power", 310}, {"dimension", 56}, {"aspect", 110}, {"flags", 2}},
      {{"power", 350}, {"dimension", 60}, {"aspect", 120}, {"flags", 4}, {"effect_radius", EFFECT_RADIUS}},
  };
  return context.write_json("classic/gelo_effects.json",
                            {{"attack_masks", attack_masks}, {"weapons", weapons}, {"poses", poses}});
}

}  // namespace

FORGE_FAMILY("gelo_effects", write_gelo_effects);

}  // namespace forge::gelo_effects_family
