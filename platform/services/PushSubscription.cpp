#include "platform/services/PushSubscription.h"

#include <glib.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/BoundedJson.h"
#include "platform/glib/UriEscaped.h"

namespace platform::services {

namespace {

constexpr std::size_t kRememberedIds = 512;
// A message's text holds the payload as JSON, 4 KiB at most.
constexpr std::size_t kPayloadLimit = 4096;

// ntfy's form of a sequence id: 1 to 64 letters, digits, '-' and '_'.
bool isNotificationName(const std::string& text) {
  if (text.empty() || text.size() > 64) {
    return false;
  }
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return g_ascii_isalnum(c) || c == '-' || c == '_'; });
}
// The backlog of a resumed stream comes in one burst; this long without
// another missed message ends it.
constexpr std::chrono::milliseconds kMissedQuiet{1'000};
// Missed messages shown at most.
constexpr std::size_t kMissedShown = 3;

}  // namespace

PushSubscription::PushSubscription(PushReceiver& receiver, Scheduler& scheduler, ServiceLog& log,
                                   std::chrono::milliseconds silenceLimit)
    : receiver_(receiver),
      scheduler_(scheduler),
      log_(log),
      silenceLimit_(silenceLimit),
      backoff_(std::chrono::seconds(1), std::chrono::minutes(2)),
      stream_(*this) {}

PushSubscription::~PushSubscription() {
  cancelTimers();
  if (missedQuiet_) {
    scheduler_.cancel(*missedQuiet_);
  }
}

void PushSubscription::cancelTimers() {
  if (reconnect_) {
    scheduler_.cancel(*reconnect_);
    reconnect_.reset();
  }
  if (silence_) {
    scheduler_.cancel(*silence_);
    silence_.reset();
  }
}

void PushSubscription::resumeFrom(PushPosition& position, std::chrono::seconds missedMaxAge) {
  position_ = &position;
  missedMaxAge_ = missedMaxAge;
}

void PushSubscription::subscribe(std::string baseUrl,
                                 std::vector<std::pair<std::string, std::string>> headers,
                                 std::vector<std::string> channels) {
  const bool same = baseUrl == baseUrl_ && headers == headers_ && channels == channels_;
  if (same && (stream_.isOpen() || reconnect_)) {
    return;
  }
  baseUrl_ = std::move(baseUrl);
  headers_ = std::move(headers);
  channels_ = std::move(channels);
  if (channels_.empty()) {
    stop();
    return;
  }
  backoff_.reset();
  connect();
}

void PushSubscription::stop() {
  cancelTimers();
  if (missedQuiet_) {
    scheduler_.cancel(*missedQuiet_);
    missedQuiet_.reset();
  }
  catchingUp_ = false;
  stream_.close();
  connected_ = false;
  arrived_.clear();
  arrivedIds_.clear();
}

HttpRequest PushSubscription::streamRequest() const {
  std::string topics;
  for (const std::string& channel : channels_) {
    topics += (topics.empty() ? "" : ",") + glib::uriEscaped(channel);
  }
  HttpRequest request;
  request.url = baseUrl_ + "/" + topics + "/json";
  if (lastId_) {
    request.url += "?since=" + glib::uriEscaped(*lastId_);
  } else if (auto stored = position_ ? position_->lastId() : std::nullopt) {
    // Where the last run stopped: what was published since then comes first.
    request.url += "?since=" + glib::uriEscaped(*stored);
  } else if (firstOpenedAt_) {
    // Nothing arrived yet: ask for everything since the first stream opened,
    // so a message sent while reconnecting is not lost.
    request.url += "?since=" + std::to_string(*firstOpenedAt_);
  }
  request.headers = headers_;
  return request;
}

void PushSubscription::connect() {
  cancelTimers();
  // The first stream of the run starts where the last run stopped.
  resuming_ = !firstOpenedAt_ && !lastId_ && position_ && position_->lastId();
  connected_ = false;
  stream_.open(streamRequest());
  watchSilence();
}

void PushSubscription::watchSilence() {
  if (silence_) {
    scheduler_.cancel(*silence_);
  }
  silence_ = scheduler_.runAfter(silenceLimit_, [this] {
    silence_.reset();
    stream_.close();
    scheduleReconnect("silent for too long");
  });
}

void PushSubscription::scheduleReconnect(std::string_view reason) {
  connected_ = false;
  if (silence_) {
    scheduler_.cancel(*silence_);
    silence_.reset();
  }
  const auto delay = backoff_.next();
  log_.write("push: message stream ended (" + std::string(reason) + "), reconnecting in " +
             std::to_string(delay.count()) + " ms");
  reconnect_ = scheduler_.runAfter(delay, [this] {
    reconnect_.reset();
    connect();
  });
}

void PushSubscription::streamOpened() { watchSilence(); }

void PushSubscription::streamEnded(std::string_view reason) { scheduleReconnect(reason); }

void PushSubscription::remember(const std::string& id) {
  lastId_ = id;
  if (seen_.insert(id).second) {
    seenOrder_.push_back(id);
    if (seenOrder_.size() > kRememberedIds) {
      seen_.erase(seenOrder_.front());
      seenOrder_.pop_front();
    }
  }
}

void PushSubscription::lineDropped(std::size_t limit) {
  watchSilence();
  log_.write("push: skipped a line longer than " + std::to_string(limit) + " bytes");
}

void PushSubscription::linesDelivered() {
  // Once per read rather than per line: a flood of messages costs one timer
  // and one stored position per read.
  watchSilence();
  if (position_ && !arrivedIds_.empty()) {
    position_->record(arrivedIds_);
  }
  arrivedIds_.clear();
  std::vector<Arrived> arrived = std::move(arrived_);
  arrived_.clear();
  for (Arrived& each : arrived) {
    if (each.payload) {
      receiver_.didReceivePayload(*each.payload, each.notification);
    } else {
      receiver_.didWithdrawNotification(each.notification);
    }
  }
}

void PushSubscription::lineReceived(std::string_view line) {
  if (line.empty()) {
    return;
  }
  BoundedJson parsed = parseBoundedJson(line, {kStreamLineMaxBytes, kJsonMaxDepth});
  if (!parsed) {
    log_.write("push: skipped a line that is not a stream event (" +
               std::string(describeRefusal(*parsed.refusal)) + ")");
    return;
  }
  const nlohmann::json event = std::move(*parsed.value);
  if (!event.is_object() || !event.contains("event") || !event["event"].is_string()) {
    log_.write("push: skipped a line that is not a stream event");
    return;
  }
  const std::string kind = event["event"].get<std::string>();
  if (kind == "open") {
    if (!firstOpenedAt_ && event.contains("time") && event["time"].is_number_integer()) {
      firstOpenedAt_ = event["time"].get<long long>();
      // What the server has kept since the last run comes now, in a burst.
      catchingUp_ = resuming_;
      waitForQuiet();
    }
    connected_ = true;
    backoff_.reset();
    return;
  }
  const bool withdrawal = kind == "message_delete" || kind == "message_clear";
  if (kind != "message" && !withdrawal) {
    return;
  }
  if (!event.contains("id") || !event["id"].is_string()) {
    log_.write("push: skipped a message without an id");
    return;
  }
  const std::string id = event["id"].get<std::string>();
  if (seen_.count(id)) {
    return;
  }
  remember(id);
  if (position_ && position_->seen(id)) {
    return;
  }
  const std::string sequence = event.contains("sequence_id") && event["sequence_id"].is_string()
                                   ? event["sequence_id"].get<std::string>()
                                   : std::string();
  if (withdrawal) {
    if (!isNotificationName(sequence)) {
      log_.write("push: skipped a withdrawal without a usable sequence id");
      return;
    }
    // A missed notification taken back before it was shown is not shown.
    std::erase_if(missed_, [&](const MissedPush& m) { return m.notification == sequence; });
    arrivedIds_.push_back(id);
    arrived_.push_back({std::nullopt, sequence});
    return;
  }
  const std::string text = event.contains("message") && event["message"].is_string()
                               ? event["message"].get<std::string>()
                               : std::string();
  if (text.size() > kPayloadLimit) {
    // ntfy's own limit; a publisher that sends more gets an attachment
    // instead, which the app does not fetch.
    log_.write("push: message " + id + " is larger than " + std::to_string(kPayloadLimit) +
               " bytes, dropped");
    return;
  }
  BoundedJson read = parseBoundedJson(text, {kPayloadLimit, kJsonMaxDepth});
  if (read.refusal == JsonRefusal::TooDeep) {
    log_.write("push: message " + id + " holds a payload nested too deeply, skipped");
    return;
  }
  if (!read || !read.value->is_object()) {
    log_.write("push: message " + id + " holds no JSON payload, skipped");
    return;
  }
  Payload payload = std::move(*read.value);
  // A name the desktop can take: a sequence id of ntfy's form, else, for a
  // message as it comes, its channel, so that a burst of them replaces one
  // notification rather than piling up; a missed one of the backlog keeps
  // its own id (the newest few are shown side by side). Else none: each such
  // payload then shows on its own.
  const std::string topic = event.contains("topic") && event["topic"].is_string()
                                ? event["topic"].get<std::string>()
                                : std::string();
  const std::string ownName = isNotificationName(sequence) ? sequence
                              : isNotificationName(id)     ? id
                                                           : std::string();
  const std::string liveName = isNotificationName(sequence) ? sequence
                               : isNotificationName(topic)  ? topic
                                                            : ownName;
  if (position_) {
    const long long time = event.contains("time") && event["time"].is_number_integer()
                               ? event["time"].get<long long>()
                               : 0;
    if (catchingUp_ && time <= *firstOpenedAt_) {
      // Published before this run's first stream opened: the app was not
      // running. The backlog is handed on together once it has come.
      missed_.push_back(MissedPush{id, time, std::move(payload), ownName});
      waitForQuiet();
      return;
    }
  }
  arrivedIds_.push_back(id);
  arrived_.push_back({std::move(payload), liveName});
}

void PushSubscription::waitForQuiet() {
  if (!catchingUp_) {
    return;
  }
  if (missedQuiet_) {
    scheduler_.cancel(*missedQuiet_);
  }
  missedQuiet_ = scheduler_.runAfter(kMissedQuiet, [this] {
    missedQuiet_.reset();
    catchingUp_ = false;
    handOnMissed();
  });
}

void PushSubscription::handOnMissed() {
  if (missed_.empty()) {
    return;
  }
  std::vector<std::string> ids;
  for (const MissedPush& message : missed_) {
    ids.push_back(message.id);
  }
  MissedPushChoice choice =
      chooseMissedPushes(std::move(missed_), *firstOpenedAt_, missedMaxAge_, kMissedShown);
  missed_.clear();
  position_->record(ids);
  if (choice.tooOld > 0) {
    log_.write("push: " + std::to_string(choice.tooOld) + " missed message(s) older than " +
               std::to_string(missedMaxAge_.count()) + " s dropped");
  }
  if (choice.beyondLimit > 0) {
    log_.write("push: " + std::to_string(choice.beyondLimit) +
               " older missed message(s) beyond the newest " + std::to_string(kMissedShown) +
               " dropped");
  }
  if (choice.superseded > 0) {
    log_.write("push: " + std::to_string(choice.superseded) +
               " missed message(s) replaced by a newer one of the same notification");
  }
  if (!choice.shown.empty()) {
    receiver_.didReceiveMissedPayloads(choice.shown);
  }
}

}  // namespace platform::services
