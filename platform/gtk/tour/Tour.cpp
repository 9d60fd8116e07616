#include "platform/gtk/tour/Tour.h"

#include <adwaita.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/ScriptAnswer.h"
#include "platform/gtk/tour/PointerClick.h"
#include "platform/gtk/tour/Screenshot.h"
#include "platform/gtk/tour/ShellControls.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/SceneView.h"

namespace platform::gtk {
namespace {

constexpr guint kWaitSeconds = 60;

void clickButton(GtkWidget* button) { g_signal_emit_by_name(button, "clicked"); }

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

}  // namespace

Tour::Tour(GtkPlatform& platform, const std::filesystem::path& stepsFile,
           std::function<void(int)> finish)
    : platform_(platform), cancellable_(g_cancellable_new()), finish_(std::move(finish)) {
  std::ifstream in(stepsFile);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "tour: cannot read %s\n", stepsFile.c_str());
  }
  parse(buffer.str());
  listener_ = platform_.trace().addListener([this](const std::string& line) {
    lines_.push_back(line);
    if (waitingFor_ && waitDone()) {
      waitingFor_.reset();
      if (timeout_) {
        g_source_remove(timeout_);
        timeout_ = 0;
      }
      // Go on after the app's callback that wrote the line has returned.
      if (!resume_) {
        resume_ = g_idle_add(onResume, this);
      }
    }
  });
}

Tour::~Tour() {
  if (colourWindow_) {
    gtk_widget_remove_tick_callback(colourWindow_.get(), colourTick_);
  }
  if (watchedBar_) {
    gtk_widget_remove_tick_callback(watchedBar_.get(), barTick_);
  }
  g_cancellable_cancel(cancellable_.get());
  platform_.trace().removeListener(listener_);
  if (resume_) {
    g_source_remove(resume_);
  }
  if (timeout_) {
    g_source_remove(timeout_);
  }
  if (otherWindow_) {
    gtk_window_destroy(otherWindow_);
  }
}

void Tour::parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') {
      continue;
    }
    line = line.substr(start);
    std::size_t space = line.find(' ');
    Step step;
    step.verb = line.substr(0, space);
    step.argument = space == std::string::npos ? "" : line.substr(space + 1);
    step.line = number;
    steps_.push_back(step);
  }
}

void Tour::start() {
  if (!resume_) {
    resume_ = g_idle_add(onResume, this);
  }
}

gboolean Tour::onResume(gpointer data) {
  auto* self = static_cast<Tour*>(data);
  self->resume_ = 0;
  self->advance();
  return G_SOURCE_REMOVE;
}

gboolean Tour::onTimeout(gpointer data) {
  auto* self = static_cast<Tour*>(data);
  self->timeout_ = 0;
  self->fail("no trace line starting with \"" + self->waitingFor_.value_or("") + "\"");
  return G_SOURCE_REMOVE;
}

bool Tour::waitDone() {
  for (std::size_t i = cursor_; i < lines_.size(); ++i) {
    if (lines_[i].rfind(*waitingFor_, 0) == 0) {
      return true;
    }
  }
  return false;
}

void Tour::fail(const std::string& why) {
  if (finished_) {
    return;
  }
  finished_ = true;
  int line = next_ > 0 && next_ <= steps_.size() ? steps_[next_ - 1].line : 0;
  std::fprintf(stderr, "tour: line %d: %s\n", line, why.c_str());
  finish_(3);
}

void Tour::advance() {
  while (!finished_ && next_ < steps_.size()) {
    const Step& step = steps_[next_++];
    if (!perform(step)) {
      return;
    }
  }
  if (!finished_) {
    finished_ = true;
    finish_(0);
  }
}

GtkWidget* Tour::control(const std::string& word) { return ShellControls::find(platform_, word); }

bool Tour::click(const std::string& word) {
  GtkWidget* button = control(word);
  if (!button) {
    return false;
  }
  clickButton(button);
  return true;
}

void Tour::lifecycleChanged(LifecycleEvent event) {
  const char* word = "active";
  switch (event) {
    case LifecycleEvent::WillResignActive:
      word = "resign";
      break;
    case LifecycleEvent::DidEnterBackground:
      word = "background";
      break;
    case LifecycleEvent::WillEnterForeground:
      word = "foreground";
      break;
    case LifecycleEvent::DidBecomeActive:
      break;
  }
  std::printf("tour: lifecycle %s\n", word);
  std::fflush(stdout);
}

void Tour::locateHeader() {
  // The header's height and the size the burger's image is drawn at, for
  // the tests: the same on every screen.
  AppWindow* window = platform_.context().window;
  GtkWidget* burger = control("burger");
  // The button holds a box with the image first.
  GtkWidget* box = burger ? gtk_widget_get_first_child(burger) : nullptr;
  GtkWidget* picture = box ? gtk_widget_get_first_child(box) : nullptr;
  if (picture && !GTK_IS_PICTURE(picture)) {
    picture = nullptr;
  }
  int header = window ? gtk_widget_get_height(window->stack().headerBar()) : 0;
  std::printf("tour: header %d burger %d %d\n", header, picture ? gtk_widget_get_width(picture) : 0,
              picture ? gtk_widget_get_height(picture) : 0);
  std::fflush(stdout);
}

GtkWidget* Tour::toolbar() {
  GtkWidget* back = control("back");
  return back ? gtk_widget_get_ancestor(back, GTK_TYPE_ACTION_BAR) : nullptr;
}

bool Tour::waitToolbar(const std::string& height) {
  GtkWidget* bar = toolbar();
  barTarget_ = std::atoi(height.c_str());
  if (!bar || barTarget_ <= 0) {
    fail("no article bar, or no height to wait for");
    return false;
  }
  barHeights_ = {gtk_widget_get_height(bar)};
  watchedBar_ = glib::GObjectPtr<GtkWidget>::retain(bar);
  // Every frame the bar is drawn in, until it has the height.
  barTick_ = gtk_widget_add_tick_callback(bar, onToolbarTick, this, nullptr);
  timeout_ = g_timeout_add_seconds(kWaitSeconds, onToolbarTimeout, this);
  return false;
}

gboolean Tour::onToolbarTick(GtkWidget* bar, GdkFrameClock*, gpointer data) {
  auto* self = static_cast<Tour*>(data);
  int height = gtk_widget_get_height(bar);
  if (height != self->barHeights_.back()) {
    self->barHeights_.push_back(height);
  }
  if (height != self->barTarget_) {
    return G_SOURCE_CONTINUE;
  }
  std::string heights;
  for (int seen : self->barHeights_) {
    heights += " " + std::to_string(seen);
  }
  std::printf("tour: toolbar heights%s\n", heights.c_str());
  std::fflush(stdout);
  g_source_remove(self->timeout_);
  self->timeout_ = 0;
  self->barTick_ = 0;
  self->watchedBar_ = {};
  self->resume_ = g_idle_add(onResume, self);
  return G_SOURCE_REMOVE;
}

gboolean Tour::onColourTick(GtkWidget* window, GdkFrameClock*, gpointer data) {
  auto* self = static_cast<Tour*>(data);
  if (++self->colourTicks_ < 2) {
    return G_SOURCE_CONTINUE;
  }
  std::string colour = Screenshot::colourAt(window, self->colourX_, self->colourY_);
  if (colour.empty()) {
    return G_SOURCE_CONTINUE;
  }
  std::printf("tour: colour %d %d %s\n", self->colourX_, self->colourY_, colour.c_str());
  std::fflush(stdout);
  g_source_remove(self->timeout_);
  self->timeout_ = 0;
  self->colourTick_ = 0;
  self->colourWindow_ = {};
  self->resume_ = g_idle_add(onResume, self);
  return G_SOURCE_REMOVE;
}

gboolean Tour::onColourTimeout(gpointer data) {
  auto* self = static_cast<Tour*>(data);
  self->timeout_ = 0;
  self->fail("nothing drawn at " + std::to_string(self->colourX_) + " " +
             std::to_string(self->colourY_));
  return G_SOURCE_REMOVE;
}

gboolean Tour::onToolbarTimeout(gpointer data) {
  auto* self = static_cast<Tour*>(data);
  self->timeout_ = 0;
  std::string heights;
  for (int seen : self->barHeights_) {
    heights += " " + std::to_string(seen);
  }
  self->fail("the article bar never became " + std::to_string(self->barTarget_) + " high (it was" +
             heights + ")");
  return G_SOURCE_REMOVE;
}

void Tour::locateShare() {
  // Where the share sheet is, for the tests: a dialog, or a popover and
  // the control it points at, in the window's coordinates.
  GtkWidget* popover = platform_.shareSheet().showingPopover();
  AppWindow* window = platform_.context().window;
  if (!popover || !window) {
    std::printf("tour: share %s\n", platform_.shareSheet().showingDialog() ? "dialog" : "none");
    std::fflush(stdout);
    return;
  }
  GtkWidget* root = GTK_WIDGET(window->gtkWindow());
  GtkWidget* control = gtk_widget_get_parent(popover);
  auto placed = Screenshot::popoverBounds(popover, root);
  graphene_rect_t at;
  if (!placed || !control || !gtk_widget_compute_bounds(control, root, &at)) {
    std::printf("tour: share popover unplaced\n");
    std::fflush(stdout);
    return;
  }
  std::string label = shownText(control);
  std::printf("tour: share popover %.0f %.0f %.0f %.0f at \"%s\" %.0f %.0f %.0f %.0f\n",
              placed->origin.x, placed->origin.y, placed->size.width, placed->size.height,
              label.c_str(), at.origin.x, at.origin.y, at.size.width, at.size.height);
  std::fflush(stdout);
}

bool Tour::clickLink(const std::string& path, bool menu) {
  SceneView* scene = ShellControls::topScene(platform_);
  EngineWebView* view = scene ? (menu ? scene->controls().menu : scene->page()) : nullptr;
  if (!view) {
    return false;
  }
  // A real click inside the page, so that the engine reports a link.
  std::string script =
      "(function(p){var l=Array.from(document.querySelectorAll('a')).find(function(a){"
      "return a.getAttribute('href')===p||a.href===p;});if(!l){return false;}l.click();"
      "return true;})(" +
      nlohmann::json(path).dump() + ")";
  webkit_web_view_evaluate_javascript(view->engineView(), script.c_str(), -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return true;
}

bool Tour::submitMenuForm(const std::string& action) {
  SceneView* scene = ShellControls::topScene(platform_);
  EngineWebView* view = scene ? scene->controls().menu : nullptr;
  if (!view) {
    return false;
  }
  std::string script =
      "(function(p){var f=Array.from(document.forms).find(function(f){"
      "return f.getAttribute('action')===p||f.action===p;});if(!f){return false;}"
      "f.requestSubmit();return true;})(" +
      nlohmann::json(action).dump() + ")";
  webkit_web_view_evaluate_javascript(view->engineView(), script.c_str(), -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return true;
}

bool Tour::tapLink(const std::string& path) {
  SceneView* scene = ShellControls::topScene(platform_);
  EngineWebView* view = scene ? scene->page() : nullptr;
  if (!view) {
    return false;
  }
  // Where the link is, in the view's own coordinates.
  std::string script =
      "(function(p){var l=Array.from(document.querySelectorAll('a')).find(function(a){"
      "return a.getAttribute('href')===p||a.href===p;});if(!l){return null;}"
      "l.scrollIntoView({block:'center'});var r=l.getBoundingClientRect();"
      "return [r.left+r.width/2,r.top+r.height/2];})(" +
      nlohmann::json(path).dump() + ")";
  webkit_web_view_evaluate_javascript(view->engineView(), script.c_str(), -1, nullptr, nullptr,
                                      cancellable_.get(), onTapTarget, this);
  return true;
}

void Tour::onTapTarget(GObject* source, GAsyncResult* result, gpointer data) {
  const ScriptAnswer answer(source, result);
  if (!answer.answered()) {
    if (!answer.cancelled()) {
      static_cast<Tour*>(data)->fail("the page gave no place for the link");
    }
    return;
  }
  auto* self = static_cast<Tour*>(data);
  const auto place = answer.point();
  if (!place) {
    self->fail("no link to tap");
    return;
  }
  std::string why = PointerClick::at(GTK_WIDGET(source), place->first, place->second);
  if (!why.empty()) {
    self->fail(why);
  }
}

bool Tour::askPageWidth() {
  SceneView* scene = ShellControls::topScene(platform_);
  EngineWebView* view = scene ? scene->page() : nullptr;
  if (!view) {
    return false;
  }
  webkit_web_view_evaluate_javascript(view->engineView(), "window.innerWidth", -1, nullptr, nullptr,
                                      cancellable_.get(), onPageWidth, this);
  return true;
}

void Tour::onPageWidth(GObject* source, GAsyncResult* result, gpointer data) {
  const ScriptAnswer answer(source, result);
  if (answer.cancelled()) {
    return;
  }
  auto* self = static_cast<Tour*>(data);
  // No answer: the page was between documents; look again.
  nlohmann::json given = nlohmann::json::parse(answer.json(), nullptr, false);
  double width = given.is_number() ? given.get<double>() : -1;
  int viewWidth = gtk_widget_get_width(GTK_WIDGET(source));
  // The engine lays the page out in whole CSS pixels.
  if (width > 0 && viewWidth > 0 &&
      std::abs(width * self->pageScale_ - viewWidth) <= self->pageScale_ + 0.5) {
    self->scaleChecks_ = 0;
    int resolution = 0;
    g_object_get(gtk_settings_get_default(), "gtk-xft-dpi", &resolution, nullptr);
    std::printf("tour: page scale %g width %.0f of %d, text at %d\n", self->pageScale_, width,
                viewWidth, resolution);
    std::fflush(stdout);
    self->resume_ = g_idle_add(onResume, self);
    return;
  }
  if (++self->scaleChecks_ > static_cast<int>(kWaitSeconds) * 20) {
    self->fail("the page is " + std::to_string(width) + " wide in a view of " +
               std::to_string(viewWidth));
    return;
  }
  --self->next_;
  self->resume_ = g_timeout_add(50, onResume, self);
}

bool Tour::askStorage(const std::string& key) {
  SceneView* scene = ShellControls::topScene(platform_);
  EngineWebView* view = scene ? scene->page() : nullptr;
  if (!view) {
    return false;
  }
  storageKey_ = key;
  std::string script =
      "(function(k){try{return window.localStorage.getItem(k);}catch(e){"
      "return null;}})(" +
      nlohmann::json(key).dump() + ")";
  webkit_web_view_evaluate_javascript(view->engineView(), script.c_str(), -1, nullptr, nullptr,
                                      cancellable_.get(), onStorageAnswer, this);
  return true;
}

void Tour::onStorageAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  const ScriptAnswer answer(source, result);
  if (answer.cancelled()) {
    return;
  }
  auto* self = static_cast<Tour*>(data);
  // No answer: the page was between documents; no text: nothing stored
  // yet. Either way, look again.
  if (self->storageOnce_ && !answer.text()) {
    // One look: nothing stored is the answer.
    self->storageOnce_ = false;
    std::printf("tour: storage %s none\n", self->storageKey_.c_str());
    std::fflush(stdout);
    self->resume_ = g_idle_add(onResume, self);
    return;
  }
  self->storageOnce_ = false;
  if (const auto found = answer.text()) {
    self->storageChecks_ = 0;
    std::printf("tour: storage %s %s\n", self->storageKey_.c_str(), found->c_str());
    std::fflush(stdout);
    self->resume_ = g_idle_add(onResume, self);
    return;
  }
  if (++self->storageChecks_ > static_cast<int>(kWaitSeconds) * 20) {
    self->fail("no " + self->storageKey_ + " in the page's storage");
    return;
  }
  --self->next_;
  self->resume_ = g_timeout_add(50, onResume, self);
}

bool Tour::perform(const Step& step) {
  const std::string& verb = step.verb;
  // Waits look at what the app wrote since the last thing the tour did, so
  // that consecutive waits need not guess the engine's order.
  if (verb != "wait" && verb != "pause" && verb != "wait-file") {
    cursor_ = lines_.size();
  }
  if (verb == "wait") {
    waitingFor_ = step.argument;
    if (waitDone()) {
      waitingFor_.reset();
      return true;
    }
    timeout_ = g_timeout_add_seconds(kWaitSeconds, onTimeout, this);
    return false;
  }
  if (verb == "pause") {
    resume_ = g_timeout_add(static_cast<guint>(std::max(0, std::atoi(step.argument.c_str()))),
                            onResume, this);
    return false;
  }
  if (verb == "wait-state") {
    static const std::map<std::string, ApplicationState> kStates{
        {"active", ApplicationState::Active},
        {"inactive", ApplicationState::Inactive},
        {"background", ApplicationState::Background}};
    auto wanted = kStates.find(step.argument);
    if (wanted == kStates.end()) {
      fail("wait-state needs active, inactive or background");
      return false;
    }
    if (platform_.application().applicationState() == wanted->second) {
      stateChecks_ = 0;
      return true;
    }
    // The desktop's answer comes as a property of the window; look again
    // shortly.
    if (++stateChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("the app never became " + step.argument);
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "wait-title") {
    SceneView* scene = ShellControls::topScene(platform_);
    const char* title =
        scene && scene->page() ? webkit_web_view_get_title(scene->page()->engineView()) : nullptr;
    if (title && *title) {
      titleChecks_ = 0;
      return true;
    }
    // The engine tells no one when the title comes; look again shortly.
    if (++titleChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("the page has no title");
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "wait-file") {
    if (std::filesystem::exists(step.argument)) {
      fileChecks_ = 0;
      return true;
    }
    // Another program makes it; look again shortly.
    if (++fileChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("no file " + step.argument);
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "click" || verb == "click-menu") {
    if (!clickLink(step.argument, verb == "click-menu")) {
      fail("no page to click in");
      return false;
    }
    return true;
  }
  if (verb == "submit-menu") {
    if (!submitMenuForm(step.argument)) {
      fail("no menu to send a form in");
      return false;
    }
    return true;
  }
  if (verb == "wait-toast") {
    AppWindow* window = platform_.context().window;
    if (window && window->lastToast().rfind(step.argument, 0) == 0) {
      toastChecks_ = 0;
      return true;
    }
    if (++toastChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("no toast \"" + step.argument + "\"");
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "wait-panel") {
    // The shell's panel over the top screen's page, with that title.
    SceneView* scene = ShellControls::topScene(platform_);
    const FailedPagePanel* panel = scene && scene->page() ? scene->page()->failedPage() : nullptr;
    if (panel && panel->isShown() && panel->title().rfind(step.argument, 0) == 0) {
      panelChecks_ = 0;
      std::printf("tour: panel %s: %s\n", panel->title().c_str(), panel->reason().c_str());
      std::fflush(stdout);
      return true;
    }
    if (++panelChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("no panel \"" + step.argument + "\" over the page");
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "wait-dialog") {
    // A page's script dialog over the top screen's page.
    SceneView* scene = ShellControls::topScene(platform_);
    EngineWebView* page = scene ? scene->page() : nullptr;
    if (page && page->scriptDialogs().isShowing()) {
      dialogChecks_ = 0;
      std::printf("tour: dialog \"%s\" %s\n", page->scriptDialogs().message().c_str(),
                  page->scriptDialogs().offersStop() ? "with stop" : "plain");
      std::fflush(stdout);
      return true;
    }
    if (++dialogChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("no script dialog over the page");
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "dialog") {
    SceneView* scene = ShellControls::topScene(platform_);
    EngineWebView* page = scene ? scene->page() : nullptr;
    const auto choice = step.argument == "ok"     ? ScriptDialogs::Choice::Accept
                        : step.argument == "stop" ? ScriptDialogs::Choice::Stop
                                                  : ScriptDialogs::Choice::Dismiss;
    if (!page || (choice == ScriptDialogs::Choice::Stop && !page->scriptDialogs().offersStop()) ||
        !page->scriptDialogs().choose(choice)) {
      fail("no script dialog to answer with \"" + step.argument + "\"");
      return false;
    }
    return true;
  }
  if (verb == "windows") {
    GListModel* toplevels = gtk_window_get_toplevels();
    int shown = 0;
    int modal = 0;
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
      g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(toplevels, i));
      if (gtk_widget_get_visible(GTK_WIDGET(window))) {
        ++shown;
        modal += gtk_window_get_modal(window) ? 1 : 0;
      }
    }
    std::printf("tour: windows %d, modal %d\n", shown, modal);
    std::fflush(stdout);
    return true;
  }
  if (verb == "wait-windows") {
    GListModel* toplevels = gtk_window_get_toplevels();
    int shown = 0;
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
      g_autoptr(GtkWindow) window = GTK_WINDOW(g_list_model_get_item(toplevels, i));
      shown += gtk_widget_get_mapped(GTK_WIDGET(window)) ? 1 : 0;
    }
    if (shown == std::atoi(step.argument.c_str())) {
      dialogChecks_ = 0;
      return true;
    }
    if (++dialogChecks_ > static_cast<int>(kWaitSeconds) * 20) {
      fail("never " + step.argument + " windows");
      return false;
    }
    --next_;
    resume_ = g_timeout_add(50, onResume, this);
    return false;
  }
  if (verb == "wait-storage" || verb == "storage") {
    storageOnce_ = verb == "storage";
    if (!askStorage(step.argument)) {
      fail("no page to look in");
    }
    return false;
  }
  if (verb == "tap") {
    if (!tapLink(step.argument)) {
      fail("no page to tap in");
      return false;
    }
    return true;
  }
  if (verb == "alert") {
    if (!platform_.alerts().respond(step.argument)) {
      fail("no alert with the button \"" + step.argument + "\"");
      return false;
    }
    return true;
  }
  if (verb == "share-respond") {
    if (!platform_.shareSheet().respond(step.argument)) {
      fail("no share sheet with \"" + step.argument + "\"");
      return false;
    }
    return true;
  }
  if (verb == "locate-header") {
    locateHeader();
    return true;
  }
  if (verb == "expect-name") {
    // The name a screen reader is given for the control, read through the
    // toolkit's accessibility interface.
    std::size_t space = step.argument.find(' ');
    std::string word = step.argument.substr(0, space);
    std::string name = space == std::string::npos ? "" : step.argument.substr(space + 1);
    GtkWidget* button = control(word);
    if (!button) {
      fail("no control \"" + word + "\" here");
      return false;
    }
    g_autofree char* wrong = gtk_test_accessible_check_property(
        GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str());
    if (wrong) {
      fail(std::string("the name of \"") + word + "\": " + wrong);
      return false;
    }
    std::printf("tour: name %s \"%s\"\n", word.c_str(), name.c_str());
    std::fflush(stdout);
    return true;
  }
  if (verb == "text-scale") {
    // A tour changes no real desktop's settings: only a store of the run's
    // own (in memory, or a file under the run's settings folder).
    const char* backend = g_getenv("GSETTINGS_BACKEND");
    if (!backend || (std::strcmp(backend, "memory") != 0 && std::strcmp(backend, "keyfile") != 0)) {
      fail("text-scale needs GSETTINGS_BACKEND=memory or keyfile");
      return false;
    }
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    g_autoptr(GSettingsSchema) schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
               : nullptr;
    if (!schema) {
      fail("no desktop settings here");
      return false;
    }
    g_autoptr(GSettings) desktop = g_settings_new("org.gnome.desktop.interface");
    if (!g_settings_set_double(desktop, "text-scaling-factor", std::atof(step.argument.c_str()))) {
      fail("the desktop keeps no text-scaling factor of " + step.argument);
      return false;
    }
    return true;
  }
  if (verb == "wait-page-scale") {
    pageScale_ = std::atof(step.argument.c_str());
    if (!(pageScale_ > 0) || !askPageWidth()) {
      fail("no page, or no scale to wait for");
    }
    return false;
  }
  if (verb == "style") {
    AdwColorScheme scheme = step.argument == "dark"    ? ADW_COLOR_SCHEME_FORCE_DARK
                            : step.argument == "light" ? ADW_COLOR_SCHEME_FORCE_LIGHT
                                                       : ADW_COLOR_SCHEME_DEFAULT;
    AdwStyleManager* style = adw_style_manager_get_default();
    adw_style_manager_set_color_scheme(style, scheme);
    std::printf("tour: style %s\n", adw_style_manager_get_dark(style) ? "dark" : "light");
    std::fflush(stdout);
    return true;
  }
  if (verb == "colour") {
    AppWindow* window = platform_.context().window;
    if (std::sscanf(step.argument.c_str(), "%d %d", &colourX_, &colourY_) != 2 || !window) {
      fail("colour needs a point in the window");
      return false;
    }
    // Two frames on, the second after a layout of everything shown before.
    colourTicks_ = 0;
    colourTick_ =
        gtk_widget_add_tick_callback(GTK_WIDGET(window->gtkWindow()), onColourTick, this, nullptr);
    colourWindow_ = glib::GObjectPtr<GtkWidget>::retain(GTK_WIDGET(window->gtkWindow()));
    timeout_ = g_timeout_add_seconds(kWaitSeconds, onColourTimeout, this);
    return false;
  }
  if (verb == "locate-toolbar") {
    GtkWidget* bar = toolbar();
    if (!bar) {
      fail("no article bar here");
      return false;
    }
    std::printf("tour: toolbar %d\n", gtk_widget_get_height(bar));
    std::fflush(stdout);
    return true;
  }
  if (verb == "wait-toolbar") {
    return waitToolbar(step.argument);
  }
  if (verb == "shot") {
    AppWindow* window = platform_.context().window;
    const std::string error =
        window ? Screenshot::save(GTK_WIDGET(window->gtkWindow()), step.argument) : "no window";
    if (!error.empty()) {
      fail("shot: " + error);
      return false;
    }
    return true;
  }
  if (verb == "locate-share") {
    locateShare();
    return true;
  }
  if (verb == "retry") {
    // "Prøv igjen" on the failure panel over the top screen's page.
    SceneView* scene = ShellControls::topScene(platform_);
    const FailedPagePanel* failed = scene && scene->page() ? scene->page()->failedPage() : nullptr;
    if (!failed || !failed->isShown()) {
      fail("no failure panel showing");
      return false;
    }
    clickButton(failed->retryButton());
    return true;
  }
  if (verb == "crash") {
    // The web process goes away, as when it dies: every view loses it.
    SceneView* scene = ShellControls::topScene(platform_);
    if (!scene || !scene->page()) {
      fail("no page whose process could end");
      return false;
    }
    webkit_web_view_terminate_web_process(scene->page()->engineView());
    return true;
  }
  if (verb == "stop-site") {
    if (!stopSite_) {
      fail("no demo site to stop");
      return false;
    }
    stopSite_();
    return true;
  }
  if (verb == "hide" || verb == "show") {
    // What the desktop does to the window: hidden is the background.
    if (AppWindow* window = platform_.context().window) {
      if (verb == "hide") {
        gtk_widget_set_visible(GTK_WIDGET(window->gtkWindow()), FALSE);
      } else {
        gtk_window_present(window->gtkWindow());
      }
    }
    return true;
  }
  if (verb == "app-menu") {
    GtkWidget* button = appMenuButton();
    if (!button) {
      fail("no app menu");
      return false;
    }
    gtk_menu_button_popup(GTK_MENU_BUTTON(button));
    return true;
  }
  if (verb == "close") {
    if (AppWindow* window = platform_.context().window) {
      gtk_window_close(window->gtkWindow());
    }
    return true;
  }
  if (verb == "receiver") {
    if (step.argument != "on" && step.argument != "off") {
      fail("receiver needs on or off");
      return false;
    }
    g_action_group_change_action_state(G_ACTION_GROUP(platform_.context().gtkApplication),
                                       "receive-when-closed",
                                       g_variant_new_boolean(step.argument == "on"));
    return true;
  }
  if (verb == "sign-out") {
    // The app menu's "Logg ut av avisen", as the reader chooses it.
    g_action_group_activate_action(G_ACTION_GROUP(platform_.context().gtkApplication), "sign-out",
                                   nullptr);
    return true;
  }
  if (verb == "windowless") {
    GListModel* toplevels = gtk_window_get_toplevels();
    if (g_list_model_get_n_items(toplevels) != 0 || platform_.engine().holdsProcess()) {
      fail("a window or a web view is still there");
      return false;
    }
    return true;
  }
  if (verb == "publish" || verb == "publish-as" || verb == "flood" || verb == "withdraw") {
    if (!publish_ || !withdraw_) {
      fail("no local backend to publish on");
      return false;
    }
    std::vector<std::string> payloads;
    std::string sequence;
    if (verb == "publish") {
      payloads.push_back(step.argument);
    } else if (verb == "publish-as") {
      const std::size_t blank = step.argument.find(' ');
      if (blank == std::string::npos) {
        fail("publish-as needs a sequence id and the payload");
        return false;
      }
      sequence = step.argument.substr(0, blank);
      payloads.push_back(step.argument.substr(blank + 1));
    } else if (verb == "flood") {
      const std::size_t blank = step.argument.find(' ');
      const int count = std::atoi(step.argument.substr(0, blank).c_str());
      const std::string form = blank == std::string::npos ? "" : step.argument.substr(blank + 1);
      for (int n = 1; n <= count; ++n) {
        std::string text = form;
        for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}")) {
          text.replace(at, 3, std::to_string(n));
        }
        payloads.push_back(std::move(text));
      }
    }
    const bool done = verb == "withdraw" ? withdraw_(step.argument) : publish_(payloads, sequence);
    if (done) {
      publishRetries_ = 0;
      return true;
    }
    if (++publishRetries_ > 600) {
      fail("the app's push stream never listened on the local backend");
      return false;
    }
    // The app's stream is not listening yet: again in a moment, for a
    // minute at most.
    --next_;
    resume_ = g_timeout_add(100, onResume, this);
    return false;
  }
  if (verb == "minimise") {
    if (AppWindow* window = platform_.context().window) {
      gtk_window_minimize(window->gtkWindow());
    }
    return true;
  }
  if (verb == "focus-away" || verb == "focus-back") {
    // Another program's window takes the focus, then goes; the app's
    // window is the desktop's to focus again, as when the reader clicks it.
    if (verb == "focus-away") {
      if (!otherWindow_) {
        otherWindow_ = GTK_WINDOW(gtk_window_new());
        gtk_window_set_title(otherWindow_, "Another program");
        gtk_window_set_default_size(otherWindow_, 200, 150);
      }
      gtk_window_present(otherWindow_);
    } else {
      if (otherWindow_) {
        gtk_window_destroy(std::exchange(otherWindow_, nullptr));
      }
      if (AppWindow* window = platform_.context().window) {
        gtk_window_present(window->gtkWindow());
      }
    }
    return true;
  }
  if (verb == "refresh") {
    if (AppWindow* window = platform_.context().window) {
      gtk_widget_activate_action(GTK_WIDGET(window->gtkWindow()), "win.refresh", nullptr);
    }
    return true;
  }
  if (verb == "resize") {
    int width = 0;
    int height = 0;
    if (std::sscanf(step.argument.c_str(), "%d %d", &width, &height) != 2 ||
        !platform_.context().window) {
      fail("resize needs a width and a height");
      return false;
    }
    gtk_window_set_default_size(platform_.context().window->gtkWindow(), width, height);
    return true;
  }
  if (verb == "clock") {
    platform_.systemClock().moveOn(std::atof(step.argument.c_str()));
    return true;
  }
  if (verb == "quit") {
    finished_ = true;
    finish_(0);
    return false;
  }
  if (!click(verb)) {
    fail("cannot do \"" + verb + "\" here");
    return false;
  }
  return true;
}

GtkWidget* Tour::appMenuButton() const {
  AppWindow* window = platform_.context().window;
  if (!window) {
    return nullptr;
  }
  // The one menu button of the window's header bar.
  std::vector<GtkWidget*> todo{GTK_WIDGET(window->gtkWindow())};
  while (!todo.empty()) {
    GtkWidget* widget = todo.back();
    todo.pop_back();
    if (GTK_IS_MENU_BUTTON(widget)) {
      return widget;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child)) {
      todo.push_back(child);
    }
  }
  return nullptr;
}

}  // namespace platform::gtk
