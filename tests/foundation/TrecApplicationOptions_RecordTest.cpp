/*
 * Checks the cover colour texts, the file of colour presets, and the pad, aspect ratio and region
 * frame settings for recording. A colour text holds an alpha byte and four RGB values in hex, in
 * the order background, intro, title, author. The preset file test points the shared program
 * folder at a temporary directory and clears it at the end.
 */
#include "foundation/TZvkByteImage.h"
#include "foundation/TrecApplicationOptions_Record.h"
#include "foundation/ZvkProgramFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(VideoCoverTest, ColorTexts)
{
    struct TCase
    {
        const char* Text;
        bool Ok;
        TGPColor BkGnd, Intro, Title, Author;
    };
    const TrecVideoCoverInfo d;
    // The alpha applies to the background only: 80 and 008080 give 0x80008080, while the others
    // get FF. Blanks, lower case and a sixth field are accepted. A missing field, a non-hex digit
    // or a text that is all comment fails, and the colours are then the defaults.
    const TCase cases[] = {
        {"80,008080,FFFFFF,00FFFF,87CEEB // comment", true, 0x80008080, 0xFFFFFFFF, 0xFF00FFFF, 0xFF87CEEB},
        {" ff , 1e4775 ,ffffff,00ffff, ffffff,extra", true, 0xFF1E4775, 0xFFFFFFFF, 0xFF00FFFF, 0xFFFFFFFF},
        {"FF,008080,FFFFFF,00FFFF", false, d.Color_BkGnd, d.Color_Intro, d.Color_Title, d.Color_Author},
        {"FF,0080G0,FFFFFF,00FFFF,87CEEB", false, d.Color_BkGnd, d.Color_Intro, d.Color_Title, d.Color_Author},
        {"// FF,008080,FFFFFF,00FFFF,87CEEB", false, d.Color_BkGnd, d.Color_Intro, d.Color_Title, d.Color_Author},
    };
    for (const TCase& c : cases)
    {
        TrecVideoCoverInfo cover;
        cover.SetToDefault();
        EXPECT_EQ(cover.FromColorDataText(QString::fromLatin1(c.Text)), c.Ok) << c.Text;
        EXPECT_EQ(cover.Color_BkGnd, c.BkGnd) << c.Text;
        EXPECT_EQ(cover.Color_Intro, c.Intro) << c.Text;
        EXPECT_EQ(cover.Color_Title, c.Title) << c.Text;
        EXPECT_EQ(cover.Color_Author, c.Author) << c.Text;
    }

    EXPECT_EQ(TrecVideoCoverInfo::GetDefaultPreset(1).ColorDataToText(), QStringLiteral("FF,008080,FFFFFF,00FFFF,87CEEB"));
    EXPECT_EQ(TrecVideoCoverInfo::GetDefaultPreset(11).ColorDataToText(), QStringLiteral("FF,D4EEF1,2E8BB7,2E8BB7,2E8BB7"));
    EXPECT_EQ(TrecVideoCoverInfo::GetDefaultPreset(18).ColorDataToText(), QStringLiteral("FF,000000,FFFFFF,FFFF00,808080"));
    EXPECT_EQ(TrecVideoCoverInfo::GetDefaultPreset(-3).ColorDataToText(), TrecVideoCoverInfo::GetDefaultPreset(0).ColorDataToText());
}

TEST(VideoCoverTest, PresetFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path() + QLatin1Char('/'));
    TrecVideoCoverInfo cover;
    // No file has been saved yet, so loading has to fail.
    EXPECT_FALSE(cover.LoadPresetFromFile(0));
    ASSERT_TRUE(TrecVideoCoverInfo::SaveAllDefaultPresetsToFile());

    QFile f(TrecVideoCoverInfo::PresetFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without QIODevice::Text, which would turn each CR LF into a bare LF and
    // defeat this split.
    const QStringList lines = ZvkAnsi_Decode(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    // The labels count from 1, the line indices from 0.
    EXPECT_EQ(lines.at(0), QStringLiteral("FF,000000,FFFFFF,FFFF00,808080    // 第1种配色方案"));
    EXPECT_EQ(lines.at(17), QStringLiteral("FF,D5FFEA,00CA65,00CA65,00CA65    // 第18种配色方案"));
    EXPECT_EQ(lines.at(18), QString());
    EXPECT_EQ(lines.at(21), QStringLiteral("  每行代表一个配色方案，总共有18行。"));

    ASSERT_TRUE(cover.LoadPresetFromFile(9));
    EXPECT_EQ(cover.ColorDataToText(), TrecVideoCoverInfo::GetDefaultPreset(9).ColorDataToText());
    EXPECT_FALSE(cover.LoadPresetFromFile(20)); // an explanation line
    EXPECT_FALSE(cover.LoadPresetFromFile(500));
    SetProgramFolder(QString());
}

TEST(VideoRecordTest, PadPresetsTextsAndRatios)
{
    TrecVideoPadInfo pad;
    pad.SetToDefault();
    EXPECT_TRUE(pad.bWithLeftRightBar);
    EXPECT_EQ(pad.ColorPad, 0xFF008080u);
    pad.InitializeToPreset(3);
    EXPECT_EQ(pad.ColorPad, 0xFF000080u);
    EXPECT_EQ(pad.ColorText, 0xFFFFFFFFu);
    pad.InitializeToPreset(4);
    EXPECT_TRUE(pad.bTextStroke);
    EXPECT_EQ(pad.ColorText, 0xFF008080u);
    pad.InitializeToPreset(42);
    EXPECT_FALSE(pad.bWithLeftRightBar);
    EXPECT_EQ(pad.ColorText, 0xFFFF0000u);
    EXPECT_TRUE(pad.bWatermarkIsDiagonal);

    pad.SetTopText(QString(400, QLatin1Char('x')));
    EXPECT_EQ(pad.GetTopText().size(), 300);
    // The text holds a backslash and an n as two characters, which GetRealBottomText turns into a
    // line break.
    pad.SetBottomText(QStringLiteral("第一行\\n第二行"));
    EXPECT_EQ(pad.GetRealBottomText(), QStringLiteral("第一行\n第二行"));

    TrecParam_AdjustMainFormForRecordScreen p;
    p.AreaShape = asrsHorz;
    p.WHRatioType = wfrs21_9;
    EXPECT_FLOAT_EQ(p.GetWHRatio(), 7.0f / 3.0f);
    // A vertical area inverts the ratio, so 21/9 = 7/3 becomes 3/7. The unknown type 9 falls to
    // 16:9, inverted here to 9/16.
    p.AreaShape = asrsVert;
    EXPECT_FLOAT_EQ(p.GetWHRatio(), 3.0f / 7.0f);
    p.WHRatioType = TWHRatioTypeForRecordScreen(9);
    EXPECT_FLOAT_EQ(p.GetWHRatio(), 9.0f / 16.0f);

    EXPECT_EQ(PackVideoLevelToCRF(0), 23);
    EXPECT_EQ(PackVideoLevelToCRF(2), 35);
    // An unknown level gets the same value as level 0.
    EXPECT_EQ(PackVideoLevelToCRF(9), 23);

    TrecApplicationOptions_Record rec;
    rec.SetToDefault();
    EXPECT_TRUE(rec.NeedRegionFrame());
    rec.RecordScreenType = frstAudioOnly;
    EXPECT_FALSE(rec.NeedRegionFrame());
}
