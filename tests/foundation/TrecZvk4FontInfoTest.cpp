/*
 * Covers three layers of font handling: a single font record with its unit conversions and text
 * form, the table that assigns a font to each usage, and the cached item that holds a created font
 * with its metrics. SetToDefault_Init() starts from built-in fonts and lets lines of
 * "defaultfont.txt" in the program folder replace families, so the file must be written and the
 * folder set before it is called. The fixture handles that folder, which is process-wide, and
 * clears it after each test. Expected families and metrics in the cached item tests depend on the
 * fonts installed on the machine.
 */
#include "foundation/TrecZvk4FontInfo.h"

#include "foundation/TQXGDIPlusFont.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/FifoProbe.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
const QString cYaHei = QStringLiteral("微软雅黑");

// Style is an int because OR-ed flags such as bold with italic lose their enum type; the cast back
// happens here once.
TrecZvk4FontInfo Font(const QString& family, float size, int style)
{
    TrecZvk4FontInfo f;
    f.Initialize(family, size, TGPFontStyle(style));
    return f;
}

void ExpectFont(const TrecZvk4FontInfos& infos, TZvk4FontUsage usage, const QString& family, float size, int style)
{
    // A failure inside this helper reports the helper's own line, so the trace names the usage
    // that was being checked.
    SCOPED_TRACE(testing::Message() << "usage " << int(usage));
    EXPECT_EQ(infos[usage].FamilyName, family);
    EXPECT_FLOAT_EQ(infos[usage].Size, size);
    EXPECT_EQ(int(infos[usage].Style), style);
}

// Points the program folder at a temporary folder holding "defaultfont.txt" for one test.
class DefaultFontFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs against a folder that was not
        // created.
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // WriteOnly truncates, so a second call in the same test replaces the earlier content
    // completely. The file is flushed and closed when f goes out of scope, before the caller lets
    // the font table read it.
    void WriteFile(const QByteArray& bytes)
    {
        QFile f(QDir(FDir.path()).filePath(QStringLiteral("defaultfont.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lines "F1" .. "Fn", CR LF after each.
    void WriteNumberedLines(int count)
    {
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += "F" + QByteArray::number(i) + "\r\n";
        WriteFile(bytes);
    }

    QTemporaryDir FDir;
};
} // namespace

TEST(TrecZvk4FontInfoTest, SizeConversionsBetweenMillimetresAndPoints)
{
    TrecZvk4FontInfo f = Font(QStringLiteral("Arial"), 3.5f, 0);
    // One point is 1/72 inch and one inch is 25.4 mm, so 3.5 mm gives 3.5 * 72 / 25.4 = 9.9213
    // points.
    EXPECT_NEAR(f.GetSizeOfPoint(), 9.9213f, 1e-3f);
    EXPECT_NEAR(f.GetSizeForDisplay(true), 9.9213f, 1e-3f);
    EXPECT_FLOAT_EQ(f.GetSizeForDisplay(false), 3.5f);

    f.SetSize(10.0f, true);
    // Size is stored in millimetres whatever unit is passed in: 10 points become 10 * 25.4 / 72 =
    // 3.5278 mm.
    EXPECT_NEAR(f.Size, 3.5278f, 1e-4f);
    f.SetSize(4.0f, false);
    EXPECT_FLOAT_EQ(f.Size, 4.0f);
}

TEST(TrecZvk4FontInfoTest, ToABCTextForms)
{
    struct Case
    {
        int style;
        bool bPoint;
        bool bSize;
        const char* expected;
    };
    // Leaving out the size keeps its separator, so the style stays the third field, as in "Arial,
    // , [US]". A style of 0 drops the bracket part together with its comma.
    const Case cases[] = {
        {FontStyleBold, false, true, "Arial, 3.500, [B]"},
        {0, false, true, "Arial, 3.500"},
        {0, false, false, "Arial, "},
        {FontStyleBold | FontStyleItalic, true, true, "Arial, 9.921, [BI]"},
        {FontStyleUnderline | FontStyleStrikeout, false, false, "Arial, , [US]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Font(QStringLiteral("Arial"), 3.5f, c.style).ToABCText(c.bPoint, c.bSize), QString::fromUtf8(c.expected));
    }
}

TEST(TrecZvk4FontInfoTest, OldChineseFamilyNamesBecomeTheNewOnes)
{
    // The match is exact and case-sensitive, which is why the lower-case "_gb2312" name passes
    // through. New names map to themselves, so converting twice does no harm.
    const std::pair<const char*, const char*> cases[] = {
        {"仿宋_GB2312", "仿宋"}, {"楷体_GB2312", "楷体"}, {"仿宋", "仿宋"},
        {"楷体", "楷体"},        {"Arial", "Arial"},     {"仿宋_gb2312", "仿宋_gb2312"},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(TrecZvk4FontInfo::GetNewFamilyNameForXPWin7(QString::fromUtf8(from)), QString::fromUtf8(to)) << from;

    TrecZvk4FontInfo f = Font(QStringLiteral("楷体_GB2312"), 4.0f, 0);
    f.CheckFamilyName();
    EXPECT_EQ(f.FamilyName, QStringLiteral("楷体"));
}

TEST(TrecZvk4FontInfoTest, InitializeFromFontAndCreateFontRoundTrip)
{
    const TrecZvk4FontInfo asked = Font(cYaHei, 3.2f, FontStyleItalic);
    const PGPFont font = asked.CreateFont();
    ASSERT_TRUE(font);
    // The unit has to be millimetres for the round trip to hold, since Initialize() takes the size
    // back from the font and Size is in millimetres.
    EXPECT_EQ(font->GetUnit(), UnitMillimeter);
    TrecZvk4FontInfo back;
    back.Initialize(font);
    EXPECT_EQ(back, asked);

    back.SetToInvalid();
    EXPECT_TRUE(back.FamilyName.isEmpty());
    EXPECT_EQ(back.Size, 0.0f);
    EXPECT_EQ(int(back.Style), 0);
}

TEST_F(DefaultFontFileTest, WithoutFileTheBuiltInTableFillsEveryUsage)
{
    TrecZvk4FontInfos infos;
    infos.SetToDefault_Init();
    // fuCore gets no family from the defaults, so the loop at the end of this test starts at
    // fuDefault.
    EXPECT_TRUE(infos[fuCore].FamilyName.isEmpty());
    ExpectFont(infos, fuDefault, QStringLiteral("Arial"), 3.5f, 0);
    ExpectFont(infos, fuIntro, QStringLiteral("Arial"), 3.0f, FontStyleItalic);
    ExpectFont(infos, fuTitle, cYaHei, 6.0f, 0);
    ExpectFont(infos, fuSubTitle2, DefaultFontName_FangSong, 3.8f, 0);
    ExpectFont(infos, fuWordsByAndMusicBy, DefaultFontName_KaiTi, 4.0f, 0);
    ExpectFont(infos, fuLyricVerseIndex, DefaultFontName_FangSong, 3.2f, FontStyleItalic);
    ExpectFont(infos, fuLyricExtra2, QStringLiteral("Arial"), 3.2f, FontStyleItalic);
    ExpectFont(infos, fuLyricChenCi, DefaultFontName_FangSong, 3.2f, 0);
    ExpectFont(infos, fuFangZiText, cYaHei, 2.8f, FontStyleItalic);
    ExpectFont(infos, fuMemo4, cYaHei, 4.5f, 0);
    ExpectFont(infos, fuWaterMark, QStringLiteral("Arial"), 3.5f, 0);
    ExpectFont(infos, fuPageNumber, cYaHei, 3.0f, 0);
    for (int u = fuDefault; u <= fuPageNumber; ++u)
        EXPECT_GT(infos.Value[size_t(u)].Size, 0.0f) << u;
}

// A short file must not leave usages without a family (invisible text): the usages it does
// not cover keep the built-in fonts.
TEST_F(DefaultFontFileTest, ThreeLineFileReplacesOnlyTheFirstThreeFamilies)
{
    QFile fixture(QStringLiteral(SOVERSE_TEST_DATA_DIR "/fonts/defaultfont_3lines.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    WriteFile(fixture.readAll());

    TrecZvk4FontInfos infos;
    infos.SetToDefault_Init();
    ExpectFont(infos, fuDefault, QStringLiteral("Liberation Serif"), 3.5f, 0);
    ExpectFont(infos, fuIntro, QStringLiteral("DejaVu Sans"), 3.0f, 0);
    ExpectFont(infos, fuTitle, QStringLiteral("AR PL UKai CN"), 6.0f, 0);
    ExpectFont(infos, fuSubTitle, DefaultFontName_FangSong, 4.0f, 0);
    ExpectFont(infos, fuLyricExtra1, QStringLiteral("Arial"), 3.2f, FontStyleItalic);
    ExpectFont(infos, fuLyricExtra2, QStringLiteral("Arial"), 3.2f, FontStyleItalic);
    ExpectFont(infos, fuDrumPitch, cYaHei, 3.5f, 0);
    ExpectFont(infos, fuMemo4, cYaHei, 4.5f, 0);
    ExpectFont(infos, fuWaterMark, QStringLiteral("Liberation Serif"), 3.5f, 0);
    ExpectFont(infos, fuPageNumber, cYaHei, 3.0f, 0);
}

// Line k is read when the file has k lines; line 13 is never read.
TEST_F(DefaultFontFileTest, EachLineIsUsedOnceTheFileReachesIt)
{
    struct Case
    {
        int lineCount;
        TZvk4FontUsage usage;
        const char* family;
        float size;
        int style;
    };
    const Case cases[] = {
        {12, fuLyricExtra1, "F12", 3.2f, 0},
        {12, fuLyricExtra2, "F12", 3.2f, 0},
        {12, fuLyricChenCi, "F10", 3.2f, 0},
        {13, fuDrumPitch, "微软雅黑", 3.5f, 0},
        {14, fuDrumPitch, "F14", 3.5f, 0},
        {15, fuAuxInfo, "F15", 3.0f, 0},
        {15, fuPageNumber, "F15", 3.0f, 0},
        {16, fuFangZiText, "微软雅黑", 2.8f, FontStyleItalic},
        {17, fuFangZiText, "F17", 2.8f, FontStyleItalic},
        {21, fuAttachText4, "F21", 3.5f, 0},
        {25, fuMemo4, "微软雅黑", 4.5f, 0},
        {26, fuMemo4, "F26", 4.5f, 0},
        {26, fuWaterMark, "F1", 3.5f, 0},
        {30, fuPartName, "F22", 3.2f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lineCount << " lines");
        WriteNumberedLines(c.lineCount);
        TrecZvk4FontInfos infos;
        infos.SetToDefault_Init();
        ExpectFont(infos, c.usage, QString::fromUtf8(c.family), c.size, c.style);
    }
}

TEST_F(DefaultFontFileTest, ByteOrderMarkDecidesEncodingAndLinesAreNotTrimmed)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The first line ends in LF and the second in a lone CR, so both must count as line ends. The
    // CR at the end must not yield an empty family for a third line, hence fuTitle keeps its
    // built-in font.
    WriteFile(encoder.encode(QStringLiteral(" 黑体 \n楷体\r")));
    TrecZvk4FontInfos infos;
    infos.SetToDefault_Init();
    ExpectFont(infos, fuDefault, QStringLiteral(" 黑体 "), 3.5f, 0);
    ExpectFont(infos, fuIntro, QStringLiteral("楷体"), 3.0f, 0);
    ExpectFont(infos, fuTitle, cYaHei, 6.0f, 0);
}

TEST(TrecZvk4CachedFontInfoItemTest, CheckComparesTheFamilyInEffectWithTheNameAskedFor)
{
    struct Case
    {
        const char* asked;
        int style;
        const char* inEffect;
        bool check;
        bool yaHei;
        bool yaHeiBold;
        bool yaHeiRegular;
    };
    // Names are compared without regard to case, so "arial" passes. An unknown family is replaced
    // by Arial and fails the check. An italic font of the third family is neither bold nor
    // regular, because regular needs a style of exactly 0.
    const Case cases[] = {
        {"Arial", 0, "Arial", true, false, false, false},
        {"arial", 0, "Arial", true, false, false, false},
        {"No Such Family", 0, "Arial", false, false, false, false},
        {"微软雅黑", 0, "微软雅黑", true, true, false, true},
        {"微软雅黑", FontStyleBold, "微软雅黑", true, true, true, false},
        {"微软雅黑", FontStyleItalic, "微软雅黑", true, true, false, false},
        {"Liberation Serif", 0, "Liberation Serif", true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        const QString asked = QString::fromUtf8(c.asked);
        TrecZvk4CachedFontInfoItem item;
        // The requested name is passed separately because the created font reports the family in
        // effect, which may already be a substitute.
        item.Initialize(TQXGDIPlusFont::CreateFont(asked, 3.5f, TGPFontStyle(c.style), UnitMillimeter), asked);
        ASSERT_TRUE(item.IsAssigned());
        EXPECT_EQ(item.FamilyName, QString::fromUtf8(c.inEffect));
        EXPECT_EQ(item.Check(), c.check);
        EXPECT_EQ(item.IsYaHei(), c.yaHei);
        EXPECT_EQ(item.IsYaHeiBold(), c.yaHeiBold);
        EXPECT_EQ(item.IsYaHeiRegular(), c.yaHeiRegular);
    }
}

TEST(TrecZvk4CachedFontInfoItemTest, MetricsComeFromTheInstalledFaceAndFreeClearsAll)
{
    TrecZvk4CachedFontInfoItem item;
    item.Initialize(TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 3.5f, FontStyleRegular, UnitMillimeter),
                    QStringLiteral("Arial"));
    // Liberation Sans: 2048 units per em, cell 1854 + 434, line spacing 2355.
    EXPECT_NEAR(item.FontSizePerDesignUnit, 3.5f / 2048.0f, 1e-7f);
    EXPECT_NEAR(item.WinAscent, 1854.0f * 3.5f / 2048.0f, 1e-5f);
    EXPECT_NEAR(item.WinDescent, 434.0f * 3.5f / 2048.0f, 1e-5f);
    EXPECT_NEAR(item.LineSpacing, 2355.0f * 3.5f / 2048.0f, 1e-5f);
    // Height is ascent plus descent, 1854 + 434 = 2288 units or about 3.91 mm. It is smaller than
    // the line spacing of 2355 units, which includes a gap of 67.
    EXPECT_NEAR(item.GetHeight(), 2288.0f * 3.5f / 2048.0f, 1e-5f);

    item.Free();
    EXPECT_FALSE(item.IsAvailable());
    EXPECT_FALSE(item.Family);
    EXPECT_TRUE(item.FamilyName.isEmpty());
    EXPECT_TRUE(item.FamilyName_Init.isEmpty());
    // Both names are empty after Free(), so Check() returns true. It reports a name mismatch, not
    // whether a font is present; IsAvailable() tells that.
    EXPECT_TRUE(item.Check());
}

// Only a regular file is read: a FIFO of that name leaves the built-in fonts at once.
TEST_F(DefaultFontFileTest, AFifoInPlaceOfTheFileLeavesTheBuiltInFonts)
{
    const QString name = QDir(FDir.path()).filePath(QStringLiteral("defaultfont.txt"));
    ASSERT_TRUE(MakeFifo(name));
    TrecZvk4FontInfos infos;
    // Opening a FIFO for reading normally blocks until a writer appears, so the call runs under a
    // probe that reports whether it waited.
    EXPECT_TRUE(ReturnsWithoutWaitingOn(name, [&]() { infos.SetToDefault_Init(); }));
    ExpectFont(infos, fuDefault, QStringLiteral("Arial"), 3.5f, 0);
    ExpectFont(infos, fuTitle, cYaHei, 6.0f, 0);
}
