#pragma once

#include "platform/Geometry.h"

namespace platform {

enum class ActivityIndicatorStyle : int {
  WhiteLarge = 0,
  White = 1,
  Gray = 2,
};

// The spinner in the navigation bar.
class ActivityIndicator {
 public:
  virtual ~ActivityIndicator() = default;
  virtual void setFrame(Rect frame) = 0;
  virtual void setStyle(ActivityIndicatorStyle style) = 0;
  virtual void setHidesWhenStopped(bool hides) = 0;
  virtual void startAnimating() = 0;
  virtual void stopAnimating() = 0;
  virtual bool isAnimating() const = 0;
};

}  // namespace platform
