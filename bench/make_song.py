#!/usr/bin/python3
"""Writes a generated single-part song of MEASURES measures (four a line, with slurs and a
lyric line under every line) as a ZVK-ABC file (UTF-16LE with BOM, CR LF line ends): the song
of BenchDocuments_SinglePartSong (bench/BenchDocuments.h), for timing whole jobs such as
soverse_export_pdf. With --brace-at-end the last two lines are joined by a brace.
    python3 bench/make_song.py 2000 /tmp/song2000.zvkabc
"""

import sys

FIRST_LINE = ("// ************** ZVK-ABC File Ver 1.0 (for SoVerse v7.30d) "
              "**************(SoVerse v5)")
LINE = "3 3 4 5 | 5 4 (3_2_) 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $"
LYRIC = "晨光洒满青青山谷鸟儿唱着新的歌"


def song(lines, brace_at_end):
    out = [FIRST_LINE, "", "", ".Options", "", "", ".Fonts", "", "", ".Title", "Title = Bench",
           "KeyAndMeters = {1=D,4/4}", "", "", ".Voice"]
    out += [LINE] * lines
    out += ["", "", ".Words"]
    out += ["W1@%d,1:%s" % (4 * l + 1, LYRIC) for l in range(lines)]
    out += ["", "", ".Attachments"]
    if brace_at_end and lines >= 2:
        out.append("Brace@%d,1(-1.50,-1.70) = ZhiKuoHao, Right, 28.0, []" % (4 * (lines - 2) + 1))
    out += ["", "", ".Page", ""]
    return "\r\n".join(out)


def main(argv):
    args = [a for a in argv[1:] if a != "--brace-at-end"]
    if len(args) != 2 or not args[0].isdigit() or int(args[0]) < 4:
        sys.stderr.write("usage: make_song.py [--brace-at-end] MEASURES OUT.zvkabc\n")
        return 2
    text = song(int(args[0]) // 4, "--brace-at-end" in argv)
    with open(args[1], "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
