#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "BackendProcess.h"
#include "platform/services/AudienceClient.h"
#include "platform/services/backend/BackendThread.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using platform::AudienceEvent;
using platform::services::AudienceClient;
using platform::services::AudienceConfig;

class AudienceClientTest : public BackendFixture {
 protected:
  AudienceClient makeClient(const std::string& url) {
    return AudienceClient(AudienceConfig{url, {}}, clock, scheduler, log);
  }

  static void commit(platform::AudienceMeter& meter, AudienceEvent event) {
    meter.commit({{meter.eventKey(), meter.eventConstant(event)}});
  }

  // The events of every batch the endpoint accepted, in order.
  std::vector<nlohmann::json> acceptedEvents() const {
    std::vector<nlohmann::json> events;
    for (const auto& entry : backend->log().entriesFor("/audience")) {
      if (entry.status == 200) {
        const nlohmann::json batch = nlohmann::json::parse(entry.body);
        for (const auto& event : batch["events"]) {
          events.push_back(event);
        }
      }
    }
    return events;
  }
};

TEST_F(AudienceClientTest, LifecycleEventsLeaveTogetherOnTheInterval) {
  AudienceClient client(AudienceConfig{backend->audienceUrl(), {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  for (AudienceEvent event : {AudienceEvent::Started, AudienceEvent::Background,
                              AudienceEvent::Foreground, AudienceEvent::Closed}) {
    commit(*meter, event);
  }
  scheduler.advance(19s);
  roundTrip(backend->origin());
  EXPECT_TRUE(backend->log().entriesFor("/audience").empty());

  scheduler.advance(1s);
  ASSERT_TRUE(runUntil([&] { return client.queuedEventCount() == 0; }));
  ASSERT_EQ(backend->log().entriesFor("/audience").size(), 1u);
  const std::vector<nlohmann::json> events = acceptedEvents();
  ASSERT_EQ(events.size(), 4u);
  const char* expected[] = {"started", "background", "foreground", "closed"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i]["event"], expected[i]);
    EXPECT_EQ(events[i]["site"], "fjordpost");
    EXPECT_EQ(events[i]["path"], "fjordpost/fpapp/mobil/ios");
  }
}

TEST_F(AudienceClientTest, EventsSurviveAFailingEndpoint) {
  AudienceClient client(AudienceConfig{backend->audienceUrl(), {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/tablet/ios");
  commit(*meter, AudienceEvent::Started);
  backend->failNext(platform::services::BackendService::Audience, 1, 502);
  scheduler.advance(20s);
  ASSERT_TRUE(runUntil([&] { return scheduler.pendingCount() == 1; }));
  commit(*meter, AudienceEvent::Background);
  scheduler.advance(2s);
  ASSERT_TRUE(runUntil([&] { return client.queuedEventCount() == 0; }));
  const std::vector<nlohmann::json> events = acceptedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "started");
  EXPECT_EQ(events[1]["event"], "background");
}

TEST_F(AudienceClientTest, RecordsWithoutAKnownEventAreNotSent) {
  AudienceClient client(AudienceConfig{backend->audienceUrl(), {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  const platform::EventRecord records[] = {
      {},
      {{"someOtherKey", meter->eventConstant(AudienceEvent::Started)}},
      {{meter->eventKey(), "exploded"}},
  };
  for (const auto& record : records) {
    meter->commit(record);
  }
  EXPECT_EQ(client.queuedEventCount(), 0u);
  EXPECT_TRUE(log.mentions("audience: a record without a known event was not sent"));
}

TEST(AudienceShutdownTest, ClosedEventLeavesBeforeTheProcessEnds) {
  BackendProcess backend;
  ASSERT_TRUE(backend.running());
  ManualScheduler scheduler;
  RecordingLog log;
  ManualClock clock;
  AudienceClient client(AudienceConfig{backend.origin() + "/audience", {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  meter->commit({{meter->eventKey(), meter->eventConstant(AudienceEvent::Closed)}});

  // What the shell does after applicationWillTerminate: no main loop runs.
  EXPECT_TRUE(client.flush(2s));
  EXPECT_EQ(client.queuedEventCount(), 0u);
  const nlohmann::json requests = backend.requestLog();
  ASSERT_EQ(requests.size(), 1u) << requests.dump();
  EXPECT_EQ(requests[0]["path"], "/audience");
  const auto events = nlohmann::json::parse(requests[0]["body"].get<std::string>())["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "closed");
}

TEST(AudienceShutdownTest, FlushGivesUpWhenTheNetworkDoesNotAllowIt) {
  std::string origin;
  {
    BackendProcess gone;
    origin = gone.origin();
  }
  ManualScheduler scheduler;
  RecordingLog log;
  ManualClock clock;
  AudienceClient client(AudienceConfig{origin + "/audience", {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  meter->commit({{meter->eventKey(), meter->eventConstant(AudienceEvent::Closed)}});
  EXPECT_FALSE(client.flush(1s));
  EXPECT_EQ(client.queuedEventCount(), 1u);
  EXPECT_TRUE(log.mentions("audience: last send failed"));
}

// The demo's way: the backend in the app's own process, on a thread of its
// own, while the app's thread blocks in its last send.
TEST(AudienceShutdownTest, ABackendOnItsOwnThreadTakesTheClosedEventOfItsOwnProcess) {
  auto started = platform::services::BackendThread::start({});
  ASSERT_TRUE(started) << started.error();
  std::unique_ptr<platform::services::BackendThread> backend = std::move(started).value();
  ManualScheduler scheduler;
  RecordingLog log;
  ManualClock clock;
  AudienceClient client(AudienceConfig{backend->audienceUrl(), {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  meter->commit({{meter->eventKey(), meter->eventConstant(AudienceEvent::Started)}});
  meter->commit({{meter->eventKey(), meter->eventConstant(AudienceEvent::Closed)}});

  EXPECT_TRUE(client.flush(2s)) << "no main loop of this thread runs";
  std::vector<std::string> kept;
  backend->call([&](platform::services::LocalBackend& local) {
    for (const nlohmann::json& event : local.audienceEvents()) {
      kept.push_back(event["event"].get<std::string>());
    }
  });
  EXPECT_EQ(kept, (std::vector<std::string>{"started", "closed"}));
}

TEST(AudienceShutdownTest, AFlushEndsAtItsBudgetNotAtTheNextWholeSecond) {
  auto started = platform::services::BackendThread::start({});
  ASSERT_TRUE(started) << started.error();
  std::unique_ptr<platform::services::BackendThread> backend = std::move(started).value();
  // The endpoint takes the request and never answers.
  backend->call([](platform::services::LocalBackend& local) { local.stall(); });
  ManualScheduler scheduler;
  RecordingLog log;
  ManualClock clock;
  AudienceClient client(AudienceConfig{backend->audienceUrl(), {}}, clock, scheduler, log);
  auto meter = client.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  meter->commit({{meter->eventKey(), meter->eventConstant(AudienceEvent::Closed)}});

  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.flush(150ms));
  const auto took = std::chrono::steady_clock::now() - before;
  // A budget rounded up to whole seconds waits a full second; this one
  // ends at 150 ms, with a wide margin for a loaded machine.
  EXPECT_LT(took, 900ms);
  EXPECT_EQ(client.queuedEventCount(), 1u) << "kept for the next launch";
  EXPECT_TRUE(log.mentions("audience: last send failed (no answer within "));
}

}  // namespace
}  // namespace services_test
