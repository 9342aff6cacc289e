#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXFineTimer.h"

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
    GetAllSymbolBoundsInfo();
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    SingleLineToSinglePage();
    Mark("  LAS SingleLineToSinglePage");
    GetPageRangeArray();
    Mark("  LAS GetPageRangeArray");
    PageInfoArray_GetIndexRange();
    Mark("  LAS PageInfoArray_GetIndexRange");
    SinglePageToMultiPage();
    Mark("  LAS SinglePageToMultiPage");
    ProcessAutoAlign_AttachBranches();
    Mark("  LAS ProcessAutoAlign_AttachBranches");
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
    // Lyrics widen a symbol's total bounds vertically only.
    for (const auto& S : BasicBuffer)
        if (S)
            S->CalcInfo.Update_Bounds_Total(false, S->IsReturn());
}

void TZvk4SimpleBuffer::UpdateAllAttachSymbolsPos()
{
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        TZvk4Symbol* A = Attach_GetSymbol(i);
        const TZvk4Symbol* B = Attach_GetBasicSymbol(i);
        if (!A || !B)
            continue;
        const TGPPointF& Off = A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
        A->SetPos(TGPPointF(B->Pos().X + Off.X, B->Pos().Y + Off.Y));
    }
}

// Steps of later work: lyric room, volta brackets, alignment of branch voices and of arcs and
// brackets that wrap to the next line.
void TZvk4SimpleBuffer::Lyric_CheckAllOcupy() {}
void TZvk4SimpleBuffer::GetFangZiInfoArray() {}
void TZvk4SimpleBuffer::CreateFangZis() {}
void TZvk4SimpleBuffer::ProcessAutoAlign_AttachBranches() {}
void TZvk4SimpleBuffer::ProcessAutoAlign_WrappedAttachArcs() {}
void TZvk4SimpleBuffer::ProcessAutoAlign_WrappedAttachFangZis() {}
