#!/usr/bin/env python3
"""Assembles the fixtures of the untagged records of versions 1 and 2, byte by byte.

These blocks carry no tags, lengths or checksums: every field sits at a fixed place, and
every number is big-endian. Integers are 32-bit signed; a double is two of them, the whole
part and the first seven decimals times 10^7 (so 12.5 is 12, 5000000 and -1.25 is -1,
-2500000); flags are one byte; colours three 16-bit components; texts NUL-terminated Mac
Roman in fields of fixed width.

An element record: "RCig", the version, the attribute block (272 bytes in version 1, 284 in
version 2), position x and y and angle (doubles), fill and second colour, outline and fill
flag, the number of components, then per component its type code, the common fields (34
bytes in version 1, 60 in version 2) and the type's fields. A flex track repeats a type code
before its common fields, then has a polygon's fields and the maximum length.

Run it from this folder to write the .bin files again, and the legacy seeds of the fuzz
corpora.
"""
import os
import struct


def i32(value):
    return struct.pack(">i", value)


def dbl(whole, decimals=0):
    return struct.pack(">ii", whole, decimals)


def flag(value):
    return bytes([1 if value else 0])


def colour(red, green, blue):
    return struct.pack(">HHH", red, green, blue)


def field(text, width):
    """A text in a field of the width, NUL-padded; a text as wide as the field has no NUL."""
    raw = text.encode("mac_roman") if isinstance(text, str) else text
    assert len(raw) <= width
    return raw + bytes(width - len(raw))


def pascal(name, width=256):
    raw = name.encode("mac_roman")
    return bytes([len(raw)]) + field(raw, width - 1)


# --- Elements and components

def attributes_v1(name, description, manufacturer, railset, availability, price, currency, scale):
    block = field(name, 32) + field(description, 64) + field(manufacturer, 32) + field(railset, 128)
    block += i32(availability) + i32(price) + i32(currency) + i32(scale)
    assert len(block) == 272
    return block


def attributes_v2(name, description, manufacturer, railset, prefix, availability, price, currency,
                  scale, library_flag):
    block = field(name, 32) + field(description, 64) + field(manufacturer, 32) + field(railset, 128)
    block += field(prefix, 8) + i32(availability) + i32(price) + i32(currency) + i32(scale)
    # The flag is one byte; the three after it were padding that the old program never cleared.
    block += flag(library_flag) + b"\xAB\xCD\xEF"
    assert len(block) == 284
    return block


def element(version, attributes, x, y, angle, fill, second, outline, filled, components):
    r = b"RCig" + i32(version) + attributes + dbl(*x) + dbl(*y) + dbl(*angle)
    r += colour(*fill) + colour(*second) + flag(outline) + flag(filled) + i32(len(components))
    return r + b"".join(components)


def common_v1(x, y, gauge, angle, joint0, joint1):
    r = dbl(*x) + dbl(*y) + dbl(*gauge) + dbl(*angle) + flag(joint0) + flag(joint1)
    assert len(r) == 34
    return r


def common_v2(x, y, gauge, angle, joint0, joint1, trackbed, rail, mid_rail, fixed):
    r = common_v1(x, y, gauge, angle, joint0, joint1) + dbl(*trackbed) + dbl(*rail)
    r += i32(mid_rail) + colour(*fixed)
    assert len(r) == 60
    return r


def straight(common, length):
    return i32(1) + common + dbl(*length)


def curve(common, radius, arc):
    return i32(2) + common + dbl(*radius) + dbl(*arc)


def oval(common, radius_x, radius_y, thickness):
    return i32(5) + common + dbl(*radius_x) + dbl(*radius_y) + i32(thickness)


def poly_fields(points, closed, sub_type, thickness):
    r = i32(len(points))
    for px, py in points:
        r += dbl(*px) + dbl(*py)
    return r + flag(closed) + i32(sub_type) + i32(thickness)


def polygon(common, points, closed, sub_type, thickness):
    return i32(3) + common + poly_fields(points, closed, sub_type, thickness)


def text(common, size, style, font, value):
    return i32(4) + common + i32(size) + i32(style) + b"\xDE\xAD\xBE\xEF" + pascal(font) + field(value, 256)


def flex(common, points, max_length):
    return i32(6) + i32(3) + common + poly_fields(points, False, 1, 1) + dbl(*max_length)


ZERO = (0, 0)
H0_GAUGE = (16, 5000000)
N_GAUGE = (9, 0)

# A library turnout of version 1: a straight of 188 and a curve of radius 437.5 over 15
# degrees, gauge 16.5, at (100.5, -1.25). Version 1 stores no trackbed, so it
# becomes twice the gauge (33), and the box of both starts at the origin: loading moves
# nothing. The block says neither outline nor fill; version 1 elements get both. The second
# colour is not kept.
ELEMENT_V1 = element(
    1, attributes_v1("WL 15", "Turnout left 15", "Maker", "H0 Old", 1, 2450, 129, 16),
    (100, 5000000), (-1, -2500000), ZERO, (0x1234, 0x5678, 0x9ABC), (0xFFFF, 0, 0), False, False,
    [straight(common_v1(ZERO, ZERO, H0_GAUGE, ZERO, True, True), (188, 0)),
     curve(common_v1(ZERO, ZERO, H0_GAUGE, ZERO, True, True), (437, 5000000), (15, 0))])

# An element of version 2 holding one component of each type, in N (scale 12). The straight's
# fixed colour is yellow in the file and black once read; the curve's trackbed (5) is
# narrower than its gauge (9) and becomes 18. Outlined, not filled: version 2 keeps both flags.
ELEMENT_V2 = element(
    2, attributes_v2("MX 1", "Every component", "Maker", "N Old", "MX", 2, 999, 130, 12, True),
    (-5, -2500000), (7, 0), (-1, -2500000), (0, 0x8000, 0), (0x1111, 0x2222, 0x3333), True, False,
    [straight(common_v2(ZERO, ZERO, N_GAUGE, ZERO, True, False, (18, 0), (0, 7000000), 2,
                        (0xFFFF, 0xFFFF, 0)), (111, 6000000)),
     curve(common_v2(ZERO, ZERO, N_GAUGE, (45, 0), True, True, (5, 0), (0, 7000000), 1, (0, 0, 0)),
           (192, 0), (30, 0)),
     oval(common_v2((200, 0), (10, 0), ZERO, ZERO, False, False, ZERO, ZERO, 1, (0, 0, 0)),
          (40, 0), (20, 5000000), 3),
     polygon(common_v2((300, 0), ZERO, ZERO, ZERO, False, False, ZERO, ZERO, 1, (0, 0, 0)),
             [(ZERO, ZERO), ((12, 5000000), ZERO), (ZERO, (-7, -2500000))], False, 2, 2),
     text(common_v2((400, 0), ZERO, ZERO, ZERO, False, False, ZERO, ZERO, 1, (0, 0, 0)),
          24, 5, "Zapfino", "Gr\u00fcne Linie"),
     flex(common_v2(ZERO, (100, 0), N_GAUGE, ZERO, True, True, (18, 0), (0, 7000000), 1, (0, 0, 0)),
          [(ZERO, ZERO), ((50, 0), ZERO), ((100, 0), ZERO)], (500, 0))])


# --- Layout headers and group lists

def layout_texts(author, opaque, created, saved, description):
    return field(author, 128) + field(opaque, 416) + field(created, 32) + field(saved, 32) + field(description, 1024)


UNUSED = b"\xFF"

# Version 1: the unused bytes are all 0xFF, which must not reach any setting. The opaque text
# (300 characters) is longer than the worksheet keeps (255). Names shown and outlined: display
# flags 1 + 4. Then no element records and a group list of five integers.
LAYOUT_V1 = (
    b"WkSt" + i32(1)
    + layout_texts("Anna Muster", "x" * 300, "Mar  3. 1999, 10:00:00", "Apr  4. 2000, 11:30:00", "Old layout")
    + i32(2) + UNUSED * 4 + i32(1) + i32(10) + i32(2) + UNUSED * 16 + i32(3000) + i32(2000)
    + flag(True) + flag(True) + flag(True) + UNUSED + colour(0, 0, 0xFFFF) + UNUSED * 14
    + i32(0)
    + i32(5) + i32(1) + i32(2) + i32(0) + i32(7) + i32(9))

# Version 2: the description fills its 1024 bytes without a NUL (1023 are kept). Zoom 125.
# No element records and no group list: the file ends after the count.
LAYOUT_V2 = (
    b"WkSt" + i32(2)
    + layout_texts("Bert Beispiel", "0", "Jan  2. 2003, 08:00:00", "-", "D" * 1024)
    + b"-\xFF\xFF\xFF" + i32(1) + i32(0x23) + UNUSED * 4 + i32(2) + i32(3) + i32(20) + i32(2)
    + UNUSED * 4 + i32(125) + UNUSED * 4 + i32(4000) + i32(2500) + flag(False) + UNUSED
    + colour(0xFFFF, 0, 0) + UNUSED * 12 + struct.pack(">hhhh", 1, 2, 300, -400)
    + struct.pack(">fffff", 0.0, 0.0, 3000.0, 0.5, -1.0)
    + i32(0))

assert len(LAYOUT_V1) == 8 + 1700 + 4 + 24
assert len(LAYOUT_V2) == 8 + 1732 + 4


# --- Library header

# A version-1 library of N track with gauge 9.0 (90 tenths), a description that fills its 256
# bytes without a NUL (255 are kept), and the version-1 turnout as its one element.
RAILSET_V1 = (
    b"RSet" + i32(1)
    + i32(1) + i32(12) + i32(130) + i32(1) + i32(90)
    + field("N Old track", 128) + field("NO", 8) + field("Maker", 128)
    + field("http://example.org/a", 128) + field("http://example.org/b", 128)
    + field("Feb  1. 1998, 09:00:00", 32) + field("Feb  2. 1998, 09:00:00", 32) + field("E" * 256, 256)
    + ELEMENT_V1)

assert len(RAILSET_V1) == 8 + 860 + len(ELEMENT_V1)

FIXTURES = {
    "element_v1.bin": ELEMENT_V1,
    "element_v2.bin": ELEMENT_V2,
    "layout_v1.bin": LAYOUT_V1,
    "layout_v2.bin": LAYOUT_V2,
    "railset_v1.bin": RAILSET_V1,
}

# Seeds of the fuzz corpora. A component seed starts with the mode byte 0 (a record) and the
# version byte (0xFD: version 1, 0xFF: version 2), then the type code and the component.
CORPUS = "../../fuzz/corpus/"
SEEDS = {
    "element_record/legacy_turnout_v1": ELEMENT_V1,
    "element_record/legacy_mixed_v2": ELEMENT_V2,
    # (Curves come with the element seeds: mutated radii and arcs of a curve alone make the
    # recording of every drawn segment the whole run.)
    "component_record/legacy_straight_v1":
        b"\x00\xFD" + straight(common_v1(ZERO, ZERO, H0_GAUGE, ZERO, True, False), (188, 0)),
    "component_record/legacy_flex_v2":
        b"\x00\xFF" + flex(common_v2(ZERO, ZERO, N_GAUGE, ZERO, True, True, (18, 0), ZERO, 1, (0, 0, 0)),
                           [(ZERO, ZERO), ((50, 0), ZERO), ((100, 0), ZERO)], (500, 0)),
    "component_record/legacy_text_v2":
        b"\x00\xFF" + text(common_v2(ZERO, ZERO, ZERO, ZERO, False, False, ZERO, ZERO, 1, (0, 0, 0)),
                           12, 0, "Courier", "Bf"),
    "component_record/legacy_oval_v1":
        b"\x00\xFD" + oval(common_v1(ZERO, ZERO, ZERO, ZERO, False, False), (40, 0), (40, 0), 1),
    "legacy_headers/layout_v1": LAYOUT_V1,
    "legacy_headers/layout_v2": LAYOUT_V2,
    "legacy_headers/railset_v1": RAILSET_V1,
}

if __name__ == "__main__":
    for name, data in FIXTURES.items():
        with open(name, "wb") as f:
            f.write(data)
    for name, data in SEEDS.items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(data)
