// The avatar shop's window fitting: the canvas scaled into the safe area, and the side
// controls and status line in the strip beside it (on Android sized in dp, folding behind a
// tools button on a narrow strip).
#include <algorithm>
#include <cmath>

#include "app/game.hpp"
#include "app/platform_layout.hpp"
#include "app/profile.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/platform/os.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_shop.hpp"
#include "screens/kvd_shop_style.hpp"

namespace {

using engine::Vec2;

// Strip widths are compared in canvas units here. A strip of exactly 72 still leaves 72 - 2 x 8 =
// 56 for the controls; anything narrower counts as no strip, and they are laid over the safe area
// at SIDE_FALLBACK width.
constexpr float STRIP_MIN = 72.0f;
constexpr float SIDE_MAX = 200.0f;
constexpr float SIDE_FALLBACK = 120.0f;
constexpr float MARGIN = 8.0f;
constexpr float BUTTON_HEIGHT = 36.0f;
constexpr float STATUS_HEIGHT = 160.0f;
constexpr int FONT_MIN = 11;
constexpr int FONT_MAX = 15;
constexpr float ANDROID_STRIP_MIN_DP = 64.0f;
// Canvas units per dp when Android mode runs without a device window, so a 48 dp button comes out
// 96 units high.
constexpr float DESKTOP_DP = 2.0f;

// Truncates instead of rounding: 16 at a scale of 1.33 is 21.28 and gives 21.
int dp_font(float dp, float size) { return static_cast<int>(size * dp); }

}  // namespace

// Adds a themed button as a child of the shop; callers keep its address in a member. An empty
// action leaves `on_pressed` untouched.
engine::Button& AvatarShop::side_button(std::string text, std::function<void()> action) {
  auto& node = add_child<engine::Button>(std::move(text));
  // The index is also the state number handed to KvdShopStyle, so the order of these names
  // matters.
  static constexpr std::array<const char*, 4> STYLES{"normal", "hover", "pressed", "disabled"};
  for (int state = 0; state < 4; ++state) {
    node.add_theme_style_override(STYLES[static_cast<size_t>(state)], std::make_shared<KvdShopStyle>("button", state));
  }
  node.add_theme_color_override("font_color", engine::Color::hex(0x003d57));
  node.add_theme_color_override("font_hover_color", engine::Color::hex(0x003d57));
  node.add_theme_color_override("font_pressed_color", engine::Color::hex(0x5a3700));
  node.add_theme_color_override("font_disabled_color", engine::Color::hex(0x535d5f));
  node.add_theme_font_override("font", host_->ui.bold());
  // Only a starting size: place_side overrides it at the next fit.
  node.add_theme_font_size_override("font_size", FONT_MAX);
  node.set_focus_mode(engine::FocusMode::none);
  if (action) node.on_pressed = std::move(action);
  return node;
}

// Has to run before a fit that finds `content_` set, because fit_viewport dereferences these three
// pointers without a check. The gender button starts blank and gets its text from
// update_gender_caption.
void AvatarShop::build_side_controls() {
  gender_button_ = &side_button("", [this] { toggle_gender(); });
  gender_button_->name = "GenderButton";
  gender_button_->set_tooltip_text("Alternar gênero do conjunto");
  attributes_button_ = &side_button("Atributos", [this] { open_attributes(); });
  attributes_button_->name = "AttributesButton";
  attributes_button_->set_tooltip_text("Atributos do piloto");
  status_label_ = &add_child<engine::Label>();
  status_label_->name = "StatusLabel";
  status_label_->set_autowrap(true);
  status_label_->add_theme_font_override("font", host_->ui.font());
  status_label_->add_theme_font_size_override("font_size", FONT_MAX);
  status_label_->add_theme_color_override("font_color", STATUS_TEXT);
  status_label_->set_mouse_filter(engine::MouseFilter::ignore);
}

void AvatarShop::update_gender_caption() {
  // Lets the caption be refreshed before the side controls exist.
  if (gender_button_ == nullptr) return;
  const bool male = host_->profile->gender() == 0;
  if (host_->android_enabled()) {
    gender_button_->set_text(male ? "♂" : "♀");
  } else {
    gender_button_->set_text(male ? "♂ Masculino" : "♀ Feminino");
  }
}

void AvatarShop::place_side(engine::Control& node, Vec2 at, Vec2 extent, int font_size) {
  node.set_rect({at, extent});
  node.add_theme_font_size_override("font_size", font_size);
}

// Recomputes the layout from the current window, so it can be called again after each change.
// Outside a tree or before the content exists it changes nothing.
void AvatarShop::fit_viewport() {
  const engine::SceneTree* scene = tree();
  if (scene == nullptr || content_ == nullptr) return;
  const Vec2 window = scene->canvas_size();
  set_size(window);
  backdrop_->set_size(window);
  engine::Rect2 safe({0.0f, 0.0f}, window);
  engine::Os& os = host_->os();
  const bool android = host_->android_enabled();
  // Android mode without a real window size keeps the whole canvas as the safe area and takes the
  // fixed dp scale in fit_android.
  const bool device = android && os.window_size().x > 0.0f && os.window_size().y > 0.0f;
  if (device) {
    const engine::Rect2 usable = platform_layout::safe_window(os.safe_area(), {{0.0f, 0.0f}, os.window_size()},
                                                              os.screen_size(), host_->keyboard_height);
    safe = platform_layout::safe_canvas(usable, scene->screen_transform());
  }
  // The smaller ratio keeps the canvas undistorted and inside the safe area. With room for 1.5
  // canvas widths and 1.2 heights the factor is 1.2, and centring leaves 0.15 of a canvas width on
  // each side; only the right-hand part becomes the strip.
  factor_ = std::min(safe.size.x / CANVAS.x, safe.size.y / CANVAS.y);
  const Vec2 placed = safe.position + (safe.size - CANVAS * factor_) * 0.5f;
  content_->set_placement(placed, 0.0f, {factor_, factor_});
  const float canvas_right = placed.x + CANVAS.x * factor_;
  const engine::Rect2 strip({canvas_right, placed.y},
                            {std::max(0.0f, safe.position.x + safe.size.x - canvas_right), safe.size.y});
  const bool fits = strip.size.x >= STRIP_MIN;
  // A strip of 100 gives width 84 and font 84 / 7 = 12; one of 300 is capped at width 200, whose
  // 28 is clamped to font 15.
  const float side_width = fits ? std::min(SIDE_MAX, strip.size.x - 2.0f * MARGIN) : SIDE_FALLBACK;
  const float side_x = fits ? strip.position.x + MARGIN : safe.position.x + MARGIN;
  const int font = std::clamp(static_cast<int>(side_width / 7.0f), FONT_MIN, FONT_MAX);
  place_side(*gender_button_, {side_x, safe.position.y + 16.0f}, {side_width, BUTTON_HEIGHT}, font);
  place_side(*attributes_button_, {side_x, safe.position.y + 60.0f}, {side_width, BUTTON_HEIGHT}, font);
  place_side(*status_label_, {side_x, safe.position.y + 108.0f}, {side_width, STATUS_HEIGHT}, font);
  // Comes last because it overrides the rectangles and font sizes just set.
  if (android) fit_android(safe, strip, device);
}

// Relies on fit_viewport having checked the tree and positioned the canvas.
void AvatarShop::fit_android(engine::Rect2 safe, engine::Rect2 strip, bool device) {
  const engine::SceneTree* scene = tree();
  const float dp =
      device ? platform_layout::dp_scale(scene->screen_transform(), host_->os().screen_dpi()) : DESKTOP_DP;
  // 64 dp is a 48 dp button with 8 dp on either side.
  const bool wide = strip.size.x >= ANDROID_STRIP_MIN_DP * dp;
  // Created on the first Android fit and reused by later ones. A press flips the open flag and
  // fits again, which is what shows or hides the folded buttons.
  if (android_tools_ == nullptr) {
    android_tools_ = &side_button("…", [this] {
      android_tools_open_ = !android_tools_open_;
      fit_viewport();
    });
    android_tools_->name = "ShopTools";
  }
  android_tools_->set_visible(!wide);
  place_side(*android_tools_, safe.position + Vec2(8.0f, 8.0f) * dp, Vec2(48.0f, 48.0f) * dp, dp_font(dp, 20.0f));
  const float tool_x = wide ? strip.position.x + 8.0f * dp : safe.position.x + 8.0f * dp;
  const float tool_width = wide ? std::max(48.0f * dp, strip.size.x - 16.0f * dp) : 96.0f * dp;
  const std::array<engine::Button*, 2> side{gender_button_, attributes_button_};
  for (size_t i = 0; i < side.size(); ++i) {
    // On a narrow strip the rows move down 56 dp to clear the tools button, which ends at 56 dp:
    // they start at 64 and 120 dp instead of 8 and 64.
    const float below = wide ? 0.0f : 56.0f;
    const float y = safe.position.y + (8.0f + 56.0f * static_cast<float>(i) + below) * dp;
    side[i]->set_visible(wide || android_tools_open_);
    place_side(*side[i], {tool_x, y}, {tool_width, 48.0f * dp}, dp_font(dp, 16.0f));
  }
  attributes_button_->set_text("Stats");
  attributes_button_->set_auto_translate(false);
  update_gender_caption();
  // Hidden on a narrow strip, where its top at 128 dp would fall inside the second button, which
  // spans 120 to 168 dp.
  status_label_->set_visible(wide);
  place_side(*status_label_, {tool_x, safe.position.y + 128.0f * dp}, {tool_width, 160.0f * dp}, dp_font(dp, 14.0f));
}
