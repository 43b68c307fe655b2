#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/node.hpp"

// Until the sound node exists: keeps the music request and the two gains the main node sets,
// and plays nothing.
class SoundStandIn final : public engine::Node {
 public:
  void request_music(std::string_view track) { music_request_ = std::string(track); }
  const std::string& music_request() const { return music_request_; }
  // Linear gains, clamped to 0..1.
  void set_volume(double gain);
  void set_music_volume(double gain);
  double volume() const { return volume_; }
  double music_volume() const { return music_volume_; }

  bool muted = false;

 private:
  std::string music_request_;
  double volume_ = 1.0;
  double music_volume_ = 0.5;
};
