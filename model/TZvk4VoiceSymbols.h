#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"
#include "symbols/TrecZvk4SymbolLyric.h"

#include <QList>

#include <memory>
#include <vector>

struct TrecZvk4ABCParseInfo_Lyrics_Verse;

// The basic symbols of one voice and their attached symbols, with the build steps that the
// score and a temporary voice share: arc pairing and arc facts, written durations, the measure
// scan, attaching and the stacked articulations. Holds the two buffers by reference (the
// symbols themselves are changed).
class TZvk4VoiceSymbols
{
public:
    using TSymbolArray = std::vector<std::unique_ptr<TZvk4Symbol>>;

    TZvk4VoiceSymbols(const TSymbolArray& ABasic, const TSymbolArray& AAttach) : FBasic(ABasic), FAttach(AAttach) {}

    int Basic_GetCount() const { return int(FBasic.size()); }
    bool Basic_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TQXRange& AIndexRange) const;
    TZvk4Symbol* Basic_GetSymbol(int AIndex) const { return Basic_CheckIndex(AIndex) ? FBasic[std::size_t(AIndex)].get() : nullptr; }
    bool Basic_IsNote(int AIndex) const;

    // --- building the basic symbols --------------------------------------------------------------
    // A chord note takes AChordSubStyle (unless it is the normal style); then the symbol is built.
    static void PrepareBasicSymbol(TZvk4Symbol& ASymbol, TZvk4NoteSubStyle AChordSubStyle);
    // The symbol added at basic index AIndex from voice record ARecord: its buffer index, its own
    // bounds and its text place.
    static void InitializeAddedBasicSymbol(TZvk4Symbol& ASymbol, int AIndex, int ARecord);

    // --- arcs ------------------------------------------------------------------------------------
    // Every arc end, in symbol order, takes the nearest open arc start of an earlier symbol;
    // ends without one and starts without an end stay unpaired.
    QList<TQXRange> GetArcRangeArray() const;
    // One arc item (defaults) for every range.
    static QList<TrecZvk4ArcInfoItem> ArcInfoArray_FromRanges(const QList<TQXRange>& AArcRangeArray);
    // The item over exactly the range; -1 when none.
    static int ArcInfoArray_BasicIndexOf(const QList<TrecZvk4ArcInfoItem>& AArray, const TQXRange& ABasicIndexRange);
    // Two different valid indexes whose range no arc has yet and no arc crosses.
    static bool ArcInfoArray_CanAddArc(const QList<TrecZvk4ArcInfoItem>& AArray, int BasicIndex1, int BasicIndex2);
    // Depths: arcs sharing a start index are numbered 0, 1, ... by ascending end (the array sorted
    // by start, then end); arcs sharing an end index by descending start (sorted by end, then
    // start descending, the order the array keeps).
    static void ArcInfoArray_GetArcDepth_Start(QList<TrecZvk4ArcInfoItem>& AArray);
    static void ArcInfoArray_GetArcDepth_End(QList<TrecZvk4ArcInfoItem>& AArray);
    // Both depths, start first.
    static void ArcInfoArray_GetArcDepth(QList<TrecZvk4ArcInfoItem>& AArray);
    // Tuplet number, duration, vertical offset and arrow of every arc: the start note's arc
    // start at the arc's start depth.
    void ArcInfoArray_GetABCInfo(QList<TrecZvk4ArcInfoItem>& AArcInfoArray) const;
    // The arc's range is valid, it carries no tuplet and no note lies strictly inside it: the
    // pitch test decides whether it is a tie.
    bool ArcInfo_MayBeTie(const TrecZvk4ArcInfoItem& AArc) const;
    // Start, end and pass flags of every symbol from the arcs.
    void GetCalcInfo_Arc(const QList<TrecZvk4ArcInfoItem>& AArcInfoArray) const;

    // --- durations and measures ------------------------------------------------------------------
    // The sum lies within 0.01 of a whole number of the meter's beat groups.
    static bool IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVPos);
    void ResetDV() const;
    // Notes whose duration value is still 0 take the value of their written duration.
    void SetWrittenDVWhereNone() const;
    // The meter a meter symbol, or a text holding a key-and-meters element, sets.
    static bool Symbol_GetOwnMeter(const TZvk4Symbol* ASymbol, TrecZvk4Meter& AMeter);
    // Measures closed by barlines that follow content (and by line breaks), the running DV sums
    // and full-beat flags of every symbol; the first measure starts at AInitDVSum.
    QList<TrecZvk4MeasureInfoItem> ScanMeasures(const TrecZvk4Meter& AInitMeter, float AInitDVSum) const;
    // The sums and flags of the measure's symbols again from AStartSum; its DVSum the final sum.
    void Measure_SumDVAgain(TrecZvk4MeasureInfoItem& AMeasure, const TrecZvk4Meter& AMeter, float AStartSum) const;

    // The note of the measure (its basic range) sounding at the DV position, with -1 for its head
    // or the index of its dash; -1 when no note starts there (within 0.01).
    int FindNote_FromMeasureAndDV(const TQXRange& AMeasureRange, float ADVPosWithinMeasure, int& RightLineIndex) const;

    // --- attached symbols ------------------------------------------------------------------------
    // Takes the item's symbol into AAttach (the voice's attach buffer) and binds it to its basic
    // symbol; the new attach index, or -1 (the symbol stays with the item) for a bad source
    // index or no symbol.
    int Attach_AddItem(TSymbolArray& AAttach, TrecZvk4AttachBufferItem& AItem, bool bFangZiAlwaysOcupy) const;
    // The articulations written with each note, stacked upwards from its head, into AAttach.
    void CreateArticulations(TSymbolArray& AAttach, bool bFangZiAlwaysOcupy) const;
    // A symbol whose hide level hides arcs (articulations) hides its attached arcs
    // (articulations) completely.
    void HideAttachmentsByHideLevel() const;
    // Within the lyrics of the attach range, those from one that opens a filler group to the
    // next that closes one become filler syllables and are rebuilt.
    void Lyric_MarkFillerSyllables(const TQXRange& AAttachRange) const;
    // The run of lyric symbols from the first lyric of the attach buffer; invalid when none.
    TQXRange Lyric_GetAttachIndexRange() const;
    // The lyric record of token k of the verse: its text, the verse's extra data and, for the
    // first token, the verse number.
    static TrecZvk4SymbolLyric Lyric_RecFromVerseToken(const TrecZvk4ABCParseInfo_Lyrics_Verse& AVerse, int k);
    // The lyric symbol added for token k of verse AVerseBufferIndex: its text place and the verse
    // start flag.
    static void Lyric_InitializeAdded(TZvk4Symbol& ALyric, int AVerseBufferIndex, int k);
    // Top of the note head and chord, or of the symbol's box for other kinds.
    static float MainTop(TZvk4Symbol* ASymbol);

    // --- accompaniment ---------------------------------------------------------------------------
    // From each start marker to the next end marker within the range, both included: a later
    // start replaces an open one, an end without a start and a start left open are dropped.
    QList<TQXRange> GetAccompMarkerRangeArray(const TQXRange& ABasicIndexRange) const;
    // Every symbol of the ranges that has another sub style takes ASubStyle and is built again.
    void SetSubStyle(const QList<TQXRange>& ARangeArray, TZvk4NoteSubStyle ASubStyle) const;

private:
    const TSymbolArray& FBasic;
    const TSymbolArray& FAttach;
};
