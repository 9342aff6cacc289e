/*
 * Finds the text range of a voice token's parts, or the empty spot where an absent part would be
 * typed, so that an edit can replace or insert through the same result. Lookups go through one
 * function that accepts a null header, and the others add fallbacks on top of it. A fallback
 * anchors on a neighbouring part, so when that neighbour is absent too the answer becomes invalid.
 * Arc marks are located separately, from a list of starts and a range of endings.
 */
#include "symbols/ZvkABCTokenRanges.h"

namespace
{
// The empty range just after a non-empty range; invalid otherwise.
TQXRange InsertAfter(const TQXRange& ARange)
{
    // The end index is inclusive, hence the + 1: a range starting at 4 with length 3 ends at 6 and
    // gives the empty range at 7.
    return ARange.IsNonEmpty() ? TQXRange(ARange.GetEndIndex() + 1, 0) : TQXRange::Invalid();
}

// The empty range at the start of a non-empty range; invalid otherwise.
TQXRange InsertBefore(const TQXRange& ARange)
{
    return ARange.IsNonEmpty() ? TQXRange(ARange.StartIndex, 0) : TQXRange::Invalid();
}
} // namespace

TQXRange ABC_TokenRange_Part(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader, TZvk4ABCTokenType AType)
{
    return AHeader && AType != ttUnknown ? ABC_TokenItems_GetRange(AHeader->TokenItems, AType) : TQXRange::Invalid();
}

TQXRange ABC_TokenRange_NotePitches(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttNote_Pitches);
    // An empty stored range is turned into an invalid one here, so the functions that anchor on
    // the pitches need to handle only one form of absence.
    return r.IsNonEmpty() ? r : TQXRange::Invalid();
}

TQXRange ABC_TokenRange_NoteDuration(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttNote_Duration);
    return r.IsNonEmpty() ? r : InsertAfter(ABC_TokenRange_NotePitches(AHeader));
}

TQXRange ABC_TokenRange_NotePitchesAndDuration(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r =
        TQXRange::Merge(ABC_TokenRange_NotePitches(AHeader), ABC_TokenRange_Part(AHeader, ttNote_Duration));
    return r.IsNonEmpty() ? r : TQXRange::Invalid();
}

TQXRange ABC_TokenRange_NoteGrace(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttNote_Grace);
    return r.IsNonEmpty() ? r : InsertBefore(ABC_TokenRange_NotePitches(AHeader));
}

TQXRange ABC_TokenRange_NoteArticulations(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttNote_Articulations);
    if (r.IsNonEmpty())
        return r;
    // Graces stand between articulations and pitches, so they are tried first as the anchor;
    // inserting at the pitches while graces exist would put the articulations on the wrong side of
    // them.
    const TQXRange g = ABC_TokenRange_Part(AHeader, ttNote_Grace);
    return g.IsNonEmpty() ? InsertBefore(g) : InsertBefore(ABC_TokenRange_NotePitches(AHeader));
}

TQXRange ABC_TokenRange_NoteControlOptions(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttControlOptions);
    // With pitches at 4 to 6 and a duration at 7 to 8, missing options give the empty range at 9.
    return r.IsNonEmpty() ? r : InsertAfter(ABC_TokenRange_NotePitchesAndDuration(AHeader));
}

TQXRange ABC_TokenRange_NoteArcStartings(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttNote_ArcStartings);
    if (r.IsNonEmpty())
        return r;
    // The header is read directly here, so it needs its own null check; the lookup above tolerates
    // null by itself.
    return AHeader ? InsertBefore(AHeader->ABCTextRange) : TQXRange::Invalid();
}

TQXRange ABC_TokenRange_NoteArcEndings(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttNote_ArcEndings);
    if (r.IsNonEmpty())
        return r;
    return AHeader ? InsertAfter(AHeader->ABCTextRange) : TQXRange::Invalid();
}

TQXRange ABC_TokenRange_BarlineControlOptions(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader)
{
    const TQXRange r = ABC_TokenRange_Part(AHeader, ttControlOptions);
    return r.IsNonEmpty() ? r : InsertAfter(ABC_TokenRange_Part(AHeader, ttBarline_Pure_Barline));
}

TQXRange ABC_TokenRange_ControlOptions(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader,
                                       TZvk4SymbolType ASymbolType)
{
    // Guards the default branch, which reads the header's text range directly.
    if (!AHeader)
        return TQXRange::Invalid();
    switch (ASymbolType)
    {
    case sbstNote:
        return ABC_TokenRange_NoteControlOptions(AHeader);
    case sbstBarline:
        return ABC_TokenRange_BarlineControlOptions(AHeader);
    default:
    {
        const TQXRange r = ABC_TokenRange_Part(AHeader, ttControlOptions);
        return r.IsNonEmpty() ? r : InsertAfter(AHeader->ABCTextRange);
    }
    }
}

TQXRange ABC_TokenRange_Core(const TrecZvk4ABCParseInfo_SymbolHeader* AHeader, TZvk4SymbolType ASymbolType)
{
    switch (ASymbolType)
    {
    case sbstNote:
    {
        // The merge starts from an invalid range and meets another for each absent part, so this
        // relies on Merge treating invalid as nothing to add.
        TQXRange r = TQXRange::Invalid();
        for (TZvk4ABCTokenType t :
             {ttNote_Pitches, ttNote_Duration, ttNote_Grace, ttNote_Articulations, ttControlOptions})
            r = TQXRange::Merge(r, ABC_TokenRange_Part(AHeader, t));
        return r;
    }
    case sbstBarline:
        return ABC_TokenRange_Part(AHeader, ttBarline_Pure_Barline);
    case sbstAccompMarker:
        return ABC_TokenRange_Part(AHeader, ttAccompMarker);
    case sbstMeter:
        return ABC_TokenRange_Part(AHeader, ttKeyAndMeters);
    case sbstText:
        return ABC_TokenRange_Part(AHeader, ttText);
    case sbstReturn:
        return ABC_TokenRange_Part(AHeader, ttReturn);
    default:
        return TQXRange::Invalid();
    }
}

bool ABC_TokenRange_ArcMarks(const TZvk4ABCArcStartingsInfoItems& AArcStartings, const TQXRange& AArcEndings,
                             int ADepth_Start, int ADepth_End, TQXRange& AArcStart, TQXRange& AArcEnd)
{
    // Both outputs are reset before any test, so callers never see stale ranges after a false
    // return.
    AArcStart = TQXRange::Invalid();
    AArcEnd = TQXRange::Invalid();
    if (!AArcEndings.IsNonEmpty() || ADepth_End < 0 || ADepth_End >= AArcEndings.Length)
        return false;
    for (const TrecZvk4ABCArcStartingsInfoItem& mark : AArcStartings)
        if (mark.Depth == ADepth_Start)
        {
            AArcStart = mark.TextRange;
            // The end depth is a zero-based offset into the endings, one character per mark:
            // endings at 20 with length 3 and depth 1 give the single character at 21, while depth
            // 3 was rejected above.
            AArcEnd = TQXRange(AArcEndings.StartIndex + ADepth_End, 1);
            return true;
        }
    return false;
}
