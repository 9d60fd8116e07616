/*
 * Turns a push payload from a file or text into a JSON object or a one-line failure, and rewrites
 * a command line to carry the payload itself. File contents go through the same text parser.
 */
#include "platform/gtk/desktop/PushFile.h"

#include "platform/BoundedJson.h"
#include "platform/LocalFile.h"

namespace platform::gtk {

Result<Payload> pushPayloadFromText(std::string_view text) {
  BoundedJson parsed = parseBoundedJson(text, kPushPayloadLimits);
  if (!parsed) {
    const std::string_view why = describeRefusal(*parsed.refusal);
    // "not JSON" needs a verb to read "push payload is not JSON"; other reasons follow the prefix
    // unchanged.
    return Failure{"push payload " + std::string(why == "not JSON" ? "is not JSON" : why)};
  }
  if (!parsed.value->is_object()) {
    return Failure{"push payload is not a JSON object"};
  }
  return std::move(*parsed.value);
}

Result<Payload> readPushFile(const std::filesystem::path& file) {
  const FileRead read = readRegularFile(file, kPushPayloadMaxBytes);
  if (!read.contents) {
    return Failure{file.string() + ": " + describeFileRefusal(read, kPushPayloadMaxBytes)};
  }
  return pushPayloadFromText(*read.contents);
}

std::vector<std::string> withPushPayload(const std::vector<std::string>& arguments,
                                         const std::string& text) {
  std::vector<std::string> handed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--push") {
      // If --push comes last, this steps past the end and the loop stops.
      ++i;  // and its file
      continue;
    }
    // "--push-payload" does not match this prefix, so one already present is kept.
    if (arguments[i].rfind("--push=", 0) == 0) {
      continue;
    }
    handed.push_back(arguments[i]);
  }
  handed.push_back("--push-payload");
  handed.push_back(text);
  return handed;
}

}  // namespace platform::gtk
