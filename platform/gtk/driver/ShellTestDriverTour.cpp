#include "platform/gtk/DesktopShell.h"
#include "platform/gtk/demo/DemoSite.h"
#include "platform/gtk/driver/ShellTestDriver.h"
#include "platform/gtk/tour/Tour.h"

namespace platform::gtk {

void ShellTestDriver::makeTour(const ShellOptions& options) {
  // A tour that ends well closes the app as a reader would, so the app is
  // told of its termination; one that fails ends it with its status.
  tour_ = std::make_unique<Tour>(*shell_.platform(), *options.tourSteps, [this](int status) {
    if (status != 0) {
      shell_.exitWith(status);
      return;
    }
    g_application_quit(shell_.application());
  });
  if (shell_.demoSite()) {
    tour_->setSiteStopper([this] { shell_.demoSite()->stop(); });
    tour_->setPublisher(
        [this](const std::vector<std::string>& payloads, const std::string& sequence) {
          return shell_.composer().publishOnDemoBackend(payloads, sequence);
        },
        [this](const std::string& sequence) {
          return shell_.composer().withdrawOnDemoBackend(sequence);
        });
  }
}

}  // namespace platform::gtk
