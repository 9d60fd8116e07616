#include "tests/fuzz/ScriptedServer.h"

#include <cassert>

namespace fjordpost::fuzz {

ScriptedServer::ScriptedServer() : server_(soup_server_new(nullptr, nullptr)) {
  soup_server_add_handler(server_, nullptr, &ScriptedServer::handle, this, nullptr);
  g_autoptr(GError) error = nullptr;
  const gboolean listening =
      soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error);
  assert(listening && "a free loopback port");
  if (!listening) {
    return;
  }
  g_autoslist(GUri) uris = soup_server_get_uris(server_);
  if (uris != nullptr) {
    auto* uri = static_cast<GUri*>(uris->data);
    origin_ = "http://127.0.0.1:" + std::to_string(g_uri_get_port(uri));
  }
}

ScriptedServer::~ScriptedServer() {
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

void ScriptedServer::answer(std::string pathSuffix, unsigned status, std::string body) {
  answers_[std::move(pathSuffix)] = Answer{status, std::move(body)};
}

void ScriptedServer::handle(SoupServer* /*server*/, SoupServerMessage* message, const char* path,
                            GHashTable* /*query*/, gpointer self) {
  auto* server = static_cast<ScriptedServer*>(self);
  const std::string asked = path;
  server->requests_.push_back(asked);
  for (const auto& [suffix, answer] : server->answers_) {
    if (asked.size() >= suffix.size() &&
        asked.compare(asked.size() - suffix.size(), suffix.size(), suffix) == 0) {
      soup_server_message_set_status(message, answer.status, nullptr);
      soup_server_message_set_response(message, "application/json", SOUP_MEMORY_COPY,
                                       answer.body.data(), answer.body.size());
      return;
    }
  }
  soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
}

}  // namespace fjordpost::fuzz
