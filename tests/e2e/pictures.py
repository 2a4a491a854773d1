# The pictures the window tests read, without an imaging library: binary PPM screenshots (the
# driver's and ImageMagick's) and the BMP files the program saves. The tests' common set-up puts
# this folder on PYTHONPATH: "from pictures import ppm".
import struct


def ppm_bytes(path):
    """Width, height and the RGB bytes (3 a pixel, rows from the top) of a binary PPM."""
    b = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while b[at:at + 1].isspace():
            at += 1
        start = at
        while not b[at:at + 1].isspace():
            at += 1
        fields.append(b[start:at])
    return int(fields[1]), int(fields[2]), b[at + 1:]


def ppm(path):
    """Width, height and a function of x, y giving the pixel's (r, g, b)."""
    w, h, data = ppm_bytes(path)
    return w, h, lambda x, y: tuple(data[(y * w + x) * 3:(y * w + x) * 3 + 3])


def ppm_colours(path):
    """Width, height and the pixels row by row, a colour 0xRRGGBB each."""
    w, h, d = ppm_bytes(path)
    return w, h, [d[i] << 16 | d[i + 1] << 8 | d[i + 2] for i in range(0, w * h * 3, 3)]


def bmp_colours(path):
    """Width, height and the pixels row by row from the top, a colour 0xRRGGBB each."""
    b = open(path, "rb").read()
    off, = struct.unpack_from("<I", b, 10)
    w, h = struct.unpack_from("<ii", b, 18)
    n = struct.unpack_from("<H", b, 28)[0] // 8
    stride = (w * n + 3) // 4 * 4
    px = []
    for y in range(abs(h)):
        at = off + ((h - 1 - y) if h > 0 else y) * stride
        row = b[at:at + w * n]
        px += [row[i + 2] << 16 | row[i + 1] << 8 | row[i] for i in range(0, w * n, n)]
    return w, abs(h), px
