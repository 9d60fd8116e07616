// The composition root of the Linux app: the GTK platform, the service
// clients and the app's core, each built once and handed down. No driver:
// the test shell (driver/) is the app that takes one.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/DesktopShell.h"
#include "platform/gtk/ServiceComposer.h"
#include "platform/gtk/ShellOptions.h"

int main(int argc, char** argv) {
  namespace gtk = platform::gtk;
  // Help, the version and a wrong command line need no display: they are
  // answered before the toolkit is started, which opens one.
  if (auto status = gtk::answerWithoutDisplay(
          std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), gtk::ShellProgram::App,
          stdout, stderr)) {
    return *status;
  }
  std::unique_ptr<gtk::AppComposer> composer = gtk::makeServiceComposer();
  gtk::DesktopShell shell(*composer);
  return shell.run(argc, argv);
}
