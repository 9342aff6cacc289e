#pragma once

// One page of a PDF file as poppler's pdftoppm renders it (package poppler-utils).

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Page APage (0-based) at ADpi over white; false with the reason when pdftoppm fails.
inline bool PopplerRenderPage(const QString& APdf, int APage, int ADpi, QImage& AImage, QString& AError)
{
    QTemporaryDir Dir;
    const QString Base = Dir.filePath(QStringLiteral("page"));
    const QString Page = QString::number(APage + 1);
    QProcess P;
    P.setProcessChannelMode(QProcess::MergedChannels);
    P.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(ADpi),
                                         QStringLiteral("-f"), Page, QStringLiteral("-l"), Page,
                                         QStringLiteral("-singlefile"), APdf, Base});
    if (!P.waitForFinished(60000) || P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0)
    {
        AError = QStringLiteral("pdftoppm failed: ") + P.errorString() + QLatin1Char(' ') +
                 QString::fromLocal8Bit(P.readAll());
        return false;
    }
    // poppler reports damaged content on stderr and still renders: that is a failure too.
    const QString Said = QString::fromLocal8Bit(P.readAll()).trimmed();
    if (!Said.isEmpty())
    {
        AError = QStringLiteral("pdftoppm said: ") + Said;
        return false;
    }
    AImage = QImage(Base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    if (AImage.isNull())
    {
        AError = QStringLiteral("pdftoppm wrote no image");
        return false;
    }
    return true;
}
