// Hostile input at the local backend and the push stream: bodies nested or
// sized past the limits, senders without credentials, requests a web page
// could make. Nothing crashes, nothing is parsed before the sender is known,
// and the next good message still arrives.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "RecordingReceiver.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PushClient.h"
#include "platform/services/PushReceiver.h"

namespace services_test {
namespace {

std::string nested(std::size_t depth) {
  return "{\"aps\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

enum class Sender { Nobody, App, Newsroom, Page };

struct RouteCase {
  const char* name;
  std::string method;
  std::string route;  // "parse/...", "ntfy/..." or "/_backend/..."
  Sender sender;
  std::string body;
  std::string contentType;
  unsigned status;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class BackendLimitTest : public BackendFixture, public testing::WithParamInterface<RouteCase> {
 protected:
  unsigned send(const RouteCase& c) {
    platform::services::HttpRequest request;
    request.method = c.method;
    if (c.route.rfind("parse", 0) == 0) {
      request.url = backend->installationsUrl() + c.route.substr(5);
    } else if (c.route.rfind("ntfy", 0) == 0) {
      request.url = backend->streamUrl() + c.route.substr(4);
    } else {
      request.url = backend->origin() + c.route;
    }
    switch (c.sender) {
      case Sender::Nobody:
        break;
      case Sender::App:
        request.headers = {{"X-Parse-Application-Id", kApplicationId},
                           {"X-Parse-Client-Key", kClientKey}};
        break;
      case Sender::Newsroom:
        request.headers = {{"Authorization", std::string("Bearer ") + kStreamToken}};
        break;
      case Sender::Page:
        // A page's fetch with every credential it could have learnt.
        request.headers = {{"Origin", "https://evil.example"},
                           {"Authorization", std::string("Bearer ") + kStreamToken},
                           {"X-Parse-Application-Id", kApplicationId},
                           {"X-Parse-Client-Key", kClientKey}};
        break;
    }
    request.body = c.body;
    request.contentType = c.contentType;
    platform::services::HttpClient http;
    std::optional<unsigned> status;
    http.send(request, [&](const platform::services::HttpResponse& r) { status = r.status; });
    EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
    return status.value_or(0);
  }
};

TEST_P(BackendLimitTest, AnswersWithoutParsingWhatItMayNot) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(send(c), c.status);
  // Still serving.
  EXPECT_EQ(send({"", "GET", "parse/health", Sender::Nobody, "", "", 200}), 200u);
}

const std::string kJsonType = "application/json";
const std::string kInstallation = R"({"installationId":"a","deviceType":"linux"})";

INSTANTIATE_TEST_SUITE_P(
    Routes, BackendLimitTest,
    testing::Values(
        RouteCase{"InstallationFromTheApp", "POST", "parse/installations", Sender::App,
                  kInstallation, kJsonType, 201},
        RouteCase{"DeepInstallationWithoutCredentials", "POST", "parse/installations",
                  Sender::Nobody, nested(100000), kJsonType, 403},
        RouteCase{"DeepInstallationFromTheApp", "POST", "parse/installations", Sender::App,
                  nested(30000), kJsonType, 400},
        RouteCase{"InstallationOneLevelTooDeep", "POST", "parse/installations", Sender::App,
                  nested(64), kJsonType, 400},
        RouteCase{"InstallationOverTheSizeLimit", "POST", "parse/installations", Sender::App,
                  R"({"installationId":")" + std::string(70000, 'a') + "\"}", kJsonType, 413},
        RouteCase{"BodyOverAMegabyte", "POST", "parse/installations", Sender::App,
                  std::string(2 << 20, ' '), kJsonType, 413},
        RouteCase{"InstallationFromAPage", "POST", "parse/installations", Sender::Page,
                  kInstallation, kJsonType, 403},
        RouteCase{"InstallationAsPlainText", "POST", "parse/installations", Sender::App,
                  kInstallation, "text/plain", 403},
        RouteCase{"InstallationAsAForm", "POST", "parse/installations", Sender::App, kInstallation,
                  "application/x-www-form-urlencoded", 403},
        RouteCase{"PublishWithoutToken", "POST", "ntfy/newsUpdates", Sender::Nobody,
                  R"({"aps":{"alert":"x"}})", "", 401},
        RouteCase{"PublishFromAPage", "POST", "ntfy/newsUpdates", Sender::Page,
                  R"({"aps":{"alert":"x"}})", "", 403},
        RouteCase{"PublishNoCorsPlainText", "POST", "ntfy/newsUpdates", Sender::Newsroom,
                  R"({"aps":{"alert":"x"}})", "text/plain", 403},
        RouteCase{"DeepPublish", "POST", "ntfy/newsUpdates", Sender::Newsroom, nested(1500), "",
                  400},
        RouteCase{"Publish", "POST", "ntfy/newsUpdates", Sender::Newsroom,
                  R"({"aps":{"alert":"x"}})", "", 200},
        RouteCase{"LogWithoutToken", "GET", "/_backend/log", Sender::Nobody, "", "", 401},
        RouteCase{"InstallationsWithoutToken", "GET", "/_backend/installations", Sender::App, "",
                  "", 401},
        RouteCase{"InstallationsFromAPage", "GET", "/_backend/installations", Sender::Page, "", "",
                  403},
        RouteCase{"LogWithToken", "GET", "/_backend/log", Sender::Newsroom, "", "", 200}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

class StreamLimitTest : public BackendFixture {};

TEST_F(StreamLimitTest, MessagesPastTheLimitsAreDroppedAndTheNextOneArrives) {
  platform::services::PushClient client(pushConfig(), scheduler, log);
  client.setApplicationId(kApplicationId, kClientKey);
  client.currentInstallation().addUniqueObject("newsUpdates", "channels");
  client.currentInstallation().saveInBackground();
  RecordingReceiver receiver;
  client.startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return client.subscription()->connected(); }));
  // Published in process, past the publish API's own checks: what a
  // hostile server could send.
  backend->publish("newsUpdates", nested(2000));
  backend->publish("newsUpdates", std::string(3 << 20, '['));
  backend->publish("newsUpdates", R"({"aps":{"alert":"Gyldig"}})");
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 1; }));
  EXPECT_EQ(receiver.payloads[0]["aps"]["alert"], "Gyldig");
  EXPECT_TRUE(log.mentions("holds a payload nested too deeply, skipped"));
  EXPECT_TRUE(log.mentions("skipped a line longer than"));
}

}  // namespace
}  // namespace services_test
