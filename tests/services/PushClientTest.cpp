#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BackendFixture.h"
#include "RecordingReceiver.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalFiles.h"
#include "platform/services/PushClient.h"
#include "platform/services/PushRegistration.h"
#include "platform/services/Randomness.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using platform::services::BackendService;
using platform::services::PushClient;
using platform::services::PushConfig;
using platform::services::PushRegistration;

class RecordingRegistrationDelegate : public platform::services::PushRegistrationDelegate {
 public:
  void didRegisterWithDeviceToken(std::span<const std::uint8_t> bytes) override {
    token.assign(bytes.begin(), bytes.end());
    registered = true;
  }
  void didFailToRegister(std::string_view why) override { failure = why; }

  bool registered = false;
  std::vector<std::uint8_t> token;
  std::optional<std::string> failure;
};

class PushClientTest : public BackendFixture {
 protected:
  std::unique_ptr<PushClient> makeClient() {
    auto client = std::make_unique<PushClient>(pushConfig(), scheduler, log);
    client->setApplicationId(kApplicationId, kClientKey);
    return client;
  }

  // What the app's launch does with the push backend.
  static void launch(PushClient& client) {
    client.currentInstallation().addUniqueObject("newsUpdates", "channels");
    client.currentInstallation().saveInBackground();
  }

  static std::size_t countOf(const nlohmann::json& list, const std::string& value) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), value));
  }

  // A request from the newsroom's side (or any other client of the server),
  // answered on the loop.
  platform::services::HttpResponse request(const std::string& method, const std::string& path,
                                           const std::string& body = {}) {
    platform::services::HttpClient http;
    platform::services::HttpRequest request;
    request.method = method;
    request.url = backend->installationsUrl() + path;
    request.headers = {{"X-Parse-Application-Id", kApplicationId},
                       {"X-Parse-Client-Key", kClientKey}};
    if (!body.empty()) {
      request.contentType = "application/json";
      request.body = body;
    }
    std::optional<platform::services::HttpResponse> answer;
    http.send(request, [&](const platform::services::HttpResponse& r) { answer = r; });
    EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
    return answer.value_or(platform::services::HttpResponse{});
  }

  std::string storedObjectId() const {
    const auto stored =
        platform::services::readSmallFile(folder.file("push-installation.json")).value_or("{}");
    return nlohmann::json::parse(stored).value("objectId", std::string());
  }

  std::vector<std::string> installationBodies() const {
    std::vector<std::string> bodies;
    for (const auto& entry : backend->log().entries()) {
      if (entry.path.find("/parse/installations") == 0) {
        bodies.push_back(entry.body);
      }
    }
    return bodies;
  }
};

TEST_F(PushClientTest, TwoLaunchesLeaveNewsUpdatesOnceStoredAndSent) {
  for (int run = 0; run < 2; ++run) {
    auto client = makeClient();
    launch(*client);
    ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); })) << "launch " << run;
  }

  const auto stored =
      platform::services::readSmallFile(folder.file("push-installation.json")).value_or("");
  const nlohmann::json file = nlohmann::json::parse(stored);
  EXPECT_EQ(file["channels"], nlohmann::json::array({"newsUpdates"}));

  const std::vector<nlohmann::json> installations = backend->installations();
  ASSERT_EQ(installations.size(), 1u);
  EXPECT_EQ(installations[0]["channels"], nlohmann::json::array({"newsUpdates"}));
  EXPECT_EQ(installations[0]["objectId"], file["objectId"]);

  // Created by the first launch, updated by the second.
  const auto& entries = backend->log().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].method, "POST");
  EXPECT_EQ(entries[0].status, 201u);
  EXPECT_EQ(entries[1].method, "PUT");
  EXPECT_EQ(entries[1].path, "/parse/installations/" + file["objectId"].get<std::string>());
  for (const std::string& body : installationBodies()) {
    const nlohmann::json sent = nlohmann::json::parse(body)["channels"];
    EXPECT_EQ(sent["__op"], "AddUnique") << body;
    EXPECT_EQ(countOf(sent["objects"], "newsUpdates"), 1u) << body;
  }
}

TEST_F(PushClientTest, AChannelTheNewsroomAddedSurvivesTheNextLaunch) {
  PushConfig config = pushConfig();
  config.facts = {"no.fp.fjordpost", "Fjordpost", "1.0", "Europe/Oslo", "nb-NO"};
  {
    PushClient client(config, scheduler, log);
    client.setApplicationId(kApplicationId, kClientKey);
    launch(client);
    ASSERT_TRUE(runUntil([&] { return !client.installation().saving(); }));
  }
  const std::string objectId = storedObjectId();
  ASSERT_FALSE(objectId.empty());
  ASSERT_EQ(request("PUT", "/installations/" + objectId,
                    R"({"channels":{"__op":"AddUnique","objects":["sport"]}})")
                .status,
            200u);

  PushClient client(config, scheduler, log);
  client.setApplicationId(kApplicationId, kClientKey);
  launch(client);
  ASSERT_TRUE(runUntil([&] { return !client.installation().saving(); }));
  const nlohmann::json stored = backend->installations().at(0);
  EXPECT_EQ(stored["channels"], nlohmann::json::array({"newsUpdates", "sport"}));
  EXPECT_EQ(stored["appIdentifier"], "no.fp.fjordpost");
  EXPECT_EQ(stored["appName"], "Fjordpost");
  EXPECT_EQ(stored["appVersion"], "1.0");
  EXPECT_EQ(stored["timeZone"], "Europe/Oslo");
  EXPECT_EQ(stored["localeIdentifier"], "nb-NO");
  EXPECT_EQ(stored["deviceType"], "linux");
}

TEST_F(PushClientTest, ACreateTheServerMergedIsASuccessAndAGoneOneIsCreatedAgain) {
  {
    auto client = makeClient();
    launch(*client);
    ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); }));
  }
  const std::string first = storedObjectId();

  // The file lost the server's identifier: the create finds the installation
  // by its installationId and answers 200 without naming it.
  nlohmann::json file = nlohmann::json::parse(
      platform::services::readSmallFile(folder.file("push-installation.json")).value_or("{}"));
  file.erase("objectId");
  ASSERT_TRUE(platform::services::writeFileAtomically(folder.file("push-installation.json"),
                                                      file.dump(),
                                                      platform::services::FileAccess::OwnerOnly));
  {
    auto client = makeClient();
    launch(*client);
    ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); }));
    EXPECT_FALSE(client->installation().record().objectId.has_value());
  }
  EXPECT_TRUE(log.mentions("installation stored with the server's existing record"));
  EXPECT_EQ(requestsTo("/parse/installations", 200), 1u);
  EXPECT_EQ(scheduler.pendingCount(), 0u) << "no retry of a success";
  ASSERT_EQ(backend->installations().size(), 1u);
  EXPECT_EQ(backend->installations()[0]["objectId"], first);

  // The server dropped it: the update's 404 leads to a new create.
  ASSERT_EQ(request("DELETE", "/installations/" + first).status, 200u);
  file["objectId"] = first;
  ASSERT_TRUE(platform::services::writeFileAtomically(folder.file("push-installation.json"),
                                                      file.dump(),
                                                      platform::services::FileAccess::OwnerOnly));
  auto client = makeClient();
  launch(*client);
  ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); }));
  ASSERT_EQ(backend->installations().size(), 1u);
  EXPECT_NE(storedObjectId(), first);
  EXPECT_EQ(backend->installations()[0]["objectId"], storedObjectId());
  EXPECT_EQ(backend->installations()[0]["channels"], nlohmann::json::array({"newsUpdates"}));
}

TEST_F(PushClientTest, StreamsWithoutTheAccessTokenAreRefused) {
  PushConfig config = pushConfig();
  config.streamToken.clear();
  PushClient client(config, scheduler, log);
  client.setApplicationId(kApplicationId, kClientKey);
  launch(client);
  RecordingReceiver receiver;
  client.startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return log.mentions("message stream ended (status 401)"); }));
  EXPECT_EQ(backend->subscriberCount("newsUpdates"), 0u);
  client.stopReceiving();
}

TEST_F(PushClientTest, RegisteredTokenReachesTheBackend) {
  PushRegistration registration(backend->installationsUrl(), folder.file("push-device-token"), log);
  RecordingRegistrationDelegate delegate;
  registration.registerForRemoteNotifications(delegate);
  EXPECT_FALSE(delegate.registered) << "the outcome comes later, from the main loop";
  ASSERT_TRUE(runUntil([&] { return delegate.registered || delegate.failure; }));
  ASSERT_TRUE(delegate.registered) << delegate.failure.value_or("");
  EXPECT_EQ(delegate.token.size(), 32u);

  // What the app does with it (didRegisterForRemoteNotificationsWithDeviceToken).
  auto client = makeClient();
  launch(*client);
  client->currentInstallation().setDeviceTokenFromData(delegate.token);
  client->currentInstallation().saveInBackground();
  ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); }));

  const std::vector<nlohmann::json> installations = backend->installations();
  ASSERT_EQ(installations.size(), 1u);
  EXPECT_EQ(installations[0]["deviceToken"], platform::services::toHex(delegate.token));

  // The same token on the next registration: it is kept for the installation.
  RecordingRegistrationDelegate again;
  registration.registerForRemoteNotifications(again);
  ASSERT_TRUE(runUntil([&] { return again.registered || again.failure; }));
  EXPECT_EQ(again.token, delegate.token);
}

TEST_F(PushClientTest, RegistrationFailsWhenTheBackendCannotBeReached) {
  const std::string deadUrl = backend->installationsUrl();
  backend.reset();
  PushRegistration registration(deadUrl, folder.file("push-device-token"), log);
  RecordingRegistrationDelegate delegate;
  registration.registerForRemoteNotifications(delegate);
  ASSERT_TRUE(runUntil([&] { return delegate.registered || delegate.failure; }));
  EXPECT_FALSE(delegate.registered);
  EXPECT_NE(delegate.failure->find("unreachable"), std::string::npos) << *delegate.failure;
}

TEST_F(PushClientTest, SavesDuringASaveCoalesceIntoTheLatestState) {
  auto client = makeClient();
  backend->stall();
  launch(*client);
  ASSERT_TRUE(runUntil([&] { return backend->stalledCount() == 1; }));
  client->currentInstallation().addUniqueObject("sport", "channels");
  client->currentInstallation().saveInBackground();
  client->currentInstallation().addUniqueObject("culture", "channels");
  client->currentInstallation().saveInBackground();
  backend->resume();
  ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); }));

  const std::vector<std::string> bodies = installationBodies();
  ASSERT_EQ(bodies.size(), 2u) << "one create, then one update with everything";
  EXPECT_EQ(nlohmann::json::parse(bodies[1])["channels"]["objects"],
            nlohmann::json::array({"newsUpdates", "sport", "culture"}));
  EXPECT_EQ(backend->installations().at(0)["channels"],
            nlohmann::json::array({"newsUpdates", "sport", "culture"}));
}

TEST_F(PushClientTest, FailedSaveIsRetriedWithBackoff) {
  backend->failNext(BackendService::Installations, 2, 500);
  auto client = makeClient();
  launch(*client);
  ASSERT_TRUE(runUntil([&] {
    return requestsTo("/parse/installations", 500) == 1 && scheduler.pendingCount() == 1;
  }));
  scheduler.advance(2s);
  ASSERT_TRUE(runUntil([&] {
    return requestsTo("/parse/installations", 500) == 2 && scheduler.pendingCount() == 1;
  }));
  scheduler.advance(3999ms);
  roundTrip(backend->origin());
  EXPECT_TRUE(backend->installations().empty()) << "the second retry waits twice as long";
  scheduler.advance(1ms);
  ASSERT_TRUE(runUntil([&] { return !client->installation().saving(); }));
  ASSERT_EQ(backend->installations().size(), 1u);
  EXPECT_EQ(backend->installations()[0]["channels"], nlohmann::json::array({"newsUpdates"}));
}

TEST_F(PushClientTest, WrongClientKeyIsRefused) {
  PushClient client(pushConfig(), scheduler, log);
  client.setApplicationId(kApplicationId, "NotTheKey");
  launch(client);
  ASSERT_TRUE(runUntil([&] { return !client.installation().saving(); }));
  EXPECT_TRUE(backend->installations().empty());
  EXPECT_TRUE(log.mentions("refused the installation (status 403)"));
}

TEST_F(PushClientTest, PayloadReachesTheReceiverOnceAlsoAfterTheStreamWasCut) {
  auto client = makeClient();
  launch(*client);
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] {
    return backend->subscriberCount("newsUpdates") == 1 && client->subscription()->connected();
  }));

  const nlohmann::json first = {{"aps", {{"alert", "Første"}}},
                                {"url", "https://www.fjordpost.no/1"}};
  const std::string firstId = backend->publish("newsUpdates", first.dump())["id"];
  backend->publish("sport", R"({"aps":{"alert":"not ours"}})");
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 1; }));
  EXPECT_EQ(receiver.payloads[0], first);

  // The stream breaks; while the client waits to reconnect, news is sent.
  backend->cutStreams();
  ASSERT_TRUE(runUntil([&] { return !client->subscription()->connected(); }));
  const nlohmann::json second = {{"aps", {{"alert", "Andre"}}},
                                 {"url", "https://www.fjordpost.no/2"}};
  backend->publish("newsUpdates", second.dump());
  scheduler.advance(1s);
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() >= 2; }));
  // Whatever else the new stream brings, nothing comes twice.
  backend->publish("newsUpdates", R"({"aps":{"alert":"Tredje"}})");
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() >= 3; }));
  roundTrip(backend->origin());

  ASSERT_EQ(receiver.payloads.size(), 3u);
  EXPECT_EQ(receiver.payloads[1], second);
  EXPECT_EQ(receiver.payloads[2]["aps"]["alert"], "Tredje");
  const auto streams = backend->log().entriesFor("/ntfy/newsUpdates/json");
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[1].query, "since=" + firstId);
  client->stopReceiving();
}

TEST_F(PushClientTest, MessageSentBeforeAnyOtherWhileReconnectingArrives) {
  auto client = makeClient();
  launch(*client);
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return client->subscription()->connected(); }));
  backend->cutStreams();
  ASSERT_TRUE(runUntil([&] { return !client->subscription()->connected(); }));
  backend->publish("newsUpdates", R"({"aps":{"alert":"Mens du var borte"}})");
  scheduler.advance(1s);
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 1; }));
  EXPECT_EQ(receiver.payloads[0]["aps"]["alert"], "Mens du var borte");
  const auto streams = backend->log().entriesFor("/ntfy/newsUpdates/json");
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[1].query.rfind("since=", 0), 0u) << streams[1].query;
  client->stopReceiving();
}

TEST_F(PushClientTest, MessagesThatAreNoPayloadsAreSkipped) {
  auto client = makeClient();
  launch(*client);
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return client->subscription()->connected(); }));
  for (const char* text : {"Disk full", "[1,2,3]", "\"text\"", "{\"aps\":"}) {
    backend->publish("newsUpdates", text);
  }
  backend->publish("newsUpdates", R"({"aps":{"alert":"Gyldig"}})");
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 1; }));
  EXPECT_EQ(receiver.payloads[0]["aps"]["alert"], "Gyldig");
  EXPECT_TRUE(log.mentions("holds no JSON payload, skipped"));
  EXPECT_TRUE(client->subscription()->connected()) << "the stream stays open";
  client->stopReceiving();
}

TEST_F(PushClientTest, SilentStreamIsReplaced) {
  auto client = makeClient();
  launch(*client);
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return client->subscription()->connected(); }));
  // No keepalive for two minutes: the connection is taken to be dead.
  scheduler.advance(120s);
  EXPECT_FALSE(client->subscription()->connected());
  scheduler.advance(1s);
  ASSERT_TRUE(runUntil([&] { return client->subscription()->connected(); }));
  EXPECT_EQ(backend->log().entriesFor("/ntfy/newsUpdates/json").size(), 2u);
  client->stopReceiving();
}

// The newsroom's side of the stream, through the publish API with its token.
TEST_F(PushClientTest, MessagesOfOneSequenceUpdateOneNotificationWhichTheNewsroomCanTakeBack) {
  auto client = makeClient();
  launch(*client);
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return client->subscription()->connected(); }));
  const auto publish = [&](const std::string& method, const std::string& path,
                           const std::string& body) {
    platform::services::HttpClient http;
    platform::services::HttpRequest request;
    request.method = method;
    request.url = backend->streamUrl() + path;
    request.headers = {{"Authorization", std::string("Bearer ") + kStreamToken}};
    request.body = body;
    std::optional<unsigned> status;
    http.send(request, [&](const platform::services::HttpResponse& r) { status = r.status; });
    EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
    return status.value_or(0);
  };
  EXPECT_EQ(publish("POST", "/newsUpdates/valg-2027", R"({"aps":{"alert":"Valget: 10 %"}})"), 200u);
  EXPECT_EQ(publish("PUT", "/newsUpdates/valg-2027", R"({"aps":{"alert":"Valget: 60 %"}})"), 200u);
  backend->publish("newsUpdates", R"({"aps":{"alert":"Ellers"}})");
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 3; }));
  // One without a sequence is named by its channel: a burst replaces one
  // notification.
  EXPECT_EQ(receiver.notifications,
            (std::vector<std::string>{"valg-2027", "valg-2027", "newsUpdates"}));
  EXPECT_EQ(receiver.payloads[1]["aps"]["alert"], "Valget: 60 %");

  EXPECT_EQ(publish("POST", "/newsUpdates", std::string(4097, ' ')), 413u)
      << "more than ntfy's message limit";
  EXPECT_EQ(publish("PUT", "/newsUpdates/valg-2027/clear", ""), 200u);
  EXPECT_EQ(publish("DELETE", "/newsUpdates/valg-2027", ""), 200u);
  ASSERT_TRUE(runUntil([&] { return receiver.withdrawn.size() == 2; }));
  EXPECT_EQ(receiver.withdrawn, (std::vector<std::string>{"valg-2027", "valg-2027"}));
  EXPECT_EQ(receiver.payloads.size(), 3u) << "a withdrawal is no payload";
  client->stopReceiving();
}

TEST_F(PushClientTest, APayloadOfMoreThanFourKibibytesIsDropped) {
  auto client = makeClient();
  launch(*client);
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(runUntil([&] { return client->subscription()->connected(); }));
  const auto ofSize = [](std::size_t size) {
    const std::string frame = R"({"aps":{"alert":""}})";
    return R"({"aps":{"alert":")" + std::string(size - frame.size(), 'x') + R"("}})";
  };
  // The backend's publish API refuses it like ntfy's; a server that sends
  // it anyway is not followed.
  backend->publish("newsUpdates", ofSize(4097));
  backend->publish("newsUpdates", ofSize(4096));
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 1; }));
  EXPECT_EQ(receiver.payloads[0].dump().size(), 4096u);
  EXPECT_TRUE(log.mentions("is larger than 4096 bytes, dropped"));
  client->stopReceiving();
}

TEST_F(PushClientTest, NewChannelsJoinTheStream) {
  auto client = makeClient();
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  launch(*client);
  ASSERT_TRUE(runUntil([&] { return backend->subscriberCount("newsUpdates") == 1; }));
  client->currentInstallation().addUniqueObject("sport", "channels");
  ASSERT_TRUE(runUntil([&] {
    return backend->subscriberCount("sport") == 1 && client->subscription()->connected();
  }));
  EXPECT_EQ(backend->subscriberCount("newsUpdates"), 1u);
  backend->publish("sport", R"({"aps":{"alert":"Mål"}})");
  ASSERT_TRUE(runUntil([&] { return receiver.payloads.size() == 1; }));
  client->stopReceiving();
}

}  // namespace
}  // namespace services_test
