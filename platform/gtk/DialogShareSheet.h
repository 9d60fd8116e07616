#pragma once

#include <adwaita.h>

#include <string>

#include "platform/ShareSheet.h"
#include "platform/gtk/ShellContext.h"

namespace platform::gtk {

// The ways a desktop can pass a page on: copy its link, open it in the
// browser, or write an e-mail with it.
class DialogShareSheet final : public ShareSheet {
 public:
  explicit DialogShareSheet(ShellContext& context) : context_(context) {}
  ~DialogShareSheet() override;

  void presentShareSheet(std::vector<ActivityItem> items, std::optional<PopoverAnchor> popover,
                         bool animated) override;

  // Chooses "copy", "browser", "email" or "cancel" on the sheet showing.
  bool respond(const std::string& choice);
  // A closed dialog may linger a moment before it is gone.
  GtkWidget* showingDialog() const {
    return showing_ && gtk_widget_get_visible(showing_) ? showing_ : nullptr;
  }

  // The mailto: address of an e-mail that shares a page.
  static std::string mailtoFor(const std::string& title, const std::string& address);

 private:
  static void onResponse(AdwMessageDialog*, const char* response, gpointer self);
  static void onDestroyed(gpointer self, GObject* gone);

  ShellContext& context_;
  GtkWidget* showing_ = nullptr;
};

}  // namespace platform::gtk
