/*
 * Implements the page decoration options (colours, background picture, watermark, header and
 * footer, signature and further images) and renders the background picture into a bitmap. Each
 * part writes and reads its fields at fixed offsets from a base, and the page object places the
 * parts one after another in the same image, so both directions must keep identical offsets.
 * Colour queries first consult the shared highlighted-mode flag and then take either the plain
 * colours or the selected colour group. Reading replaces unknown enum bytes and limits
 * percentages, so that later drawing code meets values it has a case for.
 */
#include "foundation/TrecZvk4ApplicationOptions_Page.h"

#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"

#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

// Longest text kept, in UTF-16 units. The setters cut to this length so that a text fits the
// 301-unit slots used by the WriteTo methods, with one unit to spare.
constexpr int TextMax = 300;

// Drops whatever is in the top byte and sets alpha to 255, so 0xE0FFFF becomes 0xFFE0FFFF.
constexpr TGPColor Opaque(std::uint32_t ARgb) { return 0xFF000000u | (ARgb & 0xFFFFFFu); }

// Turns a stored byte into an enumerator. The test works only if ALast is the highest enumerator
// and the values below it have no gaps, so a new last enumerator has to be passed at the calls
// too.
template <typename TEnum>
TEnum EnumOrDefault(std::uint8_t AValue, TEnum ALast, TEnum ADefault)
{
    return AValue <= std::uint8_t(ALast) ? TEnum(AValue) : ADefault;
}

// Limits rather than resets: a stored 130 becomes 100. The type is unsigned, so no lower test is
// needed.
std::uint8_t Percent(std::uint8_t AValue) { return AValue > 100 ? 100 : AValue; }

// Indexed by element type, in the same order as the rows of GroupColors. Reordering one without
// the other would pair names with the wrong colours.
const char16_t* const ElementNames[ScoreElementTypeCount] = {
    u"背景", u"标题", u"旋律", u"歌词", u"文字", u"小节线", u"标题-其他", u"副旋律", u"常用符号", u"其他符号",
    u"第2段歌词", u"第3段歌词", u"第2声部", u"第3声部", u"第4声部",
};

// One row for each element type and one column for each colour group, as 24-bit values without
// alpha. DefaultColorGroup adds the alpha: row 2, column 3 holds 0xFF0000 and is delivered as
// 0xFFFF0000.
constexpr std::uint32_t GroupColors[ScoreElementTypeCount][HighlightedColorGroupCount] = {
    {0xE0FFFF, 0xDCEBDC, 0xFFE4E1, 0xFFFFFF}, {0x2020B5, 0x207520, 0xCD5C5C, 0xFF00FF},
    {0x3F65D9, 0x207520, 0xEE6C6C, 0xFF0000}, {0x008080, 0x796D06, 0xC47B33, 0x800080},
    {0x006400, 0x796D06, 0xD2691E, 0x008000}, {0x800000, 0x800000, 0x800000, 0x800000},
    {0x008080, 0x796D06, 0xC47B33, 0x008080}, {0x008080, 0x6B8E23, 0xF19243, 0x008000},
    {0x008080, 0x6B8E23, 0xF19243, 0xFF00FF}, {0x006400, 0x796D06, 0xD2691E, 0x800000},
    {0x657621, 0xA47B1C, 0xB3982F, 0x0000FF}, {0x875E25, 0xAF613A, 0x9A9D2B, 0x008000},
    {0x008080, 0x796D06, 0xEF8630, 0x800080}, {0x657621, 0xA47B1C, 0xB3982F, 0x0000FF},
    {0x875E25, 0xAF613A, 0x9A9D2B, 0x008000},
};

// A point takes 8 bytes, X first and Y 4 bytes later. GetPoint relies on the same order.
void PutPoint(TZvkByteImage& AImage, int AOffset, const TGPPointF& P)
{
    AImage.PutFloat(AOffset, P.X);
    AImage.PutFloat(AOffset + 4, P.Y);
}

// Each coordinate carries its own fallback, so X and Y are judged separately by GetFloat.
TGPPointF GetPoint(const TZvkByteImage& AImage, int AOffset, const TGPPointF& ADefault)
{
    return TGPPointF(AImage.GetFloat(AOffset, ADefault.X), AImage.GetFloat(AOffset + 4, ADefault.Y));
}

// Asked afresh on each call, so a switch of the mode takes effect at the next colour query. The
// mode itself is not among the fields stored with the page options.
bool HighlightedModeOn() { return References_Current().bHighlightedMode; }

} // namespace

// ---- Colours ---------------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_Page_Color::SetToDefault()
{
    NonHighlightModeColor_SetToDefault();
    HighlightModeColor_SetToDefault();
}

void TrecZvk4ApplicationOptions_Page_Color::NonHighlightModeColor_SetToDefault()
{
    // Written with alpha 255. CheckError reports a foreground or background value of 0 as an
    // error, so these two must not be reset to plain zero.
    Color_BackGnd_NonHighlightedMode = 0xFFFFFFFF;
    Color_ForeGnd_NonHighlightedMode = 0xFF000000;
    Color_SongName_NonHighlightedMode = 0xFF000000;
    Color_TitleBlockOther_NonHighlightedMode = 0xFF000000;
    Color_Lyrics_NonHighlightedMode = 0xFF000000;
}

TrecZvk4HighlightedColorGroup TrecZvk4ApplicationOptions_Page_Color::DefaultColorGroup(int AGroupIndex)
{
    // Starts from opaque black on white so that an index outside the table still yields a readable
    // group. For a valid index the loop then overwrites each entry, the background included.
    TrecZvk4HighlightedColorGroup g;
    g.Colors.fill(0xFF000000);
    g.Colors[setBackGnd] = 0xFFFFFFFF;
    if (AGroupIndex >= 0 && AGroupIndex < HighlightedColorGroupCount)
        for (int k = 0; k < ScoreElementTypeCount; ++k)
            g.Colors[k] = Opaque(GroupColors[k][AGroupIndex]);
    return g;
}

QString TrecZvk4ApplicationOptions_Page_Color::DefaultElementName(TZvk5ScoreElementTypeForHilightedMode AType)
{
    return int(AType) < ScoreElementTypeCount ? QString::fromUtf16(ElementNames[AType]) : QString();
}

void TrecZvk4ApplicationOptions_Page_Color::HighlightModeColor_SetToDefault()
{
    // Discards edited group colours and element names alike and returns to group 0. The plain
    // colours are left as they are.
    HighlightedMode_bBackGndIsGradientFill = true;
    for (int g = 0; g < HighlightedColorGroupCount; ++g)
        HighlightedMode_ColorGroups[g] = DefaultColorGroup(g);
    for (int k = 0; k < ScoreElementTypeCount; ++k)
        HighlightedMode_ScoreElementTypeArray_Name[k] = DefaultElementName(TZvk5ScoreElementTypeForHilightedMode(k));
    HighlightedMode_ColorGroupIndex = 0;
}

// Returns 0 when the pair is usable, 1 when either colour is 0, 2 when both are equal, and 3 when
// both are opaque white. The zero test comes first, so two zero colours give 1 and not 2. Equality
// covers alpha as well.
int TrecZvk4ApplicationOptions_Page_Color::CheckError() const
{
    const TGPColor fore = Color_ForeGnd_NonHighlightedMode;
    const TGPColor back = Color_BackGnd_NonHighlightedMode;
    if (fore == 0 || back == 0)
        return 1;
    if (fore != back)
        return 0;
    return fore == 0xFFFFFFFF ? 3 : 2;
}

// An index outside the range is ignored and the former group stays selected, so callers get no
// sign of the refusal.
void TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_SetGroupIndex(int AValue)
{
    if (AValue >= 0 && AValue < HighlightedColorGroupCount)
        HighlightedMode_ColorGroupIndex = AValue;
}

// Generates a getter and a setter for one flag of the currently selected group. The argument is
// pasted into the method names and into the field name XiFen_..., so all three must share the
// suffix. With an index outside the range the getter gives false and the setter does nothing.
#define ZVK_XIFEN_ACCESSORS(Name)                                                                   \
    bool TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetXiFen_##Name() const             \
    {                                                                                               \
        const int g = HighlightedMode_ColorGroupIndex;                                              \
        return g >= 0 && g < HighlightedColorGroupCount && HighlightedMode_ColorGroups[g].XiFen_##Name; \
    }                                                                                               \
    void TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_##Name(bool AValue)        \
    {                                                                                               \
        const int g = HighlightedMode_ColorGroupIndex;                                              \
        if (g >= 0 && g < HighlightedColorGroupCount)                                               \
            HighlightedMode_ColorGroups[g].XiFen_##Name = AValue;                                   \
    }
ZVK_XIFEN_ACCESSORS(TitleBlock)
ZVK_XIFEN_ACCESSORS(Melody)
ZVK_XIFEN_ACCESSORS(Lyric)
ZVK_XIFEN_ACCESSORS(Part)
#undef ZVK_XIFEN_ACCESSORS

TGPColor TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetColor(TZvk5ScoreElementTypeForHilightedMode AElementType) const
{
    // Yields 0, which is fully transparent, when the group index or element type lies outside the
    // tables, so a caller cannot tell this from a stored 0.
    const int g = HighlightedMode_ColorGroupIndex;
    if (g < 0 || g >= HighlightedColorGroupCount || int(AElementType) >= ScoreElementTypeCount)
        return 0;
    return HighlightedMode_ColorGroups[g].Colors[AElementType];
}

void TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_SetColor(TZvk5ScoreElementTypeForHilightedMode AElementType, TGPColor AColor)
{
    // Changes the selected group only. The same element keeps its colour in the other groups.
    const int g = HighlightedMode_ColorGroupIndex;
    if (g >= 0 && g < HighlightedColorGroupCount && int(AElementType) < ScoreElementTypeCount)
        HighlightedMode_ColorGroups[g].Colors[AElementType] = AColor;
}

// This and the next two methods follow one pattern: the element has a colour of its own while the
// group's XiFen_Melody flag is on, and otherwise shares the melody colour.
TGPColor TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_AccompMelody() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_AccompMelody : setMelody);
}

TGPColor TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_OftenSymbol() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OftenSymbol : setMelody);
}

// Finger symbols have no entry of their own and take the one for other symbols.
TGPColor TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetColor_SinglePart_FingerSymbol() const
{
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_Melody() ? setSinglePart_OtherSymbol : setMelody);
}

// Verses count from 0 and repeat in threes, so verses 0, 3 and 6 share the ordinary lyric colour.
// With the XiFen_Lyric flag off that colour serves for each verse.
TGPColor TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetColor_Lyric(int LyricVerseNumber) const
{
    if (!HighlightedMode_GetXiFen_Lyric())
        return HighlightedMode_GetColor(setLyric);
    // C++ keeps the sign of the dividend in a remainder, so 3 is added before the second modulo.
    // Verse -1 gives -1, then 2, and lands in case 2; verse 4 gives 1.
    switch (((LyricVerseNumber % 3) + 3) % 3)
    {
    case 1: return HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_2);
    case 2: return HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_3);
    default: return HighlightedMode_GetColor(setLyric);
    }
}

// Parts count from 0. With the XiFen_Part flag off the parts share the melody colour.
TGPColor TrecZvk4ApplicationOptions_Page_Color::HighlightedMode_GetColor_MultiPart(int PartsCount, int PartIndex) const
{
    if (!HighlightedMode_GetXiFen_Part())
        return HighlightedMode_GetColor(setMelody);
    // Two parts alternate between two colours. Testing for != 0 rather than == 1 also covers a
    // negative odd index, whose remainder is -1.
    if (PartsCount == 2)
        return HighlightedMode_GetColor(PartIndex % 2 != 0 ? setMultiParts_4Parts_2 : setMelody);
    // For other part counts the colours repeat every four parts: part 5 gives 1 and takes the
    // second colour. The extra + 4 brings a negative remainder back into 0 to 3.
    switch (((PartIndex % 4) + 4) % 4)
    {
    case 1: return HighlightedMode_GetColor(setMultiParts_4Parts_2);
    case 2: return HighlightedMode_GetColor(setMultiParts_4Parts_3);
    case 3: return HighlightedMode_GetColor(setMultiParts_4Parts_4);
    default: return HighlightedMode_GetColor(setMelody);
    }
}

TGPColor TrecZvk4ApplicationOptions_Page_Color::GetColor_BackGnd() const
{
    return HighlightedModeOn() ? HighlightedMode_GetColor(setBackGnd) : Color_BackGnd_NonHighlightedMode;
}

TGPColor TrecZvk4ApplicationOptions_Page_Color::GetColor_TitleBlock_Title() const
{
    return HighlightedModeOn() ? HighlightedMode_GetColor(setTitleBlock_Title) : Color_SongName_NonHighlightedMode;
}

TGPColor TrecZvk4ApplicationOptions_Page_Color::GetColor_TitleBlock_Other() const
{
    if (!HighlightedModeOn())
        return Color_TitleBlockOther_NonHighlightedMode;
    // Without the XiFen_TitleBlock flag the other title lines take the title's own colour, not the
    // melody's.
    return HighlightedMode_GetColor(HighlightedMode_GetXiFen_TitleBlock() ? setTitleBlock_Other : setTitleBlock_Title);
}

TGPColor TrecZvk4ApplicationOptions_Page_Color::GetColor_PageNumber() const
{
    // Page numbers have no element type of their own and go with the melody or, outside
    // highlighted mode, with the foreground.
    return HighlightedModeOn() ? HighlightedMode_GetColor(setMelody) : Color_ForeGnd_NonHighlightedMode;
}

void TrecZvk4ApplicationOptions_Page_Color::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutUInt(ABase + 0, Color_BackGnd_NonHighlightedMode);
    AImage.PutUInt(ABase + 4, Color_ForeGnd_NonHighlightedMode);
    AImage.PutUInt(ABase + 8, Color_SongName_NonHighlightedMode);
    AImage.PutUInt(ABase + 12, Color_TitleBlockOther_NonHighlightedMode);
    AImage.PutUInt(ABase + 16, Color_Lyrics_NonHighlightedMode);
    AImage.PutInt(ABase + 20, HighlightedMode_ColorGroupIndex);
    AImage.PutBool(ABase + 24, HighlightedMode_bBackGndIsGradientFill);
    // Each name occupies 33 bytes, the limit of 32 plus one. The 15 names run from offset 25 to 25
    // + 33 x 15 = 520, which is exactly where the colour groups begin.
    for (int k = 0; k < ScoreElementTypeCount; ++k)
        AImage.PutShortString(ABase + 25 + 33 * k, 32, HighlightedMode_ScoreElementTypeArray_Name[k]);
    for (int g = 0; g < HighlightedColorGroupCount; ++g)
    {
        // A group is 64 bytes: 15 colours of 4 bytes fill 0 to 59 and the four flags take 60 to
        // 63. Another element type would therefore overwrite the flags unless the layout changed
        // with it.
        const int b = ABase + 520 + 64 * g;
        const TrecZvk4HighlightedColorGroup& grp = HighlightedMode_ColorGroups[g];
        for (int k = 0; k < ScoreElementTypeCount; ++k)
            AImage.PutUInt(b + 4 * k, grp.Colors[k]);
        AImage.PutBool(b + 60, grp.XiFen_TitleBlock);
        AImage.PutBool(b + 61, grp.XiFen_Melody);
        AImage.PutBool(b + 62, grp.XiFen_Lyric);
        AImage.PutBool(b + 63, grp.XiFen_Part);
    }
}

// Mirrors WriteTo offset for offset. The colours are taken as stored, and the group index is the
// one value checked here, because it later selects an array entry.
void TrecZvk4ApplicationOptions_Page_Color::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    Color_BackGnd_NonHighlightedMode = AImage.GetUInt(ABase + 0);
    Color_ForeGnd_NonHighlightedMode = AImage.GetUInt(ABase + 4);
    Color_SongName_NonHighlightedMode = AImage.GetUInt(ABase + 8);
    Color_TitleBlockOther_NonHighlightedMode = AImage.GetUInt(ABase + 12);
    Color_Lyrics_NonHighlightedMode = AImage.GetUInt(ABase + 16);
    // An unknown colour group falls back to the default group; the stored colours stay.
    const std::int32_t g0 = AImage.GetInt(ABase + 20);
    HighlightedMode_ColorGroupIndex = (g0 >= 0 && g0 < HighlightedColorGroupCount) ? g0 : 0;
    HighlightedMode_bBackGndIsGradientFill = AImage.GetBool(ABase + 24);
    for (int k = 0; k < ScoreElementTypeCount; ++k)
        HighlightedMode_ScoreElementTypeArray_Name[k] = AImage.GetShortString(ABase + 25 + 33 * k, 32);
    for (int g = 0; g < HighlightedColorGroupCount; ++g)
    {
        const int b = ABase + 520 + 64 * g;
        TrecZvk4HighlightedColorGroup& grp = HighlightedMode_ColorGroups[g];
        for (int k = 0; k < ScoreElementTypeCount; ++k)
            grp.Colors[k] = AImage.GetUInt(b + 4 * k);
        grp.XiFen_TitleBlock = AImage.GetBool(b + 60);
        grp.XiFen_Melody = AImage.GetBool(b + 61);
        grp.XiFen_Lyric = AImage.GetBool(b + 62);
        grp.XiFen_Part = AImage.GetBool(b + 63);
    }
}

// ---- Background image --------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_Page_BkImage::SetToDefault()
{
    bEnable = false;
    // Stores the whole path, as CreatePageBkGndImage loads ImageFile exactly as it stands and adds
    // no folder.
    ImageFile = (GetImageFolder() + QStringLiteral("BG01.png")).left(TextMax);
    DrawPos.SetToDefault();
    // Works as an opacity percentage despite its name: CreatePageBkGndImage multiplies the
    // picture's alpha by 30 / 100. A value of 100 leaves the picture as it is and 0 hides it.
    Transparency = 30;
    bUseTransparentColor = false;
    // Blue is in the high byte and red in the low one, unlike the ARGB colours elsewhere. The
    // order makes no difference for this white, but it does for other colours.
    TransparentColor = 0x00FFFFFF;
}

void TrecZvk4ApplicationOptions_Page_BkImage::SetImageFile(const QString& Value) { ImageFile = Value.left(TextMax); }

// The text slot starts at 2 and takes 301 x 2 = 602 bytes, ending where the type byte at 604
// begins. The last field ends at 632, the size the page layout allows for this block.
void TrecZvk4ApplicationOptions_Page_BkImage::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnable);
    AImage.PutCharArray(ABase + 2, 301, ImageFile);
    AImage.PutByte(ABase + 604, DrawPos.AType);
    PutPoint(AImage, ABase + 608, DrawPos.CustomPos_Pos);
    PutPoint(AImage, ABase + 616, DrawPos.CustomPos_Scale);
    AImage.PutByte(ABase + 624, Transparency);
    AImage.PutBool(ABase + 625, bUseTransparentColor);
    AImage.PutUInt(ABase + 628, TransparentColor);
}

void TrecZvk4ApplicationOptions_Page_BkImage::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // A default instance supplies the fallbacks, so they follow the initialisers of the position
    // type instead of being repeated here.
    const TrecPageBkGndBmpDrawPosInfo d;
    bEnable = AImage.GetBool(ABase + 0);
    ImageFile = AImage.GetCharArray(ABase + 2, 301);
    DrawPos.AType = EnumOrDefault(AImage.GetByte(ABase + 604), bbdtCustom, d.AType);
    DrawPos.CustomPos_Pos = GetPoint(AImage, ABase + 608, d.CustomPos_Pos);
    DrawPos.CustomPos_Scale = GetPoint(AImage, ABase + 616, d.CustomPos_Scale);
    // The limit keeps the derived alpha factor at or below 1.
    Transparency = Percent(AImage.GetByte(ABase + 624));
    bUseTransparentColor = AImage.GetBool(ABase + 625);
    TransparentColor = AImage.GetUInt(ABase + 628);
}

// ---- Watermark -----------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_Page_WaterMarker::SetText(const QString& Value) { Text = Value.left(TextMax); }

// Shares the flag and text layout of the background block, but ends at 612 after the scale.
void TrecZvk4ApplicationOptions_Page_WaterMarker::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnable);
    AImage.PutCharArray(ABase + 2, 301, Text);
    AImage.PutUInt(ABase + 604, Color);
    AImage.PutFloat(ABase + 608, Scale);
}

void TrecZvk4ApplicationOptions_Page_WaterMarker::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bEnable = AImage.GetBool(ABase + 0);
    Text = AImage.GetCharArray(ABase + 2, 301);
    Color = AImage.GetUInt(ABase + 604);
    Scale = AImage.GetFloat(ABase + 608, 1.0f);
}

// ---- Header and footer -------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_Page_HeadAndFoot::SetText(const QString& Value) { Text = Value.left(TextMax); }

// Types 0 to 2 lie at the bottom and 3 to 5 at the top, with the type modulo 3 as the alignment,
// so 5 gives top and 2. The default branch serves type 1 and unknown values, which is why ReadFrom
// can take LocateType unchecked.
void TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetParamsFromLocationType(int ALocationType, bool& AbAtTop, int& AAlign)
{
    switch (ALocationType)
    {
    case 0: AbAtTop = false; AAlign = 0; break;
    case 2: AbAtTop = false; AAlign = 2; break;
    case 3: AbAtTop = true; AAlign = 0; break;
    case 4: AbAtTop = true; AAlign = 1; break;
    case 5: AbAtTop = true; AAlign = 2; break;
    default: AbAtTop = false; AAlign = 1; break;
    }
}

QString TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(const QString& InitText, int TotalPages,
                                                                              int PageIndex, const QString& FileName,
                                                                              const QString& SongName)
{
    // Matched with case, whereas the four plain names below ignore it: {pagenumber} is replaced,
    // but {pagenumber+4} is copied unchanged.
    static const QString PlusKey = QStringLiteral("PageNumber+");
    QString r;
    int i = 0;
    while (i < InitText.size())
    {
        const QChar c = InitText.at(i);
        if (c != QLatin1Char('{'))
        {
            r.append(c);
            ++i;
            continue;
        }
        // The nearest closing brace ends the placeholder, even if another opening brace comes
        // between. In {a{PageNumber} the name is therefore a{PageNumber, which is unknown and
        // stays as typed.
        const int close = InitText.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0)
        {
            // Without a closing brace no placeholder can follow, so the rest is copied literally
            // and the scan ends.
            r.append(InitText.mid(i));
            break;
        }
        const QString name = InitText.mid(i + 1, close - i - 1);
        QString value;
        if (name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0)
            value = QString::number(TotalPages);
        else if (name.compare(QLatin1String("PageNumber"), Qt::CaseInsensitive) == 0)
            value = QString::number(PageIndex + 1);
        else if (name.compare(QLatin1String("FileName"), Qt::CaseInsensitive) == 0)
            value = FileName;
        else if (name.compare(QLatin1String("SongName"), Qt::CaseInsensitive) == 0)
            value = SongName;
        else if (name.startsWith(PlusKey))
        {
            // The number is an offset on the page count from 1: {PageNumber+4} on page index 0
            // gives 0 + 4 + 1 = 5. The sum is done in 64 bits so that a large offset cannot
            // overflow int. If the number does not parse, value stays empty.
            bool ok = false;
            const int n = name.mid(PlusKey.size()).toInt(&ok);
            if (ok)
                value = QString::number(qint64(PageIndex) + n + 1);
        }
        // An empty value stands for "not replaced", so unknown names keep their braces, and so
        // does {SongName} when the song name is empty. The inserted text is not scanned again, so
        // braces inside a file name stay literal.
        r.append(value.isEmpty() ? InitText.mid(i, close - i + 1) : value);
        i = close + 1;
    }
    return r;
}

// Reads the offset from the first {PageNumber+n} and does not look at later ones. A missing key, a
// missing brace and an unreadable number give 0, the same as an explicit +0.
int TrecZvk4ApplicationOptions_Page_HeadAndFoot::GetStartPageNumberFromInitText(const QString& InitText)
{
    static const QString Key = QStringLiteral("{PageNumber+");
    const int k = InitText.indexOf(Key);
    if (k < 0)
        return 0;
    const int close = InitText.indexOf(QLatin1Char('}'), k + Key.size());
    if (close < 0)
        return 0;
    bool ok = false;
    const int n = InitText.mid(k + Key.size(), close - k - Key.size()).toInt(&ok);
    return ok ? n : 0;
}

QString TrecZvk4ApplicationOptions_Page_HeadAndFoot::SetStartPageNumberToInitText(const QString& OldInitText,
                                                                                   int NewStartPageNumber)
{
    static const QString Plain = QStringLiteral("{PageNumber}");
    static const QString Key = QStringLiteral("{PageNumber+");
    // Text without a page number placeholder is returned unchanged; none is added.
    if (!OldInitText.contains(QLatin1String("{PageNumber")))
        return OldInitText;
    QString s = OldInitText;
    // The plain form takes precedence. Its occurrences are all given the offset and the method
    // returns, leaving numbers already present elsewhere in the text alone. With 0 or less the
    // plain form already says what is wanted.
    if (s.contains(Plain))
    {
        if (NewStartPageNumber > 0)
            s.replace(Plain, QStringLiteral("{PageNumber+%1}").arg(NewStartPageNumber));
        return s;
    }
    // Looks for the first key whose number parses, replaces that number and stops. Keys with
    // something unreadable after the plus are passed over.
    int from = 0;
    for (;;)
    {
        const int k = s.indexOf(Key, from);
        if (k < 0)
            break;
        const int start = k + Key.size();
        const int close = s.indexOf(QLatin1Char('}'), start);
        if (close < 0)
            break;
        bool ok = false;
        s.mid(start, close - start).toInt(&ok);
        if (ok)
        {
            s.replace(start, close - start, QString::number(NewStartPageNumber));
            break;
        }
        // Moves past the rejected key; searching from the old position would find it again and
        // never end.
        from = start;
    }
    // Brings a zero offset back to the plain form: setting 0 on {PageNumber+3} first gives
    // {PageNumber+0} and then {PageNumber}. This lets a later call take the branch for the plain
    // form again.
    s.replace(QStringLiteral("{PageNumber+0}"), Plain);
    return s;
}

void TrecZvk4ApplicationOptions_Page_HeadAndFoot::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnable);
    AImage.PutCharArray(ABase + 2, 301, Text);
    AImage.PutInt(ABase + 604, LocateType);
}

void TrecZvk4ApplicationOptions_Page_HeadAndFoot::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bEnable = AImage.GetBool(ABase + 0);
    Text = AImage.GetCharArray(ABase + 2, 301);
    // Stored values outside 0 to 5 are kept here and are treated as bottom, alignment 1, by
    // GetParamsFromLocationType.
    LocateType = AImage.GetInt(ABase + 604);
}

// ---- Signature ---------------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_Page_SignMarker::SetToDefault()
{
    bEnable = false;
    // Cut like the result of SetImageFile, since a long image folder could otherwise exceed the
    // stored slot.
    ImageFile = (GetImageFolder() + QStringLiteral("落款1.png")).left(TextMax);
    DrawPos = ssdpRightBottom;
    Scale = 1.0f;
}

void TrecZvk4ApplicationOptions_Page_SignMarker::SetImageFile(const QString& Value) { ImageFile = Value.left(TextMax); }

void TrecZvk4ApplicationOptions_Page_SignMarker::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnable);
    AImage.PutCharArray(ABase + 2, 301, ImageFile);
    AImage.PutByte(ABase + 604, DrawPos);
    AImage.PutFloat(ABase + 608, Scale);
}

void TrecZvk4ApplicationOptions_Page_SignMarker::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bEnable = AImage.GetBool(ABase + 0);
    ImageFile = AImage.GetCharArray(ABase + 2, 301);
    // Treats ssdpLefBottom as the highest enumerator; bytes above it fall back to the bottom
    // right, the same place SetToDefault chooses.
    DrawPos = EnumOrDefault(AImage.GetByte(ABase + 604), ssdpLefBottom, ssdpRightBottom);
    Scale = AImage.GetFloat(ABase + 608, 1.0f);
}

// ---- Further images -------------------------------------------------------------------------

bool TrecDrawToPagesInfo::IncludePage(int APageIndex, int APageCount) const
{
    // Pages outside the document are refused before the type is looked at, so even dtpAllPage
    // gives false when there are no pages.
    if (APageIndex < 0 || APageIndex >= APageCount)
        return false;
    const bool first = APageIndex == 0;
    // In a one-page document first and last are both true. Excluding either one then leaves no
    // page, while dtpFirstPageAndLastPage still includes the page once.
    const bool last = APageIndex == APageCount - 1;
    switch (AType)
    {
    case dtpAllPage: return true;
    case dtpFirstPageOnly: return first;
    case dtpLastPageOnly: return last;
    case dtpFirstPageAndLastPage: return first || last;
    case dtpExcluedFirstPage: return !first;
    case dtpExcluedLastPage: return !last;
    case dtpExcluedFirstPageAndLastPage: return !first && !last;
    // Odd and even refer to the printed number counted from 1, so index 0 is odd. CustomPage below
    // is compared with the index itself and counts from 0.
    case dtpOdd: return (APageIndex + 1) % 2 == 1;
    case dtpEven: return (APageIndex + 1) % 2 == 0;
    case dtpCustom: return APageIndex == CustomPage;
    }
    // Reached when AType holds a value without a case, which then selects no page.
    return false;
}

void TrecZvk4ApplicationOptions_Page_AnyImage::SetImageFile(const QString& AFileName) { ImageFile = AFileName.left(TextMax); }

QString TrecZvk4ApplicationOptions_Page_AnyImage::GetImageFileWithFullPath() const
{
    // An empty name stays empty; adding the folder would turn "no image" into the path of a
    // directory.
    if (ImageFile.isEmpty())
        return ImageFile;
    // A slash of either kind marks the name as a path, relative ones included, and it is returned
    // untouched. Bare names are looked up in the image folder.
    if (ImageFile.contains(QLatin1Char('/')) || ImageFile.contains(QLatin1Char('\\')))
        return ImageFile;
    return GetImageFolder() + ImageFile;
}

// The fields end at 640 + 4 = 644, which is the stride the array methods use between items. A
// longer item needs a new stride there.
void TrecZvk4ApplicationOptions_Page_AnyImage::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnable);
    AImage.PutCharArray(ABase + 2, 301, ImageFile);
    AImage.PutByte(ABase + 604, Transparency);
    AImage.PutBool(ABase + 605, bUseTransparentColor);
    AImage.PutUInt(ABase + 608, TransparentColor);
    PutPoint(AImage, ABase + 612, Scale);
    AImage.PutByte(ABase + 620, DrawPos_WithinPage.AType);
    PutPoint(AImage, ABase + 624, DrawPos_WithinPage.CustomPos);
    AImage.PutBool(ABase + 632, DrawPos_WithinPage.bForLayout);
    AImage.PutByte(ABase + 633, DrawPos_WithinPage.DrawOrder);
    AImage.PutByte(ABase + 636, PagesInfo.AType);
    AImage.PutInt(ABase + 640, PagesInfo.CustomPage);
}

void TrecZvk4ApplicationOptions_Page_AnyImage::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    // Source of the fallbacks for the scale, the position, the drawing order and the page
    // selection.
    const TrecZvk4ApplicationOptions_Page_AnyImage d;
    bEnable = AImage.GetBool(ABase + 0);
    ImageFile = AImage.GetCharArray(ABase + 2, 301);
    Transparency = Percent(AImage.GetByte(ABase + 604));
    bUseTransparentColor = AImage.GetBool(ABase + 605);
    TransparentColor = AImage.GetUInt(ABase + 608);
    Scale = GetPoint(AImage, ABase + 612, d.Scale);
    DrawPos_WithinPage.AType = EnumOrDefault(AImage.GetByte(ABase + 620), bbdtCustom, d.DrawPos_WithinPage.AType);
    DrawPos_WithinPage.CustomPos = GetPoint(AImage, ABase + 624, d.DrawPos_WithinPage.CustomPos);
    DrawPos_WithinPage.bForLayout = AImage.GetBool(ABase + 632);
    DrawPos_WithinPage.DrawOrder = EnumOrDefault(AImage.GetByte(ABase + 633), jdoTop, d.DrawPos_WithinPage.DrawOrder);
    PagesInfo.AType = EnumOrDefault(AImage.GetByte(ABase + 636), dtpCustom, d.PagesInfo.AType);
    // Not checked against a page count, which is unknown at this point. IncludePage simply finds
    // no match if the document is shorter.
    PagesInfo.CustomPage = AImage.GetInt(ABase + 640);
}

// Resets the items but leaves the array's own bEnable as it is.
void TrecZvk4ApplicationOptions_Page_AnyImage_Array::ClearItems()
{
    for (auto& item : Items)
        item.SetToDefault();
}

TrecZvk4ApplicationOptions_Page_AnyImage TrecZvk4ApplicationOptions_Page_AnyImage_Array::GetItem(int AItemIndex) const
{
    // The bound 6 is written out here and in SetItem, while the loops run to ItemCount, so a
    // change of the item count has to be carried to both. The item is returned as a copy; edits
    // take effect only after SetItem.
    if (AItemIndex >= 0 && AItemIndex <= 6)
        return Items[AItemIndex];
    return TrecZvk4ApplicationOptions_Page_AnyImage();
}

void TrecZvk4ApplicationOptions_Page_AnyImage_Array::SetItem(int AItemIndex, const TrecZvk4ApplicationOptions_Page_AnyImage& AItem)
{
    // An index outside the range drops the item silently.
    if (AItemIndex >= 0 && AItemIndex <= 6)
        Items[AItemIndex] = AItem;
}

void TrecZvk4ApplicationOptions_Page_AnyImage_Array::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutBool(ABase + 0, bEnable);
    // The first 4 bytes belong to the array's own flag, so item 2 starts at 4 + 644 x 2 = 1292.
    for (int i = 0; i < ItemCount; ++i)
        Items[i].WriteTo(AImage, ABase + 4 + 644 * i);
}

void TrecZvk4ApplicationOptions_Page_AnyImage_Array::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    bEnable = AImage.GetBool(ABase + 0);
    for (int i = 0; i < ItemCount; ++i)
        Items[i].ReadFrom(AImage, ABase + 4 + 644 * i);
}

// ---- Page ------------------------------------------------------------------------------------

void TrecZvk4ApplicationOptions_Page::SetToDefault()
{
    Color.SetToDefault();
    BkImage.SetToDefault();
    WaterMarker.SetToDefault();
    HeadAndFoot.SetToDefault();
    SignMarker.SetToDefault();
    AnyImages.SetToDefault();
}

TGPColor TrecZvk4ApplicationOptions_Page::GetColor_WaterMark(bool bForPDF) const
{
    // The alpha comes from the watermark's own colour in both modes. In highlighted mode only the
    // red, green and blue parts are taken from the melody: 0x40FF0000 with melody 0xFF3F65D9 gives
    // 0x403F65D9.
    const std::uint32_t alpha = WaterMarker.Color >> 24;
    TGPColor c = HighlightedModeOn() ? ((Color.HighlightedMode_GetColor(setMelody) & 0xFFFFFF) | (alpha << 24))
                                     : WaterMarker.Color;
    if (!bForPDF)
        return c;
    // Blend onto the page background by the watermark alpha into an opaque colour.
    return GPColor_Blend(Color.GetColor_BackGnd(), c, std::uint8_t(alpha));
}

// The offsets are running sums of the block sizes: 776 + 632 = 1408, + 612 = 2020, + 608 = 2628, +
// 612 = 3240. If a block grows, each offset after it must move, here and in ReadFrom, or
// neighbouring fields overwrite each other.
void TrecZvk4ApplicationOptions_Page::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    Color.WriteTo(AImage, ABase + 0);
    BkImage.WriteTo(AImage, ABase + 776);
    WaterMarker.WriteTo(AImage, ABase + 1408);
    HeadAndFoot.WriteTo(AImage, ABase + 2020);
    SignMarker.WriteTo(AImage, ABase + 2628);
    AnyImages.WriteTo(AImage, ABase + 3240);
}

void TrecZvk4ApplicationOptions_Page::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    Color.ReadFrom(AImage, ABase + 0);
    BkImage.ReadFrom(AImage, ABase + 776);
    WaterMarker.ReadFrom(AImage, ABase + 1408);
    HeadAndFoot.ReadFrom(AImage, ABase + 2020);
    SignMarker.ReadFrom(AImage, ABase + 2628);
    AnyImages.ReadFrom(AImage, ABase + 3240);
}

// ---- Background bitmap -------------------------------------------------------------------------

QRect PageBkGndImage_GetDrawRect(const TrecPageBkGndBmpDrawPosInfo& ADrawPos, const QSize& APageSize,
                                 const QSize& AImageSize, const QPoint& ACustomPosPixels)
{
    const int W = APageSize.width(), H = APageSize.height();
    const int w = AImageSize.width(), h = AImageSize.height();
    // Without a usable page or image size there is nothing to place, and the caller gets an empty
    // rectangle.
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return QRect();
    switch (ADrawPos.AType)
    {
    case bbdtLefTop: return QRect(0, 0, w, h);
    case bbdtLefBottom: return QRect(0, H - h, w, h);
    case bbdtRightTop: return QRect(W - w, 0, w, h);
    case bbdtRightBottom: return QRect(W - w, H - h, w, h);
    case bbdtLeftMiddle: return QRect(0, (H - h) / 2, w, h);
    case bbdtRightMiddle: return QRect(W - w, (H - h) / 2, w, h);
    case bbdtMiddleTop: return QRect((W - w) / 2, 0, w, h);
    case bbdtMiddleBottom: return QRect((W - w) / 2, H - h, w, h);
    // An image larger than the page gets a negative origin and is cropped evenly: page width 100
    // and image width 300 give x = -100.
    case bbdtCenter: return QRect((W - w) / 2, (H - h) / 2, w, h);
    case bbdtStretch: return QRect(0, 0, W, H);
    // Describes just one tile at the origin; repeating it over the page is done in
    // CreatePageBkGndImage.
    case bbdtTitle: return QRect(0, 0, w, h);
    case bbdtCustom:
        // The position arrives already converted to pixels, while the scale is applied here to the
        // image's own size, so a width of 200 at scale 1.5 becomes 300.
        return QRect(ACustomPosPixels.x(), ACustomPosPixels.y(), int(std::nearbyint(w * ADrawPos.CustomPos_Scale.X)),
                     int(std::nearbyint(h * ADrawPos.CustomPos_Scale.Y)));
    }
    return QRect();
}

bool CreatePageBkGndImage(int Width, int Height, const TrecZvk4ApplicationOptions_Page& APage, QImage& ABitmap)
{
    // Cleared first, so each return of false leaves the caller with a null image instead of an
    // earlier picture.
    ABitmap = QImage();
    // Highlighted mode has background colours of its own, so no picture is made while it is on.
    if (Width <= 0 || Height <= 0 || HighlightedModeOn() || !APage.BkImage.bEnable)
        return false;
    QImage src;
    if (!src.load(APage.BkImage.ImageFile) || src.isNull())
        return false;
    // The loop below treats each scan line as an array of 32-bit QRgb values, which requires this
    // format. Its colours are not premultiplied, so alpha can be changed without adjusting red,
    // green and blue.
    src = src.convertToFormat(QImage::Format_ARGB32);
    const float alpha = qBound(0.0f, APage.BkImage.Transparency / 100.0f, 1.0f);
    const std::uint32_t tc = APage.BkImage.TransparentColor; // 0x00BBGGRR
    // Swaps the stored blue-green-red order into Qt's: 0x000000FF becomes pure red.
    const QRgb transparentRgb = qRgb(int(tc & 0xFF), int((tc >> 8) & 0xFF), int((tc >> 16) & 0xFF));
    for (int y = 0; y < src.height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(src.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
        {
            const QRgb p = line[x];
            // Scales the pixel's own alpha instead of replacing it, so parts already translucent
            // stay so in proportion: alpha 200 at 30% becomes 60.
            int a = int(std::nearbyint(qAlpha(p) * alpha));
            // Compares the three colour parts exactly and ignores alpha. Pixels of a merely
            // similar shade stay visible.
            if (APage.BkImage.bUseTransparentColor && (p & 0xFFFFFF) == (transparentRgb & 0xFFFFFF))
                a = 0;
            line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), a);
        }
    }
    QImage bmp(Width, Height, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be cleared before a picture that may not
    // cover it is drawn.
    bmp.fill(Qt::transparent);
    const TrecPageBkGndBmpDrawPosInfo& pos = APage.BkImage.DrawPos;
    // Converts millimetres to pixels with the bitmap's logical resolution: at 96 DPI, 25.4 mm
    // gives 96 pixels. The result is used for bbdtCustom only.
    const QPoint custom(int(std::nearbyint(bmp.logicalDpiX() * pos.CustomPos_Pos.X / 25.4f)),
                        int(std::nearbyint(bmp.logicalDpiY() * pos.CustomPos_Pos.Y / 25.4f)));
    QPainter painter(&bmp);
    // Handled apart because the rectangle for bbdtTitle covers a single tile. The other types draw
    // the picture once, scaled to the rectangle they are given.
    if (pos.AType == bbdtTitle)
        // Width div w + 1 columns and Height div h + 1 rows from (0, 0) cover the whole bitmap:
        // a texture brush gives the same pixels without a rectangle per tile.
        painter.fillRect(bmp.rect(), QBrush(src));
    else
        painter.drawImage(PageBkGndImage_GetDrawRect(pos, bmp.size(), src.size(), custom), src);
    // Painting is finished before the bitmap is handed over, so the painter no longer holds the
    // image when ABitmap comes to share its data.
    painter.end();
    ABitmap = bmp;
    return true;
}
