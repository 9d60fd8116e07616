#pragma once

#include "platform/trace/TraceFormat.h"

namespace platform::sim {

using trace::number;
using trace::quote;

}  // namespace platform::sim
