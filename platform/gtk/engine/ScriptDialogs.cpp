/*
 * Shows a page's alert, confirm or prompt as a card over the page and holds the engine's dialog
 * until a button answers it. The signal handler first asks the budget, which may let the dialog
 * through, add a stop button, suppress it or have the page ended. A shown dialog is kept in
 * waiting_, and that pointer is the state the rest relies on: choose() takes it, records the
 * answer and closes it, and the destructor closes whatever is left.
 */
#include "platform/gtk/engine/ScriptDialogs.h"

namespace platform::gtk {
namespace {

// The monotonic clock does not jump when the system time is changed, so the budget's intervals
// hold.
double steadySeconds() { return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC; }

// Long texts stay readable and bounded: a page's dialog is its own words.
constexpr int kLongestShown = 1000;

GtkWidget* button(const char* label, const char* style) {
  GtkWidget* widget = gtk_button_new_with_label(label);
  if (style) {
    gtk_widget_add_css_class(widget, style);
  }
  return widget;
}

}  // namespace

ScriptDialogs::ScriptDialogs(WebKitWebView* view, GtkWidget* overlay, std::function<void()> endPage)
    : view_(view),
      overlay_(overlay ? glib::GObjectPtr<GtkWidget>::retain(overlay)
                       : glib::GObjectPtr<GtkWidget>()),
      endPage_(std::move(endPage)) {
  g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), this);
  // With no overlay the card stays empty, and onScriptDialog then answers each dialog without
  // showing it.
  if (!overlay_) {
    return;
  }
  card_ = glib::GObjectPtr<GtkWidget>::adopt(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
  GtkWidget* card = card_.get();
  gtk_widget_add_css_class(card, "card");
  gtk_widget_add_css_class(card, "fp-script-dialog");
  gtk_widget_set_halign(card, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(card, GTK_ALIGN_CENTER);
  gtk_widget_set_size_request(card, 280, -1);
  for (auto side : {&gtk_widget_set_margin_top, &gtk_widget_set_margin_bottom,
                    &gtk_widget_set_margin_start, &gtk_widget_set_margin_end}) {
    side(card, 18);
  }
  heading_ = gtk_label_new(nullptr);
  gtk_widget_add_css_class(heading_, "heading");
  gtk_label_set_wrap(GTK_LABEL(heading_), TRUE);
  text_ = gtk_label_new(nullptr);
  gtk_label_set_wrap(GTK_LABEL(text_), TRUE);
  // Breaks inside a word when it must, so a long unbroken string cannot widen the card.
  gtk_label_set_wrap_mode(GTK_LABEL(text_), PANGO_WRAP_WORD_CHAR);
  gtk_label_set_max_width_chars(GTK_LABEL(text_), 40);
  entry_ = gtk_entry_new();
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_widget_set_halign(row, GTK_ALIGN_END);
  dismiss_ = button("Avbryt", nullptr);
  accept_ = button("OK", "suggested-action");
  stop_ = button("Stopp sidens dialoger", "destructive-action");
  gtk_box_append(GTK_BOX(row), dismiss_);
  gtk_box_append(GTK_BOX(row), accept_);
  // The card's own padding, inside its frame.
  GtkWidget* inside = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  for (auto side : {&gtk_widget_set_margin_top, &gtk_widget_set_margin_bottom,
                    &gtk_widget_set_margin_start, &gtk_widget_set_margin_end}) {
    side(inside, 18);
  }
  for (GtkWidget* part : {heading_, text_, entry_, row, stop_}) {
    gtk_box_append(GTK_BOX(inside), part);
  }
  gtk_box_append(GTK_BOX(card), inside);
  for (GtkWidget* pressed : {dismiss_, accept_, stop_}) {
    g_signal_connect(pressed, "clicked", G_CALLBACK(onButton), this);
  }
  gtk_widget_set_visible(card, FALSE);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay_.get()), card);
}

ScriptDialogs::~ScriptDialogs() {
  g_signal_handlers_disconnect_by_data(view_, this);
  // The queued idle call holds a plain pointer to this object and must not run after it is gone.
  if (ending_) {
    g_source_remove(ending_);
  }
  if (waiting_) {
    // The page is going: the dialog it waits on ends unanswered.
    webkit_script_dialog_close(waiting_);
    // Gives back the reference that show() took.
    webkit_script_dialog_unref(waiting_);
    waiting_ = nullptr;
  }
  if (card_) {
    // The buttons may outlive this object if something else still holds the card, so their
    // handlers go first.
    for (GtkWidget* pressed : {dismiss_, accept_, stop_}) {
      g_signal_handlers_disconnect_by_data(pressed, this);
    }
    // The card may already have left the overlay, for instance when the widgets were torn down
    // before this object.
    if (gtk_widget_get_parent(card_.get()) == overlay_.get()) {
      gtk_overlay_remove_overlay(GTK_OVERLAY(overlay_.get()), card_.get());
    }
  }
}

// Lower case makes one site count as one host in the budget. A missing or unparsable address, or
// one without a host, gives the empty string.
std::string ScriptDialogs::host() const {
  const char* uri = webkit_web_view_get_uri(view_);
  g_autoptr(GUri) parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
  const char* host = parsed ? g_uri_get_host(parsed) : nullptr;
  if (!host) {
    return "";
  }
  g_autofree gchar* lower = g_ascii_strdown(host, -1);
  return lower;
}

gboolean ScriptDialogs::onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  auto* self = static_cast<ScriptDialogs*>(data);
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
  }
  // Asked even when no card can be shown, so dialogs on a view without an overlay count too.
  const auto answer = self->budget_.ask(self->host(), steadySeconds());
  // A nonzero ending_ means the call is already queued, so a page that keeps asking queues it
  // once.
  if (answer == ScriptDialogBudget::Answer::EndPage && self->endPage_ && !self->ending_) {
    // Not from inside the engine's own call.
    self->ending_ = g_idle_add_full(G_PRIORITY_HIGH, onEndPage, self, nullptr);
  }
  // A dialog that arrives while another waits is turned away here, since there is one card and one
  // waiting_.
  if (answer == ScriptDialogBudget::Answer::Suppress ||
      answer == ScriptDialogBudget::Answer::EndPage || !self->card_ || self->waiting_) {
    // Answered now, as dismissed: an alert closes, a confirm is false and
    // a prompt has no text.
    g_debug("a page's script dialog was not shown");
    return TRUE;
  }
  self->show(dialog, answer == ScriptDialogBudget::Answer::ShowWithStopOffer);
  return TRUE;
}

void ScriptDialogs::show(WebKitScriptDialog* dialog, bool offerStop) {
  // Holding a reference past the signal handler is what keeps the dialog open; WebKit would
  // otherwise finish it when the handler returns.
  waiting_ = webkit_script_dialog_ref(dialog);
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  const char* text = webkit_script_dialog_get_message(dialog);
  // message_ keeps the whole text, while only the copy below is shortened.
  message_ = text ? text : "";
  std::string shown = message_;
  // Counts characters, not bytes, so the cut never splits one. A text of 1200 two-byte characters
  // is cut at byte 2000, after the 1000th, and then gets the ellipsis.
  if (g_utf8_strlen(shown.c_str(), -1) > kLongestShown) {
    shown.resize(static_cast<std::size_t>(g_utf8_offset_to_pointer(shown.c_str(), kLongestShown) -
                                          shown.c_str()));
    shown += "…";
  }
  const std::string from = host();
  const std::string heading = from.empty() ? "Siden sier" : from + " sier";
  gtk_label_set_text(GTK_LABEL(heading_), heading.c_str());
  gtk_label_set_text(GTK_LABEL(text_), shown.c_str());
  // The card is reused, so each part that depends on the dialog's type is set anew every time.
  gtk_widget_set_visible(entry_, type == WEBKIT_SCRIPT_DIALOG_PROMPT);
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    const char* given = webkit_script_dialog_prompt_get_default_text(dialog);
    gtk_editable_set_text(GTK_EDITABLE(entry_), given ? given : "");
  }
  // An alert has nothing to refuse, so it offers no dismissal.
  gtk_widget_set_visible(dismiss_, type != WEBKIT_SCRIPT_DIALOG_ALERT);
  gtk_widget_set_visible(stop_, offerStop);
  gtk_widget_set_visible(card_.get(), TRUE);
  gtk_widget_grab_focus(type == WEBKIT_SCRIPT_DIALOG_PROMPT ? entry_ : accept_);
}

bool ScriptDialogs::offersStop() const {
  // The stop button keeps its own visible flag after the card is hidden, so a waiting dialog is
  // required as well.
  return waiting_ && stop_ && gtk_widget_get_visible(stop_);
}

bool ScriptDialogs::choose(Choice choice) {
  if (!waiting_) {
    return false;
  }
  // Cleared before anything else, so a second call finds nothing waiting and returns false instead
  // of answering the same dialog twice.
  WebKitScriptDialog* dialog = std::exchange(waiting_, nullptr);
  // Stop counts as a refusal here: a confirm becomes false and a prompt keeps no text.
  const bool accepted = choice == Choice::Accept;
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, accepted);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Leaving the text unset is how a dismissed prompt differs from one accepted with an empty
      // entry.
      if (accepted) {
        webkit_script_dialog_prompt_set_text(dialog, gtk_editable_get_text(GTK_EDITABLE(entry_)));
      }
      break;
    default:
      break;
  }
  if (choice == Choice::Stop) {
    budget_.stop();
  }
  // The budget and the card are settled before the close, because closing lets the page's script
  // go on and it may ask for its next dialog.
  budget_.answered(steadySeconds());
  gtk_widget_set_visible(card_.get(), FALSE);
  webkit_script_dialog_close(dialog);
  webkit_script_dialog_unref(dialog);
  return true;
}

gboolean ScriptDialogs::onEndPage(gpointer data) {
  auto* self = static_cast<ScriptDialogs*>(data);
  // Cleared first, since this source ends on return and the destructor must not remove it again.
  self->ending_ = 0;
  self->endPage_();  // may end this object's owner's page, not this object
  return G_SOURCE_REMOVE;
}

void ScriptDialogs::onButton(GtkButton* pressed, gpointer data) {
  auto* self = static_cast<ScriptDialogs*>(data);
  GtkWidget* widget = GTK_WIDGET(pressed);
  self->choose(widget == self->accept_ ? Choice::Accept
               : widget == self->stop_ ? Choice::Stop
                                       : Choice::Dismiss);
}

}  // namespace platform::gtk
