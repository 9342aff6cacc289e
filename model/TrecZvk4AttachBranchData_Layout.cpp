// The parsed voice of a temporary voice: its one-line layout, arcs, hiding and paths.
#include "model/TrecZvk4AttachBranchData.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4VoiceLayout.h"
#include "model/TZvk4VoiceSymbols.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include <algorithm>

namespace {

// Every path of the items cloned and moved by the offset.
void AppendMoved(TZvk4SymbolPathItems& AResult, const TZvk4SymbolPathItems& AItems, const TGPPointF& AOffset)
{
    // The paths are local to their symbol, so one translation places them all in line coordinates.
    IGPMatrix m;
    m.Translate(AOffset.X, AOffset.Y);
    for (const TrecZvk4SymbolPathItem& Item : AItems)
    {
        // Items without a path are dropped, so the result can grow by fewer entries than AItems
        // holds.
        if (!Item.APath)
            continue;
        TrecZvk4SymbolPathItem Moved = Item;
        // Transform changes a path in place. Working on a clone leaves the symbol's own path where
        // it is, so a repeated call does not shift it twice.
        Moved.APath = Item.APath->Clone();
        Moved.APath->Transform(m);
        AResult.push_back(std::move(Moved));
    }
}

// Joins the rectangles into one path and appends it as a single fill item; an empty list adds
// nothing. With alternate filling, an area covered by two of the rectangles comes out unfilled.
void AppendFillOfRects(TZvk4SymbolPathItems& AResult, const QList<TGPRectF>& ARects)
{
    if (ARects.isEmpty())
        return;
    const PGPGraphicsPath Path = IGPGraphicsPath::Create(FillModeAlternate);
    for (const TGPRectF& r : ARects)
        Path->AddRectangle(r);
    TrecZvk4SymbolPathItem Item;
    Item.InitializeToFill(Path);
    AResult.push_back(Item);
}

} // namespace

// --- layout ----------------------------------------------------------------------------------------

void TrecZvk4AttachBranchData::LocateAllSymbols()
{
    GetAllSymbolBoundsInfo();
    // The two ways exclude each other: either the coefficients are computed from the symbols, or
    // they are taken from the align info.
    if (!bAutoAlign || AutoAlignInfo.IsEmpty())
        AutoSetAWCoef();
    else
        AutoSetAWCoefFromAutoAlignInfo();
    Lyric_CheckAllOcupy();
    LineInfoArray_GetIndexRange();
    Basic_UpdateSymbols(false);
    // Starting from the origin makes all later positions relative to the first symbol. CreateArcs
    // derives arc lengths from these positions, so it has to follow.
    UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
    CreateArcs();
    // This step and the next two form a chain: the bottom of the symbols gives the first lyric
    // line, and that offset then moves the lyrics.
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    // Measured again because arcs have been added and lyrics moved since the first pass, and the
    // line bounds below are united from these results.
    GetAllSymbolBoundsInfo();
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    UpdateAllAttachSymbolsPos();
    EditPos_Update();
}

void TrecZvk4AttachBranchData::GetAllSymbolBoundsInfo()
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach).GetAllSymbolBoundsInfo();
}

void TrecZvk4AttachBranchData::AutoSetAWCoef()
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach).AutoSetAWCoef();
}

void TrecZvk4AttachBranchData::AutoSetAWCoefFromAutoAlignInfo()
{
    if (!bAutoAlign || AutoAlignInfo.IsEmpty())
        return;
    int Start = 0;
    int Count = 0;
    AutoAlignInfo.GetSymbolIndexRange(Start, Count);
    for (int k = 0; k < Count; ++k)
    {
        TZvk4Symbol* s = Basic_GetSymbol(AutoAlignInfo.GetSymbolIndexFromItemIndex(k));
        const TrecZvk4SymbolControlOptions_AWCoef Item = AutoAlignInfo.GetItem(k);
        // A default item leaves the symbol with the coefficient it already has, since
        // LocateAllSymbols does not run AutoSetAWCoef on this way.
        if (!s || Item.IsDefault())
            continue;
        s->SetAWCoef(Item.AWCoef);
        // Right line spacing applies to notes that have right lines. An array of zeros counts as
        // not given and keeps the note's present spacing.
        if (auto* n = dynamic_cast<TZvk4SymbolNote*>(s); n && n->WithRightline()
                                                        && !Item.RightLineSpacingCoefIsAllZero())
            n->SetRightLineSpacingCoefArray(Item.RightLineSpacingCoefArray);
    }
}

float TrecZvk4AttachBranchData::_AutoGetAWCoef(const TrecZvk4HorzSpacingInfoForGetAW& APHorzSpacingInfoForGetAW) const
{
    return TZvk4VoiceLayout::AutoGetAWCoef(APHorzSpacingInfoForGetAW);
}

void TrecZvk4AttachBranchData::Lyric_CheckAllOcupy()
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach).Lyric_CheckAllOcupy();
}

void TrecZvk4AttachBranchData::LineInfoArray_GetIndexRange()
{
    // Clears the whole record, so it must run before the steps that store offsets, bounds and
    // baseline in it.
    LineInfo.SetToDefault();
    LineInfo.BasicIndexRange = TQXRange(0, Basic_GetCount());
    LineInfo.MeasureIndexRange = TQXRange(0, GetMeasureCount());
}

void TrecZvk4AttachBranchData::Basic_UpdateSymbols(bool bForce)
{
    for (const auto& p : Buf_Basic)
        if (p)
            p->Update(bForce);
}

void TrecZvk4AttachBranchData::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& AFirstSymbolRefPt)
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach).UpdateAllBasicSymbolsHorzPosFromAW(AFirstSymbolRefPt);
}

void TrecZvk4AttachBranchData::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach)
        .GetBasicTopAndBottom(LineInfo.BasicIndexRange, LineInfo.VertOffset_BasicSymbol_Top,
                              LineInfo.VertOffset_BasicSymbol_Bottom);
}

void TrecZvk4AttachBranchData::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    LineInfo.VertOffset_FirstLyricLine = TZvk4VoiceLayout::FirstLyricLineOffset(LineInfo.VertOffset_BasicSymbol_Bottom);
}

void TrecZvk4AttachBranchData::AdjustLyricsVertPos()
{
    // The offset is added to the present position, not set. A lyric at Y 2 with a Delta of 10
    // moves to 12, and a second run on the same positions would take it to 22.
    const float Delta = LineInfo.VertOffset_FirstLyricLine;
    for (const auto& s : Buf_Basic)
    {
        TrecZvk4CalcInfo_AttachmentsInfoItem& Lyrics = s->CalcInfo.AttachmentsInfo.Lyrics;
        if (Lyrics.IsEmpty())
            continue;
        for (std::int32_t a : Lyrics.AttachIndexArray)
            if (TZvk4Symbol* Lyric = Attach_GetSymbol(a))
                Lyric->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += Delta;
        Lyrics.Bounds.MyOffsetY(Delta);
    }
}

void TrecZvk4AttachBranchData::LineInfoArray_GetBounds_SingleLine()
{
    TrecZvk4CalcInfo_BoundsInfo Bounds;
    bool bAny = false;
    // The box is taken by value, so moving it into line coordinates leaves the symbol's own bounds
    // unchanged. The first box is copied instead of united, which keeps the default box from
    // stretching the result; with no symbols, the default box remains.
    auto Unite = [&](TrecZvk4CalcInfo_BoundsInfo b, const TGPPointF& AOffset) {
        b.MyOffset(AOffset);
        if (!bAny)
            Bounds = b;
        else
            Bounds.MyUnion(b, false, false);
        bAny = true;
    };
    for (const auto& s : Buf_Basic)
        Unite(s->CalcInfo.Bounds_Total, s->Pos());
    // The total bounds leave out how far lyrics reach sideways; the branch is drawn with them,
    // so its box takes them in.
    for (const auto& s : Buf_Basic)
        for (std::int32_t a : s->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray)
            if (TZvk4Symbol* Lyric = Attach_GetSymbol(a))
            {
                TrecZvk4CalcInfo_BoundsInfo b;
                b.Black = Lyric->BlackBox();
                b.Layout = Lyric->Bounds();
                // A lyric's offset is relative to the symbol that owns it, so both are added: an
                // owner at X 20 and an offset of -3 put the lyric at 17.
                const TGPPointF& Off = Lyric->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
                Unite(b, TGPPointF(s->Pos().X + Off.X, s->Pos().Y + Off.Y));
            }
    LineInfo.Bounds = Bounds;
}

void TrecZvk4AttachBranchData::LineInfoArray_GetBaselineY()
{
    LineInfo.BaselineY = 0.0f;
}

void TrecZvk4AttachBranchData::UpdateAllAttachSymbolsPos()
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach).UpdateAllAttachSymbolsPos();
}

// --- arcs ----------------------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::_CalcArcBasicInfo(TrecZvk4ArcInfoItem& APArcInfoItem, bool& bWrap,
                                                 TZvk4SymbolArcShape& ArcShape, TGPPointF& ArcOffset_Start,
                                                 TGPPointF& ArcOffset_End, float& ArcLength_Full)
{
    // The branch is one line: its arcs never wrap.
    bWrap = false;
    const int iS = APArcInfoItem.BasicIndexRange.StartIndex;
    const int iE = APArcInfoItem.BasicIndexRange.GetEndIndex();
    TZvk4Symbol* S = Basic_GetSymbol(iS);
    TZvk4Symbol* E = Basic_GetSymbol(iE);
    // On failure the shape, offsets and length stay as the caller set them, and CreateArcs skips
    // the arc.
    if (!S || !E || APArcInfoItem.BasicIndexRange.IsInvalidOrEmpty())
        return false;
    const TrecZvk4DocOptionsParam_Arc& P = DocOptions_Current().Param_Arc;

    // Where another arc meets this one on the same note, both step back.
    const float xS = CoefToWorld_X(S->CalcInfo.Arc.Contains(aptEnd) ? 0.1f : -0.1f);
    // Normally the ends reach slightly outside their notes, to the left at the start and to the
    // right at the end. Meeting another arc flips the sign, which leaves a gap between the two.
    const float xE = CoefToWorld_X(E->CalcInfo.Arc.Contains(aptStart) ? -0.1f : 0.1f);
    // With notes 10 apart and offsets of -1 and 1 the length is 12; if both ends step back it is
    // 8. The lower limit keeps the length positive for very close notes.
    ArcLength_Full = std::max(E->Pos().X - S->Pos().X - xS + xE, 0.1f);

    const QList<int> Inner = ArcInfoArray_WithinBasicIndexRange(APArcInfoItem.BasicIndexRange);
    const bool bOverMeasure = GetMeasureIndexFromBasicIndex(iS) != GetMeasureIndexFromBasicIndex(iE);
    // The shape has to be chosen first, because height and thickness are computed from it.
    ArcShape = P.GetArcShape(false, bOverMeasure, !Inner.isEmpty(), APArcInfoItem.IsTuplet(), ArcLength_Full);
    float Height = 0.0f;
    float Thickness = 0.0f;
    TZvk4SymbolArc::GetArcHeightAndThickness(ArcShape, ArcLength_Full, S->NoteStyleIndex(), Height, Thickness);

    const float U = DigitHeightToMM(P.GapCoefY_Arc_Underlay);
    const float G = CoefToWorld_Y(0.25f);
    // Y grows downwards, so subtracting the gap raises the end above the note, or above its
    // articulations if it has some.
    auto EndTop = [&](TZvk4Symbol* N) {
        return N->CalcInfo.AttachmentsInfo.Articulations.IsEmpty() ? TZvk4VoiceSymbols::MainTop(N) - U
                                                                    : N->CalcInfo.GetArticulationsTop() - U;
    };
    float yS = EndTop(S);
    float yE = EndTop(E);

    // The arc clears the symbols it passes over.
    if (iE - iS > 1)
    {
        float T = 0.0f;
        // Both end notes are left out, as EndTop has dealt with them. Starting T at zero means
        // tops below the reference line have no effect.
        for (int i = iS + 1; i < iE; ++i)
            T = std::min(T, Buf_Basic[std::size_t(i)]->CalcInfo.GetArticulationsTop());
        // The crown lies Height above the ends, so the ends may sit lower by that much. With T -8,
        // G 1 and Height 3 the limit is -6: the crown reaches -9, one above the symbols. Changing
        // yS alone is enough, since both ends are levelled below.
        yS = std::min(yS, T - G + Height);
    }
    // And the arcs inside it that have their symbols already.
    for (int k : Inner)
    {
        TZvk4Symbol* A = Attach_GetSymbol(ArcInfoArray[k].AttachIndex_Full);
        if (!A)
            continue;
        const float Y = A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y;
        // Y is the level of the inner arc's ends, and subtracting its height gives its top. With Y
        // -6, inner height 3, G 1, Height 4 and Thickness 1 the limit is -5.5. The next line also
        // keeps the outer ends from sitting lower than the inner ones, so the result here is -6 or
        // higher up.
        yS = std::min(yS, Y - A->Bounds().Height - G + Height + Thickness / 2.0f);
        yE = std::min(yE, Y);
    }

    // Nested arcs are stacked by their depth.
    yS -= CoefToWorld_Y(float(APArcInfoItem.Depth_Start) * P.GapCoefY_Arcs);
    yE -= CoefToWorld_Y(float(APArcInfoItem.Depth_End) * P.GapCoefY_Arcs);
    // Both ends take the higher level, so -5 and -7 become -7. CreateArcs relies on a level arc:
    // it passes on the start offset and the length, but not the end offset.
    yS = yE = std::min(yS, yE);
    if (APArcInfoItem.ABCInfo.ExtraVertOffsetCoef != 0.0f)
    {
        // The extra offset counts in digit heights and is applied after levelling. With a height
        // of 4, a coefficient of -0.5 raises the arc by 2.
        yS += S->DigitSize().Height * APArcInfoItem.ABCInfo.ExtraVertOffsetCoef;
        yE = yS;
    }
    // The two points have different origins: the first is relative to the start symbol, the second
    // to the end symbol.
    ArcOffset_Start = TGPPointF(xS, yS);
    ArcOffset_End = TGPPointF(xE, yE);
    return true;
}

void TrecZvk4AttachBranchData::CreateArcs()
{
    // Inner arcs end earlier and come first, so outer arcs can clear them.
    for (TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
    {
        // Reset before the calculation, so an arc that fails it keeps -1 and does not point to an
        // older attachment.
        Arc.AttachIndex_Full = Arc.AttachIndex_Left = Arc.AttachIndex_Right = -1;
        Arc.bWrap = false;
        Arc.LineIndex_Start = Arc.LineIndex_End = 0;
        bool bWrap = false;
        TZvk4SymbolArcShape Shape = DocOptions_Current().Param_Arc.DefaultShape;
        TGPPointF OffS, OffE;
        float Length = 0.0f;
        if (!_CalcArcBasicInfo(Arc, bWrap, Shape, OffS, OffE, Length))
            continue;
        TrecZvk4AttachBufferItem Item;
        Item.Initialize2_Full(Arc.BasicIndexRange.StartIndex, Arc.BasicIndexRange.GetEndIndex());
        Item.AttachOffset = OffS;
        Item.Symbol = TZvk4SymbolArc::Create_Full(Length, Arc.ABCInfo, Shape);
        Item.Symbol->UpdateColorAndStyleToDefault();
        Item.Symbol->Update(false);
        // Storing the index is what lets a later, enclosing arc find this symbol and clear it.
        Arc.AttachIndex_Full = Attach_AddItem(Item);
    }
}

// --- hiding and paths ------------------------------------------------------------------------------

void TrecZvk4AttachBranchData::Process_HideSymbol()
{
    // GetPathes leaves out attachments that report themselves hidden, so hiding has to come before
    // the paths are collected.
    TZvk4VoiceSymbols(Buf_Basic, Buf_Attach).HideAttachmentsByHideLevel();
}

TZvk4SymbolPathItems TrecZvk4AttachBranchData::GetPathes(TGPRectF& Bounds, bool bOnlyCalc)
{
    // The bounds come from the finished layout, so LocateAllSymbols must have run. They are set
    // even when no paths are wanted; PathesBlackBox is then left as it was.
    Bounds = LineInfo.Bounds.Layout;
    TZvk4SymbolPathItems Result;
    if (bOnlyCalc || Basic_IsEmpty())
        return Result;
    PathesBlackBox = TGPRectF();
    auto AddSymbol = [&](TZvk4Symbol* s) {
        AppendMoved(Result, s->GetSymbolPathes(), s->Pos());
        TGPRectF Black = s->BlackBox();
        Black.X += s->Pos().X;
        Black.Y += s->Pos().Y;
        CalcInfo_UnionRect(PathesBlackBox, Black);
    };
    // These rectangles are already in line coordinates, so unlike symbol paths they are added
    // without an offset.
    auto AddRects = [&](const QList<TGPRectF>& ARects) {
        AppendFillOfRects(Result, ARects);
        for (const TGPRectF& r : ARects)
            CalcInfo_UnionRect(PathesBlackBox, r);
    };
    for (const auto& s : Buf_Basic)
        AddSymbol(s.get());

    const TQXRange All(0, Basic_GetCount());
    const TZvk4VoiceLayout Layout(Buf_Basic, Buf_Attach);
    if (DocOptions_Current().bAutoBeam)
    {
        // The connections are refreshed before their rectangles are read. Without automatic
        // beaming, neither step is done and no note underlines are added.
        Layout.UnderlineConnect_Update(All);
        AddRects(_UnderlineConnect_GetRectArray(All));
    }
    for (const auto& a : Buf_Attach)
        if (a && !a->Hided())
            AddSymbol(a.get());
    // Lyric underlines do not depend on the automatic beam option.
    AddRects(_UnderlineConnect_GetRectArray_Lyrics(All));
    return Result;
}

void TrecZvk4AttachBranchData::_UnderlineConnect_Update(const TQXRange& ABasicIndexRange)
{
    TZvk4VoiceLayout(Buf_Basic, Buf_Attach).UnderlineConnect_Update(ABasicIndexRange);
}

QList<TQXRange> TrecZvk4AttachBranchData::_UnderlineConnect_GetInfoArray(const TQXRange& ABasicIndexRange) const
{
    return TZvk4VoiceLayout(Buf_Basic, Buf_Attach).UnderlineConnect_GetInfoArray(ABasicIndexRange);
}

QList<TGPRectF> TrecZvk4AttachBranchData::_UnderlineConnect_GetRectArray(const TQXRange& ABasicIndexRange) const
{
    // The second range is the whole line, even when the caller asks for a part of it.
    return TZvk4VoiceLayout(Buf_Basic, Buf_Attach)
        .UnderlineConnect_GetRectArray(ABasicIndexRange, TQXRange(0, Basic_GetCount()), false);
}

QList<TGPRectF> TrecZvk4AttachBranchData::_UnderlineConnect_GetRectArray_Lyrics(const TQXRange& ABasicIndexRange)
{
    // Receives the colours the layout call hands back; they are dropped here, and callers get the
    // rectangles alone.
    QList<TGPColor> Colors;
    return TZvk4VoiceLayout(Buf_Basic, Buf_Attach)
        .UnderlineConnect_GetRectArray_Lyrics(
            ABasicIndexRange, Lyric_GetAttachIndexRange(),
            [this](int ALyric) { return Lyric_GetVerseBufferIndexFromAttachIndex(ALyric); }, Colors, true);
}
