#include "Scenario.h"

#include <glib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fjordpost::gtktest {
namespace {

constexpr const char* kSessionBusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:tmpdir=/tmp</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}

std::vector<std::string> lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    out.push_back(line);
  }
  return out;
}

std::string words(const std::vector<std::string>& command, const std::string& app) {
  std::string out;
  for (const std::string& word : command) {
    out += " " + shellQuoted(word == "@app" ? app : word);
  }
  return out;
}

}  // namespace

bool Outcome::traced(const std::string& line) const {
  for (const std::string& written : trace) {
    if (written == line) {
      return true;
    }
  }
  return false;
}

std::optional<std::size_t> Outcome::find(const std::string& start, std::size_t from) const {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i].rfind(start, 0) == 0) {
      return i;
    }
  }
  return std::nullopt;
}

std::vector<nlohmann::json> Outcome::requestsFor(const std::string& host,
                                                 const std::string& path) const {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& request : requests) {
    if (request.value("host", "") == host && request.value("path", "") == path) {
      found.push_back(request);
    }
  }
  return found;
}

std::vector<nlohmann::json> Outcome::siteRequestsFor(const std::string& path) const {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& request : siteRequests) {
    if (request.value("path", "") == path) {
      found.push_back(request);
    }
  }
  return found;
}

std::vector<std::string> Outcome::linesStarting(const std::string& start) const {
  std::vector<std::string> found;
  for (const std::string& line : trace) {
    if (line.rfind(start, 0) == 0) {
      found.push_back(line);
    }
  }
  return found;
}

Scenario hostileJourney(const std::string& path, const std::string& journey) {
  return {.journey = "launch\nopen no.fp.fpnosnarvei://@site" + path + "\n" + journey,
          .hostileSite = true};
}

Outcome run(const Scenario& scenario) {
  Outcome outcome;
  g_autofree gchar* made = g_dir_make_tmp("fjordpost-e2e-XXXXXX", nullptr);
  outcome.folder = made ? made : "";
  const std::filesystem::path& folder = outcome.folder;
  for (const auto& [name, contents] : scenario.files) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << contents;
  }
  std::ofstream(folder / "journey.txt") << scenario.journey;
  std::filesystem::create_directories(folder / "home");

  const std::string app = FJORDPOST_APP;
  const std::string trace = (folder / "trace.txt").string();
  std::ostringstream script;
  script << "cd " << shellQuoted(folder.string()) << "\n"
         << "export HOME=" << shellQuoted((folder / "home").string()) << "\n"
         << "export XDG_CONFIG_HOME=\"$HOME/config\" XDG_DATA_HOME=\"$HOME/data\" "
            "XDG_CACHE_HOME=\"$HOME/cache\"\n"
         << "export NO_AT_BRIDGE=1 GTK_A11Y=none\n"
         << "unset FJORDPOST_ADVERTISING FJORDPOST_TRACE\n"
         << "export FJORDPOST_APP=" << shellQuoted(app) << "\n";
  if (scenario.downloadFolder) {
    script
        << "mkdir -p \"$XDG_CONFIG_HOME\" \"$HOME/Nedlastinger\"\n"
        << "echo 'XDG_DOWNLOAD_DIR=\"$HOME/Nedlastinger\"' >\"$XDG_CONFIG_HOME/user-dirs.dirs\"\n";
  }
  if (scenario.hostileSite) {
    script << "python3 " << shellQuoted(FJORDPOST_HOSTILE_SITE)
           << " --port-file site.port --log site.log >site.out 2>&1 &\nsite=$!\n"
           << "for i in $(seq 1 200); do [ -s site.port ] && break; sleep 0.05; done\n"
           << "export SITE=\"http://127.0.0.1:$(cat site.port)\"\n"
           << "echo \"$SITE\" >site.address\n"
           << "sed -i \"s|@site|$SITE|g\" journey.txt\n";
  }
  if (scenario.windowManager) {
    // Openbox runs its start command from the home folder: the whole path.
    script << "openbox --startup \"touch $PWD/wm.ready\" >wm.out 2>&1 &\nwm=$!\n"
           << "for i in $(seq 1 600); do [ -e wm.ready ] && break; sleep 0.05; done\n";
  }
  if (scenario.notificationServer) {
    script << shellQuoted(FJORDPOST_FAKE_NOTIFICATIONS)
           << " notifications.log notifications.ready >notifications.out 2>&1 &\nnotices=$!\n"
           << "for i in $(seq 1 600); do [ -e notifications.ready ] && break; sleep 0.05; done\n";
  }
  if (scenario.accessibilityBus) {
    script << "unset NO_AT_BRIDGE GTK_A11Y\n"
           << "/usr/libexec/at-spi-bus-launcher >atspi.out 2>&1 &\natspi=$!\n"
           << "for i in $(seq 1 600); do gdbus call --session --dest org.a11y.Bus "
              "--object-path /org/a11y/bus --method org.a11y.Bus.GetAddress "
              ">/dev/null 2>&1 && break; sleep 0.05; done\n";
  }
  if (scenario.dunst) {
    // Nothing times out on its own, so a slow run reads the same; the
    // script hook sees every notification dunst takes.
    script << "cat >dunst-shown.sh <<'EOF'\n#!/bin/sh\n"
           << "printf '%s\\t%s\\n' \"$DUNST_ID\" \"$DUNST_BODY\" >>\"$DUNST_LOG\"\nEOF\n"
           << "chmod +x dunst-shown.sh\n"
           << "cat >dunstrc <<EOF\n[global]\nhistory_length = 100\nidle_threshold = 0\n"
           << "[urgency_low]\ntimeout = 0\n[urgency_normal]\ntimeout = 0\n"
           << "[urgency_critical]\ntimeout = 0\n[shown]\nsummary = \"*\"\n"
           << "script = $PWD/dunst-shown.sh\nEOF\n"
           << "DUNST_LOG=$PWD/dunst-shown.log dunst -config dunstrc >dunst.out 2>&1 &\ndunst=$!\n"
           << "for i in $(seq 1 600); do dunstctl is-paused >/dev/null 2>&1 && break; "
              "sleep 0.05; done\n";
  }
  if (scenario.wayland) {
    script << "export XDG_RUNTIME_DIR=\"$PWD/runtime\"\nmkdir -m 700 \"$XDG_RUNTIME_DIR\"\n"
           << "weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --debug "
              "--socket=wayland-fjordpost --width=480 --height=900 --idle-time=0 "
              ">weston.out 2>&1 &\nweston=$!\n"
           << "for i in $(seq 1 600); do [ -S \"$XDG_RUNTIME_DIR/wayland-fjordpost\" ] && break; "
              "sleep 0.05; done\n"
           << "export WAYLAND_DISPLAY=wayland-fjordpost GDK_BACKEND=wayland "
              "WESTON_X_DISPLAY=\"$DISPLAY\"\nunset DISPLAY\n";
  }
  for (const auto& [name, value] : scenario.environment) {
    script << "export " << name << "=" << shellQuoted(value) << "\n";
  }
  // A journey's trace is its standard output too, in first.out beside what
  // the app says on standard error; trace.txt has the lines alone.
  script << shellQuoted(app) << " --demo --trace trace.txt --demo-log requests.log"
         << " --journey journey.txt" << words(scenario.arguments, app)
         << " >first.out 2>&1 &\nfirst=$!\n";
  if (scenario.readyLine) {
    // Waits for the app's own trace, not for a time: the later command
    // must find the first instance registered and showing.
    script << "for i in $(seq 1 900); do grep -q -F -- " << shellQuoted(*scenario.readyLine)
           << " trace.txt 2>/dev/null && break; kill -0 $first 2>/dev/null || break; "
              "sleep 0.1; done\n"
           << words(scenario.laterCommand, app).substr(1) << " >later.out 2>&1\n";
  }
  script << "wait $first\nstatus=$?\n";
  if (scenario.hostileSite) {
    script << "kill $site 2>/dev/null; wait $site 2>/dev/null\n";
  }
  if (scenario.notificationServer) {
    script << "kill $notices 2>/dev/null; wait $notices 2>/dev/null\n";
  }
  if (scenario.wayland) {
    script << "kill $weston 2>/dev/null; wait $weston 2>/dev/null\n";
  }
  if (scenario.accessibilityBus) {
    script << "kill $atspi 2>/dev/null; wait $atspi 2>/dev/null\n";
  }
  if (scenario.dunst) {
    script << "dunstctl history >dunst-history.json 2>>dunst.out\n"
           << "dunstctl count displayed >dunst-displayed.txt 2>>dunst.out\n"
           << "kill $dunst 2>/dev/null; wait $dunst 2>/dev/null\n";
  }
  if (scenario.windowManager) {
    script << "kill $wm 2>/dev/null; wait $wm 2>/dev/null\n";
  }
  script << "exit $status\n";
  std::ofstream(folder / "scenario.sh") << script.str();

  // A session bus of the scenario's own that starts no service on demand: a
  // desktop portal or accessibility bus asked for on a bare machine would be
  // started and waited for, up to a minute, inside the app's run.
  std::ofstream(folder / "session-bus.conf") << kSessionBusConfig;
  std::string command = "timeout 150 dbus-run-session --config-file=" +
                        shellQuoted((folder / "session-bus.conf").string()) + " -- " +
                        shellQuoted(FJORDPOST_WITH_DISPLAY) + " bash " +
                        shellQuoted((folder / "scenario.sh").string()) + " >" +
                        shellQuoted((folder / "run.out").string()) + " 2>&1";
  int status = std::system(command.c_str());
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.trace = lines(trace);
  for (const std::string& line : lines(folder / "requests.log")) {
    outcome.requests.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  for (const std::string& line : lines(folder / "site.log")) {
    outcome.siteRequests.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  for (const std::string& line : lines(folder / "notifications.log")) {
    outcome.notifications.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  if (auto address = lines(folder / "site.address"); !address.empty()) {
    outcome.site = address.front();
  }
  // The desktop's own pieces' words too: a compositor, notification server
  // or accessibility bus that did not start says why there.
  for (const char* name : {"first.out", "later.out", "weston.out", "dunst.out", "atspi.out"}) {
    for (const std::string& line : lines(folder / name)) {
      outcome.output += line + "\n";
    }
  }
  return outcome;
}

}  // namespace fjordpost::gtktest
