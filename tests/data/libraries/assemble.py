#!/usr/bin/env python3
"""Assembles the track-library fixtures of this folder byte by byte.

A library file: "RSet" and the version (big-endian 32-bit), then the header, then as many
element records as the header announces (the records of ../elements).

Version 2 header: the tagged records 100-115 (16-bit id, 16-bit length, payload; all
big-endian), always all and in this order: 100 element count, 101 model scale, 102 content
type, 103 currency, 104 gauge, 105 trackbed width, 106 rail width (the three lengths as
integers in tenths of a millimetre), then the texts (NUL-terminated) 107 author,
108 manufacturer, 109 and 110 vendor web addresses, 111 prefix, 112 description,
113 additional text, 114 creation date, 115 modification date.

Version 1 header: one block of 860 bytes: count, scale, currency, content type, gauge in
tenths (4 bytes each), then the fixed text fields author (128), prefix (8), manufacturer
(128), two web addresses (128 each), two dates (32 each), description (255) and a pad byte.

Run it from this folder to write the .rset files again.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "elements"))
from assemble import FIXTURES as ELEMENTS, element, straight  # noqa: E402


def tag(ident, payload):
    return struct.pack(">HH", ident, len(payload)) + payload


def i32(ident, value):
    return tag(ident, struct.pack(">i", value))


def text(ident, value):
    return tag(ident, value.encode("mac_roman") + b"\0")


def header_v2(count, scale, content, currency, gauge, trackbed, rail, texts):
    r = b"RSet" + struct.pack(">i", 2)
    r += i32(100, count) + i32(101, scale) + i32(102, content) + i32(103, currency)
    r += i32(104, gauge) + i32(105, trackbed) + i32(106, rail)
    for ident, value in zip(range(107, 116), texts):
        r += text(ident, value)
    return r


def field(value, width):
    raw = value.encode("mac_roman")
    assert len(raw) <= width
    return raw + bytes(width - len(raw))


def header_v1(count, scale, currency, content, gauge, author, prefix, manufacturer, url1, url2,
              created, modified, description):
    r = b"RSet" + struct.pack(">i", 1)
    r += struct.pack(">iiiii", count, scale, currency, content, gauge)
    r += field(author, 128) + field(prefix, 8) + field(manufacturer, 128)
    r += field(url1, 128) + field(url2, 128) + field(created, 32) + field(modified, 32)
    r += field(description, 255) + b"\0"
    assert len(r) == 8 + 860
    return r


# A second "G1", stored after the first: the one a search by product number finds.
LATER_G1 = element(
    4, "G1", "Straight 188, later", "Maker", "H0 Test", "", 175, 16, True,
    (0, 0), (0, 0), (0, 0), [(0, 0)] * 7, (0, 0), (0, 0, 0), "", 1) + straight((188, 0))

# A straight as Kitbench makes it: no maker of its own ("-"), in the library "MyTracks.rset".
UNMADE_S1 = element(
    4, "S1", "Straight 188", "-", "MyTracks.rset", "", 150, 16, True,
    (0, 0), (0, 0), (0, 0), [(0, 0)] * 7, (0, 0), (0, 0, 0), "", 1) + straight((188, 0))

FIXTURES = {
    # N scale, US dollars, gauge 9.0, trackbed 18.0, rail 0.7, no pieces; the second web
    # address is empty (a text record of length 1).
    "header_v2.rset": header_v2(
        0, 12, 1, 130, 90, 180, 7,
        ["Test Author", "Maker", "http://example.org/tracks", "", "T", "Test library",
         "More text", "Jan  5. 2009, 10:20:30", "Feb 14. 2010, 08:09:10"]),
    # H0 in pounds with a trackbed of 40.0, a rail width of 1.0 and a prefix of seven
    # characters: a turnout, a straight "G1" and a later "G1".
    "pieces_v2.rset": header_v2(
        3, 16, 1, 131, 165, 400, 10,
        ["Author", "Maker", "", "", "ABCDEFG", "Three pieces", "-", "Mar  1. 2011, 12:00:00",
         "Mar  2. 2011, 12:00:00"])
    + ELEMENTS["turnout_v4.bin"] + ELEMENTS["straight_v3.bin"] + LATER_G1,
    # Version 1: N scale, gauge 9.0, a prefix filling its field without a NUL, a description
    # of 255 characters; the same three pieces.
    "pieces_v1.rset": header_v1(
        3, 12, 130, 1, 90, "Old Author", "OLDPREFX", "Old Maker", "http://example.org/old",
        "http://example.org/other", "Jan  1. 2001, 01:02:03", "Dec 31. 2002, 23:59:58",
        "D" * 255)
    + ELEMENTS["turnout_v4.bin"] + ELEMENTS["straight_v3.bin"] + LATER_G1,
    # A library made in Kitbench: its header names the maker "MyTracks", its one piece none.
    "maker_v2.rset": header_v2(
        1, 16, 1, 129, 165, 330, 9,
        ["Author", "MyTracks", "", "", "", "My tracks", "-", "Mar  1. 2011, 12:00:00",
         "Mar  2. 2011, 12:00:00"])
    + UNMADE_S1,
}

if __name__ == "__main__":
    for name, data in FIXTURES.items():
        with open(name, "wb") as f:
            f.write(data)
