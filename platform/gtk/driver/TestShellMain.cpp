// The test shell: the app with the drivers of the tests and the benchmark
// (a journey, the end-to-end tests' steps, the demo's request logs). Built
// with the tests, never installed.
#include <glib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/DesktopShell.h"
#include "platform/gtk/ServiceComposer.h"
#include "platform/gtk/ShellOptions.h"
#include "platform/gtk/driver/ShellTestDriver.h"

int main(int argc, char** argv) {
  namespace gtk = platform::gtk;
  // The app's own name on the desktop (the accessibility bus, the window's
  // class, GLib's log lines): the test shell stands for the app.
  g_set_prgname("fjordpost");
  if (auto status = gtk::answerWithoutDisplay(
          std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
          gtk::ShellProgram::TestShell, stdout, stderr)) {
    return *status;
  }
  std::unique_ptr<gtk::AppComposer> composer = gtk::makeServiceComposer();
  gtk::DesktopShell shell(*composer);
  gtk::ShellTestDriver driver(shell);
  shell.setDriver(&driver);
  const int status = shell.run(argc, argv);
  shell.setDriver(nullptr);
  return status;
}
