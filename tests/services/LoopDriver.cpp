#include "LoopDriver.h"

#include <string>

#include "platform/services/HttpClient.h"

namespace services_test {

bool runUntil(const std::function<bool()>& done, unsigned guardSeconds) {
  bool expired = false;
  g_autoptr(GSource) guard = g_timeout_source_new_seconds(guardSeconds);
  g_source_set_callback(
      guard,
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &expired, nullptr);
  g_source_attach(guard, g_main_context_default());
  while (!done() && !expired) {
    g_main_context_iteration(g_main_context_default(), TRUE);
  }
  g_source_destroy(guard);
  return done();
}

void roundTrip(const std::string& origin) {
  platform::services::HttpClient http;
  bool answered = false;
  http.send({"GET", origin + "/_backend/log", {}, {}, {}},
            [&](const platform::services::HttpResponse&) { answered = true; });
  runUntil([&] { return answered; });
}

}  // namespace services_test
