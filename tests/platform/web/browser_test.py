"""The web build's pages in headless chromium, driven over the DevTools protocol: the menu frame
and the frames after real key events equal gamesim's; a level played by DevTools key events
reaches gamesim's play states at the same frames; Web Audio runs with sound in it; a record
entered in the page is still there after a reload; a damaged stored table is kept aside and the
game starts. Each program's folder holds the page and the program alone, the full game's under
1 MB gzipped, and the pages ask for nothing outside their own folder."""
import gzip
import os
import subprocess
import sys
import tempfile
import time

from devtools import Browser, StaticServer
from web_support import need_program, need_web_build, read_png_rgb, web_build_dir

RECORDS_KEY = "gameapp/records.txt"
PROGRAMS = ("gameapp-full", "gameapp", "gameapp-early")
MOST_GZIPPED_BYTES = 1_000_000
# Key names of the key scripts: DOM code, key, Windows key code.
DOM_KEYS = {"ENTER": ("Enter", "Enter", 13), "ESCAPE": ("Escape", "Escape", 27), "SPACE": ("Space", " ", 32),
            "LEFT": ("ArrowLeft", "ArrowLeft", 37), "UP": ("ArrowUp", "ArrowUp", 38),
            "RIGHT": ("ArrowRight", "ArrowRight", 39), "DOWN": ("ArrowDown", "ArrowDown", 40)}
for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
    DOM_KEYS[letter] = (f"Key{letter}", letter.lower(), ord(letter))

# Start a game, walk to a crystal on level 1 (250 points), give up and enter the record KOR.
RECORD_SCRIPT = ("5 ENTER\n7\n20 X\n22\n30 RIGHT\n50\n70 DOWN\n130 LEFT\n150\n170 ESCAPE\n172\n180 K\n182\n"
                 "184 O\n186\n188 R\n190\n200 ENTER\n202\n")
RECORDS_TEXT = "# score level letters\n250 1 KOR\n"
# RECORDS on the menu reads the records.
LIST_RECORDS_SCRIPT = "5 DOWN\n7\n9 ENTER\n11\n"

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def parse_script(text):
    steps = []
    for line in text.strip().splitlines():
        parts = line.split()
        steps.append((int(parts[0]), set(parts[1:])))
    return steps


class Gamesim:
    def __init__(self, scratch):
        self.program = os.environ.get("GAMESIM") or need_program("gamesim")
        self.scratch = scratch
        self.runs = 0

    def run(self, build, frames, script, snap=None, records_text=None):
        """gamesim's frame `snap` (RGB) and its state lines, for a key script."""
        self.runs += 1
        work = os.path.join(self.scratch, f"gamesim-{self.runs}")
        os.makedirs(work)
        keys = os.path.join(work, "keys.txt")
        with open(keys, "w") as file:
            file.write(script)
        arguments = [self.program, "--build", build, "--frames", str(frames), "--keys", keys]
        if snap is not None:
            arguments += ["--snap", f"{snap}:{work}/frame.png"]
        if build == "full":
            arguments += ["--state", f"{work}/state.txt", "--records", f"{work}/records.txt"]
            if records_text is not None:
                with open(f"{work}/records.txt", "w") as file:
                    file.write(records_text)
        subprocess.run(arguments, check=True, capture_output=True, timeout=300)
        picture = read_png_rgb(f"{work}/frame.png") if snap is not None else None
        states = open(f"{work}/state.txt").read().splitlines() if build == "full" else []
        return picture, states


class TestPage:
    """A page in test mode: the game on the simulated clock, held at stop frames."""

    def __init__(self, browser, url):
        self.browser = browser
        browser.open(url + "?test=1&stop=1")
        self.wait_for_frame(1)
        self.down = set()

    def wait_for_frame(self, frame):
        self.browser.wait_for(f"Module.page.frame >= {frame}", 120)
        shown = self.browser.evaluate("Module.page.frame")
        if shown != frame:
            raise RuntimeError(f"the page went on to frame {shown}, past its stop frame {frame}")

    def run_to(self, frame):
        self.browser.evaluate(f"Module.page.stopFrame = {frame}")
        self.wait_for_frame(frame)

    def play(self, script, last_frame):
        """Key events at the frames of a key script: a step at frame N is polled in frame N."""
        for frame, keys in parse_script(script):
            self.run_to(frame - 1)
            for name in sorted(self.down - keys):
                self.browser.key("keyUp", *DOM_KEYS[name])
            for name in sorted(keys - self.down):
                self.browser.key("keyDown", *DOM_KEYS[name])
            self.down = keys
        self.run_to(last_frame)

    def picture(self):
        return read_png_rgb_bytes(self.browser.screenshot_png("#screen"))

    def state_lines(self, last_frame):
        return self.browser.evaluate(f"Array.from({{length: {last_frame}}}, (_, i) => Module.page.stateLines[i + 1])")


def read_png_rgb_bytes(data):
    with tempfile.NamedTemporaryFile(suffix=".png") as file:
        file.write(data)
        file.flush()
        return read_png_rgb(file.name)


def same_picture(page_picture, gamesim_picture):
    return page_picture[:2] == (640, 480) and page_picture == gamesim_picture


def check_folders():
    """Each program's folder is the whole program, and the full game's is small enough to send."""
    for program in PROGRAMS:
        folder = os.path.join(web_build_dir(), program)
        names = sorted(os.listdir(folder))
        check(names == sorted(["index.html", "page.js", f"{program}.js", f"{program}.wasm"]),
              f"{program}/ holds index.html, page.js, {program}.js and {program}.wasm ({', '.join(names)})")
    folder = os.path.join(web_build_dir(), "gameapp-full")
    gzipped = sum(len(gzip.compress(open(os.path.join(folder, name), "rb").read(), 9)) for name in os.listdir(folder))
    check(gzipped < MOST_GZIPPED_BYTES, f"the full game's folder is {gzipped} bytes gzipped, under {MOST_GZIPPED_BYTES}")


def check_requests(server, browser):
    """What the pages asked for: files of the program folders on the test server, nothing else."""
    outside = []
    for url in browser.requests:
        path = url[len(server.url):].split("?")[0] if url.startswith(server.url) else None
        parts = path.split("/") if path is not None else []
        if not (len(parts) == 2 and parts[0] in PROGRAMS
                and os.path.isfile(os.path.join(web_build_dir(), *parts))):
            outside.append(url)
    check(browser.requests and not outside,
          f"the pages asked for {len(browser.requests)} files, all in their own folders"
          + (f" (also {', '.join(sorted(set(outside)))})" if outside else ""))


def main():
    need_web_build(*(f"{program}/index.html" for program in PROGRAMS))
    check_folders()
    server = StaticServer(web_build_dir())
    with tempfile.TemporaryDirectory() as scratch, Browser() as browser:
        gamesim = Gamesim(scratch)

        # The menu, and Enter from a DevTools key event opening the story page.
        page = TestPage(browser, server.url + "gameapp/index.html")
        page.run_to(60)
        menu, _ = gamesim.run("standard", 60, "", snap=60)
        check(same_picture(page.picture(), menu), "the menu frame 60 equals gamesim's")
        page.play("70 ENTER\n72\n", 90)
        story, _ = gamesim.run("standard", 90, "70 ENTER\n72\n", snap=90)
        check(same_picture(page.picture(), story), "Enter reaches the story page: frame 90 equals gamesim's")

        # Level 1 played by key events, a record entered; the play states are gamesim's.
        browser.open(server.url + "gameapp-full/index.html")
        browser.evaluate("localStorage.clear()")
        page = TestPage(browser, server.url + "gameapp-full/index.html")
        page.play(RECORD_SCRIPT, 230)
        entered, states = gamesim.run("full", 230, RECORD_SCRIPT, snap=230)
        page_states = page.state_lines(230)
        mismatch = next((index for index, line in enumerate(states) if page_states[index] != line), None)
        check(mismatch is None, "the level's play states equal gamesim's in every frame to 230"
              + ("" if mismatch is None else f" (frame {mismatch + 1}: {page_states[mismatch]!r} against {states[mismatch]!r})"))
        check(" screen=records " in page_states[229], "the record is entered and the records screen shown")
        check(same_picture(page.picture(), entered), "the records frame 230 equals gamesim's")
        check(browser.evaluate(f"localStorage.getItem('{RECORDS_KEY}')") == RECORDS_TEXT,
              "the record is in localStorage in the records file's text")

        # After a reload the record is still there and listed.
        page = TestPage(browser, server.url + "gameapp-full/index.html")
        page.play(LIST_RECORDS_SCRIPT, 20)
        listed, _ = gamesim.run("full", 20, LIST_RECORDS_SCRIPT, snap=20, records_text=RECORDS_TEXT)
        check(same_picture(page.picture(), listed), "after a reload the record is listed as gamesim lists it")

        # A damaged stored table is kept aside under the damaged key, its good record is the new
        # table, and the game goes on.
        damaged = "250 1 KOR\\nnot a record\\n"
        browser.evaluate(f"localStorage.setItem('{RECORDS_KEY}', '{damaged}')")
        page = TestPage(browser, server.url + "gameapp-full/index.html")
        page.play(LIST_RECORDS_SCRIPT, 40)
        check(browser.evaluate(f"localStorage.getItem('{RECORDS_KEY}.bad')") == "250 1 KOR\nnot a record\n"
              and browser.evaluate(f"localStorage.getItem('{RECORDS_KEY}')") == "# score level letters\n250 1 KOR\n",
              "a damaged table is kept aside as records.txt.bad and its good record is the new table")
        check(" screen=records " in page.state_lines(40)[39], "with a damaged table the game starts and lists its good record")

        # The real-time page: Web Audio runs and carries the music.
        browser.open(server.url + "gameapp/index.html")
        try:
            browser.wait_for("Module.page.audioState() === 'running' && Module.page.audioPeak > 0.01", 20)
            playing = True
        except TimeoutError:
            playing = False
        check(playing, "the AudioContext is running and the music's peak is above 0.01 "
              f"({browser.evaluate('Module.page.audioState()')}, {browser.evaluate('Module.page.audioPeak')})")
        check(browser.evaluate("document.getElementById('crash').hidden"), "no crash report on the page")
        browser.evaluate("0")  # reads the last request events
        check_requests(server, browser)
    server.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
