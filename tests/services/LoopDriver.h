#pragma once

#include <glib.h>

#include <functional>
#include <string>

namespace services_test {

// Runs the thread's default main context until a condition holds. A guard
// stops the wait when the condition never comes (a hang is reported as a
// failed condition, not waited out); nothing is asserted about time.
bool runUntil(const std::function<bool()>& done, unsigned guardSeconds = 10);

// Runs the main context until every exchange the backend can see has been
// answered: a request to the backend's own log goes last in line.
void roundTrip(const std::string& origin);

}  // namespace services_test
