#!/usr/bin/python3
"""Writes the demo songs of resources/demo/ and the templates of resources/template/
(UTF-16LE with BOM, CR LF line ends).

The melodies are written here as voice text. The lyric lines are built from plain
syllable strings: every syllable goes on the next note that starts a sung note, and
the notes in between (rests, notes under a slur, tie or tuplet) get a "/" skip mark.
Run it again after changing a song:  python3 resources/demo/make_demos.py

欢乐颂 is then passed through soverse_align_document (built with the tests, under
tests/tools of a build folder), which puts the parts of every system in columns: the
stored file carries the spacing that lines up the alto notes under the soprano notes
they sound with. The tool is looked for in build/*/tests/tools/ or named by the
environment variable SOVERSE_ALIGN_DOCUMENT.
"""

import glob
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

FIRST_LINE = ("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) "
              "**************(SoVerse v5)")

# --- voice text, as far as the demos use it ---------------------------------------------

BARLINE = re.compile(r"^(:\|:|\[\|\]|\|:|:\||\|\]|\|\||::|\|)(\[\S*)?$")
RETURN = re.compile(r"^\$(\([^)]*\))?$")
NOTE = re.compile(r"""
    ((?:\{\(\d+\}|\()*)        # arc starts: "(" or a tuplet group such as "{(3}"
    ([#b]*)([0-7])([',gd]*)    # accidentals, digit, octave marks
    (-{1,7}|[_.]{1,7})?        # duration marks
    (\)*)                      # arc ends
    """, re.VERBOSE)
DURATION = {"": 1.0, "-": 2.0, "--": 3.0, "---": 4.0, "_": 0.5, ".": 1.5, "_.": 0.75, "._": 0.75}


class Note:
    def __init__(self, m):
        self.arc_starts = len(re.findall(r"\(", m.group(1)))
        self.digit = m.group(3)
        self.accidental = m.group(2) != ""
        self.octave = m.group(4).count("'") + m.group(4).count("g") - m.group(4).count(",") - m.group(4).count("d")
        self.dv = DURATION[m.group(5) or ""]
        self.arc_ends = len(m.group(6))
        self.tuplet = "{(" in m.group(1)


# The brace length of each system of 欢乐颂, in millimetres, as automatic placement gives it.
BRACE_LENGTHS = [
    "32.8", "32.8", "33.5", "33.5", "32.8", "32.8", "33.5", "33.5",
    "33.5", "33.5", "33.5", "33.5", "33.8", "33.8", "33.5", "33.8",
    "32.8", "32.8", "33.5", "33.5", "32.8", "32.8", "34.5", "33.5",
    "32.8", "32.8", "33.5", "33.5", "32.8", "32.8", "33.5", "33.5",
]

def read_token(token):
    """The symbols of one voice token: ("note", Note), ("barline", text), ("return", text)."""
    if BARLINE.match(token):
        return [("barline", token)]
    if RETURN.match(token):
        return [("return", token)]
    symbols, pos = [], 0
    while pos < len(token):
        m = NOTE.match(token, pos)
        if not m or m.end() == pos:
            raise ValueError("not a note token: %r" % token)
        symbols.append(("note", Note(m)))
        pos = m.end()
    return symbols


def read_voice(text):
    symbols = []
    for token in text.split():
        symbols.extend(read_token(token))
    return symbols


def check_measures(text, beats=4.0):
    """Every measure closed by a barline holds exactly four quarter beats."""
    total, tuplet_left = 0.0, 0
    for kind, value in read_voice(text):
        if kind == "note":
            if value.tuplet:
                tuplet_left = 3
            total += value.dv * (2.0 / 3.0 if tuplet_left else 1.0)
            tuplet_left = max(0, tuplet_left - 1)
        elif kind == "barline" and total > 0:
            if abs(total - beats) > 1e-6:
                raise ValueError("measure of %s beats in: %s" % (total, text))
            total = 0.0
    if total > 0:
        raise ValueError("unclosed measure in: %s" % text)


def measure_count(text):
    """Measures as the score model counts them: a barline or line break closes a measure
    that has content; a barline at the start of an empty measure is its left barline."""
    count, content = 0, False
    for kind, _ in read_voice(text):
        if kind == "barline":
            if content:
                count, content = count + 1, False
            else:
                content = True
        elif kind == "return":
            if content:
                count, content = count + 1, False
        else:
            content = True
    return count + (1 if content else 0)


def sung_flags(text):
    """For every note of the text: True when it starts a sung note. Rests and notes that
    lie under an arc begun on an earlier note carry no syllable."""
    flags, open_arcs = [], 0
    for kind, note in read_voice(text):
        if kind != "note":
            continue
        flags.append(open_arcs == 0 and note.digit != "0")
        open_arcs += note.arc_starts - note.arc_ends
    return flags


def syllables(text):
    """Lyric syllables: one CJK character each, punctuation kept with the one before it."""
    result = []
    for ch in text:
        if ch in "，。！？、":
            result[-1] += ch
        elif not ch.isspace():
            result.append(ch)
    return result


def lyric_tokens(flags, words):
    """The syllables laid on the sung notes, each followed by one "/" per note skipped
    before the next syllable. Returns the tokens and the note index of the first one."""
    sung = [i for i, f in enumerate(flags) if f]
    if len(sung) != len(words):
        raise ValueError("%d sung notes for %d syllables: %s" % (len(sung), len(words), "".join(words)))
    tokens = []
    for k, i in enumerate(sung):
        skip = (sung[k + 1] - i - 1) if k + 1 < len(sung) else 0
        tokens.append(words[k] + "/" * skip)
    return tokens, sung[0]


def profile(voice_lines):
    """What a reader of the voice text should find, for the demo songs test."""
    symbols = read_voice(" ".join(voice_lines))
    notes = [v for kind, v in symbols if kind == "note"]
    barlines = [v for kind, v in symbols if kind == "barline"]
    return {
        "symbols": len(symbols),
        "notes": len(notes),
        "rests": sum(n.digit == "0" for n in notes),
        "barlines": len(barlines),
        "returns": sum(kind == "return" for kind, _ in symbols),
        "arc starts": sum(n.arc_starts for n in notes),
        "arc ends": sum(n.arc_ends for n in notes),
        "tuplets": sum(n.tuplet for n in notes),
        "accidentals": sum(n.accidental for n in notes),
        "octave up": sum(n.octave > 0 for n in notes),
        "octave down": sum(n.octave < 0 for n in notes),
        "voltas": [b[b.index("[") + 1:] for b in barlines if "[" in b and not b.startswith("[|")],
    }


def write_document(name, title_items, voice_lines, lyric_lines, attachment_lines=(),
                   options=(), fonts=(), folder=HERE):
    lines = [FIRST_LINE, "", ""]
    for header, body in ((".Options", list(options)), (".Fonts", list(fonts)), (".Title", title_items),
                         (".Voice", voice_lines), (".Words", lyric_lines),
                         (".Attachments", list(attachment_lines)), (".Page", [])):
        lines.append(header)
        lines.extend(body)
        lines.extend(["", ""])
    data = b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    if not voice_lines or voice_lines == [" $ "]:
        print("%s: %d lines" % (name, len(lines)))
        return
    print("%s: %d lines, %d measures" % (name, len(lines), measure_count(" ".join(voice_lines))))
    print("   ", profile(voice_lines))


def align_document(name):
    """Puts the parts of the document's systems in columns, in place."""
    tool = os.environ.get("SOVERSE_ALIGN_DOCUMENT")
    if not tool:
        root = os.path.dirname(os.path.dirname(HERE))
        found = sorted(glob.glob(os.path.join(root, "build", "*", "tests", "tools", "soverse_align_document")))
        tool = found[0] if found else None
    if not tool or not os.path.exists(tool):
        sys.exit("soverse_align_document not found: build it (tests/tools) or set SOVERSE_ALIGN_DOCUMENT")
    subprocess.run([tool, os.path.join(HERE, name)], check=True)


# --- 小星星 ------------------------------------------------------------------------------

def twinkle():
    voice = [
        "|: 1 1 5 5 | 6 6 5- | 4 4 3 3 |[1. 2 2 1 0 :|[2. 2. 7,_ 1- || $",
        "5 5 4 4 | 3 3 2- | 5_ 5_ #4_ 5_ 4 4 | 3. 3_ 2 0 | $",
        "1 1 5 5 | 6 6 (1'- | 1') 7 6 5 | {(3}4_3_2_) (3 4) 2 | 1-- 0 |] $",
    ]
    words = [
        "一闪一闪亮晶晶，满天都是小星星。放光明。",
        "挂在天空放光明，好像许多小小的眼睛。",
        "一闪一闪亮晶晶，满天都是小星星。",
    ]
    for line in voice:
        check_measures(line)
    flags, per_line = [], []
    for line, text in zip(voice, words):
        f = sung_flags(line)
        flags.extend(f)
        per_line.append(sum(f))
    tokens, first = lyric_tokens(flags, syllables("".join(words)))
    assert first == 0
    lyric_lines, k = [], 0
    for n in per_line:
        lyric_lines.append("".join(tokens[k:k + n]))
        k += n
    lyric_lines[0] = "W1@1,1:" + lyric_lines[0]
    title = [
        "Title = 小星星",
        "SubTitle = Ah! vous dirai-je, maman",
        "KeyAndMeters = {1=C,4/4}",
        "WordsByAndMusicBy = 法国民歌",
        "Expression = {J=96} 中速 亲切地",
    ]
    write_document("小星星.zvkabc", title, voice, lyric_lines)


# --- 欢乐颂 ------------------------------------------------------------------------------

SOPRANO = [
    "3 3 4 5", "5 4 3 2", "1 1 2 3", "3. 2_ 2-",
    "3 3 4 5", "5 4 3 2", "1 1 2 3", "2. 1_ 1-",
    "2 2 3 1", "2 (3_4_) 3 1", "2 (3_4_) 3 2", "1 2 5,-",
    "3 3 4 5", "5 4 3 (4_2_)", "1 1 2 3", "2. 1_ 1-",
]
ALTO = [
    "1 1 2 3", "3 2 1 7,", "5, 5, 7, 1", "1. 7,_ 7,-",
    "1 1 2 3", "3 2 1 7,", "5, 5, 7, 1", "7,. 1_ 1-",
    "7, 7, 1 5,", "7, (1_2_) 1 5,", "7, (1_2_) 1 7,", "5, 7, 5,-",
    "1 1 2 3", "3 2 1 (2_7,_)", "5, 5, 7, 1", "7,. 1_ 1-",
]

VERSES = [
    ["晨光洒满青青山谷，鸟儿唱着新的歌。",
     "朋友携手走向远方，心中充满了欢乐。",
     "无论风雨无论黑夜，我们并肩向前行。",
     "让那歌声飞过田野，飞向每一颗心灵。"],
    ["星星点亮宁静夜空，月儿照着小河流。",
     "千家万户灯火温暖，笑声飘在大街头。",
     "四海之内都是兄弟，天涯海角手拉手。",
     "和平之花开遍大地，欢乐永远在心头。"],
]


def octave_up(bar):
    """Every pitch of the bar one octave higher (tuplet groups untouched)."""
    def shift(m):
        marks = m.group(3)
        marks = marks.replace(",", "", 1) if "," in marks else marks + "'"
        return m.group(1) + m.group(2) + marks
    parts = re.split(r"(\{[^}]*\})", bar)
    return "".join(p if p.startswith("{") else re.sub(r"([#b]*)([1-7])([',]*)", shift, p) for p in parts)


def variation(n):
    """Soprano and alto bars of the n-th time through the theme (1-based). The soprano
    keeps its sung notes in every variation, so both verses fit each of them."""
    s, a = list(SOPRANO), list(ALTO)
    if n == 2:      # dotted openings, held alto notes
        for i in (0, 4, 12):
            s[i] = "3. 3_ 4 5"
            a[i] = "1- 2 3"
        for i in (2, 6, 14):
            s[i] = "1. 1_ 2 3"
    elif n == 3:    # slurred neighbour notes
        for i in (1, 5):
            s[i] = "5 (4_3_) 3 2"
            a[i] = "3 (2_1_) 1 7,"
        a[13] = "3 (2_1_) 1 (2_7,_)"
    elif n == 4:    # tied alto notes over the barline
        for i in (2, 6, 14):
            a[i] = "5, 5, 7, (1"
        a[3] = "1.) 7,_ 7,-"
        a[7] = a[15] = "1.) 1_ 1-"
    elif n == 5:    # soprano an octave higher
        s = [octave_up(b) for b in s]
    elif n == 6:    # triplets and a chromatic alto
        s[9] = "2 {(3}3_4_3_) 3 1"
        s[10] = "2 {(3}3_4_5_) 3 2"
        a[9] = "7, {(3}1_2_1_) 1 5,"
        a[10] = "7, (1_#1_) 2 7,"
        a[8] = "7, #5, 6, 5,"
    elif n == 7:    # phrases end with a breath
        s[3], s[7], s[15] = "3. 2_ 2 0", "2. 1_ 1 0", "2. 1_ 1 0"
        a[3], a[7], a[15] = "1. 7,_ 7, 0", "7,. 1_ 1 0", "7,. 1_ 1 0"
    elif n == 8:    # closing: high soprano in the last phrase
        for i in range(12, 16):
            s[i] = octave_up(s[i])
        s[15] = "2'. 1'_ 1'-"
    return s, a


def ode_to_joy():
    variations = 8
    voice, lyrics, braces = [], [], []
    measure = 0
    for n in range(1, variations + 1):
        s, a = variation(n)
        for row in range(4):
            last_row = row == 3
            last_line = n == variations and last_row
            bars_s, bars_a = s[4 * row:4 * row + 4], a[4 * row:4 * row + 4]
            end = " |] $" if last_line else " |"
            if last_line:
                ret = ""
            elif last_row and n == 4:
                ret = " $(False,0,1.0,True)"     # a page break between the halves
            elif last_row:
                ret = " $(False,0,2.0)"          # more room after a variation
            else:
                ret = " $"
            line_s = " | ".join(bars_s) + end + ("" if last_line else " $")
            line_a = " | ".join(bars_a) + end + ret
            check_measures(line_s)
            check_measures(line_a)
            flags = sung_flags(line_s)
            for v, verse in enumerate(VERSES):
                tokens, first = lyric_tokens(flags, syllables(verse[row]))
                note_in_measure = first  # the first sung note lies in the first bar
                lyrics.append("W%d@%d,%d:%s" % (v + 1, measure + 1, note_in_measure + 1, "".join(tokens)))
            # Where automatic brace placement puts it: from the upper part's barline top to the
            # lower part's barline bottom, each system with its own height.
            braces.append("Brace@%d,1(-2.20,-2.18) = ZhiKuoHao, Right, %s, []"
                          % (measure + 1, BRACE_LENGTHS[len(braces)]))
            voice.extend([line_s, line_a])
            measure += measure_count(line_s) + measure_count(line_a)
    title = [
        "Intro = 混声二部合唱",
        "Title = 欢乐颂",
        "SubTitle = 选自第九交响曲终乐章",
        "KeyAndMeters = {1=D,4/4}",
        "WordsByAndMusicBy = 贝多芬 曲",
        "Expression = {J=112} 庄严 热情地",
    ]
    write_document("欢乐颂.zvkabc", title, voice, lyrics, braces)
    align_document("欢乐颂.zvkabc")


# --- 铃儿响叮当 -------------------------------------------------------------------------

def jingle_bells():
    """Verse and chorus of the 1857 melody, no words."""
    voice = [
        "5, 3 2 1 | 5,-- 5,_ 5,_ | 5, 3 2 1 | 6,--- | $",
        "6, 4 3 2 | 7,--- | 5 5 4 2 | 3--- | $",
        "5, 3 2 1 | 5,--- | 5, 3 2 1 | 6,-- 6, | $",
        "6, 4 3 2 | 5 5 5 5 | 6 5 4 2 | 1- 5- || $",
        "3 3 3- | 3 3 3- | 3 5 1. 2_ | 3--- | $",
        "4 4 4. 4_ | 4 3 3 3_ 3_ | 3 2 2 3 | 2- 5- | $",
        "3 3 3- | 3 3 3- | 3 5 1. 2_ | 3--- | $",
        "4 4 4. 4_ | 4 3 3 3_ 3_ | 5 5 4 2 | 1--- |] $",
    ]
    for line in voice:
        check_measures(line)
    title = [
        "Title = 铃儿响叮当",
        "SubTitle = Jingle Bells",
        "KeyAndMeters = {1=G,4/4}",
        "WordsByAndMusicBy = [美] J. 皮尔彭特 曲",
        "Expression = {J=120} 欢快地",
    ]
    write_document("SoVerse示范曲-铃儿响叮当.zvkabc", title, voice, [])


# --- the template "手机竖屏" ------------------------------------------------------------

TEMPLATES = os.path.join(os.path.dirname(HERE), "template")


def phone_portrait():
    """A page of 100 x 178 mm (about a phone screen's 9:16) with 10 mm margins: two or three
    measures a line at the normal digit size, a smaller title block set closer, and tighter
    lines, so the page read on a phone needs no zooming."""
    options = [
        "Paper = 100, 178, 10, 10, 10, 10",
        "Digit = 0, 3.000, 0.80",
        "VertSpacing = 0.60, 0.25, 0.15, 1.20",
    ]
    fonts = [
        "Intro = Arial, 2.600, [I]",
        "Title = 微软雅黑, 5.000",
        "SubTitle = 仿宋, 3.400",
        "SubTitle2 = 仿宋, 3.200",
        "WordsByAndMusicBy = 楷体, 3.200",
        "KeyAndMeters = 微软雅黑, 3.200",
        "Expression = 微软雅黑, 3.200",
        "Lyric = 微软雅黑, 3.200",
    ]
    title = [name + " = " for name in ("Intro", "Title", "SubTitle", "SubTitle2", "KeyAndMeters",
                                       "WordsByAndMusicBy", "Expression")]
    title.append("LinePos = 0.0, 0.0, 11.0, 15.0, 11.0, 11.0, 15.0")
    os.makedirs(TEMPLATES, exist_ok=True)
    write_document("手机竖屏.@zvkabc", title, [" $ "], [], options=options, fonts=fonts, folder=TEMPLATES)


if __name__ == "__main__":
    twinkle()
    ode_to_joy()
    jingle_bells()
    phone_portrait()
