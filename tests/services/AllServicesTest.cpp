#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "BackendFixture.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AudienceClient.h"
#include "platform/services/PushClient.h"
#include "platform/services/PushRegistration.h"
#include "platform/services/Randomness.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using namespace platform::services;

class NullReceiver : public PushReceiver {
 public:
  void didReceivePayload(const platform::Payload&, const std::string&) override { ++count; }
  void didWithdrawNotification(const std::string&) override {}
  int count = 0;
};

class TokenDelegate : public PushRegistrationDelegate {
 public:
  void didRegisterWithDeviceToken(std::span<const std::uint8_t> bytes) override {
    token.assign(bytes.begin(), bytes.end());
    done = true;
  }
  void didFailToRegister(std::string_view) override { done = true; }
  bool done = false;
  std::vector<std::uint8_t> token;
};

// The three clients as the Linux shell puts them together.
class AllServicesTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    backend->log().setLineSink([this](std::string_view line) { backendLines.emplace_back(line); });
    analytics = std::make_unique<AnalyticsClient>(
        AnalyticsConfig{
            backend->collectUrl(), folder.file("analytics-client-id"), "Fjordpost", "1.0", {}},
        clock, scheduler, log);
    audience = std::make_unique<AudienceClient>(AudienceConfig{backend->audienceUrl(), {}}, clock,
                                                scheduler, log);
    push = std::make_unique<PushClient>(pushConfig(), scheduler, log);
    registration = std::make_unique<PushRegistration>(backend->installationsUrl(),
                                                      folder.file("push-device-token"), log);
  }

  void launch() {
    push->setApplicationId(kApplicationId, kClientKey);
    push->currentInstallation().addUniqueObject("newsUpdates", "channels");
    push->currentInstallation().saveInBackground();
    analytics->setDispatchInterval(20.0);
    analytics->trackerWithTrackingId("UA-555555-1").sendScreenView("Frontpage");
    meter = audience->create("fjordpost", "fjordpost/fpapp/mobil/ios");
    meter->commit({{meter->eventKey(), meter->eventConstant(platform::AudienceEvent::Started)}});
  }

  std::vector<std::string> backendLines;
  std::unique_ptr<AnalyticsClient> analytics;
  std::unique_ptr<AudienceClient> audience;
  std::unique_ptr<PushClient> push;
  std::unique_ptr<PushRegistration> registration;
  std::unique_ptr<platform::AudienceMeter> meter;
};

TEST_F(AllServicesTest, MainLoopKeepsTurningWhileTheBackendStalls) {
  int ticks = 0;
  const guint ticker = g_timeout_add(
      2,
      [](gpointer count) -> gboolean {
        ++*static_cast<int*>(count);
        return G_SOURCE_CONTINUE;
      },
      &ticks);

  backend->stall();
  launch();
  TokenDelegate delegate;
  registration->registerForRemoteNotifications(delegate);
  scheduler.advance(20s);
  // Every client has a request out that gets no answer, and the loop runs on.
  ASSERT_TRUE(runUntil([&] { return backend->stalledCount() == 4; }));
  const int ticksWhenAllWereWaiting = ticks;
  ASSERT_TRUE(runUntil([&] { return ticks >= ticksWhenAllWereWaiting + 25; }));
  EXPECT_EQ(backend->stalledCount(), 4u);
  EXPECT_EQ(analytics->queuedHitCount(), 1u);
  EXPECT_EQ(audience->queuedEventCount(), 1u);
  EXPECT_TRUE(push->installation().saving());
  EXPECT_FALSE(delegate.done);

  backend->resume();
  ASSERT_TRUE(runUntil([&] {
    return analytics->queuedHitCount() == 0 && audience->queuedEventCount() == 0 &&
           !push->installation().saving() && delegate.done;
  }));
  g_source_remove(ticker);
}

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

TEST_F(AllServicesTest, ClientKeyAndDeviceTokenAppearInNoLog) {
  launch();
  TokenDelegate delegate;
  registration->registerForRemoteNotifications(delegate);
  ASSERT_TRUE(runUntil([&] { return delegate.done; }));
  ASSERT_EQ(delegate.token.size(), 32u);
  // A failed save logs its outcome too.
  ASSERT_TRUE(runUntil([&] { return !push->installation().saving(); }));
  backend->failNext(BackendService::Installations, 1, 503);
  push->currentInstallation().setDeviceTokenFromData(delegate.token);
  push->currentInstallation().saveInBackground();
  ASSERT_TRUE(runUntil([&] { return log.mentions("push: saving the installation failed"); }));
  scheduler.advance(2s);
  ASSERT_TRUE(runUntil([&] { return !push->installation().saving(); }));

  NullReceiver receiver;
  push->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return push->subscription()->connected(); }));
  backend->publish("newsUpdates", R"({"aps":{"alert":"Hei"},"url":"https://www.fjordpost.no/"})");
  ASSERT_TRUE(runUntil([&] { return receiver.count == 1; }));
  backend->cutStreams();
  ASSERT_TRUE(runUntil([&] { return !push->subscription()->connected(); }));
  scheduler.advance(1s);
  ASSERT_TRUE(runUntil([&] { return push->subscription()->connected(); }));

  scheduler.advance(20s);
  ASSERT_TRUE(runUntil(
      [&] { return analytics->queuedHitCount() == 0 && audience->queuedEventCount() == 0; }));
  ASSERT_EQ(backend->installations().at(0)["deviceToken"], toHex(delegate.token));
  ASSERT_TRUE(log.mentions("push: saving the installation failed (status 503)"));

  const std::string token = toHex(delegate.token);
  std::vector<std::string> everything = log.lines;
  everything.insert(everything.end(), backendLines.begin(), backendLines.end());
  everything.push_back(backend->log().toJson().dump());
  ASSERT_GT(everything.size(), 5u);
  for (const std::string& line : everything) {
    for (const std::string& secret : {std::string(kClientKey), token, upper(token)}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace services_test
