#pragma once

#include <glib.h>

namespace platform::gtk {

// Why a page did not load, as far as the reader needs to know it.
enum class LoadFailure {
  Replaced,    // another load took its place, or it became a download: no failure
  Offline,     // no way to the network
  NoSuchHost,  // the site's name does not resolve
  NoAnswer,    // refused, or no answer in time
  Broken,      // the connection ended before the page came
  Insecure,    // the secure connection could not be trusted
  CannotShow,  // an address or content the app does not show
  Other,
};

// The kind of failure the engine's error stands for.
LoadFailure loadFailureFor(const GError* error);

// The reason in plain words, in the app's language; empty for Replaced.
const char* loadFailureReason(LoadFailure failure);

}  // namespace platform::gtk
