#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Url.h"
#include "platform/WebView.h"
#include "platform/sim/SimScrollView.h"

namespace platform::sim {

class SimWorld;

// Which web view of its scene a view is; views made in code are Other.
enum class WebViewRole { Page, Menu, Other };

// Who starts a tapped navigation: the reader, with a press on the view and
// the engine's gesture, or the page's own script, with neither.
enum class TapBy { Reader, Script };

// A web view with a real back/forward history and a small script engine.
//
// loadRequest, reload, goBack and goForward only queue their navigation on
// the run loop; a drained navigation asks the delegate and, when allowed,
// starts (start hook) and, in auto mode, finishes at once. In manual mode it
// stays pending until the driver finishes or fails it. It commits (the page
// becomes current: a new entry, a step in the history, or the same page for
// a reload) just before its finish hook; a failure (failure hook) commits
// nothing, as an engine's load that fails before any of the page came, and a
// new navigation cancels it without a finish, a failure or a commit.
class SimWebView : public WebView {
 public:
  // A view of that screen's scene, writing its lines with the screen's
  // number, or (screen absent) a view of no screen, which writes nothing.
  SimWebView(SimWorld& world, std::optional<int> screen, WebViewRole role);
  ~SimWebView() override;
  SimWebView(const SimWebView&) = delete;
  SimWebView& operator=(const SimWebView&) = delete;

  // WebView
  void setDelegate(WebViewDelegate* delegate) override { delegate_ = delegate; }
  void loadRequest(const UrlRequest& request) override;
  void reload() override;
  std::optional<std::string> stringByEvaluatingJavaScriptFromString(
      std::string_view script) override;
  bool canGoBack() const override;
  bool canGoForward() const override;
  void goBack() override;
  void goForward() override;
  std::optional<UrlRequest> request() const override;
  ScrollView& scrollView() override { return scrollView_; }
  void setScalesPageToFit(bool scales) override { scalesPageToFit_ = scales; }
  void setHidden(bool hidden) override;
  bool isHidden() const override { return hidden_; }

  // The driver: a navigation the page starts itself (a tapped link, a form),
  // asked about at once with that type and carried out at once. What an
  // engine makes of its own moves as it would: a back-forward step to a page
  // the history holds goes there (the nearest, back before forward), a
  // reload or resubmission of the page shown stays on it; any other is a
  // new page.
  void tap(const Url& url, NavigationType type = NavigationType::LinkClicked,
           TapBy by = TapBy::Reader);
  // A new page the page itself asks for with that request as it made it
  // (a form with its fields, say).
  void tap(const UrlRequest& request, NavigationType type, TapBy by = TapBy::Reader);
  // The pending load ends. False when none is pending.
  bool finishLoad();
  bool failLoad();
  bool isLoading() const { return loading_.has_value(); }

  // The committed page's address; absent before the first commit.
  std::optional<std::string> currentAddress() const;
  const std::vector<UrlRequest>& history() const { return entries_; }
  std::optional<std::size_t> historyIndex() const { return index_; }
  std::optional<int> screen() const { return screen_; }
  WebViewRole role() const { return role_; }
  WebViewDelegate* delegate() const { return delegate_; }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  SimScrollView& simScrollView() { return scrollView_; }
  // The user agent the view's scripts see.
  std::string userAgent() const;

 private:
  // How a navigation moves in the history when it commits.
  // (Jump: to the entry at the index navigate is given.)
  enum class Move { NewPage, SamePage, Back, Forward, Jump };

  void post(Move move, std::optional<UrlRequest> request);
  void runQueued(Move move, const std::optional<UrlRequest>& request);
  // What the view knows of a navigation it starts: a tap's is the reader's
  // or the script's, every other is the view's own (no gesture).
  NavigationAction actionFor(NavigationType type, std::optional<TapBy> tap);
  void navigate(Move move, const UrlRequest& request, const NavigationAction& action,
                std::size_t jumpTo = 0);
  void commit(Move move, const UrlRequest& request, std::size_t jumpTo);
  // The entry at that address nearest the page shown, back before forward;
  // the page shown is no step.
  std::optional<std::size_t> historyEntryAt(const Url& url) const;
  std::string evaluate(std::string_view script);
  bool writes() const { return screen_.has_value(); }

  SimWorld& world_;
  std::optional<int> screen_;
  WebViewRole role_;
  WebViewDelegate* delegate_ = nullptr;
  SimScrollView scrollView_;
  bool hidden_;
  bool scalesPageToFit_ = false;
  // The user agent the view settled on at its first navigation; before it,
  // the registered "UserAgent" default or the platform's own.
  std::optional<std::string> engineUserAgent_;
  // The reader's latest press on this view (SimWorld's numbering); 0 none.
  std::uint64_t lastPress_ = 0;

  std::vector<UrlRequest> entries_;
  std::optional<std::size_t> index_;
  // The navigation being loaded, from its start until it finishes or
  // fails. It commits when it finishes: until then the history, the address
  // shown and the title are the page's before it.
  struct Pending {
    Move move;
    UrlRequest request;
    std::size_t jumpTo;
  };
  std::optional<Pending> loading_;

  // Queued navigations hold a weak reference: a view that is gone before
  // its turn comes loads nothing.
  Lifetime lifetime_;
};

}  // namespace platform::sim
