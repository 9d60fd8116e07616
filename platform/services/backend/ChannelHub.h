#pragma once

#include <libsoup/soup.h>

#include <chrono>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::services {

// The local backend's message stream, in the form of ntfy's JSON stream: a
// subscriber holds one chunked response open and receives one JSON object
// per line ("open" first, "keepalive" now and then, "message" for each
// publication on one of its topics, "message_delete" and "message_clear" when
// a sequence's notification is taken back). Every published message is kept, so a
// subscriber that comes back with since=<last id> receives what it missed.
class ChannelHub {
 public:
  explicit ChannelHub(std::chrono::seconds keepalive);
  ChannelHub(const ChannelHub&) = delete;
  ChannelHub& operator=(const ChannelHub&) = delete;
  // Ends every open stream.
  ~ChannelHub();

  // Answers the request with a stream that stays open. since: "all", a
  // message id (what followed it) or a time in seconds since 1970.
  void subscribe(SoupServerMessage* message, std::vector<std::string> topics,
                 std::optional<std::string> since);
  // The message event as sent to subscribers. With a sequence id, the
  // message updates the notification of the earlier ones with that id.
  nlohmann::json publish(std::string_view topic, std::string_view text,
                         std::string_view sequenceId = {});
  // A "message_delete" or "message_clear" event for the sequence: the
  // subscribers withdraw its notification.
  nlohmann::json withdraw(std::string_view topic, std::string_view sequenceId,
                          std::string_view kind);
  // Ends every open stream cleanly, as a server restart or a dropped
  // connection would; the subscribers reconnect on their own.
  void cutAll();
  std::size_t subscriberCount(std::string_view topic) const;

 private:
  enum class StreamEnding {
    // Finish the chunked response, so the client sees the stream end.
    EndResponse,
    // libsoup is done with the response already, or is about to close it.
    LeaveToServer,
  };
  struct Subscriber {
    SoupServerMessage* message;
    std::vector<std::string> topics;
    gulong finishedHandler;
    gulong disconnectedHandler;
    // Notices a subscriber that hung up: nothing else would until the next
    // write to its stream.
    GSource* hangUpWatch;
  };
  struct WatchTarget {
    ChannelHub* hub;
    SoupServerMessage* message;
  };
  static gboolean peerActivity(GSocket* socket, GIOCondition condition, gpointer data);
  void drop(SoupServerMessage* message, StreamEnding ending);
  static void streamFinished(SoupServerMessage* message, gpointer data);
  static gboolean sendKeepalives(gpointer data);
  static void writeLine(SoupServerMessage* message, const nlohmann::json& event);
  static bool wants(const Subscriber& subscriber, std::string_view topic);
  nlohmann::json broadcast(nlohmann::json event);
  std::vector<const nlohmann::json*> backlog(const std::vector<std::string>& topics,
                                             const std::string& since) const;
  void release(Subscriber& subscriber, StreamEnding ending);

  std::vector<nlohmann::json> messages_;
  std::list<Subscriber> subscribers_;
  std::uint64_t nextId_ = 1;
  GSource* keepaliveSource_ = nullptr;
};

}  // namespace platform::services
