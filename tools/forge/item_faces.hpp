#pragma once

// The items' faces: one routine draws every item's emblem on the tile of its colour group, at
// any size, so the training room's catalog and loadout and the battle's item squares show the
// same pictures.
#include <string_view>

#include <cairo.h>

namespace forge::item_faces {

// Item `id` filling the box (0, 0, w, h) of the current space; `disabled` drains its colour.
// An unknown id gives an empty tile.
void paint(cairo_t* cr, std::string_view id, double w, double h, bool disabled);

}  // namespace forge::item_faces
