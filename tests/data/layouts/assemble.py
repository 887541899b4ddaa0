#!/usr/bin/env python3
"""Assembles the layout-file fixtures of this folder byte by byte.

A layout file: "WkSt" and the version (big-endian 32-bit), the settings as tagged records
(16-bit id, 16-bit length, payload; all big-endian) in the order 400-422, 426-427 (from
version 4), 428-430 (from version 5), the layer list 500-503 (from version 4) and 423 the
number of element records; then the element records (from ../elements); then 424 the number
of ints of the group int vector and one 425 per int.

Run it from this folder to write the .wkst files again.
"""
import os
import struct
import sys

# The record helpers of the element fixtures.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "elements"))
from assemble import dbl, flag, i32, tag, text  # noqa: E402


def element(name):
    with open("../elements/" + name, "rb") as f:
        return f.read()


def placed(name, x, y, layer=None):
    """The element record of that name moved to (x, y), whole millimetres in its tags 200 and
    201, and put on the layer of that name (tag 217) when one is given."""
    record = element(name)
    out = record[:8]
    at = 8
    while at < len(record):
        ident, length = struct.unpack(">HH", record[at:at + 4])
        if ident == 300:
            break
        end = at + 4 + length
        if ident == 200:
            out += dbl(200, x, 0)
        elif ident == 201:
            out += dbl(201, y, 0)
        elif ident == 217 and layer is not None:
            out += text(217, layer)
        else:
            out += record[at:end]
        at = end
    return out + record[at:]


LAYERS = (("Tracks", False, True), ("Locked", True, True), ("Hidden", False, False))


def settings(version, layers=LAYERS):
    r = text(400, "Ada Lovelace") + text(401, "0") + text(402, "Mar  1. 2024, 10:00:00")
    r += text(403, "Mar  2. 2024, 11:30:00") + text(404, "A station with two sidings")
    r += text(405, "Second text") + text(406, "Stored") + text(407, "B")
    r += tag(408, b"/") + i32(409, 1) + i32(410, 1 + 4 + 16) + i32(411, 0x6B) + i32(412, 2)
    r += i32(413, 3) + i32(414, 20) + i32(415, 7) + flag(416, False) + i32(417, 125)
    r += i32(418, 2400) + i32(419, 1200)
    r += tag(420, struct.pack(">HHH", 0x1111, 0x2222, 0x3333))
    r += tag(421, struct.pack(">hhhh", 1, -2, 3, -4))
    r += tag(422, struct.pack(">fffff", 1.5, -2.25, 2500.0, 30.0, 0.125))
    if version >= 4:
        r += flag(426, True) + flag(427, True)
    if version >= 5:
        r += i32(428, 4) + i32(429, 3) + flag(430, True)
    if version >= 4:
        r += i32(500, len(layers))
        for name, locked, visible in layers:
            r += text(501, name) + flag(502, locked) + flag(503, visible)
    return r


def layout(version, elements, groups, layers=LAYERS):
    """The elements: names of element records, or records already made."""
    r = b"WkSt" + struct.pack(">i", version) + settings(version, layers) + i32(423, len(elements))
    for name in elements:
        r += name if isinstance(name, bytes) else element(name)
    r += i32(424, len(groups))
    for value in groups:
        r += i32(425, value)
    return r


# One group of both elements: 1 group, parent -1, elements 0 and 1, no member groups.
GROUP = [1, -1, 2, 0, 1, 0]

# P (elements 0, 1) and Q (element 2) are member groups of R, which holds element 3 too.
NESTED_GROUPS = [3, 2, 2, 0, 1, 0, 2, 1, 2, 0, -1, 1, 3, 2, 0, 1]

FIXTURES = {
    # The turnout on layer "Tracks" and a rectangle on no layer, grouped.
    "golden_v5.wkst": layout(5, ["turnout_v4.bin", "rectangle_v4.bin"], GROUP),
    # Version 4: no terrain codes (428-430).
    "layout_v4.wkst": layout(4, ["turnout_v4.bin", "rectangle_v4.bin"], GROUP),
    # Version 3: no 3D flags and no layers; an element record of version 3.
    "layout_v3.wkst": layout(3, ["straight_v3.bin"], [0]),
    # A layer count of 0: the worksheet keeps a layer of its own for the rectangle.
    "no_layers_v5.wkst": layout(5, ["rectangle_v4.bin"], [0], ()),
    # Four elements in nested groups.
    "nested_groups_v5.wkst": layout(
        5, ["turnout_v4.bin", "rectangle_v4.bin", "circle_v4.bin", "text_v4.bin"], NESTED_GROUPS
    ),
    # One element of each kind, apart from each other, all within the window at the stored
    # zoom, for tests that point at each with the mouse: straight (30, 30), curve (260, 20),
    # crossing (480, 30), turnout (30, 150), flex track (260, 150), text (620, 150),
    # rectangle (30, 260), oval (200, 260), polygon (340, 260), line (500, 260). Tracks on the
    # layer "Tracks", the rest on "Scenery"; both shown and open.
    "every_kind_v5.wkst": layout(
        5,
        ["straight_v4.bin", "curve_v4.bin", "crossing_v4.bin", placed("turnout_v4.bin", 30, 150),
         placed("flex_v4.bin", 260, 150, "Tracks"), "label_v4.bin",
         placed("rectangle_v4.bin", 30, 260, "Scenery"), placed("circle_v4.bin", 200, 260, "Scenery"),
         "polygon_v4.bin", "line_v4.bin"],
        [0],
        (("Tracks", False, True), ("Scenery", False, True)),
    ),
    # A newer version, read as version 5.
    "layout_v6.wkst": layout(6, ["turnout_v4.bin", "rectangle_v4.bin"], GROUP),
}

if __name__ == "__main__":
    for name, data in FIXTURES.items():
        with open(name, "wb") as f:
            f.write(data)
