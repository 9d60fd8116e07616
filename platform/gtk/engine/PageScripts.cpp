#include "platform/gtk/engine/PageScripts.h"

#include <string_view>
#include <utility>

#include "platform/Url.h"
#include "platform/gtk/engine/ScriptAnswer.h"

namespace platform::gtk {
namespace {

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

}  // namespace

PageScripts::PageScripts(WebKitWebView* view) : view_(view), cancellable_(g_cancellable_new()) {}

PageScripts::~PageScripts() { g_cancellable_cancel(cancellable_.get()); }

void PageScripts::run(const std::string& script, const std::optional<std::string>& shownHost) {
  if (provisional_) {
    deferred_.push_back({script, lowerHost(shownHost)});
    return;
  }
  runNow(script);
}

void PageScripts::runNow(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, cancellable_.get(), onScriptDone, nullptr);
}

void PageScripts::loadStarted() {
  provisional_ = true;
  deferred_.clear();
}

void PageScripts::failedBeforeCommit() {
  provisional_ = false;
  deferred_.clear();
}

void PageScripts::loadCommitted() {
  provisional_ = false;
  std::vector<Deferred> scripts = std::exchange(deferred_, {});
  const char* uri = webkit_web_view_get_uri(view_);
  auto committed = Url::fromString(uri ? uri : "");
  std::optional<std::string> host = committed ? lowerHost(committed->host()) : std::nullopt;
  g_autofree gchar* scheme = committed && committed->scheme()
                                 ? g_ascii_strdown(committed->scheme()->c_str(), -1)
                                 : nullptr;
  if (!scripts.empty() && (!scheme || std::string_view(scheme) != "https")) {
    // Anyone on the path of a cleartext page could read what the script
    // stores, or change the page to send it on.
    g_debug("a script for a page that came in cleartext was dropped");
    return;
  }
  for (const Deferred& deferred : scripts) {
    if (deferred.host != host) {
      // Redirected elsewhere, or another page came in: what the script
      // carries was meant for the host the asker saw, not for this one.
      g_debug("a script for a page that did not come was dropped");
      continue;
    }
    runNow(deferred.script);
  }
}

}  // namespace platform::gtk
