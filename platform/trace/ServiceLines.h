#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudienceMeter.h"

namespace platform::trace {

// The trace's lines of the outside services as the app uses them: the push
// backend and its installation, web analytics and audience measurement.

// push-backend configure
std::string pushBackendConfigure();
// installation KEY "V1" ... : the whole list under the key after an add
std::string installationList(std::string_view key, const std::vector<std::string>& values);
// installation token "HEX", with the token's bytes as lower-case hex
std::string installationToken(std::string_view hex);
std::string tokenHex(std::span<const std::uint8_t> token);
// installation save
std::string installationSave();

// analytics exceptions on|off, analytics interval N, analytics tracker "ID"
std::string analyticsExceptions(bool track);
std::string analyticsInterval(double seconds);
std::string analyticsTracker(std::string_view trackingId);
// screenview N "NAME"
std::string screenview(int screen, std::string_view name);

// audience create "SITE" "PATH"
std::string audienceCreate(std::string_view site, std::string_view applicationPath);
// audience WORD: a committed event by its word (audienceEventWord)
std::string audience(std::string_view eventWord);
// audience record "KEY" "VALUE" ...: a record that is not one event, whole
std::string audienceRecord(const EventRecord& record);

}  // namespace platform::trace
