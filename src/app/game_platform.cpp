// The Android platform layer: fitting the canvas into the safe area, the matte, the
// application's stays in the background with the resume card, and the back button.
#include "app/game.hpp"

#include <cmath>

#include "app/platform_layout.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/dialog.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/paint_layer.hpp"

namespace {

// Far enough out to cover any view around the canvas.
constexpr float MATTE_REACH = 32768.0f;
// Between the battle picture (the main node's own drawing) and the widgets (the Gui).
constexpr int MATTE_DRAW_ORDER = 1;
// Above every other widget of the root panel.
constexpr int RESUME_CARD_ORDER = 1000;
// At 0.8 alpha the picture behind the card still shows through, darkened.
constexpr engine::Color RESUME_SHADE{0.01f, 0.03f, 0.06f, 0.8f};
constexpr engine::Vec2 EXIT_CONFIRM_SIZE{420.0f, 170.0f};

}  // namespace

// ---- Start-up ----

void Game::take_over_platform() {
  // The keyboard height is read before the first fit because `fit_platform` takes it into account.
  // Without a scene tree the scaling setup is skipped and the rest still runs.
  engine::SceneTree* scene = tree();
  if (scene != nullptr) {
    // The program decides what a close request and the back button mean.
    scene->set_auto_accept_quit(false);
    scene->set_quit_on_go_back(false);
    // The view is the device's whole window; the canvas is fitted into it by `presentation`.
    engine::ContentScaling scaling = scene->content_scaling();
    scaling.enabled = false;
    scaling.factor = 1.0f;
    scene->set_content_scaling(scaling);
  }
  notice_listener_ = os_.add_listener([this](engine::OsNotice notice) { _on_platform_notice(notice); });
  keyboard_height = os_.virtual_keyboard_height();
  fit_platform();
}

// Pause and focus loss share one path, as do their opposites, so both notices of a pair may
// arrive. A repeated return is harmless to the screen because `show_resume_card` does not add a
// second card.
void Game::_on_platform_notice(engine::OsNotice notice) {
  if (!android_enabled()) return;
  switch (notice) {
    case engine::OsNotice::size_changed:
      fit_platform();
      break;
    case engine::OsNotice::paused:
    case engine::OsNotice::focus_out:
      suspend_platform("background");
      break;
    case engine::OsNotice::resumed:
    case engine::OsNotice::focus_in:
      if (lifecycle.is_blocked()) resume_platform();
      break;
  }
}

// ---- Fitting ----

void Game::fit_platform() {
  if (!android_enabled()) return;
  // Touches in progress were measured against the old layout, so they are dropped before the
  // transform changes.
  cancel_platform_input("resize");
  const engine::SceneTree* scene = tree();
  const engine::Vec2 view = scene != nullptr ? scene->canvas_size() : CANVAS_SIZE;
  // The whole view counts as safe until the window reports a real size. With a zero width or
  // height this fallback stays, and so does the previous pixels-per-dp value.
  engine::Rect2 safe({0.0f, 0.0f}, view);
  const engine::Vec2 window = os_.window_size();
  if (window.x > 0.0f && window.y > 0.0f) {
    const engine::Transform2D screen = scene != nullptr ? scene->screen_transform() : engine::Transform2D{};
    // The safe area is worked out in window pixels, with the keyboard's height considered, and
    // then carried into view coordinates through the screen transform.
    const engine::Rect2 usable =
        platform_layout::safe_window(os_.safe_area(), {{0.0f, 0.0f}, window}, os_.screen_size(), keyboard_height);
    safe = platform_layout::safe_canvas(usable, screen);
    platform_pixels_per_dp = platform_layout::dp_scale(screen, os_.screen_dpi());
  }
  platform_safe = safe;
  presentation = platform_layout::fit(view, safe, CANVAS_SIZE);
  set_transform(presentation);
  // The matte is made on the first fit and reused. As a child of this node it follows each new
  // `presentation` without being rebuilt.
  if (platform_matte == nullptr) {
    platform_matte = &add_child<PaintLayer>();
    platform_matte->name = "PlatformMatte";
    platform_matte->set_z_index(MATTE_DRAW_ORDER);
    platform_matte->paint = [this](engine::Canvas& canvas) { draw_matte(canvas); };
  }
}

void Game::follow_keyboard() {
  const int height = os_.virtual_keyboard_height();
  // `platform_frame` polls this, so an unchanged height must stop here: a fit cancels the touches
  // in progress.
  if (height == keyboard_height) return;
  keyboard_height = height;
  fit_platform();
}

void Game::draw_matte(engine::Canvas& canvas) {
  if (screen == "shop") return;  // the shop lays itself out in the safe area
  const float w = CANVAS_SIZE.x;
  const float h = CANVAS_SIZE.y;
  // The side strips run the full height and the top and bottom strips span just the canvas width,
  // so the four meet at the corners without overlapping.
  canvas.draw_rect({-MATTE_REACH, -MATTE_REACH, MATTE_REACH, 2.0f * MATTE_REACH}, MATTE_COLOR);
  canvas.draw_rect({w, -MATTE_REACH, MATTE_REACH, 2.0f * MATTE_REACH}, MATTE_COLOR);
  canvas.draw_rect({0.0f, -MATTE_REACH, w, MATTE_REACH}, MATTE_COLOR);
  canvas.draw_rect({0.0f, h, w, MATTE_REACH}, MATTE_COLOR);
}

// This is the length of the transformed x axis: a = 0.6 and b = 0.8 give 1.0. It turns lengths
// between view and canvas, while points go through `view_to_canvas`.
float Game::presentation_scale() const { return std::hypot(presentation.a, presentation.b); }

engine::Vec2 Game::view_to_canvas(engine::Vec2 view_point) const {
  return platform_layout::to_canvas(view_point, presentation);
}

// ---- Frame ----

bool Game::platform_frame() {
  // False means the frame must not go on. The keyboard is followed before that check, so the fit
  // stays current even while the resume card waits.
  if (android_enabled()) {
    follow_keyboard();
    // Only the stay in the background stops the frame: under an overlay the screen goes on
    // being drawn and the loading hold goes on, while the battle holds still by `paused`.
    if (lifecycle.is_blocked()) return false;
    // A finger held across a turn change must not act in the next turn, so its input is dropped
    // and camera mode ends. `touch_turn` remembers the last turn seen, which makes this run once
    // per change.
    if (screen == "match" && model.total_turns != touch_turn) {
      cancel_platform_input("turn");
      camera_mode = false;
      touch_turn = model.total_turns;
    }
  }
  return true;
}

bool Game::effective_paused() const { return paused || lifecycle.is_blocked(); }

// ---- Background and resume ----

void Game::suspend_platform(std::string_view reason) {
  // The stay is recorded first, then input and sound stop, and the saving comes last.
  lifecycle.suspend(reason);
  cancel_platform_input("background");
  if (sound != nullptr) sound->set_suspended(true);
  // The flag is assigned afresh at each stay, so an old failure does not linger on a later card. A
  // missing profile does not count as a failure.
  platform_save_failed = profile != nullptr && !profile->save_profile();
  // The options are saved even when the profile could not be.
  if (options != nullptr && !options->save_options()) platform_save_failed = true;
}

void Game::resume_platform() {
  // Coming back does not restart play: the sound stays suspended until `confirm_platform_resume`
  // finds the lifecycle no longer blocked.
  lifecycle.resume();
  show_resume_card();
}

engine::Control* Game::resume_card() const {
  if (root == nullptr) return nullptr;
  for (const auto& child : root->children()) {
    // A card queued for deletion can still be among the children, and counting it would keep a new
    // one from being shown. The cast relies on this name being given to a control.
    if (child->name == RESUME_CARD && !child->is_queued_for_deletion()) return static_cast<engine::Control*>(child.get());
  }
  return nullptr;
}

void Game::show_resume_card() {
  if (root == nullptr || resume_card() != nullptr) return;
  auto& card = root->add_child<engine::Panel>();
  card.name = std::string(RESUME_CARD);
  card.set_rect({{0.0f, 0.0f}, CANVAS_SIZE});
  card.set_z_index(RESUME_CARD_ORDER);
  // The card covers the whole canvas and stops the mouse, so the widgets under it cannot be
  // pressed.
  card.set_mouse_filter(engine::MouseFilter::stop);
  card.add_theme_style_override("panel", ui.box(RESUME_SHADE, 0.0f, engine::TRANSPARENT, 0.0f));
  ui.button(card, "Retomar", {440.0f, 320.0f}, {400.0f, 96.0f}, [this] { confirm_platform_resume(); }, true);
  if (platform_save_failed) {
    engine::Label& notice = ui.label(card, "Não foi possível salvar o progresso.", {340.0f, 440.0f}, {600.0f, 60.0f}, 24,
                                     Ui::CREAM);
    notice.set_horizontal_alignment(engine::HAlign::center);
    notice.set_vertical_alignment(engine::VAlign::center);
  }
}

void Game::confirm_platform_resume() {
  lifecycle.confirm_resume();
  // If the lifecycle is still blocked, the card and the silence both stay and the player can press
  // again.
  if (lifecycle.is_blocked()) return;
  if (engine::Control* card = resume_card()) {
    // Hiding takes effect at once, while the queued deletion happens later.
    card->set_visible(false);
    card->queue_free();
  }
  if (sound != nullptr) sound->set_suspended(false);
}

// ---- Back button ----

void Game::handle_back() {
  // A press the lifecycle refuses does nothing. The clock is read again at the end, so
  // `finish_back` gets the time after the handling and not the time of the press.
  if (!lifecycle.accept_back(os_.ticks_msec())) return;
  _handle_platform_back();
  lifecycle.finish_back(os_.ticks_msec());
}

// One press undoes one layer, from the top down: resume card, exit dialog, text focus, overlay,
// then the screen itself. Each branch returns, so a single press cannot close two of them.
void Game::_handle_platform_back() {
  if (lifecycle.is_blocked()) {
    // Back never confirms the resume: only the card's button does.
    if (!lifecycle.suspended) show_resume_card();
    return;
  }
  cancel_platform_input("back");
  if (exit_confirm_open()) {
    exit_confirm()->cancel();
    return;
  }
  if (release_text_focus()) return;
  if (overlays->is_open()) {
    // A result has no battle to return to, so back leads to the menu; other overlays just close.
    if (overlays->kind() == "result") {
      show_menu();
    } else {
      overlays->close();
    }
    return;
  }
  back_by_screen();
}

bool Game::text_field_focused() const {
  return gui_ != nullptr && dynamic_cast<engine::LineEdit*>(gui_->focus_owner()) != nullptr;
}

bool Game::platform_blocks_keys() const { return android_enabled() && (lifecycle.is_blocked() || text_field_focused()); }

// True tells the back handling that the press was spent on leaving the field.
bool Game::release_text_focus() {
  if (!text_field_focused()) return false;
  gui_->release_focus();
  os_.hide_virtual_keyboard();
  return true;
}

void Game::back_by_screen() {
  if (screen == "shop") {
    // The calls short-circuit: the attributes panel is tried when no purchase was closed, and the
    // shop is left when neither call closed anything.
    if (shop != nullptr && (shop->close_buy() || shop->close_attributes())) return;
    leave_shop();
  } else if (screen == "loading") {
    // The abandoned hold's draw is cleared, with -1 meaning no vehicle, so that it cannot leak
    // into a later start.
    loading_context.reset();
    loading_player = -1;
    loading_cpu = -1;
    loading_spawns.clear();
    show_menu();
  } else if (screen == "menu") {
    if (menu && menu->popup_open()) {
      menu->cancel_popup();
    } else {
      show_lobby();
    }
  } else if (screen == "match") {
    show_pause();
  } else if (screen == "lobby") {
    open_exit_confirm();
  }
}

// The dialog is found by id because it belongs to `root` and may go away with it; a kept pointer
// could then dangle. A null result makes `open_exit_confirm` build a new one.
engine::Dialog* Game::exit_confirm() const {
  return dynamic_cast<engine::Dialog*>(engine::Node::from_instance_id(exit_confirm_id_));
}

bool Game::exit_confirm_open() const {
  const engine::Dialog* dialog = exit_confirm();
  return dialog != nullptr && dialog->is_open();
}

void Game::open_exit_confirm() {
  if (root == nullptr) return;
  engine::Dialog* dialog = exit_confirm();
  if (dialog == nullptr) {
    dialog = &root->add_child<engine::Dialog>();
    dialog->name = std::string(EXIT_CONFIRM);
    dialog->set_text("Sair do Skorvane Talvik?");
    dialog->set_ok_text("OK");
    dialog->add_cancel_button("Cancelar");
    // One step below the resume card, so that card covers an open exit dialog.
    dialog->set_z_index(RESUME_CARD_ORDER - 1);
    dialog->on_confirmed = [this] { quit_game(); };
    exit_confirm_id_ = dialog->instance_id();
  }
  dialog->popup_centered(EXIT_CONFIRM_SIZE);
}
