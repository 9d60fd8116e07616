#include "platform/services/backend/ChannelHub.h"

#include <glib.h>

#include <sys/socket.h>
#include <algorithm>

#include <cerrno>
#include <cstdlib>

namespace platform::services {

namespace {

double secondsNow() { return static_cast<double>(g_get_real_time()) / G_USEC_PER_SEC; }

nlohmann::json event(std::string_view kind, std::string_view topics) {
  return {{"id", "k" + std::to_string(g_get_monotonic_time())},
          {"time", static_cast<long long>(secondsNow())},
          {"event", kind},
          {"topic", topics}};
}

std::string joined(const std::vector<std::string>& topics) {
  std::string text;
  for (const std::string& topic : topics) {
    text += (text.empty() ? "" : ",") + topic;
  }
  return text;
}

}  // namespace

ChannelHub::ChannelHub(std::chrono::seconds keepalive) {
  keepaliveSource_ = g_timeout_source_new_seconds(static_cast<guint>(keepalive.count()));
  g_source_set_callback(keepaliveSource_, &ChannelHub::sendKeepalives, this, nullptr);
  g_source_attach(keepaliveSource_, g_main_context_get_thread_default());
}

ChannelHub::~ChannelHub() {
  g_source_destroy(keepaliveSource_);
  g_source_unref(keepaliveSource_);
  // The server closes the connections itself; a stream whose client left
  // can no longer be written to, so none is touched here.
  for (Subscriber& subscriber : subscribers_) {
    release(subscriber, StreamEnding::LeaveToServer);
  }
}

void ChannelHub::release(Subscriber& subscriber, StreamEnding ending) {
  g_signal_handler_disconnect(subscriber.message, subscriber.finishedHandler);
  g_signal_handler_disconnect(subscriber.message, subscriber.disconnectedHandler);
  if (subscriber.hangUpWatch) {
    g_source_destroy(subscriber.hangUpWatch);
    g_source_unref(subscriber.hangUpWatch);
  }
  if (ending == StreamEnding::EndResponse) {
    soup_message_body_complete(soup_server_message_get_response_body(subscriber.message));
    soup_server_message_unpause(subscriber.message);
  }
  g_object_unref(subscriber.message);
}

void ChannelHub::writeLine(SoupServerMessage* message, const nlohmann::json& event) {
  const std::string line =
      event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY,
                           line.data(), line.size());
  soup_server_message_unpause(message);
}

bool ChannelHub::wants(const Subscriber& subscriber, std::string_view topic) {
  return std::find(subscriber.topics.begin(), subscriber.topics.end(), topic) !=
         subscriber.topics.end();
}

std::vector<const nlohmann::json*> ChannelHub::backlog(const std::vector<std::string>& topics,
                                                       const std::string& since) const {
  std::size_t first = messages_.size();
  if (since == "all") {
    first = 0;
  } else if (!since.empty() && g_ascii_isdigit(since.front())) {
    const long long time = std::atoll(since.c_str());
    first = 0;
    while (first < messages_.size() && messages_[first]["time"].get<long long>() < time) {
      ++first;
    }
  } else {
    for (std::size_t i = 0; i < messages_.size(); ++i) {
      if (messages_[i]["id"] == since) {
        first = i + 1;
        break;
      }
    }
  }
  std::vector<const nlohmann::json*> found;
  for (std::size_t i = first; i < messages_.size(); ++i) {
    const std::string topic = messages_[i]["topic"];
    if (std::find(topics.begin(), topics.end(), topic) != topics.end()) {
      found.push_back(&messages_[i]);
    }
  }
  return found;
}

void ChannelHub::subscribe(SoupServerMessage* message, std::vector<std::string> topics,
                           std::optional<std::string> since) {
  soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
  soup_message_headers_set_content_type(headers, "application/x-ndjson", nullptr);
  soup_message_body_set_accumulate(soup_server_message_get_response_body(message), FALSE);

  g_object_ref(message);
  const gulong handler =
      g_signal_connect(message, "finished", G_CALLBACK(&ChannelHub::streamFinished), this);
  const gulong lost =
      g_signal_connect(message, "disconnected", G_CALLBACK(&ChannelHub::streamFinished), this);
  GSource* watch = nullptr;
  if (GSocket* socket = soup_server_message_get_socket(message)) {
    watch = g_socket_create_source(socket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                   nullptr);
    g_source_set_callback(watch, G_SOURCE_FUNC(&ChannelHub::peerActivity),
                          new WatchTarget{this, message},
                          [](gpointer target) { delete static_cast<WatchTarget*>(target); });
    g_source_attach(watch, g_main_context_get_thread_default());
  }
  subscribers_.push_back(Subscriber{message, topics, handler, lost, watch});

  writeLine(message, event("open", joined(topics)));
  if (since) {
    for (const nlohmann::json* missed : backlog(topics, *since)) {
      writeLine(message, *missed);
    }
  }
}

nlohmann::json ChannelHub::publish(std::string_view topic, std::string_view text,
                                   std::string_view sequenceId) {
  nlohmann::json message = {{"event", "message"}, {"topic", topic}, {"message", text}};
  if (!sequenceId.empty()) {
    message["sequence_id"] = sequenceId;
  }
  return broadcast(std::move(message));
}

nlohmann::json ChannelHub::withdraw(std::string_view topic, std::string_view sequenceId,
                                    std::string_view kind) {
  return broadcast({{"event", kind}, {"topic", topic}, {"sequence_id", sequenceId}});
}

nlohmann::json ChannelHub::broadcast(nlohmann::json message) {
  // Ids in the form ntfy uses: twelve letters and digits.
  g_autofree gchar* id = g_strdup_printf("fp%010llu", static_cast<unsigned long long>(nextId_++));
  message["id"] = id;
  message["time"] = static_cast<long long>(secondsNow());
  messages_.push_back(message);
  const std::string topic = message["topic"];
  for (const Subscriber& subscriber : subscribers_) {
    if (wants(subscriber, topic)) {
      writeLine(subscriber.message, message);
    }
  }
  return message;
}

void ChannelHub::cutAll() {
  std::list<Subscriber> cut;
  cut.swap(subscribers_);
  for (Subscriber& subscriber : cut) {
    release(subscriber, StreamEnding::EndResponse);
  }
}

std::size_t ChannelHub::subscriberCount(std::string_view topic) const {
  return static_cast<std::size_t>(
      std::count_if(subscribers_.begin(), subscribers_.end(),
                    [&](const Subscriber& subscriber) { return wants(subscriber, topic); }));
}

void ChannelHub::drop(SoupServerMessage* message, StreamEnding ending) {
  auto it =
      std::find_if(subscribers_.begin(), subscribers_.end(),
                   [&](const Subscriber& subscriber) { return subscriber.message == message; });
  if (it != subscribers_.end()) {
    Subscriber gone = *it;
    subscribers_.erase(it);
    release(gone, ending);
  }
}

void ChannelHub::streamFinished(SoupServerMessage* message, gpointer data) {
  static_cast<ChannelHub*>(data)->drop(message, StreamEnding::LeaveToServer);
}

gboolean ChannelHub::peerActivity(GSocket* socket, GIOCondition /*condition*/, gpointer data) {
  auto* target = static_cast<WatchTarget*>(data);
  char byte = 0;
  const ssize_t got = recv(g_socket_get_fd(socket), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
    return G_SOURCE_CONTINUE;
  }
  if (got > 0) {
    // The client sent something after its request: not a hang-up. Stop
    // watching rather than wake up for the same bytes again and again.
    for (Subscriber& subscriber : target->hub->subscribers_) {
      if (subscriber.message == target->message && subscriber.hangUpWatch) {
        g_source_unref(subscriber.hangUpWatch);
        subscriber.hangUpWatch = nullptr;
      }
    }
    return G_SOURCE_REMOVE;
  }
  // Hung up (or broken). Ending the stream lets libsoup notice and clean up;
  // the watch is destroyed with the subscriber.
  target->hub->drop(target->message, StreamEnding::EndResponse);
  return G_SOURCE_REMOVE;
}

gboolean ChannelHub::sendKeepalives(gpointer data) {
  auto* hub = static_cast<ChannelHub*>(data);
  for (const Subscriber& subscriber : hub->subscribers_) {
    writeLine(subscriber.message, event("keepalive", joined(subscriber.topics)));
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace platform::services
