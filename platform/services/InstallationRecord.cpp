#include "platform/services/InstallationRecord.h"

#include <algorithm>
#include <array>

#include "platform/BoundedJson.h"

namespace platform::services {

namespace {

// The record's own fields and the standard ones the app fills in.
constexpr std::array<std::string_view, 9> kReserved = {
    "installationId", "objectId",   "deviceToken", "deviceType",      "appIdentifier",
    "appName",        "appVersion", "timeZone",    "localeIdentifier"};

void putIfKnown(nlohmann::json& body, const char* key, const std::string& value) {
  if (!value.empty()) {
    body[key] = value;
  }
}

// A stored installation is a few hundred bytes; the file is read back as
// outside input all the same.
constexpr std::size_t kStoredRecordMaxBytes = 64 * 1024;

}  // namespace

bool InstallationRecord::isReservedKey(std::string_view key) {
  return std::find(kReserved.begin(), kReserved.end(), key) != kReserved.end();
}

bool InstallationRecord::addUnique(std::string_view key, std::string_view value) {
  if (isReservedKey(key)) {
    return false;
  }
  std::vector<std::string>& values = lists[std::string(key)];
  if (std::find(values.begin(), values.end(), value) != values.end()) {
    return false;
  }
  values.emplace_back(value);
  return true;
}

std::vector<std::string> InstallationRecord::list(std::string_view key) const {
  auto it = lists.find(std::string(key));
  return it == lists.end() ? std::vector<std::string>{} : it->second;
}

nlohmann::json InstallationRecord::wire() const {
  nlohmann::json body = {{"installationId", installationId}, {"deviceType", "linux"}};
  if (deviceToken) {
    body["deviceToken"] = *deviceToken;
  }
  putIfKnown(body, "appIdentifier", facts.appIdentifier);
  putIfKnown(body, "appName", facts.appName);
  putIfKnown(body, "appVersion", facts.appVersion);
  putIfKnown(body, "timeZone", facts.timeZone);
  putIfKnown(body, "localeIdentifier", facts.localeIdentifier);
  for (const auto& [key, values] : lists) {
    if (!values.empty()) {
      body[key] = {{"__op", "AddUnique"}, {"objects", values}};
    }
  }
  return body;
}

nlohmann::json InstallationRecord::stored() const {
  nlohmann::json file = {{"installationId", installationId}};
  if (deviceToken) {
    file["deviceToken"] = *deviceToken;
  }
  for (const auto& [key, values] : lists) {
    file[key] = values;
  }
  if (objectId) {
    file["objectId"] = *objectId;
  }
  return file;
}

std::optional<InstallationRecord> InstallationRecord::fromStored(std::string_view text) {
  BoundedJson read = parseBoundedJson(text, {kStoredRecordMaxBytes, kJsonMaxDepth});
  if (!read) {
    return std::nullopt;
  }
  const nlohmann::json file = std::move(*read.value);
  if (!file.is_object() || !file.contains("installationId") ||
      !file["installationId"].is_string()) {
    return std::nullopt;
  }
  InstallationRecord record;
  record.installationId = file["installationId"].get<std::string>();
  if (file.contains("objectId") && file["objectId"].is_string()) {
    record.objectId = file["objectId"].get<std::string>();
  }
  if (file.contains("deviceToken") && file["deviceToken"].is_string()) {
    record.deviceToken = file["deviceToken"].get<std::string>();
  }
  for (const auto& [key, value] : file.items()) {
    if (isReservedKey(key) || !value.is_array()) {
      continue;
    }
    for (const nlohmann::json& item : value) {
      // addUnique also mends a file that held a value twice.
      if (item.is_string()) {
        record.addUnique(key, item.get<std::string>());
      }
    }
    record.lists.try_emplace(key);
  }
  return record;
}

}  // namespace platform::services
