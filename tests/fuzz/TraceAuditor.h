#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace fjordpost::fuzz {

// Watches the simulated platform's trace, line by line, for what the app
// must never do with input from outside, and stops the process with the
// offending line when it does:
// - an article screen is asked to load an address that is not http(s):
//   every article address comes from outside (a page's link, a push, a deep
//   link), and the screen sends it with the app's request header;
// - an address a web view shows in place (http, https, about, data, blob),
//   or text that is no address with a scheme, is handed to the system's
//   handler: the web stays in the app.
class TraceAuditor {
 public:
  void see(std::string_view line);

  // The quoted text that starts at `from`, its escapes undone; nothing when
  // the line holds no quoted text there.
  static std::optional<std::string> quotedText(std::string_view line, std::size_t from);

 private:
  [[noreturn]] static void fail(std::string_view why, std::string_view line);

  std::set<int> articleScreens_;
};

// Stops the process with the reason: the fuzzer then keeps the input.
[[noreturn]] void fuzzFailure(std::string_view why);

}  // namespace fjordpost::fuzz
