#include "platform/services/InstallationFacts.h"

#include <glib.h>

namespace platform::services {

namespace {

bool allLetters(std::string_view text) {
  for (char c : text) {
    if (!g_ascii_isalpha(c)) {
      return false;
    }
  }
  return true;
}

std::string systemTimeZone() {
  g_autoptr(GTimeZone) zone = g_time_zone_new_local();
  const std::string name = g_time_zone_get_identifier(zone);
  // GLib answers "Local" when it only has /etc/localtime without a zone name
  // behind it, or a TZ rule such as "CET-1CEST": neither is an IANA name.
  if (name.find('/') == std::string::npos && name != "UTC") {
    return {};
  }
  return name;
}

}  // namespace

std::string InstallationFacts::localeIdentifierFor(std::string_view posixLocale) {
  const std::size_t end = posixLocale.find_first_of(".@");
  std::string_view name = posixLocale.substr(0, end);
  const std::size_t underscore = name.find('_');
  const std::string_view language = name.substr(0, underscore);
  if (language.size() < 2 || language.size() > 3 || !allLetters(language)) {
    return {};
  }
  std::string tag(language);
  if (underscore != std::string_view::npos) {
    const std::string_view region = name.substr(underscore + 1);
    if (region.size() != 2 || !allLetters(region)) {
      return {};
    }
    tag += "-" + std::string(region);
  }
  for (std::size_t i = 0; i < tag.size(); ++i) {
    tag[i] = i < language.size() ? g_ascii_tolower(tag[i]) : g_ascii_toupper(tag[i]);
  }
  return tag;
}

InstallationFacts InstallationFacts::fromSystem(std::string appIdentifier, std::string appName,
                                                std::string appVersion) {
  InstallationFacts facts{
      std::move(appIdentifier), std::move(appName), std::move(appVersion), {}, {}};
  facts.timeZone = systemTimeZone();
  // The reader's preferred language first, as the system orders them.
  const gchar* const* names = g_get_language_names();
  for (; names && *names; ++names) {
    facts.localeIdentifier = localeIdentifierFor(*names);
    if (!facts.localeIdentifier.empty()) {
      break;
    }
  }
  return facts;
}

}  // namespace platform::services
