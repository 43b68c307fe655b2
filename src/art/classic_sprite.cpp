/*
 * Loads a mobile's frame table, sheets and sounds by kind and answers which frame, duration and
 * sheet cell to show. `setup` comes first and fills the members the other methods read. Poses are
 * turned into table keys by `pose_key`, which both `frame_index` and `pose_duration` use, so
 * frames and lengths refer to the same entry. The static picture lists name files for loading
 * ahead without needing an instance. Sheets may be replaced by denser ones, and `cell_frame`
 * accounts for that when cutting.
 */
#include "art/classic_sprite.hpp"

#include <algorithm>
#include <cmath>

#include "art/mobile_looks.hpp"
#include "art/mobile_smooth_art.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

constexpr std::string_view ZORAZ_FOLDER = "assets/quorvelle/zoraz";
constexpr std::array<std::string_view, 3> BULLETS{"Bullet1", "Bullet2", "Bullet3"};

// Gives null both for an absent path and for a file that fails to load, so a missing sound is an
// ordinary state.
std::shared_ptr<const engine::AudioStream> load_sound(const std::optional<std::filesystem::path>& path) {
  auto sound = path ? engine::AudioStream::load(*path) : std::nullopt;
  return sound ? std::make_shared<const engine::AudioStream>(std::move(*sound)) : nullptr;
}

// The pointer leads into the map itself and holds only while that entry exists. Null means no such
// key, as distinct from an empty list.
template <class Map>
const std::vector<int64_t>* list_of(const Map& lists, std::string_view key) {
  const auto found = lists.find(key);
  return found != lists.end() ? &found->second : nullptr;
}

}  // namespace

bool ClassicSprite::offers(SpriteOperation operation) const {
  switch (operation) {
    case SpriteOperation::setup:
    case SpriteOperation::pose_duration:
    case SpriteOperation::begin_projectiles:
    case SpriteOperation::clear_projectiles:
    case SpriteOperation::leaves_trail:
    case SpriteOperation::draw_lingering:
    case SpriteOperation::draw_placed: return true;
    // Depends on `setup` having run, since that is where the ion art is made, and only for one
    // kind.
    case SpriteOperation::begin_satellites: return ion_art_ != nullptr;
    default: return false;
  }
}

std::string ClassicSprite::asset_folder_of(std::string_view kind) {
  return MobileLooks::by_kind(kind).assets.value_or(std::string(PACKAGE_FOLDER) + std::string(kind));
}

std::optional<FrameTable> ClassicSprite::table_of(std::string_view folder, std::string& problem) {
  const auto path = folder_file(folder, FrameTable::FILE);
  const auto text = path ? engine::files::read(*path, engine::json_io::PACKAGE_JSON_LIMIT) : std::nullopt;
  // Set before parsing, so it describes a failed read; `parse` receives the same string and can
  // put its own reason there.
  problem = "missing or unreadable";
  return text ? FrameTable::parse(*text, problem) : std::nullopt;
}

// A failed table is logged and replaced by an empty one, so `setup` carries on with default
// values.
FrameTable ClassicSprite::read_table(std::string_view folder) {
  std::string problem;
  if (auto table = table_of(folder, problem)) return std::move(*table);
  const auto path = folder_file(folder, FrameTable::FILE);
  const std::string file = path ? path->string() : std::string(folder) + "/" + std::string(FrameTable::FILE);
  engine::log::error("sprites", file + ": " + problem + "; the mobile is drawn without frames");
  return {};
}

void ClassicSprite::setup(std::string_view kind) {
  mobile_kind_ = std::string(kind);
  const MobileLook look = MobileLooks::by_kind(kind);
  rider_adjust_ = look.rider_adjust;
  classic_art_ = std::make_unique<ClassicProjectileArt>();
  if (kind == "davara") ion_art_ = std::make_unique<DavaraArt>();
  if (kind == "zoraz") {
    satellite_art_ = std::make_unique<ZorazArt>();
    for (int64_t i = 0; i < SHOTS; ++i) {
      satellite_sounds_[static_cast<size_t>(i)] =
          load_sound(folder_file(ZORAZ_FOLDER, "Satellite" + std::to_string(i + 1) + ".wav"));
    }
  }
  original_art = true;
  native_animation_ = look.native_animation;
  // Two folders are in play: flame sheets come from the mobile's own package folder, while the
  // table, bullets and lights come from the asset folder, which the look may redirect.
  const std::string own_folder = std::string(PACKAGE_FOLDER) + mobile_kind_;
  asset_folder_ = asset_folder_of(kind);
  // The table has to be read before `configure`, which takes its cell, origin and foot contact
  // from it.
  meta_ = read_table(asset_folder_);
  configure(asset_folder_, meta_.cell, meta_.origin, {{"idle", {0, 0, 19.0, true}}}, HULL_WIDTH,
            meta_.origin.y + meta_.contact_feet, kind);
  load_sounds(own_folder);
  for (size_t i = 0; i < BULLETS.size(); ++i) {
    bullets_[i] = load_sheet(asset_folder_, std::string(BULLETS[i]) + ".png");
    lights_[i] = load_sheet(asset_folder_, std::string(BULLETS[i]) + "Light.png");
  }
  // Runs last, because it swaps `texture_` and looks up sheets named in the table. Effects that
  // fell back on `texture_` in `load_sounds` keep the earlier picture.
  load_smooth(look.smooth.value_or(""));
}

// Lists the table's sheets from both the asset folder and the smooth folder, leaving out files
// that aren't found. `explosions` selects one half: true takes names beginning with "Flame" or
// "SSFlame", false takes the rest, so the two calls made by `pictures` don't overlap.
void ClassicSprite::add_table_sheets(const MobileLook& look, const std::string& asset_folder, bool explosions,
                                     std::vector<std::filesystem::path>& out) {
  if (!look.smooth || look.smooth->empty()) return;
  std::string problem;
  const FrameTable meta = table_of(asset_folder, problem).value_or(FrameTable{});
  for (const auto& [name, entry] : meta.sheets) {
    const bool explosion = name.starts_with("Flame") || name.starts_with("SSFlame");
    if (explosion != explosions) continue;
    for (const std::string_view folder : {std::string_view(asset_folder), std::string_view(*look.smooth)}) {
      if (auto path = folder_file(folder, name)) out.push_back(std::move(*path));
    }
  }
}

// Follows what `setup` loads. A sheet added there should be added here as well, or it won't be in
// the list to load ahead.
std::vector<std::filesystem::path> ClassicSprite::pictures(std::string_view kind) {
  const MobileLook look = MobileLooks::by_kind(kind);
  const std::string asset_folder = asset_folder_of(kind);
  std::vector<std::filesystem::path> out = configured_pictures(asset_folder);
  const auto add = [&out](std::string_view folder, std::string_view name) {
    if (auto path = folder_file(folder, name)) out.push_back(std::move(*path));
  };
  out.push_back(ClassicProjectileArt::picture());
  for (const std::string_view bullet : BULLETS) {
    add(asset_folder, std::string(bullet) + ".png");
    add(asset_folder, std::string(bullet) + "Light.png");
  }
  if (look.smooth && !look.smooth->empty()) add(*look.smooth, mobile_smooth_art::ATLAS);
  add_table_sheets(look, asset_folder, false, out);
  for (std::filesystem::path& path : explosion_pictures(kind)) out.push_back(std::move(path));
  return out;
}

std::vector<std::filesystem::path> ClassicSprite::explosion_pictures(std::string_view kind) {
  std::vector<std::filesystem::path> out = shot_asset_pictures(std::string(PACKAGE_FOLDER) + std::string(kind));
  add_table_sheets(MobileLooks::by_kind(kind), asset_folder_of(kind), true, out);
  return out;
}

// Each list ends up with one entry per shot, null sounds included, so a weapon number can index it
// directly. Flame sheets are numbered from 1, which puts sheet 1 at entry 0. A missing flame falls
// back on the mobile's own texture.
void ClassicSprite::load_sounds(std::string_view folder) {
  const int64_t id = MobileLooks::id_of(mobile_kind_);
  shoot_sounds_.clear();
  blast_sounds_.clear();
  for (int64_t weapon = 0; weapon < SHOTS; ++weapon) {
    shoot_sounds_.push_back(load_sound(engine::files::resolve_package_path(classic_shot_timing::stream(id, weapon, "fire"))));
    blast_sounds_.push_back(load_sound(engine::files::resolve_package_path(classic_shot_timing::stream(id, weapon, "blast"))));
  }
  effects_.clear();
  for (int i = 1; i <= SHOTS; ++i) {
    std::shared_ptr<const engine::Texture> flame = load_sheet(folder, flame_sheet(i));
    effects_.push_back(flame ? std::move(flame) : texture_);
  }
}

void ClassicSprite::load_smooth(std::string_view root) {
  if (root.empty()) return;
  mobile_smooth_art::Pictures native;
  if (texture_) native.emplace(mobile_smooth_art::ATLAS, texture_);
  for (const auto& [name, entry] : meta_.sheets) {
    // Sheets that are already placed are reused, and only the others are loaded.
    if (auto picture = placed_.contains(name) ? placed_.at(name) : load_sheet(asset_folder_, name)) {
      placed_[name] = picture;
      native.emplace(name, std::move(picture));
    }
  }
  for (auto& [name, substitute] : mobile_smooth_art::load_sheets(root, mobile_kind_, asset_folder_, meta_, native)) {
    if (name == mobile_smooth_art::ATLAS) {
      texture_ = substitute;
      // A raw pointer to the texture's object, so it must be set again whenever `texture_` is
      // replaced.
      paint_texture_ = texture_.get();
      density_ = mobile_smooth_art::DENSITY;
    } else {
      placed_[name] = substitute;
      // Recorded with the substitute so that `cell_frame` scales its source cells to match.
      sheet_density_[name] = mobile_smooth_art::DENSITY;
    }
  }
}

// Charging and recoil have one entry per weapon, idle and moving a separate one for low health.
// Weapon 1 charging gives "charging_1", and an out-of-range weapon is clamped to the nearest shot.
// Other names pass unchanged, including one that already carries its weapon.
std::string ClassicSprite::pose_key(std::string_view pose, int64_t weapon, bool low_health) {
  std::string key(pose);
  if (pose == "charging" || pose == "recoil") {
    key.append("_").append(std::to_string(std::clamp<int64_t>(weapon, 0, SHOTS - 1)));
  } else if (low_health && (pose == "idle" || pose == "moving")) {
    key.append("_low");
  }
  return key;
}

bool ClassicSprite::looping(std::string_view key) {
  // Compares the full key, so a variant such as "idle_low" loops only if it is listed itself.
  return std::find(LOOPING_KEYS.begin(), LOOPING_KEYS.end(), key) != LOOPING_KEYS.end();
}

int64_t ClassicSprite::frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const {
  // Gelo frames come from the effects table for this mobile, not from its own frame table, and
  // play once.
  if (pose == "gelo") {
    const GeloPoseDefinition gelo = gelo_effects::pose(MobileLooks::id_of(mobile_kind_));
    return classic_shot_timing::frame(gelo.frames, gelo.steps(), age, false);
  }
  const std::string key = pose_key(pose, weapon, low_health);
  static const std::vector<int64_t> FIRST{0};
  const std::vector<int64_t>* frames = list_of(meta_.poses, key);
  // An unknown pose borrows the idle frames, and a table without those shows frame 0. Durations
  // are still looked up under the requested key.
  if (frames == nullptr) frames = list_of(meta_.poses, "idle");
  if (frames == nullptr) frames = &FIRST;
  const std::vector<int64_t>* durations = list_of(meta_.pose_durations, key);
  return classic_shot_timing::frame(*frames, durations != nullptr ? *durations : std::vector<int64_t>{}, age, looping(key));
}

double ClassicSprite::pose_duration(std::string_view pose, int64_t weapon, bool low_health) const {
  const std::string key = pose_key(pose, weapon, low_health);
  int64_t ticks = 0;
  if (const std::vector<int64_t>* durations = list_of(meta_.pose_durations, key)) {
    // Each frame lasts at least one step, so durations of 3, 0 and 2 add up to 6.
    for (const int64_t d : *durations) ticks += std::max<int64_t>(1, d);
  }
  // Without durations each frame counts as one step. A pose with no frames either gives 0, which
  // `BattleArt::source_duration` answers with its fallback.
  if (ticks == 0) {
    const std::vector<int64_t>* frames = list_of(meta_.poses, key);
    ticks = frames != nullptr ? static_cast<int64_t>(frames->size()) : 0;
  }
  return static_cast<double>(ticks) * classic_shot_timing::STEP;
}

void ClassicSprite::draw(engine::Canvas& view, const SpritePose& request) {
  // Mirroring happens on the request, so the base class draws both directions the same way.
  MobileSprite::draw(view, rear ? request.mirrored() : request);
}

Vec2 ClassicSprite::rider_offset(int64_t frame) const { return MobileSprite::rider_offset(frame) + rider_adjust_; }

// Opens the pass that `draw_satellite` hands to the ion art, so it has to come before the
// satellites are drawn. Without ion art there is no pass to open.
void ClassicSprite::begin_satellites(engine::Canvas& view) {
  if (ion_art_) satellite_pass_.begin(view);
}

void ClassicSprite::draw_satellite(engine::Canvas& view, const SatelliteRecord& satellite, Vec2 offset, double fraction) {
  if (ion_art_) {
    ion_art_->draw(view, ion_art_->ion_layers(satellite, offset, fraction), satellite_pass_);
  } else if (satellite_art_) {
    satellite_art_->draw_satellite(view, satellite, offset, fraction);
  }
}

// Null for a weapon out of range, and for kinds whose satellite sounds `setup` didn't load.
std::shared_ptr<const engine::AudioStream> ClassicSprite::satellite_sound(int64_t weapon) const {
  if (weapon < 0 || weapon >= SHOTS) return nullptr;
  return satellite_sounds_[static_cast<size_t>(weapon)];
}

const SheetEntry* ClassicSprite::sheet(std::string_view name) const {
  const auto found = meta_.sheets.find(name);
  return found != meta_.sheets.end() ? &found->second : nullptr;
}

const engine::Texture* ClassicSprite::placed(std::string_view name) const {
  const auto found = placed_.find(name);
  return found != placed_.end() ? found->second.get() : nullptr;
}

// Texture pixels per cell pixel; sheets that weren't replaced count as 1.
double ClassicSprite::sheet_density(std::string_view name) const {
  const auto found = sheet_density_.find(name);
  return found != sheet_density_.end() ? found->second : 1.0;
}

// Returns the source rectangle in texture pixels and the target in cell pixels around the sheet's
// origin. With 8 columns, 64 by 32 cells and density 2, frame 10 is column 2, row 1: the source
// starts at (256, 64) and measures 128 by 64, while the target stays 64 by 32. A negative frame
// counts as 0, and an unknown sheet gives two empty rectangles.
std::pair<Rect2, Rect2> ClassicSprite::cell_frame(std::string_view name, int64_t frame) const {
  const SheetEntry* entry = sheet(name);
  // A grid without columns or a cell without area has no frames to cut.
  if (entry == nullptr || entry->columns <= 0 || !(entry->cell.x > 0.0f) || !(entry->cell.y > 0.0f)) return {};
  const auto d = static_cast<float>(sheet_density(name));
  const int64_t i = std::max<int64_t>(0, frame);
  const Vec2 cell = entry->cell;
  const Rect2 source(static_cast<float>(i % entry->columns) * cell.x * d, static_cast<float>(i / entry->columns) * cell.y * d,
                     cell.x * d, cell.y * d);
  return {source, Rect2(-entry->origin, cell)};
}
