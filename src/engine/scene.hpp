#pragma once

// The scene facility in one include: nodes, the tree, the canvas they draw on, retained lists.
#include "engine/canvas.hpp"
#include "engine/draw_list.hpp"
#include "engine/input_event.hpp"
#include "engine/node.hpp"
#include "engine/scene_tree.hpp"
#include "engine/texture.hpp"
