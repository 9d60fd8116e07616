#include "platform/gtk/engine/PageTitleWait.h"

#include "platform/gtk/engine/ScriptAnswer.h"

namespace platform::gtk {
namespace {

// The page's scripts cannot reach this world, so they cannot answer for
// the document.
constexpr char kWorld[] = "fjordpost-share";
constexpr char kScript[] = "document.title";

}  // namespace

std::string PageTitleWait::bounded(const char* text) {
  if (!text || !g_utf8_validate(text, -1, nullptr)) {
    return {};
  }
  // Counted in characters, never cutting one.
  const char* end = text;
  for (long count = 0; *end && count < kMaxTitleCharacters; ++count) {
    end = g_utf8_next_char(end);
  }
  if (!*end) {
    return text;
  }
  return std::string(text, end) + "…";
}

PageTitleWait::PageTitleWait(WebKitWebView* view, unsigned boundMs, Done done)
    : view_(glib::GObjectPtr<WebKitWebView>::retain(view)),
      cancellable_(g_cancellable_new()),
      done_(std::move(done)) {
  titleHandler_ = g_signal_connect(view, "notify::title", G_CALLBACK(onTitle), this);
  timeout_ = g_timeout_add(boundMs, onTimeout, this);
  webkit_web_view_evaluate_javascript(view, kScript, -1, kWorld, nullptr, cancellable_.get(),
                                      onAnswer, this);
}

PageTitleWait::~PageTitleWait() { stop(); }

void PageTitleWait::stop() {
  if (titleHandler_) {
    g_signal_handler_disconnect(view_.get(), titleHandler_);
    titleHandler_ = 0;
  }
  if (timeout_) {
    g_source_remove(timeout_);
    timeout_ = 0;
  }
  // An answer still on its way finds the wait cancelled and touches nothing.
  g_cancellable_cancel(cancellable_.get());
}

void PageTitleWait::finish(std::string title) {
  stop();
  Done done = std::move(done_);
  done_ = nullptr;
  if (!done) {
    return;
  }
  // Done may destroy this wait: nothing of it is used after the call.
  if (!gtk_widget_get_root(GTK_WIDGET(view_.get()))) {
    done(std::nullopt);
    return;
  }
  done(std::move(title));
}

void PageTitleWait::onTitle(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<PageTitleWait*>(data);
  std::string title = bounded(webkit_web_view_get_title(self->view_.get()));
  if (!title.empty()) {
    self->finish(std::move(title));
  }
}

gboolean PageTitleWait::onTimeout(gpointer data) {
  auto* self = static_cast<PageTitleWait*>(data);
  self->timeout_ = 0;
  self->finish(bounded(webkit_web_view_get_title(self->view_.get())));
  return G_SOURCE_REMOVE;
}

void PageTitleWait::onAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  const ScriptAnswer answer(source, result);
  if (!answer.answered()) {
    if (!answer.cancelled()) {
      // The page could not answer: the engine's title or the time decides.
      static_cast<PageTitleWait*>(data)->onTitle(nullptr, nullptr, data);
    }
    return;
  }
  std::string title;
  if (const auto text = answer.text()) {
    title = bounded(text->c_str());
  }
  // The page's own answer is final, also when it has no title.
  static_cast<PageTitleWait*>(data)->finish(std::move(title));
}

}  // namespace platform::gtk
