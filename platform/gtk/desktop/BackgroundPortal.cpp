/*
 * Asks the desktop's portal over D-Bus for leave to run in the background and records the outcome
 * in answer_. One request has two callbacks: onCalled() sees the method's reply, of which only a
 * failure matters, and onResponse() gets the decision as a signal on the request's own path.
 * request() subscribes to that signal before it sends the call. forgetRequest() undoes both,
 * before a new request, after a decision and on destruction.
 */
#include "platform/gtk/desktop/BackgroundPortal.h"

namespace platform::gtk {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

// These errors say that the name, object, interface or method is not there, as opposed to a portal
// that is there and fails.
bool meansNoPortal(const GError* error) {
  return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT);
}

}  // namespace

// Takes a reference of its own on the bus. With a null session, request() settles on NoPortal at
// once.
BackgroundPortal::BackgroundPortal(GDBusConnection* session)
    : session_(session ? glib::GObjectPtr<GDBusConnection>::retain(session)
                       : glib::GObjectPtr<GDBusConnection>()) {}

BackgroundPortal::~BackgroundPortal() { forgetRequest(); }

// Has to match the path the portal builds from the same two parts, or the answer is never heard:
// ":1.42" with the token "fjordpost1" gives
// "/org/freedesktop/portal/desktop/request/1_42/fjordpost1".
std::string BackgroundPortal::requestPath(const std::string& uniqueName, const std::string& token) {
  // ":1.42" becomes "1_42".
  std::string sender = uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName;
  for (char& c : sender) {
    if (c == '.') {
      c = '_';
    }
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Does nothing when no request is pending. Cancelling makes an outstanding call finish with
// G_IO_ERROR_CANCELLED, the sign for onCalled() to leave its data pointer alone.
void BackgroundPortal::forgetRequest() {
  if (cancellable_) {
    g_cancellable_cancel(cancellable_.get());
    cancellable_ = {};
  }
  if (subscription_ != 0 && session_) {
    g_dbus_connection_signal_unsubscribe(session_.get(), subscription_);
  }
  subscription_ = 0;
}

void BackgroundPortal::request(const std::string& reason, bool autostart,
                               const std::vector<std::string>& commandLine) {
  forgetRequest();
  answer_ = Answer::Waiting;
  autostart_ = false;
  const char* unique = session_ ? g_dbus_connection_get_unique_name(session_.get()) : nullptr;
  if (!unique) {
    answer_ = Answer::NoPortal;
    g_debug("no session bus: the Background portal is not asked");
    return;
  }
  // The answer's path is known before the call, so no answer can come
  // before the app listens for it.
  const std::string token = "fjordpost" + std::to_string(++requests_);
  // The counter gives each request of this object a path of its own, so a late answer to a
  // replaced request is not taken for the new one's.
  const std::string path = requestPath(unique, token);
  subscription_ = g_dbus_connection_signal_subscribe(
      session_.get(), kPortalName, "org.freedesktop.portal.Request", "Response", path.c_str(),
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE, onResponse, this, nullptr);

  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "reason", g_variant_new_string(reason.c_str()));
  g_variant_builder_add(&options, "{sv}", "autostart", g_variant_new_boolean(autostart));
  g_variant_builder_add(&options, "{sv}", "dbus-activatable", g_variant_new_boolean(FALSE));
  // An empty command line is left out, which leaves the choice of command to the portal.
  if (!commandLine.empty()) {
    GVariantBuilder words;
    g_variant_builder_init(&words, G_VARIANT_TYPE_STRING_ARRAY);
    for (const std::string& word : commandLine) {
      g_variant_builder_add(&words, "s", word.c_str());
    }
    g_variant_builder_add(&options, "{sv}", "commandline", g_variant_builder_end(&words));
  }
  cancellable_ = glib::GObjectPtr<GCancellable>(g_cancellable_new());
  // Not started for the question: a desktop that has the portal runs it
  // already (the toolkit reads its settings there).
  g_dbus_connection_call(
      session_.get(), kPortalName, kPortalPath, "org.freedesktop.portal.Background",
      "RequestBackground", g_variant_new("(sa{sv})", "", &options), G_VARIANT_TYPE("(o)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 30000, cancellable_.get(), onCalled, this);
}

void BackgroundPortal::onCalled(GObject* source, GAsyncResult* result, gpointer data) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply =
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  // The reply only says that the portal took the request, so answer_ stays as it is: the decision
  // comes through onResponse().
  if (reply) {
    return;
  }
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    // The portal object may be gone: nothing of it is touched.
    return;
  }
  // Only from here on is the object known to be alive, as its destructor cancels a pending call.
  // An error that does not mean a missing portal, a timeout among them, counts as Refused.
  auto* self = static_cast<BackgroundPortal*>(data);
  self->answer_ = meansNoPortal(error) ? Answer::NoPortal : Answer::Refused;
  if (meansNoPortal(error)) {
    g_debug("the desktop has no Background portal: %s", error->message);
  } else {
    g_message("the Background portal did not answer: %s", error->message);
  }
  // No decision follows a failed call, so the subscription ends here too. The call is over, so its
  // cancellable is dropped without being cancelled.
  self->cancellable_ = {};
  if (self->subscription_ != 0) {
    g_dbus_connection_signal_unsubscribe(self->session_.get(), self->subscription_);
    self->subscription_ = 0;
  }
}

void BackgroundPortal::onResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                  const gchar*, GVariant* parameters, gpointer data) {
  auto* self = static_cast<BackgroundPortal*>(data);
  // A signal of another shape is ignored and the request goes on waiting, since g_variant_get()
  // below needs exactly this type.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
    return;
  }
  guint32 response = 2;
  g_autoptr(GVariant) results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &response, &results);
  // g_variant_lookup() leaves its target alone when the key is missing or has another type, so a
  // result that is not given counts as no.
  gboolean background = FALSE;
  gboolean autostart = FALSE;
  g_variant_lookup(results, "background", "b", &background);
  g_variant_lookup(results, "autostart", "b", &autostart);
  // The results count only with response 0, the portal's code for success: response 1 with
  // "background" true is still Refused.
  self->autostart_ = response == 0 && autostart;
  self->answer_ = response == 0 && background ? Answer::Allowed : Answer::Refused;
  if (response == 0 && background) {
    g_debug("the desktop lets the app run in the background (autostart %s)",
            autostart ? "on" : "off");
  } else {
    g_message(
        "the desktop does not let the app run in the background: pushes may stop when the "
        "window is closed");
  }
  // The signal can arrive before the method's reply; cancelling then makes onCalled() return
  // without changing the answer.
  self->forgetRequest();
}

}  // namespace platform::gtk
