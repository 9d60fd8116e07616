#pragma once

#include <gtk/gtk.h>

#include <string>

#include "journey/JourneyCommand.h"

namespace platform::gtk {

class GtkPlatform;
class SceneView;

// The shell's controls by the journey language's words for them.
class ShellControls {
 public:
  // The reader's control on the screen at the top of the stack: back,
  // forward and share on the article toolbar, the header's items (logo,
  // burger, menu) by their trace words, which are the language's. Nothing
  // when that screen has no such control.
  static GtkWidget* find(GtkPlatform& platform, fjordpost::journey::ReaderButton button);
  // The header's back button, while it shows.
  static GtkWidget* headerBack(GtkPlatform& platform);
  // The same by a word: a control's, or `navback` for the header's back
  // button, or a header item's trace word.
  static GtkWidget* find(GtkPlatform& platform, const std::string& word);
  // The screen at the top of the stack; nothing while there is no window.
  static SceneView* topScene(GtkPlatform& platform);
};

}  // namespace platform::gtk
