#pragma once

#include <string>
#include <string_view>

namespace platform::services {

// What every hit of one installation and property carries.
struct HitIdentity {
  std::string trackingId;  // tid: the "UA-" property
  std::string clientId;    // cid: the installation's random UUID
  std::string appName;     // an
  std::string appVersion;  // av; left out when empty
};

enum class ExceptionKind {
  NonFatal,
  Fatal,
};

// Payloads of the web-analytics measurement protocol (version 1), one hit
// each, form-encoded, without the queue time, which is added when the batch
// leaves (see MeasurementBatchEncoder).
std::string screenViewHit(const HitIdentity& identity, std::string_view screenName);
// The description is cut to the protocol's 150 bytes.
std::string exceptionHit(const HitIdentity& identity, std::string_view description,
                         ExceptionKind kind);

}  // namespace platform::services
