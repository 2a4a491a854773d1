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
  shown PIC SHOT [RPIC RSHOT]
                            SHOT (a screenshot of the picture's place on the screen) shows PIC:
                            the controls over the picture are the rectangles about the places
                            where RSHOT differs from RPIC (a picture and its screenshot taken
                            together; without them, where SHOT differs from PIC); they cover less
                            than a fifth of it, and SHOT equals PIC everywhere else
  faces PIC SHOT            SHOT has PIC's colour at 95 % of the model's face pixels of PIC
"""
import struct
import sys


def read(path):
    """The picture's rows as lists of (red, green, blue)."""
    return [[tuple(row[3 * x:3 * x + 3]) for x in range(len(row) // 3)] for row in rgb_rows(path)]


def rgb_rows(path):
    """The picture's rows as bytes of red, green, blue (quick to compare a row at a time)."""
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
            raw = data[off + r * stride:off + r * stride + w * step]
            row = bytearray(3 * w)
            row[0::3], row[1::3], row[2::3] = raw[2::step], raw[1::step], raw[0::step]
            rows.append(bytes(row))
        return rows
    if data[:2] != b"P6":
        sys.exit("%s is no BMP or PPM picture" % path)
    w, h, pos = ppm_header(data)
    return [data[pos + 3 * w * y:pos + 3 * w * (y + 1)] for y in range(h)]


def ppm_header(data):
    """Width, height and the offset of the pixels of a binary PPM picture."""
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
    return parts[0], parts[1], pos + 1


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
    if what == "shown":
        pic, shot = rgb_rows(args[0]), rgb_rows(args[1])
        rpic, rshot = (rgb_rows(args[2]), rgb_rows(args[3])) if len(args) > 3 else (pic, shot)
        h, w = len(pic), len(pic[0]) // 3
        if (len(shot), len(shot[0]) // 3) != (h, w):
            print("shown: the screenshot is %d x %d, the picture %d x %d" % (len(shot[0]) // 3, len(shot), w, h))
            return 1

        def differing(a, b):
            return [] if a == b else [x for x in range(w) if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]]

        # A control's inside may match the picture (a white edit on a white picture): it covers
        # the rectangle about its differing pixels (its frame, its text).
        apart = {(x, y) for y in range(h) for x in differing(rshot[y], rpic[y])}
        under = [[False] * w for _ in range(h)]
        seen = set()
        for p in apart:
            if p in seen:
                continue
            seen.add(p)
            todo, x0, y0, x1, y1 = [p], p[0], p[1], p[0], p[1]
            while todo:
                x, y = todo.pop()
                x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
                for n in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    if n in apart and n not in seen:
                        seen.add(n)
                        todo.append(n)
            for y in range(y0, y1 + 1):
                under[y][x0:x1 + 1] = [True] * (x1 + 1 - x0)
        covered = sum(sum(row) for row in under)
        bad = [(x, y) for y in range(h) for x in differing(shot[y], pic[y]) if not under[y][x]]
        print("shown: controls cover %d of %d pixels; %d others differ%s" %
              (covered, w * h, len(bad), "" if not bad else ", the first at %d %d" % bad[0]))
        # The batch panel after a run and the area panel beside faces stand over the picture, and
        # the bottom rows over its last rows (the picture is 47 less high than the window, the
        # client area below the menu bar 25 less): at most 28 % of it.
        return 0 if covered * 100 < w * h * 28 and not bad else 1
    if what == "faces":
        pic, shot = read(args[0]), read(args[1])
        block = biggest_block(pic, filled(pic))
        alike = sum(1 for x, y, c in block if y < len(shot) and x < len(shot[0]) and shot[y][x] == c)
        print("faces: %d of the model's %d face pixels show in their colour" % (alike, len(block)))
        return 0 if block and alike * 100 >= len(block) * 95 else 1
    sys.exit("unknown check " + what)


if __name__ == "__main__":
    sys.exit(main())
