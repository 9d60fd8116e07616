#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

class WindowNavigationStack;

// What the keyboard and the mouse's side buttons do in the app's window, as
// a reader expects of a browser: Alt+Left and the back button go back on an
// article, Alt+Right and the forward button go forward, Escape closes the
// open menu, Ctrl+Q quits. Each goes through the control the reader would
// click, so the app sees exactly what a click gives it, and a control that
// is not there or not enabled does nothing.
//
// Non-owning: the window owns this and the stack, and outlives both.
class WindowKeys {
 public:
  enum class Command {
    Back,
    Forward,
    CloseMenu,
    Quit,
  };

  WindowKeys(GtkWindow* window, WindowNavigationStack& stack, GtkApplication* application);
  ~WindowKeys();
  WindowKeys(const WindowKeys&) = delete;
  WindowKeys& operator=(const WindowKeys&) = delete;

  // What the mouse button numbered so stands for, if anything.
  static bool commandForMouseButton(unsigned button, Command* command);

  void perform(Command command);

 private:
  static gboolean onShortcut(GtkWidget*, GVariant* argument, gpointer self);
  static void onMousePressed(GtkGestureClick*, int presses, double x, double y, gpointer self);

  GtkWindow* window_;
  WindowNavigationStack& stack_;
  GtkApplication* application_;
  GtkEventController* shortcuts_ = nullptr;
  GtkGesture* mouse_ = nullptr;
};

}  // namespace platform::gtk
