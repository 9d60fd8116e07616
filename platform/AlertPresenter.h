#pragma once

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

// Shows alerts over the window.
class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  // The alert controller of systems from 8.0 on.
  virtual void presentAlert(AlertController alert, bool animated) = 0;
  // The older alert view: one button that only closes it, no delegate.
  virtual void showAlertView(std::string title, std::string message,
                             std::string cancelButtonTitle) = 0;
};

}  // namespace platform
