#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform::gtk {

// Where the platform writes one line per effect it sees (FJORDPOST_TRACE).
// Listeners see every line even without a file: the demo tour waits on them.
// Main thread only.
class TraceSink {
 public:
  using Listener = std::function<void(const std::string& line)>;

  explicit TraceSink(std::optional<std::filesystem::path> file);
  ~TraceSink();
  TraceSink(const TraceSink&) = delete;
  TraceSink& operator=(const TraceSink&) = delete;

  void line(const std::string& text);

  int addListener(Listener listener);
  void removeListener(int id);

  // The screen that last appeared at the top: lines of the window-wide
  // parts (share sheet, screen views) carry its number.
  void setCurrentScreen(int screen) { currentScreen_ = screen; }
  int currentScreen() const { return currentScreen_; }

 private:
  std::FILE* file_ = nullptr;
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
  int currentScreen_ = 0;
};

}  // namespace platform::gtk
