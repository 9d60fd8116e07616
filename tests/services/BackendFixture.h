#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoopDriver.h"
#include "ManualClock.h"
#include "ManualScheduler.h"
#include "RecordingLog.h"
#include "TempFolder.h"
#include "platform/services/PushClient.h"
#include "platform/services/backend/LocalBackend.h"

namespace services_test {

inline constexpr const char* kApplicationId = "TestApplicationId00000000000000000000001";
inline constexpr const char* kClientKey = "SecretClientKeyForTheTests0000000000000X";
inline constexpr const char* kStreamToken = "tk_streamtokenforthetests0000000";

// A local backend on a free loopback port, served by the default main
// context, plus what the clients need beside it.
class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::services::BackendOptions options;
    options.applicationId = kApplicationId;
    options.clientKey = kClientKey;
    options.streamToken = kStreamToken;
    auto started = platform::services::LocalBackend::start(options);
    ASSERT_TRUE(started) << started.error();
    backend = std::move(started).value();
  }

  // The lines of every batch the collector accepted, in order.
  std::vector<std::string> acceptedHits() const {
    std::vector<std::string> hits;
    for (const auto& entry : backend->log().entriesFor("/batch")) {
      if (entry.status != 200) {
        continue;
      }
      std::size_t start = 0;
      while (start <= entry.body.size()) {
        const std::size_t end = std::min(entry.body.find('\n', start), entry.body.size());
        hits.push_back(entry.body.substr(start, end - start));
        start = end + 1;
      }
    }
    return hits;
  }

  std::size_t requestsTo(const std::string& path, unsigned status) const {
    std::size_t count = 0;
    for (const auto& entry : backend->log().entriesFor(path)) {
      count += entry.status == status ? 1 : 0;
    }
    return count;
  }

  // The push client's settings against this backend.
  platform::services::PushConfig pushConfig() const {
    platform::services::PushConfig config;
    config.installationsUrl = backend->installationsUrl();
    config.streamUrl = backend->streamUrl();
    config.streamToken = kStreamToken;
    config.installationFile = folder.file("push-installation.json");
    return config;
  }

  std::unique_ptr<platform::services::LocalBackend> backend;
  ManualScheduler scheduler;
  RecordingLog log;
  ManualClock clock;
  TempFolder folder;
};

}  // namespace services_test
