/*
 * Runs the frame loop: events are turned into canvas input and offered to the nodes, then nodes
 * are processed, drawn into one command buffer and rendered, and deferred calls and frees close
 * the frame. Passes that call into input, process or notice first collect instance ids and look
 * each one up just before its call, so a callback may free or detach nodes while the pass runs.
 * Drawing walks the nodes directly, carrying transform, tint and clip down from parent to child.
 */
#include "engine/scene/scene_tree.hpp"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {
namespace {

// Children in drawing order: ascending z, ties in child order.
std::vector<Node*> drawing_order(const Node& node) {
  std::vector<Node*> out;
  out.reserve(node.children().size());
  for (const auto& c : node.children()) {
    out.push_back(c.get());
  }
  // Stability keeps ties in child order: A, B, C with z 0, 2, 0 draw as A, C, B.
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->z_index() < b->z_index(); });
  return out;
}

// Topmost first: the reverse of drawing order, a node after its own children.
void collect_input_order(const Node& node, std::vector<uint64_t>& out) {
  // Children A, B, C with z 0, 2, 0 are asked as B, C, A, then the node itself. Visibility is not
  // looked at, so hidden nodes are offered input too.
  const std::vector<Node*> kids = drawing_order(node);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    collect_input_order(**it, out);
  }
  out.push_back(node.instance_id());
}

void collect_tree_order(const Node& node, std::vector<uint64_t>& out) {
  out.push_back(node.instance_id());
  for (const auto& c : node.children()) {
    collect_tree_order(*c, out);
  }
}

// The shortest time run lets a frame take; longer frames get no delay.
constexpr double MAX_FRAME_SECONDS = 1.0 / 60.0;

}  // namespace

SceneTree::SceneTree(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
  input_.set_mapping(renderer_->window_size(), renderer_->placement());
  set_root(std::make_unique<Node>());
}

SceneTree::~SceneTree() {
  if (root_ != nullptr) {
    // The nodes leave while the renderer, input and queues still exist, so exit_tree can use them.
    root_->leave();
    root_.reset();
  }
}

Node& SceneTree::set_root(std::unique_ptr<Node> root) {
  if (root_ != nullptr) {
    // The assignment below destroys the old root, so its exit_tree callbacks have to run first.
    root_->leave();
  }
  root_ = std::move(root);
  root_->name = root_->name.empty() ? "root" : root_->name;
  root_->enter(this);
  root_->run_ready();
  return *root_;
}

void SceneTree::set_content_scaling(const ContentScaling& scaling) {
  // Setting the same scaling again sends no notice.
  if (scaling == renderer_->content_scaling()) {
    return;
  }
  renderer_->set_content_scaling(scaling);
  input_.set_mapping(renderer_->window_size(), renderer_->placement());
  notify_all(Notice::size_changed);
}

bool SceneTree::step(double dt) {
  poll_events();
  // The queue is emptied before dispatching, so an event pushed by a handler waits for the next
  // frame instead of extending this loop.
  std::vector<InputEvent> pushed = std::move(pushed_);
  pushed_.clear();
  for (InputEvent& e : pushed) {
    input_.note(e);
    dispatch(e);
  }
  run_process(dt);
  frame_buffer_.clear();
  Canvas canvas(frame_buffer_, text_cache_);
  draw_node(*root_, {}, WHITE, std::nullopt, canvas);
  renderer_->render(frame_buffer_, clear_color_);
  // Frees and deferred calls come after rendering, so a node queued for freeing during process is
  // still drawn this once.
  end_frame();
  ++frame_;
  return !quitting_;
}

int SceneTree::run() {
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quitting_) {
    const uint64_t now = SDL_GetPerformanceCounter();
    // Measured from frame start to frame start, so the delay below counts towards the next frame's
    // dt.
    const double dt = static_cast<double>(now - last) / freq;
    last = now;
    step(dt);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < MAX_FRAME_SECONDS) {
      // Renderers without vsync would otherwise spin; this holds them near 60 frames a second.
      SDL_Delay(static_cast<Uint32>((MAX_FRAME_SECONDS - spent) * 1000.0));
    }
  }
  return exit_code_;
}

void SceneTree::quit(int exit_code) {
  exit_code_ = exit_code;
  quitting_ = true;
}

void SceneTree::call_deferred(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

void SceneTree::queue_free(Node& node) { frees_.push_back(node.instance_id()); }

void SceneTree::push_input(InputEvent event) { pushed_.push_back(std::move(event)); }

void SceneTree::notify_all(Notice notice) {
  // A node added by a callback during this pass is not in the list and misses this notice.
  std::vector<uint64_t> order;
  collect_tree_order(*root_, order);
  for (uint64_t id : order) {
    if (Node* n = Node::from_instance_id(id)) {
      n->notice(notice);
    }
  }
}

int SceneTree::add_event_listener(EventListener listener) {
  const int handle = next_listener_++;
  listeners_.emplace_back(handle, std::move(listener));
  return handle;
}

void SceneTree::remove_event_listener(int handle) {
  std::erase_if(listeners_, [handle](const auto& e) { return e.first == handle; });
}

void SceneTree::poll_events() {
  // Without a window the SDL queue is left untouched; input then comes only from push_input.
  if (!renderer_->has_window()) {
    return;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    handle_sdl(event);
  }
}

void SceneTree::handle_sdl(const SDL_Event& event) {
  for (size_t i = 0; i < listeners_.size(); ++i) {
    listeners_[i].second(event);
  }
  // Touches canceled by losing focus or going to the background are dispatched after the switch,
  // so nodes hear the notice before the cancel events.
  std::vector<InputEvent> canceled;
  switch (event.type) {
    case SDL_QUIT:
      // The notice goes out before the flag is tested, so a node can turn auto accept off while
      // handling it and keep the program running.
      notify_all(Notice::close_request);
      if (auto_accept_quit_) {
        quit(0);
      }
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The mapping is renewed first, so nodes reacting to the notice already work with the new
        // window size.
        input_.set_mapping(renderer_->window_size(), renderer_->placement());
        notify_all(Notice::size_changed);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        notify_all(Notice::focus_in);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input_.release_all();
        canceled = input_.cancel_touches();
        notify_all(Notice::focus_out);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      input_.release_all();
      canceled = input_.cancel_touches();
      notify_all(Notice::paused);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      notify_all(Notice::resumed);
      break;
    default:
      for (InputEvent& e : input_.translate(event)) {
        dispatch(e);
      }
      return;
  }
  for (InputEvent& e : canceled) {
    dispatch(e);
  }
}

void SceneTree::dispatch(InputEvent& event) {
  root_->preview_input(event);
  if (event.handled) {
    return;
  }
  std::vector<uint64_t> order;
  collect_input_order(*root_, order);
  for (uint64_t id : order) {
    Node* n = Node::from_instance_id(id);
    // Null means freed since the order was taken; a different tree means detached but still alive.
    if (n == nullptr || n->tree() != this) {
      continue;
    }
    n->input(event);
    if (event.handled) {
      return;
    }
  }
  // Reached only when neither the preview nor any node handled the event.
  if (event.type == InputType::back && quit_on_go_back_) {
    quit(0);
  }
}

void SceneTree::run_process(double dt) {
  std::vector<uint64_t> order;
  collect_tree_order(*root_, order);
  for (uint64_t id : order) {
    Node* n = Node::from_instance_id(id);
    if (n != nullptr && n->tree() == this) {
      n->process(dt);
    }
  }
}

void SceneTree::draw_node(Node& node, const Transform2D& parent, Color tint, const std::optional<Rect2>& clip,
                          Canvas& canvas) {
  // Hiding a node drops its whole subtree from the frame, its lists included.
  if (!node.visible()) {
    return;
  }
  const Transform2D global = parent * node.transform();
  const Color modulate = tint * node.modulate();
  std::optional<Rect2> own_clip = clip;
  if (node.clip_rect()) {
    const Rect2 r = global.xform_bounds(*node.clip_rect());
    // A clip can only narrow on the way down: a child's rectangle is cut to the one it inherits.
    own_clip = clip ? clip_intersection(r, *clip) : r;
  }
  canvas.begin_node(node, global, modulate, own_clip);
  node.draw(canvas);
  append_lists(node, global, modulate, own_clip);
  for (Node* child : drawing_order(node)) {
    draw_node(*child, global, modulate, own_clip, canvas);
  }
}

void SceneTree::append_lists(const Node& node, const Transform2D& global, Color tint,
                             const std::optional<Rect2>& clip) {
  if (node.draw_lists().empty()) {
    return;
  }
  // A copy is sorted, so the node keeps its lists in the order they were hung; that order decides
  // between equal draw indices.
  std::vector<const DrawList*> lists(node.draw_lists().begin(), node.draw_lists().end());
  std::stable_sort(lists.begin(), lists.end(),
                   [](const DrawList* a, const DrawList* b) { return a->draw_index() < b->draw_index(); });
  for (const DrawList* list : lists) {
    frame_buffer_.append(list->content(), [&](DrawCommand& cmd) {
      // The list's commands are in the node's space; this places them on the canvas with the
      // node's transform, tint and clip.
      cmd.transform = global * cmd.transform;
      cmd.color = cmd.color * tint;
      cmd.blend = list->blend();
      cmd.draw_index = list->draw_index();
      cmd.list = list->id();
      cmd.node = node.instance_id();
      cmd.clipped = clip.has_value();
      cmd.clip = clip.value_or(Rect2{});
    });
  }
}

void SceneTree::end_frame() {
  // Deferred calls may defer more; those run in this same pass, up to a bound against loops.
  for (int round = 0; round < 16 && !deferred_.empty(); ++round) {
    // The batch is moved out, so calls deferred while it runs form the next round. One that defers
    // itself every time runs 16 times, then waits for the next frame.
    std::vector<std::function<void()>> calls = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : calls) {
      fn();
    }
  }
  // Taken after the deferred calls, so a free they queue is done in this pass; one queued while
  // these nodes are destroyed waits a frame.
  std::vector<uint64_t> frees = std::move(frees_);
  frees_.clear();
  for (uint64_t id : frees) {
    Node* n = Node::from_instance_id(id);
    // An id queued twice, or one destroyed along with its parent, finds nothing the second time. A
    // detached node is skipped but keeps its flag, and is queued again when it enters a tree.
    if (n == nullptr || n->tree() != this) {
      continue;
    }
    // The root has no parent to remove it from. An empty node takes its place, so the next frame
    // still has a root to walk.
    if (n == root_.get()) {
      set_root(std::make_unique<Node>());
    } else if (n->parent() != nullptr) {
      n->parent()->remove_child(*n);  // the returned owner goes out of scope: destroyed here
    }
  }
  text_cache_.end_frame();
}

}  // namespace engine
