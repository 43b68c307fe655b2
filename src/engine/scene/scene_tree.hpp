#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/scene/node.hpp"

union SDL_Event;

namespace engine {

class Canvas;

// The main loop around a root node. One frame (`step`): window and input events (input to the
// topmost node first, until one marks it handled), process in tree order, draw, present, then
// deferred calls and the frees queued during the frame.
class SceneTree final {
 public:
  explicit SceneTree(std::unique_ptr<Renderer> renderer);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node& root() { return *root_; }
  // Replaces the root; the old one leaves the tree and is destroyed.
  Node& set_root(std::unique_ptr<Node> root);

  // One frame of `dt` seconds; false once quit has been asked for.
  bool step(double dt);
  // Frames at the display's pace until quit; returns the exit code.
  int run();
  void quit(int exit_code = 0);
  bool quitting() const { return quitting_; }
  int exit_code() const { return exit_code_; }
  // A close request from the window quits unless this is turned off (the node then decides).
  void set_auto_accept_quit(bool accept) { auto_accept_quit_ = accept; }
  // A back request that no node handles quits unless this is turned off.
  void set_quit_on_go_back(bool quit) { quit_on_go_back_ = quit; }

  void call_deferred(std::function<void()> fn);
  void queue_free(Node& node);
  // An event made by code (tests, touch controls), already in canvas coordinates; dispatched at
  // the start of the next frame.
  void push_input(InputEvent event);
  void notify_all(Notice notice);

  // Raw SDL events before the tree handles them (os notices, audio end-of-track events).
  using EventListener = std::function<void(const SDL_Event&)>;
  int add_event_listener(EventListener listener);
  void remove_event_listener(int handle);

  Input& input() { return input_; }
  Renderer& renderer() { return *renderer_; }
  const FrameStats& stats() const { return renderer_->stats(); }
  std::optional<Image> read_frame() const { return renderer_->read_frame(); }
  void set_clear_color(Color color) { clear_color_ = color; }
  // Switching scaling off or on changes the canvas size: nodes hear size_changed.
  void set_content_scaling(const ContentScaling& scaling);
  const ContentScaling& content_scaling() const { return renderer_->content_scaling(); }
  Vec2 canvas_size() const { return renderer_->canvas_size(); }
  // Canvas to window coordinates.
  Transform2D screen_transform() const { return renderer_->screen_transform(); }
  int64_t frame() const { return frame_; }

 private:
  void poll_events();
  void handle_sdl(const SDL_Event& event);
  void dispatch(InputEvent& event);
  void run_process(double dt);
  void draw_node(Node& node, const Transform2D& parent, Color tint, const std::optional<Rect2>& clip,
                 Canvas& canvas);
  void append_lists(const Node& node, const Transform2D& global, Color tint, const std::optional<Rect2>& clip);
  void end_frame();

  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Node> root_;
  Input input_;
  TextCache text_cache_;
  CommandBuffer frame_buffer_;
  std::vector<InputEvent> pushed_;
  std::vector<std::function<void()>> deferred_;
  std::vector<uint64_t> frees_;
  std::vector<std::pair<int, EventListener>> listeners_;
  int next_listener_ = 1;
  Color clear_color_ = BLACK;
  int64_t frame_ = 0;
  int exit_code_ = 0;
  bool quitting_ = false;
  bool auto_accept_quit_ = true;
  bool quit_on_go_back_ = true;
};

}  // namespace engine
