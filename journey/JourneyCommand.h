#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Payload.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"

namespace fjordpost::journey {

enum class CommandKind {
  // The device and the world, before or after the launch.
  Device,     // idiom
  Os,         // text
  Size,       // number, number2
  Network,    // network
  Tracking,   // flag
  Adid,       // text
  UserAgent,  // text
  Title,      // text (address), text2 (title)
  Loads,      // loadMode
  Wait,       // number
  Style,      // style
  // Starting.
  Launch,  // payload (launch push), text (launch url)
  // The reader, on the screen at the top of the stack.
  Tap,     // text (address), navigationType, tapBy, view
  Finish,  // view
  Fail,    // view
  Button,  // button
  Pull,
  NavBack,
  Rotate,  // orientation, number (seconds)
  Alert,   // text (button)
  // The system, towards the app.
  Push,   // payload
  Token,  // bytes
  TokenFail,
  Open,  // text
  Resign,
  Background,
  Foreground,  // stepEnd
  Active,
  Terminate,
  Memory,
  // The desktop around the app, where the platform has one.
  AppMenu,
  Receiver,  // flag
  SignOut,
  Close,
  Minimise,
  Quit,
  // The newsroom, on the push backend the app's stream listens to.
  Publish,    // text (the payload)
  Flood,      // number (how many), text (the payload's form)
  PublishAs,  // text2 (the sequence id), text (the payload)
  Withdraw,   // text (the sequence id)
  // Programs outside the app.
  WaitFile,  // text (the file)
  // Pictures of what the window shows, where the platform takes them.
  Shot,  // text (the picture's name)
  // Waiting for the app, where it answers on its own time.
  Await,  // text (the start of a trace line)
  // The page and the window, where the platform has them (the Linux shell).
  Click,         // text (the link's href), view: the page's own link, a script's click
  Press,         // text (the link's href): the page's own link, the pointer's press
  Submit,        // text (the form's action), view: the page's own form, with its fields
  Dialog,        // dialogAnswer
  ShareRespond,  // text (copy, browser, email or cancel)
  Retry,
  Crash,
  StopSite,
  TextScale,  // number
  Resize,     // number, number2
  Measure,    // measure, number, number2
  // Checks of the window and the page, carried out by the platform.
  ExpectDialog,     // text (the message), flag (a message given), text2 (plain, with stop, or any)
  ExpectWindows,    // number (shown), number2 (modal)
  ExpectStorage,    // text (the key), text2 (the value), flag (a value given)
  ExpectNoStorage,  // text (the key)
  ExpectToast,      // text (the start)
  ExpectPanel,      // text (the title's start), text2 (the reason's start)
  ExpectName,       // text (the control's word), text2 (the name)
  ExpectShare,      // text (dialog or popover)
  // A check of the app's lifecycle callbacks since the last one.
  ExpectLifecycle,  // lifecycle
  // Checks of the trace.
  Expect,    // text (the line)
  ExpectNo,  // text (the prefix)
  // Checks of the platform's own state, not of the trace.
  ExpectWindowless,
  ExpectRequest,  // text (the method), text2 (the address), header
};

// How a page's script dialog is answered: its OK, its Cancel (or close), or
// the stop of the page's dialogs where the dialog offers it.
enum class DialogAnswer { Ok, Cancel, Stop };

// What `measure` reads from the window and writes on standard error.
enum class Measurement { Header, Toolbar, ToolbarHeights, PageScale, Colour, Share };

// The desktop's colour style: its own choice, or light or dark asked for.
enum class DesktopStyle { System, Light, Dark };

// The network the world offers: online, none, one that needs a connection
// made first, or one the system cannot be asked about.
enum class NetworkState { Online, Offline, NeedsConnection, Broken };

// Whether a page's load ends by itself or waits for `finish` or `fail`.
enum class LoadMode { Auto, Manual };

// When a step is over and the next command comes: once what it caused has
// come through (every command's end), or at once, in the same moment, before
// the desktop has answered (`foreground at-once`).
enum class StepEnd { Settled, AtOnce };

// A screen's two web views: its page, and its menu panel.
enum class WebViewRole { Page, Menu };

// Who makes a tapped navigation: the reader, with a press and the engine's
// gesture, or the page's own script, with neither (`tap URL TYPE script`).
enum class TapBy { Reader, Script };

// The reader's controls that `menu`, `burger`, `logo`, `back`, `forward`
// and `share` press on the screen at the top of the stack.
enum class ReaderButton { Menu, Burger, Logo, Back, Forward, Share };

// One journey command with its arguments; which fields a kind uses is noted
// beside it.
struct JourneyCommand {
  CommandKind kind = CommandKind::Memory;
  std::string text;
  std::string text2;
  double number = 0;
  double number2 = 0;
  bool flag = false;
  platform::UserInterfaceIdiom idiom = platform::UserInterfaceIdiom::Phone;
  NetworkState network = NetworkState::Online;
  LoadMode loadMode = LoadMode::Auto;
  platform::NavigationType navigationType = platform::NavigationType::LinkClicked;
  TapBy tapBy = TapBy::Reader;
  WebViewRole view = WebViewRole::Page;
  ReaderButton button = ReaderButton::Menu;
  platform::InterfaceOrientation orientation = platform::InterfaceOrientation::Portrait;
  DesktopStyle style = DesktopStyle::System;
  DialogAnswer dialogAnswer = DialogAnswer::Ok;
  Measurement measure = Measurement::Header;
  StepEnd stepEnd = StepEnd::Settled;
  std::optional<platform::Payload> payload;
  bool launchUrl = false;  // launch url TEXT
  std::vector<std::uint8_t> bytes;
  std::vector<platform::LifecycleEvent> lifecycle;
  // A header field a request must have carried: its name and value.
  std::optional<std::pair<std::string, std::string>> header;

  bool isCheck() const { return isTraceCheck() || isPlatformCheck(); }
  bool isTraceCheck() const { return kind == CommandKind::Expect || kind == CommandKind::ExpectNo; }
  bool isPlatformCheck() const {
    return kind == CommandKind::ExpectWindowless || kind == CommandKind::ExpectRequest;
  }
};

}  // namespace fjordpost::journey
