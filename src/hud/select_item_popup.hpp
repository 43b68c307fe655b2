#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/gui/control.hpp"

namespace engine {
class Font;
class TextureButton;
}  // namespace engine
class ItemArtService;
class Options;

// The item loadout dialog in the native client's look: two tabs (two-slot and one-slot
// items), a grid of item buttons, the row of equipped items, the details of the item last
// under the pointer and an accept button. Laid out in native units around its centre and drawn
// K times larger; it edits the options' item list in place and can be dragged by its title.
class SelectItemPopup final : public engine::Control {
 public:
  static constexpr float K = 1.6f;
  static constexpr engine::Vec2 SIZE{401.0f, 404.0f};  // native
  static constexpr float TITLE_HEIGHT = 30.0f;         // native
  static constexpr int FONT_SIZE = 19;                 // canvas px
  static constexpr int NAME_SIZE = 21;
  static constexpr float LINE_HEIGHT = 12.0f;  // native
  static constexpr engine::Vec2 NAME_OFFSET{-182.0f, 68.0f};
  static constexpr engine::Vec2 DESCRIPTION_OFFSET{-182.0f, 88.0f};
  static constexpr engine::Vec2 COST_OFFSET{182.0f, 68.0f};
  static constexpr engine::Vec2 DELAY_LABEL_OFFSET{60.0f, 68.0f};
  static constexpr engine::Vec2 EQUIPPED_OFFSET{-182.0f, 157.0f};
  static constexpr engine::Vec2 TAB_OFFSET{-145.0f, -148.0f};
  static constexpr float TAB_STEP = 80.0f;
  static constexpr engine::Vec2 TAB_SIZE{82.0f, 30.0f};
  static constexpr std::array<const char*, 2> TABS{"2 Slots", "1 Slot"};
  static constexpr engine::Vec2 ACCEPT_OFFSET{175.0f, 178.0f};
  static constexpr engine::Vec2 ACCEPT_SIZE{20.0f, 25.0f};
  static constexpr const char* NO_ITEM = "No item selected";
  static constexpr const char* DELAY_LABEL = "Delay Cost:";
  static constexpr const char* ACCEPT_TOOLTIP = "Accept (ESC)";
  static constexpr std::string_view ACCEPT_SHEET = "PopupAccept.png";
  static constexpr std::string_view ACCEPT_BASE = "quorvelle/hud/PopupAccept.png";
  static constexpr std::array<const char*, 5> FONT_FAMILIES{"Consolas", "Menlo", "Monaco", "DejaVu Sans Mono",
                                                            "monospace"};
  static constexpr engine::Vec2 CANVAS{1280.0f, 800.0f};

  // One tab's grid: items to a line, the first cell's top-left offset and the step.
  struct Grid {
    int64_t per_line;
    engine::Vec2 first;
    engine::Vec2 step;
  };
  static constexpr std::array<Grid, 2> GRID{{{4, {-164.0f, -118.0f}, {85.0f, 40.0f}},
                                             {9, {-178.0f, -118.0f}, {40.0f, 40.0f}}}};

  SelectItemPopup(Options& options, ItemArtService& art);
  ~SelectItemPopup() override;

  // The accept button was pressed.
  std::function<void()> on_accepted;

  void select_tab(int64_t index);
  // Appends the item unless its slots would take the loadout above six.
  void add_item(std::string_view id);
  void remove_item(int64_t index);
  void rebuild_equipped();
  void hover(std::string_view id);
  // Places the dialog's centre on a canvas point, its top-left on whole units.
  void center_on(engine::Vec2 point);

  // The local point of an offset from the dialog's centre, in native units.
  static engine::Vec2 local_point(engine::Vec2 offset);

  int64_t tab() const { return tab_; }
  const std::string& hovered() const { return hovered_; }
  Options& options() const { return options_; }
  ItemArtService& art() const { return art_; }
  const std::array<engine::TextureButton*, 2>& tab_buttons() const { return tab_buttons_; }
  const std::vector<engine::TextureButton*>& grid_buttons() const { return grid_buttons_; }
  const std::vector<engine::TextureButton*>& equipped_buttons() const { return equipped_buttons_; }
  engine::TextureButton& accept_button() const { return *accept_button_; }
  engine::Control& text_layer() const { return *text_layer_; }
  const engine::Font* font() const { return font_.get(); }

  bool gui_input(engine::InputEvent& event) override;
  void draw(engine::Canvas& canvas) override;

 private:
  engine::TextureButton& item_button(engine::Control& layer, std::string_view id, engine::Vec2 offset);
  void make_tabs();
  void make_accept();
  // Takes a layer's buttons off the dialog; they live until the next retirement, since one of
  // them may be running the press that retired it.
  void retire(engine::Control& layer);
  void draw_texts(engine::Canvas& canvas) const;
  void draw_text(engine::Canvas& canvas, const engine::Font& font, std::string_view text, engine::Vec2 top_left,
                 engine::Color color) const;

  Options& options_;
  ItemArtService& art_;
  std::unique_ptr<engine::Font> font_;
  int64_t tab_ = 0;
  std::string hovered_;
  std::array<engine::TextureButton*, 2> tab_buttons_{};
  engine::TextureButton* accept_button_ = nullptr;
  engine::Control* grid_layer_ = nullptr;
  engine::Control* equipped_layer_ = nullptr;
  engine::Control* text_layer_ = nullptr;
  std::vector<engine::TextureButton*> grid_buttons_;
  std::vector<engine::TextureButton*> equipped_buttons_;
  std::vector<std::unique_ptr<engine::Node>> retired_;
  bool drag_window_ = false;
  engine::Vec2 drag_start_;
};
