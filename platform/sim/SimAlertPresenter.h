#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/AlertPresenter.h"

namespace platform::sim {

class SimWorld;

// Shows both kinds of alert as `alert "TITLE" "MESSAGE" "BUTTON" ...`. The
// alerts wait in the order shown; the driver answers the first one.
class SimAlertPresenter : public AlertPresenter {
 public:
  explicit SimAlertPresenter(SimWorld& world) : world_(world) {}

  AlertId presentAlert(AlertController alert, bool animated) override;
  // The alert leaves the queue without a trace line: a reader sees the
  // next one take its place.
  void withdrawAlert(AlertId alert) override;
  void showAlertView(std::string title, std::string message,
                     std::string cancelButtonTitle) override;

  // The alert showing; nullptr when none is.
  const AlertController* showing() const { return alerts_.empty() ? nullptr : &alerts_.front(); }
  std::size_t count() const { return alerts_.size(); }
  // Chooses that button of the alert showing: the alert closes, then the
  // button's handler runs. False when no alert shows or it has no such
  // button.
  bool choose(const std::string& buttonTitle);

 private:
  AlertId show(AlertController alert);

  SimWorld& world_;
  std::deque<AlertController> alerts_;
  // The id of each alert in alerts_, in the same order.
  std::deque<AlertId> ids_;
  AlertId lastId_ = 0;
};

}  // namespace platform::sim
