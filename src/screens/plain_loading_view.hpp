#pragma once

#include "screens/loading_view_service.hpp"

// Until the loading view exists: an empty widget that shows no preview.
class PlainLoadingView final : public LoadingViewService {
 public:
  bool configure(const MapDefinition&) override { return false; }
  void show_marks(double, const std::vector<engine::Vec2>&, const std::vector<std::string>&) override {}
};
