#!/usr/bin/env python3
"""Draws the images compiled into the libraries: the default application icon
(framework/ui/res/MAINICON.ico) and the palette glyph of the form edit component
(host/res/TOMBRIXFORMEDIT.bmp). Run from the repository's top folder after changing a drawing."""
import struct

BLUE, WHITE, GREY, DARK, BLACK, TEAL = (0x2060C0, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000, 0x008080)


def form_with_selection(size, frame):
    """A small window (title bar, client area, a button) with designer handles at its corners:
    a form being redesigned. None marks a transparent pixel."""
    px = [[None] * size for _ in range(size)]
    lo, hi = frame, size - 1 - frame
    for y in range(lo, hi + 1):
        for x in range(lo, hi + 1):
            edge = x in (lo, hi) or y in (lo, hi)
            title = y <= lo + max(2, size // 6)
            px[y][x] = DARK if edge else BLUE if title else WHITE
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


def bmp(px, background):
    """A 24-bit bitmap; transparent pixels take the background colour, which the bottom-left
    pixel carries, as palette glyphs expect."""
    n = len(px)
    row_bytes = (n * 3 + 3) & ~3
    rows = b""
    for row in reversed(px):
        line = b"".join(struct.pack("<I", background if c is None else c)[:3] for c in row)
        rows += line + b"\0" * (row_bytes - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, n, n, 1, 24, 0, len(rows), 0, 0, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + rows


if __name__ == "__main__":
    with open("framework/ui/res/MAINICON.ico", "wb") as f:
        f.write(ico(form_with_selection(32, 3)))
    glyph = form_with_selection(24, 2)
    glyph[23][0] = None   # the bottom-left pixel tells the transparent colour
    with open("host/res/TOMBRIXFORMEDIT.bmp", "wb") as f:
        f.write(bmp(glyph, TEAL))
