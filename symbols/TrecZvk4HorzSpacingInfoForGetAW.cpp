/*
 * Collects from a symbol and the one after it the facts that decide the gap between them. Both
 * public initialisers fill the first symbol's side through InitializeThis and differ in the next
 * side, which comes from a real symbol or from an imagined one. GetAWCoefForNoGap then works from
 * the stored values alone, so an initialiser has to run first.
 */
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4Symbol.h"

// S must not be nullptr; both callers test it before coming here.
void TrecZvk4HorzSpacingInfoForGetAW::InitializeThis(const TZvk4Symbol* S)
{
    ThisSymbol_Type = S->GetSymbolType();
    ThisSymbol_Duration = S->GetDuration();
    ThisSymbol_DV = S->GetDV();
    ThisSymbol_RightWidth = S->RightWidth();
    ThisSymbol_NoteStyleIndex = S->NoteStyleIndex();
    ThisSymbol_DigitWidth = S->DigitSize().Width;
    ThisSymbol_bAtFullBeat_After = S->CalcInfo.DV.bAtFullBeat_After;
    const TrecZvk4SymbolControlOptions* co = S->GetControlOptions();
    // A note without control options counts as not locked.
    ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked =
        S->IsNote() && Duration_GetRightLineCount(S->GetDuration()) > 0
        && !(co && co->RightLineSpacingCoefIsLocked());
}

void TrecZvk4HorzSpacingInfoForGetAW::InitializeFromSymbol(const TZvk4Symbol* Symbol_This,
                                                           const TZvk4Symbol* Symbol_Next)
{
    if (!Symbol_This)
        return;
    InitializeThis(Symbol_This);
    if (Symbol_Next)
    {
        NextSymbol_Type = Symbol_Next->GetSymbolType();
        NextSymbol_Duration = Symbol_Next->GetDuration();
        NextSymbol_DV = Symbol_Next->GetDV();
        NextSymbol_LeftWidth = Symbol_Next->LeftWidth();
        NextSymbol_NoteStyleIndex = Symbol_Next->NoteStyleIndex();
        NextSymbol_bWithLeftExtra = Symbol_Next->IsNote() && Symbol_Next->WithLeftExtra();
    }
    else
    {
        // Each next field is reset, so a record used before keeps nothing of its former neighbour.
        NextSymbol_Type = sbstNone;
        NextSymbol_Duration = sdNone;
        NextSymbol_DV = 0.0f;
        NextSymbol_LeftWidth = 0.0f;
        NextSymbol_NoteStyleIndex.SetToDefault();
        NextSymbol_bWithLeftExtra = false;
    }
}

void TrecZvk4HorzSpacingInfoForGetAW::InitializeFromSymbol_ForBranchAlign(const TZvk4Symbol* Symbol_This,
                                                                          bool bNextSybmolIsRest)
{
    if (!Symbol_This)
        return;
    InitializeThis(Symbol_This);
    if (bNextSybmolIsRest)
    {
        NextSymbol_Type = sbstNote;
        NextSymbol_Duration = sd4th;
        NextSymbol_DV = 1.0f;
        NextSymbol_LeftWidth = CoefToWorld_X(0.5f);
    }
    else
    {
        NextSymbol_Type = sbstBarline;
        NextSymbol_Duration = sdNone;
        NextSymbol_DV = 0.0f;
        NextSymbol_LeftWidth = CoefToWorld_X(0.1f);
    }
    NextSymbol_NoteStyleIndex.SetToDefault();
    NextSymbol_bWithLeftExtra = false;
}

float TrecZvk4HorzSpacingInfoForGetAW::GetAWCoefForNoGap() const
{
    if (ThisSymbol_DigitWidth == 0.0f)
        return 0.0f;
    // Right width 3, next left width 2 and digit width 4 give 5 / 4 = 1.25. Before a line break or
    // the end the next left width is left out.
    float w = ThisSymbol_RightWidth;
    if (!ThisSymbolIsLastSymbol())
        w += NextSymbol_LeftWidth;
    return w / ThisSymbol_DigitWidth;
}
