#pragma once

namespace fjordpost::journey {

// The world every journey starts in, on either platform, until one of its
// lines changes it (`useragent`, `tracking`, `adid`, `wait`): the same
// world, so the same journey gives the same trace on both.
struct JourneyDefaults {
  // The platform's default user agent, which the app builds its own on.
  static constexpr const char* kUserAgent = "Mozilla/5.0 (Journey)";
  // Advertising tracking on, with this identifier.
  static constexpr bool kTracking = true;
  static constexpr const char* kAdvertisingIdentifier = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
  // The wall clock's reading when the journey starts, in seconds since
  // 1970. A whole number far from the limits of a double, so that the same
  // waits add up to the same readings exactly on either platform (an exact
  // edge such as "600 seconds away" stays exact).
  static constexpr double kClockStart = 1'500'000'000.0;
};

}  // namespace fjordpost::journey
