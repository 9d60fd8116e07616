#include "platform/gtk/window/WindowKeys.h"

#include "platform/ViewController.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/HeaderNavigationItem.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/WindowNavigationStack.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {
namespace {

struct Binding {
  const char* trigger;
  WindowKeys::Command command;
};

constexpr Binding kBindings[] = {
    {"<Alt>Left", WindowKeys::Command::Back},
    {"<Alt>Right", WindowKeys::Command::Forward},
    {"Escape", WindowKeys::Command::CloseMenu},
    {"<Control>q", WindowKeys::Command::Quit},
};

// The mouse's side buttons, as X and the toolkit number them.
constexpr unsigned kMouseBack = 8;
constexpr unsigned kMouseForward = 9;

bool click(GtkWidget* control) {
  if (!control || !gtk_widget_is_sensitive(control) || !gtk_widget_get_mapped(control)) {
    return false;
  }
  g_signal_emit_by_name(control, "clicked");
  return true;
}

}  // namespace

WindowKeys::WindowKeys(GtkWindow* window, WindowNavigationStack& stack, GtkApplication* application)
    : window_(window), stack_(stack), application_(application) {
  shortcuts_ = gtk_shortcut_controller_new();
  // Managed: the keys work wherever the focus is, in the page too.
  gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts_), GTK_SHORTCUT_SCOPE_GLOBAL);
  gtk_event_controller_set_propagation_phase(shortcuts_, GTK_PHASE_CAPTURE);
  for (const Binding& binding : kBindings) {
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts_),
        gtk_shortcut_new_with_arguments(gtk_shortcut_trigger_parse_string(binding.trigger),
                                        gtk_callback_action_new(onShortcut, this, nullptr), "i",
                                        static_cast<int>(binding.command)));
  }
  gtk_widget_add_controller(GTK_WIDGET(window_), shortcuts_);

  mouse_ = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(mouse_), 0);  // every button
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(mouse_), GTK_PHASE_CAPTURE);
  g_signal_connect(mouse_, "pressed", G_CALLBACK(onMousePressed), this);
  gtk_widget_add_controller(GTK_WIDGET(window_), GTK_EVENT_CONTROLLER(mouse_));
}

WindowKeys::~WindowKeys() {
  g_signal_handlers_disconnect_by_data(mouse_, this);
  gtk_widget_remove_controller(GTK_WIDGET(window_), GTK_EVENT_CONTROLLER(mouse_));
  gtk_widget_remove_controller(GTK_WIDGET(window_), shortcuts_);
}

bool WindowKeys::commandForMouseButton(unsigned button, Command* command) {
  if (button == kMouseBack) {
    *command = Command::Back;
    return true;
  }
  if (button == kMouseForward) {
    *command = Command::Forward;
    return true;
  }
  return false;
}

void WindowKeys::perform(Command command) {
  SceneView* scene = stack_.topScene();
  switch (command) {
    case Command::Back:
      // The article's own back control: back in its history, or off the
      // article when it has none. The home screen has no such control.
      click(scene ? scene->controls().back : nullptr);
      return;
    case Command::Forward:
      click(scene ? scene->controls().forward : nullptr);
      return;
    case Command::CloseMenu: {
      EngineWebView* menu = scene ? scene->controls().menu : nullptr;
      ViewController* top = stack_.topViewController();
      if (!menu || menu->isHidden() || !top) {
        return;
      }
      // Either menu button toggles the menu; the burger is the one to use.
      auto* item = dynamic_cast<HeaderNavigationItem*>(&top->navigationItem());
      if (!item) {
        return;
      }
      for (const auto& entry : item->rightItems()) {
        auto* barItem = static_cast<BarItem*>(entry.get());
        if (barItem->traceWord() == trace::barItemWord(trace::BarItemKind::Burger) &&
            click(barItem->widget())) {
          return;
        }
      }
      return;
    }
    case Command::Quit:
      // Quit ends everything, also a receiver the reader keeps for a
      // closed window: the application shuts down and the app is told of
      // its termination.
      if (application_) {
        g_application_quit(G_APPLICATION(application_));
      }
      return;
  }
}

gboolean WindowKeys::onShortcut(GtkWidget*, GVariant* argument, gpointer data) {
  auto* self = static_cast<WindowKeys*>(data);
  self->perform(static_cast<Command>(g_variant_get_int32(argument)));
  return TRUE;
}

void WindowKeys::onMousePressed(GtkGestureClick* gesture, int, double, double, gpointer data) {
  auto* self = static_cast<WindowKeys*>(data);
  unsigned button = gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture));
  Command command{};
  if (commandForMouseButton(button, &command)) {
    gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
    self->perform(command);
  } else {
    // Every other button belongs to the page and the controls.
    gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_DENIED);
  }
}

}  // namespace platform::gtk
