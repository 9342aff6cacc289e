/*
 * Hands the SVG to rsvg-convert through files in a temporary folder and lays the PNG it writes on
 * white with OnWhite.
 */
#pragma once

// SVG pictures rendered by librsvg's rsvg-convert (run without a shell) and laid on white.

#include "tests/support/PageImages.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// ASvg at ADpi (its millimetre size decides the pixels) on white; false with the reason.
inline bool RsvgRenderOnWhite(const QByteArray& ASvg, float ADpi, QImage& AImage, QString& AError)
{
    // Cleared first, so that a failing return leaves a null image and not the caller's earlier
    // picture.
    AImage = QImage();
    QTemporaryDir Dir;
    if (!Dir.isValid())
    {
        AError = QStringLiteral("no temporary folder");
        return false;
    }
    const QString In = Dir.filePath(QStringLiteral("page.svg"));
    const QString Out = Dir.filePath(QStringLiteral("page.png"));
    {
        // The block ends f's life here: closing it flushes the buffered bytes before rsvg-convert
        // reads the file.
        QFile f(In);
        if (!f.open(QIODevice::WriteOnly) || f.write(ASvg) != ASvg.size())
        {
            AError = QStringLiteral("cannot write ") + In;
            return false;
        }
    }
    // QString::number ignores the locale, so 96 becomes "96.00" with a point everywhere.
    const QString Dpi = QString::number(double(ADpi), 'f', 2);
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"),
            {QStringLiteral("--dpi-x"), Dpi, QStringLiteral("--dpi-y"), Dpi, QStringLiteral("-f"),
             QStringLiteral("png"), QStringLiteral("-o"), Out, In});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    {
        AError = QStringLiteral("rsvg-convert failed: ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    // Loaded into memory whole, so the picture outlives Dir, which deletes both files on return.
    const QImage Page(Out);
    if (Page.isNull())
    {
        AError = QStringLiteral("rsvg-convert wrote no image");
        return false;
    }
    AImage = OnWhite(Page);
    return true;
}
