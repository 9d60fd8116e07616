#include "platform/gtk/engine/WebEngine.h"

#include <string>
#include <string_view>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/LocalFile.h"

namespace platform::gtk {
namespace {

std::filesystem::path appFolder(const char* base) {
  return std::filesystem::path(base) / "fjordpost";
}

// How often the web process measures itself against its limit: a page can
// take hundreds of MiB a second, so the engine's own half minute would let
// it take the machine between two looks.
constexpr double kMemoryPollSeconds = 0.5;

// The limit from the environment when it is a whole number of MiB, else
// the build's.
unsigned webMemoryLimitMib() {
  const char* given = g_getenv("FJORDPOST_WEB_MEMORY_LIMIT_MIB");
  if (!given || !*given) {
    return fjordpost::settings::webMemoryLimitMib;
  }
  char* end = nullptr;
  const guint64 mib = g_ascii_strtoull(given, &end, 10);
  if (*end != '\0' || !g_ascii_isdigit(given[0]) || mib == 0 || mib > 1024 * 1024) {
    g_warning("FJORDPOST_WEB_MEMORY_LIMIT_MIB is no whole number of MiB: the build's %u MiB stand",
              fjordpost::settings::webMemoryLimitMib);
    return fjordpost::settings::webMemoryLimitMib;
  }
  return static_cast<unsigned>(mib);
}

// The engine's memory-pressure handler: it frees caches as the process
// nears the limit, and ends a process that goes past it, so a page that
// fills memory takes its own process down rather than the machine.
WebKitMemoryPressureSettings* memoryPressureSettings(unsigned limitMib) {
  WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(settings, limitMib);
  // Each threshold is checked against the others as it is set: the
  // highest first.
  webkit_memory_pressure_settings_set_kill_threshold(settings, 1.0);
  webkit_memory_pressure_settings_set_strict_threshold(settings, 0.75);
  webkit_memory_pressure_settings_set_conservative_threshold(settings, 0.5);
  webkit_memory_pressure_settings_set_poll_interval(settings, kMemoryPollSeconds);
  return settings;
}

}  // namespace

bool WebEngine::isSendableUserAgent(std::string_view agent) {
  if (agent.empty() || agent.size() > kLongestUserAgent) {
    return false;
  }
  // The engine takes only a User-Agent header's own form, and refuses
  // anything else with a critical warning, keeping the agent it had:
  // products (token, or token/token) and comments in parentheses, which
  // may nest and escape with a backslash, one after the other, with blanks
  // between them but none at either end. Letters outside ASCII stand only
  // in comments, and only Latin-1's (the engine's header text).
  if (!g_utf8_validate(agent.data(), static_cast<gssize>(agent.size()), nullptr)) {
    return false;
  }
  std::vector<char32_t> text;
  for (const char* next = agent.data(); next < agent.data() + agent.size();
       next = g_utf8_next_char(next)) {
    const gunichar letter = g_utf8_get_char(next);
    // A control character (a line break would start a header of its own).
    if (letter < 0x20 || (letter >= 0x7f && letter < 0xa0) || letter > 0xff) {
      return false;
    }
    text.push_back(letter);
  }
  const auto isTokenLetter = [](char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::u32string_view(U"!#$%&'*+-.^_`|~").find(c) != std::u32string_view::npos;
  };
  std::size_t at = 0;
  const auto token = [&] {
    const std::size_t from = at;
    while (at < text.size() && isTokenLetter(text[at])) {
      ++at;
    }
    return at > from;
  };
  const auto product = [&] {
    if (!token()) {
      return false;
    }
    if (at < text.size() && text[at] == '/') {
      ++at;
      return token();  // the product's version
    }
    return true;
  };
  const auto comment = [&] {
    int depth = 0;
    do {
      if (at == text.size()) {
        return false;
      }
      const char32_t c = text[at++];
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (c == '\\') {
        if (at == text.size()) {
          return false;
        }
        ++at;
      }
    } while (depth > 0);
    return true;
  };
  if (!product()) {
    return false;
  }
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') {
      ++at;
    }
    if (at == text.size()) {
      return false;  // blanks at the end
    }
    if (!(text[at] == '(' ? comment() : product())) {
      return false;
    }
  }
  return true;
}

WebEngine::WebEngine(Defaults& defaults, SessionKind kind,
                     const std::optional<std::string>& defaultUserAgent)
    : defaults_(defaults),
      memoryLimitMib_(webMemoryLimitMib()),
      viewPool_([this] { return makeView(); }) {
  {
    // Before the session: the network process started for it takes them.
    g_autoptr(WebKitMemoryPressureSettings) network = memoryPressureSettings(memoryLimitMib_);
    webkit_network_session_set_memory_pressure_settings(network);
    g_autoptr(WebKitMemoryPressureSettings) web = memoryPressureSettings(memoryLimitMib_);
    context_ = glib::GObjectPtr<WebKitWebContext>::adopt(WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", web, nullptr)));
  }
  if (kind == SessionKind::Ephemeral) {
    session_ = glib::GObjectPtr<WebKitNetworkSession>(webkit_network_session_new_ephemeral());
  } else {
    const std::filesystem::path data = appFolder(g_get_user_data_dir());
    std::string cache = appFolder(g_get_user_cache_dir()).string();
    // Made first, owner-only: the cookie store holds the reader's login,
    // and the engine makes its own folders for the site's data inside.
    const std::filesystem::path cookies = data / kCookieStore;
    std::string reason;
    const bool stored = prepareOwnerOnlyFile(cookies, &reason);
    session_ = glib::GObjectPtr<WebKitNetworkSession>(
        webkit_network_session_new(data.c_str(), cache.c_str()));
    // Without a store of its own the engine keeps cookies in memory: the
    // reader would be logged out at every start. A session cookie still
    // ends with the run; a lasting one is written as it arrives.
    if (stored) {
      webkit_cookie_manager_set_persistent_storage(
          webkit_network_session_get_cookie_manager(session_.get()), cookies.c_str(),
          WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    } else {
      g_warning("cookies are kept for this run only: %s", reason.c_str());
    }
  }
  // Said explicitly, so that no later default can loosen it: a certificate
  // that does not check out fails the load.
  webkit_network_session_set_tls_errors_policy(session_.get(), WEBKIT_TLS_ERRORS_POLICY_FAIL);
  downloads_ =
      std::make_unique<DownloadKeeper>(session_.get(), fjordpost::settings::downloadLimitBytes);

  baseSettings_ = glib::GObjectPtr<WebKitSettings>(webkit_settings_new());
  webkit_settings_set_javascript_can_open_windows_automatically(baseSettings_.get(), FALSE);
  webkit_settings_set_enable_developer_extras(baseSettings_.get(), FALSE);
  if (defaultUserAgent) {
    setDefaultUserAgent(*defaultUserAgent);
  }
}

void WebEngine::setDefaultUserAgent(const std::string& agent) {
  if (isSendableUserAgent(agent)) {
    // What the app reads as the platform's agent and builds its own on.
    webkit_settings_set_user_agent(baseSettings_.get(), agent.c_str());
  }
}

WebEngine::~WebEngine() {
  if (anchor_) {
    g_signal_handlers_disconnect_by_data(anchor_.get(), this);
  }
  downloads_.reset();
}

WebKitSettings* WebEngine::settingsFor(const std::string& userAgent) {
  auto found = settingsByAgent_.find(userAgent);
  if (found != settingsByAgent_.end()) {
    return found->second.get();
  }
  auto settings = glib::GObjectPtr<WebKitSettings>(webkit_settings_new());
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
  webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
  webkit_settings_set_user_agent(settings.get(), userAgent.c_str());
  WebKitSettings* raw = settings.get();
  settingsByAgent_.emplace(userAgent, std::move(settings));
  return raw;
}

glib::GObjectPtr<WebKitWebView> WebEngine::makeView() {
  GtkWidget* widget =
      anchor_
          // Same web process, network session and settings.
          ? GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", anchor_.get(), nullptr))
          : GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                    "network-session", session_.get(), "settings",
                                    baseSettings_.get(), nullptr));
  // A screen reader would otherwise name the view after its widget class.
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, "Nettside",
                                 -1);
  return glib::GObjectPtr<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(widget));
}

glib::GObjectPtr<WebKitWebView> WebEngine::createView() {
  glib::GObjectPtr<WebKitWebView> view;
  if (!anchor_) {
    view = makeView();
    anchor_ = glib::GObjectPtr<WebKitWebView>::retain(view.get());
    g_signal_connect(anchor_.get(), "web-process-terminated", G_CALLBACK(onAnchorProcessTerminated),
                     this);
    viewPool_.fill();
  } else {
    view = viewPool_.take();
    if (!view) {
      view = makeView();
    }
    // A related view starts with the anchor's settings as they are when it
    // is made; a pooled one takes them up now, as if made now.
    WebKitSettings* anchors = webkit_web_view_get_settings(anchor_.get());
    if (webkit_web_view_get_settings(view.get()) != anchors) {
      webkit_web_view_set_settings(view.get(), anchors);
    }
  }
  applyRegisteredUserAgent(view.get());
  return view;
}

void WebEngine::onAnchorProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                          gpointer data) {
  // Every view shares the anchor's process: the pooled ones died with it.
  static_cast<WebEngine*>(data)->viewPool_.discard();
}

void WebEngine::releaseProcess() {
  if (!anchor_) {
    return;
  }
  // The pool's views would keep the process; the engine would keep a
  // process that has lost its last page for later use. Ended here, its
  // memory goes back at once, and no pooled view is made again before the
  // next view is asked for.
  g_signal_handlers_disconnect_by_data(anchor_.get(), this);
  viewPool_.empty();
  webkit_web_view_terminate_web_process(anchor_.get());
  anchor_ = {};
}

void WebEngine::applyRegisteredUserAgent(WebKitWebView* view) {
  auto agent = defaults_.stringForKey("UserAgent");
  if (!agent) {
    return;
  }
  WebKitSettings* settings = settingsFor(*agent);
  if (webkit_web_view_get_settings(view) != settings) {
    webkit_web_view_set_settings(view, settings);
  }
}

void WebEngine::useDemoSite(const std::string& proxyUri, GTlsCertificate* certificate,
                            const std::vector<std::string>& hosts) {
  // The service backend and anything else on loopback is reached directly.
  const char* direct[] = {"localhost", "127.0.0.1", "::1", nullptr};
  WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(proxyUri.c_str(), direct);
  webkit_network_session_set_proxy_settings(session_.get(), WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                            proxy);
  webkit_network_proxy_settings_free(proxy);
  for (const std::string& host : hosts) {
    webkit_network_session_allow_tls_certificate_for_host(session_.get(), certificate,
                                                          host.c_str());
  }
}

}  // namespace platform::gtk
