// The queues of hits and events across launches: what one run queued and
// could not send goes out at the next, once, in order, with its own time.
#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BackendFixture.h"
#include "platform/glib/SystemClock.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AudienceClient.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using platform::AudienceEvent;
using platform::services::AnalyticsClient;
using platform::services::AnalyticsConfig;
using platform::services::AudienceClient;
using platform::services::AudienceConfig;
using platform::services::DispatchPolicy;

// The value of one field of a hit ("cd", "qt"), decoded.
std::string field(const std::string& hit, const std::string& name) {
  const std::string key = "&" + name + "=";
  const std::size_t at = hit.find(key);
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t end = std::min(hit.find('&', at + key.size()), hit.size());
  g_autofree gchar* decoded =
      g_uri_unescape_string(hit.substr(at + key.size(), end - at - key.size()).c_str(), nullptr);
  return decoded ? decoded : "";
}

// A stopped backend's addresses: nothing listens there.
struct DeadEndpoints {
  DeadEndpoints() {
    auto gone = platform::services::LocalBackend::start({});
    collectUrl = gone.value()->collectUrl();
    audienceUrl = gone.value()->audienceUrl();
  }
  std::string collectUrl;
  std::string audienceUrl;
};

class DurableQueueTest : public BackendFixture {
 protected:
  std::unique_ptr<AnalyticsClient> makeAnalytics(const platform::Clock& useClock,
                                                 DispatchPolicy policy = {}) {
    AnalyticsConfig config;
    config.collectUrl = backend->collectUrl();
    config.clientIdFile = folder.file("analytics-client-id");
    config.appName = "Fjordpost";
    config.queueFile = folder.file("analytics-queue");
    config.policy = policy;
    return std::make_unique<AnalyticsClient>(config, useClock, scheduler, log);
  }
  std::unique_ptr<AudienceClient> makeAudience(const platform::Clock& useClock) {
    return std::make_unique<AudienceClient>(
        AudienceConfig{backend->audienceUrl(), {}, folder.file("audience-queue")}, useClock,
        scheduler, log);
  }
  static void commit(platform::AudienceMeter& meter, AudienceEvent event) {
    meter.commit({{meter.eventKey(), meter.eventConstant(event)}});
  }
  std::vector<std::string> acceptedFields(const std::string& name) const {
    std::vector<std::string> values;
    for (const std::string& hit : acceptedHits()) {
      values.push_back(field(hit, name));
    }
    return values;
  }
};

TEST_F(DurableQueueTest, WhatAKilledRunQueuedReachesTheBackendOnceAtTheNextLaunch) {
  const DeadEndpoints dead;
  const std::string data = folder.file("").string();
  gchar* argv[] = {const_cast<gchar*>(FJORDPOST_QUEUE_WRITER_EXECUTABLE),
                   const_cast<gchar*>(data.c_str()), const_cast<gchar*>(dead.collectUrl.c_str()),
                   const_cast<gchar*>(dead.audienceUrl.c_str()), nullptr};
  GPid pid = 0;
  int out = -1;
  const auto flags =
      static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL);
  ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, argv, nullptr, flags, nullptr, nullptr, &pid,
                                       nullptr, &out, nullptr, nullptr));
  std::string said;
  char c = 0;
  while (said.find('\n') == std::string::npos && read(out, &c, 1) == 1) {
    said.push_back(c);
  }
  close(out);
  ASSERT_EQ(said, "queued\n");
  // Let it try (and fail) to send before it dies, as a reader's app would.
  g_usleep(300'000);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // The next launch, with the collector and the audience endpoint back.
  const platform::glib::SystemClock wallClock;
  {
    auto analytics = makeAnalytics(wallClock);
    auto audience = makeAudience(wallClock);
    EXPECT_EQ(analytics->queuedHitCount(), 3u);
    EXPECT_EQ(audience->queuedEventCount(), 3u);
    scheduler.advance(0ms);
    ASSERT_TRUE(runUntil(
        [&] { return analytics->queuedHitCount() == 0 && audience->queuedEventCount() == 0; }));
  }
  EXPECT_EQ(acceptedFields("cd"),
            (std::vector<std::string>{"Frontpage", "Article", "Notification open"}));
  for (const std::string& qt : acceptedFields("qt")) {
    EXPECT_GE(std::stoll(qt), 300) << "the queue time counts from the killed run";
  }
  std::vector<std::string> events;
  std::set<std::string> ids;
  for (const nlohmann::json& event : backend->audienceEvents()) {
    events.push_back(event.value("event", ""));
    ids.insert(event.value("id", ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"started", "background", "foreground"}));
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(backend->repeatedAudienceEvents(), 0u);

  // The launch after that has nothing left to send.
  const std::size_t requests = backend->log().entries().size();
  {
    auto analytics = makeAnalytics(wallClock);
    auto audience = makeAudience(wallClock);
    EXPECT_EQ(analytics->queuedHitCount() + audience->queuedEventCount(), 0u);
    scheduler.advance(30s);
    roundTrip(backend->origin());
  }
  EXPECT_EQ(backend->log().entries().size(), requests);
}

TEST_F(DurableQueueTest, AnEventWhoseAnswerWasLostGoesAgainAndTheBackendDropsTheRepeat) {
  {
    auto audience = makeAudience(clock);
    auto meter = audience->create("fjordpost", "fjordpost/fpapp/mobil/ios");
    commit(*meter, AudienceEvent::Started);
    backend->stall();
    scheduler.advance(20s);
    ASSERT_TRUE(runUntil([&] { return backend->stalledCount() == 1; }));
  }
  // The endpoint takes the batch, but the app that sent it is gone.
  backend->resume();
  roundTrip(backend->origin());
  ASSERT_EQ(backend->audienceEvents().size(), 1u);

  auto audience = makeAudience(clock);
  ASSERT_EQ(audience->queuedEventCount(), 1u);
  scheduler.advance(0ms);
  ASSERT_TRUE(runUntil([&] { return audience->queuedEventCount() == 0; }));
  EXPECT_EQ(requestsTo("/audience", 200), 2u);
  EXPECT_EQ(backend->audienceEvents().size(), 1u);
  EXPECT_EQ(backend->repeatedAudienceEvents(), 1u);
}

TEST_F(DurableQueueTest, HitsKeepTheirOwnQueueTimeAndExpireAfterFourHours) {
  struct Case {
    const char* name;
    double closedFor;
    std::vector<std::string> queueTimes;
  };
  const Case cases[] = {
      {"closed for an hour", 3600.0, {"3601500", "3600000"}},
      {"closed for four hours less two seconds", 4 * 3600.0 - 2.0, {"14399500", "14398000"}},
      {"closed for four hours and a second", 4 * 3600.0 + 1.0, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto before = static_cast<long>(acceptedHits().size());
    log.lines.clear();
    {
      auto analytics = makeAnalytics(clock);
      platform::Tracker& tracker = analytics->trackerWithTrackingId("UA-555555-1");
      tracker.sendScreenView("Frontpage");
      clock.advance(1.5);
      tracker.sendScreenView("Article");
    }
    EXPECT_TRUE(log.mentions("analytics: 2 kept for the next launch"));
    clock.advance(row.closedFor);
    auto analytics = makeAnalytics(clock);
    scheduler.advance(0ms);
    ASSERT_TRUE(runUntil([&] { return analytics->queuedHitCount() == 0; }));
    roundTrip(backend->origin());
    std::vector<std::string> queueTimes = acceptedFields("qt");
    queueTimes.erase(queueTimes.begin(), queueTimes.begin() + before);
    EXPECT_EQ(queueTimes, row.queueTimes);
    EXPECT_EQ(log.mentions("analytics: dropped 2 queued more than 14400 s ago"),
              row.queueTimes.empty());
  }
}

TEST_F(DurableQueueTest, TheBoundHoldsAcrossLaunchesOldestFirst) {
  const DispatchPolicy small{.interval = 20s, .capacity = 3};
  {
    auto analytics = makeAnalytics(clock, small);
    platform::Tracker& tracker = analytics->trackerWithTrackingId("UA-555555-1");
    for (int i = 0; i < 5; ++i) {
      tracker.sendScreenView("s" + std::to_string(i));
    }
    EXPECT_EQ(analytics->droppedHitCount(), 2u);
  }
  auto analytics = makeAnalytics(clock, small);
  EXPECT_EQ(analytics->queuedHitCount(), 3u);
  analytics->trackerWithTrackingId("UA-555555-1").sendScreenView("s5");
  EXPECT_TRUE(log.mentions("analytics: queue full, dropped the oldest item (1 dropped in all)"));
  scheduler.advance(0ms);
  ASSERT_TRUE(runUntil([&] { return analytics->queuedHitCount() == 0; }));
  EXPECT_EQ(acceptedFields("cd"), (std::vector<std::string>{"s3", "s4", "s5"}));
}

}  // namespace
}  // namespace services_test
