#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AudienceMeter.h"
#include "platform/UrlRequest.h"
#include "platform/WebView.h"

namespace platform::trace {

// The pieces the trace's lines are made of, which the journey runner, the
// Linux shell's trace file and their readers share: texts in
// double quotes with \" and \\ escapes (and \n, so that a line stays one
// line), numbers as the shortest text that reads back to the same value.
// The lines themselves are made in AppLines, ServiceLines, ScreenLines and
// WebViewLines, and nowhere else; LineForm names their forms for readers.
std::string quote(std::string_view text);
std::string number(double value);
// The word a navigation type goes by ("link", "backforward", ...); a value
// the platform has no name for goes by its number.
std::string navigationTypeWord(NavigationType type);
// Every audience event, and the word each goes by ("started", ...), in the
// trace and as the audience meter's event constant. A value without a name
// has no word.
inline constexpr std::array<AudienceEvent, 4> kAudienceEvents = {
    AudienceEvent::Started, AudienceEvent::Foreground, AudienceEvent::Background,
    AudienceEvent::Closed};
std::optional<std::string_view> audienceEventWord(AudienceEvent event);
std::optional<AudienceEvent> audienceEventNamed(std::string_view word);
// The end of a load line: the quoted address, and " app-header" when the
// request carries the app's header (platform::kAppHeaderField) as "true".
std::string loadedRequest(const UrlRequest& request);

}  // namespace platform::trace
