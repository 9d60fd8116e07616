/*
 * Translates between trace forms and the first words of their lines, with one table serving both
 * directions. Readers of the trace use formOf to classify a line, or lineStart to build the prefix
 * they look for.
 */
#include "platform/trace/LineForm.h"

#include <array>
#include <utility>

namespace platform::trace {
namespace {

// The size must follow the enum: extra rows fail to compile, but missing ones would be filled with
// Form::Out and an empty word, which formOf would then match for an empty line.
constexpr std::array<std::pair<Form, std::string_view>, 34> kWords = {{
    {Form::Out, "out"},
    {Form::Log, "log"},
    {Form::PushBackend, "push-backend"},
    {Form::Installation, "installation"},
    {Form::Register, "register"},
    {Form::Analytics, "analytics"},
    {Form::Audience, "audience"},
    {Form::Default, "default"},
    {Form::Answer, "answer"},
    {Form::Screen, "screen"},
    {Form::Push, "push"},
    {Form::Pop, "pop"},
    {Form::Screenview, "screenview"},
    {Form::Statusbar, "statusbar"},
    {Form::Left, "left"},
    {Form::Right, "right"},
    {Form::Menu, "menu"},
    {Form::Load, "load"},
    {Form::Ask, "ask"},
    {Form::Start, "start"},
    {Form::Finish, "finish"},
    {Form::Fail, "fail"},
    {Form::Spinner, "spinner"},
    {Form::Script, "script"},
    {Form::Scroll, "scroll"},
    {Form::Refresh, "refresh"},
    {Form::Toolbar, "toolbar"},
    {Form::Share, "share"},
    {Form::Frame, "frame"},
    {Form::Alert, "alert"},
    {Form::External, "external"},
    {Form::Exit, "exit"},
    {Form::Notification, "notification"},
    {Form::Receiver, "receiver"},
}};

}  // namespace

std::string_view formWord(Form form) {
  for (const auto& [each, word] : kWords) {
    if (each == form) {
      return word;
    }
  }
  return {};
}

std::optional<Form> formOf(std::string_view line) {
  // Without a space, find gives npos and the whole line is the word. Whole words are compared, so
  // "push-backend" is never taken for "push".
  const std::string_view first = line.substr(0, line.find(' '));
  for (const auto& [form, word] : kWords) {
    if (word == first) {
      return form;
    }
  }
  return std::nullopt;
}

std::string_view viewWord(ViewRole view) {
  switch (view) {
    case ViewRole::Page:
      return "page";
    case ViewRole::Menu:
      return "menu";
    case ViewRole::Other:
      break;
  }
  return "view";
}

// The closing space keeps screen 2 from matching screen 21. It also means that a line ending at
// the number, such as "push 2", does not start with this prefix.
std::string lineStart(Form form, int screen) {
  return std::string(formWord(form)) + " " + std::to_string(screen) + " ";
}

std::string lineStart(Form form, int screen, ViewRole view) {
  return lineStart(form, screen) + std::string(viewWord(view)) + " ";
}

}  // namespace platform::trace
