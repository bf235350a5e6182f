#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Draws the stand-in's demo pictures (tools/standin-server/files, served with --files): the three lobby
# banners and the promotion picture, as PNG, the way a back office would hand them out. Each is a ground
# in one of the board's colours, a row of pawns and a word in the stroke alphabet of make-banners.py.
# Plain Python (zlib), no image library. Run from the checkout: tools/make-demo-pictures.py
import math
import os
import runpy
import struct
import types
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
banners = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "make-banners.py")))

GLYPHS = dict(banners.GLYPHS)
GLYPHS.update({
    "B": [[(0, 0), (0, 14), (7, 14), (10, 11.5), (10, 9.5), (7, 7), (0, 7)],
          [(0, 0), (6, 0), (9, 2), (9, 5), (6, 7)]],
    "P": [[(0, 14), (0, 0), (7, 0), (10, 2.5), (10, 4.5), (7, 7), (0, 7)]],
    "D": [[(0, 0), (0, 14), (6, 14), (10, 10), (10, 4), (6, 0), (0, 0)]],
    "X": [[(0, 0), (10, 14)], [(10, 0), (0, 14)]],
    "H": [[(0, 0), (0, 14)], [(10, 0), (10, 14)], [(0, 7), (10, 7)]],
    "J": [[(3, 0), (10, 0)], [(7, 0), (7, 11), (4.5, 14), (2, 14), (0, 12)]],
})

RED, GREEN, YELLOW, BLUE = (0xBC, 0x14, 0x19), (0x03, 0x95, 0x43), (0xF4, 0xD0, 0x00), (0x0F, 0x95, 0xE4)
DARK = (0x10, 0x21, 0x41)
WHITE = (255, 255, 255)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0, 0, 0] for _ in range(width * height)]

    def ground(self, top, bottom):
        for y in range(self.height):
            t = y / (self.height - 1)
            colour = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
            for x in range(self.width):
                self.pixels[y * self.width + x] = list(colour)

    def blend(self, x, y, colour, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        pixel = self.pixels[y * self.width + x]
        for i in range(3):
            pixel[i] = round(pixel[i] + (colour[i] - pixel[i]) * min(alpha, 1))

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, r - d + 0.5)

    def strokes(self, segments, r, colour):
        for (x0, y0), (x1, y1) in segments:
            for y in range(int(min(y0, y1) - r - 1), int(max(y0, y1) + r + 2)):
                for x in range(int(min(x0, x1) - r - 1), int(max(x0, x1) + r + 2)):
                    px, py = x + 0.5, y + 0.5
                    dx, dy = x1 - x0, y1 - y0
                    length = dx * dx + dy * dy
                    t = 0 if length == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / length))
                    d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))
                    self.blend(x, y, colour, r - d + 0.5)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(v for x in range(self.width) for v in self.pixels[y * self.width + x])
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                      chunk(b"IEND", b""))


def word_segments(word, scale, cx, top):
    """The word's strokes as segments, centred on cx, its letters scale units a grid step."""
    x = cx - banners.word_width(word, scale) / 2
    segments = []
    for ch in word:
        if ch == " ":
            x += banners.SPACE * scale
            continue
        for stroke in GLYPHS[ch]:
            points = [(x + px * scale, top + py * scale) for px, py in stroke]
            segments += list(zip(points, points[1:]))
        x += banners.ADVANCE * scale
    return segments


def lettering(canvas, word, scale, cx, top):
    # As large as asked, and never wider than the picture less a margin.
    scale = min(scale, (canvas.width - 48) / banners.word_width(word, 1))
    segments = word_segments(word, scale, cx, top)
    canvas.strokes(segments, scale * 1.6, DARK)
    canvas.strokes(segments, scale * 0.9, WHITE)


def pawn(canvas, cx, cy, r, colour):
    canvas.disc(cx, cy + r * 0.9, r * 1.05, DARK)
    canvas.disc(cx, cy + r * 0.9, r * 0.9, colour)
    canvas.disc(cx, cy - r * 0.2, r * 0.75, DARK)
    canvas.disc(cx, cy - r * 0.2, r * 0.6, colour)
    canvas.disc(cx - r * 0.2, cy - r * 0.4, r * 0.18, WHITE)


def banner(path, words, ground, pawns):
    canvas = Canvas(512, 256)
    canvas.ground(ground, tuple(c // 2 for c in ground))
    for i, colour in enumerate(pawns):
        pawn(canvas, 150 + i * 106, 190, 26, colour)
    for line, word in enumerate(words):
        lettering(canvas, word, 4.2, 256, 26 + line * 72)
    canvas.png(path)


def promotion(path):
    canvas = Canvas(400, 400)
    canvas.ground(BLUE, DARK)
    for i, colour in enumerate((RED, GREEN, YELLOW)):
        pawn(canvas, 110 + i * 90, 300, 30, colour)
    lettering(canvas, "TOURNAMENT", 2.6, 200, 60)
    lettering(canvas, "WIN BIG", 4.4, 200, 120)
    canvas.png(path)


def main():
    folder = os.path.join(HERE, "standin-server", "files")
    os.makedirs(folder, exist_ok=True)
    banner(os.path.join(folder, "banner-1.png"), ["PLAY", "CLASSIC"], GREEN, (RED, YELLOW, BLUE))
    banner(os.path.join(folder, "banner-2.png"), ["BEAT THE", "TIMER"], RED, (GREEN, BLUE, YELLOW))
    banner(os.path.join(folder, "banner-3.png"), ["JOIN A", "TOURNAMENT"], BLUE, (YELLOW, RED, GREEN))
    promotion(os.path.join(folder, "promo.png"))


if __name__ == "__main__":
    main()
