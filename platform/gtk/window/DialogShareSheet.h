#pragma once

#include <adwaita.h>

#include <memory>
#include <string>

#include "platform/ShareSheet.h"
#include "platform/gtk/ShellContext.h"
#include "platform/gtk/engine/PageTitleWait.h"
#include "platform/gtk/window/ShowingDialog.h"

namespace platform::gtk {

// The ways a desktop can pass a page on: copy its link, open it in the
// browser, or write an e-mail with it. With an anchor (a wide window) the
// sheet is a popover pointing at the share control; without one, a dialog.
//
// A page whose engine has no title yet (right after its load) is asked for
// it first, for half a second at most, so the sheet shows the title the
// page has.
class DialogShareSheet final : public ShareSheet {
 public:
  explicit DialogShareSheet(ShellContext& context) : context_(context) {}
  ~DialogShareSheet() override;

  void presentShareSheet(std::vector<ActivityItem> items, std::optional<PopoverAnchor> popover,
                         bool animated) override;

  // Chooses "copy", "browser", "email" or "cancel" on the sheet showing.
  bool respond(const std::string& choice);
  // The dialog showing; nullptr while none is (or the sheet is a popover).
  // A closed dialog may linger a moment before it is gone.
  GtkWidget* showingDialog() const { return showing_.visible(); }
  // The popover showing, and the control it points at.
  GtkWidget* showingPopover() const {
    return popover_ && gtk_widget_get_visible(popover_) ? popover_ : nullptr;
  }

  // The mailto: address of an e-mail that shares a page.
  static std::string mailtoFor(const std::string& title, const std::string& address);

  // How long the sheet waits for a page's title.
  static constexpr unsigned kTitleWaitMs = 500;

  struct Shared {
    std::string title;
    std::string address;
    bool web = false;
  };

 private:
  void show(const Shared& shared, bool anchored, GtkWidget* anchor);
  void showDialog(const Shared& shared);
  void showPopover(const Shared& shared, GtkWidget* anchor);
  void perform(const std::string& choice, const Shared& shared);
  void closePopover();
  static void onResponse(AdwMessageDialog*, const char* response, gpointer self);
  static void onPopoverChoice(GtkButton*, gpointer self);
  static void onPopoverClosed(GtkPopover*, gpointer self);

  ShellContext& context_;
  ShowingDialog showing_{this};
  GtkWidget* popover_ = nullptr;
  Shared popoverShared_;
  std::unique_ptr<PageTitleWait> titleWait_;
};

}  // namespace platform::gtk
