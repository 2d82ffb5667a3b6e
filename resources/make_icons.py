#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the program's pictures: the two tray icons (running and paused) as 32x32 PNG files,
and the application icon, the running bin, for the desktop's icon theme at every size a menu or
an application grid asks for, and as SVG for the sizes in between.

Run once by hand in this folder when the pictures change; the tray icons are compiled into the
program, the icons/ files are installed into the hicolor theme."""
import math
import struct
import zlib

SIZE = 32
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

OUTLINE = (40, 40, 40, 255)
RUN_BODY = (90, 160, 220, 255)
RUN_LID = (60, 120, 190, 255)


def png(path, pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def bin_icon(body, lid, paused):
    clear = (0, 0, 0, 0)
    outline = OUTLINE
    pixels = [[clear] * SIZE for _ in range(SIZE)]

    def put(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            pixels[y][x] = c

    # lid and handle
    for x in range(5, 27):
        for y in range(6, 9):
            put(x, y, outline if y in (6, 8) or x in (5, 26) else lid)
    for x in range(12, 20):
        put(x, 3, outline)
    for y in range(3, 6):
        put(12, y, outline)
        put(19, y, outline)
    # can, narrowing towards the bottom
    for y in range(9, 30):
        inset = (y - 9) // 7
        left, right = 7 + inset, 24 - inset
        for x in range(left, right + 1):
            edge = x in (left, right) or y == 29
            put(x, y, outline if edge else body)
    # ribs
    for x in (12, 16, 20):
        for y in range(12, 27):
            put(x, y, outline)
    if paused:
        # two bars over the lower right corner
        for x0 in (19, 25):
            for x in range(x0, x0 + 4):
                for y in range(18, 31):
                    put(x, y, (200, 40, 40, 255) if x0 < x < x0 + 3 and 18 < y < 30 else outline)
    return pixels


# The application icon: the tray's running bin drawn from shapes on the same 32-unit grid, so it
# can be drawn at any size. Each shape is a polygon of (x, y) points with its colour; later
# shapes cover earlier ones.
def bin_shapes(size):
    scale = size / SIZE
    line = max(1, round(scale))  # outlines stay at least one whole pixel wide

    def at(unit):
        # every straight edge on a whole pixel, so that no size is blurred
        return math.floor(unit * scale + 0.5)

    def rect(x0, y0, x1, y1):
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]

    # The small sizes keep at least one pixel inside the handle and of the lid's colour.
    lid_top = at(6)
    lid_bottom = max(at(9), lid_top + 2 * line + 1)
    handle_top = min(at(3), lid_top - line - 1)
    shapes = []
    # handle: a frame open at the bottom, where the lid covers it
    shapes.append((rect(at(12), handle_top, at(20), lid_top + line), OUTLINE))
    shapes.append((rect(at(12) + line, handle_top + line, at(20) - line, lid_top + line), None))
    # lid
    shapes.append((rect(at(5), lid_top, at(27), lid_bottom), OUTLINE))
    shapes.append((rect(at(5) + line, lid_top + line, at(27) - line, lid_bottom - line), RUN_LID))
    # can, narrowing towards the bottom
    top, bottom = lid_bottom - line, at(30)
    left0, right0, left1, right1 = at(7), at(25), at(9), at(23)
    shapes.append(([(left0, top), (right0, top), (right1, bottom), (left1, bottom)], OUTLINE))

    def side(x_top, x_bottom, y):
        return x_top + (x_bottom - x_top) * (y - top) / (bottom - top)

    y0, y1 = top + line, bottom - line
    shapes.append(([(side(left0, left1, y0) + line, y0), (side(right0, right1, y0) - line, y0),
                    (side(right0, right1, y1) - line, y1), (side(left0, left1, y1) + line, y1)],
                   RUN_BODY))
    # ribs
    for centre in (12, 16, 20):
        x = at(centre - 0.5)
        shapes.append((rect(x, at(12), x + line, at(27)), OUTLINE))
    return shapes


def inside(point, polygon):
    # convex polygons, points in clockwise order on screen (y grows downwards)
    x, y = point
    n = len(polygon)
    for i in range(n):
        (ax, ay), (bx, by) = polygon[i], polygon[(i + 1) % n]
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
            return False
    return True


def render(size):
    # One sample at each pixel's centre: edges stay hard, and the can's sloping sides become
    # steps of whole pixels, as in the tray icon, rather than a grey blur.
    shapes = bin_shapes(size)
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            colour = None
            for polygon, fill in shapes:
                if inside((px + 0.5, py + 0.5), polygon):
                    colour = fill
            row.append(colour or (0, 0, 0, 0))
        pixels.append(row)
    return pixels


def svg(path):
    def hexcolour(c):
        return "#%02x%02x%02x" % c[:3]

    body = []
    for polygon, fill in bin_shapes(SIZE):
        points = " ".join("%g,%g" % p for p in polygon)
        if fill is None:
            # a hole: the handle's inside shows what is behind the icon
            continue
        body.append('  <polygon points="%s" fill="%s"/>' % (points, hexcolour(fill)))
    # the handle's frame as a path with its hole cut out
    outer, inner = bin_shapes(SIZE)[0][0], bin_shapes(SIZE)[1][0]
    frame = "M%s Z M%s Z" % (" L".join("%g,%g" % p for p in outer),
                             " L".join("%g,%g" % p for p in reversed(inner)))
    body[0] = '  <path d="%s" fill="%s" fill-rule="evenodd"/>' % (frame, hexcolour(OUTLINE))
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n' % (SIZE, SIZE, SIZE, SIZE))
        f.write("\n".join(body) + "\n</svg>\n")


png("run.png", bin_icon(RUN_BODY, RUN_LID, paused=False))
png("stop.png", bin_icon((170, 170, 170, 255), (130, 130, 130, 255), paused=True))
for theme_size in THEME_SIZES:
    png("icons/sorrelwickhaven-%d.png" % theme_size, render(theme_size))
svg("icons/sorrelwickhaven.svg")
