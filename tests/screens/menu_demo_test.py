#!/usr/bin/env python3
"""The full game's menu demo, played in gamesim: after 20 s idle on the main menu a level is
replayed from its solution exactly as the solution plays from the level's start, with DEMO over
it; a key returns to the menu at once and acts no further; the demo ends back on the menu and the
next one plays the next level; the records file is not touched.

Usage: menu_demo_test.py GAMESIM SOLUTIONS_DIR LEVELS_TXT"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

gamesim, solutions, levels_txt = (os.path.abspath(path) for path in sys.argv[1:4])
work = tempfile.mkdtemp()
failures = []

IDLE_FRAMES = 1200  # 20 s at 60 Hz: the demo begins in frame 1201


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message)


def run(name, frames, keys=None, extra=()):
    """Runs the full build; returns the state lines as (screen, rest of the line) per frame."""
    state = os.path.join(work, name + ".state")
    args = [gamesim, "--build", "full", "--frames", str(frames), "--state", state, *extra]
    if keys is not None:
        key_file = os.path.join(work, name + ".keys")
        with open(key_file, "w") as f:
            f.write(keys)
        args += ["--keys", key_file]
    done = subprocess.run(args, cwd=work, capture_output=True, text=True)
    check(done.returncode == 0, f"{name}: gamesim exited {done.returncode}: {done.stderr}")
    lines = []
    with open(state) as f:
        for line in f:
            _, screen, rest = line.rstrip("\n").split(" ", 2)
            lines.append((screen.removeprefix("screen="), rest))
    return lines


def runs_of_screens(lines):
    """The screens in order, each with the frame it begins on (from 1)."""
    runs = []
    for frame, (screen, _) in enumerate(lines, 1):
        if not runs or runs[-1][0] != screen:
            runs.append((screen, frame))
    return runs


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "an 8-bit RGB or RGBA picture"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - size] if i >= size else 0
            b = previous[i]
            c = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * size:x * size + 3]) for x in range(width)])
        previous = line
    return rows


def banner_pixels(path):
    """Pixels of the banner's yellow text (shaded from 0xFFFF80) in the band where DEMO stands."""
    rows = read_png(path)
    return sum(1 for y in range(46, 77) for x in range(200, 440)
               if rows[y][x][0] == rows[y][x][1] >= 128 and rows[y][x][2] + 60 <= rows[y][x][0])


def solution(level):
    with open(os.path.join(solutions, f"level-{level:02d}.keys")) as f:
        return f.read()


# Left idle: the menu for 20 s, the demo of level 1 to its end, the menu for 20 s, level 2. The
# demo's own game leaves the menu's state (a real game's score, lives, level) as it was, and an
# existing records file as it was, byte for byte.
records = os.path.join(work, "records.txt")
with open(records, "wb") as f:
    f.write(b"not a records file\n")
idle = run("idle", 9000, extra=["--records", records, "--snap", "1300:demo.png"])
runs = runs_of_screens(idle)
check([s for s, _ in runs] == ["menu", "demo", "menu", "demo"], f"idle: the screens run {runs}")
if len(runs) == 4:
    check(runs[1][1] == IDLE_FRAMES + 1, f"idle: the demo begins in frame {runs[1][1]}")
    check(runs[3][1] == runs[2][1] + IDLE_FRAMES, f"idle: the second demo begins {runs[3][1] - runs[2][1]} frames after the menu")
    check(idle[runs[1][1]][1].startswith("level=1 "), f"idle: the first demo shows {idle[runs[1][1]][1]}")
    check(idle[runs[3][1]][1].startswith("level=2 "), f"idle: the second demo shows {idle[runs[3][1]][1]}")
    menu_states = {rest for screen, rest in idle if screen == "menu"}
    check(len(menu_states) == 1, f"idle: the menu's state line changed: {menu_states}")
    # The replay is the solution's play: the frame after the demo's first is the level's first.
    played = run("solution-01", 6000, keys=solution(1), extra=["--start-level", "1"])
    demo = [rest for _, rest in idle[runs[1][1]:runs[2][1] - 1]]
    check(demo == [rest for _, rest in played[:len(demo)]], "idle: the demo's play differs from the solution's")
    won = next((i for i, (_, rest) in enumerate(played) if rest.startswith("level=2 ")), None)
    check(won == len(demo), f"idle: the demo ends after {len(demo)} frames, the level is won after {won}")
    # At another refresh rate the replay keeps the solution's clock steps: a drawn frame plays as
    # many of them as its time holds, so the demo shows the solution's states in order, to the win.
    for rate in (50, 75):
        step = 0x3C0000 // rate  # the clock step of a frame at this rate
        idle_frames = -(-20 * 60 * 65536 // step)  # frames after the menu's first until 20 s have passed
        lines = run(f"idle-{rate}", idle_frames + 8000, extra=["--desktop", f"1024x768x32@{rate}"])
        at_rate = runs_of_screens(lines)
        check([s for s, _ in at_rate][:3] == ["menu", "demo", "menu"] and at_rate[1][1] == idle_frames + 1,
              f"{rate} Hz: the screens run {at_rate}")
        # A frame that holds no whole step shows the state of the frame before.
        if len(at_rate) >= 3:
            shown = [rest for _, rest in lines[at_rate[1][1]:at_rate[2][1] - 1]]
            shown = [rest for i, rest in enumerate(shown) if i == 0 or rest != shown[i - 1]]
            states = iter(rest for _, rest in played[:won])
            check(all(state in states for state in shown), f"{rate} Hz: the demo shows states the solution does not")
            check(shown[-1] == played[won - 1][1], f"{rate} Hz: the demo ends on {shown[-1]}")
with open(records, "rb") as f:
    check(f.read() == b"not a records file\n", "idle: the records file was changed")
check(banner_pixels(os.path.join(work, "demo.png")) > 100, "idle: the demo frame shows no DEMO")
run("solution-01-picture", 100, keys=solution(1), extra=["--start-level", "1", "--snap", "99:level.png"])
check(banner_pixels(os.path.join(work, "level.png")) == 0, "the level's own frame has the DEMO band's colour")

# A key in the demo: the menu in that very frame, and the key goes no further (ENTER would start
# the story, ESCAPE quit, DOWN move the selection off START GAME).
cases = [
    ("enter", "1300 ENTER\n1302\n", {"menu": 1400}),
    ("escape", "1300 ESCAPE\n1302\n", {"menu": 1400}),
    ("down-then-enter", "1300 DOWN\n1302\n1350 ENTER\n1352\n", {"menu": 1349, "story": 1400}),
]
for name, keys, last_frame_of in cases:
    lines = run("key-" + name, 1400, keys=keys)
    check(len(lines) == 1400, f"key {name}: the run ended after {len(lines)} frames")
    check(lines[1298][0] == "demo" and lines[1299][0] == "menu",
          f"key {name}: frames 1299 and 1300 show {lines[1298][0]} and {lines[1299][0]}")
    after = runs_of_screens(lines[1299:])
    starts = [screen for screen, _ in after]
    check(starts == list(last_frame_of), f"key {name}: after the key the screens run {after}")

# A replay that does not fit its level (level 1's start one cell to the left) ends back on the
# menu when the runner is caught or the script runs out, with no real game begun and no file.
moved = os.path.join(work, "moved.txt")
with open(levels_txt) as f:
    text = f.read().split("\n")
text[17] = text[17].replace("....S", "...S.", 1)
with open(moved, "w") as f:
    f.write("\n".join(text))
fresh_records = os.path.join(work, "fresh-records.txt")
lines = run("moved", 7000, extra=["--levels", moved, "--records", fresh_records])
runs = runs_of_screens(lines)
check([s for s, _ in runs][:3] == ["menu", "demo", "menu"], f"moved: the screens run {runs}")
check(not os.path.exists(fresh_records), "moved: the demo wrote a records file")

if failures:
    sys.exit(1)
print("the menu demo behaves")
