/*
 * Decodes a tuplet value into its kind, member position and name by searching one table of kinds.
 * TupletType_GetInfo does the search, and the start, end and kind queries each return one field of
 * its result. TupletType_IsTuplet skips the table and only checks the range of the enum.
 */
#include "io/midiimport/TSimpleNoteTupletType.h"

namespace
{
struct TKindRow
{
    TSimpleNoteTupletType First;
    int NoteCount;
    int TupletNumber;
    const char* Name;
};

// Kinds 1..9 in the order of their ordinals.
constexpr TKindRow cKinds[] = {
    {sntt3_4th_Number1, 3, 3, "3_4th"},   {sntt3_8th_Number1, 3, 3, "3_8th"},
    {sntt3_2th_Number1, 3, 3, "3_2th"},   {sntt3_4th_2_Number1, 2, 3, "3_4th_2"},
    {sntt3_4th_3_Number1, 2, 3, "3_4th_3"}, {sntt5_4th_Number1, 5, 5, "5_4th"},
    {sntt6_4th_Number1, 6, 6, "6_4th"},   {sntt7_4th_Number1, 7, 7, "7_4th"},
    {sntt9_4th_Number1, 9, 9, "9_4th"},
};
} // namespace

TrecSimpleNoteTupletTypeInfo TupletType_GetInfo(TSimpleNoteTupletType AType)
{
    TrecSimpleNoteTupletTypeInfo r;
    // Kept, with Kind 0, when no row matches, as for snttNone.
    r.Name = QStringLiteral("Tuplet None");
    for (int k = 0; k < int(std::size(cKinds)); ++k)
    {
        const TKindRow& Row = cKinds[k];
        // Needs consecutive ordinals within a kind. sntt3_8th_Number2 is 5: the first row gives
        // Member 5, above its 3 notes, and the second, starting at 4, gives 2.
        const int Member = int(AType) - int(Row.First) + 1;
        if (Member < 1 || Member > Row.NoteCount)
            continue;
        r.Kind = k + 1;
        r.bStart = Member == 1;
        r.bEnd = Member == Row.NoteCount;
        r.bMiddle = !r.bStart && !r.bEnd;
        r.NoteCount = Row.NoteCount;
        r.TupletNumber = Row.TupletNumber;
        r.Name = QStringLiteral("%1_Number%2").arg(QLatin1String(Row.Name)).arg(Member);
        break;
    }
    return r;
}

bool TupletType_IsTuplet(TSimpleNoteTupletType AType)
{
    return AType != snttNone && AType <= sntt9_4th_Number9;
}

bool TupletType_IsStart(TSimpleNoteTupletType AType)
{
    return TupletType_GetInfo(AType).bStart;
}

bool TupletType_IsEnd(TSimpleNoteTupletType AType)
{
    return TupletType_GetInfo(AType).bEnd;
}

int TupletType_GetKind(TSimpleNoteTupletType AType)
{
    return TupletType_GetInfo(AType).Kind;
}
