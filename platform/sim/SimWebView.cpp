#include "platform/sim/SimWebView.h"

#include <utility>

#include "platform/CommittedAddress.h"
#include "platform/WebScheme.h"
#include "platform/sim/SimAddress.h"
#include "platform/sim/SimScript.h"
#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/WebViewLines.h"

namespace platform::sim {
namespace {

trace::ViewRole tracedRole(WebViewRole role) {
  switch (role) {
    case WebViewRole::Page:
      return trace::ViewRole::Page;
    case WebViewRole::Menu:
      return trace::ViewRole::Menu;
    case WebViewRole::Other:
      break;
  }
  return trace::ViewRole::Other;
}

// The request as the engine keeps it in its history: the committed form of
// the address, the same method, body and header fields.
UrlRequest committedRequest(const UrlRequest& request) {
  auto url = Url::fromString(committedAddress(request.url().absoluteString()));
  UrlRequest committed(url ? std::move(*url) : request.url());
  committed.setHTTPMethod(request.httpMethod());
  committed.setHTTPBody(request.httpBody());
  for (const auto& [field, value] : request.allHTTPHeaderFields()) {
    committed.setValue(value, field);
  }
  return committed;
}

// What the page's own navigation sends: a form posts (the driver's form
// has no fields), everything else asks.
UrlRequest pageRequest(const Url& url, NavigationType type) {
  UrlRequest request(url);
  if (type == NavigationType::FormSubmitted) {
    request.setHTTPMethod("POST");
  }
  return request;
}

}  // namespace

SimWebView::SimWebView(SimWorld& world, std::optional<int> screen, WebViewRole role)
    : world_(world),
      screen_(screen),
      role_(role),
      scrollView_(world, screen),
      // The layout keeps the menu hidden until the reader asks for it.
      hidden_(role == WebViewRole::Menu) {
  if (screen_) {
    SimScreenParts& parts = world_.parts(*screen_);
    if (role_ == WebViewRole::Page) {
      parts.page = this;
    } else if (role_ == WebViewRole::Menu) {
      parts.menu = this;
    }
  }
}

SimWebView::~SimWebView() {
  if (screen_) {
    world_.forgetPart(*screen_, this);
  }
}

std::string SimWebView::userAgent() const {
  if (engineUserAgent_) {
    return *engineUserAgent_;
  }
  auto it = world_.registeredDefaults.find("UserAgent");
  return it != world_.registeredDefaults.end() ? it->second : world_.defaultUserAgent;
}

void SimWebView::loadRequest(const UrlRequest& request) {
  if (writes()) {
    world_.write(trace::load(*screen_, tracedRole(role_), request));
  }
  post(Move::NewPage, request);
}

void SimWebView::reload() { post(Move::SamePage, std::nullopt); }
void SimWebView::goBack() { post(Move::Back, std::nullopt); }
void SimWebView::goForward() { post(Move::Forward, std::nullopt); }

void SimWebView::post(Move move, std::optional<UrlRequest> request) {
  world_.runLoop().post([alive = lifetime_.watch(), this, move, request = std::move(request)] {
    if (alive.alive()) {
      runQueued(move, request);
    }
  });
}

NavigationAction SimWebView::actionFor(NavigationType type, std::optional<TapBy> tap) {
  NavigationAction action;
  action.type = type;
  // The simulated views are top-level pages: no frame asks.
  action.frame = NavigationFrame::Main;
  if (tap == TapBy::Reader) {
    lastPress_ = world_.takeReaderPress();
    action.userGesture = true;
  }
  action.press = lastPress_;
  return action;
}

void SimWebView::runQueued(Move move, const std::optional<UrlRequest>& request) {
  switch (move) {
    case Move::NewPage:
      navigate(move, *request, actionFor(NavigationType::Other, std::nullopt));
      return;
    case Move::SamePage:
      // The page shown, or the one still loading before anything committed.
      if (index_) {
        navigate(move, entries_[*index_], actionFor(NavigationType::Reload, std::nullopt));
      } else if (loading_) {
        navigate(move, loading_->request, actionFor(NavigationType::Reload, std::nullopt));
      }
      return;
    case Move::Back:
      if (canGoBack()) {
        navigate(move, entries_[*index_ - 1], actionFor(NavigationType::BackForward, std::nullopt));
      }
      return;
    case Move::Forward:
      if (canGoForward()) {
        navigate(move, entries_[*index_ + 1], actionFor(NavigationType::BackForward, std::nullopt));
      }
      return;
    case Move::Jump:
      // Only a tap jumps, and a tap is not queued.
      return;
  }
}

void SimWebView::tap(const Url& url, NavigationType type, TapBy by) {
  const NavigationAction action = actionFor(type, by);
  if (type == NavigationType::BackForward) {
    if (auto entry = historyEntryAt(url)) {
      navigate(Move::Jump, entries_[*entry], action, *entry);
      return;
    }
  } else if (type == NavigationType::Reload || type == NavigationType::FormResubmitted) {
    if (index_ && currentAddress() == committedAddress(url.absoluteString())) {
      navigate(Move::SamePage, entries_[*index_], action);
      return;
    }
  }
  navigate(Move::NewPage, pageRequest(url, type), action);
}

void SimWebView::tap(const UrlRequest& request, NavigationType type, TapBy by) {
  navigate(Move::NewPage, request, actionFor(type, by));
}

std::optional<std::size_t> SimWebView::historyEntryAt(const Url& url) const {
  if (!index_) {
    return std::nullopt;
  }
  const std::string address = committedAddress(url.absoluteString());
  const auto shown = static_cast<std::ptrdiff_t>(*index_);
  const auto count = static_cast<std::ptrdiff_t>(entries_.size());
  for (std::ptrdiff_t distance = 1; distance < count; ++distance) {
    for (std::ptrdiff_t entry : {shown - distance, shown + distance}) {
      if (entry >= 0 && entry < count &&
          entries_[static_cast<std::size_t>(entry)].url().absoluteString() == address) {
        return static_cast<std::size_t>(entry);
      }
    }
  }
  return std::nullopt;
}

void SimWebView::navigate(Move move, const UrlRequest& request, const NavigationAction& action,
                          std::size_t jumpTo) {
  // Like a real engine, the view settles its user agent when it first goes
  // to the network: a layout's views made before the launch registered the
  // app's agent still carry it.
  if (!engineUserAgent_) {
    engineUserAgent_ = userAgent();
  }
  if (delegate_ != nullptr) {
    const bool allowed = delegate_->shouldStartLoadWithRequest(*this, request, action);
    if (writes()) {
      world_.write(trace::ask(*screen_, tracedRole(role_), action.type,
                              request.url().absoluteString(), allowed));
    }
    if (!allowed) {
      return;
    }
  }
  if (!isWebScheme(request.url())) {
    // Allowed, but nothing a web view shows: no load starts, as the
    // engine's view starts none.
    return;
  }
  // A load still pending ends here, without a finish and without a commit.
  loading_ = Pending{move, request, jumpTo};
  if (writes()) {
    world_.write(trace::start(*screen_, tracedRole(role_), request.url().absoluteString()));
  }
  // The start hook sees the history as it was before this navigation.
  if (delegate_ != nullptr) {
    delegate_->webViewDidStartLoad(*this);
  }
  if (world_.loadMode == LoadMode::Auto) {
    finishLoad();
  }
}

void SimWebView::commit(Move move, const UrlRequest& request, std::size_t jumpTo) {
  switch (move) {
    case Move::SamePage:
      if (index_) {
        return;
      }
      [[fallthrough]];
    case Move::NewPage: {
      const std::size_t keep = index_ ? *index_ + 1 : 0;
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(keep), entries_.end());
      entries_.push_back(committedRequest(request));
      index_ = entries_.size() - 1;
      return;
    }
    case Move::Back:
      if (canGoBack()) {
        --*index_;
      }
      return;
    case Move::Forward:
      if (canGoForward()) {
        ++*index_;
      }
      return;
    case Move::Jump:
      if (jumpTo < entries_.size()) {
        index_ = jumpTo;
      }
      return;
  }
}

bool SimWebView::finishLoad() {
  if (!loading_) {
    return false;
  }
  const Pending pending = std::move(*loading_);
  loading_.reset();
  // The page comes in: the history, the address shown and the title are
  // the new page's from here on.
  commit(pending.move, pending.request, pending.jumpTo);
  const std::string address = pending.request.url().absoluteString();
  if (writes()) {
    world_.write(trace::finish(*screen_, tracedRole(role_), address));
  }
  if (delegate_ != nullptr) {
    delegate_->webViewDidFinishLoad(*this);
  }
  return true;
}

bool SimWebView::failLoad() {
  if (!loading_) {
    return false;
  }
  const std::string address = loading_->request.url().absoluteString();
  loading_.reset();
  // Nothing of the page came, so nothing of it was committed: the history,
  // the address shown and the title stay the page's before it, as an engine
  // keeps them after a load that failed before it committed.
  if (writes()) {
    world_.write(trace::fail(*screen_, tracedRole(role_), address));
  }
  if (delegate_ != nullptr) {
    delegate_->didFailLoadWithError(*this,
                                    Error{"the load of " + address + " failed", "network", -1});
  }
  return true;
}

bool SimWebView::canGoBack() const { return index_ && *index_ > 0; }

bool SimWebView::canGoForward() const { return index_ && *index_ + 1 < entries_.size(); }

std::optional<UrlRequest> SimWebView::request() const {
  if (loading_) {
    return loading_->request;
  }
  if (index_) {
    return entries_[*index_];
  }
  return std::nullopt;
}

std::optional<std::string> SimWebView::currentAddress() const {
  if (!index_) {
    return std::nullopt;
  }
  return entries_[*index_].url().absoluteString();
}

void SimWebView::setHidden(bool hidden) {
  if (hidden == hidden_) {
    return;
  }
  hidden_ = hidden;
  if (role_ == WebViewRole::Menu && writes()) {
    world_.write(trace::menu(*screen_, hidden));
  }
}

std::optional<std::string> SimWebView::stringByEvaluatingJavaScriptFromString(
    std::string_view script) {
  if (writes()) {
    world_.write(trace::script(*screen_, tracedRole(role_), script));
  }
  if (world_.scriptsWithoutResult.count(std::string(script)) != 0) {
    return std::nullopt;
  }
  return evaluate(script);
}

std::string SimWebView::evaluate(std::string_view script) {
  const std::string address = currentAddress().value_or("");
  if (script == "navigator.userAgent") {
    return userAgent();
  }
  if (script == "window.location.href") {
    return address;
  }
  if (script == "document.title") {
    return index_ ? world_.pageTitle(address).value_or("") : "";
  }
  if (auto call = parseStorageCall(script)) {
    // A page without an origin (none yet, or an address without a host)
    // keeps nothing.
    const std::string origin = originOf(address);
    if (origin.empty()) {
      return {};
    }
    auto& store = world_.localStorage[origin];
    switch (call->operation) {
      case StorageCall::Operation::SetItem:
        store[call->key] = call->value;
        return {};
      case StorageCall::Operation::RemoveItem:
        store.erase(call->key);
        return {};
      case StorageCall::Operation::GetItem: {
        auto it = store.find(call->key);
        return it == store.end() ? std::string() : it->second;
      }
    }
  }
  return {};
}

}  // namespace platform::sim
