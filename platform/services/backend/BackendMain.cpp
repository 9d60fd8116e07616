// fjordpost-backend: the local stand-in for the app's three outside services.
//
//   fjordpost-backend [serve] [--port N]       serve until interrupted
//   fjordpost-backend send CHANNEL FILE.json --url ROOT   publish a notification payload
//                                       (FJORDPOST_PUSH_SEND_TOKEN: the sender's token)
//
// Serving prints "listening on http://127.0.0.1:<port>" first, then one line
// per request (method, path, status; never headers or device tokens).

#include <glib-unix.h>
#include <libsoup/soup.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "fjordpost/Settings.h"
#include "platform/BoundedJson.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalFiles.h"
#include "platform/services/backend/LocalBackend.h"

namespace {

using platform::services::BackendOptions;
using platform::services::HttpClient;
using platform::services::HttpRequest;
using platform::services::LocalBackend;

gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

int serve(int port) {
  BackendOptions options = BackendOptions::fromSettings();
  if (port >= 0) {
    options.port = static_cast<std::uint16_t>(port);
  }
  auto started = LocalBackend::start(options);
  if (!started) {
    std::cerr << "fjordpost-backend: cannot listen: " << started.error() << "\n";
    return 1;
  }
  std::unique_ptr<LocalBackend> backend = std::move(started).value();
  backend->log().setLineSink([](std::string_view line) { std::cout << line << std::endl; });
  std::cout << "listening on " << backend->origin() << std::endl;

  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, &quit, loop);
  g_unix_signal_add(SIGTERM, &quit, loop);
  g_main_loop_run(loop);
  return 0;
}

int send(const std::string& channel, const std::string& file, const std::string& url,
         const std::string& token) {
  const std::optional<std::string> payload =
      platform::services::readSmallFile(file, platform::kPushPayloadMaxBytes);
  if (!payload) {
    std::cerr << "fjordpost-backend: cannot read " << file
              << " (a regular file of at most 64 KiB)\n";
    return 1;
  }
  const platform::BoundedJson parsed =
      platform::parseBoundedJson(*payload, platform::kPushPayloadLimits);
  if (parsed.refusal == platform::JsonRefusal::TooDeep) {
    std::cerr << "fjordpost-backend: push payload nested too deeply\n";
    return 1;
  }
  if (!parsed || !parsed.value->is_object()) {
    std::cerr << "fjordpost-backend: " << file << " does not hold a JSON object\n";
    return 1;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = url + "/" + channel;
  request.contentType = "application/json";
  request.body = *payload;
  if (!token.empty()) {
    request.headers.emplace_back("Authorization", "Bearer " + token);
  }
  const auto response = HttpClient::sendBlocking(request, std::chrono::seconds(10));
  if (!response.succeeded()) {
    std::cerr << "fjordpost-backend: publishing failed: "
              << (response.status ? "status " + std::to_string(response.status) : response.error)
              << "\n";
    return 1;
  }
  const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
  std::cout << "sent to " << channel << " as "
            << (answer.is_object() ? answer.value("id", std::string("?")) : std::string("?"))
            << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The Fjordpost app's local service backend"};
  app.require_subcommand(0, 1);
  int port = -1;
  app.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)");

  CLI::App* serveCommand = app.add_subcommand("serve", "Serve until interrupted");
  serveCommand->add_option("--port", port, "Port on 127.0.0.1 (0: any free port)");

  std::string channel;
  std::string file;
  std::string url(fjordpost::settings::pushStreamUrl);
  // The sender's token, like ntfy's; from the environment so that it stays
  // out of the process list.
  const char* token = g_getenv("FJORDPOST_PUSH_SEND_TOKEN");
  CLI::App* sendCommand = app.add_subcommand("send", "Send a notification payload to a channel");
  sendCommand->add_option("channel", channel, "Channel, e.g. newsUpdates")->required();
  sendCommand->add_option("file", file, "File holding the payload as a JSON object")->required();
  sendCommand->add_option("--url", url, "The message server's root (ntfy's form)");

  CLI11_PARSE(app, argc, argv);
  if (sendCommand->parsed()) {
    if (url.empty()) {
      std::cerr << "fjordpost-backend: no message server: pass --url\n";
      return 2;
    }
    return send(channel, file, url,
                token ? token : std::string(fjordpost::settings::pushStreamToken));
  }
  return serve(port);
}
