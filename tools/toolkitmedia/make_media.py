#!/usr/bin/env python3
"""Draws the toolkit's icons and cursors (PNG) and synthesizes its feedback sounds (WAV) into
resources/Icons, resources/Cursors and resources/Sounds. Run it again after changing a drawing;
its output is committed, so building needs nothing of it."""

import math
import os
import struct
import sys
import wave
import zlib

SS = 4  # supersampling per axis, for smooth edges


class Canvas:
    def __init__(self, size):
        self.size = size
        n = size * SS
        self.n = n
        self.px = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def plot(self, x, y, color):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = color

    def fill(self, inside, color):
        """Paints every subsample whose centre (in output pixels) inside(x, y) accepts."""
        for y in range(self.n):
            for x in range(self.n):
                if inside((x + 0.5) / SS, (y + 0.5) / SS):
                    self.px[y][x] = color

    def image(self):
        out = []
        for oy in range(self.size):
            row = []
            for ox in range(self.size):
                r = g = b = a = 0
                for sy in range(SS):
                    for sx in range(SS):
                        pr, pg, pb, pa = self.px[oy * SS + sy][ox * SS + sx]
                        r += pr * pa
                        g += pg * pa
                        b += pb * pa
                        a += pa
                if a:
                    row.append((r // a, g // a, b // a, a // (SS * SS)))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def write_png(path, rows, text=None):
    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    for key, value in (text or {}).items():
        png += chunk(b"tEXt", key.encode("latin-1") + b"\0" + value.encode("latin-1"))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ring(cx, cy, r0, r1, a0=0.0, a1=360.0):
    """Angles in degrees, 0 to the right, counted clockwise (y grows down)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r0 <= d <= r1):
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360 or a1 - a0 >= 360
    return inside


def polygon(points):
    def inside(x, y):
        c = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def line(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2
    return inside


def padlock():
    c = Canvas(32)
    c.fill(ring(16, 13, 5.5, 9, 180, 360), (90, 90, 96, 255))
    c.fill(rect(6.5, 12, 9, 16), (90, 90, 96, 255))
    c.fill(rect(23, 12, 25.5, 16), (90, 90, 96, 255))
    c.fill(rounded(4, 15, 28, 30, 3), (120, 84, 10, 255))
    c.fill(rounded(5, 16, 27, 29, 2.5), (226, 176, 40, 255))
    c.fill(ring(16, 21, 0, 2.5), (70, 50, 10, 255))
    c.fill(polygon([(15, 22), (17, 22), (17.8, 27), (14.2, 27)]), (70, 50, 10, 255))
    return c.image()


def lens(cx, cy, half_width, half_height):
    """An eye's outline: between two parabolas meeting at the corners."""
    def inside(x, y):
        u = (x - cx) / half_width
        return abs(u) < 1 and abs(y - cy) <= half_height * (1 - u * u)
    return inside


def eye():
    c = Canvas(32)
    c.fill(lens(16, 16, 15, 10), (60, 60, 66, 255))
    c.fill(lens(16, 16, 12.5, 7.8), (255, 255, 255, 255))
    c.fill(ring(16, 16, 0, 6.2), (40, 110, 190, 255))
    c.fill(ring(16, 16, 0, 2.8), (15, 15, 20, 255))
    c.fill(ring(14, 14, 0, 1.3), (255, 255, 255, 255))
    return c.image()


def handle(fill, edge):
    c = Canvas(32)
    c.fill(rounded(5, 5, 27, 27, 3), edge)
    c.fill(rounded(7.5, 7.5, 24.5, 24.5, 2), fill)
    c.fill(rounded(9, 9, 16, 13, 1.5), tuple(min(255, v + 70) for v in fill[:3]) + (255,))
    return c.image()


def turn(clockwise):
    c = Canvas(32)
    color = (40, 96, 200, 255)
    # Three quarters of a circle, clockwise from the left over the top to the bottom, where
    # an arrow head points on along it.
    c.fill(ring(16, 15, 7, 11, 180, 80), color)
    c.fill(polygon([(9, 24), (19, 17.5), (19, 30.5)]), color)
    img = c.image()
    if not clockwise:
        img = [list(reversed(row)) for row in img]
    return img


def arrow(direction):
    """A cursor arrow pointing right, turned to direction (0 right, 1 up, 2 left, 3 down)."""
    c = Canvas(16)
    black = (0, 0, 0, 255)
    white = (255, 255, 255, 255)
    shape = [(1, 6), (9, 6), (9, 2), (15, 8), (9, 14), (9, 10), (1, 10)]
    inner = [(2, 7), (10, 7), (10, 4.5), (13.5, 8), (10, 11.5), (10, 9), (2, 9)]

    def turned(points):
        out = []
        for x, y in points:
            for _ in range(direction):
                x, y = y, 16 - x
            out.append((x, y))
        return out

    c.fill(polygon(turned(shape)), white)
    c.fill(polygon(turned(inner)), black)
    return c.image()


def crosshair_ring():
    c = Canvas(16)
    c.fill(ring(8, 8, 3, 6), (255, 255, 255, 255))
    c.fill(ring(8, 8, 4, 5), (0, 0, 0, 255))
    c.fill(rect(7, 0, 9, 16), (255, 255, 255, 255))
    c.fill(rect(0, 7, 16, 9), (255, 255, 255, 255))
    c.fill(rect(7.5, 0.5, 8.5, 15.5), (0, 0, 0, 255))
    c.fill(rect(0.5, 7.5, 15.5, 8.5), (0, 0, 0, 255))
    return c.image()


def info_cursor():
    c = Canvas(16)
    c.fill(ring(8, 8, 0, 7.5), (255, 255, 255, 255))
    c.fill(ring(8, 8, 0, 6.5), (30, 80, 200, 255))
    c.fill(ring(8, 4.5, 0, 1.3), (255, 255, 255, 255))
    c.fill(rect(7, 6.5, 9, 12.5), (255, 255, 255, 255))
    return c.image()


def eyedropper():
    c = Canvas(16)
    c.fill(line(1.5, 14.5, 10, 6, 4), (255, 255, 255, 255))
    c.fill(line(1.5, 14.5, 10, 6, 2), (0, 0, 0, 255))
    c.fill(ring(12, 4, 0, 4), (255, 255, 255, 255))
    c.fill(ring(12, 4, 0, 3), (0, 0, 0, 255))
    return c.image()


def tone(path, freqs, seconds, volume=0.35, rate=22050):
    """A short sine blip gliding through freqs, with a soft attack and decay."""
    n = int(rate * seconds)
    frames = bytearray()
    phase = 0.0
    for i in range(n):
        t = i / n
        seg = min(int(t * len(freqs)), len(freqs) - 1)
        f = freqs[seg]
        phase += 2 * math.pi * f / rate
        env = min(1.0, i / (rate * 0.004)) * (1 - t) ** 2
        frames += struct.pack("<h", int(32767 * volume * env * math.sin(phase)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    icons = os.path.join(root, "Icons")
    cursors = os.path.join(root, "Cursors")
    sounds = os.path.join(root, "Sounds")
    for d in (icons, cursors, sounds):
        os.makedirs(d, exist_ok=True)

    write_png(os.path.join(icons, "Padlock.png"), padlock())
    write_png(os.path.join(icons, "Eye.png"), eye())
    write_png(os.path.join(icons, "HandleBlue.png"), handle((60, 120, 230, 255), (20, 50, 130, 255)))
    write_png(os.path.join(icons, "HandleYellow.png"), handle((240, 200, 40, 255), (140, 100, 10, 255)))
    write_png(os.path.join(icons, "TurnRight.png"), turn(True))
    write_png(os.path.join(icons, "TurnLeft.png"), turn(False))

    # Append directions 205-208 and their inverted ones 209-212; the hot spot is the tip.
    tips = {0: (15, 8), 1: (8, 1), 2: (1, 8), 3: (8, 15)}
    for i, direction in enumerate((0, 1, 2, 3)):
        for inverted in (False, True):
            d = (direction + 2) % 4 if inverted else direction
            cid = 205 + i + (4 if inverted else 0)
            write_png(os.path.join(cursors, "%d.png" % cid), arrow(d), {"HotSpot": "%d,%d" % tips[d]})
    write_png(os.path.join(cursors, "213.png"), crosshair_ring(), {"HotSpot": "8,8"})
    write_png(os.path.join(cursors, "203.png"), info_cursor(), {"HotSpot": "8,8"})
    write_png(os.path.join(cursors, "224.png"), eyedropper(), {"HotSpot": "1,14"})

    tone(os.path.join(sounds, "Snap.wav"), [880, 1320], 0.09)
    tone(os.path.join(sounds, "Unsnap.wav"), [1320, 880], 0.09)
    tone(os.path.join(sounds, "TapeSnap.wav"), [1568], 0.06)
    tone(os.path.join(sounds, "TapeUnsnap.wav"), [1046], 0.06)
    tone(os.path.join(sounds, "Rotate.wav"), [660, 740, 830], 0.12)
    tone(os.path.join(sounds, "About.wav"), [523, 659, 784, 1046], 0.5)
    return 0


if __name__ == "__main__":
    sys.exit(main())
