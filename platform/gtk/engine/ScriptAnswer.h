#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// What a page gave back for a script run with
// webkit_web_view_evaluate_javascript, taken in that call's callback. The
// page is not trusted: its answer may be of any type, or missing.
class ScriptAnswer {
 public:
  ScriptAnswer(GObject* view, GAsyncResult* result);

  // The asker cancelled the script (it is going or gone): the callback
  // touches nothing of it.
  bool cancelled() const { return cancelled_; }
  // The script gave a value; false when it threw, the page was between
  // documents, or the script was cancelled.
  bool answered() const { return static_cast<bool>(value_); }

  // The value when it is a string.
  std::optional<std::string> text() const;
  // The value as JSON text; "null" for none, or one JSON cannot hold.
  std::string json() const;
  // The value when it is a point, [x, y] with two numbers.
  std::optional<std::pair<double, double>> point() const;
  // The value as JavaScript's truth; false for none.
  bool truth() const;

 private:
  glib::GObjectPtr<JSCValue> value_;
  bool cancelled_ = false;
};

}  // namespace platform::gtk
