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

}  // namespace platform::gtk
