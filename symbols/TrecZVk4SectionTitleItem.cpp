/*
 * Parses and writes one line of the title section, either a named text or seven line positions.
 * FromABCText splits the name from the values, takes the item type from the name's place in
 * ItemNames and fills the item through one of the two Initialize methods; ToABCText writes the
 * line back. When parsing fails, the item keeps its earlier content, the token list is empty and
 * the end is -1.
 */
#include "symbols/TrecZVk4SectionTitleItem.h"

#include "abcscanner/ZvkABCScanner.h"

namespace
{

QString LineBreaksToEscapes(const QString& AText)
{
    QString s = AText;
    // The pair must go first; otherwise the two replacements below would turn one line break into
    // two escapes.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}

} // namespace

// The order must match TZvk4SectionTitleItemType, because an index into this list is cast to that
// type and back.
const QStringList& TrecZVk4SectionTitleItem::ItemNames()
{
    static const QStringList names{QStringLiteral("Intro"),        QStringLiteral("Title"),
                                   QStringLiteral("SubTitle"),     QStringLiteral("SubTitle2"),
                                   QStringLiteral("KeyAndMeters"), QStringLiteral("WordsByAndMusicBy"),
                                   QStringLiteral("Expression"),   QStringLiteral("LinePos")};
    return names;
}

bool TrecZVk4SectionTitleItem::FromABCText(const QString& S, const TQXRange& ParseRange,
                                          TZvk4ABCTokenItems& TokenItems, int& EndPos)
{
    TokenItems.clear();
    EndPos = -1;
    TQXRange nameRange;
    QList<TQXRange> values;
    int end = -1;
    if (!ABC_Scan_ParseNameAndValueList(S, ParseRange, QLatin1Char(','), QLatin1Char('='), true, false, nameRange, end,
                                        values))
        return false;
    int index = -1;
    int nameEnd = -1;
    if (!ABC_Scan_MatchLongestKeyword(S, nameRange, ItemNames(), true, true, index, nameEnd))
        return false;
    // Tokens gather in a local list and reach the caller only on success, so a line that fails
    // halfway leaves none behind.
    TZvk4ABCTokenItems tokens;
    ABC_TokenItems_Add(tokens, ttTitleItemName, TQXRange::Create2(nameRange.StartIndex, nameEnd));
    const TZvk4SectionTitleItemType type = TZvk4SectionTitleItemType(index);
    if (type == tbitLinePos)
    {
        // Fewer than seven values fail; values after the seventh are ignored.
        if (values.size() < 7)
            return false;
        TZvk4TitleLinePosArray positions{};
        for (int i = 0; i < 7; ++i)
        {
            int numberEnd = -1;
            if (!ABC_Scan_ParseFloat(S, values.at(i), positions[size_t(i)], numberEnd, true))
                return false;
            ABC_TokenItems_Add(tokens, ttNumber, values.at(i));
        }
        InitializeToLinePos(positions);
    }
    else
    {
        QString text;
        if (!values.isEmpty())
        {
            // The text runs to the end of the line, trailing commas included.
            const TQXRange textRange =
                ABC_Scan_TrimRange(S, TQXRange::Create2(values.first().StartIndex, ParseRange.GetEndIndex()));
            if (textRange.IsNonEmpty())
            {
                text = ABC_Scan_GetRangeText(S, textRange);
                ABC_TokenItems_Add(tokens, ttTitleItemText, textRange);
                // The value list splits at commas, but "Title = A, B" is one text, so the end
                // moves to the last character of the trimmed text.
                end = textRange.GetEndIndex();
            }
        }
        InitializeToText(type, text);
    }
    TokenItems = tokens;
    EndPos = end;
    return true;
}

// Leaves LinePosArray as it was; ItemType tells which of the two contents counts.
void TrecZVk4SectionTitleItem::InitializeToText(TZvk4SectionTitleItemType AItemTypeForText, const QString& AABCText)
{
    ItemType = AItemTypeForText;
    ABC_StrToCharArray1(AABCText, ABCText);
}

void TrecZVk4SectionTitleItem::InitializeToLinePos(const TZvk4TitleLinePosArray& ALinePosArray)
{
    ItemType = tbitLinePos;
    LinePosArray = ALinePosArray;
    // Only seven positions are read and written as text, so the eighth slot is held at zero
    // whatever the caller passes.
    LinePosArray[7] = 0.0f;
}

QString TrecZVk4SectionTitleItem::ToABCText() const
{
    if (ItemType == tbitLinePos)
    {
        QStringList numbers;
        // One decimal is kept, so 12.34 is written as 12.3 and the rest is lost on reading back.
        for (int i = 0; i < 7; ++i)
            numbers.append(QString::number(double(LinePosArray[size_t(i)]), 'f', 1));
        return QStringLiteral("LinePos = ") + numbers.join(QStringLiteral(", "));
    }
    return ItemNames().at(int(ItemType)) + QStringLiteral(" = ") + LineBreaksToEscapes(GetText());
}
