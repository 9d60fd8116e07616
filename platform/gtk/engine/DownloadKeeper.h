#pragma once

#include <webkit/webkit.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {

// What the reader is told about a download: a title, and the file the
// "Åpne" button opens when it was saved.
struct DownloadNews {
  std::string title;
  std::optional<std::filesystem::path> file;
};

// The network session's downloads. Only a download a web view asked for
// (after its own checks: a reader's tap in the main frame) goes ahead; any
// other the engine starts is cancelled before it writes a byte. It goes to
// a fresh name in the desktop's download folder, never to the home folder
// and never over a file, and stops at the size limit. The reader hears how
// it ended.
class DownloadKeeper {
 public:
  DownloadKeeper(WebKitNetworkSession* session, std::uint64_t limit);
  ~DownloadKeeper();
  DownloadKeeper(const DownloadKeeper&) = delete;
  DownloadKeeper& operator=(const DownloadKeeper&) = delete;

  // The view has let the engine turn its response into a download.
  void expect(WebKitWebView* view);
  void setReporter(std::function<void(const DownloadNews&)> reporter) {
    reporter_ = std::move(reporter);
  }
  std::uint64_t limit() const { return limit_; }
  // Tells the reader that a download did not happen.
  void reportStopped();

 private:
  static void onStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer self);
  static gboolean onDecideDestination(WebKitDownload* download, const char* suggested,
                                      gpointer self);
  static void onReceivedData(WebKitDownload* download, guint64 length, gpointer self);
  static void onFinished(WebKitDownload* download, gpointer self);
  static void onFailed(WebKitDownload* download, GError* error, gpointer self);
  void report(DownloadNews news);

  WebKitNetworkSession* session_;
  std::uint64_t limit_;
  // Views whose response became a download, oldest first; each entry lets
  // one download of that view go ahead.
  std::vector<WebKitWebView*> expected_;
  std::function<void(const DownloadNews&)> reporter_;
};

}  // namespace platform::gtk
