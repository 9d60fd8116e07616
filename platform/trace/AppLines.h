#pragma once

#include <string>
#include <string_view>

#include "platform/AppEntries.h"
#include "platform/Application.h"

namespace platform::trace {

// The trace's lines of the application as a whole: what it prints and logs,
// its defaults, its answers to the system, the status bar, the notification
// registration, the hand-off and the exit. The Linux shell adds its desktop
// notifications and the receiver's coming and going.

// out "TEXT", log "TEXT"
std::string out(std::string_view text);
std::string log(std::string_view text);
// default "KEY" "VALUE"
std::string registeredDefault(std::string_view key, std::string_view value);

// The delegate's callbacks whose answers the trace shows, as the app's
// entries report them.
using Callback = AppEntries::Answer;
// answer launch|open true|false
std::string answer(Callback callback, bool value);

// statusbar light|default
std::string statusbar(StatusBarStyle style);
// register settings N, register remote, register types N
std::string registerSettings(unsigned types);
std::string registerRemote();
std::string registerTypes(unsigned types);

// external "URL"
std::string external(std::string_view url);
// exit N
std::string exit(int status);

// notification "ID" "TEXT" (the Linux shell's)
std::string notification(std::string_view id, std::string_view text);
// receiver on, receiver off (the Linux shell's)
std::string receiverOn();
std::string receiverOff();

}  // namespace platform::trace
