#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/vec2.hpp"
#include "hud/match_overlay_service.hpp"
#include "hud/options_popup_service.hpp"

namespace engine {
class Label;
class LineEdit;
class Slider;
}  // namespace engine
class Ui;

// The overlays until the classic ones exist: one card at a time over the root panel, on a
// backdrop that takes every pointer event. The help card, the battle options (volumes applied
// at once, restored on cancel), the result window and the lobby settings (nickname, language,
// volumes; saved through the host). Opening sends the opened notice, closing the closed one.
class PlainMatchOverlay final : public MatchOverlayService, private OptionsPopupService {
 public:
  // Above every widget of the root panel.
  static constexpr int LAYER_DRAW_ORDER = 100;

  void attach(engine::Control& root, Options* options) override;
  std::string kind() const override { return kind_; }
  bool is_open() const override { return !kind_.empty(); }
  void close() override;
  void show_help(Game& host) override;
  void show_settings(Game& host) override;
  void show_options(Game& host) override;
  void show_pause(Game& host) override { show_options(host); }
  void show_result(Game& host) override;
  OptionsPopupService* options_popup() override;

  // The open layer, null for none.
  engine::Control* layer() const;

 private:
  // What the options and settings panels may change, as it was when they opened.
  struct Snapshot {
    std::string language;
    int64_t sfx = 0;
    int64_t bgm = 0;
  };

  void commit() override { snapshot_.reset(); }
  // Drops the open layer without a notice and makes the card of a new one.
  engine::Control& open_card(Game& host, std::string kind, engine::Vec2 size);
  void announce();
  void drop_layer();
  void take_snapshot();
  void build_help(Game& host, engine::Control& card);
  void build_options(Game& host, engine::Control& card);
  void build_result(Game& host, engine::Control& card);
  void build_settings(Game& host, engine::Control& card);
  void volume_rows(Game& host, engine::Control& card, float top);
  void language_row(Game& host, engine::Control& card, float top);
  void accept_settings(Game& host);

  engine::Control* root_ = nullptr;
  Options* options_ = nullptr;
  Game* host_ = nullptr;
  uint64_t layer_id_ = 0;
  std::string kind_;
  std::optional<Snapshot> snapshot_;
  engine::LineEdit* nickname_field_ = nullptr;
  engine::Label* settings_error_ = nullptr;
};
