/*
 * Reads and writes single font lines of the form "usage = family, size, style" and keeps them in a
 * list for the section. Parsing splits the line into a name and comma-separated values, then
 * requires a known usage, a family name and a positive size, while the style is optional. The
 * result is built in a local item and copied out at the end, so a failed read leaves the caller's
 * item invalid.
 */
#include "document/ZvkABCSectionFonts.h"

#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCScanner.h"

void TrecZvk4ABCParseInfo_FontInfo::SetToInvalid()
{
    Header.SetToInvalid();
    FontInfo = TrecZvk4FontInfo();
    FontUsage = fuDefault;
}

QString TrecZvk4ABCParseInfo_FontInfo::ToABCText() const
{
    return ABC_DataToText_FontUsage(FontUsage) + QStringLiteral(" = ") + FontInfo.ToABCText(false, true);
}

void TrecZvk4ABCParseInfo_Section_Fonts::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

void TrecZvk4ABCParseInfo_Section_Fonts::AddItem(const TrecZvk4ABCParseInfo_FontInfo& AItem)
{
    Buffer.append(AItem);
}

bool ABC_SectionFonts_ParseItem(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_FontInfo& AItem,
                                int& AEndPos)
{
    AItem.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;

    TQXRange nameRange;
    int listEnd = -1;
    QList<TQXRange> values;
    if (!ABC_Scan_ParseNameAndValueList(AText, ARange, QChar(','), QChar('='), true, true, nameRange, listEnd, values))
        return false;

    TZvk4FontUsage usage = fuDefault;
    int usageEnd = -1;
    if (!ABC_Scan_ParseFontUsage(AText, nameRange, usage, usageEnd))
        return false;

    TrecZvk4ABCParseInfo_FontInfo item;
    item.Header.aType = pitFontInfo;
    item.FontUsage = usage;
    ABC_TokenItems_Add(item.Header.TokenItems, ttFontUsage, nameRange);

    // Checked before values[0] and values[1] are used. A family name of nothing but blanks counts
    // as missing.
    if (values.size() < 2 || values[0].IsInvalidOrEmpty() || ABC_Scan_RangeIsBlank(AText, values[0]))
        return false;
    item.FontInfo.FamilyName = ABC_Scan_GetRangeText(AText, values[0]);
    ABC_TokenItems_Add(item.Header.TokenItems, ttString, values[0]);

    float size = 0.0f;
    int sizeEnd = -1;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!ABC_Scan_ParseFloat(AText, values[1], size, sizeEnd, false) || !(size > 0.0f))
        return false;
    item.FontInfo.Size = size;
    ABC_TokenItems_Add(item.Header.TokenItems, ttNumber, TQXRange::Create2(values[1].StartIndex, sizeEnd));
    int endPos = sizeEnd;

    // A style that does not read is no error: the item keeps its default style and ends at the
    // size. If the size ends at index 11, AEndPos is 11 and the third value stays outside the
    // item's range.
    if (values.size() >= 3)
    {
        int style = 0;
        int styleEnd = -1;
        if (ABC_Scan_ParseFontStyle(AText, values[2], style, styleEnd))
        {
            item.FontInfo.Style = TGPFontStyle(style);
            ABC_TokenItems_Add(item.Header.TokenItems, ttFontStyle, TQXRange::Create2(values[2].StartIndex, styleEnd));
            endPos = styleEnd;
        }
    }

    item.Header.ABCTextRange = TQXRange::Create2(nameRange.StartIndex, endPos);
    AItem = item;
    AEndPos = endPos;
    return true;
}
