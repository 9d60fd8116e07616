#include "platform/gtk/tracing/TraceSink.h"

#include <vector>

namespace platform::gtk {

TraceSink::TraceSink(std::optional<std::filesystem::path> file) {
  if (file) {
    file_ = std::fopen(file->c_str(), "w");
    if (!file_) {
      std::fprintf(stderr, "fjordpost: cannot write the trace to %s\n", file->c_str());
    }
  }
}

TraceSink::~TraceSink() {
  if (file_) {
    std::fclose(file_);
  }
}

void TraceSink::line(const std::string& text) {
  if (file_) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    // Tests read the file while the app runs.
    std::fflush(file_);
  }
  // A listener may remove itself (or another) while it runs.
  std::vector<int> ids;
  for (const auto& [id, listener] : listeners_) {
    ids.push_back(id);
  }
  for (int id : ids) {
    auto found = listeners_.find(id);
    if (found != listeners_.end()) {
      Listener copy = found->second;
      copy(text);
    }
  }
}

int TraceSink::addListener(Listener listener) {
  int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void TraceSink::removeListener(int id) { listeners_.erase(id); }

}  // namespace platform::gtk
