#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Backoff.h"
#include "platform/services/HttpLineStream.h"
#include "platform/services/MissedPushes.h"
#include "platform/services/PushPosition.h"
#include "platform/services/PushReceiver.h"
#include "platform/services/Scheduler.h"
#include "platform/services/ServiceLog.h"

namespace platform::services {

// Holds the message stream of a set of channels open, speaking ntfy's
// subscribe API: GET <root>/<channel,...>/json, one JSON object per line
// with "event" open, keepalive, message, message_delete or message_clear.
// A message event's "message" text is the payload (JSON, 4 KiB at most);
// messages that share a "sequence_id" belong to one notification, which the
// two withdrawal events take back. When the stream ends, fails or falls silent for
// longer than the silence limit, it reconnects with backoff, asking with
// since=<last message id> (or, before the first message, since=<time the
// first stream opened>) for what it missed; message ids already handed on
// are never handed on again. Main thread only.
class PushSubscription : private LineStreamDelegate {
 public:
  // The receiver, scheduler and log are not owned and outlive it.
  PushSubscription(PushReceiver& receiver, Scheduler& scheduler, ServiceLog& log,
                   std::chrono::milliseconds silenceLimit = std::chrono::seconds(120));
  PushSubscription(const PushSubscription&) = delete;
  PushSubscription& operator=(const PushSubscription&) = delete;
  ~PushSubscription();

  // (Re)connects when anything changed; an empty channel list stops.
  void subscribe(std::string baseUrl, std::vector<std::pair<std::string, std::string>> headers,
                 std::vector<std::string> channels);
  void stop();
  // Call before subscribing. The stream then starts where an earlier run
  // stopped (since=<its last id>); messages published before this run's
  // first stream opened go to the receiver together as missed ones (those
  // no older than missedMaxAge, the newest three at most); every message is
  // recorded before it is handed on and never handed on twice. The position
  // is not owned and outlives the subscription.
  void resumeFrom(PushPosition& position, std::chrono::seconds missedMaxAge);

  // The server has answered the current stream ("open" seen).
  bool connected() const { return connected_; }
  const std::optional<std::string>& lastMessageId() const { return lastId_; }

 private:
  void streamOpened() override;
  void lineReceived(std::string_view line) override;
  void lineDropped(std::size_t limit) override;
  void linesDelivered() override;
  void streamEnded(std::string_view reason) override;
  void connect();
  void scheduleReconnect(std::string_view reason);
  void watchSilence();
  void cancelTimers();
  void remember(const std::string& id);
  void waitForQuiet();
  void handOnMissed();
  HttpRequest streamRequest() const;

  PushReceiver& receiver_;
  Scheduler& scheduler_;
  ServiceLog& log_;
  std::chrono::milliseconds silenceLimit_;
  Backoff backoff_;
  HttpLineStream stream_;
  std::string baseUrl_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<std::string> channels_;
  bool connected_ = false;
  std::optional<std::string> lastId_;
  // Seconds since 1970, as the server's first "open" event gave it.
  std::optional<long long> firstOpenedAt_;
  // Recently handed-on message ids, oldest first, bounded.
  std::deque<std::string> seenOrder_;
  std::set<std::string> seen_;
  std::optional<Scheduler::TaskId> reconnect_;
  std::optional<Scheduler::TaskId> silence_;
  PushPosition* position_ = nullptr;
  std::chrono::seconds missedMaxAge_{0};
  // The first stream asks for what followed the last run's last message.
  bool resuming_ = false;
  // From that stream's open until its backlog has come.
  bool catchingUp_ = false;
  std::vector<MissedPush> missed_;
  // What the lines of one read brought, handed on together once their ids
  // are stored: one write of the position per read, not per message.
  struct Arrived {
    std::optional<Payload> payload;  // none: a withdrawal
    std::string notification;
  };
  std::vector<Arrived> arrived_;
  std::vector<std::string> arrivedIds_;
  std::optional<Scheduler::TaskId> missedQuiet_;
};

}  // namespace platform::services
