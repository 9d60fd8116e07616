#include "platform/services/PushRegistration.h"

#include <algorithm>

#include "platform/services/LocalFiles.h"
#include "platform/services/Randomness.h"

namespace platform::services {

namespace {

constexpr std::size_t kTokenBytes = 32;

}  // namespace

PushRegistration::PushRegistration(std::string installationsUrl, std::filesystem::path tokenFile,
                                   ServiceLog& log)
    : installationsUrl_(std::move(installationsUrl)),
      tokenFile_(std::move(tokenFile)),
      log_(log),
      http_(std::chrono::seconds(15)) {}

std::vector<std::uint8_t> PushRegistration::deviceToken() {
  if (token_) {
    return *token_;
  }
  if (auto text = readSmallFile(tokenFile_)) {
    std::string hex = *text;
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == ' ')) {
      hex.pop_back();
    }
    if (auto bytes = fromHex(hex); bytes && bytes->size() == kTokenBytes) {
      token_ = *bytes;
      return *bytes;
    }
    log_.write("push: stored device token unreadable, making a new one");
  }
  std::vector<std::uint8_t> token = randomBytes(kTokenBytes);
  token_ = token;
  if (!writeFileAtomically(tokenFile_, toHex(token) + "\n", FileAccess::OwnerOnly)) {
    log_.write("push: warning: could not store the device token; this run keeps the one it made");
  }
  return token;
}

void PushRegistration::registerForRemoteNotifications(PushRegistrationDelegate& delegate) {
  HttpRequest probe;
  // An empty address fails like an unreachable server, later, on the loop.
  probe.url = installationsUrl_.empty() ? std::string() : installationsUrl_ + "/health";
  auto id = std::make_shared<HttpClient::RequestId>(0);
  *id = http_.send(probe, [this, &delegate, id](const HttpResponse& response) {
    requests_.erase(std::remove(requests_.begin(), requests_.end(), *id), requests_.end());
    if (!response.succeeded()) {
      const std::string reason =
          installationsUrl_.empty() ? std::string("no installations server is configured")
          : response.status
              ? "installations server answered status " + std::to_string(response.status)
              : "installations server unreachable: " + response.error;
      log_.write("push: registration failed (" + reason + ")");
      delegate.didFailToRegister(reason);
      return;
    }
    const std::vector<std::uint8_t> token = deviceToken();
    log_.write("push: registered");
    delegate.didRegisterWithDeviceToken(token);
  });
  requests_.push_back(*id);
}

void PushRegistration::cancel() {
  for (HttpClient::RequestId id : requests_) {
    http_.cancel(id);
  }
  requests_.clear();
}

}  // namespace platform::services
