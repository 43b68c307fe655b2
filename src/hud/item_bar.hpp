#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "hud/item_bar_service.hpp"

namespace engine {
class TextureButton;
class TextureRect;
}  // namespace engine
class ItemArtService;
struct ItemSlot;

// The player's battle items as picture buttons in the HUD header. Clicks, F1 to F6 and touch
// presses use an item on the player's own aiming time, one a turn; a press at any other time
// queues the item for the start of the player's next turn. While the eclipse locks items a
// lock picture covers the bar and the queue is dropped. Built anew at every match start.
class ItemBar final : public ItemBarService {
 public:
  static constexpr engine::Vec2 BAR_OFFSET{501.0f, 2.0f};  // native: the bar's left end
  static constexpr engine::Vec2 STATUS_OFFSET{500.0f, 1.0f};  // native: the lock picture
  static constexpr engine::Vec2 STATUS_SIZE{217.0f, 38.0f};
  static constexpr float SLOT_ADVANCE = 36.0f;  // native units per item slot
  static constexpr float BUTTON_HEIGHT = 31.0f;  // native
  static constexpr const char* TOOLTIP = "%s · atraso %d (F%d)";
  static constexpr const char* IGNORANCE_TOOLTIP = "Ignorância: itens travados";
  static constexpr const char* ECLIPSE_TOOLTIP = "Eclipse: itens travados";

  explicit ItemBar(ItemArtService& art) : art_(art) {}

  void build(Game& host, engine::Node& parent) override;
  void sync(Game& host) override;
  void on_turn(Game& host, int64_t actor) override;
  void key(Game& host, int64_t position) override;
  void press(Game& host, int64_t slot) override;
  bool blocked(const Game& host) const override;

  // The player's slots whose item is not used, in order.
  std::vector<int64_t> visible_slots(const Game& host) const;
  // Shows the unused items from the bar's left end, closing up the used ones.
  void layout(const Game& host);

  // Native width of a button: 71 for a two-slot item, else 35.
  static float button_width(std::string_view id);

  const std::vector<engine::TextureButton*>& buttons() const { return buttons_; }
  engine::TextureRect* lock_rect() const { return lock_rect_; }
  int64_t queued() const { return queued_; }
  int64_t removal() const { return removal_; }
  bool disabled_until_turn() const { return disabled_until_turn_; }

 private:
  static const std::vector<ItemSlot>& player_items(const Game& host);
  void make_button(Game& host, engine::Node& parent, int64_t slot, std::string_view id);
  void make_lock(engine::Node& parent);
  void restyle(const Game& host);

  ItemArtService& art_;
  std::vector<engine::TextureButton*> buttons_;
  engine::TextureRect* lock_rect_ = nullptr;
  int64_t queued_ = -1;
  int64_t removal_ = -1;
  bool disabled_until_turn_ = false;
};
