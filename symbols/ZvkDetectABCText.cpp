/*
 * Rewrites loosely typed key, meter, tempo and note text into the braced notation of the title
 * text. The input is first normalised by plain replacements, then stripped of braces and cut from
 * left to right into typed items that cover it without gaps. Neighbouring items are merged, a key
 * is joined with the meters after it, and the recognised items are written back in fresh braces
 * while other text passes through. The order of the steps matters, since the item scanner knows
 * just the short spellings that the replacements produce.
 */
#include "symbols/ZvkDetectABCText.h"

#include "abcscanner/TQXRange.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/TRecZvk4TextElement.h"
#include "symbols/ZvkABCSymbolText.h"
#include "symbols/ZvkABCTextElements.h"

#include <QList>
#include <QStringList>

namespace
{

// The kind decides the output: keys with "1=" and meters can share a pair of braces, while itKey,
// itTempo and itDigit get a pair each and text gets none.
enum TItemType
{
    itOneIsKey,
    itMeter,
    itKey,
    itTempo,
    itDigit,
    itText,
    itSeperator,
};

struct TrecItem
{
    TItemType aType = itText;
    TQXRange TextRange;
};

// A text already holding an alternative key ("{1=G} ( {A} )") that reads as valid key and meters.
bool IsWrittenAlternativeKey(const QString& AText)
{
    // A cheap search for the joining pattern spares ordinary input the full parse.
    if (!AText.contains(QStringLiteral("} ( {")) && !AText.contains(QStringLiteral("} 或 {")))
        return false;
    TrecZvk4ABCParseInfo_Text info;
    int end = -1;
    if (!ABC_SymbolText_Parse(AText, TQXRange(0, int(AText.size())), false, end, info))
        return false;
    // The parse reports the index of the last character it used, so this demands that nothing is
    // left over behind the alternative key.
    return end == int(AText.size()) - 1 && info.CheckForKeyAndMeters();
}

void ReplaceOctaveWords(QString& S)
{
    struct TOctave
    {
        QString Word;
        QString Suffix;
        bool bAccidentals;
    };
    // The longer words stand before the words they contain. With 低音 first, "倍低音2" would become
    // "倍2d" and the word 倍低音 would no longer be found; in this order it becomes "2dd".
    static const TOctave octaves[] = {
        {QStringLiteral("倍低音"), QStringLiteral("dd"), true}, {QStringLiteral("低音"), QStringLiteral("d"), true},
        {QStringLiteral("中音"), QString(), false},             {QStringLiteral("倍高音"), QStringLiteral("gg"), true},
        {QStringLiteral("高音"), QStringLiteral("g"), true},
    };
    for (const TOctave& o : octaves)
    {
        if (!S.contains(o.Word))
            continue;
        for (QChar n = u'1'; n <= u'7'; n = QChar(n.unicode() + 1))
        {
            S.replace(o.Word + n, n + o.Suffix);
            if (!o.bAccidentals)
                continue;
            // The accidental moves in front of the digit and the octave suffix behind it, so
            // "低音#2" becomes "#2d".
            S.replace(o.Word + u'#' + n, u'#' + QString(n) + o.Suffix);
            S.replace(o.Word + u'b' + n, u'b' + QString(n) + o.Suffix);
        }
    }
}

void ReplaceKeyWords(QString& S)
{
    if (!S.contains(u'调'))
        return;
    for (const QChar letter : QStringLiteral("CDEFGAB"))
    {
        const QString tail = QString(letter) + u'调';
        // The forms with an accidental must go before the bare letter. Otherwise "降B调" would turn
        // into "降1=B" instead of "1=bB".
        S.replace(u'升' + tail, QStringLiteral("1=#") + letter);
        S.replace(u'#' + tail, QStringLiteral("1=#") + letter);
        S.replace(u'降' + tail, QStringLiteral("1=b") + letter);
        S.replace(u'b' + tail, QStringLiteral("1=b") + letter);
        S.replace(tail, QStringLiteral("1=") + letter);
    }
}

QString Normalise(const QString& AText)
{
    QString s = AText;
    s.replace(QChar(0xFF5B), u'{');
    s.replace(QChar(0xFF5D), u'}');
    s.replace(QChar(0xFF03), u'#');
    s.replace(QChar(0xFF1D), u'=');
    // Key names are matched with regard to case, so the spellings of B flat are brought to the one
    // form "bB" first.
    for (const char* bb : {"bb", "Bb", "BB"})
        s.replace(QLatin1String(bb), QStringLiteral("bB"));
    for (const char* j : {"j=", "j.=", "j_=", "j2="})
    {
        QString to = QLatin1String(j);
        to[0] = u'J';
        s.replace(QLatin1String(j), to);
    }
    // The words for flat and sharp must be replaced before the octave words, which expect "b" or
    // "#": "低音降3" goes through "低音b3" to "b3d".
    for (QChar n = u'1'; n <= u'7'; n = QChar(n.unicode() + 1))
        s.replace(u'降' + QString(n), u'b' + QString(n));
    for (QChar n = u'1'; n <= u'7'; n = QChar(n.unicode() + 1))
        s.replace(u'升' + QString(n), u'#' + QString(n));
    ReplaceOctaveWords(s);
    ReplaceKeyWords(s);
    return s;
}

// "每分钟120拍" becomes "J=120"; only the first "每分钟" is looked at.
void ReplaceTempoWords(QString& S)
{
    static const QString cPerMinute = QStringLiteral("每分钟");
    const int at = int(S.indexOf(cPerMinute));
    if (at < 0)
        return;
    const int digits = at + int(cPerMinute.size());
    if (digits >= int(S.size()))
        return;
    int value = 0;
    int end = -1;
    if (!ABC_Scan_ParseInteger(S, TQXRange(digits, int(S.size()) - digits), value, end))
        return;
    // The digits must be followed directly by 拍, or the text stays as it was.
    if (ABC_CharAt(S, end + 1) != u'拍')
        return;
    // For "每分钟120拍" the word starts at 0 and the number ends at 5, so 5 + 2 - 0 = 7 characters are
    // replaced, 拍 included.
    S.replace(at, end + 2 - at, QStringLiteral("J=") + QString::number(value));
}

QStringList OneIsKeys()
{
    QStringList keys;
    for (const QChar letter : QStringLiteral("CDEFGAB"))
        for (const char* accidental : {"", "#", "b"})
            keys << QStringLiteral("1=") + QLatin1String(accidental) + letter;
    return keys;
}

QStringList Meters()
{
    QStringList meters;
    for (int n = 0; n <= 2; ++n)
        meters << QString::number(n) + QStringLiteral("/2");
    for (int n = 0; n <= 8; ++n)
        meters << QString::number(n) + QStringLiteral("/4");
    for (int n = 0; n <= 12; ++n)
        meters << QString::number(n) + QStringLiteral("/8");
    return meters;
}

// Bare letters are missing from this list because NextItem must look at the character after them
// before it takes them as keys.
QStringList KeyNames()
{
    QStringList names;
    for (const char* accidental : {"#", "b"})
        for (const QChar letter : QStringLiteral("CDEFGAB"))
            names << QString(QLatin1String(accidental)) + letter;
    return names;
}

QStringList NoteForms(bool bPlainDigits)
{
    QStringList forms;
    for (int n = 1; n <= 7; ++n)
    {
        const QString d = QString::number(n);
        forms << d + QStringLiteral("dd") << u'#' + d + QStringLiteral("dd") << u'b' + d + QStringLiteral("dd")
              << d + u'd' << u'#' + d + u'd' << u'b' + d + u'd' << u'#' + d << u'b' + d << d + u'g'
              << u'#' + d + u'g' << u'b' + d + u'g' << d + QStringLiteral("gg") << u'#' + d + QStringLiteral("gg")
              << u'b' + d + QStringLiteral("gg");
    }
    if (bPlainDigits)
        for (int n = 1; n <= 7; ++n)
            forms << QString::number(n);
    return forms;
}

bool MatchList(const QString& S, int APos, const QStringList& AList, bool bIgnoreCase, int& ALength)
{
    int index = -1;
    int end = -1;
    if (!ABC_Scan_MatchLongestKeyword(S, TQXRange(APos, int(S.size()) - APos), AList, false, bIgnoreCase, index,
                                      end))
        return false;
    // The scanner returns the index of the last matched character, hence the + 1. On failure
    // ALength keeps its value, which the callers build on.
    ALength = end - APos + 1;
    return true;
}

bool IsLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A tempo as the text scanner reads it: "J=" ... and a number in (0, 999].
bool MatchTempo(const QString& S, int APos, int& ALength)
{
    static const QStringList prefixes{QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
                                      QStringLiteral("J2="), QStringLiteral("J2.=")};
    const int rest = int(S.size()) - APos;
    int prefixLength = 0;
    // At least one character must remain behind the prefix to hold the number.
    if (rest <= 2 || !MatchList(S, APos, prefixes, true, prefixLength) || prefixLength >= rest)
        return false;
    float value = 0.0f;
    int end = -1;
    if (!ABC_Scan_ParseFloat(S, TQXRange(APos + prefixLength, rest - prefixLength), value, end))
        return false;
    // The first scan finds where the number ends; the tempo parser then has to accept prefix and
    // number together. The parsed element is dropped because just the length is needed here.
    TRecZvk4TextElement element;
    int tempoEnd = -1;
    if (!ABC_Scan_ParseTempo(S, TQXRange::Create2(APos, end), element, tempoEnd))
        return false;
    ALength = end - APos + 1;
    return true;
}

// Classifies the text at APos by trying the forms in a fixed order. "1=C" and "3/4" have to be
// tried before the digits, or their first character would be taken as a note. The item is at least
// one character long, which keeps the caller's loop moving; APos must lie inside the text.
TrecItem NextItem(const QString& S, int APos, bool bForExpression)
{
    static const QStringList oneIsKeys = OneIsKeys();
    static const QStringList meters = Meters();
    static const QStringList keyNames = KeyNames();
    static const QStringList notesWithDigits = NoteForms(true);
    static const QStringList notes = NoteForms(false);
    int length = 0;
    const auto item = [&](TItemType AType) { return TrecItem{AType, TQXRange(APos, length)}; };
    if (MatchList(S, APos, oneIsKeys, false, length))
    {
        // A "d" or "g" right after the key belongs to it, so "1=Cd" is one item of four
        // characters.
        const QChar next = ABC_CharAt(S, APos + length);
        if (APos + length < int(S.size()) && (next == u'd' || next == u'g'))
            ++length;
        return item(itOneIsKey);
    }
    if (MatchList(S, APos, meters, true, length))
        return item(itMeter);
    if (MatchList(S, APos, keyNames, false, length))
        return item(itKey);
    const QChar c = S.at(APos);
    length = 1;
    // A capital A to G counts as a key when no Latin letter follows, so the "A" of "Allegro" stays
    // text while "A" before a Chinese character is marked.
    if (c >= u'A' && c <= u'G' && (APos + 1 >= int(S.size()) || !IsLatinLetter(S.at(APos + 1))))
        return item(itKey);
    if (MatchTempo(S, APos, length))
        return item(itTempo);
    if (MatchList(S, APos, bForExpression ? notes : notesWithDigits, true, length))
        return item(itDigit);
    length = 1;
    if (c == u' ' || c == u',')
        return item(itSeperator);
    return item(itText);
}

// Adjacent items of the type become one item spanning them.
void MergeRuns(QList<TrecItem>& AItems, TItemType AType)
{
    QList<TrecItem> merged;
    merged.reserve(AItems.size());
    for (const TrecItem& it : AItems)
    {
        // Adding the lengths is correct because the merged items lie side by side in the text.
        if (it.aType == AType && !merged.isEmpty() && merged.last().aType == AType)
            merged.last().TextRange.Length += it.TextRange.Length;
        else
            merged << it;
    }
    AItems = merged;
}

} // namespace

QString DetectABCText(const QString& ABCText, bool bForExpression)
{
    if (ABCText.isEmpty())
        return QString();
    // This must come before the braces are stripped, since the pattern it looks for contains them.
    if (!bForExpression && IsWrittenAlternativeKey(ABCText))
        return ABCText;

    QString s = Normalise(ABCText);
    ReplaceTempoWords(s);
    s.remove(u'{');
    s.remove(u'}');
    if (s.isEmpty())
        return QString();

    QList<TrecItem> items;
    for (int pos = 0; pos < int(s.size());)
    {
        const TrecItem it = NextItem(s, pos, bForExpression);
        items << it;
        pos += it.TextRange.Length;
    }
    MergeRuns(items, itSeperator);
    // Drops a separator between a key or meter and the next meter, so "1=C 3/4 2/4" ends as
    // "{1=C,3/4,2/4}". After a removal the index stays, because the next item has moved into its
    // place. Merging the separators beforehand lets one removal take a whole run such as ", ".
    for (int i = 1; i + 1 < int(items.size());)
    {
        const TItemType before = items.at(i - 1).aType;
        if (items.at(i).aType == itSeperator && (before == itOneIsKey || before == itMeter) &&
            items.at(i + 1).aType == itMeter)
            items.removeAt(i);
        else
            ++i;
    }
    // The separators left over are ordinary text and can join their neighbours. The ones removed
    // above stood beside meters, so the text runs still have no gaps.
    for (TrecItem& it : items)
        if (it.aType == itSeperator)
            it.aType = itText;
    MergeRuns(items, itText);

    QString result;
    result.reserve(s.size() + 16);
    for (int i = 0; i < int(items.size()); ++i)
    {
        const TrecItem& it = items.at(i);
        const QString text = s.mid(it.TextRange.StartIndex, it.TextRange.Length);
        switch (it.aType)
        {
        case itOneIsKey:
        case itMeter:
        {
            QString joined = text;
            // The inner loop advances the outer index, so the meters joined here are not written a
            // second time.
            while (i + 1 < int(items.size()) && items.at(i + 1).aType == itMeter)
            {
                ++i;
                joined += u',' + s.mid(items.at(i).TextRange.StartIndex, items.at(i).TextRange.Length);
            }
            result += u'{' + joined + u'}';
            break;
        }
        case itKey:
        case itTempo:
        case itDigit:
            result += u'{' + text + u'}';
            break;
        case itText:
        case itSeperator:
            result += text;
            break;
        }
    }
    return result;
}
