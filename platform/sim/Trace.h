#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::sim {

// The ordered log of every effect the app has on the simulated platform, one
// line per effect, in the forms the journey runner prints.
class Trace {
 public:
  void write(std::string line);

  const std::vector<std::string>& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  // True when some line is exactly this text.
  bool contains(const std::string& line) const;
  // The lines from that index on.
  std::vector<std::string> since(std::size_t index) const;
  void clear() { lines_.clear(); }

  // Told about each line as it is written; empty for none.
  void setListener(std::function<void(const std::string&)> listener) {
    listener_ = std::move(listener);
  }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace platform::sim
