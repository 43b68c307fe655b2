#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "app/game.hpp"
#include "app/fakes/call_log.hpp"
#include "selfcheck/smoke_service.hpp"

// A self-check that accepts (or refuses) and, accepting, gives the host an isolated profile and
// options, as the real one does.
class FakeSmoke final : public SmokeService {
 public:
  FakeSmoke(CallLog& log, bool accept, std::filesystem::path profile_path)
      : log_(log), accept_(accept), profile_path_(std::move(profile_path)) {}

  bool prepare(Game& host) override {
    log_.add("smoke.prepare");
    if (!accept_) return false;
    host.profile = std::make_unique<Profile>(profile_path_);
    host.options = std::make_unique<Options>(Options::path_for(profile_path_));
    return true;
  }
  void ready() override { log_.add("smoke.ready"); }

 private:
  CallLog& log_;
  bool accept_;
  std::filesystem::path profile_path_;
};
