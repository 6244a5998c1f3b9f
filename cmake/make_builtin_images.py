#!/usr/bin/env python3
"""Draws the images compiled into the libraries: the default application icon
(framework/ui/res/MAINICON.ico) and the palette glyph of the form edit component
(host/res/TOMBRIXFORMEDIT.bmp). Run from the repository's top folder after changing a drawing."""
import struct

BLUE, WHITE, GREY, DARK, BLACK, TEAL = (0x2060C0, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000, 0x008080)


def form_with_selection(size, frame, title_colour=BLUE):
    """A small window (title bar, client area, a button) with designer handles at its corners:
    a form being redesigned. None marks a transparent pixel."""
    px = [[None] * size for _ in range(size)]
    lo, hi = frame, size - 1 - frame
    for y in range(lo, hi + 1):
        for x in range(lo, hi + 1):
            edge = x in (lo, hi) or y in (lo, hi)
            title = y <= lo + max(2, size // 6)
            px[y][x] = DARK if edge else title_colour if title else WHITE
    bx0, by0 = lo + size // 5, hi - size // 3
    for y in range(by0, by0 + max(2, size // 8)):
        for x in range(bx0, hi - size // 5):
            px[y][x] = GREY
    h = max(2, size // 10)
    for cx, cy in ((lo, lo), (hi, lo), (lo, hi), (hi, hi)):
        for y in range(cy - h // 2, cy - h // 2 + h):
            for x in range(cx - h // 2, cx - h // 2 + h):
                if 0 <= x < size and 0 <= y < size:
                    px[y][x] = BLACK
    return px


def ico(px):
    """One 32-bit image with its AND mask, rows bottom up."""
    n = len(px)
    xor = b"".join(
        struct.pack("<I", 0 if c is None else (0xFF000000 | c)) for row in reversed(px) for c in row)
    mask_row = ((n + 31) // 32) * 4
    mask = b""
    for row in reversed(px):
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (mask_row * 8 - 1 - x)
        mask += bits.to_bytes(mask_row, "big")
    info = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(image), 22)
    return head + image


# The sixteen colours of the classic palette, as RGB.
PALETTE16 = (0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
             0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF)


def nearest16(c):
    def dist(p):
        return sum(((c >> s & 255) - (p >> s & 255)) ** 2 for s in (0, 8, 16))
    return min(range(16), key=lambda i: dist(PALETTE16[i]))


def bmp(px, background):
    """A 16-colour bitmap (4 bits a pixel, the classic palette, each colour taken to its nearest
    entry); transparent pixels take the background colour, which the bottom-left pixel carries,
    as palette glyphs expect."""
    h, w = len(px), len(px[0])
    row_bytes = ((w + 7) // 8) * 4
    rows = b""
    for row in reversed(px):
        idx = [nearest16(background if c is None else c) for c in row] + [0]
        line = bytes(idx[x] << 4 | idx[x + 1] for x in range(0, w, 2))
        rows += line + b"\0" * (row_bytes - len(line))
    colours = b"".join(struct.pack("<I", c) for c in PALETTE16)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(rows), 0, 0, 16, 16)
    offset = 14 + len(info) + len(colours)
    head = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    return head + info + colours + rows


if __name__ == "__main__":
    with open("framework/ui/res/MAINICON.ico", "wb") as f:
        f.write(ico(form_with_selection(32, 3)))
    glyph = form_with_selection(24, 2, 0x000080)   # navy: a palette colour, unlike the icon's blue
    glyph[23][0] = None   # the bottom-left pixel tells the transparent colour
    with open("host/res/TOMBRIXFORMEDIT.bmp", "wb") as f:
        f.write(bmp(glyph, TEAL))
