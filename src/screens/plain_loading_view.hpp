#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "screens/loading_view_service.hpp"

namespace engine {
class Label;
}

// Until the loading view exists: the map's preview, a mark and a name over each spawn (the
// first white, the second red) and a progress bar under the picture, centred on the room's stage.
class PlainLoadingView final : public LoadingViewService {
 public:
  static constexpr engine::Vec2 PREVIEW_SIZE{748.0f, 209.0f};
  static constexpr engine::Vec2 PLACE{130.0f, 16.0f};  // on the room's stage
  static constexpr float BAR_GAP = 8.0f;
  static constexpr float BAR_HEIGHT = 14.0f;

  PlainLoadingView();

  bool configure(const MapDefinition& map) override;
  void show_marks(double world_width, const std::vector<engine::Vec2>& spawns,
                  const std::vector<std::string>& names) override;
  void draw(engine::Canvas& canvas) override;

 private:
  std::unique_ptr<engine::Texture> preview_;
  std::vector<float> mark_x_;  // px on the preview
  std::vector<engine::Label*> names_;
};
