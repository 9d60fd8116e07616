/*
 * Shows alerts as message dialogs and routes the chosen button back to its handler. Each dialog
 * carries its actions and number as object data, and a button's response id is its index in that
 * list, which is how onResponse finds the action again. The handler is then queued on the main
 * loop instead of being called inside the signal. Withdrawing searches the open windows by number,
 * while respond works on the dialog that showing_ tracks.
 */
#include "platform/gtk/window/DialogAlertPresenter.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {
namespace {

// The alert's buttons travel with its dialog and die with it.
struct AlertData {
  std::vector<AlertAction> actions;
  AlertId id = 0;
};

void freeAlertData(gpointer data) { delete static_cast<AlertData*>(data); }

// Takes ownership of the heap copy made in onResponse, so the function is freed after its single
// run, even though the dialog's own data may be gone by then.
gboolean runHandler(gpointer data) {
  std::unique_ptr<std::function<void()>> handler(static_cast<std::function<void()>*>(data));
  (*handler)();
  return G_SOURCE_REMOVE;
}

}  // namespace

AlertId DialogAlertPresenter::presentAlert(AlertController alert, bool) {
  context_.trace.line(trace::alert(alert));

  GtkWindow* parent = context_.window ? context_.window->gtkWindow() : nullptr;
  GtkWidget* dialog = adw_message_dialog_new(parent, alert.title.c_str(), alert.message.c_str());
  bool defaultChosen = false;
  // The index as text is the response id. For Cancel, Default, Default the ids are "0", "1" and
  // "2": closing the dialog answers "0", "1" is the suggested default, and "2" stays a plain
  // button. With several Cancel actions the last one sets the close response.
  for (std::size_t i = 0; i < alert.actions.size(); ++i) {
    const AlertAction& action = alert.actions[i];
    std::string id = std::to_string(i);
    adw_message_dialog_add_response(ADW_MESSAGE_DIALOG(dialog), id.c_str(), action.title.c_str());
    switch (action.style) {
      case AlertActionStyle::Cancel:
        adw_message_dialog_set_close_response(ADW_MESSAGE_DIALOG(dialog), id.c_str());
        break;
      case AlertActionStyle::Destructive:
        adw_message_dialog_set_response_appearance(ADW_MESSAGE_DIALOG(dialog), id.c_str(),
                                                   ADW_RESPONSE_DESTRUCTIVE);
        break;
      case AlertActionStyle::Default:
        if (!defaultChosen) {
          defaultChosen = true;
          adw_message_dialog_set_default_response(ADW_MESSAGE_DIALOG(dialog), id.c_str());
          adw_message_dialog_set_response_appearance(ADW_MESSAGE_DIALOG(dialog), id.c_str(),
                                                     ADW_RESPONSE_SUGGESTED);
        }
        break;
    }
  }
  // The actions move here, so tracing and the loop above must come first. From the next line on
  // the dialog owns this data. The first number given is 1.
  auto* data = new AlertData{std::move(alert.actions), ++lastId_};
  g_object_set_data_full(G_OBJECT(dialog), "fp-alert", data, freeAlertData);
  g_signal_connect(dialog, "response", G_CALLBACK(onResponse), this);
  showing_.watch(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
  return data->id;
}

void DialogAlertPresenter::withdrawAlert(AlertId alert) {
  // An alert shown before the last one is no longer watched: every window
  // is looked at.
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    glib::GObjectPtr<GtkWindow> each(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
    auto* data = static_cast<AlertData*>(g_object_get_data(G_OBJECT(each.get()), "fp-alert"));
    if (data && data->id == alert) {
      // Its buttons go first, so that closing it chooses nothing.
      data->actions.clear();
      gtk_window_destroy(each.get());
      return;
    }
  }
}

void DialogAlertPresenter::showAlertView(std::string title, std::string message,
                                         std::string cancelButtonTitle) {
  AlertController alert;
  alert.title = std::move(title);
  alert.message = std::move(message);
  // Without a handler, onResponse queues nothing for this button.
  alert.addAction(AlertAction{std::move(cancelButtonTitle), AlertActionStyle::Cancel, nullptr});
  presentAlert(std::move(alert), true);
}

bool DialogAlertPresenter::respond(const std::string& buttonTitle) {
  GtkWidget* dialog = showingDialog();
  if (!dialog) {
    return false;
  }
  auto* data = static_cast<AlertData*>(g_object_get_data(G_OBJECT(dialog), "fp-alert"));
  // Of two buttons with the same title, the first is chosen.
  for (std::size_t i = 0; data && i < data->actions.size(); ++i) {
    if (data->actions[i].title == buttonTitle) {
      // As a click on the button would: the choice, then the dialog closes.
      adw_message_dialog_response(ADW_MESSAGE_DIALOG(dialog), std::to_string(i).c_str());
      gtk_window_close(GTK_WINDOW(dialog));
      return true;
    }
  }
  return false;
}

void DialogAlertPresenter::onResponse(AdwMessageDialog* dialog, const char* response, gpointer) {
  auto* data = static_cast<AlertData*>(g_object_get_data(G_OBJECT(dialog), "fp-alert"));
  char* end = nullptr;
  unsigned long index = std::strtoul(response, &end, 10);
  // The whole text must be a number within the list. With two actions "1" passes, while "close",
  // the toolkit's default when no Cancel action set another, has no digits. A withdrawn alert
  // fails too, since its list is empty.
  if (!data || end == response || *end != '\0' || index >= data->actions.size()) {
    return;  // closed some other way: nothing was chosen
  }
  if (auto& handler = data->actions[index].handler) {
    // The dialog closes after this signal; the handler runs after that.
    g_idle_add(runHandler, new std::function<void()>(std::move(handler)));
  }
}

}  // namespace platform::gtk
