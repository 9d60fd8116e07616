#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::trace {

// The forms of the trace's lines, each by the first word of its lines, for
// the readers of the trace (the Linux shell's journey player waits on them).
// Each form's lines are made in AppLines, ServiceLines, ScreenLines or
// WebViewLines.
enum class Form {
  Out,
  Log,
  PushBackend,
  Installation,
  Register,
  Analytics,
  Audience,
  Default,
  Answer,
  Screen,
  Push,
  Pop,
  Screenview,
  Statusbar,
  Left,
  Right,
  Menu,
  Load,
  Ask,
  Start,
  Finish,
  Fail,
  Spinner,
  Script,
  Scroll,
  Refresh,
  Toolbar,
  Share,
  Frame,
  Alert,
  External,
  Exit,
  Notification,
  Receiver,
};

std::string_view formWord(Form form);
// The form of a line, by its first word; none for a line of no form.
std::optional<Form> formOf(std::string_view line);

// A web view as the trace names it: the screen's page or menu view, or
// another view on the screen. Each platform has roles of its own.
enum class ViewRole { Page, Menu, Other };
std::string_view viewWord(ViewRole view);

// How the lines of a form about one screen start ("share 2 "), or about one
// of its web views ("ask 2 page ").
std::string lineStart(Form form, int screen);
std::string lineStart(Form form, int screen, ViewRole view);

}  // namespace platform::trace
