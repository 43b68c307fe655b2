#pragma once

// The pictures of the avatar shop's frames, drawn at their native sizes in the front screens'
// blue steel: flat panels with crisp one-pixel rims, recessed wells where text and digits sit,
// and buttons in five faces (normal, hover, pressed, disabled, active).
#include <string>

#include "engine/core/image.hpp"

namespace forge::shop_art {

inline constexpr int CARD_W = 160, CARD_H = 156;
inline constexpr int ICON_W = 17, ICON_H = 14;

// The 800 x 600 background: header, card bay with its page track, category bar.
engine::Image background();
// The right-hand panel: preview stage, attribute grid, owned count and the owned list well.
engine::Image side_panel();
// The bar behind the selected owned row.
engine::Image selection_bar();
engine::Image card(bool selected);
// 2 male, 3 female, 4 cash, 5 gold, 6 no gold price, 7 no cash price.
engine::Image card_mark(int frame);
// 0..6 category icons, 7 the worn mark, 8..23 attribute icons (even raised, odd lowered).
engine::Image icon(int frame);
// 0 the plain panel, 1 the purchase panel.
engine::Image window_back(int frame);
// Digit families: 0 large, 40 small, 50 cash, 60 gold; a comma for 279 (cash) and 280 (gold).
engine::Image digit(int family, int value);
engine::Image comma(bool gold);
// One face (0 normal .. 4 active) of the button of an entry.
engine::Image button(const std::string& entry, int face);

}  // namespace forge::shop_art
