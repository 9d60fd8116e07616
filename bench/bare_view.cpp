// fjordpost-bare-view: the floor the app is measured against. One GTK 4
// window with one WebKitGTK view and nothing else, loading the same front
// page through the same demo site as `fjordpost --demo`: the demo server runs
// in this process, as it does in the app's, on a network session set up the
// way the app's demo session is (loopback proxy, the demo's own certificate
// trusted for the demo's hosts only, TLS errors failing the load).
//
// It writes the app's trace line forms for what it sees, so that one reader
// serves both (FJORDPOST_TRACE=FILE, or --trace FILE):
//
//   ask 1 page link "URL" allow    a link click reached the view's policy
//   start 1 page "URL"             a load started
//   finish 1 page "URL"            a load finished
//   reload 1 page                  SIGUSR1 asked for a reload, which starts now
//
// --click PATH follows the link to PATH in the front page, clicked inside the
// page so that the engine reports a link, --click-after MS after the front
// page has finished. Each --also URL adds a view related to the first (one
// web process) that loads URL once the first has finished, is shown for a
// moment once it has, and then stays hidden behind the first, as the app's
// screens below the top do; its lines carry the view's number, 2, 3 ...
// SIGUSR1 reloads every view. With the app's own pages this is the engine's
// floor for the app's screens.
// --never-shown keeps the --also views hidden from the start, as the app's
// menu views are until the menu opens.
// --new-screen makes a clicked link open the way the app opens an article:
// two new related views, the page in front and the menu page hidden; the
// page's lines carry the next view number.
// --menus gives the first view and every --also view a related menu view,
// hidden from the start, that loads the menu page once the first view has
// finished: the app's twelve views for six screens, with no app code.
// --staged-reload makes SIGUSR1 reload the first view alone, and the others
// once that reload has finished, as the app holds its covered screens'
// reloads back until the one on view has finished.
// --out-of-window takes each --also view out of the window once it has been
// shown, as the app's navigation stack holds a covered screen's views
// outside its window; without it they stay in the window, hidden.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/gtk/demo/DemoSite.h"
#include "platform/gtk/desktop/RenderPaths.h"

namespace {

struct Options {
  std::string trace;
  std::string click;
  int clickAfterMs = 500;
  std::vector<std::string> also;
  bool newScreen = false;
  bool neverShown = false;
  bool menus = false;
  bool stagedReload = false;
  bool outOfWindow = false;
  int width = 400;
  int height = 760;
  // The first view's page; the front page the app's home screen asks for
  // when empty.
  std::string start;
  // "app": the drawing paths the app chooses at start; "default": the
  // engine's and the toolkit's own.
  std::string renderPaths = "default";
};

class BareView {
 public:
  BareView(const Options& options, platform::gtk::DemoSite& demo) : options_(options) {
    if (!options.trace.empty()) {
      trace_ = std::fopen(options.trace.c_str(), "w");
    }
    session_ = webkit_network_session_new_ephemeral();
    webkit_network_session_set_tls_errors_policy(session_, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    const char* direct[] = {"localhost", "127.0.0.1", "::1", nullptr};
    WebKitNetworkProxySettings* proxy =
        webkit_network_proxy_settings_new(demo.proxyUri().c_str(), direct);
    webkit_network_session_set_proxy_settings(session_, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
    webkit_network_proxy_settings_free(proxy);
    for (const std::string& host : platform::gtk::DemoSite::hosts()) {
      webkit_network_session_allow_tls_certificate_for_host(session_, demo.certificate(),
                                                            host.c_str());
    }

    window_ = GTK_WINDOW(gtk_window_new());
    gtk_window_set_title(window_, "bare view");
    gtk_window_set_default_size(window_, options.width, options.height);
    view_ =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session_, nullptr));
    GtkWidget* stack = gtk_stack_new();
    gtk_stack_add_child(GTK_STACK(stack), GTK_WIDGET(view_));
    gtk_window_set_child(window_, stack);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    for (std::size_t i = 0; i < options.also.size(); ++i) {
      auto* extra =
          WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view_, nullptr));
      gtk_stack_add_child(GTK_STACK(stack), GTK_WIDGET(extra));
      g_object_set_data(G_OBJECT(extra), "view-number", GINT_TO_POINTER(static_cast<int>(i) + 2));
      g_signal_connect(extra, "load-changed", G_CALLBACK(onLoadChanged), this);
      extraViews_.push_back(extra);
    }
    gtk_stack_set_visible_child(GTK_STACK(stack), GTK_WIDGET(view_));
    g_signal_connect(window_, "close-request", G_CALLBACK(onCloseRequest), this);
    g_unix_signal_add(SIGUSR1, onReloadSignal, this);
    g_unix_signal_add(SIGTERM, onQuitSignal, this);
    g_unix_signal_add(SIGINT, onQuitSignal, this);
  }

  ~BareView() {
    if (clickTimer_) {
      g_source_remove(clickTimer_);
    }
    gtk_window_destroy(window_);
    for (GtkWidget* widget : outside_) {
      g_object_unref(widget);
    }
    g_object_unref(session_);
    if (trace_) {
      std::fclose(trace_);
    }
  }

  BareView(const BareView&) = delete;
  BareView& operator=(const BareView&) = delete;

  void start() {
    gtk_window_present(window_);
    // The same front page the app's home screen asks for, unless told.
    const std::string front =
        !options_.start.empty()
            ? options_.start
            : std::string("http://") + std::string(fjordpost::settings::siteWebHost);
    webkit_web_view_load_uri(view_, front.c_str());
  }

  bool running() const { return running_; }

 private:
  void line(const std::string& text) {
    if (!trace_) {
      return;
    }
    std::fputs(text.c_str(), trace_);
    std::fputc('\n', trace_);
    std::fflush(trace_);
  }

  static std::string quoted(const char* text) { return nlohmann::json(text ? text : "").dump(); }

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<BareView*>(data);
    const char* uri = webkit_web_view_get_uri(view);
    const int number =
        view == self->view_ ? 1 : GPOINTER_TO_INT(g_object_get_data(G_OBJECT(view), "view-number"));
    const std::string label = std::to_string(number) + " page ";
    if (event == WEBKIT_LOAD_STARTED) {
      self->line("start " + label + quoted(uri));
    } else if (event == WEBKIT_LOAD_FINISHED) {
      self->line("finish " + label + quoted(uri));
      if (number == 1) {
        self->loadFurtherViews();
        self->afterFinish();
        self->reloadCovered();
      } else {
        self->showOnce(view);
      }
    }
  }

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      return FALSE;
    }
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigation);
    if (webkit_navigation_action_get_navigation_type(action) !=
        WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
      // The engine's own answer: the view loads what it is asked to.
      return FALSE;
    }
    auto* self = static_cast<BareView*>(data);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (!self->options_.newScreen) {
      self->line("ask 1 page link " + quoted(uri) + " allow");
      return FALSE;
    }
    self->line("ask 1 page link " + quoted(uri) + " deny");
    std::string address = uri;
    webkit_policy_decision_ignore(decision);
    self->openScreen(address);
    return TRUE;
  }

  // The first finish of a hidden view: shown until the next main loop turns
  // have drawn it, then the first view is in front again.
  void showOnce(WebKitWebView* view) {
    if (options_.neverShown || g_object_get_data(G_OBJECT(view), "shown")) {
      return;
    }
    g_object_set_data(G_OBJECT(view), "shown", GINT_TO_POINTER(1));
    gtk_stack_set_visible_child(stack(), GTK_WIDGET(view));
    ++showing_;
    g_timeout_add(kShowMs, onShown, this);
  }

  static gboolean onShown(gpointer data) {
    auto* self = static_cast<BareView*>(data);
    if (--self->showing_ == 0) {
      gtk_stack_set_visible_child(self->stack(), GTK_WIDGET(self->view_));
      if (self->options_.outOfWindow) {
        self->takeOutOfWindow();
      }
    }
    return G_SOURCE_REMOVE;
  }

  // The views shown once leave the window; the bare view keeps them.
  void takeOutOfWindow() {
    for (WebKitWebView* extra : extraViews_) {
      GtkWidget* widget = GTK_WIDGET(extra);
      if (g_object_get_data(G_OBJECT(extra), "shown") && gtk_widget_get_parent(widget)) {
        outside_.push_back(GTK_WIDGET(g_object_ref(widget)));
        gtk_stack_remove(stack(), widget);
      }
    }
  }

  static std::string menuPage() {
    return std::string("http://") + std::string(fjordpost::settings::siteWebHost) +
           "/_vek/prod/ios/menu/index.php5";
  }

  // A menu view beside the page view: related, never shown, its own page.
  void addMenu() {
    auto* menu =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view_, nullptr));
    gtk_stack_add_child(stack(), GTK_WIDGET(menu));
    gtk_widget_set_visible(GTK_WIDGET(menu), FALSE);
    webkit_web_view_load_uri(menu, menuPage().c_str());
  }

  void openScreen(const std::string& address) {
    const int number = static_cast<int>(extraViews_.size()) + 2;
    auto* page =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view_, nullptr));
    auto* menu =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", view_, nullptr));
    g_object_set_data(G_OBJECT(page), "view-number", GINT_TO_POINTER(number));
    // Shown once already: only its page's lines matter.
    g_object_set_data(G_OBJECT(page), "shown", GINT_TO_POINTER(1));
    g_signal_connect(page, "load-changed", G_CALLBACK(onLoadChanged), this);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), GTK_WIDGET(page));
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), GTK_WIDGET(menu));
    gtk_widget_set_visible(GTK_WIDGET(menu), FALSE);
    gtk_stack_add_child(stack(), overlay);
    gtk_stack_set_visible_child(stack(), overlay);
    extraViews_.push_back(page);
    webkit_web_view_load_uri(menu, menuPage().c_str());
    webkit_web_view_load_uri(page, address.c_str());
  }

  // The further views load once the first has finished, as the app's
  // article screens come after its home screen. Asked for at the same
  // moment as the first, on a loaded machine the engine sometimes left
  // some of them waiting for good.
  void loadFurtherViews() {
    if (furtherLoaded_) {
      return;
    }
    furtherLoaded_ = true;
    for (std::size_t i = 0; i < extraViews_.size(); ++i) {
      webkit_web_view_load_uri(extraViews_[i], options_.also[i].c_str());
    }
    if (options_.menus) {
      for (std::size_t i = 0; i <= extraViews_.size(); ++i) {
        addMenu();
      }
    }
  }

  // The first view's staged reload has finished: the others now.
  void reloadCovered() {
    if (!coveredWaiting_) {
      return;
    }
    coveredWaiting_ = false;
    for (WebKitWebView* extra : extraViews_) {
      webkit_web_view_reload(extra);
    }
  }

  GtkStack* stack() const { return GTK_STACK(gtk_widget_get_parent(GTK_WIDGET(view_))); }

  void afterFinish() {
    if (options_.click.empty() || clicked_ || clickTimer_) {
      return;
    }
    clickTimer_ = g_timeout_add(static_cast<guint>(options_.clickAfterMs), onClickTimer, this);
  }

  static gboolean onClickTimer(gpointer data) {
    auto* self = static_cast<BareView*>(data);
    self->clickTimer_ = 0;
    self->clicked_ = true;
    // A click from the page's script: the figure starts at the engine's
    // question, which the app's journey (a real pointer click) reaches too.
    std::string script =
        "(function(p){var l=Array.from(document.querySelectorAll('a')).find(function(a){"
        "return a.getAttribute('href')===p||a.href===p;});if(!l){return false;}l.click();"
        "return true;})(" +
        nlohmann::json(self->options_.click).dump() + ")";
    webkit_web_view_evaluate_javascript(self->view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    return G_SOURCE_REMOVE;
  }

  static gboolean onReloadSignal(gpointer data) {
    auto* self = static_cast<BareView*>(data);
    self->line("reload 1 page");
    webkit_web_view_reload(self->view_);
    if (self->options_.stagedReload && !self->extraViews_.empty()) {
      self->coveredWaiting_ = true;
      return G_SOURCE_CONTINUE;
    }
    for (WebKitWebView* extra : self->extraViews_) {
      webkit_web_view_reload(extra);
    }
    return G_SOURCE_CONTINUE;
  }

  static gboolean onQuitSignal(gpointer data) {
    static_cast<BareView*>(data)->running_ = false;
    g_main_context_wakeup(nullptr);
    return G_SOURCE_CONTINUE;
  }

  static gboolean onCloseRequest(GtkWindow*, gpointer data) {
    static_cast<BareView*>(data)->running_ = false;
    return FALSE;
  }

  Options options_;
  std::FILE* trace_ = nullptr;
  WebKitNetworkSession* session_ = nullptr;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::vector<WebKitWebView*> extraViews_;
  // The --also views taken out of the window, held here.
  std::vector<GtkWidget*> outside_;
  int showing_ = 0;
  static constexpr guint kShowMs = 300;
  guint clickTimer_ = 0;
  bool clicked_ = false;
  bool furtherLoaded_ = false;
  // A staged reload's further views wait for the first's finish.
  bool coveredWaiting_ = false;
  bool running_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App cli{"One bare WebKit view on the demo site: the app's benchmark baseline."};
  cli.add_option("--trace", options.trace, "write trace lines to FILE (default: FJORDPOST_TRACE)");
  cli.add_option("--click", options.click, "follow the link to PATH in the front page");
  cli.add_option("--click-after", options.clickAfterMs,
                 "milliseconds after the front page's finish (500)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--never-shown", options.neverShown, "the --also views are never shown");
  cli.add_flag("--new-screen", options.newScreen,
               "a clicked link opens a new page view and a hidden menu view, as the app does");
  cli.add_flag("--menus", options.menus,
               "each page view gets a hidden menu view beside it, as each app screen has");
  cli.add_flag("--staged-reload", options.stagedReload,
               "SIGUSR1 reloads the first view, and the others once it has finished");
  cli.add_flag("--out-of-window", options.outOfWindow,
               "each --also view leaves the window once shown, as the app's covered screens do");
  cli.add_option("--also", options.also,
                 "a further view, related to the first, that loads URL (repeatable)");
  cli.add_option("--width", options.width, "the window's width (400, as the app's)");
  cli.add_option("--height", options.height, "the window's height (760, as the app's)");
  cli.add_option("--start", options.start, "the first view loads URL instead of the front page");
  cli.add_option("--render-paths", options.renderPaths,
                 "default, or app: the drawing paths the app chooses at start")
      ->check(CLI::IsMember({"default", "app"}));
  CLI11_PARSE(cli, argc, argv);
  if (options.renderPaths == "app") {
    platform::gtk::RenderPaths::chooseAtStart();
  }
  if (options.trace.empty()) {
    if (const char* file = g_getenv("FJORDPOST_TRACE")) {
      options.trace = file;
    }
  }

  gtk_init();
  platform::gtk::DemoSite demo(std::nullopt);
  if (!demo.start()) {
    std::fprintf(stderr, "fjordpost-bare-view: the demo site cannot start\n");
    return 1;
  }
  auto bare = std::make_unique<BareView>(options, demo);
  bare->start();
  while (bare->running()) {
    g_main_context_iteration(nullptr, TRUE);
  }
  bare.reset();
  return 0;
}
