#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/NavigationAction.h"
#include "platform/UrlRequest.h"

namespace platform {

class ScrollView;
class WebView;

// Asked before each load of a web view, frames included, and told when a
// load starts and when it finishes or fails. Non-owning: a screen is the delegate of the web
// views it owns and clears itself before it is destroyed.
class WebViewDelegate {
 public:
  // True lets the asking web view load the request. The action says what
  // the view knows of the navigation; an address the delegate hands to the
  // system goes with it (Application::openURL). An allowed request for an
  // address the view cannot show (no web scheme) loads nothing.
  virtual bool shouldStartLoadWithRequest(WebView& webView, const UrlRequest& request,
                                          const NavigationAction& action) = 0;
  virtual void webViewDidStartLoad(WebView& webView) = 0;
  virtual void webViewDidFinishLoad(WebView& webView) = 0;
  // The load ended without finishing (no network, a dead address, a refused
  // certificate); the view keeps showing what it showed. Not called for a
  // load that was only cancelled because another one replaced it: that load
  // simply ends, and the one that replaced it reports in its turn.
  virtual void didFailLoadWithError(WebView& webView, const Error& error) = 0;

 protected:
  ~WebViewDelegate() = default;
};

class WebView {
 public:
  virtual ~WebView() = default;

  // Non-owning; nullptr removes it. No callback reaches a removed delegate,
  // also not one the engine answers late.
  virtual void setDelegate(WebViewDelegate* delegate) = 0;

  // Starts loading the request in this view, replacing its page.
  virtual void loadRequest(const UrlRequest& request) = 0;
  // Loads the current page again.
  virtual void reload() = 0;
  // Runs a script in the current page at once and gives its result as text;
  // absent when the script gives no result at all.
  virtual std::optional<std::string> stringByEvaluatingJavaScriptFromString(
      std::string_view script) = 0;

  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  virtual void goBack() = 0;
  virtual void goForward() = 0;

  // The request of the page being loaded, or of the page shown when no load
  // is under way; absent before the first load.
  virtual std::optional<UrlRequest> request() const = 0;

  virtual ScrollView& scrollView() = 0;
  virtual void setScalesPageToFit(bool scales) = 0;
  virtual void setHidden(bool hidden) = 0;
  virtual bool isHidden() const = 0;
};

}  // namespace platform
