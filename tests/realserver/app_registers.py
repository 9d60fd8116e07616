#!/usr/bin/env python3
"""The real app registers with a real Parse Server.

Run by run-with-parse-server, which names the server in the environment:
starts `fjordpost` (not the demo) on a virtual display and a session bus of
its own, pointed at the server by FJORDPOST_PUSH_INSTALLATIONS_URL alone,
waits until the server holds its installation with the device token, checks
it through the server's REST API with the master key, and stops the app.

    app_registers.py FJORDPOST WITH_DISPLAY
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

SESSION_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def installations(mount, application_id, master_key):
    request = urllib.request.Request(
        mount + "/installations",
        headers={"X-Parse-Application-Id": application_id, "X-Parse-Master-Key": master_key},
    )
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.load(answer)["results"]


def main():
    app, with_display = sys.argv[1], sys.argv[2]
    mount = os.environ["FJORDPOST_TEST_PARSE_URL"]
    master_key = os.environ["FJORDPOST_TEST_PARSE_MASTER_KEY"]
    application_id, client_key = subprocess.run(
        [os.environ["FJORDPOST_TEST_CREDENTIALS"], "--credentials"],
        check=True, capture_output=True, text=True).stdout.split()

    with tempfile.TemporaryDirectory(prefix="fjordpost-app-") as folder:
        home = os.path.join(folder, "home")
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("FJORDPOST_")}
        environment.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "NO_AT_BRIDGE": "1",
            "GTK_A11Y": "none",
            "FJORDPOST_PUSH_INSTALLATIONS_URL": mount,
        })
        bus = os.path.join(folder, "session-bus.conf")
        with open(bus, "w", encoding="utf-8") as file:
            file.write(SESSION_BUS)
        output = open(os.path.join(folder, "app.out"), "w+", encoding="utf-8")
        process = subprocess.Popen(
            ["dbus-run-session", "--config-file=" + bus, "--", with_display, app,
             "--network", "offline"],
            env=environment, stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
        token_file = os.path.join(home, "data", "fjordpost", "device-token")
        found = None
        try:
            deadline = time.monotonic() + 90
            while time.monotonic() < deadline and process.poll() is None:
                stored = installations(mount, application_id, master_key)
                if stored and stored[0].get("deviceToken"):
                    found = stored
                    break
                time.sleep(0.25)
        finally:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        output.seek(0)
        log = output.read()
        if found is None:
            print("the app stored no installation with a token; its output:\n" + log)
            return 1
        failures = []
        installation = found[0]
        with open(token_file, encoding="utf-8") as file:
            token = file.read().strip()
        expected = {
            "deviceToken": token,
            "channels": ["newsUpdates"],
            "deviceType": "linux",
            "appIdentifier": "no.fp.fjordpost",
        }
        for key, value in expected.items():
            if installation.get(key) != value:
                failures.append(f"{key}: {installation.get(key)!r}, expected {value!r}")
        if len(found) != 1:
            failures.append(f"{len(found)} installations, expected 1")
        if "appVersion" not in installation:
            failures.append("no appVersion")
        if token in log or client_key in log:
            failures.append("the device token or the client key shows in the app's output")
        for failure in failures:
            print(failure)
        if failures:
            print("the installation: " + json.dumps(installation))
            return 1
        print("the app's installation: " + json.dumps(
            {key: installation[key] for key in sorted(installation) if key != "deviceToken"}))
        return 0


if __name__ == "__main__":
    sys.exit(main())
