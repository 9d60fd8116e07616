#pragma once

#include <libsoup/soup.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Result.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/services/backend/AudienceEvents.h"
#include "platform/services/backend/BackendOptions.h"
#include "platform/services/backend/ChannelHub.h"
#include "platform/services/backend/InstallationStore.h"
#include "platform/services/backend/RequestLog.h"

namespace platform::services {

enum class BackendService {
  Collector,
  Audience,
  Installations,
};

// A small server on 127.0.0.1 that plays the app's outside services for the
// demo and the tests, in the dialects of the real ones: the analytics
// collector (single hits and batches), the audience endpoint, the push
// installations in Parse Server's REST form (its headers, its mount path,
// its field operations and answers) and the push message streams with their
// publish endpoint in ntfy's form (JSON stream, Bearer token). It serves on the thread-default main
// context of the thread that starts it, so someone must iterate that context.
//
// Besides the services it answers GET /_backend/log (the request log as
// JSON) and GET /_backend/installations, for tests in other processes.
class LocalBackend {
 public:
  // Nothing, with the reason in error, when it cannot listen.
  static Result<std::unique_ptr<LocalBackend>> start(BackendOptions options);
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;
  ~LocalBackend();

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string origin() const;
  std::string collectUrl() const { return origin() + options_.collectPath; }
  std::string audienceUrl() const { return origin() + options_.audiencePath; }
  std::string installationsUrl() const { return origin() + options_.installationsPath; }
  std::string streamUrl() const { return origin() + options_.streamPath; }

  // Faults for the tests. The next count requests to the service fail with
  // the status (and are logged with it).
  void failNext(BackendService service, unsigned count, unsigned status = 503);
  // From stall() on, requests to the three services get no answer; resume()
  // answers them in order. Streams are not held.
  void stall() { stalling_ = true; }
  void resume();
  std::size_t stalledCount() const { return stalled_.size(); }
  // Ends every message stream.
  void cutStreams() { hub_.cutAll(); }

  // Publishes the text (a payload as JSON text) on the channel; the message
  // event as the subscribers get it.
  nlohmann::json publish(std::string_view channel, std::string_view text,
                         std::string_view sequenceId = {});
  // Takes the sequence's notification back: kind "message_delete" or
  // "message_clear".
  nlohmann::json withdraw(std::string_view channel, std::string_view sequenceId,
                          std::string_view kind) {
    return hub_.withdraw(channel, sequenceId, kind);
  }

  const RequestLog& log() const { return log_; }
  RequestLog& log() { return log_; }
  // Every installation stored, device tokens included.
  std::vector<nlohmann::json> installations() const { return installations_.all(); }
  // The audience events accepted, in order, each "id" once: a batch sent
  // again after a lost answer adds only what is new.
  const std::vector<nlohmann::json>& audienceEvents() const { return audienceEvents_.events(); }
  std::size_t repeatedAudienceEvents() const { return audienceEvents_.repeated(); }
  std::size_t subscriberCount(std::string_view channel) const {
    return hub_.subscriberCount(channel);
  }

 private:
  // A request kept unanswered while stalled; holds a reference.
  struct Held {
    glib::GObjectPtr<SoupServerMessage> message;
    std::string path;
    std::string query;
  };
  explicit LocalBackend(BackendOptions options);
  static void handleRequest(SoupServer* server, SoupServerMessage* message, const char* path,
                            GHashTable* query, gpointer data);
  void route(SoupServerMessage* message, const std::string& path, const std::string& query);
  void routeInstallations(SoupServerMessage* message, const std::string& method,
                          const std::string& path, const std::string& rest,
                          const std::string& body);
  void routeStreams(SoupServerMessage* message, const std::string& method, const std::string& path,
                    const std::string& rest, const std::string& query, const std::string& body);
  void installationRequest(SoupServerMessage* message, const std::string& method,
                           const std::string& path, const std::string& id, const std::string& body);
  bool authorized(SoupServerMessage* message) const;
  bool bearerAuthorized(SoupServerMessage* message) const;
  std::optional<unsigned> injectedFault(BackendService service);
  void answer(SoupServerMessage* message, const std::string& method, const std::string& path,
              const std::string& query, unsigned status, const std::string& loggedBody,
              const std::string& responseBody, const char* contentType);
  bool holds(const std::string& path) const;

  BackendOptions options_;
  glib::GObjectPtr<SoupServer> server_;
  std::uint16_t port_ = 0;
  RequestLog log_;
  ChannelHub hub_;
  InstallationStore installations_;
  std::map<BackendService, std::pair<unsigned, unsigned>> faults_;
  bool stalling_ = false;
  std::vector<Held> stalled_;
  AudienceEvents audienceEvents_;
};

}  // namespace platform::services
