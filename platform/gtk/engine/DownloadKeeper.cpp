/*
 * Follows a session's downloads by signal, from start to end, and turns each outcome into at most
 * one message for the reader. A permission left by expect is used up when that view's download
 * starts; a download without one is cancelled before the other handlers are connected. Flags kept
 * on the download object tell the later handlers whether it was stopped here and whether the
 * reader has heard.
 */
#include "platform/gtk/engine/DownloadKeeper.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/gtk/engine/DownloadRules.h"

namespace platform::gtk {
namespace {

// What the keeper remembers of a download, on the download itself.
constexpr char kStateKey[] = "fjordpost-download";

struct DownloadState {
  bool allowed = false;
  // Cancelled here (too large, nowhere to go): the reader hears it once.
  bool stoppedHere = false;
  // Set before the message goes out, so that "failed" and "finished" of the same download give one
  // message between them.
  bool reported = false;
};

DownloadState* stateOf(WebKitDownload* download) {
  return static_cast<DownloadState*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

}  // namespace

DownloadKeeper::DownloadKeeper(WebKitNetworkSession* session, std::uint64_t limit)
    : session_(session), limit_(limit) {
  g_signal_connect(session_, "download-started", G_CALLBACK(onStarted), this);
}

DownloadKeeper::~DownloadKeeper() { g_signal_handlers_disconnect_by_data(session_, this); }

void DownloadKeeper::expect(WebKitWebView* view) {
  // Bounded: a view cannot pile up permissions the engine never used.
  if (expected_.size() >= 8) {
    // The oldest goes to make room, so the list never exceeds eight. A view may be listed more
    // than once, one entry for each permitted download.
    expected_.erase(expected_.begin());
  }
  expected_.push_back(view);
}

void DownloadKeeper::report(DownloadNews news) {
  // With no reporter set the news is dropped.
  if (reporter_) {
    reporter_(news);
  }
}

void DownloadKeeper::reportStopped() { report({"Nedlastingen ble stoppet", std::nullopt}); }

void DownloadKeeper::onStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer data) {
  auto* self = static_cast<DownloadKeeper*>(data);
  // Owned by the download: the destroy function given with it frees the state when the download
  // goes, so the handlers connected below find it in place.
  auto* state = new DownloadState;
  g_object_set_data_full(G_OBJECT(download), kStateKey, state,
                         [](gpointer p) { delete static_cast<DownloadState*>(p); });
  WebKitWebView* view = webkit_download_get_web_view(download);
  auto found = std::find(self->expected_.begin(), self->expected_.end(), view);
  if (!view || found == self->expected_.end()) {
    // Nobody asked for it here: the engine started it for a page.
    g_debug("a download no reader asked for was cancelled");
    webkit_download_cancel(download);
    return;
  }
  // Spent: another download of the same view needs another expect.
  self->expected_.erase(found);
  state->allowed = true;
  // A file that appears after the name was chosen in onDecideDestination then makes the download
  // fail instead of being overwritten.
  webkit_download_set_allow_overwrite(download, FALSE);
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), self);
  g_signal_connect(download, "received-data", G_CALLBACK(onReceivedData), self);
  g_signal_connect(download, "finished", G_CALLBACK(onFinished), self);
  g_signal_connect(download, "failed", G_CALLBACK(onFailed), self);
}

gboolean DownloadKeeper::onDecideDestination(WebKitDownload* download, const char* suggested,
                                             gpointer data) {
  auto* self = static_cast<DownloadKeeper*>(data);
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  auto target = downloadDestination(
      folder ? std::optional<std::filesystem::path>(folder) : std::nullopt, g_get_home_dir(),
      suggested ? suggested : "", [](const std::filesystem::path& path) {
        std::error_code error;
        // An error counts as existing, so a candidate name that cannot be checked is passed over.
        return std::filesystem::exists(path, error) || error;
      });
  if (!target) {
    g_debug("a download was stopped: the desktop names no download folder");
    DownloadState* state = stateOf(download);
    // Both flags are set before the cancel, which WebKit answers with "failed": onFailed then
    // stays silent, and the message is sent from here.
    state->stoppedHere = true;
    state->reported = true;
    webkit_download_cancel(download);
    self->reportStopped();
    return TRUE;
  }
  webkit_download_set_destination(download, target->c_str());
  return TRUE;
}

void DownloadKeeper::onReceivedData(WebKitDownload* download, guint64, gpointer data) {
  auto* self = static_cast<DownloadKeeper*>(data);
  DownloadState* state = stateOf(download);
  // Exactly the limit still passes: with a limit of 100 bytes, 100 go on and 101 stop. This counts
  // what has arrived, so it also holds for a server that announced no length, or too small a one.
  if (state->stoppedHere || webkit_download_get_received_data_length(download) <= self->limit_) {
    return;
  }
  g_debug("a download was stopped at the size limit");
  // Unlike in onDecideDestination, reported stays false, so the failure that follows the cancel
  // gives the reader the message.
  state->stoppedHere = true;
  webkit_download_cancel(download);
}

void DownloadKeeper::onFinished(WebKitDownload* download, gpointer data) {
  auto* self = static_cast<DownloadKeeper*>(data);
  DownloadState* state = stateOf(download);
  if (state->reported) {
    return;
  }
  state->reported = true;
  if (state->stoppedHere) {
    self->reportStopped();
    return;
  }
  const char* destination = webkit_download_get_destination(download);
  if (!destination) {
    self->reportStopped();
    return;
  }
  std::filesystem::path file(destination);
  // The title carries the bare name and the news the full path: a file saved as
  // "/home/x/Downloads/a.pdf" is announced as "Lastet ned a.pdf".
  self->report({"Lastet ned " + file.filename().string(), file});
}

void DownloadKeeper::onFailed(WebKitDownload* download, GError* error, gpointer data) {
  auto* self = static_cast<DownloadKeeper*>(data);
  DownloadState* state = stateOf(download);
  g_debug("a download failed: %s", error ? error->message : "");
  if (state->reported) {
    return;
  }
  state->reported = true;
  // The engine ends a failed download with "finished" as well.
  self->reportStopped();
}

}  // namespace platform::gtk
