/*
 * Checks the option helpers that work on files, images, colours, tuplets and default records. The
 * tests that need files share a fixture that makes a temporary folder the program folder, from
 * which the template and exit marker paths are derived. The remaining tests are pure calculations
 * on tables of cases, with tuplet lengths given in quarters.
 */
#include "foundation/TrecAnnotationSymbolInfo.h"
#include "foundation/TrecDoReMiOperationInfo.h"
#include "foundation/TrecTupletInfoItem.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program folder is a setting of the whole process. Each test therefore gets a fresh folder,
// and TearDown resets the setting before FDir is destroyed, or later tests would point to a folder
// that is gone.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // Makes a file of one byte, replacing an old one. It must return void, as ASSERT_TRUE leaves
    // the function with a plain return; a failure ends this call but not the calling test.
    void Touch(const QString& AFileName)
    {
        QFile f(AFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    QTemporaryDir FDir;
};

TEST_F(ProgramFolderTest, TemplateNamesAndFiles)
{
    // An empty name or one with a path in it gives no file name at all, so a template name cannot
    // lead out of the template folder.
    EXPECT_EQ(GetTemplateFileName(QString()), QString());
    EXPECT_EQ(GetTemplateFileName(QStringLiteral("../evil")), QString());
    EXPECT_EQ(GetTemplateFileName(QStringLiteral("a/b")), QString());
    EXPECT_EQ(GetTemplateFileList(), QStringList()); // no folder yet
    const QString folder = GetTemplateFolder();
    EXPECT_TRUE(folder.startsWith(QDir(FDir.path()).absolutePath()));
    EXPECT_EQ(GetTemplateFileName(QStringLiteral("合唱")), folder + QStringLiteral("合唱.@zvkabc"));

    ASSERT_TRUE(QDir().mkpath(folder));
    // The names are made in reverse order, so the sorted list below does not merely follow the
    // order of creation.
    Touch(GetTemplateFileName(QStringLiteral("b-choir")));
    Touch(GetTemplateFileName(QStringLiteral("a-solo")));
    // This extension lacks the @ sign, so the file is not listed as a template and must survive
    // the deletions.
    Touch(folder + QStringLiteral("notes.zvkabc"));
    EXPECT_EQ(GetTemplateNameList(), (QStringList{QStringLiteral("a-solo"), QStringLiteral("b-choir")}));
    ASSERT_EQ(GetTemplateFileList().size(), 2);

    // Deletion goes by name: a name not there, or one leaving the folder, deletes nothing.
    EXPECT_FALSE(DeleteTemplateFile(QStringLiteral("c-gone")));
    EXPECT_FALSE(DeleteTemplateFile(QStringLiteral("../notes")));
    EXPECT_FALSE(DeleteTemplateFile(QString()));
    EXPECT_TRUE(DeleteTemplateFile(QStringLiteral("b-choir")));
    EXPECT_EQ(GetTemplateNameList(), QStringList{QStringLiteral("a-solo")});
    EXPECT_FALSE(DeleteTemplateFile(QStringLiteral("b-choir")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("notes.zvkabc")));
}

// A read-only install keeps its templates in share/soverse/template/; the user's template
// folder is made with them once, and what the user deletes there stays deleted.
TEST_F(ProgramFolderTest, ShippedTemplatesAreCopiedIntoANewTemplateFolder)
{
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // Points the user data folder into the temporary one, so that the user's own templates are
    // neither read nor changed by the test.
    qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("data")).toUtf8());
    const QString root = QDir(FDir.path()).absolutePath() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("share/soverse/template")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("bin")));
    Touch(root + QStringLiteral("share/soverse/template/手机竖屏.@zvkabc"));
    Touch(root + QStringLiteral("share/soverse/template/readme.txt"));
    // With bin as the program folder, the shipped templates are looked for beside it in share, and
    // the user's template folder must lie outside bin.
    SetProgramFolder(root + QStringLiteral("bin"), true);
    ASSERT_FALSE(GetTemplateFolder().startsWith(root + QStringLiteral("bin")));
    EXPECT_EQ(GetShippedTemplateFolder(), root + QStringLiteral("share/soverse/template/"));

    EXPECT_TRUE(Templates_InstallShipped());
    EXPECT_EQ(GetTemplateNameList(), QStringList{QStringLiteral("手机竖屏")});
    EXPECT_FALSE(QFile::exists(GetTemplateFolder() + QStringLiteral("readme.txt")));
    EXPECT_TRUE(DeleteTemplateFile(QStringLiteral("手机竖屏")));
    // The folder exists by now, so nothing is copied, and that still counts as success.
    EXPECT_TRUE(Templates_InstallShipped());
    EXPECT_EQ(GetTemplateNameList(), QStringList());

    // An unset variable was read as empty bytes, so it is unset again and not left behind with an
    // empty value.
    if (oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
}

TEST_F(ProgramFolderTest, AbnormalExitMarkerHoldsOnlyTheByteOrderMark)
{
    EXPECT_TRUE(AbnormalExitMarker_GetFileName().endsWith(QStringLiteral("/ZvkLog.txt")));
    EXPECT_FALSE(AbnormalExitMarker_Exists());
    AbnormalExitMarker_Create();
    ASSERT_TRUE(AbnormalExitMarker_Exists());
    QFile f(AbnormalExitMarker_GetFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // FF FE is the byte order mark of UTF-16 little endian.
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE", 2));
    f.close();

    AbnormalExitMarker_Create(); // a second run rewrites it, not appends
    EXPECT_EQ(QFileInfo(AbnormalExitMarker_GetFileName()).size(), 2);
    AbnormalExitMarker_Delete();
    EXPECT_FALSE(AbnormalExitMarker_Exists());
    AbnormalExitMarker_Delete(); // nothing to delete is fine
}

TEST_F(ProgramFolderTest, ImageSizeCheck)
{
    const QString file = FDir.filePath(QStringLiteral("wide.png"));
    QImage image(2000, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(file));

    QString warning = QStringLiteral("old");
    // The limit itself is allowed: a width of 2000 passes at 2000 and fails at 1999. The old
    // warning is cleared on success, so the caller may reuse the string.
    EXPECT_TRUE(CheckImageFileSize(file, warning, 2000));
    EXPECT_TRUE(warning.isEmpty());
    EXPECT_FALSE(CheckImageFileSize(file, warning, 1999));
    EXPECT_TRUE(warning.startsWith(QStringLiteral("警告：图像文件太大！\r\n") + file + QStringLiteral("\r\n")));
    EXPECT_TRUE(warning.contains(QStringLiteral("不宜超过1999像素。\r\n而目前的大小是2000x100像素。")));

    // A file that is not an image is not passed as fitting.
    const QString text = FDir.filePath(QStringLiteral("not-an-image.png"));
    Touch(text);
    // The check fails but the warning stays empty, so callers have to go by the return value and
    // not by the text.
    EXPECT_FALSE(CheckImageFileSize(text, warning, 2000));
    EXPECT_TRUE(warning.isEmpty());
    EXPECT_FALSE(CheckImageFileSize(FDir.filePath(QStringLiteral("missing.png")), warning, 2000));
}

TEST(ColourRoutinesTest, ChangeAlphaAndBlend)
{
    EXPECT_EQ(GPColor_ChangeAlpha(0xFF123456u, 0x80), 0x80123456u);
    // Weight is the share of C2 out of 255, and the result is opaque whatever the alpha of the
    // inputs. With 51, a fifth, red is 16 x 0.8 + 48 x 0.2 = 22.4, cut to 0x16, and blue is 48 x
    // 0.8 + 16 x 0.2 = 41.6, cut to 0x29.
    struct
    {
        TGPColor C1, C2;
        std::uint8_t Weight;
        TGPColor Expected;
    } const cases[] = {
        {0x00FF0000u, 0xFF0000FFu, 0, 0xFFFF0000u},
        {0x00FF0000u, 0x000000FFu, 255, 0xFF0000FFu},
        {0xFFFFFFFFu, 0xFF000000u, 128, 0xFF7F7F7Fu}, // 255 x 127 / 255
        {0xFF102030u, 0xFF302010u, 51, 0xFF162029u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GPColor_Blend(c.C1, c.C2, c.Weight), c.Expected) << std::hex << c.C1 << " " << c.C2;
}

TEST(TupletRoutinesTest, TupletDV)
{
    const TrecZvk4Meter m24 = TrecZvk4Meter::Create(2, 4);
    const TrecZvk4Meter m68 = TrecZvk4Meter::Create(6, 8);
    // In 2/4 the results above zero follow 2^(k - P) / N, with 2^k the largest power of two not
    // above N: for N = 5 and P = 2 this is 2^0 / 5 = 0.2. A duplet in 6/8 takes the time of three
    // notes, so it gives 3 / 2 / 2 = 0.75 where 2/4 gives 0.5. Values out of range give 0.
    struct
    {
        int N, P;
        // Held by reference, so both meters must be declared before the table and outlive it.
        const TrecZvk4Meter& Meter;
        float Expected;
    } const cases[] = {
        {3, 1, m24, 1.0f / 3.0f}, {3, 1, m68, 1.0f / 3.0f}, {2, 1, m68, 0.75f},  {2, 1, m24, 0.5f},
        {5, 2, m24, 0.2f},        {6, 2, m68, 1.0f / 6.0f}, {1, 0, m24, 1.0f},    {0, 1, m24, 0.0f},
        {3, -1, m24, 0.0f},       {-3, 1, m24, 0.0f},       {100, 0, m24, 0.0f},  {64, 0, m24, 1.0f},
        {2, 5, m24, 0.0625f / 2.0f}, // 2^-4 is the smallest factor
        {2, 6, m24, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetTupletDV(c.N, c.P, c.Meter), c.Expected) << c.N << " " << c.P;
}

TEST(TupletRoutinesTest, RealDVOfATupletItem)
{
    const TrecZvk4Meter m24 = TrecZvk4Meter::Create(2, 4);
    TrecTupletInfoItem t;
    // A new item describes no tuplet yet, and its real length is 0, not the plain length of the
    // note.
    EXPECT_FLOAT_EQ(t.GetRealDV(sd8th, m24), 0.0f);
    // An eighth triplet: each eighth lasts a third of a quarter.
    t.TupletNumber = 3;
    t.MinDuration = sd8th;
    EXPECT_FLOAT_EQ(t.GetRealDV(sd8th, m24), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(t.GetRealDV(sd4th, m24), 2.0f / 3.0f);
    // An explicit total wins.
    t.TotalDuration_ABCInfo = 3;
    t.TotalDuration = 4;
    EXPECT_FLOAT_EQ(t.GetRealDV(sd8th, m24), 0.375f);
    // A total of 0 also counts as explicit: the result is 0 and does not fall back to the triplet
    // values, which are still set.
    t.TotalDuration = 0;
    EXPECT_FLOAT_EQ(t.GetRealDV(sd8th, m24), 0.0f);
}

TEST(SharedRecordsTest, Defaults)
{
    TrecAnnotationSymbolInfo a;
    // A value other than the default is set first, so the check proves that SetToDefault
    // overwrites it. The same is done with the text so below.
    a.AType = 1;
    a.SetToDefault();
    EXPECT_EQ(a.AType, 4);
    EXPECT_EQ(a.Size, TGPSizeF(6, 6));
    EXPECT_EQ(a.Color, 0x80FF0000u);

    TrecDoReMiOperationInfo d;
    d.TextArray[4] = QStringLiteral("so");
    d.SetToDefault();
    EXPECT_EQ(d.TextArray[4], QStringLiteral("sol"));
    EXPECT_EQ(d.TextArray[6], QStringLiteral("si"));
    EXPECT_FLOAT_EQ(d.PosCoefY, -2.0f);
    EXPECT_FLOAT_EQ(d.ScaleX, 0.8f);
    EXPECT_EQ(d.Color, 0xFF008000u);
    EXPECT_FALSE(d.bAutoColor || d.bWithOctaveNumber);

    // The text is split at CR LF, so a bare line feed in it would change the count of lines.
    const QStringList help = GetHelpText_KeyAndMetersFontSize().split(QStringLiteral("\r\n"));
    ASSERT_EQ(help.size(), 7);
    EXPECT_TRUE(help[1].isEmpty());
    EXPECT_EQ(help[2], QStringLiteral("下面是详细解释"));
}

} // namespace
