/*
 * Works out which frames each pose of a mobile takes on its sheet and how many 0.05 s ticks each
 * frame lasts. The plan is built by laying the poses end to end, with a pose's first frame index
 * being the number of frames before it. Lookups by key or vehicle id are linear searches that give
 * null when nothing matches. Zar's sheet has its own table of frame ranges, which the iced run
 * uses to replace the planned start.
 */
#include "mobile_figures.hpp"

#include <numeric>

#include "shot_timing.hpp"

namespace forge::mobile_figures {
namespace {

// The figures' lengths in steps of 0.05 s. Timed poses last as long as the battle shows them:
// hurt 1.05 s (the mobiles' hurt time), shock, falling and refusing 1.0 s, using an item 1.05 s,
// destroyed 1.15 s (the mobiles' death time), iced 1.05 s.
constexpr int64_t HURT_TICKS = 21;
constexpr int64_t DESTROYED_TICKS = 23;
constexpr int64_t RECOIL_LEAD[] = {1, 1, 2, 2, 3};  // the kick and the return; the last frame holds

std::vector<int64_t> repeat(int frames, int64_t ticks) { return std::vector<int64_t>(static_cast<size_t>(frames), ticks); }

// Frames of the given lengths whose last frame takes whatever is left of `total`.
std::vector<int64_t> lead_then_hold(std::vector<int64_t> lead, int64_t total) {
  // The int64_t{0} start value makes the sum run in 64 bits.
  const int64_t used = std::accumulate(lead.begin(), lead.end(), int64_t{0});
  // The hold is at least one tick, so a lead as long as the total overruns it: a lead of 9 with a
  // total of 21 holds for 12, but with a total of 8 it still holds for 1 and the run lasts 10.
  lead.push_back(std::max<int64_t>(1, total - used));
  return lead;
}

std::vector<int64_t> recoil(int64_t vehicle, int64_t weapon) {
  return lead_then_hold({std::begin(RECOIL_LEAD), std::end(RECOIL_LEAD)}, shot_timing::pose_ticks(vehicle, weapon));
}

}  // namespace

int64_t PoseRun::ticks() const {
  int64_t sum = 0;
  // A duration below one counts as one tick.
  for (const int64_t d : durations) sum += std::max<int64_t>(1, d);
  return sum;
}

// The pointer leads into this plan's runs, so it is valid only while the plan lives and its runs
// are unchanged.
const PoseRun* FramePlan::run(const std::string& key) const {
  for (const PoseRun& r : runs) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

const std::vector<FigureRow>& figure_rows() {
  static const std::vector<FigureRow> rows{
      {1, "roza", "quorvelle/roza/original"},
      {2, "vevavuv", "quorvelle/vevavuv/original"},
      {4, "vadir", "quorvelle/vadir"},
      {5, "dodav", "quorvelle/dodav"},
      {6, "rurada", "quorvelle/rurada"},
      {7, "vovo", "quorvelle/vovo"},
      {8, "rorurizuz", "quorvelle/rorurizuz"},
      {9, "kuzo", "quorvelle/kuzo"},
      {10, "zoraz", "quorvelle/zoraz"},
      {11, "gelo", "quorvelle/gelo"},
      {12, "rorero", "quorvelle/rorero"},
      {13, "zuva", "quorvelle/zuva"},
      {14, "serpo", "quorvelle/serpo"},
      {15, "davara", "quorvelle/davara"},
      {16, "razaz", "quorvelle/razaz"},
  };
  return rows;
}

const FigureRow* figure_row(int64_t vehicle) {
  for (const FigureRow& row : figure_rows()) {
    if (row.id == vehicle) return &row;
  }
  return nullptr;
}

// List order sets the frame numbers, so adding a pose or a frame shifts every later pose. Only the
// recoil lengths depend on the vehicle.
FramePlan frame_plan(int64_t vehicle) {
  const std::vector<std::pair<std::string, std::vector<int64_t>>> lengths{
      {"idle", repeat(8, 2)},
      {"idle_low", repeat(8, 2)},
      {"moving", repeat(6, 1)},
      {"moving_low", repeat(6, 1)},
      {"charging_0", repeat(4, 2)},
      {"charging_1", repeat(4, 2)},
      {"charging_2", repeat(4, 2)},
      {"recoil_0", recoil(vehicle, 0)},
      {"recoil_1", recoil(vehicle, 1)},
      {"recoil_2", recoil(vehicle, 2)},
      {"hurt", lead_then_hold({1, 1, 2, 2, 3}, HURT_TICKS)},
      {"hurt_2", lead_then_hold({1, 1, 2, 2, 3}, HURT_TICKS)},
      {"shock", lead_then_hold(repeat(7, 2), 20)},
      {"falling", lead_then_hold(repeat(4, 2), 20)},
      {"unable", repeat(5, 4)},
      {"using_item", repeat(7, 3)},
      {"destroyed", lead_then_hold({1, 1, 2, 2, 3, 3, 3}, DESTROYED_TICKS)},
      {"gelo", lead_then_hold({2, 2, 2, 3, 3}, HURT_TICKS)},
  };
  FramePlan plan;
  for (const auto& [key, durations] : lengths) {
    // The start is taken before the count grows: idle starts at 0, idle_low at 8, moving at 16.
    plan.runs.push_back({key, plan.frames, durations});
    plan.frames += static_cast<int>(durations.size());
  }
  return plan;
}

// Both ends of a range are inclusive, and the ranges leave gaps.
const std::vector<ZarSequence>& zar_sequences() {
  static const std::vector<ZarSequence> table{
      {"idle", 0, 19},         {"moving", 20, 37},      {"idle_low", 38, 57},    {"moving_low", 58, 79},
      {"unable", 80, 97},      {"recoil_0", 98, 112},   {"shock", 113, 132},     {"gelo", 133, 138},
      {"falling", 153, 172},   {"destroyed", 173, 192}, {"charging_0", 193, 202}, {"using_item", 203, 222},
      {"charging_1", 243, 250}, {"recoil_1", 291, 300}, {"bubble", 301, 320},    {"hurt", 324, 348},
      {"hurt_2", 349, 373},    {"charging_2", 374, 381}, {"recoil_2", 382, 391},
  };
  return table;
}

std::optional<PoseRun> iced_run(int64_t vehicle) {
  if (vehicle == ZAR_VEHICLE) {
    // Copied out before the temporary plan is destroyed. The planned gelo run has six durations,
    // matching Zar's frames 133 to 138, so only the start changes.
    PoseRun run = *frame_plan(vehicle).run("gelo");
    for (const ZarSequence& seq : zar_sequences()) {
      if (seq.key == "gelo") run.first = seq.first;
    }
    return run;
  }
  if (figure_row(vehicle) == nullptr) return std::nullopt;
  const FramePlan plan = frame_plan(vehicle);
  return *plan.run("gelo");
}

}  // namespace forge::mobile_figures
