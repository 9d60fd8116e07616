#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class AlertControllerStyle : int {
  ActionSheet = 0,
  Alert = 1,
};

enum class AlertActionStyle : int {
  Default = 0,
  Cancel = 1,
  Destructive = 2,
};

struct AlertAction {
  std::string title;
  AlertActionStyle style = AlertActionStyle::Default;
  // Runs on the main thread after the alert has closed; may be empty.
  std::function<void()> handler;
};

// An alert as the app builds it, with its buttons in order.
struct AlertController {
  std::string title;
  std::string message;
  AlertControllerStyle preferredStyle = AlertControllerStyle::Alert;
  std::vector<AlertAction> actions;

  void addAction(AlertAction action) { actions.push_back(std::move(action)); }
};

// Names an alert shown by presentAlert, for withdrawAlert; never 0.
using AlertId = std::uint64_t;

// Shows alerts over the window.
class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  // The alert controller of systems from 8.0 on.
  virtual AlertId presentAlert(AlertController alert, bool animated) = 0;
  // Takes back an alert presentAlert showed, as if it had closed with no
  // button chosen: none of its handlers runs. An alert that has closed
  // already, or an id never given, changes nothing.
  virtual void withdrawAlert(AlertId alert) = 0;
  // The older alert view: one button that only closes it, no delegate.
  virtual void showAlertView(std::string title, std::string message,
                             std::string cancelButtonTitle) = 0;
};

}  // namespace platform
