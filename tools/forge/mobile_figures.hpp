#pragma once

// The figure builder's tables, shared by the `mobiles` family (which draws the body sheets and
// writes frames.json and RiderPivot.json from them) and the `gelo_effects` family (which writes
// each vehicle's iced run into the gelo pose table). A vehicle joins by gaining a row in
// `figure_rows` and a look in the builder (mobile_figure.cpp); its frame plan is the same as
// every other figure's, so its iced frames follow without further work.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forge::mobile_figures {

inline constexpr int COLUMNS = 20;  // body sheets hold 20 frames per row
inline constexpr int CELL_W = 88;
inline constexpr int CELL_H = 72;
inline constexpr int ORIGIN_X = 44;  // the pivot, in the middle of the hull
inline constexpr int ORIGIN_Y = 46;
inline constexpr int CONTACT_FEET = 18;  // the ground line lies this far below the pivot
inline constexpr double STEP_SECONDS = 0.05;

// A vehicle whose figure the forge draws, and the package folder of its sheets.
struct FigureRow {
  int64_t id;
  std::string kind;
  std::string folder;  // relative to the package root ("quorvelle/vadir")
};

// One pose of the sheet: consecutive frames from `first`, each lasting its steps of 0.05 s.
struct PoseRun {
  std::string key;  // a frames.json pose key, or "gelo" for the iced run
  int first = 0;
  std::vector<int64_t> durations;

  int count() const { return static_cast<int>(durations.size()); }
  int64_t ticks() const;
};

struct FramePlan {
  std::vector<PoseRun> runs;  // in sheet order; the 17 pose keys, then "gelo"
  int frames = 0;

  const PoseRun* run(const std::string& key) const;
};

// Zar keeps its own sheet: a smaller cell whose frames lie as its sprite's sequence table says
// (the idle bubble included); the frames between sequences repeat the idle figure.
inline constexpr int64_t ZAR_VEHICLE = 3;
inline constexpr int ZAR_CELL_W = 74;
inline constexpr int ZAR_CELL_H = 57;
inline constexpr int ZAR_PIVOT_X = 37;
inline constexpr int ZAR_PIVOT_Y = 50;
inline constexpr int ZAR_GROUND_Y = 53;  // the ground contact line in the cell
inline constexpr int ZAR_FRAMES = 392;
inline constexpr const char* ZAR_FOLDER = "quorvelle/zar";

struct ZarSequence {
  std::string key;  // a pose key, "bubble" or "gelo"
  int first = 0, last = 0;
};
const std::vector<ZarSequence>& zar_sequences();

const std::vector<FigureRow>& figure_rows();
const FigureRow* figure_row(int64_t vehicle);
// The plan of a vehicle's sheet; its recoil runs last as long as that weapon's firing pose.
FramePlan frame_plan(int64_t vehicle);
// The iced run of a vehicle that has a figure; none for the others.
std::optional<PoseRun> iced_run(int64_t vehicle);

}  // namespace forge::mobile_figures
