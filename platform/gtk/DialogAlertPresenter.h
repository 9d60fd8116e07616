#pragma once

#include <adwaita.h>

#include <string>

#include "platform/AlertPresenter.h"
#include "platform/gtk/ShellContext.h"

namespace platform::gtk {

// Alerts as libadwaita message dialogs over the window. A button's handler
// runs once the dialog has closed, on a later turn of the main loop.
class DialogAlertPresenter final : public AlertPresenter {
 public:
  explicit DialogAlertPresenter(ShellContext& context) : context_(context) {}
  ~DialogAlertPresenter() override;

  void presentAlert(AlertController alert, bool animated) override;
  void showAlertView(std::string title, std::string message,
                     std::string cancelButtonTitle) override;

  // Chooses the button with that title on the alert showing (the app's
  // "alert-response" action). False when no alert shows such a button.
  bool respond(const std::string& buttonTitle);
  // A closed dialog may linger a moment before it is gone.
  GtkWidget* showingDialog() const {
    return showing_ && gtk_widget_get_visible(showing_) ? showing_ : nullptr;
  }

 private:
  static void onResponse(AdwMessageDialog*, const char* response, gpointer self);
  static void onDestroyed(gpointer self, GObject* gone);

  ShellContext& context_;
  GtkWidget* showing_ = nullptr;
};

}  // namespace platform::gtk
