#pragma once

// The scene facility in one include: nodes, the tree, the canvas they draw on, retained lists.
#include "engine/platform/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"
