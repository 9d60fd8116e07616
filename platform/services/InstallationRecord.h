#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/InstallationFacts.h"

namespace platform::services {

// The push installation's data, as kept on disk and sent to the backend.
struct InstallationRecord {
  // Made on this device once; lets the backend recognise a repeated create.
  std::string installationId;
  // The backend's identifier, known after the first successful create.
  std::optional<std::string> objectId;
  // Hexadecimal. A secret: it goes to the file and the backend only.
  std::optional<std::string> deviceToken;
  // Lists by key, "channels" among them.
  std::map<std::string, std::vector<std::string>> lists;
  // Sent with every save, never stored: they are the running app's.
  InstallationFacts facts;

  // False when the list already holds the value or the key is one of the
  // record's own fields.
  bool addUnique(std::string_view key, std::string_view value);
  std::vector<std::string> list(std::string_view key) const;

  // The file's form: everything, the backend's identifier included.
  nlohmann::json stored() const;
  // The body of a create or update, in Parse Server's REST form. Lists go as
  // {"__op":"AddUnique","objects":[...]}: the server adds what it lacks and
  // keeps what others (the newsroom) added, where a whole array would
  // replace theirs.
  nlohmann::json wire() const;
  // Nothing when the text is not a stored record.
  static std::optional<InstallationRecord> fromStored(std::string_view text);

  static bool isReservedKey(std::string_view key);
};

}  // namespace platform::services
