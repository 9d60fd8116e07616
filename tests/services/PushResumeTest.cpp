// The push stream across launches: a message published while the app was
// not running arrives once at the next launch, the newest few as missed
// notifications, and is never handed on again.
#include <glib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "platform/services/MissedPushes.h"
#include "platform/services/PushClient.h"
#include "platform/services/PushPosition.h"

namespace services_test {
namespace {

using namespace std::chrono_literals;
using platform::services::chooseMissedPushes;
using platform::services::MissedPush;
using platform::services::PushClient;
using platform::services::PushPosition;

TEST(MissedPushesTest, TheNewestFewWithinTheAgeAreShownNewestFirst) {
  struct Case {
    const char* name;
    // Each message as "<id>@<seconds before now>[/<notification>]", in
    // the stream's order.
    std::vector<std::string> messages;
    std::vector<std::string> shown;
    std::size_t tooOld;
    std::size_t beyondLimit;
    std::size_t superseded;
  };
  const Case cases[] = {
      {"nothing missed", {}, {}, 0, 0, 0},
      {"two fresh ones", {"a@600", "b@60"}, {"b", "a"}, 0, 0, 0},
      {"five fresh ones keep the newest three",
       {"a@50", "b@40", "c@30", "d@20", "e@10"},
       {"e", "d", "c"},
       0,
       2,
       0},
      {"older than the limit are dropped",
       {"a@50000", "b@43201", "c@43200", "d@5"},
       {"d", "c"},
       2,
       0,
       0},
      {"the same second: the later in the stream is newer",
       {"a@5", "b@5", "c@5", "d@5"},
       {"d", "c", "b"},
       0,
       1,
       0},
      {"an update replaces its notification",
       {"a@30/n1", "b@20/n2", "c@10/n1"},
       {"c", "b"},
       0,
       0,
       1},
      {"only old ones", {"a@90000", "b@80000"}, {}, 2, 0, 0},
  };
  const long long now = 1'800'000'000;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    std::vector<MissedPush> messages;
    for (const std::string& text : row.messages) {
      const std::size_t at = text.find('@');
      const std::size_t slash = text.find('/');
      MissedPush message;
      message.id = text.substr(0, at);
      message.time = now - std::stoll(text.substr(at + 1, slash - at - 1));
      message.notification = slash == std::string::npos ? "" : text.substr(slash + 1);
      message.payload = {{"aps", {{"alert", message.id}}}};
      messages.push_back(message);
    }
    const auto choice = chooseMissedPushes(messages, now, 12h, 3);
    std::vector<std::string> shown;
    for (const MissedPush& message : choice.shown) {
      shown.push_back(message.id);
    }
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(choice.tooOld, row.tooOld);
    EXPECT_EQ(choice.beyondLimit, row.beyondLimit);
    EXPECT_EQ(choice.superseded, row.superseded);
  }
}

class PushPositionTest : public ::testing::Test {
 protected:
  TempFolder folder;
  RecordingLog log;
};

TEST_F(PushPositionTest, TheLastIdsOutliveTheProcessOwnerOnlyAndBounded) {
  const auto file = folder.file("push-position");
  {
    PushPosition position(file, log);
    EXPECT_FALSE(position.lastId());
    for (int i = 0; i < 70; ++i) {
      position.record({"m" + std::to_string(i)});
    }
    // Not an id of ntfy's form: not kept.
    position.record({"../etc", std::string(65, 'x')});
  }
  PushPosition again(file, log);
  EXPECT_EQ(again.lastId(), "m69");
  EXPECT_TRUE(again.seen("m69"));
  EXPECT_TRUE(again.seen("m6"));
  EXPECT_FALSE(again.seen("m5")) << "64 ids are kept";
  EXPECT_FALSE(again.seen("../etc"));
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PushPositionTest, AnythingElseInTheFileIsIgnored) {
  const auto file = folder.file("push-position");
  {
    std::ofstream out(file, std::ios::binary);
    out << "good1\n{\"json\":true}\n\n" << std::string(300, 'y') << "\nbad id\ngood2";
  }
  PushPosition position(file, log);
  EXPECT_EQ(position.lastId(), "good2");
  EXPECT_TRUE(position.seen("good1"));
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << std::string(PushPosition::kMaxFileBytes + 1, 'a');
  }
  PushPosition tooLarge(file, log);
  EXPECT_FALSE(tooLarge.lastId());
  EXPECT_TRUE(log.mentions("push: stored stream position too large, ignored"));
}

class RecordingReceiver : public platform::services::PushReceiver {
 public:
  void didReceivePayload(const platform::Payload& payload, const std::string&) override {
    live.push_back(payload["aps"]["alert"]);
  }
  void didWithdrawNotification(const std::string&) override {}
  void didReceiveMissedPayloads(const std::vector<MissedPush>& newestFirst) override {
    std::vector<std::string> batch;
    for (const MissedPush& message : newestFirst) {
      batch.push_back(message.payload["aps"]["alert"]);
    }
    missed.push_back(batch);
  }
  std::vector<std::string> live;
  std::vector<std::vector<std::string>> missed;
};

class PushResumeTest : public BackendFixture {
 protected:
  // One launch of the app's push client, receiving until it goes.
  struct Run {
    Run(PushResumeTest& test, std::chrono::seconds missedMaxAge) {
      auto config = test.pushConfig();
      config.positionFile = test.folder.file("push-position");
      config.missedMaxAge = missedMaxAge;
      client = std::make_unique<PushClient>(config, test.scheduler, test.log);
      client->setApplicationId(kApplicationId, kClientKey);
      client->currentInstallation().addUniqueObject("newsUpdates", "channels");
      client->currentInstallation().saveInBackground();
      client->startReceiving(receiver);
    }
    ~Run() { client->stopReceiving(); }
    RecordingReceiver receiver;
    std::unique_ptr<PushClient> client;
  };

  bool connected(const Run& run) const {
    return backend->subscriberCount("newsUpdates") == 1 && run.client->subscription()->connected();
  }
  std::string publish(const std::string& alert) {
    const nlohmann::json payload = {{"aps", {{"alert", alert}}},
                                    {"url", "https://www.fjordpost.no/" + alert}};
    return backend->publish("newsUpdates", payload.dump())["id"];
  }
};

TEST_F(PushResumeTest, WhatWasPublishedWhileTheAppWasDownArrivesOnceAtTheNextLaunch) {
  // The age limit is two seconds here so that "old" takes a short wait; the
  // app's is twelve hours.
  const std::chrono::seconds maxAge = 2s;
  std::string lastSeen;
  {
    Run first(*this, maxAge);
    ASSERT_TRUE(runUntil([&] { return connected(first); }));
    lastSeen = publish("Før");
    ASSERT_TRUE(runUntil([&] { return first.receiver.live.size() == 1; }));
  }
  ASSERT_TRUE(runUntil([&] { return backend->subscriberCount("newsUpdates") == 0; }));

  // The app is closed: two messages that will be too old, then four fresh.
  publish("Gammel 1");
  publish("Gammel 2");
  g_usleep(3'200'000);
  std::string newest;
  for (const char* alert : {"Ny 1", "Ny 2", "Ny 3", "Ny 4"}) {
    newest = publish(alert);
  }

  std::string lastOfSecond;
  {
    Run second(*this, maxAge);
    ASSERT_TRUE(runUntil([&] {
      return connected(second) && second.client->subscription()->lastMessageId() == newest;
    }));
    // The backlog has come; it goes on once the stream has been quiet a while.
    EXPECT_TRUE(second.receiver.missed.empty());
    scheduler.advance(1s);
    ASSERT_EQ(second.receiver.missed.size(), 1u);
    EXPECT_EQ(second.receiver.missed[0], (std::vector<std::string>{"Ny 4", "Ny 3", "Ny 2"}));
    EXPECT_TRUE(second.receiver.live.empty());
    EXPECT_TRUE(log.mentions("push: 2 missed message(s) older than 2 s dropped"));
    EXPECT_TRUE(log.mentions("push: 1 older missed message(s) beyond the newest 3 dropped"));
    // What comes while the app runs is no missed message.
    lastOfSecond = publish("Direkte");
    ASSERT_TRUE(runUntil([&] { return second.receiver.live.size() == 1; }));
    EXPECT_EQ(second.receiver.live[0], "Direkte");
  }
  const auto streams = backend->log().entriesFor("/ntfy/newsUpdates/json");
  ASSERT_GE(streams.size(), 2u);
  EXPECT_EQ(streams[0].query, "");
  EXPECT_EQ(streams[1].query, "since=" + lastSeen);

  // The launch after that: nothing again.
  {
    Run third(*this, maxAge);
    ASSERT_TRUE(runUntil([&] { return connected(third); }));
    roundTrip(backend->origin());
    scheduler.advance(2s);
    roundTrip(backend->origin());
    EXPECT_TRUE(third.receiver.missed.empty());
    EXPECT_TRUE(third.receiver.live.empty());
  }
  const auto all = backend->log().entriesFor("/ntfy/newsUpdates/json");
  EXPECT_EQ(all.back().query, "since=" + lastOfSecond);
}

TEST_F(PushResumeTest, ABurstArrivesWholeInOrderAndTheNextLaunchResumesAfterItsLast) {
  std::string last;
  {
    Run run(*this, std::chrono::hours(12));
    ASSERT_TRUE(runUntil([&] { return connected(run); }));
    // Published back to back: the stream brings many in one read.
    for (int i = 0; i < 500; ++i) {
      last = publish("Sak " + std::to_string(i));
    }
    ASSERT_TRUE(runUntil([&] { return run.receiver.live.size() == 500; }));
    for (int i = 0; i < 500; ++i) {
      EXPECT_EQ(run.receiver.live[static_cast<std::size_t>(i)], "Sak " + std::to_string(i));
    }
  }
  ASSERT_TRUE(runUntil([&] { return backend->subscriberCount("newsUpdates") == 0; }));
  Run next(*this, std::chrono::hours(12));
  ASSERT_TRUE(runUntil([&] { return connected(next); }));
  EXPECT_EQ(backend->log().entriesFor("/ntfy/newsUpdates/json").back().query, "since=" + last);
}

}  // namespace
}  // namespace services_test
