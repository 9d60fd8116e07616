#include "platform/gtk/engine/EngineScrollView.h"

#include <cassert>

#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/PullToRefresh.h"

namespace platform::gtk {

void EngineScrollView::setContentOffset(Point offset, bool animated) {
  owner_.scrollTo(offset, animated);
}

void EngineScrollView::addRefreshControl(RefreshControl& control) {
  // Every refresh control of this platform is made by its toolkit.
  refreshControl_ = dynamic_cast<PullToRefresh*>(&control);
  assert(refreshControl_ && "refresh control from another toolkit");
}

}  // namespace platform::gtk
