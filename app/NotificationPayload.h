#pragma once

#include <optional>
#include <string>

#include "app/ArticleAddress.h"
#include "platform/Payload.h"

namespace fjordpost {

// What the routing reads from a push notification's payload. The payload
// comes from outside the app, so every key may be missing or of another type
// than expected; reading never fails.
struct NotificationPayload {
  // The text of "alert" inside the "aps" dictionary; for an alert that is a
  // dictionary, its "body" text. Absent when "aps" is missing or not a
  // dictionary, or the alert is missing or of any other form.
  std::optional<std::string> message;
  // The top-level "url" text as a browser writes it
  // (platform::writtenAddressText: a host with æ, ø or å in its ASCII form,
  // other letters outside ASCII and spaces as percent-escapes); absent when
  // missing or not text.
  std::optional<std::string> url;
  // HostWithoutAsciiForm when the url's host has no ASCII form (the url is
  // then only escaped); absent otherwise. The other refusals are
  // articleAddressRefusal's of the url.
  std::optional<ArticleAddressRefusal> urlRefusal;

  static NotificationPayload read(const platform::Payload& payload);

  bool operator==(const NotificationPayload&) const = default;
};

// The payload's textual description, for the diagnostic line: its JSON form
// on one line, cut after 1000 bytes with a note of how many were left out.
// Text that is not valid UTF-8 is shown with replacement characters rather
// than failing; a payload nested deeper than the app ever parses is not shown.
std::string describePayload(const platform::Payload& payload);

}  // namespace fjordpost
