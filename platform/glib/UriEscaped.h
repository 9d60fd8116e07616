#pragma once

#include <glib.h>

#include <string>
#include <string_view>

namespace platform::glib {

// The text with every byte but the unreserved ones (letters, digits and
// "-._~") written as %XX: safe as a form value, a path segment or a query
// value alike, whatever the text holds. It ends at a NUL byte, as the C
// string it goes through does.
inline std::string uriEscaped(std::string_view text) {
  const std::string owned(text);
  g_autofree gchar* escaped = g_uri_escape_string(owned.c_str(), nullptr, FALSE);
  return escaped;
}

}  // namespace platform::glib
