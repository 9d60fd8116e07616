#pragma once

#include <set>
#include <string>

#include "platform/Images.h"

namespace platform::sim {

// The app's image resources: the ones it ships, unless a test takes one away
// or adds another.
class SimImages : public Images {
 public:
  SimImages();
  std::optional<Image> imageNamed(std::string_view name) override;

  void add(std::string name) { names_.insert(std::move(name)); }
  void remove(const std::string& name) { names_.erase(name); }

 private:
  std::set<std::string, std::less<>> names_;
};

}  // namespace platform::sim
