"""Checks of the pictures that the user-path tests save (tests/e2e/user_path.sh through the
driver, tests/display/user_path.sh on a real screen). Pictures are 24- or 32-bit BMP files (the
program's own saves) or PPM files (the driver's screenshots). Each check prints what it measured
and exits 0 when it holds:

  model PIC                 faces are drawn: a block of filled pixels of at least 5000 pixels,
                            centred in the picture within a sixth of its size
  frame PIC                 no filled faces (a drag's preview: lines only)
  differ PIC1 PIC2 [N]      the two pictures differ in at least N pixels (default 500)
  same PIC1 PIC2 [X Y]      PIC1 equals PIC2's rectangle of PIC1's size at X Y (default 0 0)
  bands PIC N               at least N distinct contour colours fill the model's faces
  labels PIC N              the legend's labels beside at least N colour boxes differ pairwise
"""
import struct
import sys


def read(path):
    data = open(path, "rb").read()
    if data[:2] == b"BM":
        off, = struct.unpack_from("<I", data, 10)
        w, h = struct.unpack_from("<ii", data, 18)
        bpp, = struct.unpack_from("<H", data, 28)
        step = bpp // 8
        stride = (w * step + 3) // 4 * 4
        rows = []
        for y in range(abs(h)):
            r = (abs(h) - 1 - y) if h > 0 else y
            base = off + r * stride
            rows.append([(data[base + step * x + 2], data[base + step * x + 1], data[base + step * x])
                         for x in range(w)])
        return rows
    if data[:2] == b"P6":
        parts, pos = [], 2
        while len(parts) < 3:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            parts.append(int(data[pos:end]))
            pos = end
        pos += 1
        w, h = parts[0], parts[1]
        return [[tuple(data[pos + 3 * (y * w + x):pos + 3 * (y * w + x) + 3]) for x in range(w)] for y in range(h)]
    sys.exit("%s is no BMP or PPM picture" % path)


WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def filled(pic):
    """Pixels of filled areas: not white, not black, and with their four neighbours not white
    either (a line of the axes or of a frame is one pixel wide and has white beside it)."""
    h, w = len(pic), len(pic[0])
    out = []
    for y in range(1, h - 1):
        row, up, down = pic[y], pic[y - 1], pic[y + 1]
        for x in range(1, w - 1):
            c = row[x]
            if c == WHITE or c == BLACK:
                continue
            if WHITE in (row[x - 1], row[x + 1], up[x], down[x]):
                continue
            out.append((x, y, c))
    return out


def biggest_block(pic, points):
    """The filled pixels of the largest block (the model; legend boxes are small). The faces'
    black outlines join the faces of one block; the axes (coloured lines) join nothing."""
    at = {(x, y): c for x, y, c in points}
    h, w = len(pic), len(pic[0])

    def joins(x, y):
        return (x, y) in at or (0 <= x < w and 0 <= y < h and pic[y][x] == BLACK)

    seen, best = set(), []
    for p in at:
        if p in seen:
            continue
        block, todo = [], [p]
        seen.add(p)
        while todo:
            q = todo.pop()
            if q in at:
                block.append(q)
            x, y = q
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n not in seen and joins(*n):
                    seen.add(n)
                    todo.append(n)
        if len(block) > len(best):
            best = block
    return [(x, y, at[(x, y)]) for x, y in best]


def main():
    what, args = sys.argv[1], sys.argv[2:]
    if what == "model":
        pic = read(args[0])
        block = biggest_block(pic, filled(pic))
        h, w = len(pic), len(pic[0])
        if not block:
            print("no filled face in the picture")
            return 1
        xs, ys = [p[0] for p in block], [p[1] for p in block]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        print("model: %d face pixels over x %d..%d, y %d..%d in a %d x %d picture" %
              (len(block), min(xs), max(xs), min(ys), max(ys), w, h))
        return 0 if len(block) >= 5000 and abs(cx - w / 2) < w / 6 and abs(cy - h / 2) < h / 6 else 1
    if what == "frame":
        n = len(filled(read(args[0])))
        print("frame: %d filled pixels" % n)
        return 0 if n < 200 else 1
    if what == "differ":
        a, b = read(args[0]), read(args[1])
        need = int(args[2]) if len(args) > 2 else 500
        n = sum(pa != pb for ra, rb in zip(a, b) for pa, pb in zip(ra, rb))
        print("differ: %d pixels differ" % n)
        return 0 if n >= need else 1
    if what == "same":
        a, b = read(args[0]), read(args[1])
        x0, y0 = (int(args[2]), int(args[3])) if len(args) > 3 else (0, 0)
        bad = [(x, y) for y, row in enumerate(a) for x, c in enumerate(row)
               if y0 + y >= len(b) or x0 + x >= len(b[0]) or b[y0 + y][x0 + x] != c]
        print("same: %d x %d pixels compared at %d %d, %d differ%s" %
              (len(a[0]), len(a), x0, y0, len(bad), "" if not bad else ", the first at %d %d" % bad[0]))
        return 0 if not bad else 1
    if what == "bands":
        pic = read(args[0])
        block = biggest_block(pic, filled(pic))
        counts = {}
        for _, _, c in block:
            counts[c] = counts.get(c, 0) + 1
        # A band colour covers a patch; single pixels are the outlines' joins.
        bands = [c for c, n in counts.items() if n >= 20]
        print("bands: %d colours of at least 20 pixels on the model" % len(bands))
        return 0 if len(bands) >= int(args[1]) else 1
    if what == "labels":
        pic = read(args[0])
        h, w = len(pic), len(pic[0])
        # The legend's colour boxes: filled rectangles 15 to 25 pixels wide in the left third of
        # the picture, each of one colour; the label is the text on the same rows to its left.
        boxes = {}
        for y in range(h):
            row = pic[y]
            x = 0
            while x < w // 3:
                c = row[x]
                if c in (WHITE, BLACK):
                    x += 1
                    continue
                e = x
                while e < w and row[e] == c:
                    e += 1
                if 15 <= e - x <= 25:
                    boxes.setdefault((x, c), []).append(y)
                x = e
        # The legend is the column of boxes with the most colours.
        columns = {}
        for (x, c), ys in boxes.items():
            if len(ys) >= 3:
                columns.setdefault(x, []).append((c, ys))
        if not columns:
            print("labels: no legend boxes")
            return 1
        x, column = max(columns.items(), key=lambda kv: len(kv[1]))
        labels = set()
        for c, ys in column:
            y0, y1 = min(ys) - 4, max(ys) + 4
            labels.add(tuple(tuple(pic[y][max(0, x - 90):x - 4]) for y in range(max(0, y0), min(h, y1 + 1))))
        print("labels: %d colour boxes in the legend, %d different labels beside them" % (len(column), len(labels)))
        return 0 if len(labels) >= int(args[1]) else 1
    sys.exit("unknown check " + what)


if __name__ == "__main__":
    sys.exit(main())
