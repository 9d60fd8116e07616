// The journey player reading the window: the share sheet, the desktop's text
// size, the window's size and what `measure` reads.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "journey/JourneyVocabulary.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/journey/JourneyPlayer.h"
#include "platform/gtk/journey/Screenshot.h"
#include "platform/gtk/journey/ShellControls.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::JourneyCommand;
using fjordpost::journey::Measurement;
// The first text shown inside a widget (a button's label, wherever it is).
std::string shownText(GtkWidget* widget) {
  if (GTK_IS_LABEL(widget) && gtk_widget_get_visible(widget)) {
    return gtk_label_get_text(GTK_LABEL(widget));
  }
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (std::string text = shownText(child); !text.empty()) {
      return text;
    }
  }
  return {};
}

// A condition that holds from the first time it does on: what it reports
// is reported once, though the settling asks again.
std::function<bool()> latched(std::function<bool()> condition) {
  return [held = std::make_shared<bool>(false), condition = std::move(condition)] {
    *held = *held || condition();
    return *held;
  };
}

std::string printed(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

JourneyPlayer::Outcome JourneyPlayer::shareRespond(const std::string& choice) {
  DialogShareSheet& sheet = platform_->shareSheet();
  if (!sheet.showingDialog() && !sheet.showingPopover()) {
    return std::string("no share sheet is showing");
  }
  if (!sheet.respond(choice)) {
    return "the share sheet has no \"" + choice + "\"";
  }
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::textScale(double factor) {
  // A journey changes no real desktop's settings: only a store of the run's
  // own (in memory, or a file under the run's settings folder).
  const char* backend = g_getenv("GSETTINGS_BACKEND");
  if (!backend || (std::strcmp(backend, "memory") != 0 && std::strcmp(backend, "keyfile") != 0)) {
    return std::string(
        "text-scale cannot be carried out on the Linux shell without GSETTINGS_BACKEND=memory or "
        "keyfile: it would change the desktop's own settings");
  }
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  g_autoptr(GSettingsSchema) schema =
      source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
             : nullptr;
  if (!schema) {
    return std::string("text-scale: the desktop's settings are not installed here");
  }
  g_autoptr(GSettings) desktop = g_settings_new("org.gnome.desktop.interface");
  if (!g_settings_set_double(desktop, "text-scaling-factor", factor)) {
    return "text-scale: the desktop keeps no text-scaling factor of " +
           platform::trace::number(factor);
  }
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::resizeWindow(double width, double height) {
  closeShareSheet();
  AppWindow* window = platform_->context().window;
  if (!window) {
    return std::string("the app has no window");
  }
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  GtkWidget* widget = GTK_WIDGET(window->gtkWindow());
  // What the article toolbar does on the way, for a measure after it.
  watchToolbar();
  gtk_window_set_default_size(window->gtkWindow(), w, h);
  // Until the window is laid out anew: at that size, or at the nearest its
  // contents let it take.
  const std::pair<int, int> before{gtk_widget_get_width(widget), gtk_widget_get_height(widget)};
  condition_ = [widget, w, h, before] {
    const std::pair<int, int> now{gtk_widget_get_width(widget), gtk_widget_get_height(widget)};
    return now == std::make_pair(w, h) || now != before;
  };
  conditionWhat_ = "the window was not laid out anew for the size " + std::to_string(w) + "x" +
                   std::to_string(h);
  return std::nullopt;
}

void JourneyPlayer::stopFrameWatch() {
  if (watched_ && frameTick_) {
    gtk_widget_remove_tick_callback(watched_.get(), frameTick_);
  }
  frameTick_ = 0;
  watched_ = {};
}

JourneyPlayer::Outcome JourneyPlayer::measure(const JourneyCommand& command) {
  AppWindow* window = platform_->context().window;
  if (!window) {
    return std::string("the app has no window");
  }
  switch (command.measure) {
    case Measurement::Header: {
      // The header's height and the size the burger's image is drawn at:
      // the button holds a box with the image first.
      GtkWidget* burger = ShellControls::find(*platform_, ReaderButton::Burger);
      GtkWidget* box = burger ? gtk_widget_get_first_child(burger) : nullptr;
      GtkWidget* picture = box ? gtk_widget_get_first_child(box) : nullptr;
      if (!picture || !GTK_IS_PICTURE(picture)) {
        return std::string("measure header: the screen has no burger image");
      }
      report(printed("measured header %d burger %d %d",
                     gtk_widget_get_height(window->stack().headerBar()),
                     gtk_widget_get_width(picture), gtk_widget_get_height(picture)));
      return std::nullopt;
    }
    case Measurement::Toolbar: {
      GtkWidget* bar = articleToolbar();
      if (!bar) {
        return std::string("measure toolbar: the screen has no article toolbar");
      }
      report(printed("measured toolbar %d", gtk_widget_get_height(bar)));
      return std::nullopt;
    }
    case Measurement::ToolbarHeights:
      return measureToolbarHeights(static_cast<int>(command.number));
    case Measurement::Colour:
      return measureColour(static_cast<int>(command.number), static_cast<int>(command.number2));
    case Measurement::Share: {
      // Once the sheet shows as a dialog, or its popover has its place.
      GtkWidget* root = GTK_WIDGET(window->gtkWindow());
      condition_ = latched([this, root] {
        DialogShareSheet& sheet = platform_->shareSheet();
        if (sheet.showingDialog()) {
          report("measured share dialog");
          return true;
        }
        GtkWidget* popover = sheet.showingPopover();
        GtkWidget* control = popover ? gtk_widget_get_parent(popover) : nullptr;
        auto placed = popover && gtk_widget_get_mapped(popover)
                          ? Screenshot::popoverBounds(popover, root)
                          : std::nullopt;
        graphene_rect_t at;
        if (!placed || !control || !gtk_widget_compute_bounds(control, root, &at)) {
          return false;
        }
        report(printed("measured share popover %.0f %.0f %.0f %.0f at \"%s\" %.0f %.0f %.0f %.0f",
                       placed->origin.x, placed->origin.y, placed->size.width, placed->size.height,
                       shownText(control).c_str(), at.origin.x, at.origin.y, at.size.width,
                       at.size.height));
        return true;
      });
      conditionWhat_ = "no share sheet showed in its place";
      return std::nullopt;
    }
    case Measurement::PageScale: {
      EngineWebView* page = topView(false);
      if (!page) {
        return std::string("no screen is showing");
      }
      // Until the page is laid out at the scale: its width in CSS pixels is
      // the view's over the scale, in whole CSS pixels.
      const double scale = command.number;
      awaitPageAnswer(
          *page, "window.innerWidth",
          [this, page, scale](const nlohmann::json& given) {
            const double width = given.is_number() ? given.get<double>() : -1;
            const int viewWidth = gtk_widget_get_width(page->widget());
            if (width <= 0 || viewWidth <= 0 || std::abs(width * scale - viewWidth) > scale + 0.5) {
              return false;
            }
            int resolution = 0;
            g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &resolution, nullptr);
            report(printed("measured page scale %g width %.0f of %d, text at %d", scale, width,
                           viewWidth, resolution));
            return true;
          },
          [scale] {
            return "measure page-scale: the page was never laid out at " +
                   platform::trace::number(scale);
          });
      // A measure that never comes is the command's failure, not a check's.
      checkFailure_ = nullptr;
      conditionWhat_ = "the page was never laid out at the scale " + platform::trace::number(scale);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

GtkWidget* JourneyPlayer::articleToolbar() {
  GtkWidget* back = ShellControls::find(*platform_, ReaderButton::Back);
  return back ? gtk_widget_get_ancestor(back, GTK_TYPE_ACTION_BAR) : nullptr;
}

void JourneyPlayer::watchToolbar() {
  GtkWidget* bar = articleToolbar();
  if (!bar || (watchedBar_.get() == bar && barTick_)) {
    return;
  }
  stopToolbarWatch();
  // Every frame the bar is drawn in, from now on.
  heights_ = {gtk_widget_get_height(bar)};
  watchedBar_ = glib::GObjectPtr<GtkWidget>::retain(bar);
  barTick_ = gtk_widget_add_tick_callback(bar, onToolbarTick, this, nullptr);
}

void JourneyPlayer::stopToolbarWatch() {
  if (watchedBar_ && barTick_) {
    gtk_widget_remove_tick_callback(watchedBar_.get(), barTick_);
  }
  barTick_ = 0;
  watchedBar_ = {};
}

JourneyPlayer::Outcome JourneyPlayer::measureToolbarHeights(int height) {
  if (!articleToolbar()) {
    return std::string("measure toolbar-heights: the screen has no article toolbar");
  }
  // The heights since the last resize, or from now on without one.
  watchToolbar();
  targetHeight_ = height;
  heightsReported_ = false;
  condition_ = [this] { return heightsReported_; };
  conditionWhat_ = "the article toolbar never became " + std::to_string(height) + " high";
  return std::nullopt;
}

gboolean JourneyPlayer::onToolbarTick(GtkWidget* bar, GdkFrameClock*, gpointer data) {
  auto* self = static_cast<JourneyPlayer*>(data);
  const int height = gtk_widget_get_height(bar);
  if (height != self->heights_.back()) {
    self->heights_.push_back(height);
  }
  if (self->targetHeight_ == 0 || height != self->targetHeight_) {
    return G_SOURCE_CONTINUE;
  }
  std::string heights;
  for (int seen : self->heights_) {
    heights += " " + std::to_string(seen);
  }
  self->report("measured toolbar heights" + heights);
  self->targetHeight_ = 0;
  self->heightsReported_ = true;
  self->barTick_ = 0;
  self->watchedBar_ = {};
  return G_SOURCE_REMOVE;
}

JourneyPlayer::Outcome JourneyPlayer::measureColour(int x, int y) {
  GtkWidget* window = GTK_WIDGET(platform_->context().window->gtkWindow());
  // Two frames on, the second after a layout of everything shown before.
  colourAt_ = {x, y};
  colour_.reset();
  frames_ = 0;
  watched_ = glib::GObjectPtr<GtkWidget>::retain(window);
  frameTick_ = gtk_widget_add_tick_callback(window, onColourTick, this, nullptr);
  condition_ = [this] { return colour_.has_value(); };
  conditionWhat_ = "nothing was drawn at " + std::to_string(x) + " " + std::to_string(y);
  return std::nullopt;
}

gboolean JourneyPlayer::onColourTick(GtkWidget* window, GdkFrameClock*, gpointer data) {
  auto* self = static_cast<JourneyPlayer*>(data);
  if (++self->frames_ < 2) {
    return G_SOURCE_CONTINUE;
  }
  std::string colour = Screenshot::colourAt(window, self->colourAt_.first, self->colourAt_.second);
  if (colour.empty()) {
    return G_SOURCE_CONTINUE;
  }
  self->report(printed("measured colour %d %d %s", self->colourAt_.first, self->colourAt_.second,
                       colour.c_str()));
  self->colour_ = colour;
  self->frameTick_ = 0;
  self->watched_ = {};
  return G_SOURCE_REMOVE;
}

}  // namespace platform::gtk
