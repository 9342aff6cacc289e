// Forced justification of measures: the coefficients that give one measure a wanted width, in
// the simple, control-gap and auto-layout modes, returned as replacements of control options.

#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>
#include <cmath>

// --- the options record -----------------------------------------------------------------------

TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::TrecForJustify_AdjustMeasureWidth_Options()
    : AutoLayout_Favorite(hsfNormal)
{
}

// Sets the mode alone. The control-gap fields keep what they held, so they mean nothing until
// InitializeToControlGap has filled them.
void TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::InitializeToSimple()
{
    Mode = amwmSimple;
}

void TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::InitializeToControlGap(
    TAdjustMeasureWidth_ControlGap_GapType AGapType, bool bWithLeft, bool bLetTextCentered)
{
    Mode = amwmControlGap;
    ControlGap_GapType = AGapType;
    ControlGap_WithLeft = bWithLeft;
    ControlGap_LetTextCentered = bLetTextCentered;
}

void TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::InitializeToControlGap_VeryNarrow()
{
    InitializeToControlGap(amwctVeryNarrow, false, true);
}

void TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::InitializeToAutoLayout(
    TZvk4HorzSpacingFavorites AFavorite)
{
    Mode = amwmAutoLayout;
    AutoLayout_Favorite = AFavorite;
}

void TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::InitializeToAutoLayout_VeryNarrow()
{
    InitializeToAutoLayout(hsfVeryNarrow);
}

float TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options::ControlGap_GetGap() const
{
    switch (ControlGap_GapType)
    {
    case amwctVeryNarrow:
        return 0.6f;
    case amwctNarrow:
        return 1.0f;
    case amwctNormal:
        return 1.4f;
    case amwctWidely:
        return 1.8f;
    case amwctVeryWidely:
        return 2.2f;
    }
    // A value outside the listed gap types falls back to the normal gap.
    return 1.4f;
}

// --- measure queries --------------------------------------------------------------------------

bool TZvk4SimpleBuffer::ForForceJustify_MeasureRightSideGapExists(int AMeasureIndex, int& RightBarline,
                                                                  float& Gap_Coef, float& Gap) const
{
    // The outputs are reset before the first check, and RightBarline is set only at the end, so it
    // stays -1 on each false return.
    RightBarline = -1;
    Gap_Coef = 0.0f;
    Gap = 0.0f;
    if (!Measure_CheckIndex(AMeasureIndex) || Measure_GetLineIndex(AMeasureIndex) < 0)
        return false;
    const int b = Measure_GetRightBarline(AMeasureIndex);
    // The gap lies between two barlines on one line, so the last measure of a line has none, and
    // neither has a measure whose successor lacks a left barline.
    if (b < 0 || Measure_IsAtLineEnd(AMeasureIndex) || Measure_GetLeftBarline(AMeasureIndex + 1) < 0)
        return false;
    if (!Basic_GetAW_2(b, Gap_Coef, Gap))
        return false;
    RightBarline = b;
    return true;
}

// Succeeds just for a note that ends its line. _GetAWSum_Range and the auto-layout branch below
// use AW from here in place of the note's full advance, and keep the full advance when this
// returns false.
bool TZvk4SimpleBuffer::ForJustify_GetRightLineInfo_FromBasicIndex(int ABasicIndex, float& AWCoef, float& AW,
                                                                   float& FixedWidth) const
{
    AWCoef = 0.0f;
    AW = 0.0f;
    FixedWidth = 0.0f;
    if (!Basic_IsNote(ABasicIndex) || !Basic_IsLineEnd_NoReturn(ABasicIndex))
        return false;
    const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ABasicIndex));
    return Note && Note->ForJustify_GetRightLineInfo(AWCoef, AW, FixedWidth);
}

// --- a measure of texts -----------------------------------------------------------------------

bool TZvk4SimpleBuffer::ForForceJustify_ProcessMeasure_HasText(int AMeasureIndex, float NewWidth,
                                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!std::isfinite(NewWidth))
        return false;
    const TQXRange M = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(M) || M.IsInvalidOrEmpty())
        return false;
    bool bText = false;
    // A single note makes the whole measure unfit for this method; other symbols may stand beside
    // the texts.
    for (int i = M.StartIndex; i <= M.GetEndIndex(); ++i)
    {
        if (Basic_IsNote(i))
            return false;
        bText = bText || Basic_IsText(i);
    }
    const int Rb = M.GetEndIndex();
    if (!bText || !Basic_IsBarline(Rb))
        return false;
    // The left barline is either the measure's own first symbol or the symbol just before it on
    // the same line. The test against Rb keeps a measure that is one lone barline from using it
    // for both sides. At a line start the barline before belongs to the previous line and cannot
    // set a gap here.
    int Lb = -1;
    if (Basic_IsBarline(M.StartIndex) && M.StartIndex != Rb)
        Lb = M.StartIndex;
    else if (!Measure_IsAtLineStart(AMeasureIndex) && Basic_IsBarline(M.StartIndex - 1))
        Lb = M.StartIndex - 1;
    if (Lb < 0)
        return false;
    const TQXRange R = TQXRange::Create2(Lb + 1, Rb - 1);
    if (R.IsInvalidOrEmpty())
        return false;
    // The content's automatic width: the advances up to the last symbol, and the last text itself.
    float CoefSum = 0.0f;
    float A = 0.0f;
    QList<float> Coefs, Widths;
    // The sums and lists leave out the last symbol of R, which is why the width of a closing text
    // is added to A afterwards.
    GetAutoAWCoef_FromNoteRange_Detail(R, 255, CoefSum, A, Coefs, Widths);
    const TZvk4Symbol* Last = Basic_GetSymbol(R.GetEndIndex());
    if (Last && Last->IsText())
        A += Last->LeftWidth() + Last->RightWidth();

    // Half of the spare room goes before the content, which centres it. With NewWidth 200 and A
    // 120 the left barline gets 40; if the first of two texts advances 50, c grows to 90 and the
    // last text gets 110, so 40 + 50 + 110 gives 200.
    float c = (NewWidth - A) / 2;
    TrecZvk4ABCTextReplaceItem Item;
    // Turns an advance into a coefficient by dividing by the digit width. A missing symbol yields
    // width 0, and the divisor test must stand before the division.
    auto SetWidth = [&](int AIndex, float AWidth) {
        const TZvk4Symbol* S = Basic_GetSymbol(AIndex);
        const float w = S ? S->DigitSize().Width : 0.0f;
        if (SimpleBuffer_IsWidthDivisor(w) && CanChangeAWCoef(AIndex, nicaAWCoef_SetToValue, AWidth / w, Item))
            SimpleBuffer_AddOrReplaceItem(TextReplaceItems, Item);
    };
    SetWidth(Lb, c);
    // Stops before the last symbol, whose advance is not automatic but the remainder set after the
    // loop. From here c is the planned distance from the left barline to the next symbol.
    for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
    {
        const int k = i - R.StartIndex;
        if (k < Coefs.size() && CanChangeAWCoef(i, nicaAWCoef_SetToValue, Coefs[k], Item))
            SimpleBuffer_AddOrReplaceItem(TextReplaceItems, Item);
        if (k < Widths.size())
            c += Widths[k];
    }
    SetWidth(R.GetEndIndex(), NewWidth - c);
    return !TextReplaceItems.isEmpty();
}

// --- control gap and auto layout --------------------------------------------------------------

bool TZvk4SimpleBuffer::ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(
    int AMeasureIndex, float NewWidth, const TrecForJustify_AdjustMeasureWidth_Options& Options,
    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Options.ModeIsSimple() || !std::isfinite(NewWidth))
        return false;
    const TQXRange M = Measure_GetBasicIndexRange(AMeasureIndex);
    if (!Basic_CheckIndex(M) || M.IsInvalidOrEmpty())
        return false;
    // Items are gathered here and handed over only at the end, so a false return partway leaves
    // the caller's list empty.
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4ABCTextReplaceItem Item;
    auto DigitWidth = [this](int AIndex) {
        const TZvk4Symbol* S = Basic_GetSymbol(AIndex);
        return S ? S->DigitSize().Width : 0.0f;
    };

    if (Options.ModeIsAutoLayout())
    {
        // The symbols whose advances make the measure's width, respaced by the preset and scaled
        // to NewWidth. The gap after a closing barline that an opening barline follows is not
        // the measure's content: forcing a line sets it on its own.
        TQXRange R = GetBasicIndexRange_ForChangeAWCoef_FromMeasure(AMeasureIndex);
        // The range reaches the closing barline only when the next measure opens with its own
        // barline; dropping one from the length removes just that barline.
        if (R.IsNonEmpty() && R.GetEndIndex() == Measure_GetRightBarline(AMeasureIndex))
            --R.Length;
        if (R.IsInvalidOrEmpty())
            return false;
        QList<float> Coefs;
        float S = 0.0f;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        {
            float c, c0, w, w0;
            GetAutoAWCoef_FromBasicIndex(i, Options.AutoLayout_Favorite, c, c0, w, w0);
            // One entry is appended for each symbol of R, so the later loop can index the list by
            // i - R.StartIndex.
            Coefs.append(c);
            // A dashed note that ends the line counts up to its last dash, whose offset keeps its
            // share of the note's advance.
            float DashCoef, DashAW, Half;
            const float AW = Basic_GetAW(i);
            // The automatic advance is cut in the ratio of the note's present widths: with AW 40
            // and DashAW 30, an automatic 60 counts as 45.
            if (ForJustify_GetRightLineInfo_FromBasicIndex(i, DashCoef, DashAW, Half) &&
                SimpleBuffer_IsWidthDivisor(AW))
                w *= DashAW / AW;
            S += w;
        }
        if (!SimpleBuffer_IsWidthDivisor(S))
            return false;
        // Advance is coefficient times digit width, so one factor on the coefficients scales the
        // sum as well. With S 160 and NewWidth 200 the factor is 1.25, and a coefficient of 1.6
        // becomes 2.0.
        const float f = NewWidth / S;
        for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            if (CanChangeAWCoef(i, nicaAWCoef_SetToValue, Coefs[i - R.StartIndex] * f, Item))
                SimpleBuffer_AddOrReplaceItem(Items, Item);
        TextReplaceItems = Items;
        return !TextReplaceItems.isEmpty();
    }

    const float g = Options.ControlGap_GetGap();
    const int Rb = Basic_IsBarline(M.GetEndIndex()) ? M.GetEndIndex() : -1;
    int Lb = -1;
    if (Basic_IsBarline(M.StartIndex) && M.StartIndex != Rb)
        Lb = M.StartIndex;
    else if (!Measure_IsAtLineStart(AMeasureIndex) && Basic_IsBarline(M.StartIndex - 1))
        Lb = M.StartIndex - 1;

    float WL = 0.0f;
    if (Lb >= 0)
    {
        float c0, w0;
        GetNoGapAWCoef(Lb, c0, w0);
        // The wanted gap gives way to the no-gap coefficient when that is larger: c0 0.9 against a
        // gap of 0.6 gives 0.9, against 1.4 it gives 1.4.
        const float v = std::max(c0, g);
        WL = v * DigitWidth(Lb);
        if (CanChangeAWCoef(Lb, nicaAWCoef_SetToValue, v, Item))
            SimpleBuffer_AddOrReplaceItem(Items, Item);
    }
    int P = -1;
    float WR = 0.0f;
    bool bFixed = false;
    if (Rb >= 0)
    {
        P = Rb - 1;
        // Nothing stands between the barlines, so there is no symbol to carry a gap or to be
        // scaled.
        if (P < (Lb >= 0 ? Lb + 1 : M.StartIndex))
            return false;
        float c0, w0;
        GetNoGapAWCoef(P, c0, w0);
        const float v = std::max(c0, g);
        WR = v * DigitWidth(P);
        if (Basic_GetDV(P) < 1.0f && Options.NeedControlBarlineLeftGap())
        {
            // bFixed records whether the change was accepted. It decides both where Z ends and
            // whether WR is taken from the room, so P is either fixed or scaled, not both.
            bFixed = CanChangeAWCoef(P, nicaAWCoef_SetToValue, v, Item);
            if (bFixed)
                SimpleBuffer_AddOrReplaceItem(Items, Item);
        }
    }

    // The notes between the fixed gaps, scaled into the room left.
    const int From = Lb >= 0 ? Lb + 1 : M.StartIndex;
    TQXRange Z;
    float Room = NewWidth;
    if (Rb >= 0)
    {
        Z = TQXRange::Create2(From, bFixed ? P - 1 : P);
        // With NewWidth 200, WL 14 and a fixed WR of 16 the room is 170. If the notes now take
        // 136, they are zoomed by 1.25 and keep their proportions to one another.
        Room = NewWidth - WL - (bFixed ? WR : 0.0f);
    }
    else
    {
        Z = TQXRange::Create2(From, M.GetEndIndex());
        if (Z.IsInvalidOrEmpty() || Z.Length < 2)
            return false;
        // Without a closing barline the last symbol has no follower to be spaced from, so it
        // leaves the range unless it has a right line, which _GetAWSum_Range can measure.
        if (!Basic_IsWithRightline(Z.GetEndIndex()))
            --Z.Length;
        Room = NewWidth - WL;
    }
    if (Z.IsInvalidOrEmpty())
        return false;
    const float Sum = _GetAWSum_Range(Z);
    if (!SimpleBuffer_IsWidthDivisor(Sum))
        return false;
    TZvk4ABCTextReplaceItems Zoomed;
    // Z excludes the symbols given fixed gaps, so merging cannot overwrite those items.
    if (CanChangeAWCoef_Range(Z, nicaAWCoef_Zoom, Room / Sum, Zoomed))
        SimpleBuffer_AddOrReplaceItems(Items, Zoomed);
    TextReplaceItems = Items;
    return !TextReplaceItems.isEmpty();
}
