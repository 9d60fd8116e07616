#pragma once

#include <memory>

#include "platform/gtk/DesktopShell.h"

namespace platform::gtk {

// The app's core and the real service clients, as the composition roots of
// the app and of the test shell hand them to the shell: each built once. In
// demo mode the clients talk to the local backend, started here.
std::unique_ptr<AppComposer> makeServiceComposer();

}  // namespace platform::gtk
