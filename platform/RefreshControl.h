#pragma once

#include <string>

#include "platform/Control.h"

namespace platform {

// Pull-to-refresh. Sends its value-changed action when the reader pulls.
class RefreshControl : public Control {
 public:
  // Plain text, no attributes.
  virtual void setAttributedTitle(std::string title) = 0;
  virtual void endRefreshing() = 0;
  virtual bool isRefreshing() const = 0;
};

}  // namespace platform
