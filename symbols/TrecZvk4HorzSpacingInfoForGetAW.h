#pragma once

#include "foundation/TZvk4Duration.h"
#include "symbols/TZvk4SymbolType.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

class TZvk4Symbol;

// The facts that decide the gap after a symbol.
struct TrecZvk4HorzSpacingInfoForGetAW
{
    TZvk4SymbolType ThisSymbol_Type = sbstNone;
    TZvk4SymbolType NextSymbol_Type = sbstNone;
    TZvk4Duration ThisSymbol_Duration = sdNone;
    TZvk4Duration NextSymbol_Duration = sdNone;
    float ThisSymbol_DV = 0.0f;
    float NextSymbol_DV = 0.0f;
    float ThisSymbol_RightWidth = 0.0f;
    float NextSymbol_LeftWidth = 0.0f;
    TrecZvk4NoteStyleIndex ThisSymbol_NoteStyleIndex;
    TrecZvk4NoteStyleIndex NextSymbol_NoteStyleIndex;
    float ThisSymbol_DigitWidth = 0.0f;
    bool ThisSymbol_bAtFullBeat_After = false;
    bool NextSymbol_bWithLeftExtra = false;
    bool ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = false;

    // Nothing when Symbol_This is nullptr; without Symbol_Next the next kind is sbstNone.
    void InitializeFromSymbol(const TZvk4Symbol* Symbol_This, const TZvk4Symbol* Symbol_Next);
    // The next symbol imagined: a quarter rest, or else a barline.
    void InitializeFromSymbol_ForBranchAlign(const TZvk4Symbol* Symbol_This, bool bNextSybmolIsRest);

    bool IsInvalid() const { return ThisSymbol_Type == sbstNone; }
    bool ThisSymbolIsNote() const { return ThisSymbol_Type == sbstNote; }
    bool ThisSymbolIsReturn() const { return ThisSymbol_Type == sbstReturn; }
    bool NextSymbolIsNote() const { return NextSymbol_Type == sbstNote; }
    bool NextSymbolIsBarline() const { return NextSymbol_Type == sbstBarline; }
    bool ThisSymbolIsLastSymbol() const { return NextSymbol_Type == sbstNone || NextSymbol_Type == sbstReturn; }
    bool bAtFullBeat() const { return ThisSymbol_bAtFullBeat_After; }
    bool IsWithRightLine() const { return Duration_WithRightLine(ThisSymbol_Duration); }
    bool NextIsWithUnderline() const { return Duration_WithUnderline(NextSymbol_Duration); }
    // The advance-width coefficient at which the next symbol touches this one; 0 for a digit
    // width of 0.
    float GetAWCoefForNoGap() const;

private:
    void InitializeThis(const TZvk4Symbol* Symbol_This);
};
