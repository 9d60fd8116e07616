#include "screens/AdvertisingIdentifier.h"

#include <array>
#include <cctype>

namespace fjordpost {
namespace {

constexpr std::string_view storageKey = "fpApp";

}  // namespace

std::optional<std::string> adidFromIdentifier(std::string_view identifier) {
  static constexpr std::array<std::size_t, 5> groupLengths = {8, 4, 4, 4, 12};
  std::string adid;
  std::size_t position = 0;
  for (std::size_t group = 0; group < groupLengths.size(); ++group) {
    if (group > 0) {
      if (position >= identifier.size() || identifier[position] != '-') {
        return std::nullopt;
      }
      ++position;
    }
    for (std::size_t i = 0; i < groupLengths[group]; ++i, ++position) {
      if (position >= identifier.size() ||
          std::isxdigit(static_cast<unsigned char>(identifier[position])) == 0) {
        return std::nullopt;
      }
      adid.push_back(identifier[position]);
    }
  }
  if (position != identifier.size()) {
    return std::nullopt;
  }
  return adid;
}

std::string localStorageSetItemScript(std::string_view adid) {
  std::string script = "window.localStorage.setItem(\"";
  script += storageKey;
  script += "\", \"";
  script += adid;
  script += "\");";
  return script;
}

std::string localStorageRemoveItemScript() {
  std::string script = "window.localStorage.removeItem(\"";
  script += storageKey;
  script += "\");";
  return script;
}

}  // namespace fjordpost
