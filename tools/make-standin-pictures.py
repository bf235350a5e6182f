#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Draws the stand-in's demo pictures (the avatar, the refer and leaderboard banners and the gift that tools/standin-server/fixtures/demo.json
# names under "{base}files/") as small PNGs of our own into tools/standin-server/files/, which
# scripts/play serves with --files; the lobby's banners and promotion come from make-demo-pictures.py. Run
# from the checkout: tools/make-standin-pictures.py
import os
import struct
import zlib

RED, GREEN, YELLOW, BLUE = (0xBC, 0x14, 0x19), (0x03, 0x95, 0x43), (0xF4, 0xD0, 0x00), (0x0F, 0x95, 0xE4)
WHITE, NAVY = (0xFF, 0xFF, 0xFF), (0x10, 0x21, 0x41)


def png(width, height, pixel):
    """PNG bytes of an RGB picture whose colour at (x, y) is pixel(x, y)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + \
        chunk(b"IEND", b"")


def avatar(x, y):
    """A player's head and shoulders on the board's blue."""
    head = (x - 64) ** 2 + (y - 48) ** 2 < 26 ** 2
    body = (x - 64) ** 2 + (y - 128) ** 2 < 50 ** 2
    return WHITE if head or body else BLUE


def banner(colours):
    """Diagonal bands of the given colours."""
    def pixel(x, y):
        return colours[((x + y) // 40) % len(colours)]
    return pixel


def gift(x, y):
    """A yellow box with a red ribbon."""
    if 24 <= x < 104 and 40 <= y < 112:
        return RED if 58 <= x < 70 or 70 <= y < 82 else YELLOW
    return NAVY


PICTURES = {
    "demo-avatar.png": (128, 128, avatar),
    "refer.png": (480, 160, banner([GREEN, YELLOW])),
    "leaderboard.png": (480, 160, banner([YELLOW, RED])),
    "gift-1.png": (128, 128, gift),
}

if __name__ == "__main__":
    folder = os.path.join("tools", "standin-server", "files")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(width, height, pixel))
