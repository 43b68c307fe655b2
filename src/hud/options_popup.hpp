#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/gui/control.hpp"
#include "hud/options_popup_service.hpp"

namespace engine {
class BaseButton;
}
class ClassicBattleOptionsArt;
class Options;

// The in-match options dialog in the native client's look, laid out in native 800 by 500 units
// and drawn 1.6 times larger. Radio marks edit five live options; each change is reported at
// once, and the values it opened with come back unless it is committed.
class OptionsPopup final : public engine::Control, public OptionsPopupService {
 public:
  static constexpr engine::Vec2 ORIGIN{8.0f, 45.0f};
  static constexpr engine::Vec2 SIZE{276.0f, 408.0f};
  static constexpr float K = 1.6f;
  static constexpr std::array<std::string_view, 5> VALUES{"aiming", "scroll", "bgm", "sfx", "background"};
  static constexpr std::array<int64_t, 6> SCROLL_LEVELS{20, 30, 40, 50, 60, 70};
  static constexpr std::array<int64_t, 6> AUDIO_LEVELS{0, 80, 90, 95, 98, 100};

  // One option's radios: native hit boxes and the native top-left corners of their marks.
  struct Row {
    std::string_view key;
    std::span<const engine::Rect2> bounds;
    std::span<const engine::Vec2> marks;
  };
  static const std::array<Row, 5>& rows();
  // The row of a key, null for an unknown one.
  static const Row* row(std::string_view key);

  // The two rows with a single choice show it at 38 % opacity.
  static constexpr std::array<engine::Vec2, 2> FIXED_MARKS{{{214.0f, 218.0f}, {113.0f, 324.0f}}};
  static constexpr float FIXED_MARK_ALPHA = 0.38f;

  // `art` null: the popup finds its own sheets.
  explicit OptionsPopup(Options& options, std::shared_ptr<const ClassicBattleOptionsArt> art = nullptr);
  ~OptionsPopup() override;

  std::function<void()> on_changed;
  std::function<void()> on_accepted;
  std::function<void()> on_cancelled;
  std::function<void()> on_quit_requested;

  // Puts the opening values back and reports it, once; nothing after `commit`.
  void restore();
  void commit() override;
  void select_radio(std::string_view key, int index);
  // The radio a row shows as chosen, -1 for none.
  int selection_index(std::string_view key) const;
  static engine::Vec2 point(engine::Vec2 native);
  static engine::Vec2 native_point(engine::Vec2 local);
  static engine::Rect2 radio_rect(std::string_view key, int index);
  // The first box holding the native point strictly inside, as (row, index); {-1, -1} for none.
  static std::pair<int, int> hit(engine::Vec2 native);

  const ClassicBattleOptionsArt& art() const { return *art_; }
  bool resolved() const { return resolved_; }
  engine::BaseButton& accept_button() const { return *accept_button_; }
  engine::BaseButton& cancel_button() const { return *cancel_button_; }
  engine::BaseButton& quit_button() const { return *quit_button_; }

  bool gui_input(engine::InputEvent& event) override;
  void draw(engine::Canvas& canvas) override;

 private:
  struct Values {
    int64_t aiming = 0;
    int64_t scroll = 0;
    int64_t bgm = 0;
    int64_t sfx = 0;
    bool background = true;
  };

  engine::BaseButton& sheet_button(std::string_view sheet, engine::Rect2 native, const char* tooltip,
                                   std::function<void()>& action);
  void blocked_region(engine::Rect2 native, const char* tooltip);
  void report();

  Options& options_;
  std::shared_ptr<const ClassicBattleOptionsArt> art_;
  Values snapshot_;
  bool resolved_ = false;
  engine::BaseButton* accept_button_ = nullptr;
  engine::BaseButton* cancel_button_ = nullptr;
  engine::BaseButton* quit_button_ = nullptr;
};
