"""A small WebDriver client for Debian's chromium-driver: enough to load the game's page headless,
run script in it, send input, read its console and take screenshots. Standard library only."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


# Where the menus' buttons sit in the 1280-wide test window (the canvas is the page's inner size).
PLAY = (200, 168)
# Next (vehicle), Day, Summer, Story, Start mission: from the garage to mission 1.
TO_MISSION = [(1024, 497), (496, 290), (496, 240), (279, 433), (975, 521)]
# The story panel's "tap to begin", then the briefing's Start.
INTO_PLAY = [(640, 470), (640, 472)]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    def __init__(self, width=1280, height=720, profile=None):
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.port = free_port()
        self.proc = subprocess.Popen([driver, f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        # A profile of the test's own: the page's IndexedDB must outlive a reload, and nothing of
        # the machine's own browser is touched.
        self.profile = profile or tempfile.mkdtemp(prefix="mechform-browser-")
        args = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                f"--window-size={width},{height}", f"--user-data-dir={self.profile}"]
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"args": args, "binary": shutil.which("chromium") or "/usr/bin/chromium"},
            "goog:loggingPrefs": {"browser": "ALL"}}}}
        deadline = time.time() + 20
        while True:
            try:
                self.session = self._call("POST", "/session", caps)["sessionId"]
                break
            except (urllib.error.URLError, ConnectionError):
                if time.time() > deadline:
                    self.proc.kill()
                    raise
                time.sleep(0.2)

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=120) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"webdriver {method} {path}: {e.read().decode(errors='replace')[:500]}")

    def _s(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self._s("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self._s("POST", "/execute/sync", {"script": script, "args": list(args)})

    def wait_for(self, script, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.run(script):
                return
            time.sleep(0.1)
        raise TimeoutError(f"waited {timeout} s for {what}; the page said:\n" + "\n".join(self.console()))

    def console(self):
        try:
            return [e.get("message", "") for e in self._s("POST", "/se/log", {"type": "browser"})]
        except RuntimeError:
            return []

    def before_load(self, script):
        """Runs `script` in every page this browser opens from now on, before the page's own."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)

    def cdp(self, command, **params):
        return self._s("POST", "/goog/cdp/execute", {"cmd": command, "params": params})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self._s("GET", "/screenshot")))

    def tap(self, point, kind):
        """A press and release at a point of the page, by "mouse" or "touch"."""
        self.actions([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind}, "actions": [
            {"type": "pointerMove", "x": point[0], "y": point[1], "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 100},
            {"type": "pointerUp", "button": 0}]}])

    def hide_for(self, seconds):
        """Another tab in front of the page for `seconds`, as a player switching away does; the
        page is hidden meanwhile and shown again after."""
        page = self._s("GET", "/window")
        other = self._s("POST", "/window/new", {"type": "tab"})["handle"]
        self._s("POST", "/window", {"handle": other})
        time.sleep(seconds)
        self._s("DELETE", "/window")
        self._s("POST", "/window", {"handle": page})

    def actions(self, sources):
        self._s("POST", "/actions", {"actions": sources})
        self._s("DELETE", "/actions")

    def close(self):
        try:
            self._call("DELETE", f"/session/{self.session}")
        finally:
            self.proc.terminate()
            self.proc.wait(timeout=10)


class Server:
    """build/web served on 127.0.0.1, on a free port, for the length of a test."""

    def __init__(self, directory):
        self.port = free_port()
        self.proc = subprocess.Popen(["python3", "-m", "http.server", str(self.port), "--bind", "127.0.0.1",
                                      "--directory", directory], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while True:
            try:
                urllib.request.urlopen(self.url("mechform.html"), timeout=2).close()
                break
            except (urllib.error.URLError, ConnectionError):
                if time.time() > deadline:
                    self.proc.kill()
                    raise
                time.sleep(0.1)

    def url(self, page):
        return f"http://127.0.0.1:{self.port}/{page}"

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)
