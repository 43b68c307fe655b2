#pragma once

#include <cstdint>
#include <string>

#include "hud/match_overlay_service.hpp"

namespace engine {
class Control;
class Panel;
}  // namespace engine
class OptionsPopup;
class SelectItemPopup;
class SettingsPanel;

// The one modal layer over the current screen's root panel: help card, battle options (also the
// pause menu), item picker, result window and lobby settings. Opening a kind replaces the open
// layer; an open options or settings panel first puts its snapshot back.
class MatchOverlay final : public MatchOverlayService {
 public:
  // Above every widget of the root panel.
  static constexpr int LAYER_DRAW_ORDER = 100;

  // The pending training choices of the lobby settings.
  struct SettingsDraft {
    int64_t difficulty = 1;
    std::string weather = "original";
  };

  void attach(engine::Control& root, Options* options) override;
  std::string kind() const override { return kind_; }
  bool is_open() const override { return layer() != nullptr; }
  void close() override;
  void show_help(Game& host) override;
  void show_settings(Game& host) override;
  void show_options(Game& host) override;
  void show_pause(Game& host) override { show_options(host); }
  void show_result(Game& host) override;
  OptionsPopupService* options_popup() override;
  // The item picker; only over the training room.
  void show_items(Game& host);
  void accept_settings(Game& host);

  // Replaces the open layer by an empty one of `kind` and announces it.
  engine::Control& open(std::string kind);
  // A shaded layer of `kind` with the help card's panel on it; returns the card.
  engine::Panel& make(Game& host, std::string kind);

  // The open layer, null for none.
  engine::Control* layer() const;
  OptionsPopup* battle_options() const { return options_popup_; }
  SettingsPanel* settings_panel() const { return settings_popup_; }
  SelectItemPopup* items_popup() const { return items_popup_; }
  const SettingsDraft& settings_draft() const { return settings_draft_; }

 private:
  // Steps shared by open and close: the open panel restores, the layer leaves.
  void drop_layer();
  engine::Control& shade(engine::Control& layer, Game& host, float red, float green, float blue, float alpha);

  engine::Control* root_ = nullptr;
  Options* options_ = nullptr;
  std::string kind_;
  uint64_t layer_id_ = 0;
  OptionsPopup* options_popup_ = nullptr;
  SelectItemPopup* items_popup_ = nullptr;
  SettingsPanel* settings_popup_ = nullptr;
  SettingsDraft settings_draft_;
};
