#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AlertPresenter.h"
#include "platform/Geometry.h"

namespace platform::trace {

// The trace's lines of the screens and what is on them: each screen's
// coming and going, its header's items, menu, spinner, scrolling, refresh,
// toolbar, share sheet, and the alerts over the window. N is the screen's
// number.

enum class ScreenKind { Home, Article };
// screen N home|article
std::string screen(int screen, ScreenKind kind);
// push N, pop N
std::string push(int screen);
std::string pop(int screen);

// What an item of the header shows, each kind by its own word: the logo
// ("logo"), the burger ("burger"), the menu button ("menu"), another button
// ("button"), another view ("view"), or an item the platform cannot tell
// ("item"). A space goes by its width and a titled item by its quoted title.
enum class BarItemKind { Logo, Burger, Menu, Button, View, Item };
std::string_view barItemWord(BarItemKind kind);

// The header's item lists, each item by its word.
enum class BarSide { Left, Right };
// left N ITEM ..., right N ITEM ...
std::string barItems(BarSide side, int screen, const std::vector<std::string>& items);

// menu N open|closed
std::string menu(int screen, bool hidden);
// spinner N on|off
std::string spinner(int screen, bool animating);
// scroll N top, or scroll N X Y for any other offset
std::string scroll(int screen, Point offset);
// refresh N ended
std::string refreshEnded(int screen);

enum class ArrowColour { Red, Grey };
// toolbar N back red|grey forward on|off red|grey
std::string toolbar(int screen, ArrowColour back, bool forwardEnabled, ArrowColour forward);
// frame N X Y W H SECONDS
std::string frame(int screen, Rect frame, double seconds);

// share N "ITEM" ... anchored|plain
std::string share(int screen, const std::vector<std::string>& items, bool anchored);

// alert "TITLE" "MESSAGE" "BUTTON" ...
std::string alert(const AlertController& alert);

}  // namespace platform::trace
