#include "platform/gtk/desktop/BackgroundPortal.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {
namespace {

TEST(BackgroundPortalTest, TheAnswerComesOnAPathMadeFromTheCallersNameAndTheToken) {
  EXPECT_EQ(BackgroundPortal::requestPath(":1.42", "fjordpost1"),
            "/org/freedesktop/portal/desktop/request/1_42/fjordpost1");
  EXPECT_EQ(BackgroundPortal::requestPath(":12.3.4", "t"),
            "/org/freedesktop/portal/desktop/request/12_3_4/t");
}

constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.portal.Background">
    <method name="RequestBackground">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>)";

// A desktop's portal on a bus of the test's own: it takes the request,
// answers on the request's path as the real one does, and keeps what it
// was asked.
class FakePortal {
 public:
  FakePortal(const std::string& address, guint32 response, bool grantAutostart)
      : response_(response), grantAutostart_(grantAutostart) {
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable{onCall, nullptr, nullptr, {}};
    registration_ =
        g_dbus_connection_register_object(connection_, "/org/freedesktop/portal/desktop",
                                          node->interfaces[0], &vtable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    GVariant* owned = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), nullptr,
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (owned) {
      g_variant_unref(owned);
    }
  }
  ~FakePortal() {
    g_dbus_connection_unregister_object(connection_, registration_);
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }

  std::optional<bool> autostart;
  std::string reason;
  std::vector<std::string> commandLine;

 private:
  static void onCall(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*,
                     const gchar*, GVariant* parameters, GDBusMethodInvocation* invocation,
                     gpointer data) {
    auto* self = static_cast<FakePortal*>(data);
    GVariant* options = g_variant_get_child_value(parameters, 1);
    const gchar* token = "none";
    g_variant_lookup(options, "handle_token", "&s", &token);
    gboolean autostart = FALSE;
    if (g_variant_lookup(options, "autostart", "b", &autostart)) {
      self->autostart = autostart;
    }
    const gchar* reason = "";
    g_variant_lookup(options, "reason", "&s", &reason);
    self->reason = reason;
    const gchar** words = nullptr;
    if (g_variant_lookup(options, "commandline", "^a&s", &words)) {
      for (const gchar** word = words; *word; ++word) {
        self->commandLine.emplace_back(*word);
      }
      g_free(words);
    }
    std::string path = BackgroundPortal::requestPath(sender, token);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&results, "{sv}", "background", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&results, "{sv}", "autostart",
                          g_variant_new_boolean(autostart && self->grantAutostart_));
    g_dbus_connection_emit_signal(connection, sender, path.c_str(),
                                  "org.freedesktop.portal.Request", "Response",
                                  g_variant_new("(ua{sv})", self->response_, &results), nullptr);
    g_variant_unref(options);
  }

  GDBusConnection* connection_ = nullptr;
  guint registration_ = 0;
  guint32 response_;
  bool grantAutostart_;
};

class BackgroundPortalBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus_);
    address_ = g_test_dbus_get_bus_address(bus_);
    session_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_NE(session_, nullptr);
  }
  void TearDown() override {
    g_dbus_connection_close_sync(session_, nullptr, nullptr);
    g_object_unref(session_);
    g_test_dbus_down(bus_);
    g_object_unref(bus_);
  }

  // Turns the main context until the portal has answered, for half a
  // minute at most.
  static void untilAnswered(const BackgroundPortal& portal) {
    gint64 end = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
    while (portal.answer() == BackgroundPortal::Answer::Waiting && g_get_monotonic_time() < end) {
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(1000);
    }
  }

  GTestDBus* bus_ = nullptr;
  std::string address_;
  GDBusConnection* session_ = nullptr;
};

TEST_F(BackgroundPortalBusTest, ADesktopWithoutThePortalIsNotAskedAndNothingBreaks) {
  BackgroundPortal portal(session_);
  portal.request("Motta varsler når vinduet er lukket", true,
                 {"/usr/bin/fjordpost", "--background"});
  untilAnswered(portal);
  EXPECT_EQ(portal.answer(), BackgroundPortal::Answer::NoPortal);
  BackgroundPortal noBus(nullptr);
  noBus.request("x", true, {});
  EXPECT_EQ(noBus.answer(), BackgroundPortal::Answer::NoPortal);
}

TEST_F(BackgroundPortalBusTest, ThePortalIsAskedForTheBackgroundAndAutostartAndItsAnswerRead) {
  struct Case {
    const char* name;
    guint32 response;
    bool grantAutostart;
    bool askAutostart;
    BackgroundPortal::Answer answer;
    bool autostart;
  };
  for (const Case& c :
       {Case{"allowed with autostart", 0, true, true, BackgroundPortal::Answer::Allowed, true},
        Case{"allowed, autostart refused", 0, false, true, BackgroundPortal::Answer::Allowed,
             false},
        Case{"turned off: no autostart asked", 0, true, false, BackgroundPortal::Answer::Allowed,
             false},
        Case{"the reader said no", 1, true, true, BackgroundPortal::Answer::Refused, false}}) {
    SCOPED_TRACE(c.name);
    FakePortal desktop(address_, c.response, c.grantAutostart);
    BackgroundPortal portal(session_);
    portal.request("Motta varsler når vinduet er lukket", c.askAutostart,
                   {"/usr/bin/fjordpost", "--background"});
    untilAnswered(portal);
    EXPECT_EQ(portal.answer(), c.answer);
    EXPECT_EQ(portal.autostartAllowed(), c.autostart);
    EXPECT_EQ(desktop.autostart, std::optional<bool>(c.askAutostart));
    EXPECT_EQ(desktop.reason, "Motta varsler når vinduet er lukket");
    EXPECT_EQ(desktop.commandLine,
              (std::vector<std::string>{"/usr/bin/fjordpost", "--background"}));
  }
}

}  // namespace
}  // namespace platform::gtk
