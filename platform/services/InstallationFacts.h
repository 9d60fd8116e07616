#pragma once

#include <string>
#include <string_view>

namespace platform::services {

// What an installation tells the push server about the app and the system,
// in the standard installation fields, so that the newsroom can target by
// version, time zone or language. Empty fields are left out.
struct InstallationFacts {
  // The desktop application id.
  std::string appIdentifier;
  std::string appName;
  // The build's version.
  std::string appVersion;
  // An IANA zone name, such as "Europe/Oslo".
  std::string timeZone;
  // A language tag, such as "nb-NO".
  std::string localeIdentifier;

  // The app's own facts and the running system's time zone and locale.
  static InstallationFacts fromSystem(std::string appIdentifier, std::string appName,
                                      std::string appVersion);
  // "nb_NO.UTF-8" -> "nb-NO", "nn_NO@euro" -> "nn-NO", "de" -> "de";
  // "C", "POSIX" and anything that is not a locale name -> "".
  static std::string localeIdentifierFor(std::string_view posixLocale);
};

}  // namespace platform::services
