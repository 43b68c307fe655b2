/*
 * Loads the item pictures and sounds, dresses the item buttons and draws teleport flames, the
 * beacon shell and the aura around a mobile using an item. Loading fills two maps under the same
 * names, the picture to show and the base one, and the button code compares them to choose its
 * cut-outs. Flames are started by react, aged and removed by tick and painted by draw_flames, so
 * without tick they would stand still and pile up. The beacon and the aura keep no state here:
 * their frames follow from ages the caller supplies. Drawing skips a picture that failed to load.
 */
#include "hud/item_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/sound.hpp"
#include "art/mobile_looks.hpp"
#include "art/mobile_rig.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/files.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture_cache.hpp"
#include "rules/items.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

// The time one pass through the flame sheet takes; tick removes a flame at this age.
constexpr double FLAME_LIFE = static_cast<double>(ItemArt::FLAME_FRAMES) / ItemArt::FLAME_FPS;  // s
// Half an octave down, about 0.71, and half an octave up, about 1.41.
const double SHOOT_PITCH = std::pow(2.0, -0.5);
const double BLAST_PITCH = std::pow(2.0, 0.5);

client_audio::SoundRef load_item_sound(std::string_view name) {
  const auto file = engine::files::package_path(std::string(ItemArt::BASE_FOLDER) + std::string(name));
  // A missing file and one that can't be decoded both end as null.
  if (!engine::files::is_regular_file(file)) return nullptr;
  auto sound = engine::AudioStream::load(file);
  return sound ? std::make_shared<const engine::AudioStream>(std::move(*sound)) : nullptr;
}

ItemArt::TextureRef load_texture(std::string_view folder, std::string_view name) {
  const auto file = engine::files::package_path(std::string(folder) + std::string(name));
  if (!engine::files::is_regular_file(file)) return nullptr;
  // Most of these are drawn only when an item is used: decoded then, not held through the match.
  return engine::TextureCache::shared().load_on_first_use(file);
}

}  // namespace

ItemArt::ItemArt() {
  rng.randomize();
  load();
}

// The generator is used only for flame rotations, so the same seed and events give the same
// picture.
ItemArt::ItemArt(uint64_t seed) : rng(seed) { load(); }

void ItemArt::load() {
  for (const std::string_view id : items::ORDER) load_sheet(button_file(id));
  for (const std::string_view name : {STATUS_SHEET, BACKGROUND_SHEET, TAB_SHEET, BEACON_SHEET, FLAME_SHEET}) {
    load_sheet(std::string(name));
  }
  shoot_sound = load_item_sound(SHOOT_SOUND);
  blast_sound = load_item_sound(BLAST_SOUND);
  for (const MobileLook& look : MobileLooks::LOOKS()) {
    // Looks can share a kind, and the first one whose sheet loads is kept. A failed load stores
    // nothing, which lets a later look of that kind try again.
    if (look.using_aura.empty() || using_textures.contains(look.kind)) continue;
    if (TextureRef sheet = load_texture(BASE_FOLDER, look.using_aura.file)) using_textures[look.kind] = sheet;
  }
}

// The client copy stands in only at the base sheet's exact size; the lock picture only at
// its one cell, whether or not the base sheet is there.
void ItemArt::load_sheet(const std::string& name) {
  TextureRef base = load_texture(BASE_FOLDER, name);
  TextureRef client = load_texture(CLIENT_FOLDER, name);
  originals[name] = base;
  // Both null checks come before the sizes are read. When the client copy doesn't fit, the base is
  // used, and that may itself be null.
  const bool fits = client != nullptr && (name == STATUS_SHEET ? client->size() == STATUS_SIZE
                                                               : base != nullptr && client->size() == base->size());
  textures[name] = fits ? client : base;
}

bool ItemArt::uses_client_copy(std::string_view name) const {
  const auto shown = textures.find(name);
  // A name that was never loaded, or has no picture at all, counts as not using the copy.
  if (shown == textures.end() || shown->second == nullptr) return false;
  const auto base = originals.find(name);
  // Compares which texture is held, not its content. A copy shown without any base counts too,
  // since null differs from it.
  return base == originals.end() || base->second != shown->second;
}

// The map keeps ownership; the pointer holds only while the entry does.
const engine::Texture* ItemArt::texture(std::string_view name) const {
  const auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second.get();
}

// ---- Faces ----

std::string ItemArt::button_file(std::string_view id) const { return "Item" + items::definition(id).file + ".png"; }

// A two-slot button is one pixel narrower than two single ones, 73 against 74.
int64_t ItemArt::button_width(std::string_view id) const { return items::slots(id) == 2 ? 73 : 37; }

engine::TextureFace ItemArt::region(std::string_view name, Rect2 source) const {
  const auto it = textures.find(name);
  if (it == textures.end() || it->second == nullptr) return {};
  // The client's status picture is a single cell, so it is shown whole and the source is ignored.
  if (name == STATUS_SHEET && uses_client_copy(name)) return {it->second, std::nullopt};
  return {it->second, source};
}

engine::TextureFace ItemArt::button_frame(std::string_view id, int64_t frame) const {
  // Frames lie side by side in one row: frame 2 of a single-slot button starts at x = 74.
  const auto w = static_cast<float>(button_width(id));
  return region(button_file(id), {static_cast<float>(frame) * w, 0.0f, w, static_cast<float>(BUTTON_HEIGHT)});
}

engine::TextureFace ItemArt::battle_frame(std::string_view id, int64_t frame) const {
  const std::string file = button_file(id);
  if (!uses_client_copy(file)) return button_frame(id, frame);
  // Trims a pixel from the left, top and right of the client copy's cell: frame 2 of a single-slot
  // button becomes x = 75, y = 1, 35 wide and 31 high.
  const auto w = static_cast<float>(button_width(id));
  return region(file, {static_cast<float>(frame) * w + 1.0f, 1.0f, w - 2.0f, 31.0f});
}

void ItemArt::style_button(engine::BaseButton& base, std::string_view id, bool activated, bool native_battle) const {
  // Set before the cast, so a button of another type still records its state even though it gets
  // no faces.
  base.set_meta("activated", engine::Value(activated));
  auto* button = dynamic_cast<engine::TextureButton*>(&base);
  if (button == nullptr) return;
  const auto face = [&](int64_t frame) { return native_battle ? battle_frame(id, frame) : button_frame(id, frame); };
  using Face = engine::TextureButton::Face;
  // An activated button shows the clicked frame in all four states, so hovering or disabling it
  // doesn't change its look.
  button->set_face(Face::NORMAL, face(activated ? FRAME_CLICKED : FRAME_NORMAL));
  button->set_face(Face::HOVER, face(activated ? FRAME_CLICKED : FRAME_HOVER));
  button->set_face(Face::PRESSED, face(FRAME_CLICKED));
  button->set_face(Face::DISABLED, face(activated ? FRAME_CLICKED : FRAME_DISABLED));
}

// ---- Events and flames ----

void ItemArt::react(const MatchEvent& event, Sound* sound) {
  // A beacon launch has only its shot sound; returning here keeps it from the flames and the
  // blast.
  if (event.type == "projectile_launch" && event["beacon"].as_bool()) {
    if (sound != nullptr) sound->play("fire", shoot_sound, SHOOT_PITCH);
    return;
  }
  if (event.type == "teleport") {
    // The flame plays forwards where the mobile arrives and backwards where it left. The team
    // version below puts both on one point.
    add_flame(event["position"].as_vec2(), false);
    add_flame(event["from"].as_vec2(), true);
  } else if (event.type == "item" && event["item"].as_string() == "team_teleport") {
    add_flame(event["position"].as_vec2(), false);
    add_flame(event["position"].as_vec2(), true);
  } else {
    // Other events leave here, so the blast below sounds only when flames were added, and once for
    // the pair.
    return;
  }
  if (sound != nullptr) sound->play("explosion", blast_sound, BLAST_PITCH);
}

void ItemArt::add_flame(Vec2 pos, bool reverse) {
  // A random turn of up to a full circle keeps flames from the same sheet from looking alike.
  const double rotation = rng.randf() * 2.0 * std::numbers::pi;
  flames.push_back({pos, 0.0, reverse, rotation});
}

void ItemArt::tick(double seconds) {
  for (Flame& flame : flames) flame.age += seconds;
  // Ageing comes first, so a flame that has just reached its full life is gone before the next
  // drawing.
  std::erase_if(flames, [](const Flame& flame) { return flame.age >= FLAME_LIFE; });
}

double ItemArt::flame_position(const Flame& flame) {
  const double last = static_cast<double>(FLAME_FRAMES - 1);
  // A fractional frame number, held within the sheet. A reversed flame starts at the last frame
  // and runs down to 0.
  const double forward = std::clamp(flame.age * FLAME_FPS, 0.0, last);
  return flame.reverse ? last - forward : forward;
}

int64_t ItemArt::flame_frame(const Flame& flame) { return static_cast<int64_t>(flame_position(flame)); }

ItemArt::FlameKeys ItemArt::flame_keys(double position) {
  // Finds the two neighbouring keys around a position and how far it lies between them: 5 between
  // keys 4 and 8 gives 0.25. The keys must rise strictly, or the division would be by zero. A
  // position exactly on an inner key belongs to the earlier pair, with a fraction of 1.
  const double clamped = std::clamp(position, 0.0, static_cast<double>(FLAME_KEYS.back()));
  for (size_t i = 0; i + 1 < FLAME_KEYS.size(); ++i) {
    const auto from = static_cast<double>(FLAME_KEYS[i]), to = static_cast<double>(FLAME_KEYS[i + 1]);
    if (clamped <= to) return {FLAME_KEYS[i], FLAME_KEYS[i + 1], (clamped - from) / (to - from)};
  }
  return {FLAME_KEYS.back(), FLAME_KEYS.back(), 0.0};
}

void ItemArt::draw_flames(engine::Canvas& view, Vec2 offset) {
  const engine::Texture* sheet = texture(FLAME_SHEET);
  if (sheet == nullptr) return;
  const Transform2D before = view.draw_transform();
  for (const Flame& flame : flames) {
    const int64_t frame = flame_frame(flame);
    const Rect2 source{static_cast<float>(frame % FLAME_COLUMNS) * FLAME_CELL.x,
                       static_cast<float>(frame / FLAME_COLUMNS) * FLAME_CELL.y, FLAME_CELL.x, FLAME_CELL.y};
    // The cell is drawn from -FLAME_PIVOT, so the flame turns about its pivot, which lands on the
    // flame's position.
    view.set_draw_transform(Transform2D::trs(flame.pos + offset, static_cast<float>(flame.rotation), {1.0f, 1.0f}));
    view.draw_texture_region(*sheet, {-FLAME_PIVOT, FLAME_CELL}, source);
  }
  // Gives the caller back its own transform, whereas draw_beacon leaves the identity.
  view.set_draw_transform(before);
}

// ---- Beacon ----

int64_t ItemArt::beacon_frame(double age) {
  // Loops for as long as the shell flies. A negative age counts as 0, since the remainder of a
  // negative number would be a negative frame.
  return static_cast<int64_t>(std::max(0.0, age) * BEACON_FPS) % BEACON_FRAMES;
}

void ItemArt::draw_beacon(engine::Canvas& view, const ShellState& shell, Vec2 offset) {
  const engine::Texture* sheet = texture(BEACON_SHEET);
  if (sheet == nullptr) return;
  const auto frame = static_cast<float>(beacon_frame(shell.age));
  // The picture is unturned for a shell flying right and follows the velocity from there.
  const auto angle = static_cast<float>(std::atan2(shell.velocity.y, shell.velocity.x));
  view.set_draw_transform(Transform2D::trs(shell.hit_pos + offset, angle, {1.0f, 1.0f}));
  view.draw_texture_region(*sheet, {-BEACON_PIVOT, BEACON_CELL}, {BEACON_CELL.x * frame, 0.0f, BEACON_CELL.x, BEACON_CELL.y});
  view.set_draw_transform({});
}

// ---- Item-use aura ----

int64_t ItemArt::using_frame(double pose_age) {
  // The tiny addend lifts an age that rounding left just under a frame boundary into the right
  // frame. The limits below then hold the last frame instead of looping.
  const double step = std::floor(pose_age * USING_FPS + 0.00001);
  return std::min<int64_t>(USING_FRAMES - 1, std::max<int64_t>(0, static_cast<int64_t>(step)));
}

void ItemArt::draw_using(engine::Canvas& view, const MobileSpriteService& body, const engine::Dict& motion,
                         double facing, Vec2 offset) {
  const MobileRig* rig = body.hd_rig();
  // The hull width is a divisor further down, so it must be above zero.
  if (rig == nullptr || body.hull_width() <= 0.0) return;
  const auto sheet = using_textures.find(rig->kind());
  if (sheet == using_textures.end()) return;
  const UsingAura aura = MobileLooks::using_aura(rig->kind());
  const auto read = [&motion](std::string_view key) -> const engine::Value& {
    // Static so that the reference returned for a missing key stays valid after the lambda ends.
    static const engine::Value none;
    const auto it = motion.find(key);
    return it == motion.end() ? none : it->second;
  };
  // Sizes the aura to the mobile: a hull twice as wide as USING_HULL gives 0.5.
  const auto scale = static_cast<float>(USING_HULL / body.hull_width());
  const int64_t frame = using_frame(read("pose_age").as_real());
  const Vec2 cell = aura.cell;
  // Sheet pixels per unit of the cell. A sheet drawn at double resolution gives 2, which enlarges
  // the source but leaves the target size as it is.
  const auto density = static_cast<float>(sheet->second->width() / (static_cast<double>(cell.x) * USING_COLUMNS));
  // A zero pivot or contact in the look means that the body's own value is used.
  const float pivot_x = aura.pivot == Vec2{} ? body.pivot().x : aura.pivot.x;
  const auto contact = static_cast<float>(aura.contact == 0.0 ? body.contact_y() : aura.contact);
  const Rect2 source{static_cast<float>(frame % USING_COLUMNS) * cell.x * density,
                     static_cast<float>(frame / USING_COLUMNS) * cell.y * density, cell.x * density, cell.y * density};
  // Shifting up by contact * scale puts the contact line at USING_GROUND whatever the scale.
  const Rect2 target{-pivot_x * scale, static_cast<float>(USING_GROUND) - contact * scale, cell.x * scale, cell.y * scale};
  const Transform2D before = view.draw_transform();
  // The sign of facing is turned round, so the sheet is used as stored for facing -1 and mirrored
  // for 1.
  view.set_draw_transform(Transform2D::trs(read("pos").as_vec2() + offset, static_cast<float>(read("rotation").as_real()),
                                           {static_cast<float>(-facing), 1.0f}));
  view.draw_texture_region(*sheet->second, target, source);
  view.set_draw_transform(before);
}
