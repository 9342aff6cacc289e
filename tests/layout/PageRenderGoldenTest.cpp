// Page 1 of every demo song and of the volta fixture, rendered at 96 DPI, against images reviewed by hand
// (tests/data/render/). A page that differs is written next to the test binary for review.

#include "tests/tools/render_page.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Pixels whose channels differ by more than this count as different (shades of
// anti-aliasing).
constexpr int cChannelTolerance = 48;
// At most this many pixels may differ: a digit changed for a similar one (5 for 6, 6 for 3)
// changes about 40 at 96 DPI.
constexpr int cMaxDifferentPixels = 8;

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

QImage Golden(const char* AName)
{
    QImage Image(QStringLiteral(SOVERSE_TEST_DATA_DIR "/render/") + QString::fromUtf8(AName));
    return Image.convertToFormat(QImage::Format_RGB32);
}

// A demo song by its name, or a test document by its path.
QString Demo(const char* AName)
{
    const QString Name = QString::fromUtf8(AName);
    return QDir::isAbsolutePath(Name) ? Name : QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/") + Name;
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
        // First and second endings, a split ending, repeat marks and an attached bracket.
        {SOVERSE_TEST_DATA_DIR "/layout/voltas_repeats.zvkabc", "voltas_repeats-p1-96dpi.png"},
    };
    for (const Case& C : Cases)
    {
        QImage Page;
        QString Error;
        ASSERT_TRUE(RenderPageToImage(Demo(C.Demo), 0, 96.0f, Page, Error)) << Error.toStdString();
        const QImage Expected = Golden(C.Golden);
        ASSERT_FALSE(Expected.isNull()) << "missing " << C.Golden;
        Page = Page.convertToFormat(QImage::Format_RGB32);
        const QString Actual = QDir::current().filePath(QStringLiteral("actual-") + QString::fromUtf8(C.Golden));
        if (Expected.size() != Page.size())
        {
            Page.save(Actual);
            ADD_FAILURE() << C.Golden << ": size differs; see " << Actual.toStdString();
            continue;
        }
        const int Different = CountDifferentPixels(Page, Expected);
        if (Different > cMaxDifferentPixels)
        {
            Page.save(Actual);
            ADD_FAILURE() << C.Golden << ": " << Different << " pixels differ (at most " << cMaxDifferentPixels
                          << "); see " << Actual.toStdString();
        }
    }
}

// The comparison is tight enough to see one digit changed for a similar one (5 for 6 in the
// second measure) on a page of the demo song.
TEST(PageRenderGoldenTest, OneChangedDigitFailsTheComparison)
{
    QFile In(Demo("小星星.zvkabc"));
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    QString Text = ABC_DecodeFileBytes(In.readAll());
    const QString Measure = QStringLiteral("| 6 6 5- |");
    const qsizetype At = Text.indexOf(Measure);
    ASSERT_GE(At, 0);
    Text.replace(At, Measure.size(), QStringLiteral("| 6 5 5- |"));
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("changed.zvkabc"));
    ASSERT_TRUE(ABC_WriteFileLines(File, ABC_SplitTextToLines(Text)));

    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(File, 0, 96.0f, Page, Error)) << Error.toStdString();
    const QImage Expected = Golden("xiaoxingxing-p1-96dpi.png");
    ASSERT_EQ(Page.size(), Expected.size());
    EXPECT_GT(CountDifferentPixels(Page.convertToFormat(QImage::Format_RGB32), Expected), cMaxDifferentPixels);
}

} // namespace
