#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceLog.h"

namespace services_test {

class RecordingLog : public platform::services::ServiceLog {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }

  bool mentions(std::string_view text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> lines;
};

}  // namespace services_test
