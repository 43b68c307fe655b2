/*
 * Draws a mobile from a sheet of frames and holds the pictures, sounds and rig that go with it.
 * `configure` sets up the geometry, sheets and rig; `draw` then offers each request to the rig
 * first and falls back to the sheet when the rig declines. `load_shot_assets` fills the explosion
 * sheets that `load_hd_shots` and the explosion lookups read. Those lookups go through the virtual
 * `effect_cell`, whose zero size here means no explosion frames until a subclass supplies one.
 */
#include "art/mobile_sprite.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "art/rig_catalog.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

// Trailing slashes go first because the filename of a path ending in one is empty: "a/b/" gives
// "b".
std::string last_component(std::string_view folder) {
  std::string path(folder);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return std::filesystem::path(path).filename().string();
}

}  // namespace

std::optional<std::filesystem::path> MobileSprite::folder_file(std::string_view folder, std::string_view name) {
  if (folder.starts_with("assets/")) folder.remove_prefix(7);
  while (folder.ends_with('/')) folder.remove_suffix(1);
  std::string relative;
  relative.append(folder).append("/").append(name);
  return engine::files::resolve_package_path(relative);
}

std::shared_ptr<const engine::Texture> MobileSprite::load_sheet(std::string_view folder, std::string_view name) {
  // Sheets a mobile does without are simply absent: only a picture that is there and broken
  // is worth an error line.
  const auto path = folder_file(folder, name);
  // Decoded when first drawn: every mobile has a sprite from the start, a battle draws two.
  return path && engine::files::exists(*path) ? engine::TextureCache::shared().load_on_first_use(*path) : nullptr;
}

std::string MobileSprite::flame_sheet(int number) { return "Flame" + std::to_string(number) + ".png"; }

std::vector<std::filesystem::path> MobileSprite::configured_pictures(std::string_view folder) {
  std::vector<std::filesystem::path> pictures = MobileRig::pictures();
  // Mirrors the sheets `configure` loads, so a picture added there belongs here too if it is to be
  // prefetched.
  for (auto [from, name] : {std::pair{folder, BODY_SHEET}, std::pair{LEGACY_RIDER, std::string_view("RiderBody.png")},
                            std::pair{LEGACY_RIDER, std::string_view("RiderHead.png")}}) {
    if (auto path = folder_file(from, name)) pictures.push_back(std::move(*path));
  }
  return pictures;
}

std::vector<std::filesystem::path> MobileSprite::shot_asset_pictures(std::string_view folder) {
  std::vector<std::filesystem::path> pictures;
  for (int i = 1; i <= FLAMES; ++i) {
    if (auto path = folder_file(folder, flame_sheet(i))) pictures.push_back(std::move(*path));
  }
  return pictures;
}

std::vector<std::filesystem::path> MobileSprite::explosion_files(int64_t weapon) {
  // A missing sheet leaves a null slot in `effects_`, so the slot is tested as well as the index.
  if (weapon < 0 || static_cast<size_t>(weapon) >= effects_.size() || !effects_[static_cast<size_t>(weapon)]) return {};
  const std::filesystem::path& file = effects_[static_cast<size_t>(weapon)]->file();
  return file.empty() ? std::vector<std::filesystem::path>{} : std::vector<std::filesystem::path>{file};
}

void MobileSprite::configure(std::string_view folder, Vec2 frame_size, Vec2 anchor, Sequences table, double hull,
                             double ground_contact, std::string_view kind) {
  cell_ = frame_size;
  pivot_ = anchor;
  sequences_ = std::move(table);
  hull_width_ = hull;
  contact_y_ = ground_contact;
  texture_ = load_sheet(folder, BODY_SHEET);
  // Borrowed from `texture_`, so it must be set again whenever that sheet is replaced. `density_`
  // goes with it: `frame_rect` multiplies the cells by it, and a sheet four times as large needs
  // 4.
  paint_texture_ = texture_.get();
  density_ = 1.0;
  rider_body_ = load_sheet(LEGACY_RIDER, "RiderBody.png");
  rider_head_ = load_sheet(LEGACY_RIDER, "RiderHead.png");
  const auto pivots = folder_file(folder, "RiderPivot.json");
  const auto text = pivots ? engine::files::read(*pivots) : std::nullopt;
  rider_offsets_ = text ? rig_catalog::rider_pivots(*text) : std::vector<Vec2>{};
  std::string rig_kind = kind.empty() ? last_component(folder) : std::string(kind);
  // A new rig replaces the old one on each call, so a pointer taken earlier from `rig()` no longer
  // holds.
  hd_rig_ = library_ != nullptr ? std::make_unique<MobileRig>(std::move(rig_kind), *library_)
                                : std::make_unique<MobileRig>(std::move(rig_kind));
  // Comes last because it reads the rider offsets, pivot, contact line and hull width set above.
  hd_rig_->register_avatar(rider_offset(0), contact_y_ - pivot_.y, hull_width_);
}

void MobileSprite::load_shot_assets(std::string_view folder) {
  for (const std::string_view key : SHOT_KEYS) {
    for (auto [list, stem] : {std::pair{&shoot_sounds_, "Shoot"}, std::pair{&blast_sounds_, "Blast"}}) {
      const auto path = folder_file(folder, std::string(stem) + std::string(key) + ".mp3");
      auto sound = path ? engine::AudioStream::load(*path) : std::nullopt;
      // A sound that is missing or fails to load still takes a null entry, which keeps the list in
      // the order of SHOT_KEYS.
      list->push_back(sound ? std::make_shared<const engine::AudioStream>(std::move(*sound)) : nullptr);
    }
  }
  effects_.clear();
  for (int i = 1; i <= FLAMES; ++i) effects_.push_back(load_sheet(folder, flame_sheet(i)));
}

std::shared_ptr<const engine::Texture> MobileSprite::folder_sheet(std::string_view folder, std::string_view name) {
  return load_sheet(folder, name);
}

void MobileSprite::draw_cell(engine::Canvas& view, const engine::Texture* texture, const Rect2& source, Vec2 centre,
                             double angle, engine::Color color) {
  if (texture == nullptr) return;
  view.set_draw_transform(Transform2D::trs(centre, static_cast<float>(angle), {1.0f, 1.0f}));
  // Starting half a cell up and left puts the cell's middle on the transform's origin, so it turns
  // about its centre.
  view.draw_texture_region(*texture, Rect2(source.size * -0.5f, source.size), source, color);
  view.set_draw_transform({});
}

void MobileSprite::load_hd_shots() {
  projectile_art_ = std::make_unique<ProjectileArt>();
  // Points into `projectile_art_` and lasts only as long as that object.
  hd_shots_ = &projectile_art_->sheet();
  hd_effects_ = std::make_unique<HdSheet>("hd/effects.png", ProjectileArt::PHASES, ProjectileArt::PHASES);
  effect_sizes_.clear();
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    const engine::Texture* sheet = static_cast<size_t>(weapon) < effects_.size() ? effects_[static_cast<size_t>(weapon)].get() : nullptr;
    // A missing sheet adds a zero size, so the list stays indexed by weapon.
    effect_sizes_.push_back(sheet != nullptr ? ProjectileArt::effect_size(sheet->image(), effect_cell(weapon)) : Vec2{});
  }
}

Vec2 MobileSprite::effect_cell(int64_t) const { return {}; }

int64_t MobileSprite::effect_capacity(int64_t weapon) const {
  if (weapon < 0 || static_cast<size_t>(weapon) >= effects_.size() || !effects_[static_cast<size_t>(weapon)]) return 0;
  const engine::Texture& sheet = *effects_[static_cast<size_t>(weapon)];
  const Vec2 cell = effect_cell(weapon);
  if (cell.x <= 0.0f || cell.y <= 0.0f) return 0;
  // Only whole cells count: a sheet 1000 wide with cells of 300 has 3 columns.
  const auto columns = static_cast<int64_t>(std::floor(static_cast<float>(sheet.width()) / cell.x));
  const auto rows = static_cast<int64_t>(std::floor(static_cast<float>(sheet.height()) / cell.y));
  return columns * rows;
}

std::optional<Rect2> MobileSprite::effect_source(int64_t weapon, int64_t frame) const {
  // A positive capacity also vouches for the index, the sheet and at least one column, which the
  // lines below rely on; an override of `effect_capacity` has to keep that true. With 3 columns,
  // frame 7 is column 1, row 2.
  if (effect_capacity(weapon) <= 0 || frame < 0) return std::nullopt;
  const engine::Texture& sheet = *effects_[static_cast<size_t>(weapon)];
  const Vec2 cell = effect_cell(weapon);
  const auto columns = static_cast<int64_t>(std::floor(static_cast<float>(sheet.width()) / cell.x));
  return Rect2(static_cast<float>(frame % columns) * cell.x, static_cast<float>(frame / columns) * cell.y, cell.x,
               cell.y);
}

Vec2 MobileSprite::rider_offset(int64_t frame) const {
  if (rider_offsets_.empty()) return {};
  const auto last = static_cast<int64_t>(rider_offsets_.size()) - 1;
  // Frames past the table reuse its last pair, and negative ones its first.
  return rider_offsets_[static_cast<size_t>(std::clamp<int64_t>(frame, 0, last))];
}

int64_t MobileSprite::frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const {
  static constexpr std::array<std::string_view, 3> WEAPON_SUFFIX{"_0", "_1", "_2"};
  std::string key(pose);
  if (pose == "charging" || pose == "recoil") {
    key.append(WEAPON_SUFFIX[static_cast<size_t>(std::clamp<int64_t>(weapon, 0, 2))]);
  } else if (low_health && (pose == "idle" || pose == "moving")) {
    key.append("_low");
  }
  auto entry = sequences_.find(key);
  // A missing key falls back to plain "idle", so without a "moving_low" entry a damaged mobile
  // shows idle frames, not the "moving" ones.
  if (entry == sequences_.end()) entry = sequences_.find("idle");
  if (entry == sequences_.end()) return 0;
  const Sequence& s = entry->second;
  // At least 1, so a reversed range cannot cause a modulo by zero.
  const int64_t count = std::max<int64_t>(1, s.last - s.first + 1);
  // The small addition keeps rounding from holding back a frame: 0.29 * 100 comes out just under
  // 29. A negative age stays on step 0.
  const auto step = static_cast<int64_t>(std::max(0.0, std::floor(age * s.fps + 0.00001)));
  // For frames 20 to 25 at 10 fps, age 0.75 is step 7: looping wraps to frame 21, otherwise frame
  // 25 is held.
  return s.first + (s.loop ? step % count : std::min(step, count - 1));
}

Rect2 MobileSprite::frame_rect(int64_t frame) const {
  const int64_t i = std::max<int64_t>(0, frame);
  const auto d = static_cast<float>(density_);
  // Frame 43 is column 3, row 2. The result is in pixels of the painted sheet, hence the density.
  return Rect2(static_cast<float>(i % COLUMNS) * cell_.x * d, static_cast<float>(i / COLUMNS) * cell_.y * d,
               cell_.x * d, cell_.y * d);
}

void MobileSprite::draw_body(engine::Canvas& view, const Rect2& body, const SpritePose& request) const {
  if (paint_texture_ != nullptr) view.draw_texture_region(*paint_texture_, body, frame_rect(request.frame.value_or(0)), request.color);
}

void MobileSprite::draw_rider(engine::Canvas& view, Vec2 origin, Vec2 rider, float amount,
                              const SpritePose& request) const {
  // Ten frames a second, wrapping after 11: age 1.25 is step 12, so frame 1. A missing age counts
  // as 0.
  const auto f = static_cast<float>(static_cast<int64_t>(std::floor(std::max(0.0, request.age.value_or(0.0)) * 10.0)) % RIDER_FRAMES);
  if (rider_body_) {
    const Rect2 source(RIDER_BODY_CELL.x * f, 0.0f, RIDER_BODY_CELL.x, RIDER_BODY_CELL.y);
    // Pixel (22, 12) of the body cell lands on the rider point.
    view.draw_texture_region(*rider_body_, Rect2(origin + (rider - Vec2(22, 12)) * amount, RIDER_BODY_CELL * amount),
                             source, request.color);
  }
  if (rider_head_) {
    // The head strip is read from cell 11 onward, so frame 1 takes cell 12 while the body takes
    // its cell 1.
    const Rect2 source(RIDER_HEAD_CELL.x * (static_cast<float>(RIDER_HEAD_FIRST) + f), 0.0f, RIDER_HEAD_CELL.x,
                       RIDER_HEAD_CELL.y);
    view.draw_texture_region(*rider_head_,
                             Rect2(origin + (rider + Vec2(7, -17) - Vec2(25, 12)) * amount, RIDER_HEAD_CELL * amount),
                             source, request.color);
  }
}

void MobileSprite::draw(engine::Canvas& view, const SpritePose& request) {
  // A false return means the rig drew nothing, so going on cannot paint the mobile twice.
  if (!original_art && hd_rig_ && hd_rig_->draw(view, request)) return;
  // The width is 0 until `configure` has run, and the next line divides by it.
  if (hull_width_ <= 0.0) return;
  const auto amount = static_cast<float>(request.width / hull_width_);
  // Ground line below the requested position: fixed at 24 for widths under 150, then proportional,
  // 46 at width 200.
  const auto ground = static_cast<float>(request.width < 150.0 ? 24.0 : 0.23 * request.width);
  const auto facing = static_cast<float>(request.facing);
  const auto rotation = static_cast<float>(request.rotation);
  // The top is raised by the scaled contact height, so the sheet's contact row falls on the ground
  // line at any scale.
  const Rect2 body(Vec2(-pivot_.x * amount, ground - static_cast<float>(contact_y_) * amount), cell_ * amount);
  const Vec2 rider = rider_offset(request.frame.value_or(0));
  // The pivot's place in the same space, from which the rider offsets are measured.
  const Vec2 origin(0.0f, ground - (static_cast<float>(contact_y_) - pivot_.y) * amount);
  // Facing 1 mirrors the sheet and -1 leaves it as drawn. The rectangles are already scaled, so
  // this carries only the flip.
  const Transform2D local = Transform2D::trs(request.position, rotation, {-facing, 1.0f});

  if (const AvatarContext* avatar = request.avatar_context.get(); avatar != nullptr && hd_rig_) {
    // Unlike `local`, this mount carries the scale, so the already scaled origin is divided by it.
    // The avatar lands where the strips would: origin plus the rider offset times the scale.
    const Transform2D mount = Transform2D::trs(request.position, rotation, {-facing * amount, amount}) *
                              Transform2D::translation(origin / amount + rider);
    // Runs before the body so that the hull covers the pilot; when it returns false, the strips
    // are used below.
    if (hd_rig_->avatars().draw(view, avatar->equipment, mount, avatar->age, request.color)) {
      view.set_draw_transform(local);
      draw_body(view, body, request);
      view.set_draw_transform({});
      return;
    }
  }
  view.set_draw_transform(local);
  draw_body(view, body, request);
  draw_rider(view, origin, rider, amount, request);
  // Restores the identity, as the avatar path does, so later drawing does not inherit this
  // placement.
  view.set_draw_transform({});
}
