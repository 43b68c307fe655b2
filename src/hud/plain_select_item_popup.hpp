#pragma once

#include <functional>
#include <string>

#include "engine/gui/panel.hpp"

class ItemArtService;
class Options;
class Ui;

// The item picker until the classic one exists: a small card that keeps the options' item list
// as it is and reports acceptance from its OK button.
class PlainSelectItemPopup final : public engine::Panel {
 public:
  static constexpr engine::Vec2 SIZE{420.0f, 200.0f};

  // `title` is shown as given.
  PlainSelectItemPopup(Ui& ui, Options& options, ItemArtService* art, std::string title);

  Options& options() const { return options_; }
  ItemArtService* art() const { return art_; }

  std::function<void()> on_accepted;

 private:
  Options& options_;
  ItemArtService* art_;
};
