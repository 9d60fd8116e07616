#include "platform/services/backend/InstallationStore.h"

#include <glib.h>
#include <libsoup/soup.h>

#include <algorithm>

namespace platform::services {
namespace {

// Parse Server's answers carry times in this form.
std::string isoNow() {
  g_autoptr(GDateTime) now = g_date_time_new_now_utc();
  g_autofree gchar* text = g_date_time_format(now, "%Y-%m-%dT%H:%M:%S.%fZ");
  // %f gives microseconds; Parse gives milliseconds.
  std::string result(text);
  const std::size_t dot = result.find('.');
  if (dot != std::string::npos && result.size() > dot + 4) {
    result = result.substr(0, dot + 4) + "Z";
  }
  return result;
}

// Applies a Parse Server request body to a stored object: plain values are
// set; {"__op":"AddUnique","objects":[...]} adds to an array what it lacks,
// {"__op":"Remove"} takes values out, {"__op":"Delete"} drops the field.
// Anything else is refused (false) without changing the object.
bool applyFields(nlohmann::json& object, const nlohmann::json& body) {
  nlohmann::json result = object;
  for (const auto& [key, value] : body.items()) {
    if (!value.is_object() || !value.contains("__op")) {
      result[key] = value;
      continue;
    }
    const nlohmann::json& op = value["__op"];
    if (op == "Delete") {
      result.erase(key);
      continue;
    }
    if ((op != "AddUnique" && op != "Remove") || !value.contains("objects") ||
        !value["objects"].is_array()) {
      return false;
    }
    nlohmann::json list =
        result.contains(key) && result[key].is_array() ? result[key] : nlohmann::json::array();
    for (const nlohmann::json& item : value["objects"]) {
      const auto found = std::find(list.begin(), list.end(), item);
      if (op == "AddUnique" && found == list.end()) {
        list.push_back(item);
      } else if (op == "Remove" && found != list.end()) {
        list.erase(found);
      }
    }
    result[key] = list;
  }
  object = std::move(result);
  return true;
}

const nlohmann::json& invalidJson() {
  static const nlohmann::json invalid = {{"code", 107}, {"error", "invalid JSON"}};
  return invalid;
}

}  // namespace

InstallationStore::Reply InstallationStore::request(const std::string& method,
                                                    const std::string& id,
                                                    const nlohmann::json& body) {
  if (id.empty() && method == "POST") {
    return create(body);
  }
  auto it = installations_.find(id);
  if (id.empty() || it == installations_.end()) {
    return {SOUP_STATUS_NOT_FOUND, {{"code", 101}, {"error", "Object not found."}}};
  }
  if (method == "GET") {
    return {SOUP_STATUS_OK, it->second};
  }
  if (method == "PUT") {
    if (!body.is_object() || !applyFields(it->second, body)) {
      return {SOUP_STATUS_BAD_REQUEST, invalidJson()};
    }
    it->second["objectId"] = id;
    return {SOUP_STATUS_OK, {{"updatedAt", isoNow()}}};
  }
  if (method == "DELETE") {
    installations_.erase(it);
    return {SOUP_STATUS_OK, nlohmann::json::object()};
  }
  return {SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr};
}

InstallationStore::Reply InstallationStore::create(const nlohmann::json& body) {
  if (!body.is_object()) {
    return {SOUP_STATUS_BAD_REQUEST, invalidJson()};
  }
  // A create for an installationId the server knows updates that
  // installation and, like Parse Server, answers without its objectId.
  const auto installationId = body.value("installationId", std::string());
  for (auto& [objectId, stored] : installations_) {
    if (!installationId.empty() && stored.value("installationId", "") == installationId) {
      if (!applyFields(stored, body)) {
        return {SOUP_STATUS_BAD_REQUEST, invalidJson()};
      }
      return {SOUP_STATUS_OK, {{"updatedAt", isoNow()}}};
    }
  }
  g_autofree gchar* made = g_strdup_printf("inst%06llu", static_cast<unsigned long long>(next_++));
  const std::string objectId = made;
  nlohmann::json stored = nlohmann::json::object();
  if (!applyFields(stored, body)) {
    return {SOUP_STATUS_BAD_REQUEST, invalidJson()};
  }
  stored["objectId"] = objectId;
  installations_[objectId] = stored;
  return {SOUP_STATUS_CREATED, {{"objectId", objectId}, {"createdAt", isoNow()}}};
}

std::vector<nlohmann::json> InstallationStore::all() const {
  std::vector<nlohmann::json> all;
  for (const auto& [id, installation] : installations_) {
    all.push_back(installation);
  }
  return all;
}

std::string InstallationStore::redacted(const nlohmann::json& installation) {
  nlohmann::json copy = installation;
  if (copy.is_object() && copy.contains("deviceToken")) {
    copy["deviceToken"] = "(redacted)";
  }
  return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform::services
