#pragma once

#include <string>

#include "hud/match_overlay_service.hpp"

// Until the overlay layer exists: no overlay ever opens, so neither notice is sent.
class PlainMatchOverlay final : public MatchOverlayService {
 public:
  void attach(engine::Control&, Options*) override {}
  std::string kind() const override { return ""; }
  bool is_open() const override { return false; }
  void close() override {}
  void show_help(Game&) override {}
  void show_settings(Game&) override {}
  void show_options(Game&) override {}
  void show_pause(Game&) override {}
  void show_result(Game&) override {}
};
