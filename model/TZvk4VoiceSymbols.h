#pragma once

#include "document/scanner/TQXRange.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"

#include <QList>

#include <memory>
#include <vector>

// The basic symbols of one voice and their attached symbols, with the build steps that the
// score and a temporary voice share: arc pairing and arc facts, written durations, the measure
// scan, attaching and the stacked articulations. Holds the two buffers by reference.
class TZvk4VoiceSymbols
{
public:
    using TSymbolArray = std::vector<std::unique_ptr<TZvk4Symbol>>;

    TZvk4VoiceSymbols(TSymbolArray& ABasic, TSymbolArray& AAttach) : FBasic(ABasic), FAttach(AAttach) {}

    int Basic_GetCount() const { return int(FBasic.size()); }
    bool Basic_CheckIndex(int AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TQXRange& AIndexRange) const;
    TZvk4Symbol* Basic_GetSymbol(int AIndex) const { return Basic_CheckIndex(AIndex) ? FBasic[std::size_t(AIndex)].get() : nullptr; }
    bool Basic_IsNote(int AIndex) const;

    // --- arcs ------------------------------------------------------------------------------------
    // Every arc end, in symbol order, takes the nearest open arc start of an earlier symbol;
    // ends without one and starts without an end stay unpaired.
    QList<TQXRange> GetArcRangeArray() const;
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

    // --- attached symbols ------------------------------------------------------------------------
    // Takes the item's symbol and binds it to its basic symbol; the new attach index, or -1
    // (the symbol stays with the item) for a bad source index or no symbol.
    int Attach_AddItem(TrecZvk4AttachBufferItem& AItem, bool bFangZiAlwaysOcupy) const;
    // The articulations written with each note, stacked upwards from its head.
    void CreateArticulations(bool bFangZiAlwaysOcupy) const;
    // Top of the note head and chord, or of the symbol's box for other kinds.
    static float MainTop(TZvk4Symbol* ASymbol);

private:
    TSymbolArray& FBasic;
    TSymbolArray& FAttach;
};
