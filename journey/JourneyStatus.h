#pragma once

namespace fjordpost::journey {

// The exit statuses of a journey, on either platform.
enum class JourneyStatus : int {
  Passed = 0,
  ChecksFailed = 1,  // after the whole journey has run
  Unreadable = 2,    // a line the player cannot read or carry out now
  AppFailed = 3,     // the app threw instead of answering
};

}  // namespace fjordpost::journey
