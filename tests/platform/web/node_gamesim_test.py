"""The game built for WebAssembly, run under node, against the native gamesim: for each case of a
table (build, frames, key script) the log, the audio, the play states, the trace and the frames
must be the same."""
import os
import subprocess
import sys
import tempfile

from web_support import need_program, need_web_build, node_command, read_png_rgb

# build, frames, frames to compare, key script
CASES = [
    ("standard", 900, [2, 300, 900], "10 ENTER\n12\n30 X\n32\n200 SPACE\n204\n400 ESCAPE\n402\n"),
    ("early", 600, [1, 120, 600], "5 DOWN\n7\n9 DOWN\n11\n20 ENTER\n22\n300 ENTER\n302\n"),
    # Level 1 of the full game played for a minute: runs, a dig, climbs and a fall.
    ("full", 3600, [600, 3600], "10 ENTER\n12\n30 X\n32\n60 RIGHT\n140\n150 LEFT\n200 SPACE\n204\n"
     "260 UP\n300\n330 DOWN\n360 Z\n364\n900 LEFT\n1200 RIGHT\n1500 X\n1504\n2000 UP\n2400\n"),
]


def run(command, work, build, frames, snaps, keys):
    os.makedirs(work, exist_ok=True)
    arguments = ["--build", build, "--frames", str(frames), "--keys", keys, "--log", f"{work}/log.txt",
                 "--audio", f"{work}/audio.wav", "--trace", f"{work}/trace.txt"]
    if build == "full":
        arguments += ["--state", f"{work}/state.txt", "--records", f"{work}/records.txt"]
    for frame in snaps:
        arguments += ["--snap", f"{frame}:{work}/frame-{frame}.png"]
    result = subprocess.run(command + arguments, capture_output=True, text=True, timeout=600)
    return result.returncode, result.stdout + result.stderr


def main():
    native = os.environ.get("GAMESIM") or need_program("gamesim")
    (web_gamesim,) = need_web_build("tools/gamesim/gamesim.js")
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for build, frames, snaps, script in CASES:
            case = f"{build} {frames} frames"
            keys = os.path.join(scratch, f"{build}.keys")
            with open(keys, "w") as file:
                file.write(script)
            native_work, web_work = os.path.join(scratch, build, "native"), os.path.join(scratch, build, "web")
            native_result = run([native], native_work, build, frames, snaps, keys)
            web_result = run(node_command(web_gamesim), web_work, build, frames, snaps, keys)
            if native_result != web_result:
                failures.append(f"{case}: exit and output {web_result} under node, {native_result} natively")
            for name in sorted(os.listdir(native_work)):
                native_file, web_file = os.path.join(native_work, name), os.path.join(web_work, name)
                if not os.path.exists(web_file):
                    failures.append(f"{case}: node wrote no {name}")
                elif name.endswith(".png"):
                    if read_png_rgb(native_file) != read_png_rgb(web_file):
                        failures.append(f"{case}: {name} differs")
                elif open(native_file, "rb").read() != open(web_file, "rb").read():
                    failures.append(f"{case}: {name} differs")
            print(f"{case}: compared {', '.join(sorted(os.listdir(native_work)))}")
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
