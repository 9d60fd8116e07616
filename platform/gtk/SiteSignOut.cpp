#include "platform/gtk/SiteSignOut.h"

#include <memory>

#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/window/AppWindow.h"

namespace platform::gtk {
namespace {

// What the sites keep that can carry a login or what was shown with it.
constexpr auto kSiteData = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_COOKIES | WEBKIT_WEBSITE_DATA_LOCAL_STORAGE |
    WEBKIT_WEBSITE_DATA_SESSION_STORAGE | WEBKIT_WEBSITE_DATA_DISK_CACHE |
    WEBKIT_WEBSITE_DATA_MEMORY_CACHE);

}  // namespace

SiteSignOut::SiteSignOut(GtkPlatform& platform)
    : platform_(platform), cancellable_(g_cancellable_new()) {}

SiteSignOut::~SiteSignOut() {
  lifetime_.end();
  follow(nullptr);
  g_cancellable_cancel(cancellable_.get());
}

void SiteSignOut::ask() {
  if (clearing_ || (question_ && gtk_widget_get_visible(question_)) ||
      !platform_.context().window) {
    return;
  }
  AlertController question;
  question.title = kQuestion;
  question.message =
      "Innloggingen og det sidene har lagret i appen (informasjonskapsler, lokal lagring og "
      "hurtigbuffer) slettes, og forsiden lastes på nytt.";
  Lifetime::Watch watch = lifetime_.watch();
  question.addAction(AlertAction{kCancel, AlertActionStyle::Cancel, nullptr});
  question.addAction(AlertAction{kConfirm, AlertActionStyle::Destructive, [this, watch] {
                                   if (watch.alive()) {
                                     clear();
                                   }
                                 }});
  platform_.alerts().presentAlert(std::move(question), true);
  // Followed while it shows, answered or not (it goes unanswered with a
  // window dropped for the receiver).
  follow(platform_.alerts().showingDialog());
}

void SiteSignOut::follow(GtkWidget* dialog) {
  if (question_) {
    g_object_remove_weak_pointer(G_OBJECT(question_), reinterpret_cast<gpointer*>(&question_));
  }
  question_ = dialog;
  if (question_) {
    g_object_add_weak_pointer(G_OBJECT(question_), reinterpret_cast<gpointer*>(&question_));
  }
}

// The engine's answer may come after the sign-out has gone (the app ended
// while it cleared): it carries the watch and finds it gone.
struct SiteSignOut::Pending {
  SiteSignOut* self;
  Lifetime::Watch watch;
};

void SiteSignOut::clear() {
  if (clearing_) {
    return;
  }
  clearing_ = true;
  WebKitWebsiteDataManager* manager =
      webkit_network_session_get_website_data_manager(platform_.engine().session());
  // A timespan of 0 is everything, however old.
  webkit_website_data_manager_clear(manager, kSiteData, 0, cancellable_.get(), onCleared,
                                    new Pending{this, lifetime_.watch()});
}

void SiteSignOut::onCleared(GObject* manager, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  g_autoptr(GError) error = nullptr;
  const bool ok = webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager),
                                                           result, &error);
  if (!pending->watch.alive()) {
    return;
  }
  if (!ok) {
    g_warning("the sites' data could not all be cleared: %s", error->message);
  }
  pending->self->cleared();
}

void SiteSignOut::cleared() {
  clearing_ = false;
  AppWindow* window = platform_.context().window;
  if (!window) {
    // The window went meanwhile (closed to the receiver): the next one
    // loads the front page afresh anyway.
    return;
  }
  // Back to the front page, and the reader's own refresh of it (as F5):
  // the article screens above it showed pages of the logged-in reader.
  window->stack().popToRootViewControllerAnimated(false);
  g_action_group_activate_action(G_ACTION_GROUP(window->gtkWindow()), "refresh", nullptr);
}

}  // namespace platform::gtk
