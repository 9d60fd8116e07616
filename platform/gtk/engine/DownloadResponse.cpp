/*
 * Gives a response's policy decision one of three outcomes: left to the engine, ignored, or turned
 * into a download. The facts are gathered in a DownloadAsk and judged by decideDownload.
 */
#include "platform/gtk/engine/DownloadResponse.h"

#include <libsoup/soup.h>

#include "platform/gtk/engine/DownloadKeeper.h"
#include "platform/gtk/engine/DownloadRules.h"
#include "platform/gtk/engine/ReaderPresses.h"

namespace platform::gtk {

bool decideDownloadResponse(WebKitResponsePolicyDecision* decision, WebKitWebView* view,
                            DownloadKeeper& downloads, ReaderPresses& presses) {
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* disposition =
      headers ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  if (!isDownloadResponse(webkit_response_policy_decision_is_mime_type_supported(decision),
                          disposition)) {
    return false;  // a page: the engine shows it
  }
  DownloadAsk ask;
  ask.mainFrame = webkit_response_policy_decision_is_main_frame_main_resource(decision);
  ask.fromReadersTap = presses.mayDownload();
  guint64 length = webkit_uri_response_get_content_length(response);
  // Zero is taken as no announced length; the size is then checked only as data arrives, in
  // DownloadKeeper::onReceivedData.
  if (length > 0) {
    ask.contentLength = length;
  }
  ask.limit = downloads.limit();
  DownloadStart start = decideDownload(ask);
  if (start != DownloadStart::Start) {
    g_debug("a download was not started (%d)", static_cast<int>(start));
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    // The other refusals stay silent, since no tap in the main frame led to them.
    if (start == DownloadStart::TooLarge) {
      downloads.reportStopped();
    }
    return true;
  }
  presses.downloadStarted();
  // Must come before the engine is told to download: DownloadKeeper::onStarted cancels a download
  // whose view is not expected.
  downloads.expect(view);
  webkit_policy_decision_download(WEBKIT_POLICY_DECISION(decision));
  return true;
}

}  // namespace platform::gtk
