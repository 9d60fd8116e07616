/*
 * Builds the application-wide trace lines as plain strings; nothing is written here, so the caller
 * passes the result on. Free text goes through quote, while numbers and fixed words stand bare,
 * and each line's first word matches one in LineForm's table.
 */
#include "platform/trace/AppLines.h"

#include "platform/trace/TraceFormat.h"

namespace platform::trace {

std::string out(std::string_view text) { return "out " + quote(text); }

std::string log(std::string_view text) { return "log " + quote(text); }

std::string registeredDefault(std::string_view key, std::string_view value) {
  return "default " + quote(key) + " " + quote(value);
}

// Every callback other than Launch reads as "open", so a new enumerator would need its own branch
// here. For example, Launch with true gives "answer launch true".
std::string answer(Callback callback, bool value) {
  return std::string("answer ") + (callback == Callback::Launch ? "launch" : "open") +
         (value ? " true" : " false");
}

std::string statusbar(StatusBarStyle style) {
  return style == StatusBarStyle::LightContent ? "statusbar light" : "statusbar default";
}

std::string registerSettings(unsigned types) {
  return "register settings " + std::to_string(types);
}

std::string registerRemote() { return "register remote"; }

std::string registerTypes(unsigned types) { return "register types " + std::to_string(types); }

std::string external(std::string_view url) { return "external " + quote(url); }

std::string exit(int status) { return "exit " + std::to_string(status); }

std::string notification(std::string_view id, std::string_view text) {
  return "notification " + quote(id) + " " + quote(text);
}

std::string receiverOn() { return "receiver on"; }

std::string receiverOff() { return "receiver off"; }

}  // namespace platform::trace
