/*
 * Builds a card centred on the 1280 by 800 canvas whose OK button only calls on_accepted, if set;
 * the card does not close itself.
 */
#include "hud/plain_select_item_popup.hpp"

#include <utility>

#include "app/ui.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/style_box_flat.hpp"

// Options and art service are kept, not copied, so both must outlive the popup.
PlainSelectItemPopup::PlainSelectItemPopup(Ui& ui, Options& options, ItemArtService* art, std::string title)
    : options_(options), art_(art) {
  name = "ItemPicker";
  set_position((engine::Vec2{1280.0f, 800.0f} - SIZE) * 0.5f);
  set_size(SIZE);
  add_theme_style_override("panel", ui.box(Ui::INK, 14.0f, Ui::STEEL, 2.0f));
  engine::Label& heading = ui.label(*this, std::move(title), {28.0f, 24.0f}, {SIZE.x - 56.0f, 40.0f}, 26, Ui::AMBER, true);
  heading.set_auto_translate(false);
  ui.button(*this, "OK", {(SIZE.x - 160.0f) / 2.0f, SIZE.y - 76.0f}, {160.0f, 48.0f}, [this] {
    if (on_accepted) on_accepted();
  }, true);
}
