#!/usr/bin/env python3
"""Assembles the element-record fixtures of this folder byte by byte.

An element record: "RCig", the version (big-endian 32-bit), the element's tagged records
(16-bit id, 16-bit length, payload; all big-endian), then one record per component opening
with tag 300 (its type code). A tagged double is two big-endian 32-bit integers: the whole
part and the first seven decimals times 10^7, both with the value's sign.

Run it from this folder to write the .bin files again.
"""
import struct


def tag(ident, payload):
    return struct.pack(">HH", ident, len(payload)) + payload


def i32(ident, value):
    return tag(ident, struct.pack(">i", value))


def flag(ident, value):
    return tag(ident, bytes([1 if value else 0]))


def dbl(ident, whole, decimals):
    return tag(ident, struct.pack(">ii", whole, decimals))


def text(ident, value):
    return tag(ident, value.encode("mac_roman") + b"\0")


def colour(ident, red, green, blue):
    return tag(ident, struct.pack(">HHH", red, green, blue))


def header(version):
    return b"RCig" + struct.pack(">i", version)


def element(version, name, description, manufacturer, railset, prefix, price, scale, library,
            x, y, z, grade, angle, fill, layer, count):
    r = text(207, name) + text(208, description) + text(209, manufacturer) + text(210, railset)
    r += text(211, prefix) + i32(212, 1) + i32(213, price) + i32(214, 129) + i32(215, scale)
    r += flag(216, library) + dbl(200, *x) + dbl(201, *y)
    if version >= 4:
        r += dbl(218, *z)
        for ident, value in zip(range(219, 226), grade):
            r += dbl(ident, *value)
    r += dbl(202, *angle) + colour(203, *fill) + colour(204, 0, 0, 0) + flag(205, True)
    if version >= 4:
        r += text(217, layer)
    return header(version) + r + i32(206, count)


# Offsets (0, 0), angle 0 unless given, rail width 0.9 (the default of H0), mid-rail flag 1,
# no colour.
def common(gauge, trackbed, joints, angle=(0, 0)):
    r = dbl(301, 0, 0) + dbl(302, 0, 0) + dbl(303, *gauge) + dbl(304, *angle)
    r += flag(305, joints) + flag(306, joints) + dbl(307, *trackbed) + dbl(308, 0, 9000000)
    return r + i32(309, 1) + colour(310, 0, 0, 0)


H0_GAUGE = (16, 5000000)
H0_TRACKBED = (33, 0)
NO_GRADE = [(0, 0)] * 7


def straight(length, angle=(0, 0)):
    return i32(300, 1) + common(H0_GAUGE, H0_TRACKBED, True, angle) + dbl(311, *length)


def curve(radius, arc):
    return i32(300, 2) + common(H0_GAUGE, H0_TRACKBED, True) + dbl(312, *radius) + dbl(313, *arc)


def poly(type_code, points, closed, sub_type, thickness, gauge=(0, 0), trackbed=(0, 0), joints=False):
    r = i32(300, type_code) + common(gauge, trackbed, joints) + i32(318, len(points))
    for px, py in points:
        r += dbl(319, px, 0) + dbl(320, *py)
    return r + flag(321, closed) + i32(322, sub_type) + i32(323, thickness)


def pascal(name):
    raw = name.encode("mac_roman")
    return bytes([len(raw)]) + raw + bytes(255 - len(raw))


FIXTURES = {
    # A library turnout: a straight of 188 and a curve of radius 437.5 over 15 degrees, at
    # (100.5, 200.25) and height 12, climbing 3.76 from (0, 16.5) to (188, 16.5), on the
    # layer "Tracks". Its box starts at its origin, so loading moves nothing.
    "turnout_v4.bin": element(
        4, "WL 15", "Turnout left 15", "Maker", "H0 Test", "T", 2450, 16, True,
        (100, 5000000), (200, 2500000), (12, 0),
        [(0, 0), (16, 5000000), (0, 0), (188, 0), (16, 5000000), (0, 0), (3, 7600000)],
        (0, 0), (0x1234, 0x5678, 0x9ABC), "Tracks", 2)
    + straight((188, 0)) + curve((437, 5000000), (15, 0)),
    # A generic rectangle of 120 x 80 drawn with lines 2 wide.
    "rectangle_v4.bin": element(
        4, "-", "Rectangle", "-", "-", "", 0, 16, False,
        (50, 0), (60, 0), (0, 0), NO_GRADE, (0, 0), (0xFF00, 0, 0), "", 1)
    + poly(3, [(0, (0, 0)), (120, (0, 0)), (120, (80, 0)), (0, (80, 0))], True, 3, 2),
    # A generic circle of radius 40.
    "circle_v4.bin": element(
        4, "-", "Circle", "-", "-", "", 0, 16, False,
        (10, 0), (20, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0xFF00), "", 1)
    + i32(300, 5) + common((0, 0), (0, 0), False) + dbl(315, 40, 0) + dbl(316, 40, 0) + i32(317, 2),
    # A generic flex track of three control points, 300 long, at most 500.
    "flex_v4.bin": element(
        4, "-", "Flex Track", "-", "-", "", 0, 16, False,
        (0, 0), (0, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "", 1)
    + i32(300, 6)
    + poly(3, [(0, (16, 5000000)), (150, (16, 5000000)), (300, (16, 5000000))], False, 1, 1,
           H0_GAUGE, H0_TRACKBED, True)
    + dbl(314, 500, 0),
    # A generic text in 24-point "Zapfino", bold and underlined: a font the machine may lack,
    # which the element keeps as named.
    "text_v4.bin": element(
        4, "-", "Text", "-", "-", "", 0, 16, False,
        (30, 0), (40, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "", 1)
    + i32(300, 4) + common((0, 0), (0, 0), False) + i32(324, 24) + i32(325, 5)
    + tag(326, pascal("Zapfino")) + text(327, "Gr\u00fcne Linie"),
    # A library straight of 188 at (30, 30) on the layer "Tracks".
    "straight_v4.bin": element(
        4, "G1", "Straight 188", "Maker", "H0 Test", "", 150, 16, True,
        (30, 0), (30, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "Tracks", 1)
    + straight((188, 0)),
    # A library curve of radius 437.5 over 30 degrees at (260, 20) on the layer "Tracks".
    "curve_v4.bin": element(
        4, "R2", "Curve 437.5 / 30", "Maker", "H0 Test", "", 180, 16, True,
        (260, 0), (20, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "Tracks", 1)
    + curve((437, 5000000), (30, 0)),
    # A library crossing at (480, 30): two straights of 250 turned about their middles to 7.5
    # and 352.5 degrees, so they cross at 15 degrees.
    "crossing_v4.bin": element(
        4, "K15", "Crossing 15", "Maker", "H0 Test", "", 3100, 16, True,
        (480, 0), (30, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "Tracks", 2)
    + straight((250, 0), (7, 5000000)) + straight((250, 0), (352, 5000000)),
    # A generic text "Station" in 24-point "DejaVu Sans", a font the machine has, at (620, 150),
    # on the layer "Scenery" (as are the polygon and the line).
    "label_v4.bin": element(
        4, "-", "Text", "-", "-", "", 0, 16, False,
        (620, 0), (150, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "Scenery", 1)
    + i32(300, 4) + common((0, 0), (0, 0), False) + i32(324, 24) + i32(325, 0)
    + tag(326, pascal("DejaVu Sans")) + text(327, "Station"),
    # A generic closed triangle, lines 2 wide, at (340, 260).
    "polygon_v4.bin": element(
        4, "-", "Polygon", "-", "-", "", 0, 16, False,
        (340, 0), (260, 0), (0, 0), NO_GRADE, (0, 0), (0, 0x8000, 0), "Scenery", 1)
    + poly(3, [(0, (80, 0)), (50, (0, 0)), (100, (80, 0))], True, 1, 2),
    # A generic open line of two points, 3 wide, at (500, 260).
    "line_v4.bin": element(
        4, "-", "Line", "-", "-", "", 0, 16, False,
        (500, 0), (260, 0), (0, 0), NO_GRADE, (0, 0), (0, 0, 0), "Scenery", 1)
    + poly(3, [(0, (0, 0)), (160, (60, 0))], False, 2, 3),
    # A version-3 element: no height, grade or layer in the record.
    "straight_v3.bin": element(
        3, "G1", "Straight 188", "Maker", "H0 Test", "", 150, 16, False,
        (-5, -2500000), (7, 0), None, None, (90, 0), (0, 0, 0), None, 1)
    + straight((188, 0)),
}

if __name__ == "__main__":
    for name, data in FIXTURES.items():
        with open(name, "wb") as f:
            f.write(data)
