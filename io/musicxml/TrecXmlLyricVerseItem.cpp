/*
 * Writes one imported syllable as verse text: cleaned first, then left bare or bracketed, with or
 * without a blank after it, depending on its script and on the next syllable. StartsWith and
 * EndsWith classify a text by its outer character, and IsSimpleChinese builds on them. ToABCText
 * tries its cases in order and the first match wins, so their sequence matters.
 */
#include "io/musicxml/TrecXmlLyricVerseItem.h"

#include "abcscanner/ZvkABCTextUtils.h"

namespace {

// The syllable without what would end or open a field of the verse text: brackets go, line
// breaks and other control characters become blanks, "/" (the skip mark) goes.
QString CleanSyllable(const QString& AText)
{
    QString r;
    r.reserve(AText.size());
    for (const QChar c : AText)
    {
        if (c == u'[' || c == u']' || c == u'{' || c == u'}' || c == u'/')
            continue;
        r += c.unicode() < 32 ? QChar(u' ') : c;
    }
    return r;
}

// The verse-number prefix a Latin syllable begins with, longest first.
QString VersePrefix(const QString& AText)
{
    // With "1." ahead, "1.2.3.Oh" would lose just "1." and keep "2.3." in its text.
    static const char* const Prefixes[] = {"1.2.3.", "1.2.", "2.3.", "1.3.", "1.", "2.", "3.", "4."};
    for (const char* p : Prefixes)
        if (AText.startsWith(QLatin1String(p)))
            return QLatin1String(p);
    return QString();
}

} // namespace

int TrecXmlLyricVerseItem::StartsWith(const QString& AText)
{
    if (AText.isEmpty())
        return 1;
    const QChar c = AText.front();
    // Tested before the range check, so that a mark below U+3000 still gives 2.
    if (ABC_CharIsOpeningBiaoDian(c))
        return 2;
    return c.unicode() < 0x3000 ? 1 : 0;
}

int TrecXmlLyricVerseItem::EndsWith(const QString& AText)
{
    if (AText.isEmpty())
        return 1;
    const QChar c = AText.back();
    if (ABC_CharIsClosingBiaoDian(c))
        return 2;
    return c.unicode() < 0x3000 ? 1 : 0;
}

bool TrecXmlLyricVerseItem::IsSimpleEnglish(const QString& AText)
{
    if (AText.isEmpty())
        return false;
    for (const QChar c : AText)
        if (c.unicode() >= 128)
            return false;
    return true;
}

bool TrecXmlLyricVerseItem::IsSimpleChinese(const QString& AText)
{
    // Sizes count UTF-16 units, so a character outside the basic plane counts as two.
    switch (AText.size())
    {
    case 1:
        return EndsWith(AText) == 0;
    case 2:
        return (StartsWith(AText) == 2 && EndsWith(AText) == 0) || (StartsWith(AText) == 0 && EndsWith(AText) == 2);
    case 3: {
        // The first character is not examined here; the mark and the closing quotation mark after
        // it decide.
        const QChar Second = AText.at(1);
        return AText.at(2) == QChar(0x201D)
               && (Second == u'!' || Second == u'?' || Second == QChar(0xFF01) || Second == QChar(0xFF1F));
    }
    default:
        return false;
    }
}

QString TrecXmlLyricVerseItem::ToABCText(const TrecXmlLyricVerseItem& ANextLyric, int ASlashCount) const
{
    if (!IsValid())
        return QString();
    const QString Text = CleanSyllable(this->Text);
    // Two syllables on the same note give a count of -1, which becomes no slash.
    const QString S(std::max(0, ASlashCount), QLatin1Char('/'));
    const QString Prefix = VersePrefix(Text);
    const QString Rest = Text.mid(Prefix.size());
    // The last syllable gets no blank, and a verse number stays inside the brackets: "1.Oh" gives
    // {[1.Oh]}.
    if (!ANextLyric.IsValid())
    {
        if (IsSimpleChinese(Text) || Text.size() < 2)
            return Text + S;
        return QStringLiteral("{[") + Text + QStringLiteral("]}") + S;
    }
    const QString Next = CleanSyllable(ANextLyric.Text);
    // Two Chinese syllables in a row need no blank between them; before any other syllable a later
    // case adds it.
    if (IsSimpleChinese(Text) && IsSimpleChinese(Next))
        return Text + S;
    if (IsSimpleEnglish(Text))
    {
        QString Word;
        // "1.Oh" gives {1.[Oh]}, "a b" gives {[a b]} and "love" stays bare; the slashes and a
        // blank follow.
        if (!Prefix.isEmpty())
            Word = QLatin1Char('{') + Prefix + QLatin1Char('[') + Rest + QStringLiteral("]}");
        else if (Text.contains(u' ') || Text.contains(u'.') || Text.contains(u'"'))
            Word = QStringLiteral("{[") + Text + QStringLiteral("]}");
        else
            Word = Text;
        return Word + S + QLatin1Char(' ');
    }
    if (IsSimpleChinese(Text))
        return Text + S + QLatin1Char(' ');
    // What is left is neither plain ASCII nor simple Chinese, such as several Chinese characters
    // on one note; it is bracketed and gets no blank.
    if (!Prefix.isEmpty())
        return QLatin1Char('{') + Prefix + QLatin1Char('[') + Rest + QStringLiteral("]}") + S;
    return QStringLiteral("{[") + Text + QStringLiteral("]}") + S;
}
