#include <gtest/gtest.h>

#include <vector>

#include "BackendFixture.h"
#include "platform/services/GLibScheduler.h"
#include "platform/services/HttpClient.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using platform::services::GLibScheduler;
using platform::services::HttpClient;
using platform::services::HttpRequest;
using platform::services::HttpResponse;

TEST(HttpClientAddressTest, BadAddressesFailLaterLikeAnyOtherFailure) {
  struct Case {
    const char* name;
    const char* url;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not an address", "not an address"},
      {"other scheme", "ftp://127.0.0.1/collect"},
  };
  for (const Case& c : cases) {
    HttpClient http;
    std::optional<HttpResponse> response;
    http.send(HttpRequest{"POST", c.url, {}, {}, {}},
              [&](const HttpResponse& answer) { response = answer; });
    EXPECT_FALSE(response) << c.name << ": never inside send()";
    ASSERT_TRUE(runUntil([&] { return response.has_value(); })) << c.name;
    EXPECT_EQ(response->status, 0u) << c.name;
    EXPECT_TRUE(response->retryable()) << c.name;
    EXPECT_FALSE(response->error.empty()) << c.name;
  }
}

class HttpClientTest : public BackendFixture {};

TEST_F(HttpClientTest, CompletionOfAGoneClientNeverRuns) {
  backend->stall();
  bool ran = false;
  {
    HttpClient http;
    http.send(HttpRequest{"POST", backend->collectUrl(), {}, "text/plain", "v=1"},
              [&](const HttpResponse&) { ran = true; });
    ASSERT_TRUE(runUntil([&] { return backend->stalledCount() == 1; }));
  }
  backend->resume();
  roundTrip(backend->origin());
  EXPECT_FALSE(ran);
}

TEST_F(HttpClientTest, CancelledExchangeNeverCompletes) {
  HttpClient http;
  bool cancelledRan = false;
  bool otherRan = false;
  const auto cancelled =
      http.send(HttpRequest{"GET", backend->origin() + "/_backend/log", {}, {}, {}},
                [&](const HttpResponse&) { cancelledRan = true; });
  http.send(HttpRequest{"GET", backend->origin() + "/_backend/log", {}, {}, {}},
            [&](const HttpResponse&) { otherRan = true; });
  http.cancel(cancelled);
  ASSERT_TRUE(runUntil([&] { return otherRan; }));
  roundTrip(backend->origin());
  EXPECT_FALSE(cancelledRan);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(GLibSchedulerTest, TasksRunOnTheMainLoopInDueOrderUnlessCancelled) {
  GLibScheduler scheduler;
  std::vector<int> ran;
  scheduler.runAfter(20ms, [&] { ran.push_back(2); });
  const auto cancelled = scheduler.runAfter(5ms, [&] { ran.push_back(0); });
  scheduler.runAfter(1ms, [&] { ran.push_back(1); });
  scheduler.cancel(cancelled);
  scheduler.cancel(12345);
  EXPECT_TRUE(ran.empty()) << "nothing runs before the loop does";
  ASSERT_TRUE(runUntil([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(GLibSchedulerTest, PendingTasksDieWithTheScheduler) {
  bool ran = false;
  {
    GLibScheduler scheduler;
    scheduler.runAfter(1ms, [&] { ran = true; });
  }
  GLibScheduler later;
  bool laterRan = false;
  later.runAfter(5ms, [&] { laterRan = true; });
  ASSERT_TRUE(runUntil([&] { return laterRan; }));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace services_test
