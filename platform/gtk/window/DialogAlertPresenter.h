#pragma once

#include <adwaita.h>

#include <string>

#include "platform/AlertPresenter.h"
#include "platform/gtk/ShellContext.h"
#include "platform/gtk/window/ShowingDialog.h"

namespace platform::gtk {

// Alerts as libadwaita message dialogs over the window. A button's handler
// runs once the dialog has closed, on a later turn of the main loop.
class DialogAlertPresenter final : public AlertPresenter {
 public:
  explicit DialogAlertPresenter(ShellContext& context) : context_(context) {}

  AlertId presentAlert(AlertController alert, bool animated) override;
  void withdrawAlert(AlertId alert) override;
  void showAlertView(std::string title, std::string message,
                     std::string cancelButtonTitle) override;

  // Chooses the button with that title on the alert showing (the app's
  // "alert-response" action). False when no alert shows such a button.
  bool respond(const std::string& buttonTitle);
  // A closed dialog may linger a moment before it is gone.
  GtkWidget* showingDialog() const { return showing_.visible(); }

 private:
  static void onResponse(AdwMessageDialog*, const char* response, gpointer self);

  ShellContext& context_;
  ShowingDialog showing_{this};
  AlertId lastId_ = 0;
};

}  // namespace platform::gtk
