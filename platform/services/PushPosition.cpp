#include "platform/services/PushPosition.h"

#include <glib.h>

#include <algorithm>

#include "platform/services/LocalFiles.h"

namespace platform::services {

PushPosition::PushPosition(std::filesystem::path path, ServiceLog& log)
    : path_(std::move(path)), log_(log) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  if (error) {
    return;
  }
  if (size > kMaxFileBytes) {
    log_.write("push: stored stream position too large, ignored");
    return;
  }
  const std::optional<std::string> text = readSmallFile(path_);
  if (!text) {
    return;
  }
  std::string_view rest(*text);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (validId(line)) {
      ids_.emplace_back(line);
    }
  }
  while (ids_.size() > kRememberedIds) {
    ids_.pop_front();
  }
}

bool PushPosition::validId(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return g_ascii_isalnum(c) || c == '-' || c == '_';
  });
}

std::optional<std::string> PushPosition::lastId() const {
  if (ids_.empty()) {
    return std::nullopt;
  }
  return ids_.back();
}

bool PushPosition::seen(const std::string& id) const {
  return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void PushPosition::record(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    if (validId(id)) {
      ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end());
      ids_.push_back(id);
    }
  }
  while (ids_.size() > kRememberedIds) {
    ids_.pop_front();
  }
  std::string text;
  for (const std::string& kept : ids_) {
    text += kept + '\n';
  }
  if (!writeFileAtomically(path_, text, FileAccess::OwnerOnly)) {
    log_.write("push: the stream position cannot be stored");
  }
}

}  // namespace platform::services
