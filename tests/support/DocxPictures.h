/*
 * Runs the Python script through Python3_RunJson and copies the JSON object it returns into plain
 * structs: content holds sections, a section holds pictures, in the order of the JSON arrays.
 * Nothing is validated on the way: a key that is absent or of another type leaves an empty string,
 * zero or false, and the read still succeeds.
 */
#pragma once

// A .docx read back by python3-docx (tests/support/docx_pictures.py): its title, each section's
// page set-up in twips and the floating pictures of each section, with their PNG and SVG written
// into a folder.

#include "tests/support/Python3Json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct TrecDocxPicture
{
    // Held as the string the JSON carries: toString() converts nothing, so a JSON true or 1 would
    // arrive here as empty.
    QString BehindDoc;
    bool bWrapNone = false;
    QString HFrom;
    QString VFrom;
    qint64 X = 0;
    qint64 Y = 0;
    qint64 Cx = 0;
    qint64 Cy = 0;
    QString Png;
    QString PngType;
    QString Svg;
    QString SvgType;
};

struct TrecDocxSection
{
    qint64 Width = 0;
    qint64 Height = 0;
    qint64 Left = 0;
    qint64 Right = 0;
    qint64 Top = 0;
    qint64 Bottom = 0;
    bool bLandscape = false;
    bool bNewPage = false;
    QList<TrecDocxPicture> Pictures;
};

struct TrecDocxContent
{
    QString Title;
    int Breaks = 0;
    QList<TrecDocxSection> Sections;
};

// False with python's output in AError when the file cannot be read.
inline bool ReadDocxPictures(const QString& ADocx, const QString& AOutDir, TrecDocxContent& AContent, QString& AError)
{
    QJsonObject Root;
    // The script's path is joined at compile time, so SOVERSE_SOURCE_DIR must be a string literal.
    // A failed run returns before AContent is touched.
    if (!Python3_RunJson({QStringLiteral(SOVERSE_SOURCE_DIR "/tests/support/docx_pictures.py"), ADocx, AOutDir}, 60000,
                         Root, AError))
        return false;
    // Sections are appended below, so an object used for an earlier read must be emptied first.
    AContent = TrecDocxContent();
    AContent.Title = Root.value(QStringLiteral("title")).toString();
    AContent.Breaks = Root.value(QStringLiteral("breaks")).toInt();
    // Goes through double and drops a fraction, 12240.7 giving 12240, where toInt() would give 0;
    // whole numbers are exact up to 2^53.
    const auto Int = [](const QJsonObject& o, const char* k) { return qint64(o.value(QLatin1String(k)).toDouble()); };
    // Without a "sections" array the loop does not run and the result is true with no sections.
    for (const QJsonValue& s : Root.value(QStringLiteral("sections")).toArray())
    {
        const QJsonObject so = s.toObject();
        TrecDocxSection Section;
        Section.Width = Int(so, "width");
        Section.Height = Int(so, "height");
        Section.Left = Int(so, "left");
        Section.Right = Int(so, "right");
        Section.Top = Int(so, "top");
        Section.Bottom = Int(so, "bottom");
        Section.bLandscape = so.value(QStringLiteral("landscape")).toBool();
        Section.bNewPage = so.value(QStringLiteral("newPage")).toBool();
        for (const QJsonValue& v : so.value(QStringLiteral("pictures")).toArray())
        {
            const QJsonObject po = v.toObject();
            TrecDocxPicture Picture;
            Picture.BehindDoc = po.value(QStringLiteral("behindDoc")).toString();
            Picture.bWrapNone = po.value(QStringLiteral("wrapNone")).toBool();
            Picture.HFrom = po.value(QStringLiteral("hFrom")).toString();
            Picture.VFrom = po.value(QStringLiteral("vFrom")).toString();
            Picture.X = Int(po, "x");
            Picture.Y = Int(po, "y");
            Picture.Cx = Int(po, "cx");
            Picture.Cy = Int(po, "cy");
            Picture.Png = po.value(QStringLiteral("png")).toString();
            Picture.PngType = po.value(QStringLiteral("pngType")).toString();
            Picture.Svg = po.value(QStringLiteral("svg")).toString();
            Picture.SvgType = po.value(QStringLiteral("svgType")).toString();
            Section.Pictures << Picture;
        }
        // Stores a copy, so the pictures must be in Section by now.
        AContent.Sections << Section;
    }
    return true;
}
