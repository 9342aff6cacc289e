/*
 * Checks the application options record and the fixed 29784-byte image it is stored in. Defaults
 * are compared at known offsets, then files are saved, loaded, damaged and replaced to see which
 * values survive. Loading and the later consistency check are separate steps: a file may load and
 * still fail the check. The file tests share a fixture that points the program folder at a
 * temporary directory, so the default file name resolves there; the remaining tests work in
 * memory.
 */
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "tests/support/FifoProbe.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include "platform/IGPGraphics.h"

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// the size or content.
QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& AFileName, const QByteArray& AData)
{
    QFile f(AFileName);
    // A short write counts as failure too. The file is closed when the function returns, so a
    // later load sees the data.
    return f.open(QIODevice::WriteOnly) && f.write(AData) == AData.size();
}

class ApplicationOptionsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a usable directory.
        ASSERT_TRUE(Dir.isValid());
        // The folder is set with a trailing slash.
        SetProgramFolder(Dir.path() + QLatin1Char('/'));
    }
    // The program folder is global, so it is reset before the temporary directory is deleted
    // together with the fixture.
    void TearDown() override { SetProgramFolder(QString()); }

    QString PathOf(const QString& AName) const { return Dir.filePath(AName); }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(ApplicationOptionsFileTest, DefaultsSerializeToTheFixedLayout)
{
    // The object is left untouched, so the image holds nothing but defaults.
    const TrecZvk4ApplicationOptions o;
    const QByteArray bytes = o.ToBytes();
    ASSERT_EQ(bytes.size(), 29784);
    const TZvkByteImage img(bytes);

    struct TCheck
    {
        const char* Field;
        int Offset;
        int Size; // 1 byte, 4 integer
        std::uint32_t Expected;
    };
    // Offsets are written as sums of the nested record starts, so a shifted record is easy to
    // locate. Group3.Melody is 18920 for the page, 520 for the groups, 3 * 64 for the group and 8
    // for the colour, in all 19640. Changing the size of one field moves whatever follows it and
    // makes older files unreadable. Integers of -1 appear as 0xFFFFFFFF, and floats are compared
    // by their bits: 0xBF800000 is -1.0 and 0x3DCCCCCD is 0.1.
    const TCheck checks[] = {
        {"Play.bSoundAfterInsertSingleNote", 0, 1, 1},
        {"Play.bUseBassMidi", 5, 1, 0},
        {"Play.bUseDirectMusic", 6, 1, 1},
        {"Play.DirectMusic.ReverbType", 12, 4, 2},
        {"Play.Indicator.bKeepIndicatorCenterAsPossible", 27, 1, 1},
        {"Play.Indicator.Others.WidthType", 28, 1, 1},
        {"Play.Indicator.Others.ColorMain", 36, 4, 0x26FF0000},
        {"Play.Indicator.Others.RefreshInterval", 28 + 2464, 4, 20},
        {"Record.Others.FPS", 2520 + 5556 + 4, 4, 20},
        {"Record.Others.DelayForFFmpeg", 2520 + 5556 + 12, 4, 500},
        {"Record.Params.RecordFrameRect.Right", 2520 + 4 + 8, 4, 360},
        {"Record.Pad.ColorPad", 2520 + 80 + 1808, 4, 0xFF008080},
        {"Record.Cover.Color_Title", 2520 + 80 + 1824 + 2412, 4, 0xFFFFFF00},
        {"Record.Watermark.TextColor", 2520 + 80 + 4252 + 604, 4, 0x19FF0000},
        {"General.bHideAuxInfoWhenStartup", 8104, 1, 0},
        {"General.bKeepLastWindowPosAndSizeWhenStartup", 8108, 1, 1},
        {"General.MainForm.Pos.X", 8116, 4, 0xFFFFFFFF},
        {"General.MainForm.bShowPanel", 8132, 1, 1},
        {"General.FloatToolForm.Pos.Y", 8148, 4, 0xFFFFFFFF},
        {"General.bPopupMenuForDVGroupShortCutKey", 8104 + 59, 1, 1},
        {"General.DynamicSize", 8104 + 76, 4, 1},
        {"General.ExportEmf_Type", 8104 + 84, 4, 0x4200},
        {"General.ResInfo.ResType", 8104 + 96, 1, 1},
        {"General.bShowHint", 8104 + 128, 1, 1},
        {"General.ChordNameBkColor", 8104 + 736, 4, 0x60808080},
        {"General.MultiPageOneColumnMode", 8104 + 740, 1, 1},
        {"General.bDetectFireSpider", 8104 + 741, 1, 1},
        {"System.DefaultBraceStyle", 8848, 1, 0},
        {"Page.Color.BackGnd", 18920, 4, 0xFFFFFFFF},
        {"Page.Color.ForeGnd", 18924, 4, 0xFF000000},
        {"Page.Color.GroupIndex", 18940, 4, 0},
        {"Page.Color.Name[0] length", 18945, 1, 4},
        {"Page.Color.Group0.BackGnd", 18920 + 520, 4, 0xFFE0FFFF},
        {"Page.Color.Group3.Melody", 18920 + 520 + 192 + 8, 4, 0xFFFF0000},
        {"Page.Color.Group0.XiFen_Part", 18920 + 520 + 63, 1, 1},
        {"Page.BkImage.DrawPos", 18920 + 776 + 604, 1, 9},
        {"Page.BkImage.Transparency", 18920 + 776 + 624, 1, 30},
        {"Page.WaterMarker.Color", 18920 + 1408 + 604, 4, 0x30808080},
        {"Page.HeadAndFoot.LocateType", 18920 + 2020 + 604, 4, 1},
        {"Page.SignMarker.DrawPos", 18920 + 2628 + 604, 1, 11},
        {"Page.AnyImage[7].DrawOrder", 18920 + 3240 + 4 + 7 * 644 + 633, 1, 1},
        {"OperationHint[0]", 27316, 1, 0},
        {"OperationHint[2]", 27316 + 2, 1, 3},
        {"OperationHint[32]", 27316 + 32, 1, 1},
        {"OperationHint[50]", 27316 + 50, 1, 0},
        {"ImeModeWhenStartup", 27368, 4, 4},
        {"MakeBuffer.InitVoice[0]", 28880, 4, 0},
        {"MakeBuffer.InitVolume[15]", 28880 + 64 + 60, 4, 100},
        {"MakeBuffer.bWithZhuangShiYin", 28880 + 128, 1, 1},
        {"MakeBuffer.PartIndexOfSolo", 28880 + 132, 4, 0xFFFFFFFF},
        {"MakeBuffer.bWithLongRest", 28880 + 141, 1, 0},
        {"MakeBuffer.VelocityForMetronome", 28880 + 147, 1, 100},
        {"MakeBuffer.Metronome.bEnable", 28880 + 152, 1, 1},
        {"MakeBuffer.Metronome.Note_First", 28880 + 154, 1, 77},
        {"MakeBuffer.Metronome.Jazz_Note_Snare", 28880 + 159, 1, 38},
        {"MakeBuffer.Drums.NoteForX", 28880 + 160, 1, 65},
        {"MakeBuffer.Drums.Item0 length", 28880 + 164, 1, 1},
        {"MakeBuffer.Drums.Item0 char", 28880 + 165, 1, 'X'},
        {"MakeBuffer.Drums.Item0 voice1", 28880 + 172, 4, 65},
        {"MakeBuffer.Drums.Item0 voice2", 28880 + 176, 4, 0xFFFFFFFF},
        {"MakeBuffer.Drums.Item3 voice2", 28880 + 164 + 60 + 12, 4, 42},
        {"MakeBuffer.Text.bTextUseUtf8", 28880 + 808, 1, 1},
        {"MakeBuffer.Text.SingName[0] length", 28880 + 812, 1, 3},
        {"bUseGDIWhenCreateTextPath", 29756, 1, 0},
        {"Mp3TempoAnlyz.DVGrid", 29764, 4, 0xBF800000},
        {"Mp3TempoAnlyz.bEnableCompensate", 29768, 1, 1},
        {"Mp3TempoAnlyz.CompensateForMousePress", 29776, 4, 0x3DCCCCCD},
        {"Mp3TempoAnlyz.bEnableDataPointCheckError", 29780, 1, 1},
    };
    for (const TCheck& c : checks)
    {
        // Any size other than 1 is read as a 4-byte unsigned integer.
        const std::uint32_t actual = c.Size == 1 ? img.GetByte(c.Offset) : img.GetUInt(c.Offset);
        EXPECT_EQ(actual, c.Expected) << c.Field << " at " << c.Offset;
    }
    // The second argument is the capacity of the field in characters, not the length of the
    // expected text.
    EXPECT_EQ(img.GetCharArray(2520 + 80 + 602, 301), QStringLiteral("SoVerse动态谱"));
    EXPECT_EQ(img.GetCharArray(8850, 5001), QStringLiteral("女高\r\n女低\r\n男高\r\n男低\r\n"));
    EXPECT_EQ(img.GetCharArray(18920 + 2020 + 2, 301), QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"));
    // A short string is a length byte followed by its characters, so 32-byte names lie 33 bytes
    // apart and this is the seventh. The 8-byte names below are 9 bytes apart for the same reason.
    EXPECT_EQ(img.GetShortString(18920 + 25 + 6 * 33, 32), QStringLiteral("标题-其他"));
    EXPECT_EQ(img.GetShortString(28880 + 808 + 4 + 6 * 9, 8), QStringLiteral("xi"));
    // Padding stays zero.
    EXPECT_EQ(img.GetByte(27367), 0);
    EXPECT_EQ(img.GetByte(29758), 0);
    EXPECT_EQ(img.GetByte(29783), 0);
}

TEST_F(ApplicationOptionsFileTest, WrittenFileLoadsAndSavesBackByteIdentical)
{
    TrecZvk4ApplicationOptions o;
    // The changes are spread over many nested records and include Chinese text, so a field that is
    // lost or shifted in one section shows up in the comparison.
    o.Play.UpdateOutputDeviceFromItemIndex(0);
    o.Play.AdvancedOptions.aRecord.LastPostProcessParams.CoverInfo.SetTitleText(QStringLiteral("小河淌水"));
    o.General.LastWindowsState.LastStatus_MainForm.Pos = {120, 80};
    o.General.ExportEmf_SetValue_ScaleType(2);
    o.System.SetPartNameList(QStringLiteral("高音\r\n低音\r\n"));
    o.Page.Color.HighlightedMode_SetGroupIndex(2);
    o.Page.AnyImages.Items[3].SetImageFile(QStringLiteral("落款2.png"));
    o.FileLocationInfo.Path_Pdf = QStringLiteral("/home/用户/乐谱/");
    o.MakeBufferOptions.InitVoice.Programs[8] = 48;
    o.MakeBufferOptions.Drums.CustomDrumCharItems.AddItem(QStringLiteral("锵"), 52, -1, -1);
    o.MakeBufferOptions.Text.SingNameTextArray_FromString(QStringLiteral("do re mi fa so la si"));
    o.OperationHintShowModeArray[7] = ohosmNever;
    o.Mp3TempoAnlyzOptions.DVGrid = 0.5f;
    ASSERT_TRUE(o.SaveToFile());

    // The raw file is kept to compare with, since it does not depend on the loading code.
    const QByteArray written = ReadAll(TrecZvk4ApplicationOptions::OptionsFileName());
    ASSERT_EQ(written.size(), 29784);
    TrecZvk4ApplicationOptions loaded;
    ASSERT_TRUE(loaded.LoadFromFile());
    // Comparing the whole image covers the fields that have no check of their own below.
    EXPECT_EQ(loaded.ToBytes(), written);
    EXPECT_EQ(loaded.FileLocationInfo.Path_Pdf, QStringLiteral("/home/用户/乐谱/"));
    EXPECT_EQ(loaded.Play.GetItemIndexFromOutputDevice(), 0);
    EXPECT_EQ(loaded.Page.Color.HighlightedMode_GetGourpIndex(), 2);
    // The two voices given as -1 are unused and are left out of the result.
    EXPECT_EQ(loaded.MakeBufferOptions.Drums.CustomDrumCharItems.GetVoicesFromChars(QStringLiteral("锵")), QVector<int>{52});
    // Legitimate changes must pass the check; otherwise this call would reset them to the
    // defaults.
    EXPECT_TRUE(loaded.CheckError(true));
}

TEST_F(ApplicationOptionsFileTest, FileOfAnotherSizeGivesTheDefaults)
{
    TrecZvk4ApplicationOptions changed;
    // Non-default values make it visible if a file of the wrong size were read in part.
    changed.General.bShowHint = false;
    changed.ImeModeWhenStartup.Value = 1;
    const QByteArray good = changed.ToBytes();
    const QByteArray defaults = TrecZvk4ApplicationOptions().ToBytes();
    // One byte too few, one too many and an empty file: the size must match exactly.
    for (const QByteArray& data : {good.left(29783), good + QByteArray(1, '\0'), QByteArray()})
    {
        ASSERT_TRUE(WriteAll(TrecZvk4ApplicationOptions::OptionsFileName(), data));
        TrecZvk4ApplicationOptions o;
        // Starts from a changed object, so equality with the defaults proves that a failed load
        // resets it.
        o.General.bShowHint = false;
        EXPECT_FALSE(o.LoadFromFile()) << data.size();
        EXPECT_EQ(o.ToBytes(), defaults) << data.size();
    }
    // A missing file must behave like one of the wrong size: a false result and a full reset.
    QFile::remove(TrecZvk4ApplicationOptions::OptionsFileName());
    TrecZvk4ApplicationOptions missing;
    missing.bToolBarWrapable = true;
    EXPECT_FALSE(missing.LoadFromFile());
    EXPECT_EQ(missing.ToBytes(), defaults);
}

TEST_F(ApplicationOptionsFileTest, CorruptedFieldsLoadWithSaneValues)
{
    TrecZvk4ApplicationOptions o;
    // The size of this stored file is right, so the load succeeds and bad fields are repaired one
    // at a time instead of the whole record being refused.
    ASSERT_TRUE(o.LoadFromFile(QStringLiteral(SOVERSE_TEST_DATA_DIR "/options/corrupted_fields.cfg")));
    const TrecZvk4ApplicationOptions d;

    EXPECT_TRUE(o.Play.bUseBassMidi);
    // The flag is written back as exactly 1.
    EXPECT_EQ(TZvkByteImage(o.ToBytes()).GetByte(5), 1);
    EXPECT_EQ(o.Play.AdvancedOptions.Indicator.Shape, pisVertBar);
    EXPECT_EQ(o.General.ViewScaleLevelWhenStartup, d.General.ViewScaleLevelWhenStartup);
    EXPECT_EQ(o.General.LastCustomViewScale, 1.0f);
    EXPECT_EQ(o.General.RightDotPos, rdptAuto);
    EXPECT_EQ(o.General.DefaultParamsForExportImage.ResInfo.DPIOfCustum, 1200.0f);
    EXPECT_EQ(o.General.DefaultTemplate, QString(300, QLatin1Char('A')));
    // The field has room for 5001 characters including the terminator, so at most 5000 can be
    // text.
    EXPECT_EQ(o.System.PartNameList, QString(5000, QLatin1Char('B')));
    // An unknown colour group falls back to group 0; the stored group colours stay.
    EXPECT_EQ(o.Page.Color.HighlightedMode_GetGourpIndex(), 0);
    EXPECT_EQ(o.Page.Color.HighlightedMode_GetColor(setMelody), 0xFF3F65D9u);
    EXPECT_EQ(o.Page.Color.HighlightedMode_ColorGroups[1].Colors[setMelody], 0xFF123456u);
    // The limit applies to encoded bytes and not to characters, because a Chinese character takes
    // more than one byte.
    EXPECT_LE(ZvkAnsi_Encode(o.Page.Color.HighlightedMode_ScoreElementTypeArray_Name[1]).size(), 32);
    EXPECT_EQ(o.Page.BkImage.Transparency, 100);
    EXPECT_EQ(o.OperationHintShowModeArray[0], ohosmAlways);
    EXPECT_EQ(o.OperationHintShowModeArray[5], ohosmNever);
    EXPECT_EQ(o.ImeModeWhenStartup.Value, 4);
    EXPECT_EQ(o.FileLocationInfo.Path_Pdf, QString(250, QLatin1Char('p')));
    EXPECT_EQ(o.MakeBufferOptions.InitVoice.Programs[3], 0);
    EXPECT_EQ(o.MakeBufferOptions.InitVolume.Values[2], 100);
    EXPECT_EQ(o.MakeBufferOptions.PartIndexOfSolo, -1);
    EXPECT_EQ(o.Play.AdvancedOptions.aRecord.LastPostProcessParams.WatermarkInfo.ImagePos, rswmpFull);
    EXPECT_TRUE(o.CheckError(true));
    // What was loaded writes back as a well-formed record.
    TrecZvk4ApplicationOptions again;
    EXPECT_TRUE(again.FromBytes(o.ToBytes()));
    EXPECT_EQ(again.ToBytes(), o.ToBytes());
}

TEST_F(ApplicationOptionsFileTest, ZeroForegroundFailsTheCheckAndGivesTheDefaults)
{
    TrecZvk4ApplicationOptions o;
    // A zero foreground colour is kept by saving and loading; only CheckError objects to it.
    o.Page.Color.NonHighlightedMode_SetColor_ForeGnd(0);
    o.General.bShowHint = false;
    ASSERT_TRUE(o.SaveToFile());

    TrecZvk4ApplicationOptions loaded;
    ASSERT_TRUE(loaded.LoadFromFile());
    // The changed hint setting shows that the values came from the file and not from a reset.
    EXPECT_FALSE(loaded.General.bShowHint);
    // With true the failed check also replaces the whole record by the defaults, including
    // settings that were valid.
    EXPECT_FALSE(loaded.CheckError(true));
    EXPECT_EQ(loaded.ToBytes(), TrecZvk4ApplicationOptions().ToBytes());
    EXPECT_EQ(TrecZvk4ApplicationOptions::LoadErrorMessage(),
              QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值."));

    TrecZvk4ApplicationOptions kept;
    kept.Page.Color.NonHighlightedMode_SetColor_BackGnd(0);
    // With false the check only reports the problem and the zero background colour stays.
    EXPECT_FALSE(kept.CheckError(false));
    EXPECT_EQ(kept.Page.Color.NonHighlightedMode_GetColor_BackGnd(), 0u);
}

TEST_F(ApplicationOptionsFileTest, SaveReportsFailureAndReplacesOnlyWhenComplete)
{
    TrecZvk4ApplicationOptions o;
    // The folder does not exist, and saving reports this instead of creating it.
    EXPECT_FALSE(o.SaveToFile(PathOf(QStringLiteral("missing/ZvkOptions.cfg"))));
    // A directory of the same name blocks the target path.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("cfgdir")));
    EXPECT_FALSE(o.SaveToFile(PathOf(QStringLiteral("cfgdir"))));

    // A save over an existing file leaves exactly one complete record and no stray files.
    ASSERT_TRUE(o.SaveToFile());
    o.General.bShowHint = false;
    ASSERT_TRUE(o.SaveToFile());
    const QByteArray data = ReadAll(TrecZvk4ApplicationOptions::OptionsFileName());
    EXPECT_EQ(data, o.ToBytes());
    // The list must hold only the options file, so a temporary file left behind by the save would
    // be noticed.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZvkOptions.cfg")});
}

TEST(ApplicationOptionsTest, NeedRebootOnlyForDeviceToolBarOrKeyOrder)
{
    const TrecZvk4ApplicationOptions base;
    TrecZvk4ApplicationOptions other;
    // Display settings like these take effect without a restart, so they must not trigger the
    // request.
    other.General.bShowHint = false;
    other.Page.Color.HighlightedMode_SetGroupIndex(3);
    EXPECT_FALSE(base.CompareToAnother_NeedReboot(other));
    other.Play.UpdateOutputDeviceFromItemIndex(2);
    EXPECT_TRUE(base.CompareToAnother_NeedReboot(other));
    // Going back to the base values makes the next change the only difference; otherwise the
    // device change would hide its effect.
    other = base;
    other.bToolBarWrapable = true;
    EXPECT_TRUE(base.CompareToAnother_NeedReboot(other));
    other = base;
    other.General.KeyDefine.bUseOldToggleDVGroupOrder = true;
    EXPECT_TRUE(base.CompareToAnother_NeedReboot(other));
}

TEST(ApplicationOptionsTest, ExportEmfAccessors)
{
    TrecZvk4ApplicationOptions_General g;
    EXPECT_EQ(g.ExportEmf_GetValue_EmfType(), 0);
    EXPECT_TRUE(g.ExportEmf_GetValue_bUseLayoutRectForWholePage());
    EXPECT_TRUE(g.ExportEmf_GetValue_bUseClipRect());
    EXPECT_FALSE(g.ExportEmf_GetValue_bZoomForWholePage());
    g.ExportEmf_SetValue_ScaleType(7);
    // A scale type of 7 is out of range and is stored as 2.
    EXPECT_EQ(g.ExportEmf_GetValue_ScaleType(), 2);
    EXPECT_TRUE(g.ExportEmf_GetNewValue_bUsePixlesPerInch(false));
    // Several settings share one integer, whose default is 0x4200. Setting the type must change
    // only its own bits, which is why the clip option still reads true.
    g.ExportEmf_SetValue_EmfType(3);
    EXPECT_EQ(g.ExportEmf_GetValue_EmfType(), 3);
    EXPECT_TRUE(g.ExportEmf_GetValue_bUseClipRect());
    // An invalid type clears the whole integer, so the other options packed into it are lost as
    // well.
    g.ExportEmf_SetValue_EmfType(4);
    EXPECT_EQ(g.ExportEmf_Type, 0);
    // A stored type outside the known ones reads as 0, so callers do not have to handle unknown
    // values.
    g.ExportEmf_Type = 0x07;
    EXPECT_EQ(g.ExportEmf_GetValue_EmfType(), 0);
    g.ExportEmf_SetValue_FillBkGnd(3);
    EXPECT_EQ(g.ExportEmf_FillBkGnd, 0);
}

TEST(ApplicationOptionsTest, GeneralHelpers)
{
    // The scale grows with the screen width: 2.0 still gives 100 percent, 2.5 gives 150 and 3.5
    // gives 200.
    EXPECT_EQ(TrecZvk4ApplicationOptions_General::ViewScaleLevelForScreenWidth(2.0), vslPercent100);
    EXPECT_EQ(TrecZvk4ApplicationOptions_General::ViewScaleLevelForScreenWidth(2.5), vslPercent150);
    EXPECT_EQ(TrecZvk4ApplicationOptions_General::ViewScaleLevelForScreenWidth(3.5), vslPercent200);
    // The default position is -1, as the layout test shows, and that means no window position has
    // been saved.
    EXPECT_FALSE(TrecZvk4ApplicationOptions_General().LastWindowsState.LastStatus_MainForm.Pos.IsStored());

    TrecZvk5ResInfo res;
    EXPECT_EQ(res.GetDPI(), 150.0f);
    res.ResType = rtCustom;
    res.DPIOfCustum = 0.0f;
    // A resolution of 0 is raised to 1, so later size calculations do not collapse to zero.
    res.CheckDPIOfCustom();
    EXPECT_EQ(res.GetDPI(), 1.0f);
    res.DPIOfCustum = 254.0f;
    // At 254 dots per inch there are 10 pixels per millimetre, so 2100 pixels stand for a width of
    // 210 mm.
    EXPECT_NEAR(res.GetPixelSize().Width, 2100.0f, 0.01f);
    EXPECT_EQ(TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(1), QStringLiteral(".png"));
    EXPECT_EQ(TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(5), QStringLiteral(".tif"));
    // An unknown format number gives a bare dot, not an empty string.
    EXPECT_EQ(TrecZvk4FormInfo_SelectFormatAndRes::GetExtNameFromFileFormat(9), QStringLiteral("."));

    TrecZvk4ApplicationOptions_System s;
    // Names are trimmed and blank lines dropped. A space within a name is written as a backslash
    // and s.
    s.SetPartNameList(QStringLiteral(" 女高 \r\n\r\n  \r\n第\\s二\r\n"));
    EXPECT_EQ(s.GetPartNames(), (QStringList{QStringLiteral("女高"), QStringLiteral("第 二")}));
}

TEST(ApplicationOptionsTest, PartNameInfoMeasuresTheWidestName)
{
    TrecZvk4ApplicationOptions o;
    o.System.SetPartNameList(QStringLiteral("ii\r\n\r\n  WWWW  \r\nm\\sm\r\n"));
    const PGPFont font = TQXGDIPlusFont::CreateFont(QStringLiteral("Arial"), 4.0f, FontStyleRegular, UnitMillimeter);
    QStringList names;
    float width = -1.0f;
    // The width starts at -1 so that the 0 expected below must have been written by the call.
    o.GetPartNameInfo(names, width, font);
    EXPECT_EQ(names, (QStringList{QStringLiteral("ii"), QStringLiteral("WWWW"), QStringLiteral("m m")}));
    EXPECT_EQ(width, 0.0f); // no drawing destination

    // The image must outlive the graphics object drawing on it, and that object the guard, so the
    // order of declaration matters.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics g(&image, 96.0f, 96.0f);
    // The font size is in millimetres, so the page unit must match for the widths to be
    // comparable.
    g.SetPageUnit(UnitMillimeter);
    // Measuring uses the current destination graphics, which the guard sets for the rest of this
    // scope.
    TZvk4DestGraphicsGuard guard(&g);
    o.GetPartNameInfo(names, width, font);
    const float wide = TQXGDIPlusText::GetStringWidth(&g, QStringLiteral("WWWW"), font);
    EXPECT_GT(wide, TQXGDIPlusText::GetStringWidth(&g, QStringLiteral("m m"), font));
    // The result is the largest single width and not a sum, measured in the same way as the direct
    // call.
    EXPECT_FLOAT_EQ(width, wide);
    o.GetPartNameInfo(names, width, nullptr);
    // Without a font nothing can be measured, so the width falls back to 0 instead of keeping the
    // previous value.
    EXPECT_EQ(width, 0.0f);
}

// Only a regular file is read: a FIFO of that name gives the defaults at once.
TEST_F(ApplicationOptionsFileTest, AFifoInPlaceOfTheFileGivesTheDefaultsAtOnce)
{
    ASSERT_TRUE(MakeFifo(TrecZvk4ApplicationOptions::OptionsFileName()));
    TrecZvk4ApplicationOptions o;
    o.General.bShowHint = false;
    // Starts as true, so the false expected below can only come from the load itself.
    bool loaded = true;
    // Opening a FIFO for reading normally waits until something opens it for writing, which would
    // hang the program at startup. The helper therefore checks that the load returns without such
    // a wait.
    EXPECT_TRUE(ReturnsWithoutWaitingOn(TrecZvk4ApplicationOptions::OptionsFileName(),
                                        [&]() { loaded = o.LoadFromFile(); }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(o.ToBytes(), TrecZvk4ApplicationOptions().ToBytes());
}
