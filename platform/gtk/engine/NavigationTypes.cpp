#include "platform/gtk/engine/NavigationTypes.h"

namespace platform::gtk {

NavigationType navigationTypeFor(WebKitNavigationType type, Redirect redirect) {
  if (redirect == Redirect::Yes) {
    return NavigationType::Other;
  }
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      return NavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
      return NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      return NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
      return NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return NavigationType::FormResubmitted;
    case WEBKIT_NAVIGATION_TYPE_OTHER:
      return NavigationType::Other;
  }
  // A kind a later engine adds is "anything else".
  return NavigationType::Other;
}

NavigationAction navigationActionFor(WebKitNavigationAction* action, TargetWindow window,
                                     std::uint64_t press) {
  const bool newWindow = window == TargetWindow::New;
  // A redirect is the server's doing, not the reader's, whatever the engine
  // kept of the navigation that led to it.
  const bool redirect = !newWindow && webkit_navigation_action_is_redirect(action);
  NavigationAction facts;
  facts.type = newWindow ? NavigationType::LinkClicked
                         : navigationTypeFor(webkit_navigation_action_get_navigation_type(action),
                                             redirect ? Redirect::Yes : Redirect::No);
  facts.userGesture = webkit_navigation_action_is_user_gesture(action);
  // The engine's UI-process API names no frame for a navigation action.
  facts.frame = newWindow ? NavigationFrame::Main : NavigationFrame::Unreported;
  facts.redirect = redirect;
  facts.newWindow = newWindow;
  facts.press = press;
  return facts;
}

}  // namespace platform::gtk
