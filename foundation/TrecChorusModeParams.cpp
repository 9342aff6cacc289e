/*
 * Decides from a part's name how loud it plays, how strongly it is highlighted and whether it is
 * transposed while some part is solo. A table turns names into 16-bit voice masks. IsSoloPart
 * handles the special names first, then compares the normalized texts, then the masks;
 * Get_Vel_Transpose_Alpha_FromPartName builds on its answer.
 */
#include "foundation/TrecChorusModeParams.h"

namespace
{

struct TPartNameRow
{
    // Unused places are null.
    const char16_t* Names[5];
    // A group's mask is the union of its voices: "SA" 0x03F0 is "S" 0x0070 with "A" 0x0380. So two
    // names share a voice when the AND of their masks is not 0.
    std::uint16_t Mask;
};

// In this order: a name takes the mask of the first row that lists it.
const TPartNameRow cPartNameRows[] = {
    {{u"合奏"}, 0xFFF3},
    {{u"齐", u"合"}, 0xFFF0},
    {{u"过门"}, 0x0001},
    {{u"?", u"NoName"}, 0x0002},
    {{u"S", u"女高"}, 0x0070},
    {{u"A", u"女低"}, 0x0380},
    {{u"T", u"男高"}, 0x1C00},
    {{u"B", u"男低"}, 0xE000},
    {{u"男领"}, 0x0004},
    {{u"女领"}, 0x0008},
    {{u"男女领", u"L", u"领唱", u"领", u"Solo"}, 0x000C},
    {{u"SA", u"女", u"女合", u"女齐"}, 0x03F0},
    {{u"TB", u"男", u"男合", u"男齐"}, 0xFC00},
    {{u"ST"}, 0x1C70},
    {{u"AB"}, 0xE380},
    {{u"S1", u"女高1"}, 0x0010},
    {{u"S2", u"女高2"}, 0x0020},
    {{u"S3", u"女高3"}, 0x0040},
    {{u"A1", u"女低1"}, 0x0080},
    {{u"A2", u"女低2"}, 0x0100},
    {{u"A3", u"女低3"}, 0x0200},
    {{u"T1", u"男高1"}, 0x0400},
    {{u"T2", u"男高2"}, 0x0800},
    {{u"T3", u"男高3"}, 0x1000},
    {{u"B1", u"男低1"}, 0x2000},
    {{u"B2", u"男低2"}, 0x4000},
    {{u"B3", u"男低3"}, 0x8000},
};

// The tenors and basses.
constexpr std::uint16_t cMaleMask = 0xFC00;

const QString& Tutti() { static const QString s = QStringLiteral("合奏"); return s; }
const QString& GuoMen() { static const QString s = QStringLiteral("过门"); return s; }

// "合奏", "合" or "齐": a passage all parts sing.
bool IsTuttiName(const QString& AName)
{
    return AName == Tutti() || AName == QStringLiteral("合") || AName == QStringLiteral("齐");
}

} // namespace

// The comparison is exact and case-sensitive and does no normalizing, so callers pass the name
// through NormalizePartName first. An empty or unlisted name gives 0, which overlaps nothing.
std::uint16_t TrecChorusModeParams::GetVoiceMaskFromPartName(const QString& APartName)
{
    if (APartName.isEmpty())
        return 0;
    for (const TPartNameRow& Row : cPartNameRows)
        for (const char16_t* Name : Row.Names)
            if (Name && APartName == QStringView(Name))
                return Row.Mask;
    return 0;
}

QString TrecChorusModeParams::NormalizePartName(const QString& APartName)
{
    QString s = APartName;
    s.remove(QLatin1Char('.')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    s.replace(QStringLiteral("齐"), QStringLiteral("合"));
    return s;
}

void TrecChorusModeParams::Initialize()
{
    *this = TrecChorusModeParams();
}

void TrecChorusModeParams::InitializeForLoadFile()
{
    bEnable = false;
    PartNameForSolo.clear();
}

// True for "合奏" alone, although IsSoloPart treats "合" and "齐" as solo names in the same way.
bool TrecChorusModeParams::IsAllPartSolo() const
{
    return PartNameForSolo == Tutti();
}

bool TrecChorusModeParams::IsGuoMenPart(const QString& APartName)
{
    return APartName.compare(GuoMen(), Qt::CaseInsensitive) == 0;
}

bool TrecChorusModeParams::IsSoloPart(const QString& APartName) const
{
    const QString& P = APartName;
    const QString& S = PartNameForSolo;
    if (P.isEmpty() || S.isEmpty())
        return false;
    if (IsTuttiName(S))
        return true;
    // A passage for all parts includes the solo part, whichever it is, but not the interlude.
    if (IsTuttiName(P))
        return S != GuoMen();
    if (P == S)
        return true;
    if (P == GuoMen())
        return S == GuoMen() || S == Tutti();
    if (S == GuoMen())
        return false;
    // Equal names have returned above, so an unnamed part matches no other name here.
    if (P == QStringLiteral("?") || S == QStringLiteral("?"))
        return false;
    const QString NP = NormalizePartName(P);
    const QString NS = NormalizePartName(S);
    // Containment pairs a voice with its divisions, as "S" with "S1", and also works for names the
    // table lacks.
    if (NP.contains(NS) || NS.contains(NP))
        return true;
    // Catches groups whose texts differ: "T1" 0x0400 and "ST" 0x1C70 share bit 10.
    return (GetVoiceMaskFromPartName(NP) & GetVoiceMaskFromPartName(NS)) != 0;
}

void TrecChorusModeParams::Get_Vel_Transpose_Alpha_FromPartName(const QString& APartName, int& Vel, int& Alpha,
                                                               int& Transpose) const
{
    if (!IsSolo())
    {
        Vel = 100;
        Alpha = 96;
    }
    else if (APartName.isEmpty())
    {
        Vel = 0;
        Alpha = 0;
    }
    else if (IsGuoMenPart(APartName))
    {
        // Tested before IsSoloPart, so while any part is solo the interlude sounds in full but
        // without a highlight, even when it is the solo part itself.
        Vel = 100;
        Alpha = 0;
    }
    else if (IsSoloPart(APartName))
    {
        Vel = 100;
        Alpha = 96;
    }
    else
    {
        Vel = VelocityForNonSoloPart;
        // A muted part gets no highlight either; any other velocity gives the faint 24.
        Alpha = Vel == 0 ? 0 : 24;
    }
    const std::uint16_t Mask = GetVoiceMaskFromPartName(NormalizePartName(APartName));
    // Applies with or without a solo part. Every voice must be male: "T" 0x1C00 goes down an
    // octave, "ST" 0x1C70 keeps its pitch because of the soprano bits. The test for 0 keeps
    // unknown names from counting as male.
    Transpose = bOctaveDownForMalePart && Mask != 0 && (Mask & ~cMaleMask) == 0 ? -12 : 0;
}

int TrecChorusModeParams::GetAlphaFromPartName(const QString& APartName) const
{
    int Vel = 0, Alpha = 0, Transpose = 0;
    Get_Vel_Transpose_Alpha_FromPartName(APartName, Vel, Alpha, Transpose);
    return Alpha;
}

// Created on the first call; all callers share this one object, so a change made through the
// reference is seen everywhere.
TrecChorusModeParams& ChorusModeParams_Current()
{
    static TrecChorusModeParams Params;
    return Params;
}
