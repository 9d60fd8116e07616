/*
 * Carries the desktop's text scaling factor into GTK's font resolution, once at construction and
 * again whenever the key changes. Without the schema or key, the object stays idle with an empty
 * settings_.
 */
#include "platform/gtk/desktop/TextScaling.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gtk {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "text-scaling-factor";
// The toolkit's resolution at the standard size: 96 dots per inch.
constexpr double kStandardResolution = 96.0 * 1024.0;

}  // namespace

std::optional<int> TextScaling::fontResolutionFor(double factor) {
  if (!std::isfinite(factor) || std::abs(factor - 1.0) < 1e-6) {
    return std::nullopt;
  }
  // A factor of 1.25 gives 122880; 5 is clamped to 3 and gives 294912.
  return static_cast<int>(std::lround(kStandardResolution * std::clamp(factor, 0.5, 3.0)));
}

TextScaling::TextScaling() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  g_autoptr(GSettingsSchema) schema =
      source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
  // GSettings aborts the process on an unknown schema or key, so both are checked first.
  if (!schema || !g_settings_schema_has_key(schema, kKey)) {
    return;
  }
  settings_ = glib::GObjectPtr<GSettings>(g_settings_new(kSchema));
  // Connected before apply() reads the key: GSettings promises change signals only for keys read
  // while a handler is connected.
  g_signal_connect(settings_.get(), "changed", G_CALLBACK(onChanged), this);
  apply();
}

TextScaling::~TextScaling() {
  if (settings_) {
    // The handler holds a raw this, so it must not outlive the object.
    g_signal_handlers_disconnect_by_data(settings_.get(), this);
  }
}

void TextScaling::apply() {
  GtkSettings* toolkit = gtk_settings_get_default();
  if (!toolkit) {
    return;
  }
  if (auto resolution = fontResolutionFor(g_settings_get_double(settings_.get(), kKey))) {
    g_object_set(toolkit, "gtk-xft-dpi", *resolution, nullptr);
    // Remembered so that a return to factor 1 resets only a resolution set here.
    overriding_ = true;
  } else if (overriding_) {
    // Back to what the display says.
    gtk_settings_reset_property(toolkit, "gtk-xft-dpi");
    overriding_ = false;
  }
}

void TextScaling::onChanged(GSettings*, const char* key, gpointer data) {
  if (key && std::strcmp(key, kKey) == 0) {
    static_cast<TextScaling*>(data)->apply();
  }
}

}  // namespace platform::gtk
