#pragma once

#include <webkit/webkit.h>

namespace platform::gtk {

class DownloadKeeper;
class ReaderPresses;

// Answers a response's policy decision: a page is left to the engine
// (false); a file is saved only when the reader's tap in the main frame
// asked for it, one per tap and within the keeper's limit, and refused
// otherwise (true: answered).
bool decideDownloadResponse(WebKitResponsePolicyDecision* decision, WebKitWebView* view,
                            DownloadKeeper& downloads, ReaderPresses& presses);

}  // namespace platform::gtk
