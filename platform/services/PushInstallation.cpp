#include "platform/services/PushInstallation.h"

#include "platform/services/LocalFiles.h"
#include "platform/services/Randomness.h"

namespace platform::services {

namespace {

std::string dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PushInstallation::PushInstallation(std::filesystem::path file, Scheduler& scheduler,
                                   ServiceLog& log)
    : file_(std::move(file)),
      scheduler_(scheduler),
      log_(log),
      backoff_(std::chrono::seconds(2), std::chrono::minutes(5)) {
  load();
}

PushInstallation::~PushInstallation() {
  if (retry_) {
    scheduler_.cancel(*retry_);
  }
}

void PushInstallation::load() {
  if (auto text = readSmallFile(file_)) {
    if (auto stored = InstallationRecord::fromStored(*text)) {
      record_ = std::move(*stored);
      return;
    }
    log_.write("push: stored installation unreadable, starting a new one");
  }
  record_ = InstallationRecord{};
  record_.installationId = randomUuid();
  persist();
}

void PushInstallation::persist() {
  // The file holds the device token: owner only.
  if (!writeFileAtomically(file_, dump(record_.stored()) + "\n", FileAccess::OwnerOnly)) {
    log_.write("push: warning: could not store the installation; this run keeps it in memory");
  }
}

void PushInstallation::setEndpoint(std::string installationsUrl,
                                   std::vector<std::pair<std::string, std::string>> headers) {
  url_ = std::move(installationsUrl);
  headers_ = std::move(headers);
  if (pending_ && !request_ && !retry_) {
    startSave();
  }
}

void PushInstallation::addUniqueObject(std::string_view value, std::string_view key) {
  if (InstallationRecord::isReservedKey(key)) {
    log_.write("push: refused a list under a reserved key");
    return;
  }
  if (record_.addUnique(key, value) && key == "channels" && observer_) {
    observer_->installationChannelsChanged();
  }
}

void PushInstallation::setDeviceTokenFromData(std::span<const std::uint8_t> token) {
  record_.deviceToken = toHex(token);
}

void PushInstallation::saveInBackground() {
  persist();
  pending_ = true;
  if (!request_ && !retry_ && !url_.empty()) {
    startSave();
  }
}

void PushInstallation::startSave() {
  pending_ = false;
  const bool create = !record_.objectId;
  HttpRequest request;
  request.method = create ? "POST" : "PUT";
  request.url = create ? url_ : url_ + "/" + *record_.objectId;
  request.headers = headers_;
  request.contentType = "application/json";
  request.body = dump(record_.wire());
  request_ = http_.send(
      request, [this, create](const HttpResponse& response) { saveAnswered(response, create); });
}

void PushInstallation::saveAnswered(const HttpResponse& response, bool created) {
  request_.reset();
  if (response.succeeded()) {
    backoff_.reset();
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (created && answer.is_object() && answer.contains("objectId") &&
        answer["objectId"].is_string()) {
      record_.objectId = answer["objectId"].get<std::string>();
      persist();
      log_.write("push: installation created as " + *record_.objectId);
    } else if (created) {
      // The server merged it into the installation it keeps under our
      // installationId and did not say which that is: later saves create
      // again, which the server merges the same way.
      log_.write("push: installation stored with the server's existing record");
    } else {
      log_.write("push: installation " + record_.objectId.value_or("") + " updated");
    }
    if (pending_) {
      startSave();
    }
    return;
  }
  if (!created && response.status == 404) {
    // The backend no longer knows it: create it afresh.
    log_.write("push: installation unknown to the backend, creating it again");
    record_.objectId.reset();
    persist();
    startSave();
    return;
  }
  if (response.retryable()) {
    pending_ = true;
    const auto delay = backoff_.next();
    log_.write("push: saving the installation failed (" +
               (response.status ? "status " + std::to_string(response.status) : response.error) +
               "), retry in " + std::to_string(delay.count()) + " ms");
    retry_ = scheduler_.runAfter(delay, [this] {
      retry_.reset();
      startSave();
    });
    return;
  }
  log_.write("push: the backend refused the installation (status " +
             std::to_string(response.status) + ")");
  if (pending_) {
    startSave();
  }
}

}  // namespace platform::services
