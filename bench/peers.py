"""The app against the browsers a reader would use instead, on the demo site's
pages of a newspaper's weight (`bench/run --peers`).

Every program is timed by the same moment: the page-load beacon the heavy
pages' script sends at the load event, as the demo server logs it (the
app's server runs in its own process, the browsers' in
fjordpost-demo-server; both are the same code). Each program starts from a
profile that has been started once before (no first-run pages) but holds
nothing of the site (no cache, no cookies), on the same virtual display and
session bus, with the same window size, and goes through the same reading
session: the front page, then five articles, each opened by a pointer click
in the middle of the window, on the front page's top story and then on each
article's "Les også" block, which the pages place there.

  cold start    process start to the front page's beacon
  article       the click to the article's beacon: the first, and the
                median of the session's five
  memory        total PSS (and private memory) of the program and all its
                processes: at rest on the front page, and after the session
"""

import os
import shutil
import statistics
import subprocess
import time
import urllib.parse
from pathlib import Path

from harness import BenchError, StampedPipe, Traced

FRONT_PAGE = "http://www.fjordpost.no/"
# A light page, served with no-store, for each program's first start.
FIRST_START = "http://www.fjordpost.no/forste-start"
# The window every program gets, and where the clicks go: the top story and
# the "Les også" blocks are 900 px tall and as wide as the page.
WINDOW = (1034, 778)
CLICK_AT = (400, 500)
SETTLE_S = 2.0
CLICK_AFTER_S = 0.5
ARTICLES = 5
# The order the first five articles come in: the heavy site's chain of "Les
# også" links.
SESSION = ["/nyheter/ferja-tilbake", "/nyheter/rekordfangst", "/nyheter/ny-skole",
           "/sport/kamp", "/kultur/konsert"]
BEACON = r".*\"path\":\"/_fp/lastet\""


def beacon_page(text):
    """The page a beacon line of the request log reports."""
    query = text.split('"query":"', 1)[1].split('"', 1)[0]
    return urllib.parse.unquote(urllib.parse.parse_qs(query).get("side", [""])[0]) or "/"


class Program:
    """One program of the comparison: how to start it on the front page with
    its profile, and how to make that profile."""

    name = ""
    package = ""

    def __init__(self, folder, proxy, certificate):
        self.folder = folder
        self.proxy = proxy
        self.certificate = certificate
        self.template = folder / (self.name + "-template")
        self.profile = folder / (self.name + "-profile")

    def command(self, profile, address=FRONT_PAGE):
        raise NotImplementedError

    def environment(self, env, profile):
        environment = dict(env)
        for sub in ("config", "data", "cache"):
            (profile / sub).mkdir(parents=True, exist_ok=True)
        environment.update({"XDG_CONFIG_HOME": str(profile / "config"),
                            "XDG_DATA_HOME": str(profile / "data"),
                            "XDG_CACHE_HOME": str(profile / "cache")})
        return environment

    def prepare(self, profile):
        """What the profile needs before its first start."""

    def fresh_profile(self):
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.copytree(self.template, self.profile, symlinks=True)
        return self.profile


class GnomeWeb(Program):
    name = "gnome-web"
    package = "epiphany-browser"

    def command(self, profile, address=FRONT_PAGE):
        # It trusts what the system's certificate store holds, and takes no
        # other: the run's store is the system's with the demo's certificate
        # added, mounted over the system's file for this process alone.
        store = "/etc/ssl/certs/ca-certificates.crt"
        trusted = profile / "trusted.pem"
        script = (f"cat {store} {self.certificate} > {trusted} && "
                  f"mount --bind {trusted} {store} && "
                  f"exec epiphany-browser --profile={profile / 'epiphany'} \"$0\"")
        # Not as root, the mount needs a user namespace of its own.
        user = [] if os.geteuid() == 0 else ["--user", "--map-root-user"]
        return ["unshare", *user, "--mount", "--propagation", "private", "sh", "-c", script,
                address]

    def environment(self, env, profile):
        environment = super().environment(env, profile)
        # The engine's network process takes its proxy from the environment.
        environment.update({"http_proxy": self.proxy, "https_proxy": self.proxy,
                            "GIO_USE_PROXY_RESOLVER": "libproxy"})
        return environment


class ChromiumApp(Program):
    name = "chromium-app"
    package = "chromium"

    def command(self, profile, address=FRONT_PAGE):
        # As root Chromium runs only without its sandbox; the demo's
        # certificate is taken by ignoring certificate errors.
        return ["chromium", f"--user-data-dir={profile / 'chromium'}", "--no-first-run",
                "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--password-store=basic",
                f"--proxy-server={self.proxy}", "--ignore-certificate-errors",
                "--window-position=0,0", f"--window-size={WINDOW[0]},{WINDOW[1]}"] + (
                    ["--no-sandbox"] if os.geteuid() == 0 else []) + [f"--app={address}"]


class FirefoxEsr(Program):
    name = "firefox-esr"
    package = "firefox-esr"

    def prepare(self, profile):
        store = profile / "firefox"
        store.mkdir(parents=True)
        subprocess.run(["certutil", "-N", "-d", f"sql:{store}", "--empty-password"], check=True,
                       capture_output=True)
        subprocess.run(["certutil", "-A", "-n", "fjordpost-demo", "-t", "CT,C,C", "-i",
                        str(self.certificate), "-d", f"sql:{store}"], check=True,
                       capture_output=True)
        host, port = self.proxy.rsplit("/", 1)[1].split(":")
        prefs = {
            "network.proxy.type": 1, "network.proxy.http": host, "network.proxy.http_port": port,
            "network.proxy.ssl": host, "network.proxy.ssl_port": port,
            "network.proxy.allow_hijacking_localhost": True,
            # Its own traffic at start, which the other programs do not make
            # here (it would go to the demo's proxy and fail).
            "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False,
            "browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "browser.startup.homepage_override.mstone": "ignore", "app.update.enabled": False,
            "app.normandy.enabled": False, "browser.safebrowsing.update.enabled": False,
            "browser.sessionstore.resume_from_crash": False,
        }
        with open(store / "user.js", "w") as out:
            for key, value in prefs.items():
                text = ("true" if value else "false") if isinstance(value, bool) else (
                    str(value) if isinstance(value, int) or str(value).isdigit() else f'"{value}"')
                out.write(f'user_pref("{key}", {text});\n')

    def command(self, profile, address=FRONT_PAGE):
        return ["firefox-esr", "--no-remote", "--profile", str(profile / "firefox"), "-width",
                str(WINDOW[0]), "-height", str(WINDOW[1]), address]


PEERS = [GnomeWeb, ChromiumApp, FirefoxEsr]


def versions():
    """Each peer's own version line."""
    lines = []
    for peer in PEERS:
        try:
            out = subprocess.run([peer.package, "--version"], capture_output=True, text=True,
                                 timeout=30).stdout.strip().splitlines()
        except (OSError, subprocess.TimeoutExpired):
            out = []
        lines.append(out[-1] if out else f"{peer.package} (no version)")
    return lines


class PeerBench:
    """apps: name -> the app's program (the app, and for an A/B run another
    build of it); peers: the browsers' classes."""

    def __init__(self, apps, server, pages, folder, env, display, peers=PEERS, pauses=True):
        self.apps = apps
        # The smoke run's figures are not kept: it need not let the pages
        # settle before a click or a reading.
        self.settle_s = SETTLE_S if pauses else 0.0
        self.click_after_s = CLICK_AFTER_S if pauses else 0.0
        self.folder = folder
        self.env = dict(env)
        self.env["FJORDPOST_DEMO_PAGES"] = str(pages)
        self.display = display
        missing = [peer.package for peer in peers if not shutil.which(peer.package)]
        for tool in ["xdotool"] + (["certutil", "unshare"] if peers else []):
            if not shutil.which(tool):
                missing.append(tool)
        if missing:
            raise BenchError(f"--peers needs {', '.join(missing)} (scripts/install-deps --peers)")
        log = folder / "peers-server.log"
        self.requests = StampedPipe(log)
        self.server = subprocess.Popen(
            [str(server), "--log", str(log), "--certificate", str(folder / "demo.pem")],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True)
        proxy = self.server.stdout.readline().strip()
        if not proxy:
            raise BenchError("fjordpost-demo-server did not start")
        self.peers = [peer(folder, proxy, folder / "demo.pem") for peer in peers]
        for peer in self.peers:
            self._make_template(peer)

    def stop(self):
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait(10)
        self.requests.close(time.monotonic())

    def _make_template(self, peer):
        """Starts the program once, on a light page of the site that nothing
        may cache, and ends it: its profile then holds what a first start
        writes, and nothing of the heavy pages. Each run starts from a copy."""
        peer.template.mkdir(parents=True)
        peer.prepare(peer.template)
        run = Traced(peer.command(peer.template, FIRST_START),
                     peer.environment(self.env, peer.template), self.folder,
                     peer.name + "-first")
        try:
            self.requests.wait_line(r'.*"path":"/forste-start"', after=run.started)
            time.sleep(SETTLE_S)
        finally:
            run.stop()

    def _session(self, name, run, beacons):
        """The figures of one reading session: cold start, the five
        openings, memory at rest and after."""
        front, _ = beacons.wait_line(BEACON, after=run.started)
        cold = front - run.started
        time.sleep(self.settle_s)
        rest = run.memory()
        openings = []
        last = front
        for article in SESSION[:ARTICLES]:
            time.sleep(self.click_after_s)
            click = time.monotonic()
            subprocess.run(["xdotool", "mousemove", str(CLICK_AT[0]), str(CLICK_AT[1]), "click",
                            "1"], env=self.env, check=True, timeout=10)
            while True:
                moment, text = beacons.wait_line(BEACON, after=last + 1e-6)
                last = moment
                if moment >= click and beacon_page(text) == article:
                    break
            openings.append(moment - click)
        time.sleep(self.settle_s)
        after = run.memory()
        return {"cold": cold, "openings": openings, "rest": rest, "after": after}

    def app_run(self, name):
        log = self.folder / f"{name}-requests.log"
        beacons = StampedPipe(log)
        run = Traced([str(self.apps[name]), "--demo", "--demo-log", str(log), "--window-size",
                      f"{WINDOW[0]}x{WINDOW[1]}"], self.env, self.folder, name)
        beacons.writer_ended = run._ended
        try:
            return self._session("app", run, beacons)
        finally:
            run.stop()
            beacons.close(run.started)

    def peer_run(self, peer):
        profile = peer.fresh_profile()
        run = Traced(peer.command(profile), peer.environment(self.env, profile), self.folder,
                     peer.name)
        try:
            return self._session(peer.name, run, self.requests)
        finally:
            run.stop()

    def programs(self):
        return list(self.apps) + [peer.name for peer in self.peers]

    def run_once(self, program):
        if program in self.apps:
            return self.app_run(program)
        return self.peer_run(next(peer for peer in self.peers if peer.name == program))


def figures(result):
    pss_rest, private_rest, _ = result["rest"]
    pss_after, private_after, _ = result["after"]
    return {
        "cold start (ms)": result["cold"] * 1e3,
        "first article (ms)": result["openings"][0] * 1e3,
        "session's articles, median (ms)": statistics.median(result["openings"]) * 1e3,
        "PSS at rest (MiB)": pss_rest / 1024,
        "PSS after the session (MiB)": pss_after / 1024,
        "private after the session (MiB)": private_after / 1024,
    }


# (figure, which peer the target compares with, target ratio)
TARGETS = {
    "cold start (ms)": ("chromium-app", 1.00),
    "first article (ms)": ("fastest", 0.90),
    "session's articles, median (ms)": ("fastest", 0.90),
    "PSS after the session (MiB)": ("lightest", 0.90),
}


def render(values, programs, runs):
    """values: program -> figure -> list of per-run values. The ratios set
    the first program against the best of the others."""
    out = ["| figure (median) | " + " | ".join(programs) + " | app / best peer | target | met |",
           "|---|" + "---:|" * len(programs) + "---:|---:|:---:|"]
    met_all = True
    for figure in values[programs[0]]:
        medians = {p: statistics.median(values[p][figure]) for p in programs}
        peers = {p: m for p, m in medians.items() if p != programs[0]}
        which, target = TARGETS.get(figure, ("fastest", None))
        against = peers[which] if which in peers else min(peers.values())
        ratio = medians[programs[0]] / against if against > 0 else float("nan")
        met = target is None or ratio <= target
        met_all = met_all and met
        out.append(f"| {figure} | " + " | ".join(f"{medians[p]:.0f}" for p in programs) +
                   f" | {ratio:.2f} | " + (f"<= {target:.2f}" if target else "-") + " | " +
                   (("yes" if met else "NO") if target else "-") + " |")
    out.append("")
    out.append(f"{runs} runs of each after the warm-up, the programs taking turns. "
               "Each run, in order:")
    out.append("")
    for program in programs:
        for figure, series in values[program].items():
            out.append(f"- {program} {figure}: " + ", ".join(f"{v:.0f}" for v in series))
    return "\n".join(out), met_all


def run(apps, server, pages, folder, env, display, runs, warmup, log, peers=PEERS, pauses=True):
    bench = PeerBench(apps, server, pages, folder, env, display, peers, pauses)
    values = {}
    loads = []
    try:
        programs = bench.programs()
        for index in range(warmup + runs):
            counted = index >= warmup
            for program in programs:
                result = figures(bench.run_once(program))
                loads.append(os.getloadavg()[0])
                print(f"{'run ' + str(index - warmup + 1) if counted else 'warm-up'} {program}: " +
                      ", ".join(f"{k} {v:.0f}" for k, v in result.items()) +
                      f", load {loads[-1]:.1f}", file=log, flush=True)
                if counted:
                    for figure, value in result.items():
                        values.setdefault(program, {}).setdefault(figure, []).append(value)
    finally:
        bench.stop()
    table, met = render(values, programs, runs)
    return table, met, loads
