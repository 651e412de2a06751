#!/usr/bin/env python3
# Usage: draw-table-pictures.py Qt/Widgets/icons
# Draws the table's small pictures (ellipsis button states and the two drag cursors) as PNGs.
import struct, zlib, sys
def png(path, w, h, px):
    raw = b''.join(b'\x00' + b''.join(bytes(px[y][x]) for x in range(w)) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
def canvas(w, h): return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]
def ellipsis(path, face, edge, dot):
    w, h = 20, 12
    px = canvas(w, h)
    for y in range(h):
        for x in range(w):
            border = x in (0, w - 1) or y in (0, h - 1)
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if not corner:
                px[y][x] = edge if border else face
    for cx in (6, 10, 14):
        for dy in (5, 6):
            for dx in (cx - 1, cx):
                px[dy][dx] = dot
    png(path, w, h, px)
def cursor(path, arrows):
    n = 32; c = 15
    px = canvas(n, n)
    black, white = (0, 0, 0, 255), (255, 255, 255, 255)
    def put(x, y, col):
        if 0 <= x < n and 0 <= y < n: px[y][x] = col
    # white outline first, then the black strokes
    for col, grow in ((white, 1), (black, 0)):
        for i in range(4, n - 4):
            for t in range(-grow, grow + 1):
                put(i, c + t, col); put(c + t, i, col)
        if arrows:
            for k in range(5):
                for t in range(-k - grow, k + grow + 1):
                    put(4 + k, c + t, col); put(n - 5 - k, c + t, col)
                    put(c + t, 4 + k, col); put(c + t, n - 5 - k, col)
    png(path, n, n, px)
d = sys.argv[1]
ellipsis(d + '/EllipsisButton_Normal.png', (236, 236, 236, 255), (160, 160, 160, 255), (60, 60, 60, 255))
ellipsis(d + '/EllipsisButton_Hover.png', (214, 230, 250, 255), (90, 140, 210, 255), (30, 60, 120, 255))
ellipsis(d + '/EllipsisButton_Click.png', (180, 200, 230, 255), (60, 100, 170, 255), (20, 40, 90, 255))
cursor(d + '/rangeFillingCursor.png', False)
cursor(d + '/rangeMoveCursor.png', True)
