#pragma once

// The battle options panel as the main node sees it while it is open.
class OptionsPopupService {
 public:
  virtual ~OptionsPopupService() = default;

  // Keeps the edited options: closing the panel afterwards restores nothing.
  virtual void commit() = 0;
};
