/*
 * Describes fonts by family, size and style, creates real fonts from them and builds the default
 * font of each usage. Sizes are kept in millimetres; points appear only in the display
 * conversions. SetToDefault_Init reads an optional list of family names, walks the built-in table
 * and then copies the usages that share another one's font. A cached item holds a created font
 * beside the name that was asked for, so that a substituted family can be noticed.
 */
#include "foundation/TrecZvk4FontInfo.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/ZvkProgramFolders.h"
#include "foundation/ZvkRegularFile.h"

#include <QStringConverter>
#include <QStringList>

// These can be reassigned, and the default table holds their addresses rather than copies, so a
// name set before SetToDefault_Init runs is the one it uses.
QString DefaultFontName_FangSong = QStringLiteral("仿宋");
QString DefaultFontName_KaiTi = QStringLiteral("楷体");

namespace
{
// An inch has 72 points and 25.4 millimetres, so one point is about 0.353 mm.
constexpr float cMillimeterPerPoint = 25.4f / 72.0f;

const QString cFangSongOld = QStringLiteral("仿宋_GB2312");
const QString cFangSongNew = QStringLiteral("仿宋");
const QString cKaiTiOld = QStringLiteral("楷体_GB2312");
const QString cKaiTiNew = QStringLiteral("楷体");
} // namespace

void TrecZvk4FontInfo::Initialize(const QString& AFamilyName, float ASize, TGPFontStyle AStyle)
{
    FamilyName = AFamilyName;
    Size = ASize;
    Style = AStyle;
}

void TrecZvk4FontInfo::Initialize(const PGPFont& AFont)
{
    // No font gives the empty record with size 0 instead of a null access.
    if (!AFont)
    {
        SetToInvalid();
        return;
    }
    FamilyName = TQXGDIPlusFont::GetFamilyNameFromFont(AFont);
    // The size is taken without conversion, so the font is expected to be measured in millimetres,
    // as those from CreateFont are.
    Size = AFont->GetSize();
    Style = AFont->GetStyle();
}

void TrecZvk4FontInfo::SetToInvalid()
{
    FamilyName.clear();
    Size = 0.0f;
    Style = FontStyleRegular;
}

PGPFont TrecZvk4FontInfo::CreateFont() const
{
    return TQXGDIPlusFont::CreateFont(FamilyName, Size, Style, UnitMillimeter);
}

float TrecZvk4FontInfo::GetSizeOfPoint() const
{
    // A size of 3.5 mm gives about 9.92 points.
    return Size * 72.0f / 25.4f;
}

float TrecZvk4FontInfo::GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const
{
    return bFontSizeUnitIsPoint_WhenDisplay ? GetSizeOfPoint() : Size;
}

void TrecZvk4FontInfo::SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay)
{
    // The flag must match the one used to show the value, or the size changes on the way back.
    // With points, 12 becomes about 4.23 mm.
    Size = bFontSizeUnitIsPoint_WhenDisplay ? DisplayValue * cMillimeterPerPoint : DisplayValue;
}

// Matches the whole name exactly. Other names, the new ones included, come back unchanged, so
// repeated calls do no harm.
QString TrecZvk4FontInfo::GetNewFamilyNameForXPWin7(const QString& OldFamilyName)
{
    // This system has the new names.
    if (OldFamilyName == cFangSongOld)
        return cFangSongNew;
    if (OldFamilyName == cKaiTiOld)
        return cKaiTiNew;
    return OldFamilyName;
}

void TrecZvk4FontInfo::CheckFamilyName()
{
    FamilyName = GetNewFamilyNameForXPWin7(FamilyName);
}

QString TrecZvk4FontInfo::ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay, bool bIncludeSize) const
{
    // Three decimals are always written, so 3.5 mm reads "3.500".
    const QString sizeText =
        bIncludeSize ? QString::number(double(GetSizeForDisplay(bFontSizeUnitIsPoint_WhenDisplay)), 'f', 3) : QString();
    // The separators stay when the size is left out, which keeps the style in third place: the
    // family, an empty field, then the style.
    if (Style != FontStyleRegular)
        return FamilyName + QStringLiteral(", ") + sizeText + QStringLiteral(", ") + ABC_DataToText_FontStyle(int(Style));
    return FamilyName + QStringLiteral(", ") + sizeText;
}

namespace
{
// Each row sets either Family or Name and leaves the other null; EntryFamily relies on this.
struct TDefaultFontEntry
{
    TZvk4FontUsage Usage;
    const QString* Family; // nullptr: Arial or YaHei given by Name
    const char* Name;
    TGPFontStyle Style;
    float Size;
    int FileLine; // line of "defaultfont.txt" that names the family; 0 for none
};

QString EntryFamily(const TDefaultFontEntry& e)
{
    return e.Family ? *e.Family : QString::fromUtf8(e.Name);
}

const TDefaultFontEntry cDefaultFonts[] = {
    {fuDefault, nullptr, "Arial", FontStyleRegular, 3.5f, 1},
    {fuIntro, nullptr, "Arial", FontStyleItalic, 3.0f, 2},
    {fuTitle, nullptr, "微软雅黑", FontStyleRegular, 6.0f, 3},
    {fuSubTitle, &DefaultFontName_FangSong, nullptr, FontStyleRegular, 4.0f, 4},
    {fuSubTitle2, &DefaultFontName_FangSong, nullptr, FontStyleRegular, 3.8f, 5},
    {fuWordsByAndMusicBy, &DefaultFontName_KaiTi, nullptr, FontStyleRegular, 4.0f, 6},
    {fuKeyAndMeters, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 7},
    {fuExpression, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 8},
    {fuLyric, nullptr, "微软雅黑", FontStyleRegular, 3.2f, 9},
    {fuLyricPrefix, &DefaultFontName_FangSong, nullptr, FontStyleRegular, 3.2f, 10},
    {fuLyricVerseIndex, &DefaultFontName_FangSong, nullptr, FontStyleItalic, 3.2f, 11},
    {fuLyricExtra1, nullptr, "Arial", FontStyleItalic, 3.2f, 12},
    {fuDrumPitch, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 14},
    {fuAuxInfo, nullptr, "微软雅黑", FontStyleRegular, 3.0f, 15},
    {fuText, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 16},
    {fuFangZiText, nullptr, "微软雅黑", FontStyleItalic, 2.8f, 17},
    {fuAttachText1, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 18},
    {fuAttachText2, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 19},
    {fuAttachText3, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 20},
    {fuAttachText4, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 21},
    {fuPartName, nullptr, "微软雅黑", FontStyleRegular, 3.2f, 22},
    {fuMemo1, nullptr, "微软雅黑", FontStyleRegular, 3.0f, 23},
    {fuMemo2, nullptr, "微软雅黑", FontStyleRegular, 3.5f, 24},
    {fuMemo3, nullptr, "微软雅黑", FontStyleRegular, 4.0f, 25},
    {fuMemo4, nullptr, "微软雅黑", FontStyleRegular, 4.5f, 26},
};

// The file's lines as a string list reads them: CR, LF and CR LF end a line, and a final
// line end adds no empty line. The byte-order mark decides the encoding, else the system's.
bool LoadLines(const QString& AFileName, QStringList& ALines)
{
    ALines.clear();
    QByteArray data;
    // On failure the list is already empty and the caller falls back to the built-in families.
    if (!ZvkRegularFile_Read(AFileName, data))
        return false;
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(data);
    QStringDecoder decoder(bom ? *bom : QStringConverter::System);
    const QString text = decoder.decode(data);
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        {
            ALines.append(line);
            line.clear();
            // Skips the LF of a CR LF pair. Otherwise an extra empty line would follow each real
            // one and shift the families to the wrong usages.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
        else
        {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        ALines.append(line);
    return true;
}
} // namespace

void TrecZvk4FontInfos::SetToDefault_Init()
{
    QStringList lines;
    const bool bHasFile = LoadLines(GetProgramFolder() + QStringLiteral("defaultfont.txt"), lines);
    for (const TDefaultFontEntry& e : cDefaultFonts)
    {
        TrecZvk4FontInfo& info = Value[size_t(e.Usage)];
        // A line the file has replaces the family; usages beyond the file keep the built-in font.
        if (bHasFile && e.FileLine <= lines.size())
            info.Initialize(lines.at(e.FileLine - 1), e.Size, e.Usage == fuFangZiText ? FontStyleItalic : FontStyleRegular);
        else
            info.Initialize(EntryFamily(e), e.Size, e.Style);
    }
    // These copies must follow the loop, because they take over the finished records, including
    // families that came from the file.
    Value[size_t(fuLyricExtra2)] = Value[size_t(fuLyricExtra1)];
    Value[size_t(fuLyricChenCi)] = Value[size_t(fuLyricPrefix)];
    Value[size_t(fuWaterMark)] = Value[size_t(fuDefault)];
    Value[size_t(fuPageNumber)] = Value[size_t(fuAuxInfo)];
}

void TrecZvk4CachedFontInfoItem::Initialize(const PGPFont& AFont, const QString& AFamilyName_Init)
{
    FamilyName_Init = AFamilyName_Init;
    Font = AFont;
    Family = TQXGDIPlusFont::GetFamilyFromFont(AFont);
    // The name is read back from the font itself, not from the request, so Check can tell when
    // another family was substituted.
    FamilyName = Family ? Family->GetFamilyName() : QString();
    TQXGDIPlusFont::GetFontMetrics(AFont, WinAscent, WinDescent, LineSpacing, FontSizePerDesignUnit);
}

void TrecZvk4CachedFontInfoItem::Free()
{
    // The metrics keep their last values, so ask IsAssigned before using them.
    Font.reset();
    Family.reset();
    FamilyName.clear();
    FamilyName_Init.clear();
}

bool TrecZvk4CachedFontInfoItem::Check() const
{
    // After Free both names are empty and compare equal, so a true result does not prove that a
    // font is held.
    return FamilyName.compare(FamilyName_Init, Qt::CaseInsensitive) == 0;
}

bool TrecZvk4CachedFontInfoItem::IsYaHei() const
{
    // The family may be reported under its Chinese or its Latin name, so both are tried; longer
    // names containing either also match.
    return FamilyName.contains(QStringLiteral("雅黑")) || FamilyName.contains(QStringLiteral("YaHei"));
}

bool TrecZvk4CachedFontInfoItem::IsYaHeiBold() const
{
    // Tests the bold bit alone, so bold italic counts as well.
    return IsYaHei() && Font && (int(Font->GetStyle()) & FontStyleBold) != 0;
}

bool TrecZvk4CachedFontInfoItem::IsYaHeiRegular() const
{
    // Compares the whole style, so a single extra flag is enough to fail. An italic font is
    // therefore neither bold nor regular here.
    return IsYaHei() && Font && Font->GetStyle() == FontStyleRegular;
}
