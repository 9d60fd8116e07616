#include <gtest/gtest.h>

#include <glib.h>
#include <signal.h>

#include <stdexcept>

#include "BackendProcess.h"
#include "ManualClock.h"
#include "ManualScheduler.h"
#include "RecordingLog.h"
#include "TempFolder.h"
#include "platform/services/AnalyticsClient.h"

namespace services_test {
namespace {

using platform::services::AnalyticsClient;
using platform::services::AnalyticsConfig;

// The death test's child runs this test again from the start; it must use
// the parent's backend rather than start one of its own.
constexpr const char* kOriginVariable = "FJORDPOST_TEST_BACKEND_ORIGIN";

[[noreturn]] void throwFromTheFeed() { throw std::runtime_error("boom in the feed"); }

// An exception that leaves a noexcept function ends the process through
// std::terminate, with the exception still current.
void failWithoutCatching() noexcept { throwFromTheFeed(); }

TEST(UncaughtExceptionTest, FatalExceptionHitLeavesBeforeTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::unique_ptr<BackendProcess> backend;
  if (!g_getenv(kOriginVariable)) {
    backend = std::make_unique<BackendProcess>();
    ASSERT_TRUE(backend->running());
    g_setenv(kOriginVariable, backend->origin().c_str(), TRUE);
  }
  const std::string origin = g_getenv(kOriginVariable);
  TempFolder folder;

  EXPECT_EXIT(
      {
        ManualScheduler scheduler;
        RecordingLog log;
        ManualClock clock;
        AnalyticsClient client(
            AnalyticsConfig{
                origin + "/collect", folder.file("analytics-client-id"), "Fjordpost", "1.0", {}},
            clock, scheduler, log);
        client.trackerWithTrackingId("UA-555555-1").sendScreenView("Frontpage");
        client.setTrackUncaughtExceptions(true);
        failWithoutCatching();
      },
      testing::KilledBySignal(SIGABRT), "boom in the feed");
  g_unsetenv(kOriginVariable);

  const nlohmann::json requests = backend->requestLog();
  ASSERT_EQ(requests.size(), 1u) << requests.dump();
  EXPECT_EQ(requests[0]["path"], "/batch");
  const std::string body = requests[0]["body"];
  const std::size_t newline = body.find('\n');
  ASSERT_NE(newline, std::string::npos) << body;
  EXPECT_NE(body.substr(0, newline).find("&t=screenview"), std::string::npos) << body;
  const std::string exception = body.substr(newline + 1);
  EXPECT_NE(exception.find("&t=exception"), std::string::npos) << exception;
  EXPECT_NE(exception.find("boom%20in%20the%20feed"), std::string::npos) << exception;
  EXPECT_NE(exception.find("&exf=1"), std::string::npos) << exception;
}

}  // namespace
}  // namespace services_test
