#include "platform/services/PushClient.h"

#include "platform/services/PushHeaders.h"

namespace platform::services {

PushClient::PushClient(PushConfig config, Scheduler& scheduler, ServiceLog& log)
    : config_(std::move(config)),
      scheduler_(scheduler),
      log_(log),
      installation_(config_.installationFile, scheduler, log) {
  installation_.setObserver(this);
  installation_.setFacts(config_.facts);
}

PushClient::~PushClient() {
  installation_.setObserver(nullptr);
  subscription_.reset();
}

std::vector<std::pair<std::string, std::string>> PushClient::credentials() const {
  return {{std::string(kApplicationIdHeader), applicationId_},
          {std::string(kClientKeyHeader), clientKey_}};
}

std::vector<std::pair<std::string, std::string>> PushClient::streamHeaders() const {
  if (config_.streamToken.empty()) {
    return {};
  }
  return {{std::string(kAuthorizationHeader), "Bearer " + config_.streamToken}};
}

void PushClient::setApplicationId(std::string_view applicationId, std::string_view clientKey) {
  applicationId_ = applicationId;
  clientKey_ = clientKey;
  if (!config_.installationsUrl.empty()) {
    installation_.setEndpoint(config_.installationsUrl + "/installations", credentials());
  }
  resubscribe();
}

void PushClient::startReceiving(PushReceiver& receiver) {
  subscription_ = std::make_unique<PushSubscription>(receiver, scheduler_, log_);
  if (!config_.positionFile.empty()) {
    if (!position_) {
      position_ = std::make_unique<PushPosition>(config_.positionFile, log_);
    }
    subscription_->resumeFrom(*position_, config_.missedMaxAge);
  }
  resubscribe();
}

void PushClient::stopReceiving() { subscription_.reset(); }

void PushClient::installationChannelsChanged() { resubscribe(); }

void PushClient::resubscribe() {
  if (!subscription_ || applicationId_.empty() || config_.streamUrl.empty()) {
    return;
  }
  subscription_->subscribe(config_.streamUrl, streamHeaders(),
                           installation_.record().list("channels"));
}

}  // namespace platform::services
