/*
 * Shows a stack of screens in one window: the top screen's view fills the screen slot and its
 * navigation item fills the header. A joining screen gets a change handler that redraws the header
 * while that screen is on top and the stack is visible. Placing a screen on top swaps the view,
 * rebuilds the header and then moves the trace to that screen. A screen that leaves is unhooked at
 * once but destroyed later, from an idle callback.
 */
#include "platform/gtk/window/WindowNavigationStack.h"

#include <cassert>
#include <string>

#include "platform/ViewController.h"
#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/HeaderNavigationItem.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/Spinner.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {
namespace {

// Asks for the first child anew each time, since removal changes the list. The box drops its
// reference, so a widget lives on only if something else holds one.
void removeChildren(GtkWidget* box) {
  while (GtkWidget* child = gtk_widget_get_first_child(box)) {
    gtk_box_remove(GTK_BOX(box), child);
  }
}

// Puts a widget into a box, taking it from wherever it was shown before.
void showIn(GtkWidget* box, GtkWidget* widget) {
  if (!widget) {
    return;
  }
  // GTK appends only a widget without a parent, so the old parent must let go first. A widget
  // already in this box keeps its position.
  if (GtkWidget* parent = gtk_widget_get_parent(widget)) {
    if (parent == box) {
      return;
    }
    if (GTK_IS_BOX(parent)) {
      gtk_box_remove(GTK_BOX(parent), widget);
    } else {
      gtk_widget_unparent(widget);
    }
  }
  gtk_box_append(GTK_BOX(box), widget);
}

// A header item stands at its own height in the middle of the bar: the
// bar is as tall on every screen, and no item's image grows with it.
void showInHeader(GtkWidget* box, GtkWidget* widget) {
  if (widget) {
    gtk_widget_set_valign(widget, GTK_ALIGN_CENTER);
  }
  showIn(box, widget);
}

// Precondition for every screen on this stack: its navigation item is a HeaderNavigationItem.
HeaderNavigationItem* headerItem(ViewController& screen) {
  auto* item = dynamic_cast<HeaderNavigationItem*>(&screen.navigationItem());
  assert(item && "navigation item from another toolkit");
  return item;
}

}  // namespace

WindowNavigationStack::WindowNavigationStack(StackWidgets widgets, TraceSink& trace)
    : widgets_(widgets), trace_(trace), bar_(widgets.headerBar) {
  g_signal_connect(widgets_.backButton, "clicked", G_CALLBACK(onBackClicked), this);
  gtk_widget_set_visible(widgets_.backButton, FALSE);
}

WindowNavigationStack::~WindowNavigationStack() {
  g_signal_handlers_disconnect_by_data(widgets_.backButton, this);
  // The pending idle callback holds a raw pointer to this object.
  if (leavingSource_) {
    g_source_remove(leavingSource_);
  }
  // The slots are emptied and the change handlers cut while the screens still exist; a handler
  // captures this object and must not run during the teardown.
  removeChildren(widgets_.leftItems);
  removeChildren(widgets_.rightItems);
  removeChildren(widgets_.titleSlot);
  removeChildren(widgets_.screenSlot);
  for (const auto& screen : stack_.screens()) {
    headerItem(*screen)->setChangeHandler(nullptr);
  }
  stack_.clear();
  leaving_.clear();
}

// A view that is not a SceneView counts as screen 0.
int WindowNavigationStack::screenNumber(ViewController& screen) {
  auto* view = dynamic_cast<SceneView*>(&screen.view());
  return view ? view->screen() : 0;
}

void WindowNavigationStack::joined(ViewController& screen) {
  screen.setNavigationController(this);
  ViewController* watched = &screen;
  headerItem(screen)->setChangeHandler([this, watched] {
    // A covered screen may change its items without disturbing the header; they are read afresh
    // when it is placed on top.
    if (topViewController() == watched && visible_) {
      refreshHeader();
    }
  });
}

void WindowNavigationStack::setRootViewController(std::unique_ptr<ViewController> root) {
  assert(stack_.count() == 0 && "the root is set once, before the window shows");
  stack_.setRoot(std::move(root));
}

void WindowNavigationStack::pushViewController(std::unique_ptr<ViewController> screen,
                                               bool animated) {
  // The number is read before the move, which leaves the pointer empty.
  trace_.line(trace::push(screenNumber(*screen)));
  stack_.push(std::move(screen), animated);
}

void WindowNavigationStack::popToRootViewControllerAnimated(bool animated) {
  stack_.popToRoot(animated);
}

void WindowNavigationStack::popTopViewController(bool animated) { stack_.popTop(animated); }

void WindowNavigationStack::memoryWarning() {
  // A screen that leaves the stack from its warning is destroyed only on
  // the next turn of the main loop, so the copied list stays good.
  std::vector<ViewController*> screens;
  for (const auto& screen : stack_.screens()) {
    screens.push_back(screen.get());
  }
  for (ViewController* screen : screens) {
    screen->didReceiveMemoryWarning();
  }
}

// The screen may be the one whose code is running, for instance when it leaves from its own memory
// warning. Destroying it here would free an object still in use, so it is parked in leaving_ until
// the main loop is idle.
void WindowNavigationStack::left(std::unique_ptr<ViewController> screen) {
  trace_.line(trace::pop(screenNumber(*screen)));
  headerItem(*screen)->setChangeHandler(nullptr);
  screen->setNavigationController(nullptr);
  if (auto* view = dynamic_cast<SceneView*>(&screen->view())) {
    // Another screen's view may have taken the slot already, and a box may only remove its own
    // child.
    if (gtk_widget_get_parent(view->widget()) == widgets_.screenSlot) {
      gtk_box_remove(GTK_BOX(widgets_.screenSlot), view->widget());
    }
  }
  leaving_.push_back(std::move(screen));
  // One callback serves all waiting screens: two pops in the same turn share it.
  if (!leavingSource_) {
    leavingSource_ = g_idle_add(destroyLeaving, this);
  }
}

gboolean WindowNavigationStack::destroyLeaving(gpointer data) {
  auto* self = static_cast<WindowNavigationStack*>(data);
  // Returning G_SOURCE_REMOVE ends this source, so its id is forgotten first. A screen that leaves
  // during the destruction below can then schedule a new callback.
  self->leavingSource_ = 0;
  // Moved to a local list, so that leaving_ can take new entries while these screens are
  // destroyed.
  auto leaving = std::move(self->leaving_);
  leaving.clear();
  return G_SOURCE_REMOVE;
}

ViewController* WindowNavigationStack::topViewController() { return stack_.top(); }

SceneView* WindowNavigationStack::topScene() const {
  ViewController* top = stack_.top();
  return top ? dynamic_cast<SceneView*>(&top->view()) : nullptr;
}

void WindowNavigationStack::makeVisible() {
  // With no screens the flag stays false, so a later call can still take effect.
  if (visible_ || stack_.count() == 0) {
    return;
  }
  // Set before the top screen appears, so that item changes made while it appears already reach
  // the header.
  visible_ = true;
  stack_.appearTop();
}

void WindowNavigationStack::placeOnTop(ViewController& screen) {
  if (auto* view = dynamic_cast<SceneView*>(&screen.view())) {
    removeChildren(widgets_.screenSlot);
    showIn(widgets_.screenSlot, view->widget());
  }
  refreshHeader();
  trace_.setCurrentScreen(screenNumber(screen));
}

// Rebuilds the whole header from the current top, so it can be called after any change. With no
// screen it leaves the slots empty and hides the back button.
void WindowNavigationStack::refreshHeader() {
  removeChildren(widgets_.leftItems);
  removeChildren(widgets_.rightItems);
  removeChildren(widgets_.titleSlot);
  ViewController* top = topViewController();
  if (!top) {
    gtk_widget_set_visible(widgets_.backButton, FALSE);
    return;
  }
  // The back button carries the back item of the screen below.
  const auto& screens = stack_.screens();
  if (screens.size() > 1) {
    // With two screens this is index 0, the one a pop returns to. A back title of "Nyheter" shows
    // as "‹ Nyheter" and is read out as "Tilbake til Nyheter"; without a title both use plain
    // "Tilbake".
    BarItem* back = headerItem(*screens[screens.size() - 2])->backItem();
    std::string title = back && !back->title().empty() ? back->title() : "Tilbake";
    // The label replaces the layout's arrow icon, so the arrow goes in front.
    std::string label = "\u2039 " + title;
    gtk_button_set_label(GTK_BUTTON(widgets_.backButton), label.c_str());
    // Read out without the arrow.
    std::string name = title == "Tilbake" ? title : "Tilbake til " + title;
    gtk_accessible_update_property(GTK_ACCESSIBLE(widgets_.backButton),
                                   GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
    gtk_widget_set_visible(widgets_.backButton, TRUE);
  } else {
    gtk_widget_set_visible(widgets_.backButton, FALSE);
  }
  HeaderNavigationItem* item = headerItem(*top);
  for (const auto& entry : item->leftItems()) {
    // The cast is unchecked: entries on either side must be BarItem objects.
    showInHeader(widgets_.leftItems, static_cast<BarItem*>(entry.get())->widget());
  }
  // The first right item stands at the edge: the box is packed at the end,
  // so it is appended last.
  const auto& right = item->rightItems();
  // Right items A, B are appended as B, then A, which puts A outermost.
  for (auto it = right.rbegin(); it != right.rend(); ++it) {
    showInHeader(widgets_.rightItems, static_cast<BarItem*>(it->get())->widget());
  }
  if (Spinner* spinner = item->titleView()) {
    showInHeader(widgets_.titleSlot, spinner->widget());
  }
}

void WindowNavigationStack::onBackClicked(GtkButton*, gpointer data) {
  static_cast<WindowNavigationStack*>(data)->popTopViewController(true);
}

}  // namespace platform::gtk
