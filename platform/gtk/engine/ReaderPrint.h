#pragma once

#include <webkit/webkit.h>

#include <cstdint>

namespace platform::gtk {

// A page's `print()`, carried out only when the reader asked for it: the
// script must run from a press on the view (a real press, which no page
// can make, at most five seconds before, as long as a browser lets a tap
// count, once per press). A script alone prints nothing. The print dialog
// is a window of its own that is never modal, so the app's window, its
// header and Quit keep working while it is up; it goes with the app.
class ReaderPrint {
 public:
  static constexpr std::int64_t kPressToPrintMicroseconds = 5 * G_USEC_PER_SEC;

  explicit ReaderPrint(WebKitWebView* view);
  ~ReaderPrint();
  ReaderPrint(const ReaderPrint&) = delete;
  ReaderPrint& operator=(const ReaderPrint&) = delete;

  // The reader pressed on the view.
  void pressed();

 private:
  static gboolean onPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self);

  WebKitWebView* view_;
  unsigned long presses_ = 0;
  unsigned long printedPress_ = 0;
  std::int64_t lastPress_ = 0;
};

}  // namespace platform::gtk
