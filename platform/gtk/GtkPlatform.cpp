#include "platform/gtk/GtkPlatform.h"

#include "platform/gtk/window/AppWindow.h"

namespace platform::gtk {

std::unique_ptr<NetworkConditionSource> GtkPlatform::networkSource(
    const std::optional<NetworkCondition>& fixed) {
  if (fixed) {
    return std::make_unique<GivenConditionSource>(*fixed);
  }
  return std::make_unique<MonitorConditionSource>();
}

GtkPlatform::GtkPlatform(GtkApplication* application, PlatformOptions options,
                         ServiceClients services)
    : trace_(options.traceFile),
      handler_(std::move(options.renderPaths)),
      application_(trace_, notifications_, handler_),
      defaults_(trace_),
      engine_(defaults_, options.session, options.userAgent),
      context_{application, trace_, engine_, application_, handler_, nullptr},
      device_(context_, options.systemVersion),
      reachability_(networkSource(options.network)),
      advertising_(options.advertising ? std::move(*options.advertising)
                                       : AdvertisingSettings::userPlaces()),
      givenClock_(std::move(options.clock)),
      appClock_(givenClock_ ? *givenClock_ : systemClock_),
      log_(trace_, options.consoleToStandardError),
      storyboard_(context_),
      toolkit_(context_, 0),
      alerts_(context_),
      shareSheet_(context_),
      push_(trace_, services.push),
      analytics_(trace_, services.analytics),
      audience_(trace_, services.audience),
      platform_{application_, device_, reachability_, advertising_, defaults_, notifications_,
                appClock_,    log_,    images_,       storyboard_,  toolkit_,  alerts_,
                shareSheet_,  push_,   analytics_,    audience_} {
  engine_.downloads().setReporter([this](const DownloadNews& news) {
    if (context_.window) {
      context_.window->showDownloadNews(news);
    }
  });
}

bool GtkPlatform::setNetworkCondition(NetworkCondition condition) {
  auto* given = dynamic_cast<GivenConditionSource*>(&reachability_.source());
  if (!given) {
    return false;
  }
  given->set(condition);
  return true;
}

}  // namespace platform::gtk
