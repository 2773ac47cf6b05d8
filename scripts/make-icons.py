#!/usr/bin/env python3
"""Draws Gaugelet's gauge icon with ImageMagick and packs icons 107 and 108.

Each .ico holds the same picture in nine images: 256, 48, 32 and 16 pixels at
8 bits per pixel and 256, 64, 48, 32 and 16 pixels at 32 bits per pixel.
Run from anywhere: python3 scripts/make-icons.py (writes res/gauge107.ico and
res/gauge108.ico).
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def draw_master(path):
    """A 256 px gauge: dark rounded box, coloured scale, light needle."""
    c = 128.0
    r = 96.0
    cmds = ["-size", "256x256", "xc:none",
            "-fill", "#0A0A0A", "-stroke", "#505050", "-strokewidth", "6",
            "-draw", "roundrectangle 6,6 249,249 36,36",
            "-fill", "none", "-strokewidth", "14"]
    # The 240-degree sweep from 150 to 390 degrees, in three bands.
    bands = [("#2EC24A", 150, 310), ("#F0A020", 310, 350), ("#E03030", 350, 390)]
    for colour, a0, a1 in bands:
        cmds += ["-stroke", colour, "-draw",
                 "arc %d,%d %d,%d %d,%d" % (c - r, c - r + 16, c + r, c + r + 16, a0, a1)]
    # Needle at about 70 %.
    angle = math.radians(150 + 240 * 0.7)
    tip = (c + 0.85 * r * math.cos(angle), c + 16 + 0.85 * r * math.sin(angle))
    cmds += ["-stroke", "#D8D8D8", "-strokewidth", "12", "-draw",
             "line %d,%d %d,%d" % (c, c + 16, tip[0], tip[1]),
             "-stroke", "none", "-fill", "#D8D8D8", "-draw",
             "circle %d,%d %d,%d" % (c, c + 16, c + 14, c + 16)]
    subprocess.check_call(["convert"] + cmds + ["PNG32:" + path])


def rgba(master, size):
    data = subprocess.check_output(
        ["convert", master, "-resize", "%dx%d" % (size, size), "-depth", "8", "rgba:-"])
    assert len(data) == size * size * 4
    return data


def and_mask(alpha_rows, size):
    row_bytes = ((size + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(size)):
        row = bytearray(row_bytes)
        for x in range(size):
            if alpha_rows[y][x] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def dib32(data, size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    alphas = []
    for y in range(size):
        alphas.append([data[(y * size + x) * 4 + 3] for x in range(size)])
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = data[(y * size + x) * 4:(y * size + x) * 4 + 4]
            pixels += bytes((b, g, r, a))
    return header + bytes(pixels) + and_mask(alphas, size)


def dib8(master, size):
    # Quantise to at most 255 colours; transparency goes to the AND mask.
    data = subprocess.check_output(
        ["convert", master, "-resize", "%dx%d" % (size, size), "-background", "#000000",
         "-alpha", "remove", "+dither", "-colors", "255", "-depth", "8", "rgb:-"])
    alpha = rgba(master, size)
    palette = {}
    indices = bytearray()
    for i in range(size * size):
        colour = data[i * 3:i * 3 + 3]
        if colour not in palette:
            palette[colour] = len(palette)
        indices.append(palette[colour])
    assert len(palette) <= 256
    colours = bytearray(1024)
    for colour, index in palette.items():
        colours[index * 4:index * 4 + 4] = bytes((colour[2], colour[1], colour[0], 0))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    rows = bytearray()
    row_pad = (4 - size % 4) % 4
    for y in reversed(range(size)):
        rows += indices[y * size:(y + 1) * size] + bytes(row_pad)
    alphas = [[alpha[(y * size + x) * 4 + 3] for x in range(size)] for y in range(size)]
    return header + bytes(colours) + bytes(rows) + and_mask(alphas, size)


def png(master, size):
    return subprocess.check_output(
        ["convert", master, "-resize", "%dx%d" % (size, size), "PNG32:-"])


def build_ico(master):
    images = []  # (size, bpp, colour count, bytes)
    for size in (256, 48, 32, 16):
        images.append((size, 8, 0, dib8(master, size)))
    for size in (256, 64, 48, 32, 16):
        body = png(master, size) if size == 256 else dib32(rgba(master, size), size)
        images.append((size, 32, 0, body))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, bpp, count, body in images:
        dim = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, count, 0, 1, bpp, len(body), offset)
        offset += len(body)
    return out + entries + b"".join(body for _, _, _, body in images)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        master = os.path.join(tmp, "gauge.png")
        draw_master(master)
        ico = build_ico(master)
    for name in ("gauge107.ico", "gauge108.ico"):
        with open(os.path.join(ROOT, "res", name), "wb") as f:
            f.write(ico)
    print("wrote res/gauge107.ico and res/gauge108.ico (%d bytes each)" % len(ico))
    return 0


if __name__ == "__main__":
    sys.exit(main())
