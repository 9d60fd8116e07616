/*
 * Holds what one screen puts in the header bar: items at both sides, a back item and a spinner as
 * title. Each setter stores the new value and then calls the change handler, if one is set, so the
 * handler reads the new state. The left and right lists are also written to the trace before that
 * call.
 */
#include "platform/gtk/window/HeaderNavigationItem.h"

#include <cassert>
#include <string>

#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/Spinner.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {

HeaderNavigationItem::HeaderNavigationItem(TraceSink& trace, int screen)
    : trace_(trace), screen_(screen) {}

HeaderNavigationItem::~HeaderNavigationItem() { changed_ = nullptr; }

void HeaderNavigationItem::traceItems(trace::BarSide side,
                                      const std::vector<std::unique_ptr<BarButtonItem>>& items) {
  std::vector<std::string> words;
  for (const auto& item : items) {
    // Each entry must be a BarItem, since the trace word comes from that type. An empty list still
    // writes its line.
    auto* barItem = dynamic_cast<BarItem*>(item.get());
    assert(barItem && "bar item from another toolkit");
    words.push_back(barItem->traceWord());
  }
  trace_.line(trace::barItems(side, screen_, words));
}

void HeaderNavigationItem::setLeftBarButtonItems(
    std::vector<std::unique_ptr<BarButtonItem>> items) {
  // The bar lets go of the old items' widgets before they are dropped.
  auto old = std::move(left_);
  left_ = std::move(items);
  traceItems(trace::BarSide::Left, left_);
  notify();
}

void HeaderNavigationItem::setRightBarButtonItems(
    std::vector<std::unique_ptr<BarButtonItem>> items) {
  // Kept until the function returns, so the old items outlive the handler's redraw, as on the left
  // side.
  auto old = std::move(right_);
  right_ = std::move(items);
  traceItems(trace::BarSide::Right, right_);
  notify();
}

void HeaderNavigationItem::setBackBarButtonItem(std::unique_ptr<BarButtonItem> item) {
  back_ = std::move(item);
  notify();
}

void HeaderNavigationItem::setTitleView(ActivityIndicator* view) {
  // Only a plain pointer is kept, so the spinner stays owned elsewhere. Null clears the title
  // view.
  titleView_ = dynamic_cast<Spinner*>(view);
  assert((view == nullptr || titleView_) && "spinner from another toolkit");
  notify();
}

BarItem* HeaderNavigationItem::backItem() const { return dynamic_cast<BarItem*>(back_.get()); }

void HeaderNavigationItem::notify() {
  if (changed_) {
    changed_();
  }
}

}  // namespace platform::gtk
