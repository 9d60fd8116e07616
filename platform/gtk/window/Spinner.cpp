/*
 * Drives a GtkSpinner from two flags, animating_ and hidesWhenStopped_. The methods that change a
 * flag then call apply(), which sets the widget from both. Starts and stops are traced under the
 * screen's number.
 */
#include "platform/gtk/window/Spinner.h"

#include "platform/trace/ScreenLines.h"

#include <string>

namespace platform::gtk {

Spinner::Spinner(TraceSink& trace, int screen)
    : trace_(trace),
      screen_(screen),
      widget_(glib::GObjectPtr<GtkWidget>::adopt(gtk_spinner_new())) {
  // Without a name a screen reader says the widget's class.
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 "Laster inn", -1);
  // Brings the new widget in line with the default flags: still and transparent.
  apply();
}

Spinner::~Spinner() {
  if (GtkWidget* parent = gtk_widget_get_parent(widget())) {
    if (GTK_IS_BOX(parent)) {
      gtk_box_remove(GTK_BOX(parent), widget());
    } else {
      gtk_widget_unparent(widget());
    }
  }
}

void Spinner::setFrame(Rect frame) {
  gtk_widget_set_size_request(widget(), static_cast<int>(frame.width),
                              static_cast<int>(frame.height));
}

void Spinner::setStyle(ActivityIndicatorStyle style) {
  // The header bar is dark: white turns on it, grey is for light bars.
  if (style == ActivityIndicatorStyle::Gray) {
    gtk_widget_remove_css_class(widget(), "fp-light");
  } else {
    gtk_widget_add_css_class(widget(), "fp-light");
  }
}

void Spinner::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  apply();
}

void Spinner::startAnimating() {
  // Traces real changes only: a second start in a row adds no line.
  if (!animating_) {
    animating_ = true;
    trace_.line(trace::spinner(screen_, animating_));
  }
  apply();
}

void Spinner::stopAnimating() {
  if (animating_) {
    animating_ = false;
    trace_.line(trace::spinner(screen_, animating_));
  }
  apply();
}

// Hides by opacity rather than visibility, so a stopped spinner keeps its room in the layout.
// Stopped with hidesWhenStopped_ false, it stays at 1.0.
void Spinner::apply() {
  gtk_spinner_set_spinning(GTK_SPINNER(widget()), animating_);
  gtk_widget_set_opacity(widget(), (animating_ || !hidesWhenStopped_) ? 1.0 : 0.0);
}

}  // namespace platform::gtk
