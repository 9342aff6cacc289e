#!/usr/bin/python3
"""Builds ZVK_TaoDi.ttf, the built-in font of 12-hole ocarina fingerings.

Run with Debian's interpreter (it carries fontTools):  /usr/bin/python3 make_taodi.py [out.ttf]

Every glyph is the 12-hole ocarina of the music font's generator (make_zvkcore.ocarina12, the body
of U+F014) with its twelve holes drawn where the fingering diagrams put them: a covered hole is a
filled disc, an open hole a ring. The fingering table below (character, covered holes, the note it
gives) is ours and is explained in ZVK_TaoDi.md beside this script; the whole font is drawn here
from those primitives and is under the SIL Open Font License 1.1.
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_zvkcore as zc  # noqa: E402  (the shared drawing primitives)

FAMILY = "ZVK_TaoDi"
UPM = 1000
# The body's black box is the one of U+F014: 1000 x 658 units standing on the baseline.
BODY_W, BODY_H = 1000, 658
LSB = 40                      # side bearing on either side
ADVANCE = BODY_W + 2 * LSB
# The line centres the body: (ascent + descent) is one em.
ASCENT, DESCENT = 829, 171

# Holes of the 12-hole ocarina in body units, y upwards: centre x, centre y, outer diameter, ring width.
HOLES = [
    (174, 134, 141, 12),  # 0  A1  right thumb
    (102, 404, 83, 8),    # 1  A2  right little finger
    (205, 432, 83, 8),    # 2  A3  right ring finger
    (311, 481, 83, 8),    # 3  A4  right middle finger
    (382, 554, 83, 8),    # 4  A5  right index finger
    (254, 368, 67, 6),    # 5  A6  right sub-hole
    (580, 132, 141, 12),  # 6  B1  left thumb
    (505, 347, 83, 8),    # 7  B2  left little finger
    (574, 440, 83, 8),    # 8  B3  left ring finger
    (674, 510, 83, 8),    # 9  B4  left middle finger
    (785, 557, 83, 8),    # 10 B5  left index finger
    (520, 494, 67, 6),    # 11 B6  left sub-hole
]
ALL_HOLES = frozenset(range(12))

# Semitones each hole adds when it is opened (an alto C ocarina: all covered sounds A4).
HOLE_STEPS = {5: 1, 11: 2, 1: 2, 2: 2, 3: 1, 4: 2, 7: 2, 8: 2, 9: 1, 10: 2, 0: 2, 6: 3}
LOWEST = 69  # MIDI A4

NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_name(midi):
    return "%s%d" % (NOTE_NAMES[midi % 12], midi // 12 - 1)


def opened(*holes):
    """The covered holes of a fingering given by the holes it opens."""
    return sorted(ALL_HOLES - set(holes))


SUBS = (5, 11)
RIGHT = (1, 2, 3, 4)
LEFT = (7, 8, 9, 10)

# The fingering table: character, covered holes, MIDI note. The default fingerings run
# chromatically from U+0021 (A4) to U+0035 (F6); U+005C..U+0066 are the alternatives that
# the alternative cycles of the program step through.
FINGERINGS = [
    (0x0021, opened(), 69),                                      # A4: everything covered
    (0x0022, opened(5), 70),                                     # A#4
    (0x0023, opened(11), 71),                                    # B4
    (0x0024, opened(*SUBS), 72),                                 # C5
    (0x0025, opened(*SUBS, 3), 73),                              # C#5
    (0x0026, opened(*SUBS, 1), 74),                              # D5
    (0x0027, opened(*SUBS, 1, 3), 75),                           # D#5
    (0x0028, opened(*SUBS, 1, 2), 76),                           # E5
    (0x0029, opened(*SUBS, 1, 2, 3), 77),                        # F5
    (0x002A, opened(*SUBS, 1, 2, 4), 78),                        # F#5: middle finger down, index up
    (0x002B, opened(*SUBS, *RIGHT), 79),                         # G5
    (0x002C, opened(*SUBS, *RIGHT, 9), 80),                      # G#5
    (0x002D, opened(*SUBS, *RIGHT, 7), 81),                      # A5
    (0x002E, opened(*SUBS, *RIGHT, 7, 9), 82),                   # A#5
    (0x002F, opened(*SUBS, *RIGHT, 7, 8), 83),                   # B5
    (0x0030, opened(*SUBS, *RIGHT, 7, 8, 9), 84),                # C6
    (0x0031, opened(*SUBS, *RIGHT, 7, 8, 10), 85),               # C#6: middle finger down, index up
    (0x0032, opened(*SUBS, *RIGHT, *LEFT), 86),                  # D6: only the thumbs
    (0x0033, opened(*SUBS, *RIGHT, 7, 8, 10, 0), 87),            # D#6
    (0x0034, opened(*SUBS, *RIGHT, *LEFT, 0), 88),               # E6: left thumb only
    (0x0035, opened(*SUBS, *RIGHT, *LEFT, 6), 89),               # F6: right thumb only
    (0x005C, opened(5, 1), 72),                                  # C5: little finger for the left sub-hole
    (0x005D, opened(11, 1), 73),                                 # C#5: little finger for the right sub-hole
    (0x005E, opened(*SUBS, 2, 3), 75),                           # D#5: ring finger for the little finger
    (0x005F, opened(*SUBS, 1, 9), 75),                           # D#5: left middle finger for the right
    (0x0060, opened(*SUBS, 1, 2, 3, 9), 78),                     # F#5: F with the left middle finger up
    (0x0061, opened(*SUBS, 1, 2, 4, 7), 80),                     # G#5: F# with the left little finger up
    (0x0062, opened(*SUBS, 1, 2, 4, 7, 8), 82),                  # A#5: right middle finger down
    (0x0063, opened(*SUBS, 1, 2, 4, 7, 8, 9), 83),               # B5: right middle finger down
    (0x0064, opened(*SUBS, 1, 2, 4, *LEFT), 85),                 # C#6: right middle finger down
    (0x0065, opened(*SUBS, 1, 2, 4, *LEFT, 0), 87),              # D#6: right middle finger down
    (0x0066, opened(*SUBS, *RIGHT, 7, 8, 9, 6), 87),             # D#6: left index down, right thumb kept
]

# The next alternative of each character that has more than one fingering.
ALTERNATIVE_CYCLES = [
    (0x0024, 0x005C), (0x0025, 0x005D), (0x0027, 0x005E, 0x005F), (0x002A, 0x0060), (0x002C, 0x0061),
    (0x002E, 0x0062), (0x002F, 0x0063), (0x0031, 0x0064), (0x0033, 0x0065, 0x0066),
]


def check_table():
    codes = [c for c, _, _ in FINGERINGS]
    assert len(set(codes)) == len(codes)
    assert len({tuple(h) for _, h, _ in FINGERINGS}) == len(FINGERINGS), "two characters share a fingering"
    for code, covered, midi in FINGERINGS:
        sounding = LOWEST + sum(HOLE_STEPS[h] for h in ALL_HOLES - set(covered))
        assert sounding == midi, (hex(code), note_name(sounding), note_name(midi))
    pitch = {c: m for c, _, m in FINGERINGS}
    defaults = [c for c in codes if c < 0x0040]
    assert [pitch[c] for c in defaults] == list(range(69, 90)), "defaults run chromatically"
    for cycle in ALTERNATIVE_CYCLES:
        assert len({pitch[c] for c in cycle}) == 1, [hex(c) for c in cycle]
    assert sorted(c for cycle in ALTERNATIVE_CYCLES for c in cycle[1:]) == list(range(0x005C, 0x0067))


def fingering_shape(covered):
    shape = list(zc.ocarina12())
    for i, (x, y, d, w) in enumerate(HOLES):
        r = d / 2
        shape.append(zc.disc(x, y, r) if i in covered else zc.ring(x, y, r, r - w))
    return shape


def build():
    check_table()
    box = (LSB, 0, LSB + BODY_W, BODY_H)
    for code, covered, _ in FINGERINGS:
        zc.put_shape(code, fingering_shape(set(covered)), box, advance=ADVANCE)
    zc.put_empty(0x0020, advance=ADVANCE // 2)


def make_font(path):
    build()
    glyphs = zc.glyphs
    codes = sorted(glyphs)
    names = {c: zc.glyph_name(c) for c in codes}
    order = [".notdef"] + [names[c] for c in codes]
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(names)

    ttglyphs = {}
    advances = {}
    pen = TTGlyphPen(None)
    for c in ([(LSB, 0), (LSB, BODY_H), (LSB + 400, BODY_H), (LSB + 400, 0)],
              [(LSB + 50, 50), (LSB + 350, 50), (LSB + 350, BODY_H - 50), (LSB + 50, BODY_H - 50)]):
        pen.moveTo(c[0])
        for p in c[1:]:
            pen.lineTo(p)
        pen.closePath()
    ttglyphs[".notdef"] = pen.glyph()
    advances[".notdef"] = 400 + 2 * LSB
    for code in codes:
        kind, contours, adv = glyphs[code]
        pen = TTGlyphPen(None)
        if kind == "contours":
            for c in contours:
                last = (round(c[0][0]), round(c[0][1]))
                pen.moveTo(last)
                for p in c[1:]:
                    q = (round(p[0]), round(p[1]))
                    if q != last:
                        pen.lineTo(q)
                        last = q
                pen.closePath()
        ttglyphs[names[code]] = pen.glyph()
        advances[names[code]] = adv

    fb.setupGlyf(ttglyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    for name in order:
        g = glyf[name]
        metrics[name] = (advances[name], g.xMin if g.numberOfContours != 0 else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "SoVerse: %s Regular" % FAMILY,
        "fullName": FAMILY,
        "psName": FAMILY.replace("_", "-") + "-Regular",
        "version": "Version 1.000",
        "copyright": "SoVerse 12-hole ocarina fingering font, drawn by its own generator.",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "licenseInfoURL": "https://openfontlicense.org",
    })
    fb.setupOS2(version=4, sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0, usWinAscent=ASCENT,
                usWinDescent=DESCENT, usWeightClass=400, fsSelection=0x40 | 0x80, achVendID="ZVK ",
                sxHeight=BODY_H, sCapHeight=BODY_H)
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
    assert f["name"].getDebugName(1) == FAMILY
    cmap = f.getBestCmap()
    want = {c for c, _, _ in FINGERINGS} | {0x0020}
    assert set(cmap) == want, sorted(set(cmap) ^ want)
    glyf = f["glyf"]
    for code, _, _ in FINGERINGS:
        g = glyf[cmap[code]]
        assert (g.xMin, g.yMin, g.xMax, g.yMax) == (LSB, 0, LSB + BODY_W, BODY_H), (hex(code), g.xMin, g.yMax)
    print("%s: %d glyphs, %d code points" % (path, len(f.getGlyphOrder()), len(cmap)))


def table_markdown():
    """The fingering table as ZVK_TaoDi.md lists it."""
    hole_names = ["A%d" % (i + 1) for i in range(6)] + ["B%d" % (i + 1) for i in range(6)]
    rows = ["| character | note | covered holes | open holes |", "|---|---|---|---|"]
    for code, covered, midi in FINGERINGS:
        open_holes = sorted(ALL_HOLES - set(covered))
        rows.append("| U+%04X %s | %s | %s | %s |" % (
            code, "`` ` ``" if chr(code) == "`" else "`%s`" % chr(code), note_name(midi),
            " ".join(hole_names[h] for h in covered) or "none",
            " ".join(hole_names[h] for h in open_holes) or "none"))
    return "\n".join(rows)


def table_cpp():
    """The rows of Zvk4TaoDiFingerings in symbols/ZvkTaoDiFontTable.cpp."""
    return "\n".join("    {0x%04X, 0x%03X, %d}, // %s" % (code, sum(1 << h for h in covered), midi, note_name(midi))
                     for code, covered, midi in FINGERINGS)


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] in ("--table", "--cpp"):
        check_table()
        print(table_markdown() if sys.argv[1] == "--table" else table_cpp())
    else:
        make_font(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "ZVK_TaoDi.ttf"))
