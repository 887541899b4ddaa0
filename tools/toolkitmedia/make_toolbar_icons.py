#!/usr/bin/env python3
"""Draws the toolbar's button icons (PNG, 32 x 32) into resources/Icons, one per icon file
of the toolbar's button table, named like it with the extension .png. Run it again after
changing a drawing; its output is committed, so building needs nothing of it."""

import os
import sys

from make_media import Canvas, line, polygon, rect, ring, rounded, write_png

INK = (40, 40, 48, 255)
PAPER = (250, 250, 245, 255)
EDGE = (90, 90, 100, 255)
BLUE = (40, 96, 200, 255)
RED = (200, 40, 40, 255)
GREEN = (30, 150, 60, 255)
YELLOW = (240, 200, 40, 255)
BROWN = (150, 100, 50, 255)
GREY = (170, 170, 178, 255)


def page(c, x0=7, y0=3, x1=25, y1=29):
    c.fill(polygon([(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)]), EDGE)
    c.fill(polygon([(x0 + 1, y0 + 1), (x1 - 6.5, y0 + 1), (x1 - 1, y0 + 6.5), (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)]),
           PAPER)
    c.fill(polygon([(x1 - 6, y0), (x1 - 6, y0 + 6), (x1, y0 + 6)]), GREY)


def plus(c, cx, cy, r, w, color):
    c.fill(rect(cx - r, cy - w / 2, cx + r, cy + w / 2), color)
    c.fill(rect(cx - w / 2, cy - r, cx + w / 2, cy + r), color)


def cross(c, cx, cy, r, w, color):
    c.fill(line(cx - r, cy - r, cx + r, cy + r, w), color)
    c.fill(line(cx - r, cy + r, cx + r, cy - r, w), color)


def magnifier(c):
    c.fill(line(19, 19, 28, 28, 4), BROWN)
    c.fill(ring(13, 13, 0, 10), EDGE)
    c.fill(ring(13, 13, 0, 8), PAPER)


def arrow_round(c, mirrored=False):
    c.fill(ring(16, 17, 7, 11, 180, 40), BLUE)
    c.fill(polygon([(1, 17), (12, 17), (6.5, 25)]), BLUE)
    return mirrored


def mirror(img):
    return [list(reversed(row)) for row in img]


def four_way(c, color):
    c.fill(rect(14.5, 6, 17.5, 26), color)
    c.fill(rect(6, 14.5, 26, 17.5), color)
    c.fill(polygon([(16, 1), (21, 7), (11, 7)]), color)
    c.fill(polygon([(16, 31), (21, 25), (11, 25)]), color)
    c.fill(polygon([(1, 16), (7, 11), (7, 21)]), color)
    c.fill(polygon([(31, 16), (25, 11), (25, 21)]), color)


def icon(draw, flip=False):
    c = Canvas(32)
    draw(c)
    img = c.image()
    return mirror(img) if flip else img


def stacked(front_on_top):
    def draw(c):
        back = (4, 4, 20, 20)
        front = (12, 12, 28, 28)
        first, second = (back, front) if front_on_top else (front, back)
        for box, color in ((first, GREY if front_on_top else BLUE), (second, BLUE if front_on_top else GREY)):
            c.fill(rect(*box), EDGE)
            c.fill(rect(box[0] + 1.5, box[1] + 1.5, box[2] - 1.5, box[3] - 1.5), color)
    return draw


ICONS = {
    "NewWorksheet": lambda c: (page(c), plus(c, 22, 23, 6, 3, GREEN)),
    "OpenWorksheet": lambda c: (c.fill(rounded(3, 7, 29, 27, 2), BROWN), c.fill(rect(3, 5, 13, 9), BROWN),
                                c.fill(polygon([(7, 13), (31, 13), (27, 27), (3, 27)]), YELLOW)),
    "SaveWorksheet": lambda c: (c.fill(rounded(4, 4, 28, 28, 2), BLUE), c.fill(rect(9, 4, 23, 12), PAPER),
                                c.fill(rect(18, 5.5, 21, 10.5), INK), c.fill(rect(8, 17, 24, 28), PAPER)),
    "CloseWorksheet": lambda c: (page(c), cross(c, 21, 22, 5, 3, RED)),
    "Print": lambda c: (c.fill(rect(9, 3, 23, 14), PAPER), c.fill(rounded(3, 12, 29, 24, 2), EDGE),
                        c.fill(rect(9, 20, 23, 29), PAPER), c.fill(rect(11, 23, 21, 24), INK)),
    "3DWorksheet": lambda c: (c.fill(polygon([(16, 3), (29, 9), (16, 15), (3, 9)]), GREY),
                              c.fill(polygon([(3, 9), (16, 15), (16, 29), (3, 23)]), BLUE),
                              c.fill(polygon([(16, 15), (29, 9), (29, 23), (16, 29)]), (20, 60, 140, 255))),
    "PriceEditor": lambda c: (page(c, 4, 3, 22, 29), [c.fill(rect(7, y, 19, y + 1.5), INK) for y in (10, 15, 20)],
                              c.fill(ring(23, 22, 0, 7), EDGE), c.fill(ring(23, 22, 0, 5.5), YELLOW)),
    "Stock": lambda c: (c.fill(polygon([(3, 10), (16, 4), (29, 10), (16, 16)]), (200, 150, 90, 255)),
                        c.fill(polygon([(3, 10), (16, 16), (16, 29), (3, 23)]), BROWN),
                        c.fill(polygon([(16, 16), (29, 10), (29, 23), (16, 29)]), (120, 80, 40, 255))),
    "Undo": lambda c: arrow_round(c),
    "ZoomOut": lambda c: (magnifier(c), c.fill(rect(8, 11.5, 18, 14.5), INK)),
    "ZoomIn": lambda c: (magnifier(c), plus(c, 13, 13, 5, 3, INK)),
    "ZoomWorksheet": lambda c: (magnifier(c), c.fill(rect(8, 9, 18, 17), BLUE), c.fill(rect(10, 11, 16, 15), PAPER)),
    "Cut": lambda c: (c.fill(line(9, 3, 20, 21, 2.5), EDGE), c.fill(line(23, 3, 12, 21, 2.5), EDGE),
                      c.fill(ring(10, 24, 3, 5.5), RED), c.fill(ring(22, 24, 3, 5.5), RED)),
    "Copy": lambda c: (page(c, 3, 3, 19, 23), page(c, 13, 9, 29, 29)),
    "Paste": lambda c: (c.fill(rounded(5, 5, 27, 30, 2), BROWN), c.fill(rect(11, 2, 21, 8), EDGE),
                        page(c, 9, 11, 25, 28)),
    "Erase": lambda c: (c.fill(polygon([(4, 20), (16, 8), (28, 20), (20, 28), (12, 28)]), (240, 140, 160, 255)),
                        c.fill(line(10, 14, 22, 26, 2), EDGE)),
    "ArrowTool": lambda c: c.fill(polygon([(9, 3), (9, 26), (14, 21), (18, 30), (22, 28), (18, 19), (25, 19)]), INK),
    "SelectTool": lambda c: [c.fill(rect(x, y, x + 4, y + 2), INK) for x in (4, 10, 16, 22) for y in (5, 25)]
    + [c.fill(rect(x, y, x + 2, y + 4), INK) for x in (4, 26) for y in (7, 13, 19)],
    "RulerTool": lambda c: (c.fill(polygon([(2, 22), (22, 2), (30, 10), (10, 30)]), YELLOW),
                            [c.fill(line(6 + 3 * i, 18 - 3 * i, 9 + 3 * i, 21 - 3 * i, 1.2), INK) for i in range(5)]),
    "MoveTool": lambda c: (c.fill(rounded(8, 12, 25, 29, 5), (230, 190, 150, 255)),
                           [c.fill(rounded(x, 4, x + 4, 18, 2), (230, 190, 150, 255)) for x in (9, 13.5, 18)],
                           c.fill(rounded(4, 15, 10, 19, 2), (230, 190, 150, 255))),
    "InfoTool": lambda c: (c.fill(ring(16, 16, 0, 13), BLUE), c.fill(ring(16, 9, 0, 2.2), PAPER),
                           c.fill(rect(14, 13, 18, 25), PAPER)),
    "EyedropperTool": lambda c: (c.fill(line(4, 28, 18, 14, 4), GREY), c.fill(line(4, 28, 18, 14, 1.5), BLUE),
                                 c.fill(ring(23, 9, 0, 6), INK)),
    "PaintbucketTool": lambda c: (c.fill(polygon([(6, 12), (18, 4), (28, 16), (16, 26)]), GREY),
                                  c.fill(polygon([(6, 12), (16, 26), (20, 23)]), BLUE),
                                  c.fill(ring(7, 24, 0, 3), BLUE)),
    "TextTool": lambda c: (c.fill(rect(6, 4, 26, 9), INK), c.fill(rect(13.5, 4, 18.5, 28), INK),
                           c.fill(rect(10, 25, 22, 28), INK)),
    "RectTool": lambda c: (c.fill(rect(4, 7, 28, 25), INK), c.fill(rect(7, 10, 25, 22), PAPER)),
    "PolyTool": lambda c: (c.fill(polygon([(4, 12), (14, 4), (28, 10), (24, 28), (8, 26)]), INK),
                           c.fill(polygon([(7.5, 13), (14.5, 7.5), (25, 12), (22, 25), (10, 23.5)]), PAPER)),
    "CircleTool": lambda c: c.fill(ring(16, 16, 9, 12), INK),
    "LineTool": lambda c: c.fill(line(5, 27, 27, 5, 3), INK),
    "Group": lambda c: ([c.fill(rect(x, y, x + 3, y + 3), INK) for x in (2, 27) for y in (2, 27)],
                        c.fill(rect(6, 6, 18, 18), BLUE), c.fill(rect(14, 14, 26, 26), GREEN)),
    "Ungroup": lambda c: (c.fill(rect(3, 3, 15, 15), BLUE), c.fill(rect(17, 17, 29, 29), GREEN)),
    "MoveElement": lambda c: four_way(c, BLUE),
    "RotateElement": lambda c: (c.fill(ring(16, 16, 8, 12, 200, 140), GREEN),
                                c.fill(polygon([(16, 0), (24, 6), (16, 12)]), GREEN)),
    "JointRotate": lambda c: (c.fill(ring(16, 16, 8, 12, 200, 140), GREEN),
                              c.fill(polygon([(16, 0), (24, 6), (16, 12)]), GREEN), c.fill(ring(16, 16, 0, 4), RED)),
    "SendToFront": stacked(True),
    "SendToBack": stacked(False),
    "EditElement": lambda c: (c.fill(line(6, 26, 24, 8, 6), YELLOW), c.fill(polygon([(3, 29), (4, 23), (9, 28)]), INK),
                              c.fill(line(23, 9, 27, 5, 6), RED)),
    "Dummy": lambda c: None,
    "Delete": lambda c: (c.fill(rect(6, 6, 26, 9), EDGE), c.fill(rect(13, 3, 19, 6), EDGE),
                         c.fill(polygon([(8, 10), (24, 10), (22, 29), (10, 29)]), GREY),
                         [c.fill(rect(x, 13, x + 1.5, 26), EDGE) for x in (12, 15.5, 19)]),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Icons")
    os.makedirs(root, exist_ok=True)
    for name, draw in ICONS.items():
        write_png(os.path.join(root, name + ".png"), icon(draw))
    write_png(os.path.join(root, "Redo.png"), icon(ICONS["Undo"], flip=True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
