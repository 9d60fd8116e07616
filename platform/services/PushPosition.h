#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceLog.h"

namespace platform::services {

// Where the push stream stopped, kept across launches: the id of the last
// message taken and the ids of the latest ones, so that the next launch asks
// for what came after it and never hands a message on twice.
//
// The file (owner-only) holds one message id a line, oldest first, the last
// line being the last message taken; ids are 1 to 64 letters, digits, '-' or
// '_'. Anything else in it is ignored. Each record() replaces the file in one
// step; push messages are few, so this is done on the calling thread.
class PushPosition {
 public:
  static constexpr std::size_t kRememberedIds = 64;
  static constexpr std::size_t kMaxFileBytes = 16 * 1024;

  PushPosition(std::filesystem::path path, ServiceLog& log);
  PushPosition(const PushPosition&) = delete;
  PushPosition& operator=(const PushPosition&) = delete;

  // Nothing before the first message ever taken.
  std::optional<std::string> lastId() const;
  bool seen(const std::string& id) const;
  // Takes the message: written before it is shown, so a crash loses it at
  // worst rather than showing it again.
  void record(const std::vector<std::string>& ids);

  static bool validId(std::string_view id);

 private:
  std::filesystem::path path_;
  ServiceLog& log_;
  std::deque<std::string> ids_;
};

}  // namespace platform::services
