"""What the benchmark's runs are made in: one virtual display, a session bus
of the run's own, programs whose trace lines (or any pipe's lines) are
stamped as they arrive, and the memory of a process with all its
descendants, read from /proc."""

import os
import random
import re
import select
import signal
import socket
import subprocess
import threading
import time
from pathlib import Path

LINE_TIMEOUT_S = 60.0


class BenchError(Exception):
    pass


# --- the surroundings -------------------------------------------------------


class VirtualDisplay:
    """One Xvfb for the whole run; both programs draw on it.

    The display number is picked at random far above the ones the test
    suite's own displays take (Xvfb -displayfd counts up from 0), and the
    server is asked for it by name: Xvfb then holds its lock file or fails,
    so two servers never share a number. It does not reset when its last
    client leaves, so the next program never meets a server in mid-reset."""

    def __init__(self, attempts=20):
        self.process = None
        for _ in range(attempts):
            number = random.randrange(200, 900)
            if Path(f"/tmp/.X{number}-lock").exists():
                continue
            process = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            path = f"/tmp/.X11-unix/X{number}"
            deadline = time.monotonic() + 20
            while process.poll() is None and time.monotonic() < deadline:
                probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                try:
                    probe.connect(path)
                    self.process = process
                    self.name = f":{number}"
                    return
                except OSError:
                    time.sleep(0.05)
                finally:
                    probe.close()
            if process.poll() is None:
                process.terminate()
                process.wait(10)
        raise BenchError("Xvfb did not start")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


class SessionBus:
    """A session bus of the run's own: the app is one instance per user, and a
    second `fjordpost ADDRESS` reaches the first through it.

    It starts no services on demand. On a desktop the portals and the
    accessibility bus already run; here the first program to ask would start
    them and wait for them (up to a minute for the portal without a desktop),
    which would time the machine, not the programs. So a question to a
    service that is not there fails at once, for both programs alike."""

    CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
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

    def __init__(self, folder):
        config = folder / "session-bus.conf"
        config.write_text(self.CONFIG)
        self.process = subprocess.Popen(
            ["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            self.stop()
            raise BenchError("dbus-daemon did not start")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


# --- one traced process ----------------------------------------------------


class StampedPipe:
    """A named pipe whose lines are stamped with the monotonic clock when
    they arrive: a program's trace, or the demo server's request log."""

    def __init__(self, path):
        self.fifo = path
        if self.fifo.exists():
            self.fifo.unlink()
        os.mkfifo(self.fifo)
        # Read and write, so that opening never blocks and the pipe never
        # reads as ended between two writers.
        self.fd = os.open(self.fifo, os.O_RDWR | os.O_NONBLOCK)
        self.lines = []
        self.cond = threading.Condition()
        self.closed = False
        # Asked while waiting: whether the writer is gone (its last lines may
        # still be in the pipe), and what to say then.
        self.writer_ended = lambda: None
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            with self.cond:
                if self.closed:
                    return
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if not ready:
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except BlockingIOError:
                continue
            stamp = time.monotonic()
            pending += chunk
            *complete, pending = pending.split(b"\n")
            if complete:
                with self.cond:
                    for line in complete:
                        self.lines.append((stamp, line.decode(errors="replace")))
                    self.cond.notify_all()

    def wait_line(self, pattern, after=0.0, timeout=LINE_TIMEOUT_S):
        """The first line matching the regular expression that arrived at or
        after the moment `after`: (moment, text)."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        ended_grace = None
        with self.cond:
            while True:
                for stamp, text in self.lines:
                    if stamp >= after and regex.match(text):
                        return stamp, text
                ended = self.writer_ended()
                if ended and ended_grace is None:
                    ended_grace = time.monotonic() + 1.0
                if ended_grace is not None and time.monotonic() >= ended_grace:
                    raise BenchError(f"{ended} before a line {pattern!r}")
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise BenchError(f"no line {pattern!r} within {timeout:.0f} s")
                self.cond.wait(min(remaining, 0.2))

    def close(self, started):
        """Stops reading; the lines with their moments since `started` are
        added to a .stamped file beside the pipe, for --keep."""
        with self.cond:
            self.closed = True
        self.reader.join(2)
        with open(self.fifo.with_suffix(".stamped"), "a") as stamped:
            for stamp, text in self.lines:
                stamped.write(f"{(stamp - started) * 1e3:9.1f} {text}\n")
            stamped.write("\n")
        os.close(self.fd)
        self.fifo.unlink()


class Traced:
    """A program started with its trace going into a pipe; every line is
    stamped with the monotonic clock when it arrives."""

    def __init__(self, command, env, folder, name):
        self.pipe = StampedPipe(folder / (name + ".trace"))
        self.lines = self.pipe.lines
        self.log = open(folder / (name + ".log"), "w")
        environment = dict(env)
        environment["FJORDPOST_TRACE"] = str(self.pipe.fifo)
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=environment, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.pipe.writer_ended = self._ended

    def _ended(self):
        if self.process.poll() is None:
            return None
        return f"{self.process.args[0]} ended (status {self.process.returncode})"

    def wait_line(self, pattern, after=0.0, timeout=LINE_TIMEOUT_S):
        return self.pipe.wait_line(pattern, after, timeout)

    def memory(self):
        return tree_memory(self.process.pid)

    def stop(self):
        started = [pid for pid, _ in descendants(self.process.pid)]
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait(10)
        wait_for_exit(started)
        self.pipe.close(self.started)
        self.log.close()


# --- /proc ------------------------------------------------------------------


def processes():
    """pid -> (parent pid, state, name) of every process we can see."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            text = Path(f"/proc/{entry}/stat").read_text()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        table[int(entry)] = (int(fields[1]), fields[0], name)
    return table


def descendants(root):
    table = processes()
    children = {}
    for pid, (parent, _, _) in table.items():
        children.setdefault(parent, []).append(pid)
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        if pid in table:
            found.append((pid, table[pid][2]))
        todo.extend(children.get(pid, []))
    return found


def tree_memory(root):
    """The process and all its descendants: total PSS in KiB, total private
    memory in KiB (what no other process shares: unlike PSS, it does not
    move when other programs map the same libraries), and PSS by process
    name."""
    by_name = {}
    pss = private = 0
    for pid, name in descendants(root):
        try:
            text = Path(f"/proc/{pid}/smaps_rollup").read_text()
        except OSError:
            continue
        fields = dict((key, int(value)) for key, value in
                      re.findall(r"^(\w+):\s+(\d+) kB", text, re.M))
        pss += fields.get("Pss", 0)
        private += fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)
        by_name[name] = by_name.get(name, 0) + fields.get("Pss", 0)
    return pss, private, by_name


def wait_for_exit(pids, timeout=15.0):
    """Until the program and the processes it started are gone (the WebKit
    processes end after their parent), so that runs do not overlap."""
    deadline = time.monotonic() + timeout
    alive = list(pids)
    while alive and time.monotonic() < deadline:
        table = processes()
        # A process that has ended but is not yet reaped holds nothing.
        alive = [pid for pid in alive if pid in table and table[pid][1] != "Z"]
        time.sleep(0.05)
    for pid in alive:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
