#pragma once

// What python3-pil, a reader we do not write, sees in image files.

#include "tests/support/Python3Json.h"

#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

inline const char* const cPilScript = R"PY(
import json, sys
from PIL import Image, ImageChops

def info(path, points):
    im = Image.open(path)
    im.load()
    d = {"format": im.format, "width": im.size[0], "height": im.size[1], "mode": im.mode,
         "dpi": [float(v) for v in im.info["dpi"]] if "dpi" in im.info else None}
    rgba = im.convert("RGBA")
    d["px"] = [list(rgba.getpixel(p)) for p in points]
    colors = im.convert("RGB").getcolors(1 << 16)
    d["colors"] = len(colors) if colors is not None else -1
    d["websafe"] = colors is not None and all(c % 51 == 0 for _, px in colors for c in px)
    return d

if sys.argv[1] == "info":
    points = [tuple(int(v) for v in p.split(",")) for p in sys.argv[3:]]
    print(json.dumps(info(sys.argv[2], points)))
elif sys.argv[1] == "rounded":
    # The first image rounded per channel to the levels 0, 51, ..., 255 against the second.
    a = Image.open(sys.argv[2]).convert("RGB")
    b = Image.open(sys.argv[3]).convert("RGB")
    lut = [((v + 25) // 51) * 51 for v in range(256)] * 3
    same = a.size == b.size and ImageChops.difference(a.point(lut), b).getbbox() is None
    print(json.dumps({"same": same}))
)PY";

// The script's answer; empty with the reason in AError when it did not run.
inline QJsonObject Pil_Run(const QStringList& AArgs, QString& AError)
{
    QJsonObject Answer;
    Python3_RunJson(QStringList{QStringLiteral("-c"), QString::fromUtf8(cPilScript)} + AArgs, 120000, Answer, AError);
    return Answer;
}

// Format ("PNG", "GIF", ...), width, height, mode, dpi ([x, y] or null), colors (distinct RGB
// colours, -1 beyond 65536), websafe (all of them web-safe) and px (the RGBA of each of APoints).
inline QJsonObject Pil_ImageInfo(const QString& AFile, QString& AError, const std::vector<QPoint>& APoints = {})
{
    QStringList Args{QStringLiteral("info"), AFile};
    for (const QPoint& p : APoints)
        Args << QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y());
    return Pil_Run(Args, AError);
}

// True when AGif is APng with each channel rounded to the nearest web-safe level.
inline bool Pil_IsWebSafeRounding(const QString& APng, const QString& AGif, QString& AError)
{
    return Pil_Run({QStringLiteral("rounded"), APng, AGif}, AError).value(QStringLiteral("same")).toBool();
}
