"""Harness for end-to-end tests: the real Gaugelet.exe under Wine and Xvfb.

Each test file is a unittest module run by ctest as
    python3 test_x.py --exe PATH/Gaugelet.exe --work DIR --scripts DIR
Use `main()` at the bottom of a test file and `Gaugelet(...)` inside tests:

    with Gaugelet(ini="[Gaugelet]\\r\\nFPS=10\\r\\n") as g:
        wid = g.wait_window()
        g.key("F12")
        self.assertEqual(g.wait_exit(), 0)
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

ARGS = None  # parsed --exe/--work/--scripts
_XVFB = None

CAPTION = r"^Gaugelet Version 1\.4\.0$"


def _parse_args():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--scripts", required=True)
    ARGS, rest = parser.parse_known_args()
    return rest


def ensure_display():
    """Uses DISPLAY when set (the test command starts one Xvfb for the run)."""
    global _XVFB
    if os.environ.get("DISPLAY"):
        return
    for n in range(150, 200):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            _XVFB = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(50):
                if os.path.exists("/tmp/.X11-unix/X%d" % n):
                    os.environ["DISPLAY"] = ":%d" % n
                    return
                time.sleep(0.1)
    raise RuntimeError("no X display and none could be started")


def run(cmd, check=True, **kw):
    return subprocess.run(cmd, check=check, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def xdotool(*args, check=True):
    return run(["xdotool"] + [str(a) for a in args], check=check).stdout


def viewable(wid):
    """Whether the X window is mapped and shown (Wine may keep hidden helpers)."""
    return "IsViewable" in run(["xwininfo", "-id", str(wid)], check=False).stdout


def wait_for(predicate, timeout=10):
    """Polls `predicate` until it holds (True) or `timeout` seconds pass (False)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return True
        time.sleep(0.2)
    return False


class Gaugelet:
    """One run of the program in a fresh folder of its own."""

    def __init__(self, ini=None, name=None, fresh=True, exe=None):
        ensure_display()
        self.name = name or "run"
        self.dir = os.path.join(ARGS.work, self.name)
        if fresh and os.path.isdir(self.dir):
            shutil.rmtree(self.dir)
        os.makedirs(self.dir, exist_ok=True)
        self.exe = os.path.join(self.dir, "Gaugelet.exe")
        shutil.copy(exe or ARGS.exe, self.exe)
        if ini is not None:
            with open(self.ini_path, "wb") as f:
                f.write(ini.encode("utf-8") if isinstance(ini, str) else ini)
        self.proc = None
        self.wid = None

    # -- files --------------------------------------------------------------
    @property
    def ini_path(self):
        return os.path.join(self.dir, "Gaugelet.ini")

    @property
    def log_path(self):
        return os.path.join(self.dir, "log.txt")

    def ini_bytes(self):
        with open(self.ini_path, "rb") as f:
            return f.read()

    def ini_bytes_or_none(self):
        try:
            return self.ini_bytes()
        except FileNotFoundError:
            return None

    def wait_ini(self, pred, timeout=10):
        """Waits until Gaugelet.ini exists and `pred(its bytes)` holds; returns those bytes, or None."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            data = self.ini_bytes_or_none()
            if data is not None and pred(data):
                return data
            time.sleep(0.2)
        return None

    def log_bytes(self):
        if not os.path.exists(self.log_path):
            return b""
        with open(self.log_path, "rb") as f:
            return f.read()

    def log_messages(self):
        """The log's messages without their timestamps."""
        text = self.log_bytes().decode("utf-8", errors="replace")
        if text.startswith("\ufeff"):
            text = text[1:]
        out = []
        for line in text.split("\r\n"):
            m = re.match(r"^\d+-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d (.*)$", line, re.S)
            if m:
                out.append(m.group(1))
            elif line:
                out.append(line)
        return out

    def wait_log(self, message, timeout=30, count=1):
        """Waits until `message` (exact, or a compiled regex) appears `count` times."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = [m for m in self.log_messages()
                     if (message.search(m) if hasattr(message, "search") else m == message)]
            if len(found) >= count:
                return found
            time.sleep(0.2)
        raise AssertionError("log never showed %r; it holds:\n%s" % (message, "\n".join(self.log_messages())))

    # -- the process ----------------------------------------------------------
    def start(self):
        env = dict(os.environ)
        # The program's console output goes to a file: a pipe nobody reads
        # could fill and stall it.
        with open(os.path.join(self.dir, "output.txt"), "ab") as output:
            self.proc = subprocess.Popen([os.path.join(ARGS.scripts, "wine-run.sh"), self.exe], cwd=self.dir,
                                         env=env, stdout=output, stderr=subprocess.STDOUT)
        return self

    def wait_window(self, caption=CAPTION, timeout=40):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc and self.proc.poll() is not None:
                raise AssertionError("Gaugelet ended with %s before its window appeared" % self.proc.returncode)
            out = xdotool("search", "--name", caption, check=False).split()
            for wid in out:
                if viewable(wid):
                    self.wid = wid
                    return wid
            time.sleep(0.3)
        raise AssertionError("no window with caption %r appeared" % caption)

    def geometry(self, wid=None):
        """(x, y, width, height) of the window on the screen."""
        info = run(["xwininfo", "-id", str(wid or self.wid)]).stdout
        val = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        return (val("Absolute upper-left X"), val("Absolute upper-left Y"), val("Width"), val("Height"))

    def focus(self):
        xdotool("windowfocus", "--sync", self.wid, check=False)
        time.sleep(0.2)

    def key(self, *keys):
        self.focus()
        for k in keys:
            xdotool("key", k)
            time.sleep(0.15)

    def click(self, x, y, button=1):
        xdotool("mousemove", x, y)
        time.sleep(0.1)
        xdotool("click", button)

    def wait_exit(self, timeout=30):
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("Gaugelet did not end within %d s" % timeout)
        return self.proc.returncode

    def stop(self):
        """Ends the program if it is still running (F12, then force)."""
        if self.proc and self.proc.poll() is None:
            if self.wid:
                try:
                    self.key("F12")
                    self.proc.wait(timeout=10)
                    return
                except Exception:
                    pass
            self.proc.kill()
            self.proc.wait()
            run(["pkill", "-f", self.exe], check=False)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    # -- the screen -----------------------------------------------------------
    def screenshot(self, name="screen.png"):
        path = os.path.join(self.dir, name)
        run(["import", "-window", "root", path])
        return path


def main():
    rest = _parse_args()
    try:
        unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
    finally:
        if _XVFB:
            _XVFB.kill()
