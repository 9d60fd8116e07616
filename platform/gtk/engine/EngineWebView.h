#pragma once

#include <webkit/webkit.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/WebView.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/DesktopApplication.h"
#include "platform/gtk/engine/EngineScrollView.h"
#include "platform/gtk/engine/FailedPagePanel.h"
#include "platform/gtk/engine/PageFacts.h"
#include "platform/gtk/engine/PageFileChooser.h"
#include "platform/gtk/engine/PageScripts.h"
#include "platform/gtk/engine/ProcessRecovery.h"
#include "platform/gtk/engine/PullGesture.h"
#include "platform/gtk/engine/ReaderPresses.h"
#include "platform/gtk/engine/ReaderPrint.h"
#include "platform/gtk/engine/RedirectHeaderScope.h"
#include "platform/gtk/engine/ScriptDialogs.h"
#include "platform/gtk/engine/TurnEndLoad.h"
#include "platform/gtk/engine/UpgradedLoad.h"
#include "platform/gtk/engine/WebEngine.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/trace/WebViewLines.h"

namespace platform::gtk {

enum class WebViewRole {
  Page,
  Menu,
};

// Where a web view stands: the engine that makes it, what it reports to,
// and which screen's view it is (for the trace).
struct WebViewContext {
  WebEngine& engine;
  TraceSink& trace;
  DesktopApplication& application;
  int screen = 0;
  WebViewRole role = WebViewRole::Page;
};

// A WebKit view behind the app's web view interface.
//
// Scripts: the app needs some script results at once (the user agent at
// launch, the page's address and title when sharing). Waiting for the web
// process would mean spinning the main loop inside the app's own call, and
// then other callbacks of the app would run in the middle of it (a private
// main context does not help: the engine answers on the default one). Those
// results are already known in this process, so they are answered from
// there (PageFacts). Every other script runs asynchronously and gives no
// result, which is all the app asks of them.
//
// Lifetime: the owner may drop the view at any time after a callback has
// returned. Every engine signal is disconnected and every pending script is
// cancelled in the destructor (the parts that run scripts, PageScripts and
// PullGesture, go with it), and late answers find the asker gone through a
// weak cell, so nothing reaches a destroyed screen.
class EngineWebView final : public WebView {
 public:
  explicit EngineWebView(WebViewContext context);
  ~EngineWebView() override;
  EngineWebView(const EngineWebView&) = delete;
  EngineWebView& operator=(const EngineWebView&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }
  WebKitWebView* engineView() const { return view_.get(); }
  // The layout's slot that is shown and hidden with this view.
  void setVisibilityWidget(GtkWidget* widget);
  // A page that fails to load is covered by the shell's own failure panel
  // in this slot of the layout (a box over the view, under the menu).
  void showFailuresIn(GtkWidget* slot);
  const FailedPagePanel* failedPage() const { return failedPage_.get(); }
  ScriptDialogs& scriptDialogs() { return *dialogs_; }
  // The failed request again, as it was made (the app header included when
  // the app's request carried it).
  void retryFailedLoad();

  void setDelegate(WebViewDelegate* delegate) override { delegate_ = delegate; }
  void loadRequest(const UrlRequest& request) override;
  void reload() override;
  std::optional<std::string> stringByEvaluatingJavaScriptFromString(
      std::string_view script) override;
  bool canGoBack() const override;
  bool canGoForward() const override;
  void goBack() override;
  void goForward() override;
  std::optional<UrlRequest> request() const override { return currentRequest_; }
  ScrollView& scrollView() override { return scrollView_; }
  // Pages lay themselves out for the view's width; there is nothing to set.
  void setScalesPageToFit(bool) override {}
  void setHidden(bool hidden) override;
  bool isHidden() const override { return hidden_; }

  void scrollTo(Point offset, bool animated);
  PullToRefresh* refreshControl() const { return scrollView_.refreshControl(); }
  const WebViewContext& context() const { return context_; }
  // The engine's address as the app asked for it: a page of the paper's the
  // shell upgraded to https (HttpsUpgrade.h) goes by the plain-http address
  // the app wrote, in the trace and to the screen's policy.
  std::string asAsked(const char* engineUri) const { return upgraded_.asAsked(engineUri); }

 private:
  trace::ViewRole tracedRole() const;
  void traceLine(const std::string& line);
  PageFacts facts() const;
  void recoverIfShown();
  // The reload on screen is over (finished, failed or gone): covered ones go.
  void endReloadOnScreen();
  void showFailure(const GError* error);
  void showStopped(const std::string& shown, const char* reason);
  void endRunawayPage();

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                 gpointer self);
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError*,
                               gpointer self);
  static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer);
  static gboolean onPermissionRequest(WebKitWebView*, WebKitPermissionRequest*, gpointer);
  static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void onMap(GtkWidget*, gpointer self);

  bool decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow);
  // base: null for a window the page opens with no decision to answer.
  bool decideAction(WebKitPolicyDecision* base, WebKitNavigationAction* action, bool newWindow);

  WebViewContext context_;
  glib::GObjectPtr<WebKitWebView> view_;
  EngineScrollView scrollView_;
  WebViewDelegate* delegate_ = nullptr;
  GtkWidget* visibilityWidget_ = nullptr;
  std::unique_ptr<FailedPagePanel> failedPage_;
  std::unique_ptr<ScriptDialogs> dialogs_;
  std::unique_ptr<ReaderPrint> print_;
  std::unique_ptr<PageFileChooser> files_;
  std::unique_ptr<PageScripts> scripts_;
  std::unique_ptr<PullGesture> pull_;
  std::unique_ptr<ReaderPresses> presses_;
  std::optional<UrlRequest> failedRequest_;

  std::optional<UrlRequest> currentRequest_;
  std::optional<UrlRequest> approvedRequest_;
  std::optional<UrlRequest> pendingAppLoad_;
  UpgradedLoad upgraded_;
  bool hidden_ = false;
  bool loadFailed_ = false;
  // A reload on screen that holds the covered views' reloads back.
  bool reloadingOnScreen_ = false;
  RedirectHeaderScope redirects_;
  // The page last committed: after a death the view may report none.
  std::string committedUri_;
  ProcessRecovery recovery_;
  // The hidden menu's load, held until the screen's page has gone first.
  TurnEndLoad menuLoad_;
};

}  // namespace platform::gtk
