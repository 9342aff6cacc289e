/*
 * Builds the text of title lines from the choices of the set-up records. The key and meter fields
 * are indexes into two fixed lists, and Entry turns an index outside them into an empty string,
 * which the rest of the code reads as "none". A missing or unusable choice drops its part of the
 * text or empties the whole line. SetToDefault assigns a fresh record, so the defaults live in the
 * member initialisers.
 */
#include "symbols/TrecZvk4FormInfo_EditTitleBlock_SimpleSetup.h"

#include "abcscanner/TQXRange.h"
#include "abcscanner/ZvkABCScanner.h"

#include <cmath>

namespace
{

// The list entry, or empty outside the list.
QString Entry(const QStringList& AList, int AIndex)
{
    return AIndex >= 0 && AIndex < int(AList.size()) ? AList.at(AIndex) : QString();
}

QString Braced(const QStringList& AParts)
{
    return u'{' + AParts.join(u',') + u'}';
}

} // namespace

const QStringList& TitleBlockSimpleSetup_KeyList()
{
    // Records hold positions in this list, so inserting or reordering entries changes what an
    // existing index means: 0 is "C", 15 is "bB".
    static const QStringList keys{
        QStringLiteral("C"),  QStringLiteral("#C"), QStringLiteral("bD"), QStringLiteral("D"),  QStringLiteral("#D"),
        QStringLiteral("bE"), QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("#F"), QStringLiteral("bG"),
        QStringLiteral("G"),  QStringLiteral("#G"), QStringLiteral("bA"), QStringLiteral("A"),  QStringLiteral("#A"),
        QStringLiteral("bB"), QStringLiteral("B")};
    return keys;
}

const QStringList& TitleBlockSimpleSetup_MeterList()
{
    // Order matters here too; the default Meter of 5 picks "4/4".
    static const QStringList meters{
        QStringLiteral("1/2"), QStringLiteral("2/2"), QStringLiteral("1/4"), QStringLiteral("2/4"),
        QStringLiteral("3/4"), QStringLiteral("4/4"), QStringLiteral("5/4"), QStringLiteral("6/4"),
        QStringLiteral("7/4"), QStringLiteral("3/8"), QStringLiteral("4/8"), QStringLiteral("5/8"),
        QStringLiteral("6/8"), QStringLiteral("7/8"), QStringLiteral("9/8"), QStringLiteral("12/8")};
    return meters;
}

void TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::SetToDefault()
{
    *this = TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters();
}

bool TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::KeyIsInvalid() const
{
    return Entry(TitleBlockSimpleSetup_KeyList(), Key).isEmpty();
}

bool TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::MeterIsInvalid() const
{
    return Entry(TitleBlockSimpleSetup_MeterList(), Meter).isEmpty();
}

QString TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters::ToABCText() const
{
    const QStringList& keys = TitleBlockSimpleSetup_KeyList();
    const QStringList& meterList = TitleBlockSimpleSetup_MeterList();
    // The suffix goes on the main key alone: index 15 with OctaveShift 1 gives "bBg". A missing
    // key gets no suffix, so the empty test further down still works.
    QString key = Entry(keys, Key);
    if (!key.isEmpty() && OctaveShift == 1)
        key += u'g';
    else if (!key.isEmpty() && OctaveShift == -1)
        key += u'd';
    const QString extraKey = Entry(keys, ExtraKey);
    QStringList meters;
    // Extra meters count only beside a valid main meter; with Meter at -1 the list stays empty
    // whatever they hold.
    if (const QString m = Entry(meterList, Meter); !m.isEmpty())
        for (const int i : {Meter, ExtraMeter1, ExtraMeter2})
            if (const QString e = Entry(meterList, i); !e.isEmpty())
                meters << e;

    if (key.isEmpty())
        return meters.isEmpty() ? QString() : Braced(meters);
    QString keyPart = QStringLiteral("{1=") + key + u'}';
    if (!extraKey.isEmpty())
        keyPart += (bUseKuoHaoForExtraKey ? QStringLiteral(" ( {%1} )") : QStringLiteral(" 或 {%1}")).arg(extraKey);
    if (meters.isEmpty())
        return keyPart;
    // One key shares its braces with the meters, as in "{1=C,4/4,3/4}"; with an alternative key
    // the meters get a group of their own.
    if (extraKey.isEmpty())
        return Braced(QStringList{QStringLiteral("1=") + key} + meters);
    return keyPart + QStringLiteral("  ") + Braced(meters);
}

void TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy::SetToDefault()
{
    *this = TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy();
}

void TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy::Check()
{
    // ToABCText does not call this, so it has to run before the text is made.
    sWordsBy.replace(u',', u'，');
    sMusicBy.replace(u',', u'，');
}

QString TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy::ToABCText() const
{
    const auto blank = [](const QString& s) { return ABC_Scan_RangeIsBlank(s, TQXRange(0, int(s.size()))); };
    if (blank(sWordsBy) || blank(sMusicBy))
        return QString();
    return Braced({sWordsBy, sMusicBy});
}

void TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression::SetToDefault()
{
    *this = TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression();
}

QString TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression::ToABCText() const
{
    static const QString prefixes[] = {QStringLiteral("J="), QStringLiteral("J_="), QStringLiteral("J.="),
                                       QStringLiteral("J2="), QStringLiteral("J2.=")};
    // A unit outside 1 to 4 falls back to the quarter prefix, which keeps the array index in
    // bounds.
    const QString& prefix = BeatUnit >= 1 && BeatUnit <= 4 ? prefixes[BeatUnit] : prefixes[0];
    bool bNumber = false;
    const double tempo = sTempo.trimmed().toDouble(&bNumber);
    QString result;
    // Five significant digits without trailing zeros: "72.50" becomes "72.5".
    if (bNumber && std::isfinite(tempo))
        result = u'{' + prefix + QString::number(tempo, 'g', 5) + u'}';
    if (!result.isEmpty() && !sExpression.isEmpty())
        result += QStringLiteral("  ");
    return result + sExpression;
}

void TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title::SetToDefault()
{
    *this = TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title();
}

QString TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title::ToABCText() const
{
    return bScatterAlign ? u'{' + sTitle + u'}' : sTitle;
}
