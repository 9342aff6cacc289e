/*
 * Runs the complete layout of a freshly built buffer as one fixed sequence: measure the symbols,
 * break them into lines, stretch the lines, create arcs and FangZi symbols, stack the lines on one
 * tall page and cut that into pages. The steps pass their results on through the buffer's own
 * arrays, so their order matters. Measuring symbols and placing attachments is handed to a
 * TZvk4VoiceLayout built over the two symbol buffers for the call. The wrapped arcs and FangZi
 * parts are sized last, because their length depends on final line edges.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "layout/TZvk4VoiceLayout.h"

#include "foundation/TQXFineTimer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolLyric.h"

#include <algorithm>

namespace {

void Mark(const char* AHint)
{
    TQXFineTimer::Pause(0, QString::fromUtf8(AHint));
}

} // namespace

// Lays out a freshly built model; every step starts from scratch.
void TZvk4SimpleBuffer::LocateAllSymbols()
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SimBuf.LocateAllSymbols**"));
    GetAllSymbolBoundsInfo();
    Mark("  LAS GetAllSymbolBoundsInfo");
    AutoSetAWCoef();
    Mark("  LAS AutoSetAWCoef");
    Lyric_CheckAllOcupy();
    Mark("  LAS Lyric_CheckAllOcupy");
    GetParagraphRangeArray();
    Mark("  LAS GetParagraphRangeArray");
    GetParagraphInfoArray();
    Mark("  LAS GetParagraphInfoArray");
    // Clears and refills the line items, so whatever a step stores in them has to be stored after
    // this call.
    GetLineRangeArray();
    Mark("  LAS GetLineRangeArray");
    LineInfoArray_GetBasicIndexRange();
    Mark("  LAS LineInfoArray_GetBasicIndexRange");
    // Again, now that the paragraphs can find their lines.
    GetParagraphInfoArray();
    Mark("  LAS GetParagraphInfoArray");
    AdjustAWCoefToFitLayoutWidth();
    Mark("  LAS AdjustAWCoefToFitLayoutWidth");
    Basic_UpdateSymbols(false);
    Mark("  LAS Basic_UpdateSymbols");
    UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
    Mark("  LAS UpdateAllBasicSymbolsHorzPosFromAW");
    CreateArcs();
    Mark("  LAS CreateArcs");
    GetFangZiInfoArray();
    Mark("  LAS GetFangZiInfoArray");
    CreateFangZis();
    Mark("  LAS CreateFangZis");
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    // Arcs and FangZi symbols have been created and lyrics moved since the first measurement, so
    // the bounds are taken again before the line bounds are gathered.
    GetAllSymbolBoundsInfo();
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    // Shifts each line by its BaselineY, so the baselines must be known before this point.
    SingleLineToSinglePage();
    Mark("  LAS SingleLineToSinglePage");
    GetPageRangeArray();
    Mark("  LAS GetPageRangeArray");
    PageInfoArray_GetIndexRange();
    Mark("  LAS PageInfoArray_GetIndexRange");
    // The page ranges above are found in tall-page coordinates; after this call those coordinates
    // are gone.
    SinglePageToMultiPage();
    Mark("  LAS SinglePageToMultiPage");
    ProcessAutoAlign_AttachBranches();
    Mark("  LAS ProcessAutoAlign_AttachBranches");
    // The basic symbols have had their last vertical move by now, and attachments take their place
    // from them.
    UpdateAllAttachSymbolsPos();
    Mark("  LAS UpdateAllAttachSymbolsPos");
    ProcessAutoAlign_WrappedAttachArcs();
    Mark("  LAS ProcessAutoAlign_WrappedAttachArcs");
    ProcessAutoAlign_WrappedAttachFangZis();
    Mark("  LAS ProcessAutoAlign_WrappedAttachFangZis");
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SimBuf.LocateAllSymbols"));
}

void TZvk4SimpleBuffer::GetAllSymbolBoundsInfo()
{
    TZvk4VoiceLayout(BasicBuffer, AttachBuffer).GetAllSymbolBoundsInfo();
}

void TZvk4SimpleBuffer::UpdateAllAttachSymbolsPos()
{
    TZvk4VoiceLayout(BasicBuffer, AttachBuffer).UpdateAllAttachSymbolsPos();
}

bool TZvk4SimpleBuffer::_Lyric_CheckOcupy(int ABasicIndexFrom_WithLyric, int& ABasicIndexNext_WithLyric,
                                          float& Delta_AW) const
{
    return TZvk4VoiceLayout(BasicBuffer, AttachBuffer)
        .Lyric_CheckOcupy(ABasicIndexFrom_WithLyric, ABasicIndexNext_WithLyric, Delta_AW);
}

bool TZvk4SimpleBuffer::Lyric_CheckAllOcupy()
{
    return TZvk4VoiceLayout(BasicBuffer, AttachBuffer).Lyric_CheckAllOcupy();
}

void TZvk4SimpleBuffer::ProcessAutoAlign_WrappedAttachFangZis()
{
    // As for arcs: a first-line part reaches the line's right edge, a last-line part (drawn
    // leftwards from its x) the line's left edge.
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachFangZi(i))
            continue;
        auto* FangZi = static_cast<TZvk4SymbolAttachFangZi*>(Attach_GetSymbol(i));
        if (!FangZi || !FangZi->AutoAlign() || FangZi->IsFull())
            continue;
        // The line is that of the basic symbol the part hangs on; a part whose symbol is in no
        // line keeps its length.
        const int Line = Basic_GetLineIndex(Attach_GetBasicIndex(i));
        if (Line < 0)
            continue;
        const float x = FangZi->Pos().X;
        // With a line from 50 to 500, a left part at x 420 gets length 80, and a right part at x
        // 130 gets 80 as well.
        const float Length = FangZi->IsLeft() ? Layout_GetLineRight(Line) - x : x - Layout_GetLineLeft(Line);
        FangZi->SetLength(std::max(Length, 0.0f));
        FangZi->Update(true);
    }
}

void TZvk4SimpleBuffer::ProcessAutoAlign_WrappedAttachArcs()
{
    // The piece that goes on to the next line reaches the line's right edge; the continuation
    // comes from the line's left edge. Both stay anchored at their own x (a right piece is drawn
    // leftwards from it).
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachArc(i))
            continue;
        auto* Arc = static_cast<TZvk4SymbolAttachArc*>(Attach_GetSymbol(i));
        if (!Arc || !Arc->AutoAlign() || Arc->IsFull())
            continue;
        const int Line = Basic_GetLineIndex(Attach_GetBasicIndex(i));
        if (Line < 0)
            continue;
        const float x = Arc->Pos().X;
        // The right edge used here is the end of the line's last measure, not the paper's layout
        // edge, so on an unstretched line the arc stops where the music does.
        const float Length = Arc->IsLeft() ? Layout_GetLineRight(Line) - x : x - Layout_GetLineLeft(Line);
        // An anchor already beyond the edge would give a negative length; it becomes zero.
        Arc->SetLength(std::max(Length, 0.0f));
        Arc->Update(true);
    }
}
