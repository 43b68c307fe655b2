// Renders the classic skin's text buttons in their four states, the 25 rank icons both ways and
// the room's random figure through its loop, each with its 4x substitute and native, on the
// stage through the real renderer, and saves it as classic_skin.png in the working folder, so a
// person can look at it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/ui.hpp"
#include "art/room_random_sprite.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/painter.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "input_events.hpp"
#include "scoped_env.hpp"
#include "screens/classic_chrome.hpp"
#include "screens/menu_screen_service.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/classic_text_button.hpp"
#include "temp_dir.hpp"

namespace {

using engine::Vec2;

// The package's native sheets alone (its classic/ folder and the random figure's strip with the
// rider strips, without the hd/ substitutes).
class NativeOnlyPackage {
 public:
  // The environment variable is set last on purpose: until then package_path() must still resolve
  // to the real package, which is the source of the copies. Anything left in the folder by an
  // earlier run is cleared first, so no stale sheet can slip in.
  NativeOnlyPackage() : root_(unique_temp_dir("skv-classic-native")) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const char* folder : {"classic", "quorvelle/random"}) {
      // A recursive copy creates the target folder but not the folders above it, so `quorvelle`
      // has to exist before `quorvelle/random` is copied.
      std::filesystem::create_directories((root_ / folder).parent_path());
      std::filesystem::copy(engine::files::package_path(folder), root_ / folder, std::filesystem::copy_options::recursive);
    }
    for (const char* rider : {"quorvelle/vevavuv/RiderBody.png", "quorvelle/vevavuv/RiderHead.png"}) {
      std::filesystem::create_directories((root_ / rider).parent_path());
      std::filesystem::copy_file(engine::files::package_path(rider), root_ / rider);
    }
    env_ = std::make_unique<ScopedEnv>(engine::files::PACKAGE_DIR_ENV, root_.c_str());
  }
  ~NativeOnlyPackage() {
    // The override ends before the folder is deleted, so the variable does not point at a removed
    // folder.
    env_.reset();
    std::filesystem::remove_all(root_);
  }

 private:
  std::filesystem::path root_;
  std::unique_ptr<ScopedEnv> env_;
};

// The pointers do not own the buttons; these are children of the stage and live as long as it
// keeps them.
struct ButtonRow {
  std::vector<ClassicTextButton*> buttons;  // normal, hover, pressed, disabled
};

// Puts four equal buttons side by side at x = 170, 295, 420 and 545. Only the disabled state is
// set here; the hover and pressed ones look normal until paste_state() moves the pointer to them.
ButtonRow text_buttons(engine::Control& stage, std::string_view text, float y, ClassicChrome& chrome) {
  ButtonRow row;
  for (int i = 0; i < 4; ++i) {
    row.buttons.push_back(&ClassicTextButton::create(stage, text, {170.0f + 125.0f * i, y}, chrome, chrome.room_art()));
  }
  row.buttons[3]->set_disabled(true);
  return row;
}

void rank_icons(engine::Control& stage, float y, bool horizontal, bool use_hd) {
  // Codes run from -4 to 20, which makes 25 icons. Adding 4 turns the code into a column: -4 sits
  // at x = 30 and 20 at 30 + 30 x 24 = 750, still inside the stage's width of 800.
  for (int code = -4; code <= 20; ++code) {
    auto& icon = stage.add_child<engine::TextureRect>(classic_ranks::icon(code, horizontal, use_hd));
    const float step = 30.0f;
    icon.set_position({30.0f + step * static_cast<float>(code + 4), y});
    icon.set_size(horizontal ? Vec2(25, 15) : Vec2(15, 25));
  }
}

// The random figure's twelve frames side by side, as the room animates it, feet on `y`.
void random_figures(engine::Control& stage, RoomRandomSprite& figure, float y) {
  // The painter keeps a reference to `figure` and uses it at every later draw, so the caller must
  // keep the figure alive as long as the tree is stepped.
  stage.add_child<engine::Painter>([&figure, y](engine::Canvas& canvas) {
    for (int frame = 0; frame < 12; ++frame) {
      SpritePose request;
      request.position = {200.0f + 48.0f * static_cast<float>(frame), y};
      request.width = MenuScreenService::MOBILE_WIDTH;
      // Neighbouring poses are 1/20 second apart, so the twelfth shows the figure at 11 / 20 =
      // 0.55 seconds. The row is a still: the time comes from the column, not from a clock.
      request.frame = figure.frame_index("idle", frame / 20.0, 0, false);
      request.age = frame / 20.0;
      figure.draw(canvas, request);
    }
  });
}

void caption(engine::Control& stage, const Ui& ui, std::string text, Vec2 at) {
  auto& label = ui.label(stage, std::move(text), at, {140, 20}, 12, Ui::MUTED);
  label.set_auto_translate(false);
}

// Positions are already in window pixels but sizes are in stage units, hence the factor: the
// stage's 600 units fill the window's 800 pixels. A 107 x 45 button covers about 142.7 x 60
// pixels.
Vec2 centre_of(const engine::Control& c) { return c.global_position() + c.size() * (4.0f / 3.0f) * 0.5f; }

// The frame with the pointer over `control` (held down when `press`), pasted into `into`.
void paste_state(engine::SceneTree& tree, engine::Image& into, const engine::Control& control, bool press) {
  // There is one pointer, so one frame cannot show several buttons hovered or pressed. Each state
  // therefore gets its own frame, of which just the button's rectangle is copied into the
  // collected picture.
  const Vec2 at = centre_of(control);
  tree.push_input(mouse_motion_event(at));
  if (press) tree.push_input(mouse_button_event(engine::mouse_button::LEFT, at, true, mouse_mask(engine::mouse_button::LEFT)));
  tree.step(0.016);
  tree.step(0.016);
  const std::optional<engine::Image> frame = tree.read_frame();
  // A failed ASSERT leaves this helper but not the test, so the remaining states are still tried.
  ASSERT_TRUE(frame.has_value());
  const Vec2 from = control.global_position();
  const Vec2 size = control.size() * (4.0f / 3.0f);
  // The extra 1 takes in the last, partly covered pixel when the scaled size is not a whole
  // number.
  for (int y = static_cast<int>(from.y); y < static_cast<int>(from.y + size.y) + 1; ++y) {
    for (int x = static_cast<int>(from.x); x < static_cast<int>(from.x + size.x) + 1; ++x) {
      into.set_pixel(x, y, frame->pixel(x, y));
    }
  }
  // The button is released in the window's bottom left corner, not over the control, and the
  // pointer is left there so the next capture starts with no button hovered.
  if (press) tree.push_input(mouse_button_event(engine::mouse_button::LEFT, {5, 795}, false, 0));
  tree.push_input(mouse_motion_event({5, 795}));
  tree.step(0.016);
}

TEST(ClassicSkinScreenshot, TextButtonsAndRanksNativeAndHd) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  // A machine that cannot open a window skips the test instead of failing it.
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  Ui ui;
  auto& gui = tree.root().add_child<engine::Gui>(nullptr, ui.font());
  gui.add_child<engine::ColorRect>(Game::FRONT_LEFT_BAR).set_rect({0, 0, 640, 800});
  gui.add_child<engine::ColorRect>(Game::FRONT_RIGHT_BAR).set_rect({640, 0, 640, 800});

  // The 4x chrome and figure are created while the real package is still in place; the block
  // further down swaps the package folder.
  ClassicChrome hd;
  engine::Control& stage = hd.mount(gui);
  stage.add_child<engine::ColorRect>(engine::Color::hex(0x16283d)).set_rect({0, 0, 800, 600});
  caption(stage, ui, "START 4x", {20, 35});
  const ButtonRow start_hd = text_buttons(stage, "START", 20, hd);
  caption(stage, ui, "SETTINGS 4x", {20, 90});
  const ButtonRow settings_hd = text_buttons(stage, "SETTINGS", 75, hd);
  caption(stage, ui, "ranks 4x", {30, 330});
  rank_icons(stage, 355, false, true);
  rank_icons(stage, 390, true, true);
  RoomRandomSprite random_hd;
  ASSERT_EQ(random_hd.density(), 4.0);
  caption(stage, ui, "random 4x", {20, 290});
  random_figures(stage, random_hd, 284);
  // Declared outside the block below because its painter still draws it in the steps that follow
  // the block.
  std::unique_ptr<RoomRandomSprite> random_native;

  // The order matters to the checks further down: rows 0 and 1 are the 4x START and SETTINGS, rows
  // 2 and 3 their native versions.
  std::vector<ButtonRow> rows{start_hd, settings_hd};
  {
    // From here to the end of the block the package holds native sheets alone, so whatever should
    // load native art has to be created inside it. The rank icons still ask for 4x; what differs
    // is the folder they are looked up in.
    NativeOnlyPackage native_package;
    ClassicChrome native;
    caption(stage, ui, "START native", {20, 165});
    rows.push_back(text_buttons(stage, "START", 150, native));
    caption(stage, ui, "SETTINGS native", {20, 220});
    rows.push_back(text_buttons(stage, "SETTINGS", 205, native));
    caption(stage, ui, "ranks native", {30, 430});
    rank_icons(stage, 455, false, true);
    rank_icons(stage, 490, true, true);
    random_native = std::make_unique<RoomRandomSprite>();
    ASSERT_EQ(random_native->density(), 1.0);
    caption(stage, ui, "random native", {20, 548});
    random_figures(stage, *random_native, 540);
  }
  // A strip holds four faces of 107, so it is 428 wide natively and 1712 at 4x. These two lines
  // show that the rows really differ in their source, which the picture alone would not prove.
  ASSERT_EQ(rows[0].buttons[0]->face(engine::TextureButton::NORMAL).texture->width(), 428 * 4);
  ASSERT_EQ(rows[2].buttons[0]->face(engine::TextureButton::NORMAL).texture->width(), 428);

  tree.step(0.016);
  tree.step(0.016);
  std::optional<engine::Image> base = tree.read_frame();
  ASSERT_TRUE(base.has_value());
  // The resting frame already shows the normal and disabled buttons, so just buttons 1 and 2 of
  // each row need pasting.
  engine::Image shot = std::move(*base);
  for (const ButtonRow& row : rows) {
    paste_state(tree, shot, *row.buttons[1], false);
    paste_state(tree, shot, *row.buttons[2], true);
  }
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("classic_skin.png")));

  // The hovered face is lighter than the one at rest beside it.
  const auto brightness = [&](Vec2 p) {
    const engine::Rgba8 px = shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return px.r + px.g + px.b;
  };
  // The same offset is used in both buttons, so the state is what makes the difference. In stage
  // units it lies 2.25 from the left edge and halfway down the 45 high face.
  const Vec2 rim(3.0f, 30.0f);
  EXPECT_GT(brightness(rows[0].buttons[1]->global_position() + rim),
            brightness(rows[0].buttons[0]->global_position() + rim));
}

}  // namespace
