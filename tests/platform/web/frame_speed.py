"""What a frame pass costs under node against natively: gamesim of the web preset and of native
builds, timed over a key script, each run repeated and the median taken. A frame's cost is
(time of N frames - time of 1 frame) / (N - 1), so the start of node and of the program (and the
compiling of the .wasm) is left out. Not a test: run it by hand, on an idle machine.

    python3 tests/platform/web/frame_speed.py --native build/native/tools/gamesim/gamesim \
        --native build/portable/tools/gamesim/gamesim --web build/web/tools/gamesim/gamesim.js
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

# build, frames, key script
CASES = [
    # The menu, the story page, the level screen stepped, back to the menu.
    ("standard", 3600, "10 ENTER\n12\n30 X\n32\n200 SPACE\n204\n400 ESCAPE\n402\n"),
    # Level 1 of the full game played: runs, a dig, climbs and a fall.
    ("full", 3600, "10 ENTER\n12\n30 X\n32\n60 RIGHT\n140\n150 LEFT\n200 SPACE\n204\n"
     "260 UP\n300\n330 DOWN\n360 Z\n364\n900 LEFT\n1200 RIGHT\n1500 X\n1504\n2000 UP\n2400\n"),
]


def seconds(command):
    start = time.monotonic()
    subprocess.run(command, check=True, capture_output=True)
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--native", action="append", default=[], help="a native gamesim (more than one may be given)")
    parser.add_argument("--web", required=True, help="the web preset's gamesim.js")
    parser.add_argument("--repeats", type=int, default=9)
    arguments = parser.parse_args()
    programs = [(path, [path]) for path in arguments.native]
    programs.append((arguments.web, ["node", "--no-experimental-fetch", arguments.web]))
    with tempfile.TemporaryDirectory() as scratch:
        for build, frames, script in CASES:
            keys = os.path.join(scratch, f"{build}.keys")
            with open(keys, "w") as file:
                file.write(script)
            # The programs take turns, so that a change of the machine's load falls on all of them.
            wholes, starts = [[] for _ in programs], [[] for _ in programs]
            for _ in range(arguments.repeats):
                for index, (_, command) in enumerate(programs):
                    run = command + ["--build", build, "--keys", keys, "--frames"]
                    wholes[index].append(seconds(run + [str(frames)]))
                    starts[index].append(seconds(run + ["1"]))
            costs = []
            for index, (name, _) in enumerate(programs):
                whole, start = statistics.median(wholes[index]), statistics.median(starts[index])
                costs.append((whole - start) / (frames - 1))
                print(f"{build}: {name}: {frames} frames {whole:.3f} s, 1 frame {start:.3f} s, "
                      f"{costs[-1] * 1e6:.0f} us a frame")
            for (name, _), cost in zip(programs[:-1], costs[:-1]):
                print(f"{build}: web / {name}: {costs[-1] / cost:.2f}")


if __name__ == "__main__":
    main()
