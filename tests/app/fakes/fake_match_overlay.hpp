/*
 * Models the overlay layer with one string of state: an empty kind means closed, any other value
 * names what is open. The show calls go through open, which sets the kind before on_opened runs,
 * and close clears it before on_closed runs, so a callback that asks the overlay sees the new
 * state.
 */
#pragma once

#include <string>

#include "app/fakes/call_log.hpp"
#include "hud/match_overlay_service.hpp"
#include "hud/options_popup_service.hpp"

// An overlay layer that opens what a test asks for and sends the notices.
class FakeMatchOverlay final : public MatchOverlayService, public OptionsPopupService {
 public:
  explicit FakeMatchOverlay(CallLog& log) : log_(log) {}

  void attach(engine::Control&, Options*) override {
    log_.add("overlay.attach");
    // Attaching resets to closed without running on_closed.
    kind_.clear();
  }
  std::string kind() const override { return kind_; }
  bool is_open() const override { return !kind_.empty(); }
  void close() override {
    log_.add("overlay.close");
    kind_.clear();
    if (on_closed) on_closed();
  }
  void show_help(Game&) override {
    log_.add("overlay.show_help");
    open("help");
  }
  void show_settings(Game&) override { open("settings"); }
  void show_options(Game&) override {
    log_.add("overlay.show_options");
    open("options");
  }
  void show_pause(Game&) override {
    log_.add("overlay.show_pause");
    // Pause opens the same kind as options, so options_popup answers after either call.
    open("options");
  }
  OptionsPopupService* options_popup() override { return kind_ == "options" ? this : nullptr; }
  void commit() override { log_.add("overlay.commit"); }
  void show_result(Game&) override {
    log_.add("overlay.show_result");
    open("result");
  }

  void open(const std::string& kind) {
    kind_ = kind;
    if (on_opened) on_opened(kind);
  }

 private:
  CallLog& log_;
  std::string kind_;
};
