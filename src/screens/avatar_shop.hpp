#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/base_button.hpp"
#include "engine/gui/control.hpp"
#include "engine/render/color.hpp"
#include "engine/render/renderer.hpp"
#include "screens/avatar_art.hpp"
#include "screens/avatar_shop_model.hpp"
#include "screens/avatar_shop_service.hpp"
#include "screens/classic_shop_art.hpp"

namespace engine {
class Button;
class Label;
class ScrollContainer;
class Texture;
class TextureButton;
class TextureRect;
}  // namespace engine

// The avatar shop: the native 800 x 600 shop layout (cards in pages of nine, the owned list,
// the header, the animated preview and its attribute grid) drawn from the shop frame catalog,
// scaled into the window on a dark backdrop, with two plain side controls and a status line
// beside it. Works in window pixels: content scaling is off while it is in the tree.
class AvatarShop final : public AvatarShopService {
 public:
  static constexpr engine::Vec2 CANVAS{800.0f, 600.0f};
  static constexpr engine::Vec2 CARD_ORIGIN{21.0f, 69.0f};
  static constexpr engine::Vec2 CARD_STEP{163.0f, 161.0f};
  static constexpr engine::Vec2 CARD_SIZE{160.0f, 156.0f};
  static constexpr engine::Vec2 PORTRAIT_ANCHOR{52.0f, 62.0f};
  static constexpr engine::Vec2 ROW_ORIGIN{571.0f, 109.0f};
  static constexpr engine::Vec2 ROW_SIZE{176.0f, 17.0f};
  static constexpr int ROWS_VISIBLE = 14;
  static constexpr engine::Color HEADER_TEXT{208 / 255.0f, 236 / 255.0f, 245 / 255.0f, 1.0f};
  static constexpr engine::Color GOLD_TEXT{86 / 255.0f, 175 / 255.0f, 190 / 255.0f, 1.0f};
  static constexpr engine::Color CASH_TEXT{172 / 255.0f, 196 / 255.0f, 150 / 255.0f, 1.0f};
  static constexpr engine::Color ROW_TEXT{180 / 255.0f, 241 / 255.0f, 255 / 255.0f, 1.0f};
  static constexpr engine::Color LETTERBOX{0x0b / 255.0f, 0x16 / 255.0f, 0x22 / 255.0f, 1.0f};
  static constexpr engine::Color STATUS_TEXT{1.0f, 0xe9 / 255.0f, 0x99 / 255.0f, 1.0f};
  // Attribute index and the first frame of its "store_icon" pair, in display order.
  struct StatDisplay {
    int64_t index;
    int64_t frame;
    const char* name;
  };
  static constexpr std::array<StatDisplay, 8> STAT_DISPLAY{{{4, 8, "Atraso do tiro"},
                                                             {7, 10, "Gold"},
                                                             {0, 12, "Ataque"},
                                                             {2, 14, "Defesa"},
                                                             {1, 16, "Vida"},
                                                             {5, 18, "Atraso do item"},
                                                             {6, 20, "Cratera"},
                                                             {3, 22, "Regeneração"}}};
  static constexpr int64_t SHOT_DELAY = 4;
  static constexpr int64_t COUNT_MAX = 999;

  // An attribute icon frame and the magnitude shown beside it.
  struct StatEntry {
    int64_t frame;
    int64_t magnitude;
    bool operator==(const StatEntry&) const = default;
  };

  // Draws the canvas background through the shop's `paint`.
  class Paint final : public engine::Control {
   public:
    explicit Paint(AvatarShop& shop);
    void draw(engine::Canvas& canvas) override;

   private:
    AvatarShop& shop_;
  };
  // Draws through the function it is given.
  class Drawer final : public engine::Control {
   public:
    explicit Drawer(std::function<void(engine::Canvas&)> paint);
    void draw(engine::Canvas& canvas) override;

   private:
    std::function<void(engine::Canvas&)> paint_;
  };
  // One card of the page, drawn by `paint_card`.
  class CardButton final : public engine::BaseButton {
   public:
    CardButton(AvatarShop& shop, const AvatarItem& piece, bool is_selected);
    void draw(engine::Canvas& canvas) override;
    const AvatarItem& item;
    const bool selected;

   private:
    AvatarShop& shop_;
  };
  // One row of the owned list, drawn by `paint_row`.
  class RowButton final : public engine::BaseButton {
   public:
    RowButton(AvatarShop& shop, const AvatarItem& piece);
    void draw(engine::Canvas& canvas) override;
    const AvatarItem& item;

   private:
    AvatarShop& shop_;
  };
  // A text in the catalog's bitmap font at the widget's top-left.
  class ClassicText final : public engine::Control {
   public:
    ClassicText(ClassicShopArt& art, std::string text, engine::Color color = engine::WHITE);
    void draw(engine::Canvas& canvas) override;
    std::string text;
    engine::Color color;

   private:
    ClassicShopArt& art_;
  };

  AvatarShop();
  ~AvatarShop() override;

  void setup(Game& host, AvatarShopModel shop_model) override;
  // The purchase and attribute dialogs do not exist yet, so neither is ever open.
  bool close_buy() override { return false; }
  bool close_attributes() override { return false; }

  void refresh(int64_t category, int64_t page);
  void paint(engine::Canvas& view);
  void paint_header(engine::Canvas& view);
  void paint_card(engine::Canvas& view, const CardButton& card);
  void paint_row(engine::Canvas& view, const RowButton& row);
  void draw_prices(engine::Canvas& view, const AvatarItem& item, engine::Vec2 origin);
  static StatEntry stat_icon(int64_t index, int64_t base, int64_t value);
  static std::vector<StatEntry> stat_entries(const AvatarItem& item);
  static std::string category_icon(int64_t category, int64_t gender);
  std::string bonus_description(const AvatarItem& item) const;
  static std::string format_number(int64_t value);
  std::shared_ptr<const engine::Texture> portrait_for(const AvatarItem& item);
  void portrait_rect(engine::Control& card, const AvatarItem& item, engine::Vec2 anchor);
  engine::TextureButton& frame_button(std::string_view entry, engine::Vec2 at, std::function<void()> action);
  void paint_button(engine::TextureButton& node, std::string_view entry, bool active);
  void update_inventory();
  int64_t inventory_count() const;

  // Window fitting and the side controls.
  void build_side_controls();
  engine::Button& side_button(std::string text, std::function<void()> action);
  void fit_viewport();
  void update_gender_caption();

  void process(double dt) override;
  void input(engine::InputEvent& event) override;
  void notice(engine::Notice notice) override;
  void exit_tree() override;

  AvatarShopModel* model() { return model_ ? &*model_ : nullptr; }
  ClassicShopArt& art() { return art_; }
  engine::Control* content() const { return content_; }
  engine::Control* cards() const { return cards_; }
  engine::Label* status_label() const { return status_label_; }
  engine::Button* gender_button() const { return gender_button_; }
  engine::Button* attributes_button() const { return attributes_button_; }
  engine::Button* android_tools() const { return android_tools_; }
  engine::Label* empty_label() const { return empty_label_; }
  engine::ScrollContainer* inventory_scroll() const { return inventory_scroll_; }
  engine::TextureButton* button(std::string_view entry) const;
  // The fitted canvas scale and the font size of the side controls.
  float factor() const { return factor_; }
  double elapsed() const { return elapsed_; }

 private:
  void build_frame_buttons();
  void build_inventory();
  void take_over_window();
  void give_back_window();
  void show(int64_t category, int64_t page);
  void make_card(int64_t index, const AvatarItem& item);
  void press_card(const AvatarItem& item);
  void scroll_inventory(float delta);
  void right_text(engine::Canvas& view, std::string_view text, float right, float minimum, float y,
                  engine::Color color);
  const AvatarItem* worn(int64_t category) const;
  void place_side(engine::Control& node, engine::Vec2 at, engine::Vec2 size, int font_size);
  void fit_android(engine::Rect2 safe, engine::Rect2 strip, bool device);

  Game* host_ = nullptr;
  std::optional<AvatarShopModel> model_;
  ClassicShopArt art_;
  AvatarArt avatar_art_;
  engine::Control* backdrop_ = nullptr;
  engine::Control* content_ = nullptr;
  Paint* painter_ = nullptr;
  engine::Control* cards_ = nullptr;
  std::map<std::string, engine::TextureButton*, std::less<>> buttons_;
  std::array<engine::TextureButton*, 4> category_buttons_{};
  engine::ScrollContainer* inventory_scroll_ = nullptr;
  engine::Control* inventory_rows_ = nullptr;
  engine::Label* empty_label_ = nullptr;
  engine::Label* status_label_ = nullptr;
  engine::Button* gender_button_ = nullptr;
  engine::Button* attributes_button_ = nullptr;
  engine::Button* android_tools_ = nullptr;
  bool android_tools_open_ = false;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> portrait_cache_;
  std::optional<engine::ContentScaling> window_scale_state_;
  bool following_size_ = false;
  int64_t rows_ = 0;
  double elapsed_ = 0.0;
  float factor_ = 1.0f;
  bool use_hd_ = true;
};
