// The push client against a real Parse Server, which run-with-parse-server
// starts on loopback (on a throwaway PostgreSQL) and names in the
// environment. Every check reads the server's own view through its REST API
// with the master key.
#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "LoopDriver.h"
#include "ManualScheduler.h"
#include "RecordingLog.h"
#include "TempFolder.h"
#include "fjordpost/Settings.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalFiles.h"
#include "platform/services/PushClient.h"
#include "platform/services/PushRegistration.h"
#include "platform/services/Randomness.h"

namespace realserver_test {
namespace {

namespace services = platform::services;
namespace settings = fjordpost::settings;
using services_test::runUntil;

std::string environment(const char* name) {
  const char* value = g_getenv(name);
  return value ? value : "";
}

class TokenDelegate : public services::PushRegistrationDelegate {
 public:
  void didRegisterWithDeviceToken(std::span<const std::uint8_t> bytes) override {
    token.assign(bytes.begin(), bytes.end());
  }
  void didFailToRegister(std::string_view why) override { failure = why; }
  std::vector<std::uint8_t> token;
  std::optional<std::string> failure;
};

class RealParseServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    serverUrl = environment("FJORDPOST_TEST_PARSE_URL");
    masterKey = environment("FJORDPOST_TEST_PARSE_MASTER_KEY");
    // No skip: the suite always runs this against the real server.
    ASSERT_FALSE(serverUrl.empty() || masterKey.empty())
        << "run through run-with-parse-server, which starts the server";
  }

  // What the app's launch does with the push backend, then the token
  // hand-over (a second save, as the app makes it).
  void launch(const std::vector<std::uint8_t>& token) {
    services::PushConfig config;
    config.installationsUrl = serverUrl;
    config.installationFile = folder.file("installation.json");
    config.facts = {"no.fp.fjordpost", std::string(settings::publicationTitle),
                    std::string(settings::appVersion), "Europe/Oslo", "nb-NO"};
    services::PushClient client(config, scheduler, log);
    client.setApplicationId(settings::pushApplicationId, settings::pushClientKey);
    client.currentInstallation().addUniqueObject("newsUpdates", "channels");
    client.currentInstallation().saveInBackground();
    client.currentInstallation().setDeviceTokenFromData(token);
    client.currentInstallation().saveInBackground();
    ASSERT_TRUE(runUntil([&] { return !client.installation().saving(); }, 30));
    ASSERT_EQ(scheduler.pendingCount(), 0u) << "no save waits for a retry";
  }

  // The server's side, with the master key.
  services::HttpResponse master(const std::string& method, const std::string& path,
                                const std::string& body = {}) {
    services::HttpClient http(std::chrono::seconds(20));
    services::HttpRequest request;
    request.method = method;
    request.url = serverUrl + path;
    request.headers = {{"X-Parse-Application-Id", std::string(settings::pushApplicationId)},
                       {"X-Parse-Master-Key", masterKey}};
    if (!body.empty()) {
      request.contentType = "application/json";
      request.body = body;
    }
    std::optional<services::HttpResponse> answer;
    http.send(request, [&](const services::HttpResponse& r) { answer = r; });
    EXPECT_TRUE(runUntil([&] { return answer.has_value(); }, 30));
    return answer.value_or(services::HttpResponse{});
  }

  nlohmann::json installations() {
    const services::HttpResponse answer = master("GET", "/installations");
    EXPECT_EQ(answer.status, 200u) << answer.body;
    const nlohmann::json list = nlohmann::json::parse(answer.body, nullptr, false);
    return list.is_object() && list.contains("results") ? list["results"] : nlohmann::json::array();
  }

  std::string serverUrl;
  std::string masterKey;
  services_test::ManualScheduler scheduler;
  services_test::RecordingLog log;
  services_test::TempFolder folder;
};

TEST_F(RealParseServerTest, InstallationIsCreatedUpdatedKeptInStepAndCreatedAgain) {
  // Registration: Parse Server's health check, then the device token.
  services::PushRegistration registration(serverUrl, folder.file("device-token"), log);
  TokenDelegate delegate;
  registration.registerForRemoteNotifications(delegate);
  ASSERT_TRUE(runUntil([&] { return !delegate.token.empty() || delegate.failure; }, 30));
  ASSERT_FALSE(delegate.failure) << *delegate.failure;
  const std::string tokenHex = services::toHex(delegate.token);

  // First launch: one installation, with the token and the news channel.
  launch(delegate.token);
  nlohmann::json stored = installations();
  ASSERT_EQ(stored.size(), 1u) << stored.dump();
  const std::string objectId = stored[0]["objectId"];
  EXPECT_EQ(stored[0]["deviceToken"], tokenHex);
  EXPECT_EQ(stored[0]["channels"], nlohmann::json::array({"newsUpdates"}));
  EXPECT_EQ(stored[0]["deviceType"], "linux");
  EXPECT_EQ(stored[0]["appIdentifier"], "no.fp.fjordpost");
  EXPECT_EQ(stored[0]["appVersion"], std::string(settings::appVersion));
  EXPECT_EQ(stored[0]["timeZone"], "Europe/Oslo");
  EXPECT_EQ(stored[0]["localeIdentifier"], "nb-NO");
  EXPECT_TRUE(log.mentions("installation created as " + objectId));

  // The newsroom adds a channel on the server; the next launch keeps it and
  // lists the news channel once.
  const services::HttpResponse added =
      master("PUT", "/installations/" + objectId,
             R"({"channels":{"__op":"AddUnique","objects":["sport"]}})");
  ASSERT_EQ(added.status, 200u) << added.body;
  launch(delegate.token);
  stored = installations();
  ASSERT_EQ(stored.size(), 1u) << stored.dump();
  EXPECT_EQ(stored[0]["objectId"], objectId);
  EXPECT_EQ(stored[0]["channels"], nlohmann::json::array({"newsUpdates", "sport"}));
  EXPECT_TRUE(log.mentions("installation " + objectId + " updated"));

  // The app lost the server's identifier (an old file, say): its create
  // finds the installation by installationId, and Parse Server answers 200
  // without an objectId, which is a success.
  nlohmann::json file = nlohmann::json::parse(
      services::readSmallFile(folder.file("installation.json")).value_or("{}"), nullptr, false);
  ASSERT_TRUE(file.is_object());
  file.erase("objectId");
  ASSERT_TRUE(services::writeFileAtomically(folder.file("installation.json"), file.dump(),
                                            services::FileAccess::OwnerOnly));
  launch(delegate.token);
  stored = installations();
  ASSERT_EQ(stored.size(), 1u) << stored.dump();
  EXPECT_EQ(stored[0]["objectId"], objectId);
  EXPECT_EQ(stored[0]["channels"], nlohmann::json::array({"newsUpdates", "sport"}));
  EXPECT_TRUE(log.mentions("installation stored with the server's existing record"));
  file["objectId"] = objectId;
  ASSERT_TRUE(services::writeFileAtomically(folder.file("installation.json"), file.dump(),
                                            services::FileAccess::OwnerOnly));

  // The server loses it: the next launch creates it again.
  ASSERT_EQ(master("DELETE", "/installations/" + objectId).status, 200u);
  ASSERT_TRUE(installations().empty());
  launch(delegate.token);
  stored = installations();
  ASSERT_EQ(stored.size(), 1u) << stored.dump();
  EXPECT_NE(stored[0]["objectId"], objectId);
  EXPECT_EQ(stored[0]["deviceToken"], tokenHex);
  EXPECT_EQ(stored[0]["channels"], nlohmann::json::array({"newsUpdates"}));
  EXPECT_TRUE(log.mentions("installation unknown to the backend, creating it again"));

  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find(settings::pushClientKey), std::string::npos) << line;
    EXPECT_EQ(line.find(tokenHex), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace realserver_test

// "--credentials" prints the application id and the client key the build
// uses, for the script that starts the server (on a pipe, never a file).
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--credentials") == 0) {
    std::printf("%.*s %.*s\n", static_cast<int>(fjordpost::settings::pushApplicationId.size()),
                fjordpost::settings::pushApplicationId.data(),
                static_cast<int>(fjordpost::settings::pushClientKey.size()),
                fjordpost::settings::pushClientKey.data());
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
