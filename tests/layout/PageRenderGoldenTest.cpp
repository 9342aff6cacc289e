// Page 1 of every demo song, rendered at 96 DPI, against images reviewed by hand
// (tests/data/render/). A page that differs is written next to the test binary for review.

#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

// Pixels whose channels differ by more than this count as different.
constexpr int cChannelTolerance = 48;
// At most this share of the page may differ (anti-aliasing of edges).
constexpr double cMaxDifferentShare = 0.001;

int CountDifferentPixels(const QImage& A, const QImage& B)
{
    int Count = 0;
    for (int y = 0; y < A.height(); ++y)
    {
        const QRgb* a = reinterpret_cast<const QRgb*>(A.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(B.constScanLine(y));
        for (int x = 0; x < A.width(); ++x)
            if (std::abs(qRed(a[x]) - qRed(b[x])) > cChannelTolerance ||
                std::abs(qGreen(a[x]) - qGreen(b[x])) > cChannelTolerance ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > cChannelTolerance)
                ++Count;
    }
    return Count;
}

TEST(PageRenderGoldenTest, FirstPageOfEachDemoSongMatchesItsReviewedImage)
{
    struct Case
    {
        const char* Demo;
        const char* Golden;
    };
    const Case Cases[] = {
        {"小星星.zvkabc", "xiaoxingxing-p1-96dpi.png"},
        {"欢乐颂.zvkabc", "huanlesong-p1-96dpi.png"},
    };
    for (const Case& C : Cases)
    {
        const QString Demo = QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + QString::fromUtf8(C.Demo);
        const QString GoldenFile = QStringLiteral(SOVERSE_TEST_DATA_DIR "/render/") + QString::fromUtf8(C.Golden);
        QImage Page;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(Demo, 0, 96.0f, Page, Error)) << Error.toStdString();
        QImage Golden(GoldenFile);
        ASSERT_FALSE(Golden.isNull()) << "missing " << GoldenFile.toStdString();
        Golden = Golden.convertToFormat(QImage::Format_RGB32);
        Page = Page.convertToFormat(QImage::Format_RGB32);
        const QString Actual = QDir::current().filePath(QStringLiteral("actual-") + QString::fromUtf8(C.Golden));
        if (Golden.size() != Page.size())
        {
            Page.save(Actual);
            ADD_FAILURE() << C.Golden << ": size differs; see " << Actual.toStdString();
            continue;
        }
        const int Different = CountDifferentPixels(Page, Golden);
        const int Allowed = int(cMaxDifferentShare * Page.width() * Page.height());
        if (Different > Allowed)
        {
            Page.save(Actual);
            ADD_FAILURE() << C.Golden << ": " << Different << " pixels differ (at most " << Allowed
                          << "); see " << Actual.toStdString();
        }
    }
}

} // namespace
