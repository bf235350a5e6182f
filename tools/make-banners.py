#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Draws the match's word pictures (the result dialog's "you_win" and "you_lose", the local victory banner,
# the start banner's figures and words) as SVG with a small stroke alphabet of our own: SDL's SVG reader
# draws no <text>, so every letter is a path. Run from the checkout: tools/make-banners.py
import os

# Letters on a 10 x 14 grid (y down), each a list of strokes.
GLYPHS = {
    "A": [[(0, 14), (5, 0), (10, 14)], [(2, 9), (8, 9)]],
    "C": [[(10, 2), (7, 0), (3, 0), (0, 3), (0, 11), (3, 14), (7, 14), (10, 12)]],
    "E": [[(10, 0), (0, 0), (0, 14), (10, 14)], [(0, 7), (7, 7)]],
    "G": [[(10, 2), (7, 0), (3, 0), (0, 3), (0, 11), (3, 14), (7, 14), (10, 11), (10, 8), (6, 8)]],
    "I": [[(5, 0), (5, 14)], [(2, 0), (8, 0)], [(2, 14), (8, 14)]],
    "L": [[(0, 0), (0, 14), (10, 14)]],
    "M": [[(0, 14), (0, 0), (5, 8), (10, 0), (10, 14)]],
    "N": [[(0, 14), (0, 0), (10, 14), (10, 0)]],
    "O": [[(3, 0), (7, 0), (10, 3), (10, 11), (7, 14), (3, 14), (0, 11), (0, 3), (3, 0)]],
    "R": [[(0, 14), (0, 0), (7, 0), (10, 2.5), (10, 5), (7, 7), (0, 7)], [(5, 7), (10, 14)]],
    "S": [[(10, 2), (7, 0), (3, 0), (0, 2.5), (0, 4.5), (3, 7), (7, 7), (10, 9.5), (10, 11.5), (7, 14),
           (3, 14), (0, 12)]],
    "T": [[(0, 0), (10, 0)], [(5, 0), (5, 14)]],
    "U": [[(0, 0), (0, 11), (3, 14), (7, 14), (10, 11), (10, 0)]],
    "V": [[(0, 0), (5, 14), (10, 0)]],
    "W": [[(0, 0), (2.5, 14), (5, 6), (7.5, 14), (10, 0)]],
    "Y": [[(0, 0), (5, 7), (10, 0)], [(5, 7), (5, 14)]],
    "!": [[(5, 0), (5, 9.5)], [(5, 13.2), (5, 14)]],
    "1": [[(2, 3), (6, 0), (6, 14)], [(2, 14), (10, 14)]],
    "2": [[(0, 3), (3, 0), (7, 0), (10, 3), (10, 5.5), (0, 14), (10, 14)]],
    "3": [[(0, 2), (3, 0), (7, 0), (10, 2.5), (10, 4.5), (7, 7), (4, 7)],
          [(7, 7), (10, 9.5), (10, 11.5), (7, 14), (3, 14), (0, 12)]],
}
ADVANCE = 14  # a letter and the gap after it
SPACE = 8


def word_paths(word, scale, x0, y0):
    """The strokes of `word` as SVG path data, its letters `scale` units a grid step, from (x0, y0)."""
    data = []
    x = x0
    for ch in word:
        if ch == " ":
            x += SPACE * scale
            continue
        for stroke in GLYPHS[ch]:
            points = " L ".join(f"{x + px * scale:.1f} {y0 + py * scale:.1f}" for px, py in stroke)
            data.append("M " + points)
        x += ADVANCE * scale
    return " ".join(data)


def word_width(word, scale):
    width = sum(SPACE if ch == " " else ADVANCE for ch in word) - (ADVANCE - 10)
    return width * scale


def lettering(word, scale, cx, top, fill, edge, weight):
    """The word centred on cx: a dark edge under a coloured stroke, so it reads on any ground."""
    d = word_paths(word, scale, cx - word_width(word, scale) / 2, top)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'  <path d="{d}" {common} stroke="{edge}" stroke-width="{weight + 10}"/>\n'
            f'  <path d="{d}" {common} stroke="{fill}" stroke-width="{weight}"/>\n')


def write(path, width, height, body, slice_=""):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    border = f' data-slice="{slice_}"' if slice_ else ""
    with open(path, "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                  f'viewBox="0 0 {width} {height}"{border}>\n{body}</svg>\n')


def ribbon(width, height, colour, dark):
    """A banner ribbon: two folded tails behind a wide band."""
    band = height * 0.62
    top = (height - band) / 2
    tail = height * 0.4
    return (f'  <path d="M 0 {top + tail * 0.4} L {tail * 1.6} {top + tail * 0.4} L {tail * 1.6} '
            f'{top + band + tail * 0.4} L 0 {top + band + tail * 0.4} L {tail * 0.6} {top + band / 2 + tail * 0.4} Z" '
            f'fill="{dark}"/>\n'
            f'  <path d="M {width} {top + tail * 0.4} L {width - tail * 1.6} {top + tail * 0.4} L {width - tail * 1.6} '
            f'{top + band + tail * 0.4} L {width} {top + band + tail * 0.4} L {width - tail * 0.6} '
            f'{top + band / 2 + tail * 0.4} Z" fill="{dark}"/>\n'
            f'  <rect x="{tail}" y="{top}" width="{width - 2 * tail}" height="{band}" rx="{band * 0.18}" '
            f'fill="{colour}" stroke="{dark}" stroke-width="6"/>\n')


def star(cx, cy, r, colour):
    import math
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + i * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return f'  <polygon points="{" ".join(points)}" fill="{colour}" stroke="#7A4A00" stroke-width="4"/>\n'


def main():
    # The result dialog's picture: gold on a green ribbon for a win, grey on a blue one for a loss.
    win = ribbon(800, 300, "#039543", "#02612B")
    win += star(150, 70, 55, "#FFD23F") + star(400, 45, 70, "#FFD23F") + star(650, 70, 55, "#FFD23F")
    win += lettering("YOU WIN", 6, 400, 147, "#FFD23F", "#3B2A00", 16)
    write("resources/you_win.svg", 800, 300, win)
    lose = ribbon(800, 300, "#0F5E9C", "#0A3D66")
    lose += lettering("YOU LOSE", 6, 400, 120, "#E8EEF5", "#1B2633", 16)
    write("resources/you_lose.svg", 800, 300, lose)
    # The local games' victory banner.
    victory = ribbon(900, 300, "#BC1419", "#7D0D10")
    victory += star(450, 42, 60, "#FFD23F")
    victory += lettering("VICTORY!", 6, 450, 128, "#FFD23F", "#3B2A00", 16)
    write("resources/GamePlay/Start/victory.svg", 900, 300, victory)
    # The start banner: the figures in a gold ring, then the two words.
    for figure in "321":
        body = ('  <circle cx="150" cy="150" r="140" fill="#0F95E4" stroke="#F4D000" stroke-width="14"/>\n'
                + lettering(figure, 10, 150, 80, "#FFFFFF", "#0A3D66", 22))
        write(f"resources/GamePlay/Start/count_{figure}.svg", 300, 300, body)
    write("resources/GamePlay/Start/word_game.svg", 520, 200,
          lettering("GAME", 9, 260, 37, "#F4D000", "#3B2A00", 20))
    write("resources/GamePlay/Start/word_start.svg", 620, 200,
          lettering("START", 9, 310, 37, "#FFFFFF", "#7D0D10", 20))
    # A result row: a light band, sliced so that it stretches.
    write("resources/GamePlay/Result/row.svg", 120, 96,
          '  <rect x="2" y="2" width="116" height="92" rx="20" fill="#F3F6FA" stroke="#B9C4D3" '
          'stroke-width="3"/>\n', "32 32 32 32")
    # A piece of confetti for the winner's celebration, white to be tinted.
    write("resources/GamePlay/Result/confetti.svg", 24, 36,
          '  <rect x="2" y="2" width="20" height="32" rx="4" fill="#FFFFFF"/>\n')


if __name__ == "__main__":
    main()
