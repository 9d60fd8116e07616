#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <map>

#include "BackendFixture.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/GLibScheduler.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using platform::services::AnalyticsClient;
using platform::services::AnalyticsConfig;
using platform::services::DispatchPolicy;

class AnalyticsClientTest : public BackendFixture {
 protected:
  std::unique_ptr<AnalyticsClient> makeClient(DispatchPolicy policy = {}) {
    AnalyticsConfig config;
    config.collectUrl = backend->collectUrl();
    config.clientIdFile = folder.file("analytics-client-id");
    config.appName = "Fjordpost";
    config.appVersion = "1.0";
    config.policy = policy;
    return std::make_unique<AnalyticsClient>(config, clock, scheduler, log);
  }

  // Each hit's screen name, decoded.
  static std::string screenName(const std::string& hit) {
    const std::string key = "&cd=";
    const std::size_t at = hit.find(key);
    if (at == std::string::npos) {
      return {};
    }
    const std::size_t end = std::min(hit.find('&', at + key.size()), hit.size());
    g_autofree gchar* decoded =
        g_uri_unescape_string(hit.substr(at + key.size(), end - at - key.size()).c_str(), nullptr);
    return decoded ? decoded : "";
  }
};

TEST_F(AnalyticsClientTest, HitsWaitForTheAppsIntervalThenLeaveInOneBatch) {
  auto client = makeClient(DispatchPolicy{.interval = 5s});
  client->setDispatchInterval(20.0);
  platform::Tracker& tracker = client->trackerWithTrackingId("UA-555555-1");
  tracker.sendScreenView("Frontpage");
  clock.advance(1.5);
  tracker.sendScreenView("Article");
  tracker.sendScreenView("Notification open in app");

  scheduler.advance(19'999ms);
  roundTrip(backend->origin());
  EXPECT_TRUE(backend->log().entriesFor("/batch").empty());

  scheduler.advance(1ms);
  ASSERT_TRUE(runUntil([&] { return client->queuedHitCount() == 0; }));
  ASSERT_EQ(backend->log().entriesFor("/batch").size(), 1u);
  const std::vector<std::string> hits = acceptedHits();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(screenName(hits[0]), "Frontpage");
  EXPECT_EQ(screenName(hits[2]), "Notification open in app");
  for (const std::string& hit : hits) {
    EXPECT_EQ(hit.rfind("v=1&tid=UA-555555-1&cid=" + client->clientId() + "&t=screenview", 0), 0u)
        << hit;
    EXPECT_NE(hit.find("&an=Fjordpost"), std::string::npos) << hit;
  }
  // The first view waited 1.5 s longer in the queue than the others.
  EXPECT_NE(hits[0].find("&qt=1500"), std::string::npos) << hits[0];
  EXPECT_NE(hits[1].find("&qt=0"), std::string::npos) << hits[1];
}

TEST_F(AnalyticsClientTest, OneDispatchSendsBatchesOfAtMostTwenty) {
  auto client = makeClient();
  platform::Tracker& tracker = client->trackerWithTrackingId("UA-555555-1");
  for (int i = 0; i < 45; ++i) {
    tracker.sendScreenView("screen " + std::to_string(i));
  }
  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return client->queuedHitCount() == 0; }));

  std::vector<std::size_t> sizes;
  for (const auto& entry : backend->log().entriesFor("/batch")) {
    sizes.push_back(
        static_cast<std::size_t>(std::count(entry.body.begin(), entry.body.end(), '\n')) + 1);
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 20, 5}));
  const std::vector<std::string> hits = acceptedHits();
  ASSERT_EQ(hits.size(), 45u);
  EXPECT_EQ(screenName(hits[44]), "screen 44");
}

TEST_F(AnalyticsClientTest, LongHitsMakeSmallerBatches) {
  auto client = makeClient();
  platform::Tracker& tracker = client->trackerWithTrackingId("UA-555555-1");
  for (int i = 0; i < 6; ++i) {
    tracker.sendScreenView(std::to_string(i) + std::string(4'000, 'x'));
  }
  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return client->queuedHitCount() == 0; }));
  const auto batches = backend->log().entriesFor("/batch");
  ASSERT_EQ(batches.size(), 2u);
  for (const auto& batch : batches) {
    EXPECT_LE(batch.body.size(), 16'384u);
  }
  EXPECT_EQ(acceptedHits().size(), 6u);
}

TEST_F(AnalyticsClientTest, CollectorFailingTwiceStillReceivesEveryHitOnce) {
  auto client = makeClient(DispatchPolicy{.interval = 20s, .firstRetry = 2s});
  platform::Tracker& tracker = client->trackerWithTrackingId("UA-555555-1");
  for (int i = 0; i < 5; ++i) {
    tracker.sendScreenView("s" + std::to_string(i));
  }
  backend->failNext(platform::services::BackendService::Collector, 2, 503);

  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return requestsTo("/batch", 503) == 1 && scheduler.pendingCount(); }));
  scheduler.advance(2s);
  ASSERT_TRUE(runUntil([&] { return requestsTo("/batch", 503) == 2 && scheduler.pendingCount(); }));
  // A hit queued meanwhile rides along with the retried ones.
  tracker.sendScreenView("s5");
  scheduler.advance(4s);
  ASSERT_TRUE(runUntil([&] { return client->queuedHitCount() == 0; }));

  std::map<std::string, int> received;
  for (const std::string& hit : acceptedHits()) {
    ++received[screenName(hit)];
  }
  EXPECT_EQ(received, (std::map<std::string, int>{
                          {"s0", 1}, {"s1", 1}, {"s2", 1}, {"s3", 1}, {"s4", 1}, {"s5", 1}}));
  EXPECT_EQ(client->sentHitCount(), 6u);
  EXPECT_TRUE(log.mentions("analytics: send failed (status 503)"));
}

TEST_F(AnalyticsClientTest, NewIntervalLeavesAPendingRetryAlone) {
  auto client = makeClient(DispatchPolicy{.interval = 20s, .firstRetry = 2s});
  client->trackerWithTrackingId("UA-555555-1").sendScreenView("Frontpage");
  backend->failNext(platform::services::BackendService::Collector, 1, 503);
  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return requestsTo("/batch", 503) == 1 && scheduler.pendingCount(); }));
  client->setDispatchInterval(60.0);
  scheduler.advance(2s);
  ASSERT_TRUE(runUntil([&] { return client->queuedHitCount() == 0; }));
  EXPECT_EQ(requestsTo("/batch", 200), 1u);
}

TEST_F(AnalyticsClientTest, UnreachableCollectorKeepsTheHitsForLater) {
  // A port that was just free: nothing listens there.
  auto gone = platform::services::LocalBackend::start({});
  ASSERT_TRUE(gone) << gone.error();
  const std::string deadUrl = gone.value()->collectUrl();
  gone.value().reset();

  AnalyticsConfig config;
  config.collectUrl = deadUrl;
  config.clientIdFile = folder.file("analytics-client-id");
  AnalyticsClient client(config, clock, scheduler, log);
  client.trackerWithTrackingId("UA-555555-1").sendScreenView("Frontpage");
  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return log.mentions("analytics: send failed"); }));
  EXPECT_EQ(client.queuedHitCount(), 1u);
  EXPECT_EQ(client.sentHitCount(), 0u);
  EXPECT_EQ(scheduler.pendingCount(), 1u) << "a retry is scheduled";
}

TEST_F(AnalyticsClientTest, FullQueueDropsTheOldestHitsAndCountsThem) {
  auto client = makeClient(DispatchPolicy{.interval = 20s, .capacity = 5});
  platform::Tracker& tracker = client->trackerWithTrackingId("UA-555555-1");
  for (int i = 0; i < 8; ++i) {
    tracker.sendScreenView("s" + std::to_string(i));
  }
  EXPECT_EQ(client->droppedHitCount(), 3u);
  EXPECT_EQ(client->queuedHitCount(), 5u);
  EXPECT_TRUE(log.mentions("analytics: queue full, dropped the oldest item (3 dropped in all)"));

  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return client->queuedHitCount() == 0; }));
  std::vector<std::string> names;
  for (const std::string& hit : acceptedHits()) {
    names.push_back(screenName(hit));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"s3", "s4", "s5", "s6", "s7"}));
}

TEST_F(AnalyticsClientTest, ClientIdentifierLastsForTheInstallation) {
  std::string first;
  {
    auto client = makeClient();
    first = client->clientId();
  }
  EXPECT_TRUE(g_uuid_string_is_valid(first.c_str())) << first;
  EXPECT_EQ(makeClient()->clientId(), first);

  TempFolder other;
  AnalyticsConfig config;
  config.collectUrl = backend->collectUrl();
  config.clientIdFile = other.file("analytics-client-id");
  EXPECT_NE(AnalyticsClient(config, clock, scheduler, log).clientId(), first);
}

TEST_F(AnalyticsClientTest, FirstTrackerMadeIsTheDefaultOne) {
  auto client = makeClient();
  EXPECT_EQ(client->defaultTracker(), nullptr);
  platform::Tracker& first = client->trackerWithTrackingId("UA-555555-1");
  platform::Tracker& second = client->trackerWithTrackingId("UA-777777-2");
  EXPECT_EQ(client->defaultTracker(), &first);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(&client->trackerWithTrackingId("UA-555555-1"), &first);
}

TEST(BatchUrlTest, BatchEndpointSitsBesideTheCollectEndpoint) {
  struct Case {
    const char* name;
    const char* collect;
    const char* batch;
  };
  const Case cases[] = {
      {"collect path", "http://127.0.0.1:8765/collect", "http://127.0.0.1:8765/batch"},
      {"nested path", "https://example.org/ga/collect", "https://example.org/ga/batch"},
      {"already batch", "https://example.org/batch", "https://example.org/batch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsClient::batchUrlFor(c.collect), c.batch) << c.name;
  }
}

}  // namespace
}  // namespace services_test
