#include "platform/gtk/journey/ShellControls.h"

#include "journey/JourneyVocabulary.h"
#include "platform/ViewController.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/HeaderNavigationItem.h"
#include "platform/gtk/window/SceneView.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::ReaderButton;

// The button itself, of a view that holds it (the logo).
GtkWidget* buttonOf(GtkWidget* control) {
  if (!control || GTK_IS_BUTTON(control)) {
    return control;
  }
  for (GtkWidget* child = gtk_widget_get_first_child(control); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_BUTTON(child)) {
      return child;
    }
  }
  return nullptr;
}

// The header's item of the top screen with that trace word.
GtkWidget* headerItem(WindowNavigationStack& stack, const std::string& word) {
  GtkWidget* control = nullptr;
  if (ViewController* top = stack.topViewController()) {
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
  return buttonOf(control);
}

}  // namespace

SceneView* ShellControls::topScene(GtkPlatform& platform) {
  AppWindow* window = platform.context().window;
  return window ? window->stack().topScene() : nullptr;
}

GtkWidget* ShellControls::headerBack(GtkPlatform& platform) {
  AppWindow* window = platform.context().window;
  if (!window) {
    return nullptr;
  }
  GtkWidget* back = window->stack().backButton();
  return gtk_widget_get_visible(back) ? back : nullptr;
}

GtkWidget* ShellControls::find(GtkPlatform& platform, ReaderButton button) {
  AppWindow* window = platform.context().window;
  SceneView* scene = window ? window->stack().topScene() : nullptr;
  if (!scene) {
    return nullptr;
  }
  switch (button) {
    case ReaderButton::Back:
      return buttonOf(scene->controls().back);
    case ReaderButton::Forward:
      return buttonOf(scene->controls().forward);
    case ReaderButton::Share:
      return buttonOf(scene->controls().share);
    case ReaderButton::Menu:
    case ReaderButton::Burger:
    case ReaderButton::Logo:
      break;
  }
  return headerItem(window->stack(), std::string(fjordpost::journey::buttonWord(button)));
}

GtkWidget* ShellControls::find(GtkPlatform& platform, const std::string& word) {
  using fjordpost::journey::CommandKind;
  const fjordpost::journey::CommandWord* known = fjordpost::journey::findCommandWord(word);
  if (known && known->kind == CommandKind::NavBack) {
    return headerBack(platform);
  }
  if (known && known->kind == CommandKind::Button) {
    return find(platform, known->button);
  }
  AppWindow* window = platform.context().window;
  if (!window || !window->stack().topScene()) {
    return nullptr;
  }
  return headerItem(window->stack(), word);
}

}  // namespace platform::gtk
