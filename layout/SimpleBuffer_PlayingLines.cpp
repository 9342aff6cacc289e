// The lines under the playing indicator drawn again over it, so the notes under the bar stay
// readable.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/TrecSymbolHideLevel.h"

// Redraws the lines under the playing bar on top of it, moved to the page's origin. Nothing
// happens without a playing line, which a negative start index marks. Empty lines are skipped, and
// hidden barlines are shown before the first line is drawn, so that this pass already includes
// them. The caller's transform is put back at the end.
void TZvk4SimpleBuffer::Draw_PlayingLines(IGPGraphics* g, const TGPPointF& APageOrigin)
{
    if (!g || FCalcInfoFromNote.PlayingLineIndex_Start < 0)
        return;
    const PGPMatrix Saved = g->GetTransform();
    g->TranslateTransform(APageOrigin.X, APageOrigin.Y);
    bool bBarlinesShown = false;
    for (int Line = FCalcInfoFromNote.PlayingLineIndex_Start; Line <= FCalcInfoFromNote.PlayingLineIndex_End; ++Line)
    {
        if (Line_IsEmpty(Line))
            continue;
        // It only touches the first playing line: once is enough.
        if (!bBarlinesShown)
            PlayingLine_ShowHiddenBarlinesForSolo();
        bBarlinesShown = true;
        Draw_Basic_2(g, Line, false, TGPRectF());
        Draw_Attach_2(g, Line, false, TGPRectF());
    }
    g->SetTransform(*Saved);
}

void TZvk4SimpleBuffer::PlayingLine_ShowHiddenBarlinesForSolo()
{
    // Only a PartIndexOfSolo above 0 goes on; 0 or less leaves the barlines hidden.
    if (ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo <= 0)
        return;
    const int Line = FCalcInfoFromNote.PlayingLineIndex_Start;
    if (Line_IsEmpty(Line))
        return;
    const TQXRange Range = Line_GetBasicIndexRange(Line);
    if (!Basic_CheckIndex(Range))
        return;
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
    {
        TZvk4Symbol* S = Basic_GetSymbol(i);
        // The hide level is changed on the symbol itself and is not put back here.
        if (S && S->IsBarline() && S->Hided())
            S->SetHideLevel(TrecSymbolHideLevel::CreateNone());
    }
}
