#include "BackendProcess.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "fjordpost/Settings.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PushHeaders.h"

namespace services_test {

BackendProcess::BackendProcess() {
  gchar* argv[] = {const_cast<gchar*>(FJORDPOST_BACKEND_EXECUTABLE), const_cast<gchar*>("--port"),
                   const_cast<gchar*>("0"), nullptr};
  GPid pid = 0;
  if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                                &pid, nullptr, &stdout_, nullptr, nullptr)) {
    return;
  }
  pid_ = pid;
  // The first line names the address: "listening on http://127.0.0.1:<port>".
  char c = 0;
  while (read(stdout_, &c, 1) == 1) {
    output_.push_back(c);
    if (c == '\n') {
      break;
    }
  }
  const std::string prefix = "listening on ";
  if (output_.rfind(prefix, 0) == 0 && output_.size() > prefix.size() + 1) {
    origin_ = output_.substr(prefix.size(), output_.size() - prefix.size() - 1);
  }
}

BackendProcess::~BackendProcess() { stop(); }

void BackendProcess::stop() {
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGTERM);
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(stdout_, buffer, sizeof buffer)) > 0) {
    output_.append(buffer, static_cast<std::size_t>(got));
  }
  close(stdout_);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

nlohmann::json BackendProcess::requestLog() const {
  platform::services::HttpRequest request;
  request.url = origin_ + "/_backend/log";
  // The program serves with the token of the build's settings.
  if (!fjordpost::settings::pushStreamToken.empty()) {
    request.headers = {{std::string(platform::services::kAuthorizationHeader),
                        "Bearer " + std::string(fjordpost::settings::pushStreamToken)}};
  }
  const auto response =
      platform::services::HttpClient::sendBlocking(request, std::chrono::seconds(5));
  return nlohmann::json::parse(response.body, nullptr, false);
}

}  // namespace services_test
