// Renders both sequence sprites in every pose of their tables and their three shells and
// explosions, high-resolution (the packaged atlases) beside legacy (the same folders without
// them), through the real renderer, and saves the sheet as sequence_sprites.png in the working
// folder, so a person can look at it.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "app/ui.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "rules/shell_state.hpp"
#include "rules/weapon_rules.hpp"
#include "sequence_fixture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color INK = Color::hex(0xe8f0ff);
constexpr Color MUTED = Color::hex(0xafc8df);

// A table key as a request: the pose, its weapon, low health, and a telling age.
struct PoseShot {
  std::string pose;
  int64_t weapon = 0;
  bool low = false;
  double age = 0.0;
};

// The suffix of a key is turned back into request fields: "idle_low" becomes pose idle with low
// set, and "recoil_2" becomes pose recoil with weapon 2. The weapon is read from the last
// character, so it must be a single digit. Other keys, such as "hurt_2", are pose names in their
// own right and stay whole.
PoseShot shot_of(const std::string& key, const MobileSprite::Sequence& s) {
  PoseShot shot{key, 0, false, 0.3};
  // last is inclusive, hence the + 1: 20 frames at 20 fps last one second.
  const double length = static_cast<double>(s.last - s.first + 1) / s.fps;
  if (key.ends_with("_low")) {
    shot.pose = key.substr(0, key.size() - 4);
    shot.low = true;
  } else if (key.starts_with("charging_") || key.starts_with("recoil_")) {
    shot.pose = key.substr(0, key.find('_'));
    shot.weapon = key.back() - '0';
  }
  // A one-shot sequence freezes on its last frame once its time is up, so its age is chosen inside
  // its length: a one-second "destroyed" is shown at 0.8. The comparison needs the stripped pose,
  // so it has to follow the parsing above.
  if (!s.loop) shot.age = shot.pose == "recoil" ? 0.08 : shot.pose == "destroyed" ? length * 0.8 : length * 0.5;
  return shot;
}

ShellState shell_in_flight(int64_t weapon, Vec2 at) {
  ShellState shell;
  shell.launched = true;
  shell.weapon = weapon;
  shell.age = 0.23;
  shell.phase = 0.4;
  shell.velocity = {5, -1.5};
  shell.pos = shell.hit_pos = at;
  // Counting down stores the farthest point first, the order in which the sprites expect a trail.
  // With k = 10 the point lies 60 px left of the shell and 18 - 6 = 12 px below it. Near the shell
  // the slope is 1.8 / 6 = 0.3, which matches the velocity of 5 by -1.5.
  for (int i = 11; i >= 1; --i) {
    const auto k = static_cast<float>(i);
    shell.trail.push_back(at - Vec2(k * 6.0f, -k * 1.8f + 0.06f * k * k));
  }
  return shell;
}

// Positions are kept in sheet coordinates; top is the sheet y at which the current page begins,
// and a draw subtracts it to get canvas coordinates.
struct Item {
  std::function<void(engine::Canvas&, float top)> draw;
};

// Items are recorded first and replayed once for every page, so whatever they capture must outlive
// the last page. y is the layout cursor and matters only while the sheet is being built.
struct Sheet {
  std::vector<Item> items;
  float y = 0.0f;

  // The string is copied into the item, so callers may pass temporaries, but the font is held by
  // pointer and has to stay alive.
  void text(const Ui& ui, std::string s, Vec2 at, Color color) {
    const engine::Font* font = ui.font();
    items.push_back({[=](engine::Canvas& c, float top) { c.draw_string(*font, at - Vec2(0, top), s, color); }});
  }
};

// The columns come from the high-resolution sprite's table for both rows, which keeps each legacy
// pose directly under its counterpart.
void pose_rows(Sheet& sheet, const Ui& ui, MobileSprite& hd, MobileSprite& legacy, const char* name) {
  sheet.text(ui, name, {16, sheet.y + 18}, INK);
  sheet.y += 28;
  int i = 0;
  for (const auto& [key, seq] : hd.sequences()) {
    const PoseShot shot = shot_of(key, seq);
    const float x = 44.0f + 72.5f * static_cast<float>(i);
    sheet.text(ui, key, {x - 34, sheet.y + 10 + 16.0f * static_cast<float>(i % 2)}, MUTED);  // staggered: they are long
    ++i;
    for (const auto& [sprite, row] : {std::pair{&hd, 0}, std::pair{&legacy, 1}}) {
      const Vec2 at(x, sheet.y + 78.0f + 96.0f * static_cast<float>(row));
      // A plain pointer can be captured by copy on compilers that refuse structured bindings. It
      // does not own the sprite.
      MobileSprite* s = sprite;
      sheet.items.push_back({[=](engine::Canvas& c, float top) {
        SpritePose request;
        request.position = at - Vec2(0, top);
        request.width = 60.0;
        request.pose = shot.pose;
        request.weapon = shot.weapon;
        request.low_health = shot.low;
        request.age = shot.age;
        request.wheel_phase = shot.age * 9.0;
        // The legacy hull is drawn from this frame number, so it is worked out from the same pose,
        // age, weapon and health as the rest of the request.
        request.frame = s->frame_index(shot.pose, shot.age, shot.weapon, shot.low);
        // The bar marks the same ground height under both versions and is drawn first so that the
        // sprite covers it.
        c.draw_rect(engine::Rect2(request.position + Vec2(-34, 24), {68, 2}), Color{0.05f, 0.1f, 0.2f, 0.5f});
        s->draw(c, request);
      }});
    }
  }
  sheet.text(ui, "HD", {4, sheet.y + 76}, MUTED);
  sheet.text(ui, "legacy", {4, sheet.y + 172}, MUTED);
  sheet.y += 216;
}

void shell_rows(Sheet& sheet, const Ui& ui, MobileSprite& hd, MobileSprite& legacy, const char* name) {
  // Static because the recorded items use it after this function has returned.
  static const WeaponRules rules;
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    // Cell size, duration and ages are taken from the high-resolution sprite for both versions, so
    // the two rows show the same moments at the same places.
    const Vec2 cell = hd.effect_cell(weapon);
    const double duration = static_cast<double>(hd.effect_capacity(weapon)) / MobileSprite::EFFECT_FPS;
    const int ages = cell.x > 300.0f ? 3 : 4;
    // The explosions share at most 1120 px: three cells 400 px wide would want 380 px each and get
    // 373.3.
    const float step = std::min(cell.x * 0.95f, 1120.0f / static_cast<float>(ages));
    const float row_h = cell.y * 0.92f;
    for (const auto& [sprite, label] : {std::pair{&hd, "HD"}, std::pair{&legacy, "legacy"}}) {
      MobileSprite* s = sprite;
      const float mid = sheet.y + row_h / 2.0f;
      sheet.text(ui, std::string(name) + " " + std::to_string(weapon + 1) + " " + label, {8, mid - 30}, MUTED);
      sheet.items.push_back({[=](engine::Canvas& c, float top) {
        s->draw_projectile(c, shell_in_flight(weapon, {110, mid - top}), rules, {});
      }});
      for (int k = 0; k < ages; ++k) {
        EffectEntry effect;
        effect.weapon = weapon;
        // Four ages fall at 10, 36.7, 63.3 and 90 percent of the duration, three at 10, 50 and 90.
        // The end itself is avoided because a finished explosion draws nothing.
        effect.age = duration * (0.1 + 0.8 * k / (ages - 1.0));
        effect.pos = {170.0f + step * (static_cast<float>(k) + 0.5f), mid};
        sheet.items.push_back({[=](engine::Canvas& c, float top) {
          // The shift is made on a copy, since the captured effect is reused for the next page and
          // must keep its sheet position.
          EffectEntry shown = effect;
          shown.pos.y -= top;
          s->draw_effect(c, shown, {});
        }});
      }
      sheet.y += row_h;
    }
  }
}

TEST(SequenceSprites, HeadlessSheetOfEveryPoseShellAndExplosion) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  tree.set_clear_color(Color::hex(0x3d5a7a));
  Ui ui;

  // Declared before the sheet, whose items hold raw pointers to these sprites.
  std::vector<std::unique_ptr<MobileSprite>> hd, legacy;
  for (const char* name : {"vevavuv_sprite", "roza_sprite"}) hd.push_back(sequence_fixture::make_sprite(name));
  {
    // The block limits the legacy package to the making of the legacy sprites. They stay legacy
    // after it ends, as the assertion on availability below confirms.
    const sequence_fixture::LegacyPackage package;
    for (const char* name : {"vevavuv_sprite", "roza_sprite"}) legacy.push_back(sequence_fixture::make_sprite(name));
  }
  ASSERT_TRUE(hd[0]->hd_rig()->available());
  ASSERT_FALSE(legacy[0]->hd_rig()->available());

  Sheet sheet;
  sheet.y = 8;
  pose_rows(sheet, ui, *hd[0], *legacy[0], "Vevavuv");
  pose_rows(sheet, ui, *hd[1], *legacy[1], "Roza");
  shell_rows(sheet, ui, *hd[0], *legacy[0], "Vevavuv");
  shell_rows(sheet, ui, *hd[1], *legacy[1], "Roza");

  const int height = static_cast<int>(std::ceil(sheet.y));
  engine::Image image(engine::CANVAS_WIDTH, height);
  for (int top = 0; top < height; top += engine::CANVAS_HEIGHT) {
    // The painter refers to the loop's top by reference, which is valid because the node is
    // removed before the iteration ends.
    engine::Node& node = tree.root().add_child<engine::Painter>([&](engine::Canvas& canvas) {
      for (const Item& item : sheet.items) item.draw(canvas, static_cast<float>(top));
    });
    tree.step(0.016);
    const std::optional<engine::Image> frame = tree.read_frame();
    ASSERT_TRUE(frame);
    // The last page is usually only partly used; the second condition stops at the sheet's end.
    // With pages of 720 rows and a sheet of 1500, the third page would copy 60.
    for (int row = 0; row < engine::CANVAS_HEIGHT && top + row < height; ++row) {
      for (int x = 0; x < engine::CANVAS_WIDTH; ++x) image.set_pixel(x, top + row, frame->pixel(x, row));
    }
    // Without this the painter of the previous page would draw again beneath the next one.
    tree.root().remove_child(node);
  }
  ASSERT_TRUE(image.save_png(std::filesystem::absolute("sequence_sprites.png")));
}

}  // namespace
