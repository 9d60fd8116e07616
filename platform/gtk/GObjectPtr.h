#pragma once

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

using glib::GObjectPtr;

}  // namespace platform::gtk
