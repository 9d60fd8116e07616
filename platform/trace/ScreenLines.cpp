/*
 * Builds the trace lines about screens and what they show, returning each as a string without
 * writing it. Most put the form's word first and the screen's number second, which is the layout
 * lineStart in LineForm produces; an alert carries no number. Coordinates and durations go through
 * number, and free text through quote.
 */
#include "platform/trace/ScreenLines.h"

#include "platform/trace/TraceFormat.h"

namespace platform::trace {
namespace {

std::string_view colourWord(ArrowColour colour) {
  return colour == ArrowColour::Red ? "red" : "grey";
}

}  // namespace

std::string screen(int screen, ScreenKind kind) {
  return "screen " + std::to_string(screen) + (kind == ScreenKind::Article ? " article" : " home");
}

std::string push(int screen) { return "push " + std::to_string(screen); }

std::string pop(int screen) { return "pop " + std::to_string(screen); }

// Item leaves the switch and shares the final return with any value outside the enum, so the
// function always yields a word.
std::string_view barItemWord(BarItemKind kind) {
  switch (kind) {
    case BarItemKind::Logo:
      return "logo";
    case BarItemKind::Burger:
      return "burger";
    case BarItemKind::Menu:
      return "menu";
    case BarItemKind::Button:
      return "button";
    case BarItemKind::View:
      return "view";
    case BarItemKind::Item:
      break;
  }
  return "item";
}

// Items are appended as they come, without quoting, so the caller must already have turned each
// into its word or quoted title. An empty list gives just the side and number, such as "left 3".
std::string barItems(BarSide side, int screen, const std::vector<std::string>& items) {
  std::string line = (side == BarSide::Left ? "left " : "right ") + std::to_string(screen);
  for (const std::string& item : items) {
    line += " " + item;
  }
  return line;
}

std::string menu(int screen, bool hidden) {
  return "menu " + std::to_string(screen) + (hidden ? " closed" : " open");
}

std::string spinner(int screen, bool animating) {
  return "spinner " + std::to_string(screen) + (animating ? " on" : " off");
}

// Only an offset equal to zero on both axes reads as "top"; any other, however small, is printed
// as two numbers.
std::string scroll(int screen, Point offset) {
  if (offset == Point{0, 0}) {
    return "scroll " + std::to_string(screen) + " top";
  }
  return "scroll " + std::to_string(screen) + " " + number(offset.x) + " " + number(offset.y);
}

std::string refreshEnded(int screen) { return "refresh " + std::to_string(screen) + " ended"; }

// Only the forward arrow has an on/off word, so the back arrow's state shows through its colour
// alone: "toolbar 1 back red forward off grey".
std::string toolbar(int screen, ArrowColour back, bool forwardEnabled, ArrowColour forward) {
  return "toolbar " + std::to_string(screen) + " back " + std::string(colourWord(back)) +
         " forward " + (forwardEnabled ? "on " : "off ") + std::string(colourWord(forward));
}

std::string frame(int screen, Rect frame, double seconds) {
  return "frame " + std::to_string(screen) + " " + number(frame.x) + " " + number(frame.y) + " " +
         number(frame.width) + " " + number(frame.height) + " " + number(seconds);
}

// The anchoring word comes after the items, however many there are; with none, the line is "share
// 2 plain".
std::string share(int screen, const std::vector<std::string>& items, bool anchored) {
  std::string line = "share " + std::to_string(screen);
  for (const std::string& item : items) {
    line += " " + quote(item);
  }
  return line + (anchored ? " anchored" : " plain");
}

// Button titles follow in the order of the actions, so reordering those changes the line.
std::string alert(const AlertController& alert) {
  std::string line = "alert " + quote(alert.title) + " " + quote(alert.message);
  for (const AlertAction& action : alert.actions) {
    line += " " + quote(action.title);
  }
  return line;
}

}  // namespace platform::trace
