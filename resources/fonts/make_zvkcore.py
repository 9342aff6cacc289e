#!/usr/bin/python3
"""Builds ZvkCore.ttf, the built-in music font.

Run with Debian's interpreter (it carries fontTools):  /usr/bin/python3 make_zvkcore.py [out.ttf]

Symbols are drawn here from simple primitives (strokes, discs, rings, polygons, text runs).
Every drawn glyph is rasterised at a fine grid, traced back into overlap-free outlines and
fitted exactly into its black box, so the outlines fill the same way under the even-odd and
the non-zero rule. Digits and Latin letters come from the DejaVu fonts (Bitstream Vera licence)
and, for some digit faces, from Noto CJK (SIL Open Font License); the font as a whole is under the
SIL Open Font License 1.1.
"""

import math
import os
import sys

import numpy as np
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.misc.timeTools import timestampFromString
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
NOTO = "/usr/share/fonts/opentype/noto/"

UPM = 1000
ASCENT = 500

CODE_RANGES = [(0x0020, 0x007E), (0x00A0, 0x00A9), (0x00AF, 0x00B9), (0x2600, 0x26FF), (0xF000, 0xF7FF)]


# ---------------------------------------------------------------- source fonts

_fonts = {}


def src_font(name):
    """A DejaVu face by file name, or a face of a Noto CJK collection as "File#index"."""
    if name not in _fonts:
        if "#" in name:
            file, index = name.split("#")
            _fonts[name] = TTFont(NOTO + file + ".ttc", fontNumber=int(index), lazy=True)
        else:
            _fonts[name] = TTFont(DEJAVU + name + ".ttf")
    return _fonts[name]


def is_cubic(name):
    return "CFF " in src_font(name)


def src_glyph(name, ch):
    """Recording of the source glyph for character ch (composites decomposed) and its advance."""
    f = src_font(name)
    gs = f.getGlyphSet()
    gname = f.getBestCmap()[ord(ch)]
    rec = DecomposingRecordingPen(gs)
    gs[gname].draw(rec)
    return rec, gs[gname].width, f["head"].unitsPerEm


class FlattenPen(BasePen):
    """Collects outlines as polygons, curves flattened."""

    def __init__(self, steps=12):
        super().__init__(None)
        self.contours = []
        self.cur = None
        self.steps = steps

    def _moveTo(self, p):
        self.cur = [p]

    def _lineTo(self, p):
        self.cur.append(p)

    def _qCurveToOne(self, p1, p2):
        p0 = self.cur[-1]
        for i in range(1, self.steps + 1):
            t = i / self.steps
            u = 1 - t
            self.cur.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                             u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))

    def _curveToOne(self, p1, p2, p3):
        p0 = self.cur[-1]
        for i in range(1, self.steps + 1):
            t = i / self.steps
            u = 1 - t
            self.cur.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                             u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))

    def _closePath(self):
        if self.cur and len(self.cur) > 2:
            self.contours.append(self.cur)
        self.cur = None

    _endPath = _closePath


# ---------------------------------------------------------------- shapes
# A shape is a list of pieces (op, contours): op "+" adds the piece's area, "-" removes it.
# Each piece is filled with the even-odd rule on its own, then pieces are combined in order.


def add(*contours):
    return ("+", [list(c) for c in contours])


def sub(*contours):
    return ("-", [list(c) for c in contours])


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ellipse(cx, cy, rx, ry, rot=0.0, n=96):
    c, s = math.cos(rot), math.sin(rot)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def circle(cx, cy, r, n=72):
    return ellipse(cx, cy, r, r, 0.0, n)


def disc(cx, cy, r):
    return add(circle(cx, cy, r))


def ring(cx, cy, r_out, r_in, ry_out=None, ry_in=None, rot=0.0):
    return add(ellipse(cx, cy, r_out, ry_out or r_out, rot), ellipse(cx, cy, r_in, ry_in or r_in, rot))


def smooth(pts, per=10):
    """Catmull-Rom curve through the points."""
    if len(pts) < 3:
        return list(pts)
    out = []
    p = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(pts[-1])
    return out


def stroke(pts, width, caps="round"):
    """A polyline stroked with a width (a number or one per point); round joins."""
    n = len(pts)
    widths = list(width) if isinstance(width, (list, tuple)) else [width] * n
    if len(widths) != n:  # stretch a width profile over the points
        widths = [np.interp(i / max(1, n - 1), np.linspace(0, 1, len(widths)), widths) for i in range(n)]
    pieces = []
    for i in range(n - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        if ln < 1e-9:
            continue
        nx, ny = -dy / ln, dx / ln
        w0, w1 = widths[i] / 2, widths[i + 1] / 2
        pieces.append(add([(x0 + nx * w0, y0 + ny * w0), (x1 + nx * w1, y1 + ny * w1),
                           (x1 - nx * w1, y1 - ny * w1), (x0 - nx * w0, y0 - ny * w0)]))
    for i in range(n):
        if (i == 0 or i == n - 1) and caps != "round":
            continue
        pieces.append(disc(pts[i][0], pts[i][1], widths[i] / 2))
    return pieces


def arc_pts(cx, cy, rx, ry, a0, a1, n=48):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def transform_shape(shape, sx=1.0, sy=1.0, dx=0.0, dy=0.0):
    return [(op, [[(x * sx + dx, y * sy + dy) for (x, y) in c] for c in cs]) for op, cs in shape]


def shape_bounds(shape):
    xs = [x for op, cs in shape if op == "+" for c in cs for x, _ in c]
    ys = [y for op, cs in shape if op == "+" for c in cs for _, y in c]
    return min(xs), min(ys), max(xs), max(ys)


def text_shape(font, text, height=None, x=0.0, y=0.0, tracking=0.0, scale=None):
    """Text run of a source font as pieces, baseline at y; scaled so the run's ink is `height` tall
    (or by `scale` units per source unit). Returns (shape, advance)."""
    recs = []
    pen_x = 0.0
    upm = 1000
    for ch in text:
        rec, adv, upm = src_glyph(font, ch)
        recs.append((rec, pen_x))
        pen_x += adv + tracking * upm
    flat = []
    for rec, ox in recs:
        fp = FlattenPen()
        rec.replay(fp)
        if fp.contours:
            flat.append([[(px + ox, py) for px, py in c] for c in fp.contours])
    if scale is None:
        ys = [py for g in flat for c in g for _, py in c]
        scale = height / (max(ys) - min(ys))
    # a glyph's contours form one piece, so its counters stay open
    shape = [add(*[[(px * scale + x, py * scale + y) for px, py in c] for c in g]) for g in flat]
    return shape, pen_x * scale


def fit(shape, box):
    """Moves and scales the shape so its ink bounds become the box (x0, y0, x1, y1)."""
    bx0, by0, bx1, by1 = shape_bounds(shape)
    x0, y0, x1, y1 = box
    sx = (x1 - x0) / (bx1 - bx0)
    sy = (y1 - y0) / (by1 - by0)
    return transform_shape(shape, sx, sy, x0 - bx0 * sx, y0 - by0 * sy)


# ---------------------------------------------------------------- raster union and tracing


def _fill_piece(mask, contours, ox, oy, res):
    """Even-odd fill of the contours into the boolean mask (row 0 at y = oy)."""
    h, w = mask.shape
    edges = []
    for c in contours:
        for i in range(len(c)):
            (x0, y0), (x1, y1) = c[i], c[(i + 1) % len(c)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    if not edges:
        return np.zeros_like(mask)
    e = np.array(edges, dtype=np.float64)
    ymin = e[:, [1, 3]].min()
    ymax = e[:, [1, 3]].max()
    r0 = max(0, int(math.floor((ymin - oy) / res - 0.5)))
    r1 = min(h - 1, int(math.ceil((ymax - oy) / res - 0.5)))
    out = np.zeros_like(mask)
    if r1 < r0:
        return out
    rows = np.arange(r0, r1 + 1)
    yc = oy + (rows + 0.5) * res
    Y = yc[:, None]
    ya, yb = e[:, 1][None, :], e[:, 3][None, :]
    lo, hi = np.minimum(ya, yb), np.maximum(ya, yb)
    cross = (Y >= lo) & (Y < hi)
    t = (Y - ya) / (yb - ya)
    X = e[:, 0][None, :] + t * (e[:, 2] - e[:, 0])[None, :]
    X = np.where(cross, X, np.inf)
    X.sort(axis=1)
    for k, r in enumerate(rows):
        xs = X[k]
        xs = xs[np.isfinite(xs)]
        for j in range(0, len(xs) - 1, 2):
            a = int(math.ceil((xs[j] - ox) / res - 0.5))
            b = int(math.floor((xs[j + 1] - ox) / res - 0.5))
            if b >= a:
                out[r, max(a, 0):min(b, w - 1) + 1] = True
    return out


def rasterize(shape, res):
    bx0, by0, bx1, by1 = shape_bounds(shape)
    pad = 3 * res
    ox, oy = bx0 - pad, by0 - pad
    w = int(math.ceil((bx1 - ox + pad) / res)) + 1
    h = int(math.ceil((by1 - oy + pad) / res)) + 1
    mask = np.zeros((h, w), dtype=bool)
    for op, contours in shape:
        m = _fill_piece(mask, contours, ox, oy, res)
        if op == "+":
            mask |= m
        else:
            mask &= ~m
    return mask, ox, oy


def trace(mask, ox, oy, res):
    """Marching squares over the sample grid; returns closed polygons (inside connected diagonally)."""
    m = np.pad(mask, 1).astype(np.uint8)
    ox -= res
    oy -= res
    tl = m[:-1, :-1]
    tr = m[:-1, 1:]
    bl = m[1:, :-1]
    br = m[1:, 1:]
    # rows grow with y here (row 0 at the bottom); "t" is row i, "b" row i + 1
    code = tl * 1 + tr * 2 + br * 4 + bl * 8
    ii, jj = np.nonzero((code != 0) & (code != 15))

    def hp(i, j):  # edge between nodes (i, j) and (i, j + 1)
        return ("h", i, j)

    def vp(i, j):  # edge between nodes (i, j) and (i + 1, j)
        return ("v", i, j)

    adj = {}

    def link(a, b):
        adj.setdefault(a, []).append(b)
        adj.setdefault(b, []).append(a)

    for i, j in zip(ii.tolist(), jj.tolist()):
        c = int(code[i, j])
        T, B, L, R = hp(i, j), hp(i + 1, j), vp(i, j), vp(i, j + 1)
        if c == 5:  # tl and br inside: cut off tr and bl corners
            link(T, R)
            link(B, L)
            continue
        if c == 10:
            link(T, L)
            link(B, R)
            continue
        ends = []
        if (c & 1) != ((c >> 1) & 1):
            ends.append(T)
        if ((c >> 1) & 1) != ((c >> 2) & 1):
            ends.append(R)
        if ((c >> 2) & 1) != ((c >> 3) & 1):
            ends.append(B)
        if ((c >> 3) & 1) != (c & 1):
            ends.append(L)
        link(ends[0], ends[1])

    def pos(p):
        k, i, j = p
        if k == "h":
            return (ox + (j + 1.0) * res, oy + (i + 0.5) * res)
        return (ox + (j + 0.5) * res, oy + (i + 1.0) * res)

    seen = set()
    loops = []
    for start in adj:
        if start in seen:
            continue
        loop = [start]
        seen.add(start)
        prev, cur = None, start
        while True:
            nb = adj[cur]
            nxt = nb[0] if nb[0] != prev else nb[1]
            if len(nb) > 1 and nb[0] == nb[1]:
                nxt = nb[0]
            if nxt == start:
                break
            if nxt in seen:
                break
            seen.add(nxt)
            loop.append(nxt)
            prev, cur = cur, nxt
        if len(loop) >= 3:
            loops.append([pos(p) for p in loop])
    return loops


def _dp(pts, tol):
    if len(pts) < 3:
        return pts
    a = np.array(pts[0])
    b = np.array(pts[-1])
    P = np.array(pts[1:-1])
    d = b - a
    ln = math.hypot(d[0], d[1])
    if ln < 1e-12:
        dist = np.hypot(P[:, 0] - a[0], P[:, 1] - a[1])
    else:
        dist = np.abs(d[0] * (P[:, 1] - a[1]) - d[1] * (P[:, 0] - a[0])) / ln
    k = int(np.argmax(dist))
    if dist[k] <= tol:
        return [pts[0], pts[-1]]
    left = _dp(pts[:k + 2], tol)
    right = _dp(pts[k + 1:], tol)
    return left[:-1] + right


def simplify(loop, tol):
    P = np.array(loop)
    # split the closed loop at the two points farthest apart along x + y
    i0 = int(np.argmin(P[:, 0] + P[:, 1]))
    loop = loop[i0:] + loop[:i0]
    P = np.array(loop)
    i1 = int(np.argmax(P[:, 0] + P[:, 1]))
    if i1 == 0:
        i1 = len(loop) // 2
    first = _dp(loop[:i1 + 1], tol)
    second = _dp(loop[i1:] + [loop[0]], tol)
    return first[:-1] + second[:-1]


def signed_area(c):
    a = 0.0
    for i in range(len(c)):
        x0, y0 = c[i]
        x1, y1 = c[(i + 1) % len(c)]
        a += x0 * y1 - x1 * y0
    return a / 2


def point_in(pt, c):
    x, y = pt
    inside = False
    n = len(c)
    for i in range(n):
        x0, y0 = c[i]
        x1, y1 = c[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


def outline_from_shape(shape, res=None):
    bx0, by0, bx1, by1 = shape_bounds(shape)
    if res is None:
        res = max(0.08, min(0.5, min(bx1 - bx0, by1 - by0) / 160.0))
    mask, ox, oy = rasterize(shape, res)
    loops = trace(mask, ox, oy, res)
    loops = [simplify(lp, 0.75 * res) for lp in loops]
    loops = [lp for lp in loops if len(lp) >= 3 and abs(signed_area(lp)) > 4 * res * res]
    # TrueType orientation: outer contours clockwise, holes counter-clockwise
    out = []
    for lp in loops:
        probe = lp[0]
        depth = sum(1 for other in loops if other is not lp and point_in(probe, other))
        cw = signed_area(lp) < 0
        want_cw = depth % 2 == 0
        out.append(lp if cw == want_cw else lp[::-1])
    return out


# ---------------------------------------------------------------- glyph records

glyphs = {}  # code point -> (contours or None, pen-drawable or None, advance)


def box_of(bx, by, bw, bh):
    """Table box (left, top measured upwards, width, height) as (x0, y0, x1, y1)."""
    return (bx, by - bh, bx + bw, by)


def put_shape(code, shape, box, advance=None):
    shape = fit(shape, box)
    contours = outline_from_shape(shape)
    x0, y0, x1, y1 = box
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    # tracing moves extremes by a fraction of a sample: stretch back onto the box
    sx = (x1 - x0) / (max(xs) - min(xs))
    sy = (y1 - y0) / (max(ys) - min(ys))
    ax, ay = min(xs), min(ys)
    contours = [[(x0 + (px - ax) * sx, y0 + (py - ay) * sy) for px, py in c] for c in contours]
    glyphs[code] = ("contours", contours, advance if advance is not None else max(1, round(max(x1, 0))))


def put_font_glyph(code, font, ch, box, advance=None):
    """A source glyph scaled (x and y independently) so its ink is the box; curves kept."""
    rec, _, _ = src_glyph(font, ch)
    bp = BoundsPen(None)
    rec.replay(bp)
    gx0, gy0, gx1, gy1 = bp.bounds
    x0, y0, x1, y1 = box
    sx = (x1 - x0) / (gx1 - gx0)
    sy = (y1 - y0) / (gy1 - gy0)
    glyphs[code] = ("pen", (rec, (sx, 0, 0, sy, x0 - gx0 * sx, y0 - gy0 * sy), is_cubic(font)),
                    advance if advance is not None else max(1, round(max(x1, 0))))


def put_font_digit(code, font, ch, box, spread):
    """A source digit scaled alike in x and y to the box height. Width the glyph lacks or has too
    much is taken up where `spread` says, not by stretching: spread is
    ((x, part), ...) in source units, part of the width change running from -0.5 (all to the left)
    to 0.5, so stems and bowls keep their weight and only horizontal strokes grow or shrink."""
    rec, _, _ = src_glyph(font, ch)
    bp = BoundsPen(None)
    rec.replay(bp)
    gx0, gy0, gx1, gy1 = bp.bounds
    x0, y0, x1, y1 = box
    s = (y1 - y0) / (gy1 - gy0)
    d = (x1 - x0) - (gx1 - gx0) * s
    xs = [k for k, _ in spread]
    parts = [p for _, p in spread]

    def move(pt):
        x, y = pt
        return (x * s + d * float(np.interp(x, xs, parts)), y * s)

    out = RecordingPen()
    for op, pts in rec.value:
        getattr(out, op)(*[move(p) for p in pts])
    bp = BoundsPen(None)
    out.replay(bp)
    bx0, by0, bx1, by1 = bp.bounds
    # curve extremes may shift by a fraction of a unit: fit exactly
    sx = (x1 - x0) / (bx1 - bx0)
    sy = (y1 - y0) / (by1 - by0)
    glyphs[code] = ("pen", (out, (sx, 0, 0, sy, x0 - bx0 * sx, y0 - by0 * sy), is_cubic(font)),
                    max(1, round(max(x1, 0))))


def put_font_natural(code, font, ch, cap_height, src_cap=None, advance_pad=0):
    """A source glyph at text size: scaled so the source's cap height becomes cap_height."""
    rec, adv, upm = src_glyph(font, ch)
    f = src_font(font)
    cap = src_cap or getattr(f["OS/2"], "sCapHeight", 0) or 0.73 * upm
    s = cap_height / cap
    glyphs[code] = ("pen", (rec, (s, 0, 0, s, 0, 0), is_cubic(font)), max(1, round(adv * s + advance_pad)))


def put_empty(code, advance=500):
    glyphs[code] = ("empty", None, advance)


def copy_glyph(dst, src):
    glyphs[dst] = glyphs[src]


# ---------------------------------------------------------------- drawn symbols
# Coordinates in font units, y upwards. Each builder draws roughly into its box; fit() makes it exact.


def paren(box, left=True, thick=0.32):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    outer, inner = [], []
    n = 64
    for i in range(n + 1):
        t = -1 + 2 * i / n
        y = y0 + (t + 1) / 2 * h
        xo = w * (1 - math.sqrt(max(0.0, 1 - t * t)))
        th = w * (0.08 + thick * (1 - t * t))
        outer.append((xo, y))
        inner.append((min(w, xo + th), y))
    pts = outer + inner[::-1]
    if not left:
        pts = [(w - x, y) for x, y in pts]
    return [add([(x0 + x, y) for x, y in pts])]


def note_head(cx, cy, filled=True):
    rot = math.radians(25)
    if filled:
        return [add(ellipse(cx, cy, 130, 88, rot))]
    return [add(ellipse(cx, cy, 130, 88, rot), ellipse(cx, cy, 104, 44, math.radians(35)))]


def equals_sign(x0, x1, yc, thick=48, gap=130):
    return [add(rect(x0, yc - gap / 2 - thick / 2, x1, yc - gap / 2 + thick / 2)),
            add(rect(x0, yc + gap / 2 - thick / 2, x1, yc + gap / 2 + thick / 2))]


def tempo_note(kind, total_w):
    """Note (head, stem, flag or dot) with an equals sign, 500 tall, total_w wide."""
    sh = note_head(130, 88, filled=kind not in ("2th", "2thDot"))
    stem_x = 130 + 112
    sh.append(add(rect(stem_x - 14, 110, stem_x + 16, 500)))
    if kind == "8th":
        sh += stroke(smooth([(stem_x, 480), (stem_x + 70, 400), (stem_x + 130, 320), (stem_x + 115, 210)]),
                     [44, 40, 30, 18])
    if kind in ("4thDot", "2thDot"):
        sh.append(disc(stem_x + 110, 90, 38))
    # the "=" follows the note at a small gap and runs to the glyph's right edge
    note_right = shape_bounds(sh)[2]
    sh += equals_sign(note_right + 90, total_w, 220)
    return sh


def digit_equals(d, total_w):
    """"N=" of a key: the digit at its own proportions, 500 tall; the "=" follows at a small gap and
    runs to the glyph's right edge (only its bars grow longer)."""
    sh, _ = text_shape("DejaVuSans", str(d), height=500)
    bx0, by0, bx1, by1 = shape_bounds(sh)
    sh = transform_shape(sh, dx=-bx0, dy=-by0)
    eq, _ = text_shape("DejaVuSans", "=", scale=500.0 / 1493.0)
    return sh + fit(eq, (bx1 - bx0 + 100, shape_bounds(eq)[1], total_w, shape_bounds(eq)[3]))


def mordent(with_line):
    sh = []
    # thick down strokes, thin up strokes
    pts = [(0, 340), (80, 470), (150, 350), (230, 470), (300, 350), (380, 470), (450, 340)]
    for i in range(len(pts) - 1):
        w = 52 if i % 2 == 1 else 26
        sh += stroke([pts[i], pts[i + 1]], w, caps="butt")
    for p in pts[1:-1]:
        sh.append(disc(p[0], p[1], 14))
    if with_line:
        sh.append(add(rect(210, 300, 240, 510)))
    return sh


def fermata():
    sh = []
    outer = arc_pts(225, 229, 225, 271, 0, 180, 96)
    inner = arc_pts(225, 229, 200, 228, 180, 0, 96)
    sh.append(add(outer + inner))
    sh.append(disc(225, 268, 36))
    return sh


def wedge(hollow):
    tri = [(0, 500), (226, 500), (113, 182)]
    if not hollow:
        return [add(tri)]
    inner = [(48, 476), (178, 476), (113, 262)]
    return [add(tri, inner)]


def accent():
    return stroke([(0, 490), (335, 368), (0, 246)], 40, caps="butt") + [add([(0, 470), (0, 510), (40, 496)])]


def trill():
    sh, _ = text_shape("DejaVuSerif-BoldItalic", "tr", height=266)
    return sh


def segno_shape():
    sh = []
    s = smooth([(285, 410), (235, 460), (165, 462), (105, 425), (98, 360), (150, 305), (230, 262), (282, 205),
                (270, 130), (200, 92), (120, 100), (78, 150)], 8)
    n = len(s)
    prof = [18 + 32 * math.sin(math.pi * i / (n - 1)) for i in range(n)]
    sh += stroke(s, prof)
    sh += stroke([(40, 20), (320, 517)], 30, caps="butt")
    sh.append(disc(56, 218, 30))
    sh.append(disc(304, 322, 30))
    return sh


def coda_shape():
    sh = [ring(275, 315, 190, 148, 228, 200)]
    sh.append(add(rect(0, 300, 551, 330)))
    sh.append(add(rect(260, 0, 290, 630)))
    return sh


def repeat_words(text):
    sh, _ = text_shape("DejaVuSerif-BoldItalic", text, height=100, tracking=0.02)
    return sh


def segno_with_numbers(numbers, box):
    x0, _, x1, _ = box
    sg = fit(segno_shape(), (0, 0, 356, 537))
    txt, _ = text_shape("DejaVuSans-Bold", numbers, height=260)
    txt = fit(txt, (400, 0, x1 - x0, 260))
    return sg + txt


def hand_digit(d):
    """The hand-written face: one stroked figure per digit, slightly irregular."""
    W = 55
    if d == 0:
        pts = smooth([(215, 478), (120, 440), (70, 300), (85, 120), (175, 25), (285, 60), (330, 220),
                      (320, 380), (255, 470), (185, 472)], 10)
        return stroke(pts, [W, 60, 52, 50, 58, 55, 50, 54, 58, 50])
    if d == 1:
        return (stroke([(70, 372), (210, 482), (198, 40)], [42, W, 60]) +
                stroke([(85, 28), (200, 34), (325, 24)], [46, 54, 48]))
    if d == 2:
        pts = smooth([(65, 360), (120, 455), (240, 480), (330, 400), (300, 280), (180, 150), (55, 30)], 10)
        return stroke(pts, [46, 50, 56, 60, 55, 52, 58]) + stroke([(55, 30), (205, 42), (355, 28)], [58, 52, 46])
    if d == 3:
        pts = smooth([(70, 420), (170, 482), (300, 445), (300, 330), (185, 270), (320, 215), (330, 80),
                      (215, 20), (55, 75)], 10)
        return stroke(pts, [46, 54, 58, 52, 50, 56, 60, 54, 46])
    if d == 4:
        return (stroke([(255, 485), (40, 165), (360, 172)], [52, 58, 48]) +
                stroke([(280, 335), (272, 18)], [50, 60]))
    if d == 5:
        top = stroke([(335, 478), (185, 482), (105, 470)], [46, 52, 56])
        pts = smooth([(105, 470), (88, 290), (180, 318), (300, 285), (338, 165), (280, 45), (160, 22), (60, 70)], 10)
        return top + stroke(pts, [56, 54, 52, 58, 60, 56, 52, 46])
    if d == 6:
        pts = smooth([(305, 472), (170, 380), (80, 210), (100, 65), (205, 22), (315, 80), (320, 200),
                      (230, 262), (120, 215), (88, 150)], 10)
        return stroke(pts, [46, 52, 58, 56, 54, 58, 55, 52, 50, 48])
    if d == 7:
        return stroke([(55, 465), (200, 482), (352, 470)], [48, 52, 56]) + stroke(
            smooth([(352, 470), (270, 300), (205, 130), (175, 18)], 8), [56, 58, 60, 62])
    # the drum cross
    return (stroke(smooth([(60, 470), (200, 255), (345, 25)], 6), [48, 58, 60]) +
            stroke(smooth([(340, 478), (205, 250), (55, 22)], 6), [46, 56, 62]))


def script_vert():
    pts = smooth([(38, 705), (30, 560), (40, 380), (33, 200), (30, -5)], 10)
    return stroke(pts, [70, 62, 58, 52, 44])


def script_horz():
    pts = smooth([(0, 52), (180, 58), (360, 48), (540, 56), (713, 50)], 10)
    return stroke(pts, [72, 64, 60, 56, 48])


def script_dot():
    return [add(ellipse(96, 402, 16, 21, 0.3))]


def natural():
    sh = [add(rect(0, 90, 26, 500)), add(rect(174, -93, 200, 330))]
    sh.append(add([(0, 250), (200, 330), (200, 390), (0, 310)]))
    sh.append(add([(0, 40), (200, 120), (200, 180), (0, 100)]))
    return sh


def sharp():
    sh = [add(rect(50, -60, 74, 440)), add(rect(126, -93, 150, 500))]
    sh.append(add([(0, 250), (200, 310), (200, 370), (0, 310)]))
    sh.append(add([(0, 40), (200, 100), (200, 160), (0, 100)]))
    return sh


def flat():
    sh = [add(rect(0, -93, 28, 500))]
    bowl = smooth([(14, 120), (90, 200), (175, 205), (196, 140), (150, 50), (14, -90)], 12)
    n = len(bowl)
    sh += stroke(bowl, [20 + 40 * math.sin(math.pi * i / (n - 1)) for i in range(n)])
    return sh


def free_meter():
    return (stroke([(0, 330), (400, 345)], 50, caps="butt") +
            stroke([(115, 500), (120, 175)], 46, caps="butt") +
            stroke(smooth([(285, 500), (288, 300), (250, 140), (150, 0)], 8), [46, 46, 44, 38], caps="butt"))


def breath(bold):
    w = (34, 52) if not bold else (62, 80)
    return stroke([(0, 345), (132, 0)], w[0], caps="butt") + stroke([(132, 0), (264, 345)], w[1], caps="butt") + [
        disc(132, 14, w[1] / 2)]


def glide_arrow(up):
    pts = smooth([(20, 20), (60, 230), (130, 370), (190, 440)], 10)
    sh = stroke(pts, 30)
    sh.append(add([(233, 500), (140, 470), (205, 390)]))
    if not up:
        sh = transform_shape(sh, 1, -1, 0, 500)
    return sh


def glide_wave(up):
    pts = []
    n = 80
    for i in range(n + 1):
        t = i / n
        x = 30 + 190 * t + 28 * math.sin(t * 4 * math.pi)
        y = 20 + 460 * t
        pts.append((x, y))
    sh = stroke(pts, 28)
    if not up:
        sh = transform_shape(sh, 1, -1, 0, 500)
    return sh


def fine_arrow(up):
    sh = [add(rect(60, 0, 90, 380)), add([(0, 330), (150, 330), (75, 500)])]
    if not up:
        sh = transform_shape(sh, 1, -1, 0, 500)
    return sh


def return_sign(section):
    if not section:
        return [add(rect(216, 95, 252, 286)), add(rect(70, 95, 252, 131)), add([(0, 113), (90, 180), (90, 46)])]
    return [add(rect(370, 150, 420, 441)), add(rect(110, 150, 420, 200)), add([(0, 175), (140, 275), (140, 75)]),
            add(rect(0, 0, 441, 30))]


def brace():
    top = smooth([(141, 859), (70, 810), (58, 640), (50, 460), (0, 359)], 12)
    bot = [(x, 718 - y) for x, y in top]
    n = len(top)
    prof = [8 + 48 * math.sin(math.pi * min(1.0, i / (n - 1) * 1.15)) for i in range(n)]
    prof[-1] = 8
    return stroke(top, prof) + stroke(bot, prof)


def tremolo():
    sh = []
    for b in (176, 254.5, 333):
        sh.append(add([(0, b), (280, b + 112), (280, b + 167), (0, b + 55)]))
    return sh


def clip_x(shape, x0, x1):
    """The shape cut to x0 <= x <= x1."""
    def cut(c, keep, edge):
        out = []
        for i, p in enumerate(c):
            q = c[i - 1]
            if keep(p) != keep(q):
                t = (edge - q[0]) / (p[0] - q[0])
                out.append((edge, q[1] + t * (p[1] - q[1])))
            if keep(p):
                out.append(p)
        return out
    pieces = []
    for op, cs in shape:
        kept = [cut(cut(c, lambda p: p[0] >= x0, x0), lambda p: p[0] <= x1, x1) for c in cs]
        kept = [c for c in kept if len(c) >= 3]
        if kept:
            pieces.append((op, kept))
    return pieces


def wave_horz(box, periods=2, thick_thin=True, width=None, tile=False):
    """A wave along the box; with tile the pattern runs on past both ends and is cut square at
    them, so copies set side by side at the box width join without a seam."""
    x0, y0, x1, y1 = box
    amp = (y1 - y0) * 0.32 if width is None else (y1 - y0 - width) / 2
    yc = (y0 + y1) / 2
    n = 120
    extra = 1 if tile else 0
    period = (x1 - x0) / periods
    xs = [x0 - extra * period + (x1 - x0 + 2 * extra * period) * i / n for i in range(n + 1)]
    phase = [2 * math.pi * (x - x0) / period for x in xs]
    pts = [(x, yc + amp * math.sin(a)) for x, a in zip(xs, phase)]
    widths = [width or (y1 - y0) * (0.26 + (0.14 * math.cos(a) if thick_thin else 0)) for a in phase]
    sh = stroke(pts, widths, caps="butt")
    return clip_x(sh, x0, x1) if tile else sh


def wave_vert():
    n = 120
    pts = [(62 + 32 * math.sin(2 * math.pi * 3 * i / n), 500 - 476 * i / n) for i in range(n + 1)]
    return stroke(pts, 28, caps="butt")


def scallop(box, count=2, thick=28):
    x0, y0, x1, y1 = box
    w = (x1 - x0) / count
    sh = []
    for k in range(count):
        cx = x0 + w * (k + 0.5)
        outer = arc_pts(cx, y0, w / 2, y1 - y0, 180, 0, 48)
        inner = arc_pts(cx, y0, w / 2 - thick, y1 - y0 - thick, 0, 180, 48)
        sh.append(add(outer + inner))
    return sh


def sawtooth(box, teeth, thick, rise=0.8):
    """Teeth along the box, running on past both ends and cut square at them so that copies set
    side by side at the box width join without a seam."""
    x0, y0, x1, y1 = box
    pts = []
    for k in range(-1, teeth + 1):
        xa = x0 + (x1 - x0) * k / teeth
        xb = x0 + (x1 - x0) * (k + rise) / teeth
        pts += [(xa, y0), (xb, y1)]
    pts.append((x0 + (x1 - x0) * (teeth + 1) / teeth, y0))
    return clip_x(stroke(pts, thick, caps="butt"), x0, x1)


def ocarina12():
    def body(inset):
        x0, y0, x1, y1 = 0 + inset, 0 + inset, 880 - inset, 658 - inset
        rl, rr = 250 - inset, 150 - inset
        pts = []
        pts += arc_pts(x1 - rr, y0 + rr, rr, rr, -90, 0, 24)
        pts += arc_pts(x1 - rr, y1 - rr, rr, rr, 0, 90, 24)
        pts += arc_pts(x0 + rl, y1 - rl, rl, rl, 90, 180, 32)
        pts += arc_pts(x0 + rl, y0 + rl, rl, rl, 180, 270, 32)
        return pts

    def mouth(inset):
        x0, y0, x1, y1 = 840, 240 + inset, 1000 - inset, 400 - inset
        r = (y1 - y0) / 2
        return [(x0, y0)] + arc_pts(x1 - r, y0 + r, r, r, -90, 90, 24) + [(x0, y1)]

    return [add(body(0)), add(mouth(0)), sub(body(16)), sub(mouth(16))]


def ocarina3():
    holes = [(144, 164, 60), (52, 373, 60), (119, 425, 40), (173, 476, 50), (228, 522, 50), (142, 394, 24),
             (544, 148, 60), (332, 442, 50), (396, 496, 40), (450, 558, 50), (502, 611, 50), (368, 522, 24),
             (420, 379, 50), (480, 437, 40), (524, 508, 50), (566, 568, 50), (449, 459, 24), (506, 312, 50),
             (560, 372, 40), (592, 458, 50), (631, 520, 50), (532, 397, 24), (457, 343, 40), (488, 532, 24),
             (664, 580, 40)]
    pts = [(x, y) for x, y, _ in holes]
    hull = _convex_hull(pts)

    def outer(m):
        # the hull of the hole centres widened by the largest hole radius and the margin
        sh = [add(hull)]
        for i in range(len(hull)):
            sh += stroke([hull[i], hull[(i + 1) % len(hull)]], 2 * (30 + m))
        # the windway below
        inset = 30 - m
        sh.append(add(rect(250 + inset, inset, 470 - inset, 260)))
        return sh

    out = outer(30)
    inner = outer(14)
    mask_inner = [("-", cs) for op, cs in inner]
    return out + mask_inner


def _convex_hull(points):
    pts = sorted(set(points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def repeat_barline(start, dots):
    """Drawn at its left-top on a barline's reference point (the digits' baseline, one core-font
    ascent above the font's own), it stands where the barline does: 0.5 digit below the digits to
    1.6 digit above them, the dots spread about the digits' middle."""
    sh = [add(rect(0, 250, 80, 1300)), add(rect(130, 250, 160, 1300))]
    gap = min(325, 820 / (dots - 1)) if dots > 1 else 0
    r = min(42, gap / 2.6) if dots > 1 else 42
    for k in range(dots):
        sh.append(disc(255 - r, 750 + (k - (dots - 1) / 2) * gap, r))
    if not start:
        sh = transform_shape(sh, -1, 1, 255, 0)
    return sh


def star():
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        r = 250 if k % 2 == 0 else 100
        pts.append((250 + r * math.cos(a), 230 + r * math.sin(a)))
    return [add(pts)]


def circled_digit(d, style):
    """Chord degree marks: digit in a ring, in a square, or cut out of a disc."""
    txt, _ = text_shape("DejaVuSans-Bold", str(d), height=260)
    txt = fit(txt, (250 - 95, 120, 250 + 95, 380))
    if style == "ring":
        return [ring(250, 250, 250, 215)] + txt
    if style == "square":
        return [add(rect(0, 0, 500, 500), rect(36, 36, 464, 464))] + txt
    return [disc(250, 250, 250)] + [("-", cs) for op, cs in txt]


def accordion_mark(kind):
    """Chord-type marks of accordion basses: the characters for major, minor, 7 and seventh."""
    if kind == "major":  # 大
        return (stroke([(40, 300), (460, 310)], 48, caps="butt") +
                stroke(smooth([(250, 490), (245, 300), (190, 140), (40, 10)], 8), [50, 50, 46, 36]) +
                stroke(smooth([(262, 280), (340, 130), (470, 20)], 8), [40, 50, 56]))
    if kind == "minor":  # 小
        return (stroke([(250, 495), (250, 40), (195, 60)], 50, caps="butt") +
                stroke([(140, 330), (40, 120)], [40, 52]) +
                stroke([(360, 340), (460, 150)], [40, 52]))
    if kind == "seven":
        sh, _ = text_shape("DejaVuSans-Bold", "7", height=500)
        return sh
    # 七
    return (stroke([(30, 240), (470, 330)], 46, caps="butt") +
            stroke(smooth([(230, 495), (225, 140), (270, 40), (470, 40), (480, 110)], 8), [50, 50, 48, 44, 40]))


def measure_repeat():
    return [add([(40, 0), (130, 0), (460, 500), (370, 500)]), disc(110, 380, 62), disc(390, 120, 62)]


def zither(kind):
    if kind in ("up", "down"):
        sh = glide_wave(True) if kind == "up" else glide_wave(False)
        return sh
    # arrows with a short wave
    sh = wave_horz((0, 300, 300, 420), periods=1.5, thick_thin=False)
    sh += [add(rect(120, 40, 150, 260)), add([(60, 230), (210, 230), (135, 300)])]
    if kind == "arrow_down":
        sh = transform_shape(sh, 1, -1, 0, 460)
    return sh


# ---------------------------------------------------------------- the font content

DIGIT_FACES = [
    "DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif", None,
    "DejaVuSerif-Bold", "DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSans-Oblique",
    "DejaVuSans-BoldOblique", "DejaVuSerif-Italic", "DejaVuSerif-BoldItalic", "DejaVuSansMono-Oblique",
    "DejaVuSansMono-BoldOblique", "DejaVuSans-ExtraLight", "NotoSansCJK-Regular#2", "NotoSansCJK-Bold#2",
    "NotoSerifCJK-Regular#2", "NotoSerifCJK-Bold#2", "NotoSansCJK-Regular#7",
]

DIGIT_BOX = (0, 0, 400, 500)


# Where the tempo digits widen to their box (source units of DejaVu Sans Bold): the "1" in its foot
# and flag, left and right of the stem; the "4" narrows in the cross-bar's tail; the others across
# the middle, where only their horizontal strokes and the tops and bottoms of bowls pass.
TEMPO_DIGIT_SPREAD = [
    ((560, -0.5), (860, 0.5)),
    ((300, -0.5), (570, 0.0), (955, 0.0), (1200, 0.5)),
    ((560, -0.5), (860, 0.5)),
    ((540, -0.5), (840, 0.5)),
    ((1130, 0.0), (1300, 1.0)),
    ((570, -0.5), (870, 0.5)),
    ((570, -0.5), (870, 0.5)),
    ((560, -0.5), (840, 0.5)),
    ((560, -0.5), (860, 0.5)),
    ((550, -0.5), (850, 0.5)),
]


def digit_code(face, d):
    return 0x30 + 9 * face + d if face < 4 else 0x2600 + 9 * (face - 4) + d


def build():
    for lo, hi in CODE_RANGES:
        for c in range(lo, hi + 1):
            put_empty(c)

    # note digits of all faces, the drum cross last in each run
    for face, src in enumerate(DIGIT_FACES):
        for d in range(9):
            code = digit_code(face, d)
            if src is None:
                put_shape(code, hand_digit(d), DIGIT_BOX)
            else:
                put_font_glyph(code, src, "X" if d == 8 else str(d), DIGIT_BOX)

    # hand-written strokes and dot
    put_shape(0xF011, script_vert(), box_of(-1, 708, 73, 716))
    put_shape(0xF012, script_horz(), box_of(0, 87, 713, 73))
    put_shape(0xF013, script_dot(), box_of(80, 423, 33, 42))

    # accidentals share the natural's box
    acc_box = box_of(0, 500, 200, 593)
    put_shape(0x21, natural(), acc_box)
    put_shape(0x22, sharp(), acc_box)
    put_shape(0x23, flat(), acc_box)

    # articulations
    put_shape(0x24, wedge(False), box_of(0, 500, 226, 318))
    put_shape(0x25, accent(), box_of(0, 500, 345, 264))
    put_shape(0x26, [add(rect(0, 450, 400, 500))], box_of(0, 500, 400, 50))
    put_shape(0x27, fermata(), box_of(0, 500, 450, 271))
    put_shape(0x28, mordent(False), box_of(0, 500, 450, 186))
    put_shape(0x2A, wedge(True), box_of(0, 500, 226, 318))
    put_shape(0x2B, mordent(True), box_of(0, 500, 450, 186), advance=451)
    put_shape(0x29, trill(), box_of(-12, 500, 500, 266))
    put_shape(0x2D, paren((0, 0, 111, 500)), box_of(0, 500, 111, 500))

    # digit runs of meters and tempos, key letters, "1=" .. "7="
    for d in range(10):
        put_font_glyph(0x54 + d, "DejaVuSerif-Bold", str(d), box_of(0, 500, 400, 400))
        put_font_digit(0x5E + d, "DejaVuSans-Bold", str(d), box_of(0, 500, 400, 500), TEMPO_DIGIT_SPREAD[d])
    for k, letter in enumerate("CDEFGAB"):
        put_font_glyph(0x68 + k, "DejaVuSans", letter, box_of(0, 500, 500, 500))
    for d in range(1, 8):
        put_shape(0xF0A0 + d - 1, digit_equals(d, 1100), box_of(0, 500, 1100, 500))

    # tempo figures
    put_shape(0x7E, tempo_note("4th", 1100), box_of(0, 500, 1100, 500))
    put_shape(0x20, tempo_note("8th", 1200), box_of(0, 500, 1200, 500))
    put_shape(0xB6, tempo_note("4thDot", 1300), box_of(0, 500, 1300, 500))
    put_shape(0xB7, tempo_note("2th", 1100), box_of(0, 500, 1100, 500))
    put_shape(0xB9, tempo_note("2thDot", 1300), box_of(0, 500, 1300, 500))
    put_shape(0x6F, free_meter(), box_of(0, 500, 400, 500))

    put_shape(0x2C, breath(False), box_of(0, 345, 264, 345))
    put_shape(0xF05F, breath(True), box_of(0, 345, 264, 345))

    # dynamics
    dyn = [(0x75, "ppp", (0, 436, 1197, 438)), (0x76, "pp", (0, 436, 821, 438)), (0x77, "p", (20, 436, 445, 438)),
           (0x78, "mp", (0, 436, 800, 438)), (0x79, "mf", (0, 583, 800, 585)), (0x7A, "f", (22, 603, 473, 598)),
           (0x7B, "ff", (30, 593, 801, 585)), (0x7C, "fff", (0, 583, 1087, 585))]
    for code, text, b in dyn:
        sh, _ = text_shape("DejaVuSerif-BoldItalic", text, height=100, tracking=-0.02)
        put_shape(code, sh, box_of(*b))

    # repeat words and signs
    for code, text, b in [(0x70, "D.S.", (8, 363, 907, 366)), (0x71, "D.C.", (1, 366, 926, 369)),
                          (0x72, "Fine", (23, 355, 993, 356)), (0xF040, "D.S.1", (8, 363, 1153, 366)),
                          (0xF041, "D.S.2", (8, 363, 1153, 366)), (0xF044, "D.S.3", (8, 363, 1232, 373)),
                          (0xF045, "D.S.1.2", (8, 363, 1615, 366)), (0xF046, "D.S.1.3", (8, 363, 1615, 366)),
                          (0xF047, "D.S.2.3", (8, 363, 1615, 366)), (0xF079, "D.S.1.2.3", (8, 363, 2011, 366))]:
        put_shape(code, repeat_words(text), box_of(*b))
    put_shape(0x73, coda_shape(), box_of(0, 630, 551, 630))
    put_shape(0x74, segno_shape(), box_of(0, 537, 356, 537))
    for code, nums, w in [(0xF042, "1", 714), (0xF043, "2", 714), (0xF048, "3", 714), (0xF049, "1.2", 1123),
                          (0xF04A, "1.3", 1123), (0xF04B, "2.3", 1123), (0xF07A, "1.2.3", 1518)]:
        b = box_of(0, 537, w, 537)
        put_shape(code, segno_with_numbers(nums, b), b)

    # brackets, glides, fine tuning, returns, brace
    put_shape(0xA8, paren((0, 0, 155, 700)), box_of(0, 700, 155, 700))
    put_shape(0xA9, paren((0, 0, 155, 700), left=False), box_of(0, 700, 155, 700))
    put_shape(0xA2, glide_arrow(True), box_of(0, 500, 233, 500))
    put_shape(0xA3, glide_arrow(False), box_of(0, 500, 233, 500))
    put_shape(0xA4, glide_wave(True), box_of(0, 500, 252, 500))
    put_shape(0xA5, glide_wave(False), box_of(0, 500, 252, 500))
    put_shape(0xA6, fine_arrow(True), box_of(0, 500, 150, 500))
    put_shape(0xA7, fine_arrow(False), box_of(0, 500, 150, 500))
    put_shape(0x2F, return_sign(False), box_of(0, 286, 266, 286))
    put_shape(0xB8, return_sign(True), box_of(0, 441, 441, 441))
    put_shape(0xA0, brace(), box_of(0, 859, 141, 1000))

    # tremolo, lines, waves, ring, dot, rit.
    put_shape(0xAF, tremolo(), box_of(0, 500, 280, 324))
    put_shape(0xB0, wave_vert(), box_of(0, 500, 125, 476))
    put_shape(0xB1, [add(rect(0, 0, 35, 500))], box_of(0, 500, 35, 500))
    put_shape(0xB2, wave_horz((0, 375, 476, 500), tile=True), box_of(0, 500, 476, 125))
    put_shape(0xF070, sawtooth((0, 385, 320, 500), 3, 26), box_of(0, 500, 320, 115))
    put_shape(0xF071, sawtooth((0, 204, 360, 500), 3, 30, rise=0.85), box_of(0, 500, 360, 296))
    put_shape(0xF072, wave_horz((0, 174, 406, 500), periods=1, thick_thin=False, width=40, tile=True),
              box_of(0, 500, 406, 326))
    put_shape(0xF073, scallop((0, 352, 316, 500)), box_of(0, 500, 316, 148))
    put_shape(0xB3, [add(rect(0, 465, 400, 500))], box_of(0, 500, 400, 35))
    put_shape(0xB4, [ring(90, 410, 90, 72)], box_of(0, 500, 180, 180))
    put_shape(0xB5, [disc(62.5, 437.5, 62.5)], box_of(0, 500, 125, 125))
    sh, _ = text_shape("DejaVuSerif-BoldItalic", "rit.", height=100)
    put_shape(0xF05E, sh, box_of(-29, 646, 764, 508))

    # ocarina bodies
    put_shape(0xF014, ocarina12(), box_of(0, 658, 1000, 658))
    put_shape(0xF016, ocarina3(), box_of(0, 691, 710, 691))

    # measure repeat, line, circled-note brackets, repeat barlines and dots
    put_shape(0xF008, measure_repeat(), (0, 0, 500, 500))
    put_shape(0xF00C, [add(rect(0, 230, 500, 270))], (0, 230, 500, 270))
    put_shape(0xF00D, paren((0, 0, 120, 500)), (0, 0, 120, 500))
    put_shape(0xF00E, paren((0, 0, 120, 500), left=False), (0, 0, 120, 500))
    for k, dots in enumerate(range(2, 6)):
        put_shape(0xF018 + k, repeat_barline(True, dots), (0, 250, 255, 1300))
        put_shape(0xF01C + k, repeat_barline(False, dots), (0, 250, 255, 1300))
    put_shape(0xF04E, repeat_barline(True, 6), (0, 250, 255, 1300))
    put_shape(0xF04F, repeat_barline(False, 6), (0, 250, 255, 1300))
    put_shape(0xF02C, [disc(35, 165, 35), disc(35, 335, 35)], (0, 130, 70, 370))
    put_shape(0xF0D4, [add([(0, -141), (150, -141), (150, -91), (50, -91), (50, 809), (150, 809), (150, 859),
                            (0, 859)])], (0, -141, 150, 859))

    # articulations as extended symbols
    for dst, src in [(0xF050, 0x24), (0xF051, 0x25), (0xF052, 0x26), (0xF053, 0x27), (0xF054, 0x28),
                     (0xF055, 0x29), (0xF061, 0xAF)]:
        copy_glyph(dst, src)

    # zither marks
    put_shape(0xF062, zither("arrow_up"), (0, 0, 300, 460))
    put_shape(0xF063, zither("arrow_down"), (0, 0, 300, 460))
    put_shape(0xF20B, zither("up"), (0, 0, 252, 500))
    put_shape(0xF20D, zither("down"), (0, 0, 252, 500))

    # chord degrees: three runs of seven
    for d in range(1, 8):
        put_shape(0xF148 + d - 1, circled_digit(d, "ring"), (0, 0, 500, 500))
        put_shape(0xF256 + d - 1, circled_digit(d, "square"), (0, 0, 500, 500))
        put_shape(0xF16F + d - 1, circled_digit(d, "disc"), (0, 0, 500, 500))

    # accordion chord types
    for k, kind in enumerate(["major", "minor", "seven", "seventh"]):
        put_shape(0xF250 + k, accordion_mark(kind), (0, 0, 500, 500))

    put_shape(0xF523, star(), (0, 0, 500, 480))

    # chord names: letters, circled degrees, degrees with a circle, roman numerals
    cap = 440
    for k, letter in enumerate("ABCDEFG"):
        put_font_natural(0xF710 + k, "DejaVuSans", letter, cap)
    for d in range(1, 8):
        sh, adv = text_shape("DejaVuSans", str(d), scale=cap / 1493.0 * 0.7)
        txt = fit(sh, (110, 110, 290, 360))
        put_shape(0xF702 + d - 1, [ring(200, 235, 190, 162)] + txt, (10, 45, 390, 425), advance=400)
        sh2, adv2 = text_shape("DejaVuSans", str(d), scale=cap / 1493.0)
        sh2 += [ring(adv2 + 70, cap - 40, 55, 35)]
        bx0, by0, bx1, by1 = shape_bounds(sh2)
        put_shape(0xF709 + d - 1, sh2, (bx0, by0, bx1, by1), advance=round(bx1 + 40))
        roman = ["I", "II", "III", "IV", "V", "VI", "VII"][d - 1]
        sh3, adv3 = text_shape("DejaVuSerif", roman, scale=cap / 1493.0)
        bx0, by0, bx1, by1 = shape_bounds(sh3)
        put_shape(0xF717 + d - 1, sh3, (bx0, by0, bx1, by1), advance=round(adv3))
        sh4, adv4 = text_shape("DejaVuSerif", roman.lower(), scale=cap / 1493.0)
        bx0, by0, bx1, by1 = shape_bounds(sh4)
        put_shape(0xF71E + d - 1, sh4, (bx0, by0, bx1, by1), advance=round(adv4))

    # letters and signs for extended symbols: "!" .. "|" at U+F190 ..
    for ch in range(0x21, 0x7D):
        put_font_natural(0xF190 + ch - 0x21, "DejaVuSerif-BoldItalic", chr(ch), cap)

    # the chord-name alphabet: "!" .. "~" at U+F780 .., two marks in place of "!" and '"'
    for ch in range(0x21, 0x7F):
        code = 0xF780 + ch - 0x21
        if chr(ch) == "#":
            b = (30, 0, 290, 520)
            put_shape(code, sharp(), b, advance=330)
        else:
            put_font_natural(code, "DejaVuSans", chr(ch), cap)
    half_dim = [ring(150, 330, 110, 80), ("+", [[(40, 200), (70, 200), (270, 470), (240, 470)]])]
    put_shape(0xF780, half_dim, (30, 190, 280, 480), advance=320)
    put_shape(0xF781, [ring(150, 330, 110, 80)], (40, 220, 260, 440), advance=300)


# ---------------------------------------------------------------- writing the font


def glyph_name(code):
    return "uni%04X" % code


def make_font(path):
    build()
    codes = sorted(glyphs)
    order = [".notdef"] + [glyph_name(c) for c in codes]
    cmap = {c: glyph_name(c) for c in codes}
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)

    ttglyphs = {}
    metrics = {}
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 500))
    pen.lineTo((350, 500))
    pen.lineTo((350, 0))
    pen.closePath()
    pen.moveTo((100, 50))
    pen.lineTo((300, 50))
    pen.lineTo((300, 450))
    pen.lineTo((100, 450))
    pen.closePath()
    ttglyphs[".notdef"] = pen.glyph()
    metrics[".notdef"] = (400, 50)

    for code in codes:
        kind, data, adv = glyphs[code]
        pen = TTGlyphPen(None)
        if kind == "contours":
            for c in data:
                pen.moveTo((round(c[0][0]), round(c[0][1])))
                last = (round(c[0][0]), round(c[0][1]))
                for p in c[1:]:
                    q = (round(p[0]), round(p[1]))
                    if q != last:
                        pen.lineTo(q)
                        last = q
                pen.closePath()
        elif kind == "pen":
            rec, m, cubic = data
            # PostScript outlines run the other way round and use cubic curves
            rec.replay(TransformPen(Cu2QuPen(pen, 1.0, reverse_direction=True) if cubic else pen, m))
        g = pen.glyph()
        name = glyph_name(code)
        ttglyphs[name] = g
        metrics[name] = (adv, 0)

    fb.setupGlyf(ttglyphs)
    glyf = fb.font["glyf"]
    for name in order:
        g = glyf[name]
        lsb = g.xMin if g.numberOfContours != 0 else 0
        metrics[name] = (metrics[name][0], lsb)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=0, lineGap=0)
    fb.setupNameTable({
        "familyName": "ZvkCore",
        "styleName": "Regular",
        "uniqueFontIdentifier": "SoVerse: ZvkCore Regular",
        "fullName": "ZvkCore",
        "psName": "ZvkCore-Regular",
        "version": "Version 1.000",
        "copyright": "SoVerse music font. Digit and letter outlines derived from the DejaVu fonts "
                     "(Copyright (c) 2003 by Bitstream, Inc.; DejaVu changes are in the public domain) and "
                     "from Noto CJK (Copyright 2014-2022 Adobe, with Reserved Font Name 'Source').",
        # outlines taken from Noto CJK carry its licence to the whole font
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
                              "Outlines derived from the DejaVu fonts are also under the Bitstream Vera "
                              "Fonts licence.",
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupOS2(version=4, sTypoAscender=ASCENT, sTypoDescender=0, sTypoLineGap=0, usWinAscent=ASCENT, usWinDescent=0,
                usWeightClass=400, fsSelection=0x40 | 0x80, achVendID="ZVK ", sxHeight=300, sCapHeight=500)
    fb.setupPost(keepGlyphNames=False)
    fb.setupMaxp()
    head = fb.font["head"]
    head.macStyle = 0
    # a fixed date keeps the output identical from run to run
    head.created = head.modified = timestampFromString("Mon Dec 14 00:00:00 2026")
    fb.font.recalcTimestamp = False
    fb.save(path)
    check(path)


def check(path):
    f = TTFont(path)
    assert f["head"].unitsPerEm == UPM
    hh, os2 = f["hhea"], f["OS/2"]
    assert (hh.ascent, hh.descent, hh.lineGap) == (500, 0, 0)
    assert (os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap) == (500, 0, 0)
    assert (os2.usWinAscent, os2.usWinDescent) == (500, 0)
    cmap = f.getBestCmap()
    want = {c for lo, hi in CODE_RANGES for c in range(lo, hi + 1)}
    assert set(cmap) == want and len(want) == 2420, (len(cmap), len(want))
    print("%s: %d glyphs, %d code points" % (path, len(f.getGlyphOrder()), len(cmap)))


if __name__ == "__main__":
    make_font(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "ZvkCore.ttf"))
