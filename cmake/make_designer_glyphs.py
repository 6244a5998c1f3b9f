#!/usr/bin/env python3
"""Draws the glyphs compiled into the designer library (shell/res/*.bmp): a 24 x 24 palette
glyph for each of the library's own component classes and for the framework's common controls
a host puts on its palettes, named by the upper-cased class name, and a 16 x 16 glyph for each
button of the IDE main window ("MAIN_" + the button's upper-cased name). Run from the
repository's top folder after changing a drawing."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_builtin_images import bmp  # noqa: E402

# Colours of the 16-colour palette the glyphs are stored in.
TEAL, BLACK, WHITE, GREY, DARK, BLUE, RED, NAVY, YEL, GREEN, FACE, AQUA = (
    0x008080, 0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x0000FF, 0xFF0000, 0x000080, 0xFFFF00,
    0x008000, 0xC0C0C0, 0x00FFFF)


class G:
    def __init__(self, w, h=None):
        self.w, self.h = w, h or w
        self.px = [[None] * self.w for _ in range(self.h)]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.px[y][x] = c
        return self

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c).dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c).dot(x1, y, c)
        return self

    def box(self, x0, y0, x1, y1, inside, edge=BLACK):
        return self.fill(x0, y0, x1, y1, inside).frame(x0, y0, x1, y1, edge)

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c
        return self

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)
        return self

    def hline(self, x0, x1, y, c):
        return self.line(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        return self.line(x, y0, x, y1, c)

    def text_lines(self, x0, y0, x1, rows, c=BLACK, step=3):
        for i in range(rows):
            self.hline(x0, x1 - (i % 2) * 3, y0 + i * step, c)
        return self

    def save(self, name):
        self.px[self.h - 1][0] = None   # the bottom-left pixel tells the transparent colour
        data = bmp(self.px, TEAL)
        with open(os.path.join("shell", "res", name + ".bmp"), "wb") as f:
            f.write(data)


def arrow(g, x, y):   # the selection pointer
    for i in range(10):
        g.hline(x, x + i // 2 + (1 if i < 8 else 0), y + i, BLACK)
    g.line(x + 3, y + 8, x + 6, y + 13, BLACK).line(x + 4, y + 8, x + 7, y + 13, BLACK)
    return g


def palette():
    P = {}
    P["TBUTTON"] = G(24).box(2, 7, 21, 16, FACE).hline(3, 20, 15, DARK).vline(20, 8, 15, DARK).hline(8, 15, 11, BLACK)
    P["TLABEL"] = G(24).line(5, 18, 11, 4, NAVY).line(11, 4, 17, 18, NAVY).hline(8, 14, 13, NAVY)
    P["TEDIT"] = G(24).box(1, 7, 22, 16, WHITE, DARK).vline(5, 9, 14, BLACK).hline(4, 6, 9, BLACK).hline(4, 6, 14, BLACK)
    P["TMEMO"] = G(24).box(2, 2, 21, 21, WHITE, DARK).text_lines(5, 5, 18, 6)
    P["TCHECKBOX"] = G(24).box(3, 7, 12, 16, WHITE, DARK).line(5, 11, 7, 14, BLACK).line(7, 14, 11, 8, BLACK).text_lines(15, 11, 21, 1)
    P["TRADIOBUTTON"] = G(24)
    r = P["TRADIOBUTTON"]
    for y in range(24):
        for x in range(24):
            d = (x - 8) ** 2 + (y - 12) ** 2
            if d <= 25:
                r.dot(x, y, WHITE)
            if 20 <= d <= 30:
                r.dot(x, y, DARK)
            if d <= 4:
                r.dot(x, y, BLACK)
    r.text_lines(16, 12, 22, 1)
    P["TLISTBOX"] = G(24).box(2, 2, 21, 21, WHITE, DARK).fill(3, 7, 20, 10, NAVY).text_lines(5, 4, 17, 1).text_lines(5, 13, 17, 3)
    P["TCOMBOBOX"] = G(24).box(1, 7, 22, 16, WHITE, DARK).box(15, 8, 21, 15, FACE, DARK).hline(16, 20, 10, BLACK).hline(17, 19, 11, BLACK).dot(18, 12, BLACK).text_lines(3, 11, 12, 1)
    P["TPANEL"] = G(24).box(2, 4, 21, 19, FACE, DARK).hline(3, 20, 5, WHITE).vline(3, 5, 18, WHITE)
    P["TGROUPBOX"] = G(24).frame(2, 6, 21, 21, DARK).fill(4, 3, 12, 8, None).text_lines(5, 6, 11, 1, NAVY)
    P["TIMAGE"] = G(24).box(2, 3, 21, 20, AQUA, DARK).fill(3, 14, 20, 19, GREEN).fill(14, 6, 17, 9, YEL).line(4, 14, 9, 9, DARK).line(9, 9, 13, 14, DARK)
    P["TSHAPE"] = G(24).box(3, 3, 13, 13, BLUE).box(9, 9, 20, 20, RED)
    P["TBEVEL"] = G(24).frame(3, 3, 20, 20, DARK).frame(4, 4, 21, 21, WHITE)
    P["TSPEEDBUTTON"] = G(24).box(3, 3, 20, 20, FACE, DARK).line(7, 12, 12, 7, GREEN).line(12, 7, 12, 16, GREEN).line(7, 12, 12, 16, GREEN)
    P["TBITBTN"] = G(24).box(1, 6, 22, 17, FACE).line(4, 11, 6, 14, GREEN).line(6, 14, 10, 8, GREEN).text_lines(13, 11, 19, 1)
    P["TSCROLLBOX"] = G(24).box(2, 2, 21, 21, WHITE, DARK).box(17, 3, 20, 20, FACE, DARK).box(17, 7, 20, 11, GREY, DARK)
    P["TPAGECONTROL"] = G(24).box(2, 6, 21, 21, FACE, DARK).box(2, 2, 9, 6, FACE, DARK).box(9, 3, 15, 6, GREY, DARK).hline(3, 8, 6, FACE)
    P["TTREEVIEW"] = G(24).box(2, 2, 21, 21, WHITE, DARK).vline(6, 6, 17, DARK).hline(6, 10, 10, DARK).hline(6, 10, 17, DARK).box(4, 3, 8, 6, YEL).box(11, 8, 15, 12, YEL).box(11, 15, 15, 19, YEL)
    P["TSTRINGGRID"] = G(24).box(1, 3, 22, 20, WHITE, DARK).fill(2, 4, 21, 7, FACE).fill(2, 4, 6, 19, FACE)
    sg = P["TSTRINGGRID"]
    for x in (7, 12, 17):
        sg.vline(x, 4, 19, DARK)
    for y in (8, 12, 16):
        sg.hline(2, 21, y, DARK)
    P["TPROGRESSBAR"] = G(24).box(1, 8, 22, 15, WHITE, DARK).fill(3, 10, 13, 13, NAVY)
    P["TTIMER"] = G(24)
    t = P["TTIMER"]
    for y in range(24):
        for x in range(24):
            d = (x - 12) ** 2 + (y - 12) ** 2
            if d <= 81:
                t.dot(x, y, WHITE)
            if 72 <= d <= 90:
                t.dot(x, y, BLACK)
    t.vline(12, 6, 12, BLACK).line(12, 12, 16, 14, RED)
    P["TRADIOGROUP"] = G(24).frame(2, 5, 21, 21, DARK).fill(4, 9, 6, 11, BLACK).fill(4, 15, 6, 17, DARK).text_lines(9, 10, 18, 1).text_lines(9, 16, 18, 1).text_lines(5, 5, 11, 1, NAVY)
    P["TPAINTBOX"] = G(24).frame(2, 2, 21, 21, DARK).line(5, 18, 18, 5, RED).line(5, 5, 12, 14, BLUE)
    P["TSTATUSBAR"] = G(24).box(1, 13, 22, 20, FACE, DARK).vline(13, 14, 19, DARK).text_lines(3, 16, 11, 1).line(17, 19, 21, 15, DARK)
    P["TUPDOWN"] = G(24).box(7, 2, 16, 11, FACE, DARK).box(7, 12, 16, 21, FACE, DARK).hline(10, 13, 8, BLACK).hline(11, 12, 7, BLACK).hline(10, 13, 15, BLACK).hline(11, 12, 16, BLACK)
    P["TMAINMENU"] = G(24).box(1, 3, 22, 8, FACE, DARK).text_lines(3, 5, 8, 1).text_lines(11, 5, 16, 1).box(3, 8, 14, 20, WHITE, DARK).text_lines(5, 11, 12, 3)
    P["TPOPUPMENU"] = G(24).box(4, 3, 19, 20, WHITE, DARK).fill(5, 8, 18, 11, NAVY).text_lines(7, 5, 16, 1).text_lines(7, 14, 16, 2)
    P["TSPLITTER"] = G(24).fill(10, 2, 13, 21, FACE).vline(10, 2, 21, WHITE).vline(13, 2, 21, DARK).line(3, 12, 7, 8, BLACK).line(3, 12, 7, 16, BLACK).line(20, 12, 16, 8, BLACK).line(20, 12, 16, 16, BLACK)
    # The library's own classes.
    P["TCOLORCOMBO"] = G(24).box(1, 7, 22, 16, WHITE, DARK).box(3, 9, 11, 14, RED).box(15, 8, 21, 15, FACE, DARK).hline(16, 20, 10, BLACK).hline(17, 19, 11, BLACK).dot(18, 12, BLACK)
    P["TDOCK97"] = G(24).box(1, 3, 22, 10, FACE, DARK).box(3, 5, 12, 8, GREY, DARK).box(14, 5, 20, 8, GREY, DARK).frame(1, 11, 22, 21, DARK)
    P["TEDIT97"] = G(24).box(1, 7, 22, 16, WHITE, FACE).hline(1, 22, 16, DARK).vline(5, 9, 14, BLACK)
    P["TIDE"] = G(24).box(1, 1, 22, 22, GREY, DARK).fill(2, 2, 21, 5, BLUE).box(4, 8, 19, 19, WHITE, DARK).fill(4, 8, 6, 10, BLACK).fill(17, 17, 19, 19, BLACK)
    P["TMAINMENU97"] = G(24).box(1, 5, 22, 11, FACE, DARK).vline(3, 6, 10, DARK).text_lines(6, 8, 10, 1).text_lines(13, 8, 18, 1).box(5, 11, 15, 20, WHITE, DARK)
    P["TMSOFFICECAPTION"] = G(24).box(1, 4, 22, 19, WHITE, DARK).fill(2, 5, 21, 9, NAVY)
    cap = P["TMSOFFICECAPTION"]
    cap.fill(12, 5, 21, 9, BLUE)   # the caption's gradient, as far as sixteen colours go
    cap.text_lines(4, 7, 12, 1, WHITE)
    P["TOPTIONBOX97"] = G(24).box(4, 6, 19, 17, FACE, DARK).box(6, 8, 11, 15, WHITE, DARK).line(7, 11, 8, 13, BLACK).line(8, 13, 10, 9, BLACK)
    P["TPAGECONTROL98"] = G(24).box(2, 6, 21, 21, FACE, DARK).box(2, 2, 9, 6, YEL, DARK).box(9, 3, 15, 6, AQUA, DARK)
    P["TTABCONTROL98"] = G(24).box(2, 8, 21, 21, FACE, DARK).box(2, 4, 9, 8, 0x00FF00, DARK).box(9, 5, 15, 8, 0xFF00FF, DARK)
    P["TTOOLBAR97"] = G(24).box(1, 6, 22, 17, FACE, DARK).vline(3, 8, 15, DARK).vline(4, 8, 15, WHITE).box(7, 8, 12, 15, GREY, DARK).box(15, 8, 20, 15, GREY, DARK)
    P["TTOOLBARBUTTON97"] = G(24).box(3, 3, 20, 20, FACE, FACE).hline(3, 20, 3, WHITE).vline(3, 3, 20, WHITE).hline(3, 20, 20, DARK).vline(20, 3, 20, DARK).box(8, 8, 15, 15, BLUE)
    P["TTOOLBARSEP97"] = G(24).fill(2, 6, 21, 17, FACE).vline(11, 6, 17, DARK).vline(12, 6, 17, WHITE)
    return P


def main_buttons():
    B = {}
    B["TBOPENFILE"] = G(16).box(1, 5, 13, 13, YEL, DARK).box(1, 3, 6, 5, YEL, DARK).line(9, 1, 14, 1, BLACK).line(14, 1, 14, 4, BLACK)
    B["TBSAVEFILE"] = G(16).box(1, 1, 14, 14, NAVY).box(4, 2, 11, 6, WHITE).box(4, 9, 11, 14, GREY)
    B["DEFAULTBUTTON"] = arrow(G(24), 8, 4)
    B["SPDEF"] = G(28).box(3, 3, 24, 24, FACE, DARK).box(8, 8, 19, 19, GREY, DARK).hline(8, 19, 8, WHITE).vline(8, 8, 19, WHITE)
    B["SPFRM"] = G(28).box(3, 4, 24, 23, WHITE, DARK).fill(4, 5, 23, 8, BLUE).box(7, 12, 16, 16, FACE, DARK)
    def align(kind):
        g = G(16)
        if kind == "left":
            g.vline(1, 0, 15, BLACK).box(2, 2, 12, 5, BLUE).box(2, 9, 8, 12, BLUE)
        elif kind == "hcenter":
            g.vline(7, 0, 15, BLACK).box(2, 2, 13, 5, BLUE).box(4, 9, 11, 12, BLUE).vline(7, 0, 15, BLACK)
        elif kind == "hwin":
            g.frame(0, 0, 15, 15, DARK).box(4, 6, 11, 9, BLUE).vline(7, 1, 14, RED)
        elif kind == "hspace":
            g.box(0, 5, 3, 10, BLUE).box(6, 5, 9, 10, BLUE).box(12, 5, 15, 10, BLUE).hline(0, 15, 13, RED)
        elif kind == "right":
            g.vline(14, 0, 15, BLACK).box(3, 2, 13, 5, BLUE).box(7, 9, 13, 12, BLUE)
        elif kind == "top":
            g.hline(0, 15, 1, BLACK).box(2, 2, 5, 12, BLUE).box(9, 2, 12, 8, BLUE)
        elif kind == "vcenter":
            g.box(2, 2, 5, 13, BLUE).box(9, 4, 12, 11, BLUE).hline(0, 15, 7, BLACK)
        elif kind == "vwin":
            g.frame(0, 0, 15, 15, DARK).box(6, 4, 9, 11, BLUE).hline(1, 14, 7, RED)
        elif kind == "vspace":
            g.box(5, 0, 10, 3, BLUE).box(5, 6, 10, 9, BLUE).box(5, 12, 10, 15, BLUE).vline(13, 0, 15, RED)
        elif kind == "bottom":
            g.hline(0, 15, 14, BLACK).box(2, 3, 5, 13, BLUE).box(9, 7, 12, 13, BLUE)
        elif kind == "front":
            g.box(1, 1, 9, 9, GREY, DARK).box(6, 6, 14, 14, BLUE)
        elif kind == "back":
            g.box(6, 6, 14, 14, BLUE).box(1, 1, 9, 9, GREY, DARK)
        return g
    for name, kind in (("TOOLBARBUTTON9713", "left"), ("TOOLBARBUTTON976", "hcenter"),
                       ("TOOLBARBUTTON9712", "hwin"), ("TOOLBARBUTTON975", "hspace"),
                       ("TOOLBARBUTTON978", "right"), ("TOOLBARBUTTON979", "top"),
                       ("TOOLBARBUTTON9714", "vcenter"), ("TOOLBARBUTTON9711", "vwin"),
                       ("TOOLBARBUTTON9715", "vspace"), ("TOOLBARBUTTON977", "bottom"),
                       ("TOOLBARBUTTON9710", "front"), ("TOOLBARBUTTON9716", "back")):
        B[name] = align(kind)
    B["TBLOCKOBJECT"] = G(16).box(3, 7, 12, 14, YEL, DARK).frame(5, 2, 10, 7, DARK).dot(7, 10, BLACK).dot(8, 10, BLACK)
    ms = G(32, 16)
    for off, c in ((0, DARK), (16, BLUE)):
        ms.box(off + 1, 1, off + 7, 6, c).box(off + 8, 9, off + 14, 14, c).frame(off + 0, 0, off + 15, 15, None)
    B["TBMULTISEL"] = ms
    B["TBMDI"] = G(16).box(0, 1, 15, 14, GREY, DARK).fill(1, 2, 14, 3, BLUE).box(3, 6, 10, 12, WHITE, DARK)
    B["TBNORMAL"] = G(16).box(0, 2, 15, 7, FACE, DARK).fill(1, 3, 14, 3, BLUE).box(4, 9, 12, 15, WHITE, DARK)
    B["TBBROWSE"] = G(16).box(1, 1, 14, 14, WHITE, DARK).vline(4, 4, 12, DARK).hline(4, 8, 8, DARK).hline(4, 8, 12, DARK).fill(3, 3, 5, 4, YEL).fill(8, 7, 10, 9, YEL).fill(8, 11, 10, 13, YEL)
    B["TBFLOAT"] = G(16).box(1, 3, 14, 12, FACE, DARK).fill(2, 4, 13, 5, NAVY).box(3, 7, 6, 10, GREY, DARK).box(9, 7, 12, 10, GREY, DARK)
    B["TBPROP"] = G(16).box(2, 1, 13, 14, WHITE, DARK).vline(7, 2, 13, DARK).text_lines(3, 4, 6, 4, NAVY).text_lines(9, 4, 12, 4, BLACK)
    B["TBALIGN"] = align("left")
    B["TBCOMP"] = G(16).box(0, 3, 15, 12, FACE, DARK).box(2, 5, 6, 10, BLUE).box(9, 5, 13, 10, RED)
    B["TBBCMD1"] = G(16).box(1, 4, 14, 11, FACE, DARK).box(3, 6, 6, 9, GREEN).box(9, 6, 12, 9, YEL)
    B["TBPOS"] = G(16).hline(0, 15, 7, BLACK).vline(7, 0, 15, BLACK).frame(4, 4, 10, 10, RED)
    return B


if __name__ == "__main__":
    for name, g in palette().items():
        g.save(name)
    for name, g in main_buttons().items():
        g.save("MAIN_" + name)
