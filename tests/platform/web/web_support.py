"""What the browser build's end-to-end tests share: where things are, skipping, and pictures."""
import os
import shutil
import struct
import sys
import zlib

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def web_build_dir():
    return os.environ.get("GAME_WEB_BUILD_DIR", "")


def need_web_build(*relative_paths):
    """The web preset's outputs, or a skip when that build was not made here."""
    build = web_build_dir()
    paths = [os.path.join(build, path) for path in relative_paths]
    missing = [path for path in paths if not os.path.exists(path)]
    if not build or missing:
        skip(f"no web build ({', '.join(missing) or 'GAME_WEB_BUILD_DIR unset'}): cmake --build --preset web")
    return paths


def need_program(name):
    path = shutil.which(name)
    if path is None:
        skip(f"{name} is not installed (scripts/setup.sh test)")
    return path


def node_command(script):
    """node running an emscripten program; its loader's fetch() cannot read a file path."""
    return [need_program("node"), "--no-experimental-fetch", script]


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def read_png_rgb(path):
    """An 8-bit RGB or RGBA PNG as (width, height, bytes of R, G, B per pixel)."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, compressed, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB(A) pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            row[x] = (row[x] + (0, left, up, (left + up) // 2, _paeth(left, up, up_left))[kind]) & 0xFF
        rows.append(row)
        previous = row
    pixels = bytearray()
    for row in rows:
        if channels == 3:
            pixels += row
        else:
            for x in range(0, stride, 4):
                pixels += row[x : x + 3]
    return width, height, bytes(pixels)
