// The pool of web views on a real engine and the main loop: it needs a
// display, so it runs with the end-to-end tests.
#include "platform/gtk/engine/ViewPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/engine/WebEngine.h"

namespace platform::gtk {
namespace {

using namespace std::chrono_literals;

class MapDefaults final : public Defaults {
 public:
  void registerDefaults(const std::map<std::string, std::string>& defaults) override {
    for (const auto& [key, value] : defaults) {
      values_.emplace(key, value);
    }
  }
  std::optional<std::string> stringForKey(std::string_view key) const override {
    auto found = values_.find(std::string(key));
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }

 private:
  std::map<std::string, std::string> values_;
};

// Tells whether a view was let go (its last reference dropped).
class Gone {
 public:
  explicit Gone(WebKitWebView* view) { g_weak_ref_init(&ref_, view); }
  ~Gone() { g_weak_ref_clear(&ref_); }
  Gone(const Gone&) = delete;
  Gone& operator=(const Gone&) = delete;
  bool gone() {
    GObject* held = G_OBJECT(g_weak_ref_get(&ref_));
    if (held) {
      g_object_unref(held);
    }
    return held == nullptr;
  }

 private:
  GWeakRef ref_;
};

class ViewPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gtk_init(); }

  void SetUp() override {
    session_ = glib::GObjectPtr<WebKitNetworkSession>(webkit_network_session_new_ephemeral());
    anchor_ = glib::GObjectPtr<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session_.get(), nullptr)));
  }

  // Made as the engine makes them, and remembered.
  ViewPool::Make making() {
    return [this] {
      auto view = glib::GObjectPtr<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(
          g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", anchor_.get(), nullptr)));
      made.push_back(std::make_unique<Gone>(view.get()));
      return view;
    };
  }

  // Runs what the main loop has ready.
  static void settle() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }
  // Turns the main loop until done() or the bound, which is generous: the
  // engine answers from another process on a loaded machine.
  template <typename Done>
  static bool turnUntil(Done done, std::chrono::seconds bound = 60s) {
    auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) {
        return false;
      }
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(1000);
    }
    return true;
  }

  // Loads a small page and waits for its finish (or failure).
  static bool loads(WebKitWebView* view) {
    struct Seen {
      bool finished = false;
      bool failed = false;
    } seen;
    gulong changed = g_signal_connect(
        view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
          if (event == WEBKIT_LOAD_FINISHED) {
            static_cast<Seen*>(data)->finished = true;
          }
        }),
        &seen);
    gulong failed = g_signal_connect(
        view, "load-failed",
        G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, const char*, GError*, gpointer data) {
          static_cast<Seen*>(data)->failed = true;
          return FALSE;
        }),
        &seen);
    webkit_web_view_load_html(view, "<p>Fjordpost</p>", "about:blank");
    bool ended = turnUntil([&] { return seen.finished; });
    g_signal_handler_disconnect(view, changed);
    g_signal_handler_disconnect(view, failed);
    return ended && !seen.failed;
  }

  // Ends the process the anchor's views share, and waits until the view
  // has heard.
  static bool crash(WebKitWebView* loaded) {
    bool heard = false;
    gulong id =
        g_signal_connect(loaded, "web-process-terminated",
                         G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason,
                                        gpointer data) { *static_cast<bool*>(data) = true; }),
                         &heard);
    webkit_web_view_terminate_web_process(loaded);
    bool ended = turnUntil([&] { return heard; });
    g_signal_handler_disconnect(loaded, id);
    return ended;
  }

  static bool wiredTo(WebKitWebView* view, const void* data) {
    return g_signal_handler_find(view, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                 const_cast<void*>(data)) != 0;
  }

  glib::GObjectPtr<WebKitNetworkSession> session_;
  glib::GObjectPtr<WebKitWebView> anchor_;
  std::vector<std::unique_ptr<Gone>> made;
};

TEST_F(ViewPoolTest, ItFillsOneViewPerIdleTurnUpToOneScreensWorth) {
  ViewPool pool(making());
  EXPECT_EQ(pool.ready(), 0u) << "nothing is made before fill()";
  pool.fill();
  std::size_t before = 0;
  for (int turn = 0; turn < 1000 && pool.ready() < pool.capacity(); ++turn) {
    g_main_context_iteration(nullptr, FALSE);
    EXPECT_LE(pool.ready(), before + 1) << "more than one view in one turn";
    before = pool.ready();
  }
  EXPECT_EQ(pool.ready(), ViewPool::kCapacity);
  EXPECT_EQ(ViewPool::kCapacity, 2u) << "the page and the menu of one screen";
  settle();
  EXPECT_EQ(made.size(), ViewPool::kCapacity) << "never more than it holds";
}

TEST_F(ViewPoolTest, ATakenViewIsRefilledAndCarriesNothingOfThePool) {
  ViewPool pool(making());
  pool.fill();
  settle();
  ViewPool::View taken = pool.take();
  ASSERT_TRUE(taken);
  EXPECT_EQ(pool.ready(), 1u);
  EXPECT_FALSE(wiredTo(taken.get(), &pool));
  EXPECT_EQ(gtk_widget_get_parent(GTK_WIDGET(taken.get())), nullptr);
  settle();
  EXPECT_EQ(pool.ready(), 2u);
  EXPECT_EQ(made.size(), 3u);

  // Taken faster than it refills: an empty answer, the caller makes its own.
  ViewPool::View second = pool.take();
  ViewPool::View third = pool.take();
  EXPECT_TRUE(second && third);
  EXPECT_FALSE(pool.take());
  settle();
  EXPECT_EQ(pool.ready(), 2u);
}

TEST_F(ViewPoolTest, ADeadProcessEmptiesThePoolAndNewViewsLoad) {
  auto page = glib::GObjectPtr<WebKitWebView>::adopt(
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", anchor_.get(), nullptr)));
  ASSERT_TRUE(loads(page.get()));
  ViewPool pool(making());
  pool.fill();
  settle();
  ASSERT_EQ(pool.ready(), 2u);

  ASSERT_TRUE(crash(page.get()));
  EXPECT_EQ(pool.ready(), 0u) << "a view of the dead process would be handed out";
  EXPECT_FALSE(pool.take());
  ASSERT_TRUE(turnUntil([&] { return pool.ready() == pool.capacity(); }));
  settle();
  EXPECT_TRUE(made[0]->gone() && made[1]->gone()) << "the dead process's views are let go";

  ViewPool::View after = pool.take();
  ASSERT_TRUE(after);
  EXPECT_TRUE(loads(after.get())) << "a view taken after the crash loads";
  EXPECT_TRUE(loads(page.get())) << "and so does the view that was shown";
}

TEST_F(ViewPoolTest, TheEnginesDiscardEmptiesItToo) {
  ViewPool pool(making());
  pool.fill();
  settle();
  pool.discard();
  EXPECT_EQ(pool.ready(), 0u);
  settle();
  EXPECT_EQ(pool.ready(), 2u);
  EXPECT_TRUE(made[0]->gone() && made[1]->gone());
}

TEST_F(ViewPoolTest, NothingReachesAPoolThatWent) {
  int asked = 0;
  {
    ViewPool pool([&] {
      ++asked;
      return ViewPool::View();
    });
    pool.fill();
  }
  settle();
  EXPECT_EQ(asked, 0);

  // One that goes with views in it lets them go.
  {
    ViewPool pool(making());
    pool.fill();
    settle();
    ASSERT_EQ(made.size(), 2u);
  }
  EXPECT_TRUE(made[0]->gone() && made[1]->gone());
}

// The engine: the first view is the anchor, the ones after it come from the
// pool, made as the anchor's related views with the same session and the
// settings a new view gets, the registered user agent included.
TEST_F(ViewPoolTest, TheEnginesPooledViewsAreLikeNewOnes) {
  MapDefaults defaults;
  WebEngine engine(defaults, SessionKind::Ephemeral);
  auto probe = engine.createView();
  settle();
  ASSERT_EQ(engine.viewPool().ready(), ViewPool::kCapacity) << "filled after the first view";

  defaults.registerDefaults({{"UserAgent", "Fjordpost test agent"}});
  auto pooled = engine.createView();
  EXPECT_EQ(engine.viewPool().ready(), ViewPool::kCapacity - 1);
  EXPECT_FALSE(wiredTo(pooled.get(), &engine.viewPool()));
  EXPECT_EQ(webkit_web_view_get_network_session(pooled.get()), engine.session());
  EXPECT_STREQ(webkit_settings_get_user_agent(webkit_web_view_get_settings(pooled.get())),
               "Fjordpost test agent");
  EXPECT_FALSE(webkit_settings_get_javascript_can_open_windows_automatically(
      webkit_web_view_get_settings(pooled.get())));

  // Taken faster than it refills: made on demand, the same way.
  auto second = engine.createView();
  auto fresh = engine.createView();
  EXPECT_EQ(engine.viewPool().ready(), 0u);
  EXPECT_EQ(webkit_web_view_get_settings(fresh.get()), webkit_web_view_get_settings(pooled.get()));
  EXPECT_EQ(webkit_web_view_get_network_session(fresh.get()), engine.session());
  EXPECT_TRUE(loads(pooled.get()));

  // The process dies: the engine's pool is rebuilt, and what it hands out
  // loads.
  settle();
  ASSERT_TRUE(crash(pooled.get()));
  EXPECT_EQ(engine.viewPool().ready(), 0u);
  ASSERT_TRUE(turnUntil([&] { return engine.viewPool().ready() == ViewPool::kCapacity; }));
  auto after = engine.createView();
  EXPECT_TRUE(loads(after.get()));
}

}  // namespace
}  // namespace platform::gtk
