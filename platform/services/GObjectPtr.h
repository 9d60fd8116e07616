#pragma once

#include "platform/glib/GObjectPtr.h"

namespace platform::services {

using glib::GObjectPtr;

}  // namespace platform::services
