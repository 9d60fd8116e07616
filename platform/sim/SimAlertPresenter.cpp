#include "platform/sim/SimAlertPresenter.h"

#include <algorithm>
#include <functional>

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

AlertId SimAlertPresenter::presentAlert(AlertController alert, bool /*animated*/) {
  return show(std::move(alert));
}

void SimAlertPresenter::withdrawAlert(AlertId alert) {
  const auto at = std::find(ids_.begin(), ids_.end(), alert);
  if (at == ids_.end()) {
    return;
  }
  alerts_.erase(alerts_.begin() + (at - ids_.begin()));
  ids_.erase(at);
}

void SimAlertPresenter::showAlertView(std::string title, std::string message,
                                      std::string cancelButtonTitle) {
  // The old alert view: its one button only closes it.
  AlertController alert{std::move(title), std::move(message), AlertControllerStyle::Alert, {}};
  alert.addAction({std::move(cancelButtonTitle), AlertActionStyle::Cancel, {}});
  show(std::move(alert));
}

AlertId SimAlertPresenter::show(AlertController alert) {
  world_.write(trace::alert(alert));
  alerts_.push_back(std::move(alert));
  ids_.push_back(++lastId_);
  return lastId_;
}

bool SimAlertPresenter::choose(const std::string& buttonTitle) {
  if (alerts_.empty()) {
    return false;
  }
  std::function<void()> handler;
  bool found = false;
  for (AlertAction& action : alerts_.front().actions) {
    if (action.title == buttonTitle) {
      handler = std::move(action.handler);
      found = true;
      break;
    }
  }
  if (!found) {
    return false;
  }
  alerts_.pop_front();
  ids_.pop_front();
  if (handler) {
    handler();
  }
  return true;
}

}  // namespace platform::sim
