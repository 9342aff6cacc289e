/*
 * Stores the texts of a title block as character arrays together with a row of line positions, and
 * writes them out as ABC text. GetText and SetText stand between the arrays and strings, and do
 * not touch the arrays for item types beyond the text range. Musical queries parse the stored text
 * afresh at each call and search it for key, meter or tempo elements, so nothing parsed can go
 * stale. ChangeFirstKey and ChangeInitTempo edit the text itself, and later queries work on the
 * edited text.
 */
#include "symbols/TrecZvk4SectionTitleBuffer.h"

#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCSymbolText.h"
#include "foundation/TrecZvk4KeyAndMeters.h"
#include "foundation/TrecZvk4References.h"

namespace
{

bool ParseRichText(const QString& AText, TrecZvk4ABCParseInfo_Text& AInfo)
{
    int end = -1;
    return ABC_SymbolText_Parse(AText, TQXRange(0, int(AText.size())), false, end, AInfo);
}

QList<TrecZvk4Meter> MetersOf(const QString& AText)
{
    QList<TrecZvk4Meter> result;
    TrecZvk4ABCParseInfo_Text info;
    if (!ParseRichText(AText, info))
        return result;
    // One element can carry several meters; they are gathered in text order, and invalid ones are
    // skipped.
    for (const TrecZvk4ABCParseInfo_TextElement& e : info.ElementArrayWithParseInfo)
        if (e.Element.aType == stetKeyAndMeters)
            for (const TrecZvk4Meter& m : e.Element.KeyAndMeters.Meters)
                if (m.IsValid())
                    result.append(m);
    return result;
}

bool FirstKeyOf(const QString& AText, TrecZvk4KeySignature& AKey)
{
    TrecZvk4ABCParseInfo_Text info;
    if (!ParseRichText(AText, info))
        return false;
    for (const TrecZvk4ABCParseInfo_TextElement& e : info.ElementArrayWithParseInfo)
        if (e.Element.aType == stetKeyAndMeters && e.Element.KeyAndMeters.Key.IsValid())
        {
            // AKey is written only when a valid key is found, so a caller can try another text
            // with the same variable.
            AKey = e.Element.KeyAndMeters.Key;
            return true;
        }
    return false;
}

float FirstTempoOf(const QString& AText)
{
    TrecZvk4ABCParseInfo_Text info;
    if (!ParseRichText(AText, info))
        return 0.0f;
    // The first tempo element decides; 0 is the result for a text without one and for a text that
    // does not parse.
    for (const TrecZvk4ABCParseInfo_TextElement& e : info.ElementArrayWithParseInfo)
        if (e.Element.aType == stetTempo)
            return e.Element.GetTempo_BPM();
    return 0.0f;
}

QString LineBreaksToEscapes(const QString& AText)
{
    QString s = AText;
    // The pair has to go first, or the next two steps would turn one CR LF into two escapes.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}

// A text written inside "{" "}" of a one-line title block: braces without a partner
// become escapes, so the brace groups of the line still match.
QString EscapeUnmatchedBraces(const QString& AText)
{
    QList<int> open;
    QList<int> unmatched;
    for (int i = 0; i < AText.size(); ++i)
    {
        if (AText.at(i) == QLatin1Char('{'))
            open.append(i);
        else if (AText.at(i) == QLatin1Char('}'))
        {
            if (open.isEmpty())
                unmatched.append(i);
            else
                open.removeLast();
        }
    }
    // Openings left over are unmatched too: in "a}b{c" positions 1 and 3 end up here, while in
    // "{a}{" it is only position 3.
    unmatched.append(open);
    if (unmatched.isEmpty())
        return AText;
    QString result;
    for (int i = 0; i < AText.size(); ++i)
    {
        const QChar c = AText.at(i);
        if (unmatched.contains(i))
            result += c == QLatin1Char('{') ? QStringLiteral("\\x007B") : QStringLiteral("\\x007D");
        else
            result += c;
    }
    return result;
}

} // namespace

void TrecZvk4SectionTitleBuffer::SetToDefault()
{
    for (TZvk4CharArray1& a : ABCTextArray)
        a.fill(0);
    // The option moves positions 2, 4 and 5 together, to 16 or 13; the other positions are fixed.
    const float a = References_Current().bNewLocationForTitleBlockElement ? 16.0f : 13.0f;
    LinePosArray = {0.0f, 0.0f, a, 20.0f, a, a, 20.0f, 0.0f};
}

void TrecZvk4SectionTitleBuffer::InitializeToSingleItem(TZvk4SectionTitleItemType AItemType, const QString& AText)
{
    SetToDefault();
    SetText(AItemType, AText);
}

void TrecZvk4SectionTitleBuffer::InitializeFromTitleAndKeyAndMeterAndTempo(const QString& ASongTitle,
                                                                           const TrecZvk4KeySignature& AKey,
                                                                           const TrecZvk4Meter& AMeter, float ATempo)
{
    SetToDefault();
    SetText(tbitTitle, ASongTitle);
    TrecZvk4KeyAndMeters km;
    km.InitializeFromKeyAndMeter(AKey, AMeter);
    SetText(tbitKeyAndMeters, km.ToABCString(true));
    // The tempo is doubled when FenMu is 8: an ATempo of 60 is stored as {J_=120.00}, and
    // otherwise as {J=60.00}.
    if (AMeter.FenMu == 8)
        SetText(tbitExpression, QStringLiteral("{J_=%1}").arg(QString::number(double(2.0f * ATempo), 'f', 2)));
    else
        SetText(tbitExpression, QStringLiteral("{J=%1}").arg(QString::number(double(ATempo), 'f', 2)));
}

void TrecZvk4SectionTitleBuffer::UpdateFromItem(const TrecZVk4SectionTitleItem& AItem)
{
    if (AItem.ItemType == tbitLinePos)
        LinePosArray = AItem.LinePosArray;
    else if (int(AItem.ItemType) < cZvk4TitleTextItemCount)
        ABCTextArray[AItem.ItemType] = AItem.ABCText;
}

void TrecZvk4SectionTitleBuffer::Trim()
{
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        const TZvk4SectionTitleItemType t = TZvk4SectionTitleItemType(i);
        SetText(t, GetText(t).trimmed());
    }
}

bool TrecZvk4SectionTitleBuffer::IsEmpty() const
{
    // Line positions do not count, so a buffer with positions alone is still empty.
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
        if (!ABC_TextIsBlank(GetText(TZvk4SectionTitleItemType(i))))
            return false;
    return true;
}

QString TrecZvk4SectionTitleBuffer::GetText(TZvk4SectionTitleItemType AItemType) const
{
    if (int(AItemType) >= cZvk4TitleTextItemCount)
        return QString();
    return ABC_CharArray1ToStr(ABCTextArray[AItemType]);
}

void TrecZvk4SectionTitleBuffer::SetText(TZvk4SectionTitleItemType AItemType, const QString& AText)
{
    if (int(AItemType) < cZvk4TitleTextItemCount)
        ABC_StrToCharArray1(AText, ABCTextArray[AItemType]);
}

QString TrecZvk4SectionTitleBuffer::ToABCText(bool bWithSectionName) const
{
    const QChar cr(13);
    QString s;
    if (bWithSectionName)
        s += QStringLiteral(".Title") + cr;
    // Texts are written in item order and the line positions last, with a CR ending each entry.
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        TrecZVk4SectionTitleItem item;
        item.InitializeToText(TZvk4SectionTitleItemType(i), GetText(TZvk4SectionTitleItemType(i)));
        s += item.ToABCText() + cr;
    }
    TrecZVk4SectionTitleItem linePos;
    linePos.InitializeToLinePos(LinePosArray);
    s += linePos.ToABCText() + cr;
    return s;
}

QString TrecZvk4SectionTitleBuffer::ToABCText_SingleLine(bool bWithDaKuoHao) const
{
    QString s;
    // Breaks become escapes to keep the block on one line, and stray braces are escaped so that
    // the braces added here still enclose exactly one text.
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
        s += QLatin1Char('{') + EscapeUnmatchedBraces(LineBreaksToEscapes(GetText(TZvk4SectionTitleItemType(i))))
            + QStringLiteral("}, ");
    QStringList numbers;
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
        numbers.append(QString::number(double(LinePosArray[size_t(i)]), 'f', 1));
    s += numbers.join(QStringLiteral(", "));
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

QString TrecZvk4SectionTitleBuffer::GetTitleText(bool bRemoveSpace, bool bRemoveDaKuoHao) const
{
    QString s = GetText(tbitTitle);
    if (bRemoveSpace)
        s = ABC_RemoveSpacesExceptBetweenLetters(s);
    if (bRemoveDaKuoHao)
        s = ABC_RemoveOuterBraces(s);
    return s;
}

QString TrecZvk4SectionTitleBuffer::GetSubTitleText() const
{
    return GetText(tbitSubTitle);
}

QString TrecZvk4SectionTitleBuffer::GetComposerText() const
{
    QString s = GetText(tbitWordsByAndMusicBy);
    s.remove(QLatin1Char('{'));
    s.remove(QLatin1Char('}'));
    // Stored \n escapes become real line breaks, so "{A\nB}" comes out as A and B on two lines.
    s.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return s;
}

QList<TrecZvk4Meter> TrecZvk4SectionTitleBuffer::GetMeters() const
{
    const QList<TrecZvk4Meter> meters = MetersOf(GetText(tbitKeyAndMeters));
    // The expression text is a fallback, not an addition: its meters are used when the key and
    // meter text has none.
    return meters.isEmpty() ? MetersOf(GetText(tbitExpression)) : meters;
}

TrecZvk4Meter TrecZvk4SectionTitleBuffer::GetFirstMeter() const
{
    const QList<TrecZvk4Meter> meters = GetMeters();
    if (!meters.isEmpty())
        return meters.first();
    TrecZvk4Meter invalid;
    invalid.Initialize(0, 0);
    return invalid;
}

TrecZvk4KeySignature TrecZvk4SectionTitleBuffer::GetFirstKeySignature() const
{
    TrecZvk4KeySignature key;
    if (FirstKeyOf(GetText(tbitKeyAndMeters), key) || FirstKeyOf(GetText(tbitExpression), key))
        return key;
    key.SetToInvalid();
    return key;
}

float TrecZvk4SectionTitleBuffer::GetFirstTempo() const
{
    // Here the expression text comes first, the reverse of the search for keys and meters, and 0
    // means that no tempo was found.
    const float tempo = FirstTempoOf(GetText(tbitExpression));
    return tempo != 0.0f ? tempo : FirstTempoOf(GetText(tbitKeyAndMeters));
}

void TrecZvk4SectionTitleBuffer::GetMelodyInfo2(TrecZvk4Meter& AInitMeter, TrecZvk4KeySignature& AInitKeySignature,
                                                float& AInitTempo) const
{
    AInitMeter = GetFirstMeter();
    AInitKeySignature = GetFirstKeySignature();
    AInitTempo = GetFirstTempo();
    // A missing tempo becomes 120, while a missing key stays invalid and a missing meter stays
    // 0/0.
    if (AInitTempo == 0.0f)
        AInitTempo = 120.0f;
}

TrecZvk5MeterAndKeyAndTempo TrecZvk4SectionTitleBuffer::GetMeterAndKeyAndTempo() const
{
    TrecZvk5MeterAndKeyAndTempo result;
    GetMelodyInfo2(result.Meter, result.Key, result.Tempo);
    // A missing key becomes the default one; a missing meter is left as 0/0.
    if (!result.Key.IsValid())
        result.Key.SetToDefault();
    return result;
}

bool TrecZvk4SectionTitleBuffer::ChangeFirstKey(int NewFirstKey)
{
    TrecZvk4KeySignature key;
    key.SetToDefault();
    key.FromKey12(NewFirstKey);
    const QString k2 = key.ToABCString_Simple();
    const QString k1 = QStringLiteral("{1=") + k2 + QLatin1Char('}');
    QString text = GetText(tbitKeyAndMeters);
    TrecZvk4ABCParseInfo_Text info;
    // Text that does not parse is replaced outright, so its former content is lost.
    if (!ParseRichText(text, info))
        text = k1;
    else if (text.startsWith(QStringLiteral("{1=")))
    {
        // Scanning starts after the three characters of {1= and ends at a comma or closing brace,
        // so with k2 = G the text {1=C,4/4} becomes {1=G,4/4}.
        int stop = 3;
        while (stop < text.size() && text.at(stop) != QLatin1Char('}') && text.at(stop) != QLatin1Char(','))
            ++stop;
        text = text.left(3) + k2 + text.mid(stop);
    }
    else
        text = k1 + text;
    SetText(tbitKeyAndMeters, text);
    return true;
}

bool TrecZvk4SectionTitleBuffer::ChangeInitTempo(float NewTempo)
{
    const QString t = QStringLiteral("{J=%1}").arg(QString::number(double(NewTempo), 'f', 2));
    QString text = GetText(tbitExpression);
    TrecZvk4ABCParseInfo_Text info;
    if (!ParseRichText(text, info))
        text = t;
    else if (info.ElementArrayWithParseInfo.first().Element.aType == stetTempo)
    {
        // Everything through the first closing brace gives way to the new tempo: {J=90.00}abc
        // changed to 120 becomes {J=120.00}abc.
        const int close = text.indexOf(QLatin1Char('}'));
        text = t + text.mid(close + 1);
    }
    else
        text = t + text;
    SetText(tbitExpression, text);
    return true;
}

bool TrecZvk4SectionTitleBuffer::CheckForKeyAndMeters() const
{
    TrecZvk4ABCParseInfo_Text info;
    // Text that does not parse passes too, so false comes from a parsed text that fails its own
    // check.
    return !ParseRichText(GetText(tbitKeyAndMeters), info) || info.CheckForKeyAndMeters();
}

bool TrecZvk4SectionTitleBuffer::CheckForSongNameScatterAlign() const
{
    const QString title = GetText(tbitTitle);
    // False is left for a title of two or more characters that is neither blank nor in braces.
    return ABC_TextIsBlank(title) || ABC_TextIsInBraces(title) || title.size() < 2;
}

bool TrecZvk4SectionTitleBuffer::CheckForTempo() const
{
    TrecZvk4ABCParseInfo_Text info;
    // As with the key and meter text, a failed parse counts as passed.
    return !ParseRichText(GetText(tbitExpression), info) || info.CheckForTempo();
}
