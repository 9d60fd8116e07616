#include "platform/services/backend/LocalBackend.h"

#include <glib.h>

#include <algorithm>

#include "platform/BoundedJson.h"
#include "platform/services/PushHeaders.h"

namespace platform::services {

namespace {

constexpr const char* kJson = "application/json";
constexpr std::size_t kMessageSizeLimit = 4096;

// The largest request body any route takes (an analytics batch); push
// payloads and installations have the smaller push payload limit.
constexpr std::size_t kRequestBodyMaxBytes = 1024 * 1024;
constexpr JsonLimits kRequestLimits{kRequestBodyMaxBytes, kJsonMaxDepth};

// A request a web page can make without asking the server first: anything
// with an Origin header, or a body of the content types a form or a
// no-cors fetch may send. The app's own clients send neither.
bool fromBrowser(SoupServerMessage* message) {
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  if (soup_message_headers_get_one(headers, "Origin")) {
    return true;
  }
  const char* type = soup_message_headers_get_content_type(headers, nullptr);
  if (!type) {
    return false;
  }
  const std::string_view kind(type);
  return kind == "application/x-www-form-urlencoded" || kind == "multipart/form-data" ||
         kind == "text/plain";
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string bodyOf(SoupServerMessage* message) {
  SoupMessageBody* body = soup_server_message_get_request_body(message);
  if (!body || !body->data) {
    return {};
  }
  return std::string(body->data, static_cast<std::size_t>(body->length));
}

std::string queryOf(SoupServerMessage* message) {
  const char* query = g_uri_get_query(soup_server_message_get_uri(message));
  return query ? query : "";
}

// The value of one query parameter, decoded.
std::optional<std::string> parameter(const std::string& query, std::string_view name) {
  if (query.empty()) {
    return std::nullopt;
  }
  GHashTable* form = soup_form_decode(query.c_str());
  const std::string key(name);
  const auto* value = static_cast<const char*>(g_hash_table_lookup(form, key.c_str()));
  std::optional<std::string> found;
  if (value) {
    found = value;
  }
  g_hash_table_destroy(form);
  return found;
}

std::vector<std::string> splitTopics(std::string_view text) {
  std::vector<std::string> topics;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) {
      topics.emplace_back(text.substr(start, comma - start));
    }
    start = comma + 1;
  }
  return topics;
}

bool validTopic(std::string_view topic) {
  if (topic.empty() || topic.size() > 64) {
    return false;
  }
  for (char c : topic) {
    if (!g_ascii_isalnum(c) && c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

std::string dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalBackend::LocalBackend(BackendOptions options)
    : options_(std::move(options)),
      server_(soup_server_new(nullptr, nullptr)),
      hub_(options_.keepalive) {}

LocalBackend::~LocalBackend() {
  for (Held& held : stalled_) {
    soup_server_message_set_status(held.message.get(), SOUP_STATUS_SERVICE_UNAVAILABLE, nullptr);
    soup_server_message_unpause(held.message.get());
  }
  stalled_.clear();
  soup_server_disconnect(server_.get());
}

Result<std::unique_ptr<LocalBackend>> LocalBackend::start(BackendOptions options) {
  std::unique_ptr<LocalBackend> backend(new LocalBackend(std::move(options)));
  soup_server_add_handler(backend->server_.get(), nullptr, &LocalBackend::handleRequest,
                          backend.get(), nullptr);
  g_autoptr(GInetAddress) loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  g_autoptr(GSocketAddress) address = g_inet_socket_address_new(loopback, backend->options_.port);
  g_autoptr(GError) failure = nullptr;
  if (!soup_server_listen(backend->server_.get(), address, static_cast<SoupServerListenOptions>(0),
                          &failure)) {
    return Failure{failure ? failure->message : "cannot listen"};
  }
  g_autoslist(GUri) uris = soup_server_get_uris(backend->server_.get());
  if (uris) {
    backend->port_ = static_cast<std::uint16_t>(g_uri_get_port(static_cast<GUri*>(uris->data)));
  }
  return {std::move(backend)};
}

std::string LocalBackend::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LocalBackend::failNext(BackendService service, unsigned count, unsigned status) {
  faults_[service] = {count, status};
}

std::optional<unsigned> LocalBackend::injectedFault(BackendService service) {
  auto it = faults_.find(service);
  if (it == faults_.end() || it->second.first == 0) {
    return std::nullopt;
  }
  --it->second.first;
  return it->second.second;
}

void LocalBackend::resume() {
  stalling_ = false;
  std::vector<Held> held;
  held.swap(stalled_);
  for (Held& request : held) {
    route(request.message.get(), request.path, request.query);
    soup_server_message_unpause(request.message.get());
  }
}

bool LocalBackend::holds(const std::string& path) const {
  return stalling_ && path.rfind("/_backend/", 0) != 0 &&
         !(path.size() > 5 && path.compare(path.size() - 5, 5, "/json") == 0);
}

void LocalBackend::handleRequest(SoupServer* /*server*/, SoupServerMessage* message,
                                 const char* path, GHashTable* /*query*/, gpointer data) {
  auto* backend = static_cast<LocalBackend*>(data);
  const std::string route = path ? path : "/";
  if (backend->holds(route)) {
    soup_server_message_pause(message);
    backend->stalled_.push_back(
        Held{glib::GObjectPtr<SoupServerMessage>::retain(message), route, queryOf(message)});
    return;
  }
  backend->route(message, route, queryOf(message));
}

void LocalBackend::answer(SoupServerMessage* message, const std::string& method,
                          const std::string& path, const std::string& query, unsigned status,
                          const std::string& loggedBody, const std::string& responseBody,
                          const char* contentType) {
  soup_server_message_set_status(message, status, nullptr);
  if (!responseBody.empty()) {
    soup_server_message_set_response(message, contentType, SOUP_MEMORY_COPY, responseBody.data(),
                                     responseBody.size());
  }
  log_.add(LoggedRequest{method, path, query, status, loggedBody});
}

bool LocalBackend::authorized(SoupServerMessage* message) const {
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  const auto matches = [&](std::string_view header, const std::string& expected) {
    if (expected.empty()) {
      return true;
    }
    const std::string name(header);
    const char* value = soup_message_headers_get_one(headers, name.c_str());
    return value && expected == value;
  };
  return matches(kApplicationIdHeader, options_.applicationId) &&
         matches(kClientKeyHeader, options_.clientKey);
}

bool LocalBackend::bearerAuthorized(SoupServerMessage* message) const {
  if (options_.streamToken.empty()) {
    return true;
  }
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  const std::string name(kAuthorizationHeader);
  const char* value = soup_message_headers_get_one(headers, name.c_str());
  return value && std::string(value) == "Bearer " + options_.streamToken;
}

void LocalBackend::route(SoupServerMessage* message, const std::string& path,
                         const std::string& query) {
  const std::string method = soup_server_message_get_method(message);
  const bool pushRoute = startsWith(path, options_.installationsPath + "/") ||
                         startsWith(path, options_.streamPath + "/");
  const bool backendRoute = startsWith(path, "/_backend/");
  // The push services and the backend's own routes are for the app's
  // clients and the tests, never for a page in a browser.
  if (backendRoute && fromBrowser(message)) {
    soup_server_message_set_status(message, SOUP_STATUS_FORBIDDEN, nullptr);
    return;
  }
  if (pushRoute && fromBrowser(message)) {
    answer(message, method, path, query, SOUP_STATUS_FORBIDDEN, {}, {}, kJson);
    return;
  }
  // The log and the installations (device tokens) want the token that
  // publishing wants. They are not services: like their answers, their
  // refusals are not logged.
  if (backendRoute && !bearerAuthorized(message)) {
    soup_server_message_set_status(message, SOUP_STATUS_UNAUTHORIZED, nullptr);
    return;
  }
  const std::string body = bodyOf(message);
  if (body.size() > kRequestBodyMaxBytes) {
    answer(message, method, path, query, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE, {}, {}, kJson);
    return;
  }

  if (method == "GET" && path == "/_backend/log") {
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    const std::string text = dump(log_.toJson());
    soup_server_message_set_response(message, kJson, SOUP_MEMORY_COPY, text.data(), text.size());
    return;
  }
  if (method == "GET" && path == "/_backend/installations") {
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    const std::string text = dump(nlohmann::json(installations()));
    soup_server_message_set_response(message, kJson, SOUP_MEMORY_COPY, text.data(), text.size());
    return;
  }
  if (path == options_.collectPath || path == options_.batchPath) {
    if (method != "POST") {
      answer(message, method, path, query, SOUP_STATUS_METHOD_NOT_ALLOWED, {}, {}, kJson);
      return;
    }
    const unsigned status = injectedFault(BackendService::Collector).value_or(SOUP_STATUS_OK);
    answer(message, method, path, query, status, body, {}, kJson);
    return;
  }
  if (path == options_.audiencePath) {
    unsigned status = SOUP_STATUS_OK;
    if (method != "POST") {
      status = SOUP_STATUS_METHOD_NOT_ALLOWED;
    } else if (!parseBoundedJson(body, kRequestLimits)) {
      status = SOUP_STATUS_BAD_REQUEST;
    } else if (auto fault = injectedFault(BackendService::Audience)) {
      status = *fault;
    }
    if (status == SOUP_STATUS_OK) {
      audienceEvents_.keep(nlohmann::json::parse(body, nullptr, false));
    }
    answer(message, method, path, query, status, body, {}, kJson);
    return;
  }
  const std::string installations = options_.installationsPath + "/";
  if (path.rfind(installations, 0) == 0) {
    routeInstallations(message, method, path, path.substr(installations.size()), body);
    return;
  }
  const std::string streams = options_.streamPath + "/";
  if (path.rfind(streams, 0) == 0) {
    routeStreams(message, method, path, path.substr(streams.size()), query, body);
    return;
  }
  answer(message, method, path, query, SOUP_STATUS_NOT_FOUND, {}, {}, kJson);
}

void LocalBackend::routeInstallations(SoupServerMessage* message, const std::string& method,
                                      const std::string& path, const std::string& rest,
                                      const std::string& body) {
  if (rest == "health" && method == "GET") {
    answer(message, method, path, {}, SOUP_STATUS_OK, {}, R"({"status":"ok"})", kJson);
    return;
  }
  if (rest == "installations" || rest.rfind("installations/", 0) == 0) {
    const std::string id = rest.size() > 14 ? rest.substr(14) : "";
    installationRequest(message, method, path, id, body);
    return;
  }
  answer(message, method, path, {}, SOUP_STATUS_NOT_FOUND, {}, {}, kJson);
}

void LocalBackend::routeStreams(SoupServerMessage* message, const std::string& method,
                                const std::string& path, const std::string& rest,
                                const std::string& query, const std::string& body) {
  const std::string streamSuffix = "/json";
  if (method == "GET" && rest.size() > streamSuffix.size() &&
      rest.compare(rest.size() - streamSuffix.size(), streamSuffix.size(), streamSuffix) == 0) {
    std::vector<std::string> topics =
        splitTopics(std::string_view(rest).substr(0, rest.size() - streamSuffix.size()));
    const bool valid = !topics.empty() && std::all_of(topics.begin(), topics.end(), validTopic);
    if (!valid || !bearerAuthorized(message)) {
      answer(message, method, path, query,
             valid ? SOUP_STATUS_UNAUTHORIZED : SOUP_STATUS_BAD_REQUEST, {},
             valid ? R"({"code":40101,"http":401,"error":"unauthorized"})" : "", kJson);
      return;
    }
    log_.add(LoggedRequest{method, path, query, SOUP_STATUS_OK, {}});
    hub_.subscribe(message, std::move(topics), parameter(query, "since"));
    return;
  }
  // Publishing, as ntfy takes it: POST or PUT <topic>[/<sequence id>];
  // DELETE <topic>/<sequence id> deletes that notification and
  // PUT <topic>/<sequence id>/clear clears it.
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t slash = std::min(rest.find('/', start), rest.size());
    parts.push_back(rest.substr(start, slash - start));
    start = slash + 1;
  }
  const bool publishing = (method == "POST" || method == "PUT") && parts.size() <= 2;
  const bool deleting = method == "DELETE" && parts.size() == 2;
  const bool clearing = method == "PUT" && parts.size() == 3 && parts[2] == "clear";
  if ((publishing || deleting || clearing) &&
      std::all_of(parts.begin(), parts.begin() + std::min<std::size_t>(parts.size(), 2),
                  validTopic)) {
    if (!bearerAuthorized(message)) {
      answer(message, method, path, query, SOUP_STATUS_UNAUTHORIZED, {},
             R"({"code":40101,"http":401,"error":"unauthorized"})", kJson);
      return;
    }
    const std::string sequenceId = parts.size() > 1 ? parts[1] : std::string();
    if (publishing && body.size() > kMessageSizeLimit) {
      // ntfy's default limit for a message; it would make a larger one an
      // attachment, which the app does not fetch.
      answer(message, method, path, query, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE, {},
             R"({"code":41301,"http":413,"error":"message too large"})", kJson);
      return;
    }
    // A payload nested past what any client parses is refused as well.
    if (publishing && jsonTextDepth(body, kJsonMaxDepth) > kJsonMaxDepth) {
      answer(message, method, path, query, SOUP_STATUS_BAD_REQUEST, {},
             R"({"code":40001,"http":400,"error":"nested too deeply"})", kJson);
      return;
    }
    const nlohmann::json event =
        publishing
            ? hub_.publish(parts[0], body, sequenceId)
            : hub_.withdraw(parts[0], sequenceId, deleting ? "message_delete" : "message_clear");
    answer(message, method, path, query, SOUP_STATUS_OK, body, dump(event), kJson);
    return;
  }
  answer(message, method, path, query, SOUP_STATUS_NOT_FOUND, {}, {}, kJson);
}

void LocalBackend::installationRequest(SoupServerMessage* message, const std::string& method,
                                       const std::string& path, const std::string& id,
                                       const std::string& body) {
  std::string logged;
  const auto reply = [&](unsigned status, const nlohmann::json& response) {
    answer(message, method, path, {}, status, logged, response.is_null() ? "" : dump(response),
           kJson);
  };
  // Nothing of the body is read before the sender is known.
  if (!authorized(message)) {
    // Parse Server's answer to a wrong application id or client key.
    reply(SOUP_STATUS_FORBIDDEN, {{"error", "unauthorized"}});
    return;
  }
  BoundedJson read = parseBoundedJson(body, kPushPayloadLimits);
  if (read.refusal == JsonRefusal::TooLarge) {
    reply(SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE, {{"error", "too large"}});
    return;
  }
  if (read.refusal == JsonRefusal::TooDeep) {
    reply(SOUP_STATUS_BAD_REQUEST, {{"error", "nested too deeply"}});
    return;
  }
  const nlohmann::json parsed = read ? std::move(*read.value) : nlohmann::json();
  logged = parsed.is_object() ? InstallationStore::redacted(parsed) : std::string();
  if (auto fault = injectedFault(BackendService::Installations)) {
    reply(*fault, nullptr);
    return;
  }
  const InstallationStore::Reply result = installations_.request(method, id, parsed);
  reply(result.status, result.body);
}

nlohmann::json LocalBackend::publish(std::string_view channel, std::string_view text,
                                     std::string_view sequenceId) {
  return hub_.publish(channel, text, sequenceId);
}

}  // namespace platform::services
