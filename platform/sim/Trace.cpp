#include "platform/sim/Trace.h"

#include <algorithm>
#include <iterator>

namespace platform::sim {

void Trace::write(std::string line) {
  lines_.push_back(std::move(line));
  if (listener_) {
    listener_(lines_.back());
  }
}

bool Trace::contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::vector<std::string> Trace::since(std::size_t index) const {
  if (index >= lines_.size()) {
    return {};
  }
  return {lines_.begin() + static_cast<std::ptrdiff_t>(index), lines_.end()};
}

}  // namespace platform::sim
