#include "platform/gtk/tour/ShellControls.h"

#include "platform/ViewController.h"
#include "platform/gtk/AppWindow.h"
#include "platform/gtk/BarItem.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/HeaderNavigationItem.h"
#include "platform/gtk/SceneView.h"

namespace platform::gtk {

SceneView* ShellControls::topScene(GtkPlatform& platform) {
  AppWindow* window = platform.context().window;
  return window ? window->stack().topScene() : nullptr;
}

GtkWidget* ShellControls::find(GtkPlatform& platform, const std::string& word) {
  AppWindow* window = platform.context().window;
  if (!window) {
    return nullptr;
  }
  WindowNavigationStack& stack = window->stack();
  if (word == "navback") {
    return gtk_widget_get_visible(stack.backButton()) ? stack.backButton() : nullptr;
  }
  SceneView* scene = stack.topScene();
  if (!scene) {
    return nullptr;
  }
  GtkWidget* control = nullptr;
  if (word == "back") {
    control = scene->controls().back;
  } else if (word == "forward") {
    control = scene->controls().forward;
  } else if (word == "share") {
    control = scene->controls().share;
  } else if (ViewController* top = stack.topViewController()) {
    auto* item = dynamic_cast<HeaderNavigationItem*>(&top->navigationItem());
    for (const auto* list : {&item->leftItems(), &item->rightItems()}) {
      for (const auto& entry : *list) {
        auto* barItem = static_cast<BarItem*>(entry.get());
        if (barItem->traceWord() == word && barItem->widget()) {
          control = barItem->widget();
        }
      }
    }
  }
  if (!control || GTK_IS_BUTTON(control)) {
    return control;
  }
  // A view that holds the button (the logo).
  for (GtkWidget* child = gtk_widget_get_first_child(control); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_BUTTON(child)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace platform::gtk
