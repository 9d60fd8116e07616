#pragma once

#include <gtk/gtk.h>

#include <string>

namespace platform::gtk {

class GtkPlatform;
class SceneView;

// The shell's controls by the words the tour and the journeys use for them.
class ShellControls {
 public:
  // The button a word names on the screen at the top of the stack: back,
  // forward, share (the article toolbar), navback (the header's back
  // button, when shown), or a header item by its trace word (logo, burger,
  // menu). Nothing when that screen has no such control.
  static GtkWidget* find(GtkPlatform& platform, const std::string& word);
  // The screen at the top of the stack; nothing while there is no window.
  static SceneView* topScene(GtkPlatform& platform);
};

}  // namespace platform::gtk
