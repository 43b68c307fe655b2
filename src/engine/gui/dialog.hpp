#pragma once

#include <functional>
#include <string>

#include "engine/gui/panel.hpp"

namespace engine {

class Button;
class Label;
class RichText;

// A modal message box: a title, a read-only text that wraps and scrolls, a confirm button and
// an optional cancel button. While open it takes the pointer alone (nothing under it can be
// clicked); Enter confirms and Escape cancels. Confirm and cancel close it first, then call
// `on_confirmed` or `on_canceled`. Its texts are translated like any control's.
class Dialog : public Panel {
 public:
  static constexpr float PADDING = 10.0f;
  static constexpr float GAP = 10.0f;
  static constexpr float TITLE_HEIGHT = 34.0f;
  static constexpr Vec2 BUTTON_SIZE{140.0f, 40.0f};

  Dialog();

  std::function<void()> on_confirmed;
  std::function<void()> on_canceled;

  void set_title(std::string title);
  void set_text(std::string text);
  void set_ok_text(std::string text);
  // Adds the cancel button (once) with this caption.
  void add_cancel_button(std::string text);
  Label& title_label() const { return *title_; }
  RichText& text_view() const { return *body_; }
  Button& ok_button() const { return *ok_; }
  Button* cancel_button() const { return cancel_; }

  // The text view is never smaller than this; the dialog grows around it.
  void set_text_minimum_size(Vec2 size) { text_minimum_ = size; }
  // Shows the dialog at least `min_size` large (and large enough for the text view's minimum),
  // centred on the canvas, and makes it modal.
  void popup_centered(Vec2 min_size = {});
  void hide();
  bool is_open() const { return open_; }
  void confirm();
  void cancel();

  void input(InputEvent& event) override;
  void exit_tree() override;

 protected:
  void resized() override;

 private:
  void layout();
  // Space the title, the buttons and the padding take around the text view.
  Vec2 chrome() const;

  Label* title_ = nullptr;
  RichText* body_ = nullptr;
  Button* ok_ = nullptr;
  Button* cancel_ = nullptr;
  bool open_ = false;
  Vec2 text_minimum_;
};

}  // namespace engine
