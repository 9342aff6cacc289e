/*
 * Keeps the screen recording options and moves them to and from a fixed byte layout in a
 * TZvkByteImage. The top record splits its block among sub-records, and each WriteTo has a
 * ReadFrom that repeats its offsets, so the two must change together. Short texts are cut when
 * set, stored with their escapes and unescaped on request. Cover colours have a second path:
 * built-in presets are saved as text lines in a file the user can edit, and one parser reads both.
 * The last functions turn an aspect choice into a ratio and a pack level into a CRF.
 */
#include "foundation/TrecApplicationOptions_Record.h"

#include "foundation/TZvkByteImage.h"
#include "foundation/ZvkProgramFolders.h"
#include "abcscanner/ZvkABCEscapes.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Drops whatever the top byte held and sets full alpha, so 0x008080 becomes 0xFF008080.
constexpr TGPColor Opaque(std::uint32_t ARgb) { return 0xFF000000u | (ARgb & 0xFFFFFFu); }

// Keeps at most 300 UTF-16 units, which leaves one unit spare in the 301-unit fields that the
// WriteTo methods fill.
QString CutText(const QString& AValue) { return AValue.left(ZvkCharArray1_MaxLength); }

// Checks a stored byte before it becomes an enum. This needs enumerators that count up from 0
// without gaps, with ALast as the highest: when ALast is fratSystemAndMicrophone (2), a stored 3
// gives ADefault.
template <typename TEnum>
TEnum EnumOrDefault(std::uint8_t AValue, TEnum ALast, TEnum ADefault)
{
    return AValue <= std::uint8_t(ALast) ? TEnum(AValue) : ADefault;
}

void PutRect(TZvkByteImage& AImage, int AOffset, const TrecApplicationOptions_Record_Rect& R)
{
    AImage.PutInt(AOffset, R.Left);
    AImage.PutInt(AOffset + 4, R.Top);
    AImage.PutInt(AOffset + 8, R.Right);
    AImage.PutInt(AOffset + 12, R.Bottom);
}

TrecApplicationOptions_Record_Rect GetRect(const TZvkByteImage& AImage, int AOffset)
{
    return {AImage.GetInt(AOffset), AImage.GetInt(AOffset + 4), AImage.GetInt(AOffset + 8), AImage.GetInt(AOffset + 12)};
}

// Cover colours of the first eleven presets: background, title, intro, author.
struct TCoverPresetColors
{
    std::uint32_t BkGnd, Title, Intro, Author;
};

constexpr TCoverPresetColors CoverPresets[11] = {
    {0x000000, 0xFFFF00, 0xFFFFFF, 0x808080}, {0x008080, 0x00FFFF, 0xFFFFFF, 0x87CEEB},
    {0x800000, 0xFFFF00, 0xFFFFFF, 0xFFFFFF}, {0x008000, 0xFFFF00, 0xFFFFFF, 0x87CEEB},
    {0x000080, 0xFFFF00, 0xFFFFFF, 0x87CEEB}, {0xFFFFFF, 0x000000, 0x808080, 0x808080},
    {0x1E4775, 0x00FFFF, 0xFFFFFF, 0xFFFFFF}, {0x295447, 0xFFFF00, 0x00FFFF, 0x00FFFF},
    {0x3375D7, 0xFFFFFF, 0xFFFF00, 0xFFFF00}, {0x3E26AA, 0xFFFF00, 0x00FF00, 0xFFFFFF},
    {0x962823, 0xFFFF00, 0x00FFFF, 0xFFFFFF},
};

// Presets 11 to 17 in the form FromColorDataText reads, with intro before title, unlike the
// columns above. The 11 rows and these 7 texts add up to PresetCount, so adding one means changing
// that constant too.
const char* const CoverPresetTexts[7] = {
    "FF,D4EEF1,2E8BB7,2E8BB7,2E8BB7", "FF,FEEBED,9F1707,9F1707,9F1707", "FF,E2EDEF,3E6D63,3E6D63,3E6D63",
    "FF,D0D9EE,445399,445399,445399", "FF,BDEAFF,0091D7,0091D7,0091D7", "FF,FFCCE6,FF40FF,FF40FF,FF40FF",
    "FF,D5FFEA,00CA65,00CA65,00CA65",
};

QString Hex(std::uint32_t AValue, int ADigits)
{
    return QString::number(AValue, 16).toUpper().rightJustified(ADigits, QLatin1Char('0'));
}

} // namespace

// ---- ParamsWhenRangeIsCustom ----------------------------------------------------------

void TrecApplicationOptions_Record_ParamsWhenRangeIsCustom::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    // Uses bytes 0 to 73 of the 76 that the parent reserves. The gaps after booleans, such as 37
    // to 39, keep the four-byte values on multiples of four from ABase.
    PutRect(AImage, ABase + 0, RecordFrameRect);
    PutRect(AImage, ABase + 16, WorkArea);
    AImage.PutFloat(ABase + 32, DpiScale);
    AImage.PutBool(ABase + 36, bSingleLine);
    AImage.PutFloat(ABase + 40, PageSize_mm.Width);
    AImage.PutFloat(ABase + 44, PageSize_mm.Height);
    AImage.PutFloat(ABase + 48, ViewScale);
    AImage.PutBool(ABase + 52, bMainFormMaximize);
    PutRect(AImage, ABase + 56, MainFormBounds);
    AImage.PutBool(ABase + 72, bHideOperationPanel);
    AImage.PutBool(ABase + 73, bHideToolBar);
}

void TrecApplicationOptions_Record_ParamsWhenRangeIsCustom::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // A fresh record supplies the member initialisers as second argument of GetFloat, so those
    // defaults need no copy here.
    const TrecApplicationOptions_Record_ParamsWhenRangeIsCustom d;
    RecordFrameRect = GetRect(AImage, ABase + 0);
    WorkArea = GetRect(AImage, ABase + 16);
    DpiScale = AImage.GetFloat(ABase + 32, d.DpiScale);
    bSingleLine = AImage.GetBool(ABase + 36);
    PageSize_mm.Width = AImage.GetFloat(ABase + 40, d.PageSize_mm.Width);
    PageSize_mm.Height = AImage.GetFloat(ABase + 44, d.PageSize_mm.Height);
    ViewScale = AImage.GetFloat(ABase + 48, d.ViewScale);
    bMainFormMaximize = AImage.GetBool(ABase + 52);
    MainFormBounds = GetRect(AImage, ABase + 56);
    bHideOperationPanel = AImage.GetBool(ABase + 72);
    bHideToolBar = AImage.GetBool(ABase + 73);
}

// ---- Others -------------------------------------------------------------------------------

void TrecApplicationOptions_Record_Others::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    // Fills bytes 0 to 27 and closes the options block: 5556 + 28 gives the StoredSize of 5584.
    AImage.PutBool(ABase + 0, bDrawMouse);
    AImage.PutInt(ABase + 4, FPS);
    AImage.PutByte(ABase + 8, RecordAudioType);
    AImage.PutInt(ABase + 12, DelayForFFmpeg);
    AImage.PutBool(ABase + 16, bNoTitle_WhenGetTotalLineRect);
    AImage.PutInt(ABase + 20, ModeForMinimizeRecordAreaX);
    AImage.PutBool(ABase + 24, bShowRegionFrame);
    AImage.PutBool(ABase + 25, bAudioUseAAC);
    AImage.PutBool(ABase + 26, bAudioLossless);
    AImage.PutBool(ABase + 27, bVideoLossless);
}

void TrecApplicationOptions_Record_Others::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bDrawMouse = AImage.GetBool(ABase + 0);
    FPS = AImage.GetInt(ABase + 4);
    RecordAudioType = EnumOrDefault(AImage.GetByte(ABase + 8), fratSystemAndMicrophone, fratSystemOnly);
    DelayForFFmpeg = AImage.GetInt(ABase + 12);
    bNoTitle_WhenGetTotalLineRect = AImage.GetBool(ABase + 16);
    ModeForMinimizeRecordAreaX = AImage.GetInt(ABase + 20);
    bShowRegionFrame = AImage.GetBool(ABase + 24);
    bAudioUseAAC = AImage.GetBool(ABase + 25);
    bAudioLossless = AImage.GetBool(ABase + 26);
    bVideoLossless = AImage.GetBool(ABase + 27);
}

// ---- Pad -------------------------------------------------------------------------------------

void TrecVideoPadInfo::SetToDefault()
{
    *this = TrecVideoPadInfo();
    // The assignment restores the texts, which presets leave alone. Preset 0 has the same colours
    // and flags as the member initialisers; if they ever differ, this call decides.
    InitializeToPreset(0);
}

// The limit counts the text as stored, escapes included; the GetReal methods unescape a copy and
// leave the member alone.
void TrecVideoPadInfo::SetTopText(const QString& Value) { TopText = CutText(Value); }
void TrecVideoPadInfo::SetBottomText(const QString& Value) { BottomText = CutText(Value); }
void TrecVideoPadInfo::SetWatermarkText(const QString& Value) { WatermarkText = CutText(Value); }
QString TrecVideoPadInfo::GetRealTopText() const { return ABC_UnescapeText(TopText); }
QString TrecVideoPadInfo::GetRealBottomText() const { return ABC_UnescapeText(BottomText); }
QString TrecVideoPadInfo::GetRealWatermarkText() const { return ABC_UnescapeText(WatermarkText); }

// Sets flags and colours but keeps the three texts. Indexes 0 to 3 give side bars in four colours
// with white text, 4 gives teal text without bars, and any other number, negative ones included,
// ends in the last branch with red text.
void TrecVideoPadInfo::InitializeToPreset(int APresetIndex)
{
    constexpr std::uint32_t BarColors[4] = {0x008080, 0x800000, 0x008000, 0x000080};
    if (APresetIndex >= 0 && APresetIndex <= 3)
    {
        bWithLeftRightBar = true;
        bTextStroke = false;
        ColorPad = Opaque(BarColors[APresetIndex]);
        ColorText = Opaque(0xFFFFFF);
    }
    else if (APresetIndex == 4)
    {
        bWithLeftRightBar = false;
        bTextStroke = true;
        ColorPad = Opaque(0x008080);
        ColorText = Opaque(0x008080);
    }
    else
    {
        bWithLeftRightBar = false;
        bTextStroke = true;
        ColorPad = Opaque(0x008080);
        ColorText = Opaque(0xFF0000);
    }
    ColorStroke = Opaque(0xFFFFFF);
    bWatermarkIsDiagonal = true;
}

// Three texts of 301 two-byte units take 602 bytes each, which puts the first flag at 1806. The
// last flag, at 1820, still fits the 1824 bytes ahead of the cover record.
void TrecVideoPadInfo::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutCharArray(ABase + 0, 301, TopText);
    AImage.PutCharArray(ABase + 602, 301, BottomText);
    AImage.PutCharArray(ABase + 1204, 301, WatermarkText);
    AImage.PutBool(ABase + 1806, bWithLeftRightBar);
    AImage.PutBool(ABase + 1807, bTextStroke);
    AImage.PutUInt(ABase + 1808, ColorPad);
    AImage.PutUInt(ABase + 1812, ColorText);
    AImage.PutUInt(ABase + 1816, ColorStroke);
    AImage.PutBool(ABase + 1820, bWatermarkIsDiagonal);
}

void TrecVideoPadInfo::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    TopText = AImage.GetCharArray(ABase + 0, 301);
    BottomText = AImage.GetCharArray(ABase + 602, 301);
    WatermarkText = AImage.GetCharArray(ABase + 1204, 301);
    bWithLeftRightBar = AImage.GetBool(ABase + 1806);
    bTextStroke = AImage.GetBool(ABase + 1807);
    ColorPad = AImage.GetUInt(ABase + 1808);
    ColorText = AImage.GetUInt(ABase + 1812);
    ColorStroke = AImage.GetUInt(ABase + 1816);
    bWatermarkIsDiagonal = AImage.GetBool(ABase + 1820);
}

// ---- Cover -----------------------------------------------------------------------------------

void TrecVideoCoverInfo::SetToDefault()
{
    *this = TrecVideoCoverInfo();
    InitializeToPreset(0);
}

void TrecVideoCoverInfo::SetIntroText(const QString& Value) { IntroText = CutText(Value); }
void TrecVideoCoverInfo::SetTitleText(const QString& Value) { TitleText = CutText(Value); }
void TrecVideoCoverInfo::SetAuthorText(const QString& Value) { AuthorText = CutText(Value); }
QString TrecVideoCoverInfo::GetRealIntroText() const { return ABC_UnescapeText(IntroText); }
QString TrecVideoCoverInfo::GetRealTitleText() const { return ABC_UnescapeText(TitleText); }
QString TrecVideoCoverInfo::GetRealAuthorText() const { return ABC_UnescapeText(AuthorText); }

TrecVideoCoverInfo TrecVideoCoverInfo::GetDefaultPreset(int APresetIndex)
{
    TrecVideoCoverInfo r;
    if (APresetIndex >= 11 && APresetIndex < PresetCount)
    {
        // Index 11 reads text 0 and yields the background 0xFFD4EEF1 with 0xFF2E8BB7 for the other
        // three. The result is not needed, as all seven literals have five hexadecimal fields.
        r.FromColorDataText(QString::fromLatin1(CoverPresetTexts[APresetIndex - 11]));
        return r;
    }
    // Keeps the array access in bounds: -1 and 18 both read row 0.
    const TCoverPresetColors& c = CoverPresets[(APresetIndex >= 0 && APresetIndex < 11) ? APresetIndex : 0];
    r.Color_BkGnd = Opaque(c.BkGnd);
    r.Color_Title = Opaque(c.Title);
    r.Color_Intro = Opaque(c.Intro);
    r.Color_Author = Opaque(c.Author);
    return r;
}

void TrecVideoCoverInfo::InitializeToPreset(int APresetIndex)
{
    // Copies four colours instead of assigning p, because p carries default texts and flags that
    // would replace the current ones.
    const TrecVideoCoverInfo p = GetDefaultPreset(APresetIndex);
    Color_BkGnd = p.Color_BkGnd;
    Color_Title = p.Color_Title;
    Color_Intro = p.Color_Intro;
    Color_Author = p.Color_Author;
}

// The background alone keeps its alpha; the others are masked to 24 bits and come back opaque.
// Preset 1 gives FF,008080,FFFFFF,00FFFF,87CEEB.
QString TrecVideoCoverInfo::ColorDataToText() const
{
    return Hex(Color_BkGnd >> 24, 2) + QLatin1Char(',') + Hex(Color_BkGnd & 0xFFFFFF, 6) + QLatin1Char(',')
           + Hex(Color_Intro & 0xFFFFFF, 6) + QLatin1Char(',') + Hex(Color_Title & 0xFFFFFF, 6) + QLatin1Char(',')
           + Hex(Color_Author & 0xFFFFFF, 6);
}

// Parses into a local array and assigns the colours at the end, so a false result leaves the
// record unchanged.
bool TrecVideoCoverInfo::FromColorDataText(const QString& AColorDataText)
{
    QString s = AColorDataText;
    // Text from the first // on is a remark, such as the preset number that
    // SaveAllDefaultPresetsToFile appends.
    const int k = s.indexOf(QLatin1String("//"));
    if (k >= 0)
        s = s.left(k);
    const QStringList parts = s.split(QLatin1Char(','));
    if (parts.size() < 5)
        return false;
    std::uint32_t v[5];
    for (int i = 0; i < 5; ++i)
    {
        bool ok = false;
        const QString f = parts.at(i).trimmed();
        const qulonglong x = f.toULongLong(&ok, 16);
        // The upper bound keeps the cast to 32 bits from losing digits: 1FFFFFFFF is refused, not
        // read as FFFFFFFF.
        if (!ok || f.isEmpty() || x > 0xFFFFFFFFull)
            return false;
        v[i] = std::uint32_t(x);
    }
    // Surplus high bits are masked away rather than refused: an alpha of 1FF counts as FF, a
    // colour of 12345678 as 345678.
    Color_BkGnd = ((v[0] & 0xFF) << 24) | (v[1] & 0xFFFFFF);
    Color_Intro = Opaque(v[2]);
    Color_Title = Opaque(v[3]);
    Color_Author = Opaque(v[4]);
    return true;
}

QString TrecVideoCoverInfo::PresetFileName()
{
    return GetProgramFolder() + QStringLiteral("VideoCoverPresets.txt");
}

// The preset index is a zero-based line number in the file. A missing file, a missing line or a
// bad format returns false and keeps the present colours.
bool TrecVideoCoverInfo::LoadPresetFromFile(int APresetIndex)
{
    QFile f(PresetFileName());
    if (APresetIndex < 0 || !f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = ZvkAnsi_Decode(f.readAll()).split(QLatin1Char('\n'));
    if (APresetIndex >= lines.size())
        return false;
    QString line = lines.at(APresetIndex);
    // The file is saved with CR LF but split at LF, which leaves the CR on the line.
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return FromColorDataText(line);
}

// Rebuilds the file from the built-in presets, so edits made in it are replaced.
bool TrecVideoCoverInfo::SaveAllDefaultPresetsToFile()
{
    QStringList lines;
    for (int i = 0; i < PresetCount; ++i)
        lines << GetDefaultPreset(i).ColorDataToText() + QStringLiteral("    // 第%1种配色方案").arg(i + 1);
    // The blank lines and the help text must stay behind the presets, since a line placed before
    // them would shift the index of each preset.
    lines << QString() << QString();
    lines << QStringLiteral("这个文件是一个文本文件，可以双击打开进行编辑，格式如下：")
          << QStringLiteral("  每行代表一个配色方案，总共有%1行。").arg(PresetCount)
          << QStringLiteral("  每行的格式举例如下：FF,008080,FFFFFF,00FFFF,87CEEB")
          << QStringLiteral("  其中逗号分隔了5个数据，分别是：")
          << QStringLiteral("  FF，背景色透明度，通常为FF，代表完全不透明。")
          << QStringLiteral("  008080，背景色的RGB数据。")
          << QStringLiteral("  FFFFFF，引语色的RGB数据。")
          << QStringLiteral("  00FFFF，曲名色的RGB数据。")
          << QStringLiteral("  87CEEB，作者色的RGB数据。")
          << QStringLiteral("可自行修改上述数据，保存。再回到ZVK当中选择方案，即可。");
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed save
    // keeps the earlier file. A write error shows up as false from commit.
    QSaveFile f(PresetFileName());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(ZvkAnsi_Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return f.commit();
}

// Four texts of 602 bytes bring the colours to 2408, and the flags end at 2425 within the 2428
// bytes the parent sets aside. Title comes before intro here, unlike in the text form.
void TrecVideoCoverInfo::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutCharArray(ABase + 0, 301, IntroText);
    AImage.PutCharArray(ABase + 602, 301, TitleText);
    AImage.PutCharArray(ABase + 1204, 301, AuthorText);
    AImage.PutCharArray(ABase + 1806, 301, WatermarkText);
    AImage.PutUInt(ABase + 2408, Color_BkGnd);
    AImage.PutUInt(ABase + 2412, Color_Title);
    AImage.PutUInt(ABase + 2416, Color_Intro);
    AImage.PutUInt(ABase + 2420, Color_Author);
    AImage.PutBool(ABase + 2424, bWithWatermarkForMainbody);
    AImage.PutBool(ABase + 2425, bUseDocTitleFont);
}

void TrecVideoCoverInfo::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    IntroText = AImage.GetCharArray(ABase + 0, 301);
    TitleText = AImage.GetCharArray(ABase + 602, 301);
    AuthorText = AImage.GetCharArray(ABase + 1204, 301);
    WatermarkText = AImage.GetCharArray(ABase + 1806, 301);
    Color_BkGnd = AImage.GetUInt(ABase + 2408);
    Color_Title = AImage.GetUInt(ABase + 2412);
    Color_Intro = AImage.GetUInt(ABase + 2416);
    Color_Author = AImage.GetUInt(ABase + 2420);
    bWithWatermarkForMainbody = AImage.GetBool(ABase + 2424);
    bUseDocTitleFont = AImage.GetBool(ABase + 2425);
}

// ---- Watermark -----------------------------------------------------------------------------

void TrecVideoWatermarkInfo::SetText(const QString& Value) { Text = CutText(Value); }
QString TrecVideoWatermarkInfo::GetRealText() const { return ABC_UnescapeText(Text); }
void TrecVideoWatermarkInfo::SetImageFile(const QString& Value) { ImageFile = CutText(Value); }

// Text ends at 602 and the colour starts at 604, the next multiple of four. ImageFile ends at
// 1214, where the position byte follows, and the record closes at 1224.
void TrecVideoWatermarkInfo::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutCharArray(ABase + 0, 301, Text);
    AImage.PutUInt(ABase + 604, TextColor);
    AImage.PutFloat(ABase + 608, TextScale);
    AImage.PutCharArray(ABase + 612, 301, ImageFile);
    AImage.PutByte(ABase + 1214, ImagePos);
    AImage.PutFloat(ABase + 1216, ImageZoomCoef);
    AImage.PutFloat(ABase + 1220, ImageAlphaCoef);
}

void TrecVideoWatermarkInfo::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    const TrecVideoWatermarkInfo d;
    Text = AImage.GetCharArray(ABase + 0, 301);
    TextColor = AImage.GetUInt(ABase + 604);
    TextScale = AImage.GetFloat(ABase + 608, d.TextScale);
    ImageFile = AImage.GetCharArray(ABase + 612, 301);
    // Position bytes above 9, the value of rswmpRightBottom, become rswmpFull.
    ImagePos = EnumOrDefault(AImage.GetByte(ABase + 1214), rswmpRightBottom, d.ImagePos);
    ImageZoomCoef = AImage.GetFloat(ABase + 1216, d.ImageZoomCoef);
    ImageAlphaCoef = AImage.GetFloat(ABase + 1220, d.ImageAlphaCoef);
}

// ---- Post-processing and record ---------------------------------------------------------------

void TrecRecordScreenPostProcessParams::SetToDefault()
{
    PadInfo.SetToDefault();
    CoverInfo.SetToDefault();
    WatermarkInfo.SetToDefault();
}

// The slots are 1824, 2428 and 1224 bytes, 5476 in all, which is the distance from 80 to 5556 in
// the parent.
void TrecRecordScreenPostProcessParams::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    PadInfo.WriteTo(AImage, ABase + 0);
    CoverInfo.WriteTo(AImage, ABase + 1824);
    WatermarkInfo.WriteTo(AImage, ABase + 4252);
}

void TrecRecordScreenPostProcessParams::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    PadInfo.ReadFrom(AImage, ABase + 0);
    CoverInfo.ReadFrom(AImage, ABase + 1824);
    WatermarkInfo.ReadFrom(AImage, ABase + 4252);
}

void TrecApplicationOptions_Record::SetToDefault()
{
    RecordScreenType = frstNormal;
    ScreenAreaRangeForRecording = sarrMinimize;
    ParamsWhenRecordRangeIsCustom.SetToDefault();
    LastPostProcessParams.SetToDefault();
    Others.SetToDefault();
}

// Two enum bytes, padding up to 4, then the sub-records. The offsets are plain numbers, so
// enlarging a sub-record means moving those behind it, here and in ReadFrom, and raising
// StoredSize.
void TrecApplicationOptions_Record::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutByte(ABase + 0, RecordScreenType);
    AImage.PutByte(ABase + 1, ScreenAreaRangeForRecording);
    ParamsWhenRecordRangeIsCustom.WriteTo(AImage, ABase + 4);
    LastPostProcessParams.WriteTo(AImage, ABase + 80);
    Others.WriteTo(AImage, ABase + 5556);
}

void TrecApplicationOptions_Record::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // Both enums end at 2, so a stored byte of 3 or more reads as frstNormal or sarrMinimize.
    RecordScreenType = EnumOrDefault(AImage.GetByte(ABase + 0), frstAudioOnly, frstNormal);
    ScreenAreaRangeForRecording = EnumOrDefault(AImage.GetByte(ABase + 1), sarrCustom, sarrMinimize);
    ParamsWhenRecordRangeIsCustom.ReadFrom(AImage, ABase + 4);
    LastPostProcessParams.ReadFrom(AImage, ABase + 80);
    Others.ReadFrom(AImage, ABase + 5556);
}

// ---- Main window arrangement and pack level --------------------------------------------------

float TrecParam_AdjustMainFormForRecordScreen::GetWHRatio() const
{
    float r;
    // The choices are written over 9, so 12 to 9 reduces to 4/3 and 21 to 9 to 7/3. The default
    // branch serves wfrs16_9 and stray values.
    switch (WHRatioType)
    {
    case wfrs9_9: r = 1.0f; break;
    case wfrs12_9: r = 4.0f / 3.0f; break;
    case wfrs18_9: r = 2.0f; break;
    case wfrs21_9: r = 7.0f / 3.0f; break;
    default: r = 16.0f / 9.0f; break;
    }
    // A vertical 16 to 9 area gives 9/16, or 0.5625.
    return AreaShape == asrsVert ? 1.0f / r : r;
}

// A higher CRF means stronger compression and lower quality; levels 0 to 3 give 23, 29, 35 and 51.
// Level 0 shares the default branch with unknown levels.
int PackVideoLevelToCRF(int Level)
{
    switch (Level)
    {
    case 1: return 29;
    case 2: return 35;
    case 3: return 51;
    default: return 23;
    }
}

void PackVideoLevel_SetToDefault(std::uint8_t& Level)
{
    Level = 0;
}
