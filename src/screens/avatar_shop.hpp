#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
  // The try button's three states, shown as its tooltip.
  static constexpr std::string_view TRY_ON = "Experimentar";
  static constexpr std::string_view WEAR = "Vestir";
  static constexpr std::string_view WORN = "Vestido";
  // One row of the attribute dialog, in attribute index order: its label and icon frame.
  struct AttributeRow {
    const char* label;
    int64_t icon;
  };
  static constexpr std::array<AttributeRow, 8> ATTRIBUTE_ROWS{{{"Ataque", 13},
                                                               {"Vida", 17},
                                                               {"Defesa", 15},
                                                               {"Regen.", 23},
                                                               {"Atraso tiro", 9},
                                                               {"Atraso item", 19},
                                                               {"Cratera", 21},
                                                               {"Gold %", 11}}};
  static constexpr engine::Vec2 ATTRIBUTE_BOX{360.0f, 245.0f};
  static constexpr float PURCHASE_SHADE = 0.5f;
  static constexpr float ATTRIBUTE_SHADE = 0.65f;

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
  // Each closes its dialog when it is open and answers whether it was.
  bool close_buy() override;
  bool close_attributes() override;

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
  // The portrait placed under `parent`, or null when the piece has none.
  engine::TextureRect* portrait_rect(engine::Control& parent, const AvatarItem& item, engine::Vec2 anchor);
  engine::TextureButton& frame_button(std::string_view entry, engine::Vec2 at, std::function<void()> action);
  void paint_button(engine::TextureButton& node, std::string_view entry, bool active);
  void update_inventory();
  int64_t inventory_count() const;

  // Window fitting and the side controls.
  void build_side_controls();
  engine::Button& side_button(std::string text, std::function<void()> action);
  void fit_viewport();
  void update_gender_caption();

  // Try-on, purchase, wearing, gender and attributes: every change goes through the profile.
  void try_selected();
  bool can_buy(const AvatarItem& item) const;
  void open_buy();
  void paint_purchase(engine::Canvas& view, const AvatarItem& item);
  void equip_inventory(std::string_view key);
  void toggle_gender();
  void build_attributes();
  void open_attributes();
  void adjust(int64_t index, int64_t delta);
  void update_attributes();
  void save_attributes();
  // Disables every button under `node` outside `except_node`, remembering how each stood.
  void block_controls(engine::Node& node, const engine::Node* except_node = nullptr);
  void restore_controls();
  engine::Label& label(engine::Control& parent, std::string text, engine::Vec2 pos, engine::Vec2 area,
                       int font_size = 11);
  engine::Button& text_button(engine::Control& parent, std::string text, engine::Vec2 pos, engine::Vec2 area,
                              std::function<void()> action);
  void switch_tab(bool inventory);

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
  const std::string& try_state() const { return try_state_; }
  engine::Control* modal() const { return modal_; }
  const std::string& purchase_key() const { return purchase_key_; }
  engine::Control* attributes_panel() const { return attributes_panel_; }
  engine::Label* points_label() const { return points_label_; }
  engine::Label* attributes_feedback() const { return attributes_feedback_; }
  const std::array<engine::Label*, 8>& attribute_labels() const { return attribute_labels_; }
  const std::array<engine::Button*, 8>& add_buttons() const { return add_buttons_; }
  const std::array<engine::Button*, 8>& remove_buttons() const { return remove_buttons_; }
  // The fitted canvas scale and the font size of the side controls.
  float factor() const { return factor_; }
  double elapsed() const { return elapsed_; }

 private:
  // Hidden, nameless and freed at the end of the frame: a press handler may still be running
  // on it.
  static void retire(engine::Node& node);
  void build_frame_buttons();
  engine::TextureButton& image_button(engine::Control& parent, std::string_view entry, engine::Vec2 at,
                                      std::function<void()> action);
  void update_try_and_buy();
  void set_status(std::string_view message, std::string_view detail = {});
  void buy_with(const std::string& currency);
  void build_purchase_actions(engine::Control& panel, const AvatarItem& item);
  void build_attribute_row(engine::Control& box, size_t row);
  bool dialog_open() const;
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

  std::string try_state_{TRY_ON};
  engine::Control* modal_ = nullptr;
  std::string purchase_key_;
  // Weak handles: a button freed while blocked is skipped on restore.
  std::vector<std::pair<uint64_t, bool>> blocked_;
  engine::Control* attributes_panel_ = nullptr;
  engine::Control* attribute_box_ = nullptr;
  engine::Label* points_label_ = nullptr;
  engine::Label* attributes_feedback_ = nullptr;
  std::array<engine::Label*, 8> attribute_labels_{};
  std::array<engine::Button*, 8> add_buttons_{};
  std::array<engine::Button*, 8> remove_buttons_{};
};
