#pragma once

#include <cstdint>

namespace platform {

// The platform's numbering. Other values can arrive; the policies treat any
// value above FormResubmitted like Other.
enum class NavigationType : int {
  LinkClicked = 0,
  FormSubmitted = 1,
  BackForward = 2,
  Reload = 3,
  FormResubmitted = 4,
  Other = 5,
};

// Which frame a navigation is for, as far as the platform can tell. An
// engine may name the frame only for some navigations; a request for a new
// window opens a top-level page of its own.
enum class NavigationFrame {
  Main,
  Sub,
  Unreported,
};

// What the web view knows about a navigation it asks its delegate about,
// carried with the request.
struct NavigationAction {
  NavigationType type = NavigationType::Other;
  // The engine's user-gesture flag: the navigation came from the reader's
  // input, not from a page's script of its own.
  bool userGesture = false;
  NavigationFrame frame = NavigationFrame::Unreported;
  // A server's redirect of an earlier navigation. The type is then Other,
  // whatever the engine kept of the navigation that led to it.
  bool redirect = false;
  // The page asked for a new window (a link with a target, window.open).
  bool newWindow = false;
  // The reader's latest press on the view before the navigation, numbered
  // by the platform across all its views (each press a higher number); 0
  // when the reader has not pressed on it. A press is good for one hand-off
  // of an address to the system (HandOffGate).
  std::uint64_t press = 0;
};

}  // namespace platform
