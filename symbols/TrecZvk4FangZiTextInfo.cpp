/*
 * Turns a volta text into a record and back, and reads verse numbers from its label.
 * GetInfoFromABCText cuts at the first "+", GetABCTextFromInfo puts the parts together again, and
 * the two must agree on how a letter codes the continue types. GetVerseArrayFromRealText takes the
 * label by itself, so the "+" tail has to be split off first.
 */
#include "symbols/TrecZvk4FangZiTextInfo.h"

#include "abcscanner/ZvkABCScanner.h"

#include <algorithm>
#include <cmath>

namespace
{

// Optional "-", then digits only, within 32 bits.
bool TextToInteger(const QString& AText, int& AValue)
{
    if (AText.isEmpty())
        return false;
    int end = -1;
    int v = 0;
    // end is the index of the last character taken, so text left over after the number, as in
    // "12a", makes it fail.
    if (!ABC_Scan_ParseInteger(AText, TQXRange(0, int(AText.size())), v, end) || end != AText.size() - 1)
        return false;
    AValue = v;
    return true;
}

} // namespace

TrecZvk4FangZiTextInfo GetInfoFromABCText(const QString& ABCText)
{
    TrecZvk4FangZiTextInfo info;
    const qsizetype plus = ABCText.indexOf(QLatin1Char('+'));
    if (plus < 0)
    {
        info.RealText = ABCText;
        return info;
    }
    info.RealText = ABCText.left(plus);
    QString rest = ABCText.mid(plus + 1);
    if (!rest.isEmpty() && rest.at(0) >= QLatin1Char('A') && rest.at(0) <= QLatin1Char('L'))
    {
        // "G" is 6: left type 6 / 4 = 1, right type 6 % 4 = 2.
        const int n = rest.at(0).unicode() - 'A';
        info.ContinueType_Left = TZvk4FangZiContinueType_Left(n / 4);
        info.ContinueType_Right = TZvk4FangZiContinueType_Right(n % 4);
        rest.remove(0, 1);
    }
    float offset = 0.0f;
    int end = -1;
    if (!rest.isEmpty() && ABC_Scan_ParseFloat(rest, TQXRange(0, int(rest.size())), offset, end, true)
        && std::isfinite(offset))
        info.ExtraYOffset = offset;
    return info;
}

QString GetABCTextFromInfo(const TrecZvk4FangZiTextInfo& AInfo)
{
    QString real = AInfo.RealText;
    real.remove(QLatin1Char(' '));
    if (AInfo.ValueIsDefault_ContinueType() && AInfo.ValueIsDefault_ExtraYOffset())
        return real;
    // Inverse of the split above: left 1 and right 2 give 'A' + 6, "G".
    const QChar letter(char16_t('A' + 4 * int(AInfo.ContinueType_Left) + int(AInfo.ContinueType_Right)));
    return real + QLatin1Char('+') + letter + QString::number(AInfo.ExtraYOffset, 'f', 2);
}

QList<int> GetVerseArrayFromRealText(const QString& ARealText)
{
    QList<int> verses;
    if (ARealText.isEmpty())
        return verses;
    static const struct
    {
        const char16_t* Text;
        int Verse;
    } cRoman[] = {{u"I.", 1}, {u"\u2160.", 1}, {u"II.", 2}, {u"\u2161.", 2}, {u"III.", 3}, {u"\u2162.", 3}};
    // Whole-label match before any splitting, since "II." cut at the dot holds no digits and would
    // name no verse.
    for (const auto& r : cRoman)
        if (ARealText == QString::fromUtf16(r.Text))
            return {r.Verse};

    const qsizetype dash = ARealText.indexOf(QLatin1Char('-'));
    if (dash >= 0)
    {
        int a = 0;
        int b = 0;
        if (!TextToInteger(ARealText.left(dash), a) || !TextToInteger(ARealText.mid(dash + 1), b))
            return verses;
        // Computed in 64 bits: the span of two 32-bit numbers may not fit in 32.
        const long long count = static_cast<long long>(b) - a + 1;
        if (count < 1 || count > cFangZiMaxRangeVerses)
            return verses;
        for (int v = a; v <= b; ++v)
            verses.append(v);
        return verses;
    }

    const QStringList pieces = ARealText.split(QLatin1Char('.'));
    // Every piece but the last stood before a "."; the last is the rest after the last ".".
    for (const QString& piece : pieces)
    {
        // "1.2." splits into "1", "2" and an empty piece, which is skipped; repeated numbers stay
        // in the list.
        int v = 0;
        if (TextToInteger(piece, v))
            verses.append(v);
    }
    std::sort(verses.begin(), verses.end());
    return verses;
}
