#!/usr/bin/env python3
# Writes the small bitmaps and PNGs that tests/win/ImageCodecTest.cpp decodes, byte by byte and
# independently of our encoder. The pixel patterns here are mirrored in that test.
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent


def pattern(x, y):
    return ((x * 50 + 10) & 255, (y * 70 + 20) & 255, (x * y * 30 + 40) & 255)


def palette_entry(i):
    return ((i * 37) & 255, (i * 91) & 255, (255 - i * 53) & 255)


def pattern_index(x, y, n):
    return (x + 2 * y) % n


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def file_header(headers_and_palette, pixels):
    offset = 14 + len(headers_and_palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)


def info_header(w, h, bpp, compression=0, colors_used=0, size=40, masks=()):
    head = struct.pack("<IiiHHIIiiII", size, w, h, 1, bpp, compression, 0, 2835, 2835, colors_used, 0)
    if size > 40:
        head += struct.pack("<%dI" % len(masks), *masks)
        head += b"\0" * (size - len(head))
    return head


def palette_bytes(n, entry_size=4):
    out = b""
    for i in range(n):
        r, g, b = palette_entry(i)
        out += bytes([b, g, r]) + (b"\0" if entry_size == 4 else b"")
    return out


def rows_bottom_up(w, h, encode_row):
    return b"".join(padded(encode_row(y)) for y in reversed(range(h)))


def write_bmp(name, head, pixels):
    (OUT / name).write_bytes(file_header(head, pixels) + head + pixels)


def rgb24_row(w):
    return lambda y: b"".join(bytes(reversed(pattern(x, y))) for x in range(w))


def packed_indices(w, bpp, n):
    def row(y):
        bits = "".join(format(pattern_index(x, y, n), "0%db" % bpp) for x in range(w))
        bits += "0" * (-len(bits) % 8)
        return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return row


def channel5(v):
    return v >> 3


def main():
    # Direct colour.
    write_bmp("rgb24.bmp", info_header(5, 3, 24), rows_bottom_up(5, 3, rgb24_row(5)))
    write_bmp("rgb24_topdown.bmp", info_header(5, -3, 24),
              b"".join(padded(rgb24_row(5)(y)) for y in range(3)))
    write_bmp("rgb32.bmp", info_header(3, 2, 32),
              rows_bottom_up(3, 2, lambda y: b"".join(bytes(reversed(pattern(x, y))) + b"\x7f" for x in range(3))))

    def rgb555(y):
        return b"".join(struct.pack("<H", (channel5(r) << 10) | (channel5(g) << 5) | channel5(b))
                        for r, g, b in (pattern(x, y) for x in range(4)))
    write_bmp("rgb16_555.bmp", info_header(4, 2, 16), rows_bottom_up(4, 2, rgb555))

    def rgb565(y):
        return b"".join(struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                        for r, g, b in (pattern(x, y) for x in range(4)))
    head = info_header(4, 2, 16, compression=3) + struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    write_bmp("bf16_565.bmp", head, rows_bottom_up(4, 2, rgb565))

    # Version 5 header, masks inside it and in an unusual order: red in bits 8..15, green in
    # 16..23, blue in 24..31.
    def shuffled32(y):
        return b"".join(struct.pack("<I", (r << 8) | (g << 16) | (b << 24))
                        for r, g, b in (pattern(x, y) for x in range(3)))
    head = info_header(3, 2, 32, compression=3, size=124, masks=(0x0000FF00, 0x00FF0000, 0xFF000000, 0))
    write_bmp("v5_bf32.bmp", head, rows_bottom_up(3, 2, shuffled32))

    # Palettes.
    write_bmp("pal1.bmp", info_header(11, 3, 1) + palette_bytes(2), rows_bottom_up(11, 3, packed_indices(11, 1, 2)))
    write_bmp("pal4.bmp", info_header(7, 3, 4) + palette_bytes(16), rows_bottom_up(7, 3, packed_indices(7, 4, 16)))
    write_bmp("pal8.bmp", info_header(5, 4, 8, colors_used=6) + palette_bytes(6),
              rows_bottom_up(5, 4, packed_indices(5, 8, 6)))

    # The old 12-byte core header, with 3-byte palette entries.
    core = struct.pack("<IHHHH", 12, 5, 2, 1, 4) + palette_bytes(16, entry_size=3)
    write_bmp("core_pal4.bmp", core, rows_bottom_up(5, 2, packed_indices(5, 4, 16)))
    core = struct.pack("<IHHHH", 12, 3, 2, 1, 24)
    write_bmp("core24.bmp", core, rows_bottom_up(3, 2, rgb24_row(3)))

    # Run-length compressed; the expected pixels are spelt out in the test.
    rle8 = bytes([3, 1, 0, 3, 2, 3, 4, 0, 0, 0,        # row 0: run, literal (padded), end of line
                  2, 5, 0, 2, 1, 1,                     # row 1: run, jump one right and one up
                  3, 6, 0, 0,                           # row 2 from x = 3: run, end of line
                  8, 7, 0, 1])                          # row 3: run past the right edge, end
    write_bmp("rle8.bmp", info_header(6, 4, 8, compression=1, colors_used=8) + palette_bytes(8), rle8)
    rle4 = bytes([5, 0x12, 0, 3, 0x34, 0x50, 0, 0,     # row 0: alternating run, literal cut at the edge
                  0, 4, 0x9A, 0xBC, 3, 0xEE, 0, 1])     # row 1: literal, run, end
    write_bmp("rle4.bmp", info_header(7, 2, 4, compression=2) + palette_bytes(16), rle4)

    # PNG, from the chunks up.
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    def png(w, h, color_type, raw_rows):
        ihdr = struct.pack(">IIBBBBB", w, h, 8, color_type, 0, 0, 0)
        data = zlib.compress(b"".join(b"\0" + r for r in raw_rows), 9)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", data) + chunk(b"IEND", b"")

    rgba_rows = [b"".join(bytes(pattern(x, y)) + bytes([x * 100 & 255]) for x in range(3)) for y in range(2)]
    (OUT / "rgba.png").write_bytes(png(3, 2, 6, rgba_rows))
    (OUT / "gray.png").write_bytes(png(4, 1, 0, [bytes([0, 85, 170, 255])]))


if __name__ == "__main__":
    main()
