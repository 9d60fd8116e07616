/*
 * Declares an activity indicator that shares ownership of its GTK widget by reference count, so
 * the widget can be taken out of a container and shown again.
 */
#pragma once

#include <gtk/gtk.h>

#include "platform/ActivityIndicator.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The spinner in the header bar's title place.
class Spinner final : public ActivityIndicator {
 public:
  Spinner(TraceSink& trace, int screen);
  ~Spinner() override;

  GtkWidget* widget() const { return widget_.get(); }

  void setFrame(Rect frame) override;
  void setStyle(ActivityIndicatorStyle style) override;
  void setHidesWhenStopped(bool hides) override;
  void startAnimating() override;
  void stopAnimating() override;
  // Answers from the flag, not from the widget.
  bool isAnimating() const override { return animating_; }

 private:
  void apply();

  // Held by reference: the sink must outlive the spinner.
  TraceSink& trace_;
  int screen_;
  glib::GObjectPtr<GtkWidget> widget_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace platform::gtk
