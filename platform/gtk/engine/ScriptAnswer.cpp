/*
 * Finishes an asynchronous script call once, in the constructor, and keeps either its value or the
 * fact that it was cancelled. The readers then convert that value on demand, each with its own
 * fallback for a missing value or one of the wrong type.
 */
#include "platform/gtk/engine/ScriptAnswer.h"

#include <nlohmann/json.hpp>

namespace platform::gtk {

ScriptAnswer::ScriptAnswer(GObject* view, GAsyncResult* result) {
  g_autoptr(GError) error = nullptr;
  value_.reset(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
  // Other errors, such as a script that threw, leave both the value empty and this flag false.
  cancelled_ = !value_ && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

std::optional<std::string> ScriptAnswer::text() const {
  if (!value_ || !jsc_value_is_string(value_.get())) {
    return std::nullopt;
  }
  g_autofree gchar* text = jsc_value_to_string(value_.get());
  return std::string(text ? text : "");
}

std::string ScriptAnswer::json() const {
  if (!value_) {
    return "null";
  }
  g_autofree gchar* json = jsc_value_to_json(value_.get(), 0);
  return json ? json : "null";
}

std::optional<std::pair<double, double>> ScriptAnswer::point() const {
  // Parsing without exceptions yields a discarded value on bad text, which fails the array test
  // below just as "null" does.
  const nlohmann::json place = nlohmann::json::parse(json(), nullptr, false);
  if (!place.is_array() || place.size() != 2 || !place[0].is_number() || !place[1].is_number()) {
    return std::nullopt;
  }
  return std::make_pair(place[0].get<double>(), place[1].get<double>());
}

bool ScriptAnswer::truth() const { return value_ && jsc_value_to_boolean(value_.get()); }

}  // namespace platform::gtk
