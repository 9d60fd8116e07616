#include "platform/gtk/engine/EngineWebView.h"

#include <libsoup/soup.h>

#include "platform/WebScheme.h"
#include "platform/gtk/engine/AppHeaderScope.h"
#include "platform/gtk/engine/DownloadRules.h"
#include "platform/gtk/engine/HttpsUpgrade.h"
#include "platform/gtk/engine/LoadFailure.h"
#include "platform/gtk/engine/NavigationTypes.h"
#include "platform/gtk/engine/PullToRefresh.h"
#include "platform/gtk/engine/ScriptAnswer.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/TraceFormat.h"
#include "platform/trace/WebViewLines.h"

namespace platform::gtk {
namespace {

// How far (logical pixels) the page has to be pulled down at its top.
constexpr double kPullDistance = 80;

// What a late engine answer carries: the view, and whether it is still there.
struct LateAnswer {
  Lifetime::Watch alive;
  EngineWebView* view;
};

double steadySeconds() { return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC; }

// Whether the engine's address is the app's text as an engine writes it:
// scheme and host in lower case, an empty path as "/".
bool sameAddress(const std::string& appText, const char* engineUri) {
  // The engine was handed the https form of the paper's own plain-http pages.
  if (auto upgraded = httpsUpgradeOf(appText); upgraded && sameAddress(*upgraded, engineUri)) {
    return true;
  }
  std::string engine = engineUri ? engineUri : "";
  if (appText == engine) {
    return true;
  }
  g_autoptr(GUri) parsed = g_uri_parse(appText.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!parsed) {
    return false;
  }
  g_autofree gchar* normal = g_uri_to_string(parsed);
  const bool emptyPath = g_uri_get_path(parsed)[0] == '\0';
  g_autofree gchar* lower = g_ascii_strdown(normal ? normal : "", -1);
  g_autofree gchar* engineLower = g_ascii_strdown(engine.c_str(), -1);
  std::string a = lower;
  const std::string b = engineLower;
  if (emptyPath && g_uri_peek_scheme(appText.c_str())) {
    a += "/";
  }
  // Letter case matters only in the path and after; the address was made
  // from the same text, so a loose comparison cannot mix up two loads.
  return a == b;
}

// The engine's own request, kept for a request whose body only the engine
// knows (a posted form): loading it again sends the same method and body.
class EngineOwnRequest final : public EngineRequest {
 public:
  explicit EngineOwnRequest(WebKitURIRequest* request)
      : request_(glib::GObjectPtr<WebKitURIRequest>::retain(request)) {}
  WebKitURIRequest* get() const { return request_.get(); }

 private:
  glib::GObjectPtr<WebKitURIRequest> request_;
};

UrlRequest requestFrom(const Url& url, WebKitURIRequest* engineRequest) {
  UrlRequest request(url);
  const char* method = webkit_uri_request_get_http_method(engineRequest);
  if (method && *method) {
    request.setHTTPMethod(method);
  }
  // A request that asks (GET, HEAD) is all in its address and fields; any
  // other carries a body the engine does not hand out.
  if (method && g_strcmp0(method, "GET") != 0 && g_strcmp0(method, "HEAD") != 0) {
    request.setEngineRequest(std::make_shared<EngineOwnRequest>(engineRequest));
  }
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest)) {
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) {
      request.setValue(value, name);
    }
  }
  return request;
}

glib::GObjectPtr<WebKitURIRequest> engineRequestFrom(const UrlRequest& request) {
  // The engine's own request, when the request was read from one, with the
  // request's fields (the app's header among them): the engine sends its
  // method and body again, which a request made afresh would lose.
  const std::string& text = request.url().absoluteString();
  const std::string asked = httpsUpgradeOf(text).value_or(text);
  const auto* own = dynamic_cast<const EngineOwnRequest*>(request.engineRequest().get());
  const char* ownUri = own ? webkit_uri_request_get_uri(own->get()) : nullptr;
  glib::GObjectPtr<WebKitURIRequest> engineRequest;
  if (ownUri && (text == ownUri || asked == ownUri)) {
    engineRequest = glib::GObjectPtr<WebKitURIRequest>::retain(own->get());
    webkit_uri_request_set_uri(engineRequest.get(), asked.c_str());
  } else {
    engineRequest = glib::GObjectPtr<WebKitURIRequest>(webkit_uri_request_new(asked.c_str()));
  }
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest.get())) {
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
      soup_message_headers_replace(headers, name.c_str(), value.c_str());
    }
  }
  return engineRequest;
}

std::optional<std::string> lowerHost(const std::optional<std::string>& host) {
  if (!host) {
    return std::nullopt;
  }
  g_autofree gchar* lower = g_ascii_strdown(host->c_str(), -1);
  return std::string(lower);
}

void onScriptDone(GObject* source, GAsyncResult* result, gpointer) {
  // The app asks for no result: the answer is taken only to let it go.
  const ScriptAnswer answer(source, result);
}

void onAtTopAnswered(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<LateAnswer> late(static_cast<LateAnswer*>(data));
  const ScriptAnswer answer(source, result);
  if (answer.answered() && late->alive.alive()) {
    late->view->considerPullAnswer(answer.truth());
  }
}

}  // namespace

EngineWebView::EngineWebView(WebViewContext context)
    : context_(context),
      view_(context.engine.createView()),
      cancellable_(g_cancellable_new()),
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

  // Seen before the engine scrolls, and never claimed, so the page still
  // scrolls as usual.
  scrollController_ = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
  gtk_event_controller_set_propagation_phase(scrollController_, GTK_PHASE_CAPTURE);
  g_signal_connect(scrollController_, "scroll-begin", G_CALLBACK(onScrollBegin), this);
  g_signal_connect(scrollController_, "scroll", G_CALLBACK(onScroll), this);
  g_signal_connect(scrollController_, "scroll-end", G_CALLBACK(onScrollEnd), this);
  gtk_widget_add_controller(widget(), scrollController_);

  dragGesture_ = gtk_gesture_drag_new();
  gtk_gesture_single_set_touch_only(GTK_GESTURE_SINGLE(dragGesture_), TRUE);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(dragGesture_), GTK_PHASE_CAPTURE);
  g_signal_connect(dragGesture_, "drag-begin", G_CALLBACK(onDragBegin), this);
  g_signal_connect(dragGesture_, "drag-update", G_CALLBACK(onDragUpdate), this);
  gtk_widget_add_controller(widget(), GTK_EVENT_CONTROLLER(dragGesture_));

  // Counts the reader's own presses, which no page can make; never claims
  // them, so the engine sees every event as before.
  inputController_ = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(inputController_, GTK_PHASE_CAPTURE);
  g_signal_connect(inputController_, "event", G_CALLBACK(onInputEvent), this);
  gtk_widget_add_controller(widget(), inputController_);
}

EngineWebView::~EngineWebView() {
  lifetime_.end();
  context_.engine.coveredReloads().forget(this);
  endReloadOnScreen();
  failedPage_.reset();
  g_cancellable_cancel(cancellable_.get());
  WebKitWebView* view = view_.get();
  g_signal_handlers_disconnect_by_data(view, this);
  g_signal_handlers_disconnect_by_data(scrollController_, this);
  g_signal_handlers_disconnect_by_data(dragGesture_, this);
  g_signal_handlers_disconnect_by_data(inputController_, this);
  gtk_widget_remove_controller(widget(), inputController_);
  gtk_widget_remove_controller(widget(), scrollController_);
  gtk_widget_remove_controller(widget(), GTK_EVENT_CONTROLLER(dragGesture_));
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
  rememberUpgrade(request);
  auto engineRequest = engineRequestFrom(request);
  // The policy sees the request as it was first made, headers and all.
  pendingAppLoad_ = std::move(request);
  webkit_web_view_load_request(view_.get(), engineRequest.get());
}

std::string EngineWebView::asAsked(const char* engineUri) const {
  std::string address = engineUri ? engineUri : "";
  if (upgradedLoad_ && sameAddress(*upgradedLoad_, engineUri)) {
    return "http" + address.substr(address.find(':'));
  }
  return address;
}

void EngineWebView::rememberUpgrade(const UrlRequest& request) {
  const std::string& text = request.url().absoluteString();
  upgradedLoad_ = httpsUpgradeOf(text) ? std::optional<std::string>(text) : std::nullopt;
}

void EngineWebView::loadRequest(const UrlRequest& request) {
  context_.engine.applyRegisteredUserAgent(view_.get());
  traceLine(trace::load(context_.screen, tracedRole(), request));
  rememberUpgrade(request);
  auto engineRequest = engineRequestFrom(request);
  pendingAppLoad_ = request;
  webkit_web_view_load_request(view_.get(), engineRequest.get());
}

void EngineWebView::reload() {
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
  if (provisional_) {
    deferred_.push_back({std::string(script), currentRequest_
                                                  ? lowerHost(currentRequest_->url().host())
                                                  : std::nullopt});
    return std::nullopt;
  }
  runScript(std::string(script));
  return std::nullopt;
}

void EngineWebView::runDeferredScripts() {
  std::vector<DeferredScript> scripts = std::exchange(deferred_, {});
  const char* uri = webkit_web_view_get_uri(view_.get());
  auto committed = Url::fromString(uri ? uri : "");
  std::optional<std::string> host = committed ? lowerHost(committed->host()) : std::nullopt;
  // What the start hook asks a page to store (the advertising identifier)
  // is written only into a page that came over https: anyone on the path
  // of a cleartext page could read it, or change the page to send it on.
  g_autofree gchar* scheme = committed && committed->scheme()
                                 ? g_ascii_strdown(committed->scheme()->c_str(), -1)
                                 : nullptr;
  if (!scripts.empty() && (!scheme || std::string_view(scheme) != "https")) {
    g_debug("a script for a page that came in cleartext was dropped");
    return;
  }
  for (const DeferredScript& deferred : scripts) {
    if (deferred.host != host) {
      // Redirected elsewhere, or another page came in: what the script
      // carries was meant for the host the asker saw, not for this one.
      g_debug("a script for a page that did not come was dropped");
      continue;
    }
    runScript(deferred.script);
  }
}

void EngineWebView::runScript(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_.get(), script.c_str(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr,
                                      cancellable_.get(), onScriptDone, nullptr);
}

bool EngineWebView::canGoBack() const { return webkit_web_view_can_go_back(view_.get()); }
bool EngineWebView::canGoForward() const { return webkit_web_view_can_go_forward(view_.get()); }
void EngineWebView::goBack() { webkit_web_view_go_back(view_.get()); }
void EngineWebView::goForward() { webkit_web_view_go_forward(view_.get()); }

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
  runScript("window.scrollTo({left: " + trace::number(offset.x) +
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
    upgradedLoad_.reset();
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
    if (request.valueForHTTPHeaderField(std::string(kAppHeaderField))) {
      appRequestHost_ = request.url().host().value_or("");
    }
  }
  pendingAppLoad_.reset();
  // A page's request for a new window is the same as a tapped link. A
  // redirect is the server's doing, not the reader's, whatever the engine
  // kept of the navigation that led to it.
  const bool redirect = webkit_navigation_action_is_redirect(action);
  if (redirect && !newWindow && dropForeignAppHeader(base, *url, engineRequest)) {
    return true;
  }
  NavigationType type =
      newWindow ? NavigationType::LinkClicked
                : navigationTypeFor(webkit_navigation_action_get_navigation_type(action),
                                    redirect ? Redirect::Yes : Redirect::No);
  NavigationAction facts;
  facts.type = type;
  facts.userGesture = webkit_navigation_action_is_user_gesture(action);
  // The engine's UI-process API names no frame for a navigation action; a
  // new window is a top-level page of its own.
  facts.frame = newWindow ? NavigationFrame::Main : NavigationFrame::Unreported;
  facts.redirect = redirect;
  facts.newWindow = newWindow;
  facts.press = lastPress_;
  if (!redirect) {
    const bool readers =
        (type == NavigationType::LinkClicked || type == NavigationType::FormSubmitted) &&
        facts.userGesture;
    navigationTap_ = readers ? lastPress_ : 0;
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

bool EngineWebView::dropForeignAppHeader(WebKitPolicyDecision* decision, const Url& url,
                                         WebKitURIRequest* engineRequest) {
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest);
  if (!headers || !url.isHttpOrHttps() ||
      !soup_message_headers_get_one(headers, std::string(kAppHeaderField).c_str()) ||
      keepsAppHeader(appRequestHost_, url.host().value_or(""))) {
    return false;
  }
  // The engine carries a request's own header fields along a redirect, and
  // the redirected request cannot be changed here: this one is dropped and
  // the same address asked for afresh without the app's header. It then
  // reaches the screen's policy as a load of its own.
  auto again = glib::GObjectPtr<WebKitURIRequest>(
      webkit_uri_request_new(webkit_uri_request_get_uri(engineRequest)));
  if (SoupMessageHeaders* copy = webkit_uri_request_get_http_headers(again.get())) {
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) {
      if (g_ascii_strcasecmp(name, std::string(kAppHeaderField).c_str()) != 0) {
        soup_message_headers_append(copy, name, value);
      }
    }
  }
  webkit_policy_decision_ignore(decision);
  pendingAppLoad_.reset();
  webkit_web_view_load_request(view_.get(), again.get());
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
      return self->decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  }
  return FALSE;
}

bool EngineWebView::decideResponse(WebKitResponsePolicyDecision* decision) {
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* disposition =
      headers ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  if (!isDownloadResponse(webkit_response_policy_decision_is_mime_type_supported(decision),
                          disposition)) {
    return FALSE;  // a page: the engine shows it
  }
  DownloadKeeper& downloads = context_.engine.downloads();
  DownloadAsk ask;
  ask.mainFrame = webkit_response_policy_decision_is_main_frame_main_resource(decision);
  ask.fromReadersTap = navigationTap_ > downloadTap_;
  guint64 length = webkit_uri_response_get_content_length(response);
  if (length > 0) {
    ask.contentLength = length;
  }
  ask.limit = downloads.limit();
  DownloadStart start = decideDownload(ask);
  if (start != DownloadStart::Start) {
    g_debug("a download was not started (%d)", static_cast<int>(start));
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    if (start == DownloadStart::TooLarge) {
      downloads.reportStopped();
    }
    return TRUE;
  }
  downloadTap_ = navigationTap_;
  downloads.expect(view_.get());
  webkit_policy_decision_download(WEBKIT_POLICY_DECISION(decision));
  return TRUE;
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
      // Scripts asked for by the start hook wait for this load's commit;
      // any still waiting belonged to a load that never committed.
      self->provisional_ = true;
      self->deferred_.clear();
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
      self->provisional_ = false;
      self->runDeferredScripts();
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
    // Failed before it committed: the page being left stays, and nothing
    // meant for the page that did not come runs in it.
    self->provisional_ = false;
    self->deferred_.clear();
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
  self->needsRecovery_ = true;
  self->deathReason_ = reason;
  if (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT) {
    g_message("the web process of screen %d went past its memory limit of %u MiB and was ended",
              self->context_.screen, self->context_.engine.memoryLimitMib());
  }
  self->recoverIfShown();
}

void EngineWebView::recoverIfShown() {
  if (!needsRecovery_ || !gtk_widget_get_mapped(widget())) {
    return;
  }
  needsRecovery_ = false;
  // A view whose process died may report no address, or an empty one: the
  // page it showed is the one it last committed.
  const char* engineUri = webkit_web_view_get_uri(view_.get());
  std::string shown = engineUri && *engineUri ? engineUri : committedUri_;
  if (shown.empty()) {
    return;
  }
  const bool runaway = std::exchange(endedRunaway_, false);
  if (runaway || reloadBudget_.processDied(steadySeconds()) == AutoReloadBudget::Answer::Stop) {
    showStopped(shown, runaway ? "Siden sluttet ikke å be om dialogene du stoppet, og er stoppet."
                       : deathReason_ == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                           ? "Siden brukte mer minne enn appen gir en side, og er stoppet."
                           : "Siden stoppet gang på gang, og lastes ikke på nytt av seg selv.");
    return;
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
  endedRunaway_ = true;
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
  if (webkit_navigation_action_is_user_gesture(action) && self->lastPress_ > self->openedTap_) {
    self->openedTap_ = self->lastPress_;
    self->decideAction(nullptr, action, true);
  } else {
    g_debug("a window the page opened without a tap was not opened");
  }
  return nullptr;  // never a second window
}

void EngineWebView::onMap(GtkWidget*, gpointer data) {
  static_cast<EngineWebView*>(data)->recoverIfShown();
}

void EngineWebView::askWhetherAtTop() {
  static constexpr char kScript[] = "(window.scrollY || 0) <= 0";
  webkit_web_view_evaluate_javascript(view_.get(), kScript, -1, nullptr, nullptr,
                                      cancellable_.get(), onAtTopAnswered,
                                      new LateAnswer{lifetime_.watch(), this});
}

void EngineWebView::considerPullAnswer(bool atTop) {
  pullAtTop_ = atTop;
  considerPull();
}

void EngineWebView::considerPull() {
  if (!pullGesture_ || !pullAtTop_ || pullFired_ || pullDistance_ < kPullDistance) {
    return;
  }
  if (PullToRefresh* control = refreshControl()) {
    pullFired_ = true;
    control->pull();
  }
}

void EngineWebView::onScrollBegin(GtkEventControllerScroll*, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  self->pullGesture_ = true;
  self->pullAtTop_ = false;
  self->pullFired_ = false;
  self->pullDistance_ = 0;
  if (self->refreshControl()) {
    self->askWhetherAtTop();
  }
}

gboolean EngineWebView::onScroll(GtkEventControllerScroll*, double, double dy, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  if (self->pullGesture_) {
    // Fingers moving down scroll towards the top: negative steps.
    self->pullDistance_ = dy < 0 ? self->pullDistance_ - dy : 0;
    self->considerPull();
  }
  return FALSE;
}

void EngineWebView::onScrollEnd(GtkEventControllerScroll*, gpointer data) {
  static_cast<EngineWebView*>(data)->pullGesture_ = false;
}

gboolean EngineWebView::onInputEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
    case GDK_TOUCH_BEGIN:
      self->lastPress_ = self->context_.engine.takeReaderPress();
      self->print_->pressed();
      break;
    case GDK_KEY_PRESS: {
      guint key = gdk_key_event_get_keyval(event);
      if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter ||
          key == GDK_KEY_space) {
        self->lastPress_ = self->context_.engine.takeReaderPress();
        self->print_->pressed();
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

void EngineWebView::onDragBegin(GtkGestureDrag*, double, double, gpointer data) {
  onScrollBegin(nullptr, data);
}

void EngineWebView::onDragUpdate(GtkGestureDrag*, double, double y, gpointer data) {
  auto* self = static_cast<EngineWebView*>(data);
  self->pullDistance_ = y;
  self->considerPull();
}

}  // namespace platform::gtk
