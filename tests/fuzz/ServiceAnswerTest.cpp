// The push backend's answers in forms the local backend never sends: a
// create answered without a usable identifier, and a message stream full of
// lines that are no events, messages without an identifier and messages that
// hold no payload. The client skips each with a log line, loses nothing that
// is well-formed, and keeps going.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LoopDriver.h"
#include "ManualScheduler.h"
#include "RecordingLog.h"
#include "RecordingReceiver.h"
#include "TempFolder.h"
#include "platform/services/PushClient.h"
#include "tests/fuzz/ScriptedServer.h"

namespace fjordpost::fuzz {
namespace {

using platform::services::PushClient;
using platform::services::PushConfig;

using services_test::RecordingReceiver;

class ServiceAnswerTest : public testing::Test {
 protected:
  std::unique_ptr<PushClient> makeClient() {
    PushConfig config;
    config.installationsUrl = server.origin() + "/parse";
    config.streamUrl = server.origin() + "/ntfy";
    config.installationFile = folder.file("installation.json");
    auto client = std::make_unique<PushClient>(config, scheduler, log);
    client->setApplicationId("TestApplicationId00000000000000000000001",
                             "SecretClientKeyForTheTests0000000000000X");
    return client;
  }

  ScriptedServer server;
  services_test::ManualScheduler scheduler;
  services_test::RecordingLog log;
  services_test::TempFolder folder;
};

struct CreateAnswerCase {
  const char* name;
  const char* body;
};

void PrintTo(const CreateAnswerCase& c, std::ostream* os) { *os << c.name; }

class CreateAnswerTest : public ServiceAnswerTest,
                         public testing::WithParamInterface<CreateAnswerCase> {};

// A create answered without a usable objectId still stored the installation
// (Parse Server answers so for an installationId it knows): a success that
// names nothing.
TEST_P(CreateAnswerTest, WithoutAUsableIdentifierTheInstallationStaysUnnamed) {
  server.answer("/parse/installations", 201, GetParam().body);
  auto client = makeClient();
  client->currentInstallation().addUniqueObject("newsUpdates", "channels");
  client->currentInstallation().saveInBackground();
  ASSERT_TRUE(services_test::runUntil(
      [&] { return log.mentions("installation stored with the server's existing record"); }));
  EXPECT_FALSE(client->installation().record().objectId.has_value());
}

INSTANTIATE_TEST_SUITE_P(Answers, CreateAnswerTest,
                         testing::Values(CreateAnswerCase{"Empty", ""},
                                         CreateAnswerCase{"NotJson", "<html>ok</html>"},
                                         CreateAnswerCase{"Array", "[\"objectId\"]"},
                                         CreateAnswerCase{"NumberIdentifier", "{\"objectId\":17}"},
                                         CreateAnswerCase{"Truncated", "{\"objectId\":\"ab"}),
                         [](const testing::TestParamInfo<CreateAnswerCase>& info) {
                           return info.param.name;
                         });

TEST_F(ServiceAnswerTest, StreamLinesThatAreNoMessagesAreSkippedAndTheGoodOneArrives) {
  server.answer("/parse/installations", 201, R"({"objectId":"inst1"})");
  server.answer("/json", 200,
                "Disk full\n"
                "{\"event\":5}\n"
                "[1,2]\n"
                "{\"event\":\"message\",\"message\":\"{}\"}\n"
                "{\"event\":\"message\",\"id\":\"m1\",\"message\":\"not json\"}\n"
                "{\"event\":\"message\",\"id\":\"m2\"}\n"
                "{\"event\":\"message\",\"id\":\"m3\",\"message\":\"{\\\"aps\\\":"
                "{\\\"alert\\\":\\\"Gyldig\\\"}}\"}\n"
                "{\"event\":\"message\",\"id\":\"m3\",\"message\":\"{\\\"aps\\\":{}}\"}\n");
  auto client = makeClient();
  client->currentInstallation().addUniqueObject("newsUpdates", "channels");
  RecordingReceiver receiver;
  client->startReceiving(receiver);
  ASSERT_TRUE(services_test::runUntil([&] { return !receiver.payloads.empty(); }));
  ASSERT_TRUE(services_test::runUntil([&] { return log.mentions("m2 holds no JSON payload"); }));
  client->stopReceiving();

  ASSERT_EQ(receiver.payloads.size(), 1u) << "a repeated message id arrives once";
  EXPECT_EQ(receiver.payloads[0]["aps"]["alert"], "Gyldig");
  EXPECT_TRUE(log.mentions("skipped a line that is not a stream event"));
  EXPECT_TRUE(log.mentions("skipped a message without an id"));
  EXPECT_TRUE(log.mentions("message m1 holds no JSON payload, skipped"));
}

}  // namespace
}  // namespace fjordpost::fuzz
