#include "tests/fuzz/TraceAuditor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/Url.h"

namespace fjordpost::fuzz {
namespace {

// The screen number after a line's first word: "load 3 page ..." gives 3.
std::optional<int> screenNumber(std::string_view line, std::size_t from) {
  int number = 0;
  const char* begin = line.data() + from;
  const char* end = line.data() + line.size();
  auto [rest, error] = std::from_chars(begin, end, number);
  if (error != std::errc() || rest == begin) {
    return std::nullopt;
  }
  return number;
}

std::string lowerScheme(const platform::Url& url) {
  std::string scheme = url.scheme().value_or("");
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

bool startsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

}  // namespace

void fuzzFailure(std::string_view why) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(why.size()), why.data());
  std::abort();
}

void TraceAuditor::fail(std::string_view why, std::string_view line) {
  fuzzFailure(std::string(why) + ": " + std::string(line));
}

std::optional<std::string> TraceAuditor::quotedText(std::string_view line, std::size_t from) {
  if (from >= line.size() || line[from] != '"') {
    return std::nullopt;
  }
  std::string text;
  for (std::size_t i = from + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      return text;
    }
    if (c == '\\' && i + 1 < line.size()) {
      const char escaped = line[++i];
      text += escaped == 'n' ? '\n' : escaped;
      continue;
    }
    text += c;
  }
  return std::nullopt;
}

void TraceAuditor::see(std::string_view line) {
  if (startsWith(line, "screen ")) {
    if (line.size() > 8 && line.substr(line.size() - 8) == " article") {
      if (auto number = screenNumber(line, 7)) {
        articleScreens_.insert(*number);
      }
    }
    return;
  }
  if (startsWith(line, "load ")) {
    auto number = screenNumber(line, 5);
    if (!number || !articleScreens_.contains(*number)) {
      return;
    }
    const std::size_t quoteAt = line.find('"');
    if (quoteAt == std::string_view::npos ||
        line.substr(0, quoteAt).find(" page ") == std::string_view::npos) {
      return;
    }
    auto address = quotedText(line, quoteAt);
    auto url = address ? platform::Url::fromString(*address) : std::nullopt;
    if (!url || !url->isHttpOrHttps()) {
      fail("an article screen loads an address that is not http(s)", line);
    }
    return;
  }
  if (startsWith(line, "external ")) {
    auto address = quotedText(line, 9);
    auto url = address ? platform::Url::fromString(*address) : std::nullopt;
    if (!url || !url->scheme()) {
      fail("the system's handler is given something that is no address", line);
    }
    // Web pages, and the hostless pages a web view shows for itself, stay in
    // the app.
    const std::string scheme = lowerScheme(*url);
    for (const char* inApp : {"http", "https", "about", "data", "blob"}) {
      if (scheme == inApp) {
        fail("an address the app shows itself is handed to the system's handler", line);
      }
    }
  }
}

}  // namespace fjordpost::fuzz
