#include "platform/gtk/engine/EngineWebView.h"

#include <memory>

#include "platform/WebScheme.h"
#include "platform/gtk/engine/AppHeaderScope.h"
#include "platform/gtk/engine/DownloadResponse.h"
#include "platform/gtk/engine/EngineAddress.h"
#include "platform/gtk/engine/EngineOwnRequest.h"
#include "platform/gtk/engine/LoadFailure.h"
#include "platform/gtk/engine/NavigationTypes.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/TraceFormat.h"
#include "platform/trace/WebViewLines.h"

namespace platform::gtk {
namespace {

double steadySeconds() { return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC; }

}  // namespace

EngineWebView::EngineWebView(WebViewContext context)
    : context_(context),
      view_(context.engine.createView()),
      scrollView_(*this),
      // The menu starts closed, before the screen's set-up says so.
      hidden_(context.role == WebViewRole::Menu) {
  WebKitWebView* view = view_.get();
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onProcessTerminated), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(onPermissionRequest), this);
  g_signal_connect(view, "create", G_CALLBACK(onCreate), this);
  g_signal_connect(view, "map", G_CALLBACK(onMap), this);
  // Until the layout gives the view a place to show them, none is shown.
  dialogs_ = std::make_unique<ScriptDialogs>(view, nullptr);
  print_ = std::make_unique<ReaderPrint>(view);
  files_ = std::make_unique<PageFileChooser>(view);
  gtk_widget_set_hexpand(widget(), TRUE);
  gtk_widget_set_vexpand(widget(), TRUE);
  gtk_widget_set_visible(widget(), !hidden_);
  scripts_ = std::make_unique<PageScripts>(view);
  pull_ = std::make_unique<PullGesture>(view, [this] { return refreshControl(); });
  presses_ =
      std::make_unique<ReaderPresses>(widget(), context_.engine, [this] { print_->pressed(); });
}

EngineWebView::~EngineWebView() {
  context_.engine.coveredReloads().forget(this);
  endReloadOnScreen();
  failedPage_.reset();
  scripts_.reset();
  WebKitWebView* view = view_.get();
  g_signal_handlers_disconnect_by_data(view, this);
  presses_.reset();
  pull_.reset();
  webkit_web_view_stop_loading(view);
  if (GtkWidget* parent = gtk_widget_get_parent(widget())) {
    if (GTK_IS_BOX(parent)) {
      gtk_box_remove(GTK_BOX(parent), widget());
    } else {
      gtk_widget_unparent(widget());
    }
  }
  print_.reset();
  files_.reset();
  if (dialogs_->scriptMayRunOn()) {
    // The page's script waits in a dialog, or runs on without the dialogs
    // it was stopped from showing: answered, it would go on unseen, and the
    // engine hears of a page closing only once its script lets the process
    // go, which such a script never does (nor do the other pages of its
    // process meanwhile). Ending the process ends the page at once; any
    // other page it held comes back as after any death.
    g_message("a page left running its dialogs was ended with its web process");
    webkit_web_view_terminate_web_process(view);
  }
  dialogs_.reset();
}

void EngineWebView::traceLine(const std::string& line) {
  // The platform's own views (the launch's hidden one) belong to no screen
  // and leave no lines, as in the journey runner.
  if (context_.screen > 0) {
    context_.trace.line(line);
  }
}

trace::ViewRole EngineWebView::tracedRole() const {
  return context_.role == WebViewRole::Menu ? trace::ViewRole::Menu : trace::ViewRole::Page;
}

PageFacts EngineWebView::facts() const {
  PageFacts facts;
  WebKitSettings* settings = webkit_web_view_get_settings(view_.get());
  if (const char* agent = webkit_settings_get_user_agent(settings)) {
    facts.userAgent = agent;
  }
  if (const char* uri = webkit_web_view_get_uri(view_.get())) {
    facts.uri = uri;
  }
  if (const char* title = webkit_web_view_get_title(view_.get())) {
    facts.title = title;
  }
  return facts;
}

void EngineWebView::setVisibilityWidget(GtkWidget* slot) {
  // The slot shows and hides the view from now on.
  gtk_widget_set_visible(widget(), TRUE);
  visibilityWidget_ = slot;
  gtk_widget_set_visible(visibilityWidget_, !hidden_);
}

void EngineWebView::showFailuresIn(GtkWidget* slot) {
  failedPage_ = std::make_unique<FailedPagePanel>(slot, [this] { retryFailedLoad(); });
  // The page's dialogs show over it, in the overlay the panel's slot lies in.
  GtkWidget* overlay = gtk_widget_get_parent(slot);
  dialogs_.reset();
  dialogs_ = std::make_unique<ScriptDialogs>(
      view_.get(), GTK_IS_OVERLAY(overlay) ? overlay : nullptr, [this] { endRunawayPage(); });
}

void EngineWebView::retryFailedLoad() {
  if (!failedRequest_) {
    return;
  }
  UrlRequest request = *failedRequest_;
  context_.engine.applyRegisteredUserAgent(view_.get());
  upgraded_.appLoads(request);
  auto engineRequest = engineRequestFrom(request);
  // The policy sees the request as it was first made, headers and all.
  pendingAppLoad_ = std::move(request);
  webkit_web_view_load_request(view_.get(), engineRequest.get());
}

void EngineWebView::loadRequest(const UrlRequest& request) {
  context_.engine.applyRegisteredUserAgent(view_.get());
  traceLine(trace::load(context_.screen, tracedRole(), request));
  upgraded_.appLoads(request);
  auto engineRequest = engineRequestFrom(request);
  pendingAppLoad_ = request;
  if (context_.role == WebViewRole::Menu) {
    // Asked just before the screen's own page: the page goes to the engine
    // first (TurnEndLoad.h says why).
    menuLoad_.hold([view = view_.get(),
                    held = std::make_shared<decltype(engineRequest)>(std::move(engineRequest))] {
      webkit_web_view_load_request(view, held->get());
    });
    return;
  }
  webkit_web_view_load_request(view_.get(), engineRequest.get());
}

void EngineWebView::reload() {
  menuLoad_.release();
  context_.engine.applyRegisteredUserAgent(view_.get());
  if (!gtk_widget_get_mapped(widget())) {
    // Covered: the reader sees it later, so the one on screen goes first.
    context_.engine.coveredReloads().requestCovered(
        this, [view = view_.get()] { webkit_web_view_reload(view); });
    return;
  }
  if (!reloadingOnScreen_) {
    reloadingOnScreen_ = true;
    context_.engine.coveredReloads().visibleReloadStarted();
  }
  webkit_web_view_reload(view_.get());
}

void EngineWebView::endReloadOnScreen() {
  if (reloadingOnScreen_) {
    reloadingOnScreen_ = false;
    context_.engine.coveredReloads().visibleLoadEnded();
  }
}

std::optional<std::string> EngineWebView::stringByEvaluatingJavaScriptFromString(
    std::string_view script) {
  traceLine(trace::script(context_.screen, tracedRole(), script));
  if (auto known = facts().answer(script)) {
    return known;
  }
  menuLoad_.release();
  scripts_->run(std::string(script),
                currentRequest_ ? currentRequest_->url().host() : std::nullopt);
  return std::nullopt;
}

bool EngineWebView::canGoBack() const { return webkit_web_view_can_go_back(view_.get()); }
bool EngineWebView::canGoForward() const { return webkit_web_view_can_go_forward(view_.get()); }
void EngineWebView::goBack() {
  menuLoad_.release();
  webkit_web_view_go_back(view_.get());
}
void EngineWebView::goForward() {
  menuLoad_.release();
  webkit_web_view_go_forward(view_.get());
}

void EngineWebView::setHidden(bool hidden) {
  if (hidden == hidden_) {
    return;
  }
  hidden_ = hidden;
  gtk_widget_set_visible(visibilityWidget_ ? visibilityWidget_ : widget(), !hidden);
  if (context_.role == WebViewRole::Menu) {
    traceLine(trace::menu(context_.screen, hidden));
  }
}

void EngineWebView::scrollTo(Point offset, bool animated) {
  traceLine(trace::scroll(context_.screen, offset));
  std::string behavior = animated ? "smooth" : "instant";
  scripts_->runNow("window.scrollTo({left: " + trace::number(offset.x) +
                   ", top: " + trace::number(offset.y) + ", behavior: '" + behavior + "'});");
}

bool EngineWebView::decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow) {
  return decideAction(WEBKIT_POLICY_DECISION(decision),
                      webkit_navigation_policy_decision_get_navigation_action(decision), newWindow);
}

bool EngineWebView::decideAction(WebKitPolicyDecision* base, WebKitNavigationAction* action,
                                 bool newWindow) {
  // A window the page opens itself has no decision to answer: nothing of
  // it is used either way.
  const auto ignore = [base] {
    if (base) {
      webkit_policy_decision_ignore(base);
    }
  };
  WebKitURIRequest* engineRequest = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(engineRequest);
  // A page's link or form goes to the address it names, https included; the
  // engine's reloads and history steps, and the app's own load, stay the
  // app's upgraded page.
  const WebKitNavigationType engineType = webkit_navigation_action_get_navigation_type(action);
  if ((engineType == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
       engineType == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED) &&
      !(pendingAppLoad_ && sameAddress(pendingAppLoad_->url().absoluteString(), uri))) {
    upgraded_.pageLeft();
  }
  auto url = Url::fromString(asAsked(uri));
  if (!url) {
    ignore();
    return true;
  }
  UrlRequest request = requestFrom(*url, engineRequest);
  // A load the app asked for reaches its policy as the app wrote it, not as
  // the engine spelled it out ("http://host" rather than "http://host/").
  if (pendingAppLoad_ && sameAddress(pendingAppLoad_->url().absoluteString(), uri)) {
    request = *pendingAppLoad_;
    redirects_.appRequestAsked(request);
  }
  const NavigationAction facts = navigationActionFor(
      action, newWindow ? TargetWindow::New : TargetWindow::Same, presses_->latest());
  if (facts.redirect && base &&
      redirects_.dropForeignHeader(view_.get(), base, *url, engineRequest)) {
    pendingAppLoad_.reset();
    return true;
  }
  pendingAppLoad_.reset();
  const NavigationType type = facts.type;
  if (!facts.redirect) {
    presses_->navigationStarted(
        (type == NavigationType::LinkClicked || type == NavigationType::FormSubmitted) &&
        facts.userGesture);
  }
  bool allow = delegate_ ? delegate_->shouldStartLoadWithRequest(*this, request, facts) : true;
  traceLine(trace::ask(context_.screen, tracedRole(), type, request.url().absoluteString(), allow));
  if (!allow) {
    ignore();
    return true;
  }
  if (!isWebScheme(*url)) {
    // Allowed, but nothing the engine shows: a script's or a frame's
    // address for some other program. Only the screen's own answer hands
    // an address to the system.
    g_debug("a %.32s: address the engine cannot show was not loaded",
            url->scheme().value_or("").c_str());
    ignore();
    return true;
  }
  if (newWindow) {
    // No second window: the page loads here.
    ignore();
    auto again = engineRequestFrom(request);
    webkit_web_view_load_request(view_.get(), again.get());
    return true;
  }
  approvedRequest_ = std::move(request);
  webkit_policy_decision_use(base);
  return true;
}

gboolean EngineWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return self->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), false);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return self->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), true);
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      return decideDownloadResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision), self->view_.get(),
                                    self->context_.engine.downloads(), *self->presses_);
  }
  return FALSE;
}

void EngineWebView::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  const std::string address = self->asAsked(webkit_web_view_get_uri(view));
  switch (event) {
    case WEBKIT_LOAD_STARTED: {
      self->loadFailed_ = false;
      if (self->failedPage_) {
        self->failedPage_->hide();
      }
      // Scripts asked for by the start hook wait for this load's commit.
      self->scripts_->loadStarted();
      if (self->approvedRequest_) {
        self->currentRequest_ = std::exchange(self->approvedRequest_, std::nullopt);
      } else if (auto url = Url::fromString(address)) {
        self->currentRequest_ = UrlRequest(*url);
      }
      std::string shown =
          self->currentRequest_ ? self->currentRequest_->url().absoluteString() : address;
      self->traceLine(trace::start(self->context_.screen, self->tracedRole(), shown));
      if (self->delegate_) {
        self->delegate_->webViewDidStartLoad(*self);
      }
      break;
    }
    case WEBKIT_LOAD_FINISHED:
      if (self->loadFailed_) {
        break;
      }
      self->endReloadOnScreen();
      self->traceLine(trace::finish(self->context_.screen, self->tracedRole(), address));
      if (self->delegate_) {
        self->delegate_->webViewDidFinishLoad(*self);
      }
      break;
    case WEBKIT_LOAD_COMMITTED:
      self->committedUri_ = address;
      self->scripts_->loadCommitted();
      break;
    case WEBKIT_LOAD_REDIRECTED:
      break;
  }
}

gboolean EngineWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, const char* uri,
                                     GError* error, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  self->loadFailed_ = true;
  self->endReloadOnScreen();
  if (event != WEBKIT_LOAD_COMMITTED) {
    self->scripts_->failedBeforeCommit();
  }
  // A load that a newer one replaced, or that became a download, has not
  // failed in the reader's eyes: it simply ends without a finish.
  bool replaced = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                  g_error_matches(error, WEBKIT_POLICY_ERROR,
                                  WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  if (!replaced) {
    g_debug("load of %s failed: %s", uri ? uri : "", error->message);
    self->traceLine(trace::fail(self->context_.screen, self->tracedRole(), self->asAsked(uri)));
    self->showFailure(error);
    if (self->delegate_) {
      // Last: the screen may let go of this view once it has heard.
      self->delegate_->didFailLoadWithError(
          *self, Error{error->message, g_quark_to_string(error->domain), error->code});
    }
  }
  // Handled: the engine shows no error page, which would start a load of
  // its own that the app would take for the page's; the shell's panel
  // covers the page instead.
  return TRUE;
}

void EngineWebView::showFailure(const GError* error) {
  LoadFailure failure = loadFailureFor(error);
  g_debug("load failure %s %d: %d", g_quark_to_string(error->domain), error->code,
          static_cast<int>(failure));
  if (failure == LoadFailure::Replaced || !failedPage_ || !currentRequest_) {
    return;
  }
  failedRequest_ = currentRequest_;
  failedPage_->show(FailedPagePanel::Kind::LoadFailed, loadFailureReason(failure));
}

void EngineWebView::onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                        gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  self->recovery_.processDied(reason);
  if (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT) {
    g_message("the web process of screen %d went past its memory limit of %u MiB and was ended",
              self->context_.screen, self->context_.engine.memoryLimitMib());
  }
  self->recoverIfShown();
}

void EngineWebView::recoverIfShown() {
  if (!recovery_.needed() || !gtk_widget_get_mapped(widget())) {
    return;
  }
  // A view whose process died may report no address, or an empty one: the
  // page it showed is the one it last committed.
  const char* engineUri = webkit_web_view_get_uri(view_.get());
  std::string shown = engineUri && *engineUri ? engineUri : committedUri_;
  switch (recovery_.recover(!shown.empty(), steadySeconds())) {
    case ProcessRecovery::Answer::Nothing:
      return;
    case ProcessRecovery::Answer::Stop:
      showStopped(shown, recovery_.stopReason());
      return;
    case ProcessRecovery::Answer::LoadAgain:
      break;
  }
  // The app's own request is asked for again as the app built it, header
  // included; a plain reload would ask for the page without it.
  if (currentRequest_ && currentRequest_->valueForHTTPHeaderField(std::string(kAppHeaderField)) &&
      sameAddress(currentRequest_->url().absoluteString(), shown.c_str())) {
    UrlRequest request = *currentRequest_;
    if (request.httpMethod() != "GET" && request.httpMethod() != "HEAD") {
      // A form is sent again only when the reader asks ("Prøv igjen"); by
      // itself the view asks for the page's address, as a browser does
      // when it restores a posted page.
      UrlRequest asked(request.url());
      asked.setValue(*request.valueForHTTPHeaderField(kAppHeaderField), kAppHeaderField);
      request = std::move(asked);
    }
    pendingAppLoad_ = request;
    auto again = engineRequestFrom(request);
    webkit_web_view_load_request(view_.get(), again.get());
    return;
  }
  if (engineUri && *engineUri) {
    webkit_web_view_reload(view_.get());
  } else {
    webkit_web_view_load_uri(view_.get(), shown.c_str());
  }
}

void EngineWebView::endRunawayPage() {
  // Its script never lets the process go, so nothing short of ending the
  // process ends it; the panel then says the page was stopped, and it is
  // not reloaded by itself.
  g_message("a page that went on asking for the dialogs it was stopped from was ended");
  recovery_.endingRunaway();
  webkit_web_view_terminate_web_process(view_.get());
}

void EngineWebView::showStopped(const std::string& shown, const char* reason) {
  endReloadOnScreen();
  if (!failedPage_) {
    return;
  }
  // "Prøv igjen" asks for the page as the app last asked for it, or as
  // the view showed it.
  if (!currentRequest_ || !sameAddress(currentRequest_->url().absoluteString(), shown.c_str())) {
    if (auto url = Url::fromString(shown)) {
      currentRequest_ = UrlRequest(*url);
    }
  }
  failedRequest_ = currentRequest_;
  failedPage_->show(FailedPagePanel::Kind::PageStopped, reason);
}

gboolean EngineWebView::onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request,
                                            gpointer) {
  // Camera, microphone, location, notifications and the rest: the app
  // needs none of them.
  webkit_permission_request_deny(request);
  return TRUE;
}

GtkWidget* EngineWebView::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  // A `window.open` comes here without a policy decision first. Started by
  // the reader's tap, it is the same as a tapped link to its address, and
  // loads in place as the screen's policy says; anything else opens nothing.
  if (webkit_navigation_action_is_user_gesture(action) && self->presses_->takeForWindow()) {
    self->decideAction(nullptr, action, true);
  } else {
    g_debug("a window the page opened without a tap was not opened");
  }
  return nullptr;  // never a second window
}

void EngineWebView::onMap(GtkWidget*, gpointer data) {
  static_cast<EngineWebView*>(data)->recoverIfShown();
}

}  // namespace platform::gtk
