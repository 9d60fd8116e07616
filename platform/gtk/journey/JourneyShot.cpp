#include "platform/gtk/journey/JourneyShot.h"

#include <webkit/webkit.h>

#include <system_error>
#include <utility>

#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/journey/Screenshot.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/SceneView.h"

namespace platform::gtk {
namespace {

// The page's next two animation frames: when the second one begins, the
// engine has laid out and painted what the page showed when it was asked.
// In a world of its own, out of the page's scripts' reach.
constexpr const char* kTwoFrames =
    "return new Promise(function (r) {"
    " requestAnimationFrame(function () { requestAnimationFrame(function () { r(true); }); });"
    "});";
constexpr const char* kWorld = "fjordpost-shot";

// Frames the toolkit draws once the pages have painted before the picture
// is taken: the first takes the engine's newest picture in, the ones after
// it have every widget laid out and drawn.
constexpr int kFrames = 3;

}  // namespace

JourneyShot::JourneyShot(GtkPlatform& platform, std::filesystem::path file,
                         std::function<void(std::optional<std::string> failure)> done)
    : platform_(platform),
      file_(std::move(file)),
      done_(std::move(done)),
      cancellable_(g_cancellable_new()) {}

JourneyShot::~JourneyShot() {
  g_cancellable_cancel(cancellable_.get());
  if (ticking_ && tick_) {
    gtk_widget_remove_tick_callback(ticking_.get(), tick_);
  }
  if (save_) {
    g_source_remove(save_);
  }
}

void JourneyShot::take() {
  AppWindow* window = platform_.context().window;
  if (!window || !gtk_widget_get_mapped(GTK_WIDGET(window->gtkWindow()))) {
    finish("the window is not showing");
    return;
  }
  // The web views the reader sees: the page, and the menu while it is open.
  SceneView* scene = window->stack().topScene();
  std::vector<EngineWebView*> shown;
  if (scene) {
    for (EngineWebView* view : {scene->page(), scene->controls().menu}) {
      if (view && !view->isHidden() && gtk_widget_get_mapped(view->widget())) {
        shown.push_back(view);
      }
    }
  }
  pendingPages_ = static_cast<int>(shown.size());
  if (shown.empty()) {
    pagesDrawn();
    return;
  }
  for (EngineWebView* view : shown) {
    webkit_web_view_call_async_javascript_function(view->engineView(), kTwoFrames, -1, nullptr,
                                                   kWorld, nullptr, cancellable_.get(),
                                                   onFramesAnswer, this);
  }
}

void JourneyShot::onFramesAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(
      WEBKIT_WEB_VIEW(source), result, &error);
  if (!value && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    return;  // the shot is gone
  }
  // A page between two documents answers nothing: what it shows then is
  // drawn by the frames below all the same.
  auto* self = static_cast<JourneyShot*>(data);
  if (--self->pendingPages_ == 0) {
    self->pagesDrawn();
  }
}

GtkWidget* JourneyShot::target() const {
  if (GtkWidget* dialog = platform_.shareSheet().showingDialog()) {
    return dialog;
  }
  if (GtkWidget* dialog = platform_.alerts().showingDialog()) {
    return dialog;
  }
  AppWindow* window = platform_.context().window;
  return window ? GTK_WIDGET(window->gtkWindow()) : nullptr;
}

void JourneyShot::pagesDrawn() {
  GtkWidget* target = this->target();
  if (!target) {
    finish("the window is gone");
    return;
  }
  ticking_ = glib::GObjectPtr<GtkWidget>::retain(target);
  ticks_ = 0;
  tick_ = gtk_widget_add_tick_callback(target, onTick, this, nullptr);
}

gboolean JourneyShot::onTick(GtkWidget*, GdkFrameClock*, gpointer data) {
  auto* self = static_cast<JourneyShot*>(data);
  if (++self->ticks_ < kFrames || self->save_) {
    return G_SOURCE_CONTINUE;
  }
  // After this frame's layout and paint, which run before an idle.
  self->save_ = g_idle_add(onSave, self);
  return G_SOURCE_CONTINUE;
}

gboolean JourneyShot::onSave(gpointer data) {
  auto* self = static_cast<JourneyShot*>(data);
  self->save_ = 0;
  self->save();
  return G_SOURCE_REMOVE;
}

void JourneyShot::save() {
  GtkWidget* target = this->target();
  if (!target) {
    finish("the window is gone");
    return;
  }
  std::string error = Screenshot::save(target, file_, platform_.shareSheet().showingPopover());
  if (error.empty()) {
    finish(std::nullopt);
    return;
  }
  if (error.rfind("cannot write", 0) == 0) {
    finish(error);
    return;
  }
  // A popover not placed yet, or nothing drawn yet: again after the next
  // frame (the player's bound on the step ends a wait without end).
}

void JourneyShot::finish(std::optional<std::string> failure) {
  if (finished_) {
    return;
  }
  finished_ = true;
  if (ticking_ && tick_) {
    gtk_widget_remove_tick_callback(ticking_.get(), tick_);
    tick_ = 0;
  }
  done_(std::move(failure));
}

}  // namespace platform::gtk
