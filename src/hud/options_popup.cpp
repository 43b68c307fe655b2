/*
 * Builds the battle options panel, turns presses on its radios into writes to the live Options
 * object and draws a mark at each row's current value. A press goes from local pixels through
 * native_point and hit to a row and an index; select_radio then writes the option and report calls
 * on_changed. Drawing runs the other way, with selection_index reading the option back into an
 * index. The five values are copied at construction, and whichever of restore or commit comes
 * first settles whether they return.
 */
#include "hud/options_popup.hpp"

#include <cmath>
#include <utility>

#include "app/options.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "hud/classic_battle_options_art.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;
using Art = ClassicBattleOptionsArt;

constexpr std::array<Rect2, 3> AIMING_BOUNDS{{{29, 114, 65, 13}, {113, 114, 65, 13}, {198, 114, 64, 13}}};
// Neighbouring boxes share an edge, so the space between marks is clickable too. Box i must stay
// in step with level i of SCROLL_LEVELS, since the index found here picks the level.
constexpr std::array<Rect2, 6> SCROLL_BOUNDS{
    {{39, 168, 26, 12}, {65, 168, 40, 12}, {105, 168, 40, 12}, {145, 168, 40, 12}, {185, 168, 40, 12}, {225, 168, 40, 12}}};
constexpr std::array<Rect2, 6> BGM_BOUNDS{
    {{89, 248, 21, 12}, {110, 248, 30, 12}, {140, 248, 30, 12}, {170, 248, 30, 12}, {200, 248, 30, 12}, {230, 248, 21, 12}}};
constexpr std::array<Rect2, 6> SFX_BOUNDS{
    {{89, 274, 21, 12}, {110, 274, 30, 12}, {140, 274, 30, 12}, {170, 274, 30, 12}, {200, 274, 30, 12}, {230, 274, 21, 12}}};
constexpr std::array<Rect2, 2> BACKGROUND_BOUNDS{{{35, 374, 39, 13}, {219, 374, 39, 13}}};

// Marks must match the bounds in count and order: a press finds its index in the bounds, and
// drawing uses that index here.
constexpr std::array<Vec2, 3> AIMING_MARKS{{{29, 114}, {113, 114}, {198, 114}}};
constexpr std::array<Vec2, 6> SCROLL_MARKS{{{39, 168}, {79, 168}, {119, 168}, {159, 168}, {199, 168}, {239, 168}}};
constexpr std::array<Vec2, 6> BGM_MARKS{{{89, 248}, {119, 248}, {149, 248}, {179, 248}, {209, 248}, {239, 248}}};
constexpr std::array<Vec2, 6> SFX_MARKS{{{89, 274}, {119, 274}, {149, 274}, {179, 274}, {209, 274}, {239, 274}}};
constexpr std::array<Vec2, 2> BACKGROUND_MARKS{{{35, 374}, {219, 374}}};

constexpr Rect2 OK_RECT{187, 408, 74, 26};
constexpr Rect2 CLOSE_RECT{248, 53, 22, 20};
constexpr Rect2 QUIT_RECT{27, 408, 74, 26};
constexpr Rect2 SNIPER_RECT{198, 114, 64, 13};
constexpr Rect2 MUSIC_FORMAT_RECT{35, 218, 222, 12};
constexpr Rect2 QUALITY_RECT{29, 323, 234, 14};

// Edges count as outside, so a point on a shared edge belongs to neither box: x 65, between the
// first two scroll boxes, selects nothing.
bool strictly_inside(const Rect2& box, Vec2 p) {
  return p.x > box.position.x && p.x < box.end().x && p.y > box.position.y && p.y < box.end().y;
}

// Wants an exact match: 95 is index 3 of AUDIO_LEVELS, while 85 gives -1 and its row shows no
// mark.
template <size_t N>
int position_of(const std::array<int64_t, N>& levels, int64_t value) {
  for (size_t i = 0; i < N; ++i) {
    if (levels[i] == value) return static_cast<int>(i);
  }
  return -1;
}

// A button drawn from one four-face strip at its own corner; the picture may be larger than
// the clickable rectangle.
class SheetButton final : public engine::BaseButton {
 public:
  // Keeps a reference and a view, not copies, so the art and the sheet name must outlive the
  // button.
  SheetButton(const Art& art, std::string_view sheet) : art_(art), sheet_(sheet) {}

  void draw(engine::Canvas& canvas) override {
    int frame = 0;
    switch (draw_mode()) {
      case engine::ButtonDrawMode::disabled: frame = 3; break;
      case engine::ButtonDrawMode::pressed:
      case engine::ButtonDrawMode::hover_pressed: frame = 2; break;
      case engine::ButtonDrawMode::hover: frame = 1; break;
      case engine::ButtonDrawMode::normal: frame = 0; break;
    }
    art_.draw(canvas, sheet_, {0.0f, 0.0f}, frame);
  }

 private:
  const Art& art_;
  std::string_view sheet_;
};

}  // namespace

// The order matters: hit returns a position in this table, and gui_input uses it to look up the
// key.
const std::array<OptionsPopup::Row, 5>& OptionsPopup::rows() {
  static const std::array<Row, 5> table{{{"aiming", AIMING_BOUNDS, AIMING_MARKS},
                                         {"scroll", SCROLL_BOUNDS, SCROLL_MARKS},
                                         {"bgm", BGM_BOUNDS, BGM_MARKS},
                                         {"sfx", SFX_BOUNDS, SFX_MARKS},
                                         {"background", BACKGROUND_BOUNDS, BACKGROUND_MARKS}}};
  return table;
}

const OptionsPopup::Row* OptionsPopup::row(std::string_view key) {
  for (const Row& r : rows()) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

OptionsPopup::OptionsPopup(Options& options, std::shared_ptr<const ClassicBattleOptionsArt> art)
    : options_(options), art_(art ? std::move(art) : std::make_shared<const ClassicBattleOptionsArt>()) {
  name = "BattleOptions";
  // Taken before any radio can be pressed, so it holds the values restore has to bring back.
  snapshot_ = {options.aiming, options.scroll, options.bgm, options.sfx, options.background};
  set_position(ORIGIN * K);
  set_size(SIZE * K);
  set_mouse_filter(engine::MouseFilter::stop);
  accept_button_ = &sheet_button(Art::OK, OK_RECT, "OK", on_accepted);
  cancel_button_ = &sheet_button(Art::CLOSE, CLOSE_RECT, "Cancel (ESC)", on_cancelled);
  quit_button_ = &sheet_button(Art::QUIT, QUIT_RECT, "Leave training", on_quit_requested);
  blocked_region(SNIPER_RECT, "Sniper ainda não portado");
  blocked_region(MUSIC_FORMAT_RECT, "MP3; MIDI ainda não portado");
  blocked_region(QUALITY_RECT, "Qualidade 3D não se aplica a este renderizador; fixa em Normal");
}

OptionsPopup::~OptionsPopup() = default;

engine::BaseButton& OptionsPopup::sheet_button(std::string_view sheet, Rect2 native, const char* tooltip,
                                               std::function<void()>& action) {
  auto& button = add_child<SheetButton>(*art_, sheet);
  button.name = std::string(sheet);
  button.set_position(point(native.position));
  button.set_size(native.size * K);
  button.set_focus_mode(engine::FocusMode::none);
  button.set_cursor_shape(engine::CursorShape::pointing_hand);
  button.set_tooltip_text(tooltip);
  // Refers to the popup's callback member and reads it at press time, so a listener set after
  // construction is still called and an empty one is skipped.
  button.on_pressed = [&action] {
    if (action) action();
  };
  return button;
}

// Lays a child with its own tooltip and the stop filter over a choice that has no setting behind
// it. The sniper region covers the third aiming box exactly.
void OptionsPopup::blocked_region(Rect2 native, const char* tooltip) {
  auto& region = add_child<engine::Control>();
  region.name = "Blocked";
  region.set_position(point(native.position));
  region.set_size(native.size * K);
  region.set_mouse_filter(engine::MouseFilter::stop);
  region.set_tooltip_text(tooltip);
}

// The OK button's native corner (187, 408) becomes (179, 363) times 1.6, or (286.4, 580.8),
// measured from the panel's corner.
Vec2 OptionsPopup::point(Vec2 native) { return (native - ORIGIN) * K; }

// Undoes point, then floors to the whole units of the box tables: local (41, 121) gives (33, 120),
// inside the first aiming box.
Vec2 OptionsPopup::native_point(Vec2 local) {
  return {std::floor(local.x / K + ORIGIN.x), std::floor(local.y / K + ORIGIN.y)};
}

Rect2 OptionsPopup::radio_rect(std::string_view key, int index) {
  const Row* r = row(key);
  if (r == nullptr || index < 0 || static_cast<size_t>(index) >= r->bounds.size()) return {};
  const Rect2& box = r->bounds[static_cast<size_t>(index)];
  return {point(box.position), box.size * K};
}

std::pair<int, int> OptionsPopup::hit(Vec2 native) {
  for (size_t k = 0; k < rows().size(); ++k) {
    const Row& r = rows()[k];
    for (size_t i = 0; i < r.bounds.size(); ++i) {
      if (strictly_inside(r.bounds[i], native)) return {static_cast<int>(k), static_cast<int>(i)};
    }
  }
  return {-1, -1};
}

void OptionsPopup::restore() {
  if (resolved_) return;
  // Set before the values are written and reported, so a listener that calls restore again from
  // on_changed returns at the check above.
  resolved_ = true;
  options_.aiming = snapshot_.aiming;
  options_.scroll = snapshot_.scroll;
  options_.bgm = snapshot_.bgm;
  options_.sfx = snapshot_.sfx;
  options_.background = snapshot_.background;
  report();
}

void OptionsPopup::commit() { resolved_ = true; }

void OptionsPopup::select_radio(std::string_view key, int index) {
  const Row* r = row(key);
  if (r == nullptr || index < 0 || static_cast<size_t>(index) >= r->bounds.size()) return;
  const auto at = static_cast<size_t>(index);
  if (key == "aiming") {
    if (index == 2) return;  // the sniper radio has no mode behind it
    options_.aiming = index;
  } else if (key == "background") {
    options_.background = index == 0;
  } else if (key == "scroll") {
    options_.scroll = SCROLL_LEVELS[at];
  } else if (key == "bgm") {
    options_.bgm = AUDIO_LEVELS[at];
  } else {
    // Takes whatever key is left, which is sfx while rows() holds these five; a new row needs its
    // own branch above.
    options_.sfx = AUDIO_LEVELS[at];
  }
  report();
}

int OptionsPopup::selection_index(std::string_view key) const {
  if (key == "aiming") return static_cast<int>(options_.aiming);
  if (key == "background") return options_.background ? 0 : 1;
  if (key == "scroll") {
    // Inverts SCROLL_LEVELS by arithmetic: 50 gives 5 - 2 = 3. The division drops the units, so 45
    // shows the radio for 40, while 15 and 80 give -1.
    const int64_t s = options_.scroll / 10 - 2;
    return s >= 0 && s <= 5 ? static_cast<int>(s) : -1;
  }
  if (key == "bgm") return position_of(AUDIO_LEVELS, options_.bgm);
  if (key == "sfx") return position_of(AUDIO_LEVELS, options_.sfx);
  return -1;
}

void OptionsPopup::report() {
  if (on_changed) on_changed();
}

// Motion and button 1, pressed or released, return true even where no radio lies; other buttons
// and event types return false.
bool OptionsPopup::gui_input(engine::InputEvent& event) {
  if (event.type == engine::InputType::mouse_motion) return true;
  if (event.type != engine::InputType::mouse_button || event.button != 1) return false;
  if (event.pressed) {
    const auto [k, index] = hit(native_point(event.position));
    if (k >= 0) select_radio(rows()[static_cast<size_t>(k)].key, index);
  }
  return true;
}

void OptionsPopup::draw(engine::Canvas& canvas) {
  art_->draw(canvas, Art::PANEL, {0.0f, 0.0f});
  for (const Row& r : rows()) {
    const int chosen = selection_index(r.key);
    // A value that matches no radio leaves its row unmarked instead of indexing past the table.
    if (chosen < 0 || static_cast<size_t>(chosen) >= r.marks.size()) continue;
    art_->draw(canvas, Art::RADIO, point(r.marks[static_cast<size_t>(chosen)]));
  }
  for (Vec2 mark : FIXED_MARKS) art_->draw(canvas, Art::RADIO, point(mark), 0, {1.0f, 1.0f, 1.0f, FIXED_MARK_ALPHA});
}
