#pragma once

#include <memory>

#include "platform/Window.h"

namespace platform {

// Implemented by the app: builds the main storyboard's window with its
// navigation stack and first screen. The platform calls it once at start.
class MainInterface {
 public:
  virtual ~MainInterface() = default;
  virtual std::unique_ptr<Window> instantiateInitialWindow() = 0;
};

}  // namespace platform
