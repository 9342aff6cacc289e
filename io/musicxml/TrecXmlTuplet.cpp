#include "TrecXmlTuplet.h"
#include "TrecZvkMusicXmlNote_Beam.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// The written value of U underlines; below a 64th nothing is written.
int ClampedUnderlines(int AUnderlineCount)
{
    return std::clamp(AUnderlineCount, 0, 4);
}

QString TypeOfUnderlines(int AUnderlines)
{
    static const char* const Types[] = {"quarter", "eighth", "16th", "32nd", "64th"};
    return QString::fromLatin1(Types[ClampedUnderlines(AUnderlines)]);
}

QString TupletTypeOf(TXmlLineSymbolType APos)
{
    if (APos == xstBegin)
        return QStringLiteral("start");
    if (APos == xstEnd)
        return QStringLiteral("stop");
    return QString();
}

} // namespace

TrecXmlTupletInfo TrecXmlTuplet::GetInfo() const
{
    TrecXmlTupletInfo r;
    if (!IsValid())
        return r;
    const int q = ZVK_XML_DIVISIONS;
    r.sTupletType = TupletTypeOf(Pos);
    if (IsSpecail3Tuplet())
    {
        // Three eighths' time as a quarter and an eighth: 3 written eighths in the time of 2.
        r.actual_notes = 3;
        r.normal_notes = 2;
        r.DV_Total_Division = q;
        const bool bQuarter = (Pos == xstEnd) == IsSpecail3Tuplet_8thAnd4th();
        r.DV_PerNote_Division = bQuarter ? q * 2 / 3 : q / 3;
        r.sDVType = bQuarter ? QStringLiteral("quarter") : QStringLiteral("eighth");
        return r;
    }
    const int N = std::abs(TotalNoteCount);
    const int U = ClampedUnderlines(UnderlineCount);
    r.actual_notes = N;
    r.sDVType = TypeOfUnderlines(U);
    r.sBeamType = TrecZvkMusicXmlNote_Beam::BeamText(Pos);
    // The tuplet lasts normal_notes of its written value.
    int PerNote = qRound(double(q) / N);
    if (N == 3 && U == 0)
    {
        PerNote *= 2;
        r.normal_notes = 2;
    }
    else if (N == 3 && U == 2)
    {
        PerNote /= 2;
        r.normal_notes = 2;
    }
    else
        r.normal_notes = 1 << U;
    r.DV_Total_Division = r.normal_notes * (q >> U);
    r.DV_PerNote_Division = Pos == xstEnd ? r.DV_Total_Division - (N - 1) * PerNote : PerNote;
    return r;
}
