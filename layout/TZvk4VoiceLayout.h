#pragma once

#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4Symbol.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

struct TrecZvk4HorzSpacingInfoForGetAW;

// The layout steps that the score and a temporary voice share over one voice's basic symbols
// and their attached symbols: automatic spacing, room for lyrics, horizontal places, beams
// over connected underlines and the extender lines under lyrics. Holds the two buffers by
// reference (the symbols themselves are changed); the rules read the current document options.
class TZvk4VoiceLayout
{
public:
    using TSymbolArray = std::vector<std::unique_ptr<TZvk4Symbol>>;
    // The verse of a lyric symbol by its attach index; -1 when it has none.
    using TVerseOfLyric = std::function<int(int ALyric)>;

    TZvk4VoiceLayout(const TSymbolArray& ABasic, const TSymbolArray& AAttach) : FBasic(ABasic), FAttach(AAttach) {}

    int Basic_GetCount() const { return int(FBasic.size()); }
    bool Basic_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TQXRange& AIndexRange) const;
    TZvk4Symbol* Basic_GetSymbol(int AIndex) const { return Basic_CheckIndex(AIndex) ? FBasic[std::size_t(AIndex)].get() : nullptr; }
    TZvk4Symbol* Attach_GetSymbol(int AIndex) const;
    bool Basic_IsNote(int AIndex) const;
    bool Basic_IsAccompMarker(int AIndex) const;

    // --- spacing -----------------------------------------------------------------------------------
    static float GetAWCoefFromDV(float ADV);
    // The automatic advance-width coefficient of one symbol, in its digit widths.
    static float AutoGetAWCoef(const TrecZvk4HorzSpacingInfoForGetAW& AInfo);
    // Every symbol whose coefficient is not locked takes the automatic one; the gaps around
    // accompaniment markers are squeezed unless the spacing is fully linear.
    void AutoSetAWCoef() const;
    // Each symbol's total bounds from its own and its attachments' (lyrics vertically only).
    void GetAllSymbolBoundsInfo() const;
    // Places the symbols one after another from the point by their advance widths.
    void UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& AFirstSymbolRefPt) const;
    // Every attached symbol at its basic symbol's place plus its attach offset.
    void UpdateAllAttachSymbolsPos() const;

    // --- vertical facts of a line ------------------------------------------------------------------
    // How far the basic symbols of the range reach above and below the baseline (never below 0
    // above nor above 0 below).
    void GetBasicTopAndBottom(const TQXRange& ABasicIndexRange, float& ATop, float& ABottom) const;
    // Where the first lyric line lies below the baseline, for basic symbols reaching down to
    // ABasicBottom: the document's score-to-lyric gap, from the baseline or from that bottom.
    static float FirstLyricLineOffset(float ABasicBottom);

    // --- room for lyrics ---------------------------------------------------------------------------
    // The first symbol with lyrics from AFrom forwards (or backwards); -1 when none.
    int Lyric_FindBasicIndexWithLyric(int AFrom, bool bBackward) const;
    // How much wider the symbols from a lyric note up to the next one must be for their lyrics
    // to keep the document's gap; true when it is more than 0.01.
    bool Lyric_CheckOcupy(int ABasicIndexFrom_WithLyric, int& ABasicIndexNext_WithLyric, float& Delta_AW) const;
    // Widens the symbol before each next lyric note (unless its coefficient is locked); true when
    // it widened any.
    bool Lyric_CheckAllOcupy() const;

    // --- underline connections ---------------------------------------------------------------------
    // Whether note i's underlines join the next note's within a range ending at ALast.
    bool UnderlineConnect_GetStatus(int AIndex, int ALast) const;
    // The status an automatic connection gives note i.
    bool UnderlineConnect_GetAutoStatus(int AIndex, int ALast) const;
    // The note whose underlines note i's would join (an accompaniment marker between them
    // stepped over unless markers break underlines); -1 when either shows no underline.
    int UnderlineConnect_GetPartner(int AIndex, int ALast) const;
    void UnderlineConnect_Update(const TQXRange& ABasicIndexRange) const;
    // The connected groups of notes, as basic ranges in order.
    QList<TQXRange> UnderlineConnect_GetInfoArray(const TQXRange& ABasicIndexRange) const;
    // The beam rectangles, level 0 first. Neighbours that a kept connection reaches are looked
    // for within ASearchRange; in highlighted mode markers never stop them.
    QList<TGPRectF> UnderlineConnect_GetRectArray(const TQXRange& ABasicIndexRange, const TQXRange& ASearchRange,
                                                  bool bHighlighted) const;
    // The extender rectangles of the lyrics (attach range ALyricRange) sung on notes of the
    // range, one colour per rectangle (that of the first lyric of its run); the lyrics are
    // updated as they are examined. The score draws a run with its first lyric's underline
    // settings, a temporary voice with its last lyric's (bParamsOfLastLyric).
    QList<TGPRectF> UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange, const TQXRange& ALyricRange,
                                                         const TVerseOfLyric& AVerseOf, QList<TGPColor>& ColorArray,
                                                         bool bParamsOfLastLyric = false) const;

private:
    const TSymbolArray& FBasic;
    const TSymbolArray& FAttach;
};
