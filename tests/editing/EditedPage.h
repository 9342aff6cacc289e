#pragma once

// The first page of an edited document drawn as printed, for tests that look at where the
// model puts its marks; the page is kept as a PNG for a person to look at.

#include "tests/editing/EditDocFixture.h"
#include "tests/tools/render_page.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

// As in the program, the music font and the default fonts are set and every score is built on
// a measuring destination of the page's resolution (symbol paths are cached by their text).
class TProgramFontsEnvironment : public ::testing::Environment
{
public:
    explicit TProgramFontsEnvironment(float ADpi) : FDpi(ADpi) {}
    void SetUp() override
    {
        FFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FFont.get();
        FontUsage_SetAllToDefault();
        FProbe = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FProbe, FDpi, FDpi);
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get(), true);
    }
    void TearDown() override
    {
        FDest.reset();
        FGraphics.reset();
        gZvk4MusicFont = nullptr;
        FFont.reset();
    }

private:
    float FDpi;
    std::unique_ptr<TZvk4MusicFont> FFont;
    QImage FProbe;
    std::unique_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};

// The document saved as a file and its first page drawn at ADpi; AFixup reads the model built
// from that file before the page is drawn.
template <typename TFixup>
bool RenderEditedPage(const TEditDoc& D, float ADpi, QImage& APage, QString& AError, TFixup&& AFixup)
{
    QTemporaryDir Dir;
    if (!Dir.isValid())
    {
        AError = QStringLiteral("no temporary folder");
        return false;
    }
    const QString File = Dir.filePath(QStringLiteral("edited.zvkabc"));
    if (!ABC_SaveDocumentFile(File, D.Text()))
    {
        AError = QStringLiteral("cannot write ") + File;
        return false;
    }
    return RenderPageToImage(File, 0, ADpi, APage, AError, false, std::forward<TFixup>(AFixup));
}

// The page written as AName in $SOVERSE_ARTIFACTS_DIR (or the working folder); the path is
// printed, empty when it could not be written.
inline QString SavePageForReview(const QImage& APage, const QString& AName)
{
    const QByteArray Out = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString Path =
        QDir(Out.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Out)).filePath(AName);
    if (!APage.save(Path))
        return QString();
    std::printf("%s\n", Path.toLocal8Bit().constData());
    return Path;
}

// Dark pixels of the page inside R (millimetres) grown by AMargin on every side; ATopRow, when
// given, gets the topmost row holding one (-1 when none).
inline int DarkPixelsIn(const QImage& APage, float ADpi, const TGPRectF& R, float AMargin = 0.0f,
                        int* ATopRow = nullptr)
{
    const auto Px = [ADpi](float AMM) { return int(AMM * ADpi / 25.4f); };
    int Count = 0;
    int Top = -1;
    for (int y = std::max(0, Px(R.Y - AMargin)); y <= std::min(APage.height() - 1, Px(R.GetBottom() + AMargin)); ++y)
        for (int x = std::max(0, Px(R.X - AMargin)); x <= std::min(APage.width() - 1, Px(R.GetRight() + AMargin));
             ++x)
            if (qGray(APage.pixel(x, y)) < 128)
            {
                ++Count;
                if (Top < 0)
                    Top = y;
            }
    if (ATopRow)
        *ATopRow = Top;
    return Count;
}
