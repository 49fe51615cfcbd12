"""Headless chromium driven over the DevTools protocol, serving the web build's folder on
127.0.0.1 with Python's http.server, for the browser tests."""
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

from web_support import skip


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *arguments):
        pass

    def do_GET(self):
        self.server.paths.append(self.path.split("?")[0])
        super().do_GET()


class StaticServer:
    """The folder on http://127.0.0.1:PORT/, served from a thread of this process."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.paths = []  # every path asked for, in order
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def paths(self):
        return self.server.paths

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless chromium with one page, for the life of a with-block."""

    def __init__(self):
        try:
            import websocket  # python3-websocket
        except ImportError:
            skip("python3-websocket is not installed (scripts/setup.sh test)")
        self._websocket = websocket
        self.executable = shutil.which("chromium")
        if self.executable is None:
            skip("chromium is not installed (scripts/setup.sh test)")
        self.profile = tempfile.mkdtemp(prefix="web-e2e-profile-")
        self.port = _free_port()
        self.process = subprocess.Popen(
            [self.executable, "--headless=new", "--no-sandbox", f"--remote-debugging-port={self.port}",
             "--remote-allow-origins=*", "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={self.profile}",
             "--no-first-run", "--disable-gpu", "--disable-dev-shm-usage", "--window-size=900,700", "--force-device-scale-factor=1",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.console = []
        self.requests = []  # the URL of every request the page made
        target = self._page_target()
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Network.enable")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _page_target(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=2) as answer:
                    pages = [target for target in json.load(answer) if target.get("type") == "page"]
                if pages:
                    return pages[0]
            except OSError:
                pass
            time.sleep(0.2)
        raise RuntimeError("chromium did not open its DevTools port")

    def call(self, method, **parameters):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": parameters}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(part.get("value", "")) for part in message["params"]["args"]))
            elif message.get("method") == "Network.requestWillBeSent":
                self.requests.append(message["params"]["request"]["url"])
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete' && typeof Module === 'object'", 30)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)
        time.sleep(0.5)
        self.wait_for("document.readyState === 'complete' && typeof Module === 'object'", 30)

    def wait_for(self, expression, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(f"Boolean({expression})"):
                return
            time.sleep(0.05)
        raise TimeoutError(f"waited {seconds} s for {expression}")

    def key(self, kind, code, key, key_code):
        """A key event as the keyboard gives it: kind keyDown or keyUp."""
        self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key, windowsVirtualKeyCode=key_code,
                  nativeVirtualKeyCode=key_code)

    def screenshot_png(self, selector):
        """A PNG of the element's box on the screen, at one device pixel per CSS pixel."""
        box = self.evaluate(f"(() => {{ const r = document.querySelector('{selector}').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        clip = {"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}
        data = self.call("Page.captureScreenshot", format="png", clip=clip)["data"]
        return base64.b64decode(data)
