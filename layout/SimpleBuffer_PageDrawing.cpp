// Page drawing: the one walk over the layers of a page onto a drawing device (screen,
// printer, bitmap or PDF page), the colour pieces of a line in highlighted mode, the clip test
// against the visible part of the view, and the screen entry that draws every visible page of
// the panel.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXFineTimer.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4GraphicsDrawDevice.h"
#include "foundation/TrecApplicationOptions_Play.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "layout/ZvkVoltaSpans.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/TrecZvk5CustomPlayOrderItem.h"

namespace
{
// Compared as a whole value, so a white with less than full alpha does not match and is still
// painted as a background.
constexpr TGPColor cOpaqueWhite = 0xFFFFFFFFu;

// Puts the graphics' world transform back as it was when this went out of scope.
class TTransformKeeper
{
public:
    // The matrix is read at construction, so the keeper has to exist before the first transform
    // change of its scope. The graphics is only borrowed and must outlive the keeper.
    explicit TTransformKeeper(IGPGraphics* g) : Fg(g), FMatrix(g->GetTransform()) {}
    ~TTransformKeeper() { Fg->SetTransform(*FMatrix); }
    TTransformKeeper(const TTransformKeeper&) = delete;
    TTransformKeeper& operator=(const TTransformKeeper&) = delete;

private:
    IGPGraphics* Fg;
    PGPMatrix FMatrix;
};
} // namespace

// ---- the clip test ----

namespace
{
// True when the symbol lies wholly outside the clip rectangle of the view. Without a panel
// nothing is clipped.
bool SymbolIsClipped(TZvk4ScorePanelGeometry* APanel, TZvk4Symbol* ASymbol, int APageIndex, const TGPRectF& AClip)
{
    if (!APanel)
        return false;
    // The bounds are read as they stand. Callers therefore run Update on the symbol first, or the
    // test would use an outdated position or size.
    return APanel->RectIsInvisible2(APageIndex, ASymbol->BoundsWithPos(), AClip);
}
} // namespace

// ---- lines a volta passes over ----

namespace
{
// A plain span over a line that a bracket of the voice passes over, at the bracket's height.
void DrawVoltaSpan(TZvk4SimpleBuffer& M, IZvk4DrawDevice& D, int ALineIndex, bool bUseClip,
                   const TGPRectF& ClipRect_View)
{
    TZvkVoltaRule Rule;
    if (!VoltaRuleOverLine(M, ALineIndex, Rule))
        return;
    // The bracket's first part decides for the span as well: its draw order, hidden state and
    // colour are the ones used below.
    TZvk4SymbolFangZi* Left = Rule.FirstPart;
    const bool bEditMarks = D.Traits().bEditMarks;
    // Spans are drawn with the normal layer only. A hidden bracket still shows its span on devices
    // with edit marks.
    if (!Left->DrawOrderIsNormal() || (!bEditMarks && Left->Hided()))
        return;

    const TQXRange Line = M.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // Rule.y is an offset from the Y of the line's first basic symbol, not a page position.
    const float y = M.Basic_GetSymbol(Line.StartIndex)->Pos().Y + Rule.y;
    const float t = Rule.Thickness;
    TZvk4ScorePanelGeometry* Panel = nullptr;
    int PageIndex = -1;
    // False means that clipping is on but the line belongs to no page, so there is nothing to
    // draw.
    if (!M.Draw_GetClipPanel(Line, bUseClip, Panel, PageIndex))
        return;
    // The tested strip reaches one full thickness to each side of y, so the stroke lies well
    // inside it. With y = 100 and t = 2 it covers 98 to 102, while a centred stroke covers 99 to
    // 101.
    if (Panel && Panel->RectIsInvisible2(PageIndex, TGPRectF(Rule.x0, y - t, Rule.x1 - Rule.x0, 2.0f * t), ClipRect_View))
        return;
    const PGPGraphicsPath Path = IGPGraphicsPath::Create(FillModeAlternate);
    Path->AddLine(TGPPointF(Rule.x0, y), TGPPointF(Rule.x1, y));
    // The layer is opened here again because the range version of Draw_Attach_ToDevice can return
    // before opening it.
    D.BeginLayer(dlAttach);
    D.StrokePath(Path, bEditMarks ? Left->GetDrawColors().Fore : Left->Color(), TrecZvk4DrawPen::Solid(t));
}
} // namespace

// ---- the screen ----

void TZvk4SimpleBuffer::Draw_AllSymbols_ToDisplay_3()
{
    // Paired with Pause_Exit at the end. The body sits inside the test of g instead of returning
    // early, so the exit call is also reached without a graphics.
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-Draw_AllSymbols_ToDisplay_3"));
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (g)
    {
        const TrecZvk4References& Refs = References_Current();
        // Without a panel the rectangle stays empty. That does no harm, because clipping is then
        // switched off in the next line.
        const TGPRectF ClipRect = ScorePanel ? ScorePanel->GetWorldRect_PaintBox() : TGPRectF();
        const bool bUseClip = !Refs.bForceNotUseClip && ScorePanel != nullptr;
        const int Count = GetPagesCount();
        // Both limits are needed: the page count may exceed the number of view rectangles, and
        // at() must not be called past the end.
        for (int i = 0; i < Count && i < PageRectArray_View.size(); ++i)
        {
            // A page out of sight is dropped as a whole, before any transform is set or any symbol
            // is updated.
            if (bUseClip && ScorePanel->PageIsInvisible(i))
                continue;
            const TGPRectF& PageRect = PageRectArray_View.at(i);
            // Made anew for each page, so every translation starts from the same matrix. Without
            // it the offsets would add up: with pages at Y 0, 300 and 620 the third would land at
            // 920.
            TTransformKeeper Keep(g);
            // From here on drawing is in page coordinates, while ClipRect stays in those of the
            // view. This is why the clip test is also given the page index.
            g->TranslateTransform(PageRect.X, PageRect.Y);
            TrecZvk4DrawOptions Options;
            Options.SetToDefault();
            Draw_AllSymbolsToPage_3(g, i, Options, bUseClip, ClipRect);
            // Comes after the page, so it lies over the score. It is not part of
            // Draw_PageToDevice, so a device drawn by that walk alone does not get it.
            Draw_AuxInfo_3(g, i);
            const TrecZvk5DisplayOption_CustomPlay& CustomPlay = Refs.DisplayOption_CustomPlay;
            if (CustomPlay.bEnable)
            {
                // The selected measure range counts within one song, so it has no meaning without
                // the song, which is taken from the caret.
                const int Song = GetSongOfCaret();
                if (CustomPlay.bEnableBarlineNumber)
                    _Draw_SongBarlineNumber_FromSongIndex(Song, CustomPlay.SelectedSystemMeasureRange_WithinSong, i,
                                                          CustomPlay.bSmallBarlineNumber, g);
                if (CustomPlay.bEnableRangeArea)
                {
                    TrecZvk5CustomPlayOrderItem Piece;
                    // A temporary play order item, built from the current selection on each paint
                    // just to hand the range and repeat count to the drawing routine.
                    Piece.Initialize(CustomPlay.SelectedSystemMeasureRange_WithinSong, CustomPlay.SelectedRepeatCount);
                    _DrawCustomPlayPieceData_MeasureRangeArea_FromSongIndex(Song, Piece, i, g);
                }
            }
            if (Refs.InfoForConvertBranchToMain.IsProcessing())
                ConvertBranchToMain_DrawInfo(i, g);
        }
    }
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-Draw_AllSymbols_ToDisplay_3"));
}

// ---- one page ----

void TZvk4SimpleBuffer::Draw_AllSymbolsToPage_3(IGPGraphics* g, int APageIndex, const TrecZvk4DrawOptions& Options,
                                                bool bUseClip, const TGPRectF& ClipRect_View)
{
    if (!g)
        return;
    // The graphics versions in this unit wrap g in a device for one call and pass on to the device
    // version, so the drawing rules exist once. A null g draws nothing.
    TZvk4GraphicsDrawDevice D(g);
    Draw_PageToDevice(D, APageIndex, Options, bUseClip, ClipRect_View);
}

// The order of the steps is the stacking order: what is drawn later covers what came before. Each
// group announces itself with BeginLayer before its first output, so a new step needs its own
// place and layer.
void TZvk4SimpleBuffer::Draw_PageToDevice(IZvk4DrawDevice& D, int APageIndex, const TrecZvk4DrawOptions& Options,
                                          bool bUseClip, const TGPRectF& ClipRect_View)
{
    if (!Page_CheckIndex(APageIndex))
        return;
    const TrecZvk4ApplicationOptions& App = ApplicationOptions_Current();
    const TrecZvk4ApplicationOptions_Page_Color& Colors = App.Page.Color;
    // Used here just for the bottom and top attachments. The lines receive bUseClip instead and
    // find their panel and page through Draw_GetClipPanel.
    TZvk4ScorePanelGeometry* Panel = bUseClip ? ScorePanel : nullptr;
    // Picks one of two places for the watermark: before the background, or after the top
    // attachments.
    const bool bWaterMarkFirst = D.Traits().bWaterMarkFirst;

    // watermark, under everything where the device wants it so
    if (bWaterMarkFirst)
    {
        D.BeginLayer(dlWaterMark);
        DrawWM_ToDevice(D);
    }

    // background
    if (Options.bFillBkGnd)
    {
        D.BeginLayer(dlBackGnd);
        const TGPRectF PaperRect = DocOptions_Current().Param_Paper.GetPaperRect();
        const TGPColor BackColor = Colors.GetColor_BackGnd();
        // The fill is left out only when the colour is opaque white and the options ask not to
        // fill white. Any other colour is painted whatever that option says.
        if (BackColor != cOpaqueWhite || !Options.bNotFillWhite)
        {
            // The gradient needs both highlighted mode and the colour option; otherwise the fill
            // is plain.
            D.FillRectangle(PaperRect, BackColor,
                            References_Current().bHighlightedMode && Colors.HighlightedMode_GetBackGndIsGradientFill());
            // A mark just past the paper's corner keeps the whole paper in the picture's bounds.
            D.StrokeRectangle(TGPRectF(PaperRect.GetRight(), PaperRect.GetBottom(), 0.1f, 0.1f), BackColor,
                              TrecZvk4DrawPen::Dashed(0.0f, 3.0f, 1.0f));
        }
        // Lies over the background colour, and is drawn even when the white fill was left out.
        if (!Options.ABkGndImage.isNull())
            D.DrawImage(Options.ABkGndImage, PaperRect);
    }

    // page images below the score
    D.BeginLayer(dlPageImagesBelow);
    // The last argument selects the images below the score. The call near the end passes false for
    // those above it.
    DrawAnyImage_ToDevice(D, APageIndex, true);

    // attachments of the bottom layer
    const TQXRange PageBasicRange = GetBasicIndexRangeFromPageIndex(APageIndex);
    // Shared by the bottom and top layers, which differ only in the layer name and the draw order
    // asked for. Attachments of normal order are left to Draw_Attach_ToDevice.
    auto DrawAttachLayer = [&](bool bTop) {
        D.BeginLayer(bTop ? dlAttachTop : dlAttachBottom);
        // The symbols come back already updated, so their bounds can go straight into the clip
        // test.
        for (TZvk4Symbol* S : Attach_GetPageLayerSymbols(PageBasicRange, bTop))
            if (!SymbolIsClipped(Panel, S, APageIndex, ClipRect_View))
                S->Replay(D);
    };
    DrawAttachLayer(false);

    // page symbols
    D.BeginLayer(dlPageSymbols);
    // PageBuffer holds the symbols of different pages together, so it is filtered by page index.
    // These symbols are not clip-tested.
    for (int i = 0; i < int(PageBuffer.size()); ++i)
        if (PageBuffer_GetPageIndex(i) == APageIndex)
            Draw_PageSymbol_ToDevice(D, i);

    // page number
    if (Options.bPageNumber)
    {
        D.BeginLayer(dlPageNumber);
        DrawPageNumber_ToDevice(D, APageIndex, false, false, QString(), 0, TGPSizeF());
    }

    // title block
    if (APageIndex == 0 && !IsEmpty_Title())
    {
        D.BeginLayer(dlTitleBlock);
        Draw_TitleBlock_ToDevice(D, Colors.GetColor_TitleBlock_Title(), Colors.GetColor_TitleBlock_Other());
    }

    // the lines
    if (PageRangeArray.isEmpty() || APageIndex >= PageRangeArray.size())
        return;
    // The range holds line indexes, not basic symbol indexes, and its end is inclusive.
    const TQXRange LineRange = PageRangeArray.at(APageIndex);
    if (LineRange.IsNonEmpty())
        for (int Line = LineRange.StartIndex; Line <= LineRange.GetEndIndex(); ++Line)
        {
            // Each line is finished before the next begins: its attachments cover its own notes,
            // but the notes of the following line come over them where the two overlap.
            Draw_Basic_ToDevice(D, Line, bUseClip, ClipRect_View);
            Draw_Attach_ToDevice(D, Line, bUseClip, ClipRect_View);
        }

    // signature mark on the last page
    if (APageIndex == GetPagesCount() - 1)
    {
        D.BeginLayer(dlSignMarker);
        DrawSignMarker_ToDevice(D);
    }

    // page images above the score
    D.BeginLayer(dlPageImagesAbove);
    DrawAnyImage_ToDevice(D, APageIndex, false);

    // attachments of the top layer
    DrawAttachLayer(true);

    // watermark, over everything
    if (!bWaterMarkFirst)
    {
        D.BeginLayer(dlWaterMark);
        DrawWM_ToDevice(D);
    }
}

// ---- basic symbols ----

void TZvk4SimpleBuffer::Draw_Basic_2(IGPGraphics* g, const TQXRange& ABasicIndexRange, bool bUseClip,
                                     const TGPRectF& ClipRect_View)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_Basic_ToDevice(D, ABasicIndexRange, bUseClip, ClipRect_View);
}

// Draws the symbols of the range and then its beams, all in one colour. A line that needs several
// beam colours must therefore be split first, which Draw_GetLinePieces does.
void TZvk4SimpleBuffer::Draw_Basic_ToDevice(IZvk4DrawDevice& D, const TQXRange& ABasicIndexRange, bool bUseClip,
                                            const TGPRectF& ClipRect_View)
{
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return;
    TZvk4ScorePanelGeometry* Panel = nullptr;
    int PageIndex = -1;
    // The page is found from the first symbol of the range, so with clipping on a range must not
    // run over a page break.
    if (!Draw_GetClipPanel(ABasicIndexRange, bUseClip, Panel, PageIndex))
        return;
    D.BeginLayer(dlBasic);
    // Stays 0, which is fully transparent, when the range yields no note to take a colour from.
    TGPColor UnderlineColor = 0;
    bool bColorTaken = false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TZvk4Symbol* S = Basic_GetSymbol(i);
        if (!S)
            continue;
        // Has to come before the clip test, which reads the symbol's bounds.
        S->Update(false);
        if (SymbolIsClipped(Panel, S, PageIndex, ClipRect_View))
            continue;
        S->Replay(D);
        // The first note replayed gives the colour for all beams of the range; later notes do not
        // change it.
        if (!bColorTaken && S->IsNote())
        {
            UnderlineColor = S->Color();
            bColorTaken = true;
        }
    }
    if (DocOptions_Current().bAutoBeam)
    {
        // The connections must be brought up to date before the rectangles are read from them in
        // the next call. Both follow the loop, in which the symbols themselves were updated.
        _UnderlineConnect_Update(ABasicIndexRange);
        Draw_Underlines_ToDevice(D, _UnderlineConnect_GetRectArray_Notes(ABasicIndexRange), UnderlineColor);
    }
}

// Cuts a line into ranges that are each drawn in one beam colour. With a line of 100 to 149 and
// parts at 110 to 119 and 130 to 139, the pieces are 100-109, 110-119, 120-129, 130-139 and
// 140-149. The parts must be stored in ascending order without overlap, or symbols would be
// repeated or lost.
QList<TQXRange> TZvk4SimpleBuffer::Draw_GetLinePieces(int ALineIndex) const
{
    QList<TQXRange> Pieces;
    if (ALineIndex < 0 || ALineIndex >= LineInfoArray.size())
        return Pieces;
    const TQXRange LineRange = LineInfoArray.at(ALineIndex).BasicIndexRange;
    if (LineRange.IsInvalidOrEmpty())
        return Pieces;
    // Outside highlighted mode the accompaniment parts play no role and the line stays in one
    // piece.
    if (!References_Current().bHighlightedMode)
    {
        Pieces.append(LineRange);
        return Pieces;
    }
    const int LineStart = LineRange.StartIndex;
    const int LineLast = LineRange.GetEndIndex();
    // Both ends are inclusive. An empty gap, such as 100 to 99 when a part begins right at the
    // line start, is dropped here, so the callers need no test.
    auto AddPiece = [&Pieces](int AStart, int AEnd) {
        if (AEnd >= AStart)
            Pieces.append(TQXRange::Create2(AStart, AEnd));
    };
    bool bAny = false;
    const int Count = int(AccompMarkerRangeArray.size());
    for (int i = 0; i < Count; ++i)
    {
        const TQXRange Part = AccompMarkerRangeArray.at(i);
        if (Part.IsInvalidOrEmpty() || !Part.IntersectsWith(LineRange))
            continue;
        bAny = true;
        // A part may begin on an earlier line or end on a later one; only its share of this line
        // counts.
        const TQXRange X = TQXRange::Intersect(Part, LineRange);
        int PieceStart = LineStart;
        if (i > 0)
        {
            const TQXRange Prev = AccompMarkerRangeArray.at(i - 1);
            // The gap before this part starts after the previous part, if that one reaches into
            // the line. If it ended earlier, say at 90 for a line from 100, the gap starts at the
            // line start.
            if (Prev.IsValid() && Prev.GetEndIndex() >= LineStart)
                PieceStart = Prev.GetEndIndex() + 1;
        }
        AddPiece(PieceStart, X.StartIndex - 1);
        AddPiece(X.StartIndex, X.GetEndIndex());
        // When the next part also starts within the line, its own pass adds the gap between the
        // two. Adding the tail here as well would draw those symbols twice.
        if (i + 1 < Count && LineLast >= AccompMarkerRangeArray.at(i + 1).StartIndex)
            continue;
        AddPiece(X.GetEndIndex() + 1, LineLast);
        break;
    }
    // No part touches the line, so the loop added nothing and the whole line is one piece.
    if (!bAny)
        Pieces.append(LineRange);
    return Pieces;
}

void TZvk4SimpleBuffer::Draw_Basic_2(IGPGraphics* g, int ALineIndex, bool bUseClip, const TGPRectF& ClipRect_View)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_Basic_ToDevice(D, ALineIndex, bUseClip, ClipRect_View);
}

// An index outside LineInfoArray gives no pieces, so it draws nothing.
void TZvk4SimpleBuffer::Draw_Basic_ToDevice(IZvk4DrawDevice& D, int ALineIndex, bool bUseClip,
                                            const TGPRectF& ClipRect_View)
{
    // Every accompaniment part gets its own beam colour.
    for (const TQXRange& Piece : Draw_GetLinePieces(ALineIndex))
        Draw_Basic_ToDevice(D, Piece, bUseClip, ClipRect_View);
}

// ---- attachments ----

void TZvk4SimpleBuffer::Draw_Attach_2(IGPGraphics* g, const TQXRange& ABasicIndexRange, bool bUseClip,
                                      const TGPRectF& ClipRect_View)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_Attach_ToDevice(D, ABasicIndexRange, bUseClip, ClipRect_View);
}

void TZvk4SimpleBuffer::Draw_Attach_ToDevice(IZvk4DrawDevice& D, const TQXRange& ABasicIndexRange, bool bUseClip,
                                             const TGPRectF& ClipRect_View)
{
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return;
    TZvk4ScorePanelGeometry* Panel = nullptr;
    int PageIndex = -1;
    if (!Draw_GetClipPanel(ABasicIndexRange, bUseClip, Panel, PageIndex))
        return;
    D.BeginLayer(dlAttach);
    // lyric extenders first, each run in the colour of its first lyric
    QList<TGPColor> LyricUnderlineColors;
    // Fills LyricUnderlineColors alongside the rectangles; the two lists belong together by index.
    const QList<TGPRectF> LyricUnderlines =
        _UnderlineConnect_GetRectArray_Lyrics(ABasicIndexRange, LyricUnderlineColors);
    Draw_Underlines_ToDevice(D, LyricUnderlines, LyricUnderlineColors);
    const TrecApplicationOptions_Play& Play = ApplicationOptions_Current().Play;
    // Showing hidden symbols overrides both play options below, so symbols treated as auxiliary
    // information then appear again.
    const bool bShowHided = References_Current().AuxInfo.bShowHidedSymbol;
    auto DrawOne = [&](int AAttachIndex) {
        TZvk4Symbol* S = Attach_GetSymbol(AAttachIndex);
        if (!S)
            return;
        if (S->IsComplexPlaySymbol() && Play.bComplexPlaySymbolAsAuxInfo && !bShowHided)
            return;
        if (S->IsTempoChangeSymbol() && Play.bTempoChangeSymbolAsAuxInfo && !bShowHided)
            return;
        // Attachments of the top and bottom layers are drawn by Draw_PageToDevice. Without this
        // test they would appear twice, and the bottom ones also over the notes.
        if (!S->DrawOrderIsNormal())
            return;
        S->Update(false);
        if (SymbolIsClipped(Panel, S, PageIndex, ClipRect_View))
            return;
        S->Replay(D);
    };
    // The two branches handle the attachments of the same range but may differ in order, which
    // decides what lies on top where attachments overlap.
    if (D.Traits().bAttachmentsInBufferOrder)
    {
        for (const int i : Attach_GetIndexArrayFromBasicRange(ABasicIndexRange))
            DrawOne(i);
        return;
    }
    // Goes from host to host, so the attachments of one basic symbol are drawn together. An empty
    // slot in the buffer is passed over.
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (TZvk4Symbol* B = Basic_GetSymbol(i))
            for (const std::int32_t AttachIndex : B->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
                DrawOne(AttachIndex);
}

void TZvk4SimpleBuffer::Draw_Attach_2(IGPGraphics* g, int ALineIndex, bool bUseClip, const TGPRectF& ClipRect_View)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_Attach_ToDevice(D, ALineIndex, bUseClip, ClipRect_View);
}

void TZvk4SimpleBuffer::Draw_Attach_ToDevice(IZvk4DrawDevice& D, int ALineIndex, bool bUseClip,
                                             const TGPRectF& ClipRect_View)
{
    // The check protects both at() below and the span drawing, which uses the same index.
    if (ALineIndex < 0 || ALineIndex >= LineInfoArray.size())
        return;
    Draw_Attach_ToDevice(D, LineInfoArray.at(ALineIndex).BasicIndexRange, bUseClip, ClipRect_View);
    // Adds the bracket's span over lines it merely passes over. It comes after the line's own
    // attachments and therefore lies on top of them.
    DrawVoltaSpan(*this, D, ALineIndex, bUseClip, ClipRect_View);
}

// ---- underlines, page symbols, title block ----

void TZvk4SimpleBuffer::Draw_Underlines_2(IGPGraphics* g, const QList<TGPRectF>& AUnderlineRectArray, TGPColor AColor)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_Underlines_ToDevice(D, AUnderlineRectArray, AColor);
}

void TZvk4SimpleBuffer::Draw_Underlines_2(IGPGraphics* g, const QList<TGPRectF>& AUnderlineRectArray,
                                          const QList<TGPColor>& AColorArray)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_Underlines_ToDevice(D, AUnderlineRectArray, AColorArray);
}

void TZvk4SimpleBuffer::Draw_Underlines_ToDevice(IZvk4DrawDevice& D, const QList<TGPRectF>& AUnderlineRectArray,
                                                 TGPColor AColor)
{
    // True means that the device has filled the bars itself, and nothing may be drawn after it.
    // Otherwise the bars are filled as paths below.
    if (D.FillBarsSnapped(AUnderlineRectArray, {AColor}))
        return;
    // Script beams need a device that wants them, a script digit font and a loaded music font. If
    // one is missing, the beams are plain rectangles.
    const bool bScript =
        D.Traits().bScriptBeams && DocOptions_Current().Param_MainDigit.IsScript() && gZvk4MusicFont;
    for (const TGPRectF& R : AUnderlineRectArray)
    {
        // The script line gets 1.3 times the height with the top edge kept, so a bar of height 2
        // becomes 2.6 and grows downwards.
        if (bScript)
            D.FillPath(gZvk4MusicFont->CreateScriptLine_Horz(DocOptions_GetDestGraphics(),
                                                             TGPRectF(R.X, R.Y, R.Width, R.Height * 1.3f)),
                       AColor, true);
        else
            D.FillPath(TQXGDIPlusPath::CreateRect(R), AColor, false);
    }
}

void TZvk4SimpleBuffer::Draw_Underlines_ToDevice(IZvk4DrawDevice& D, const QList<TGPRectF>& AUnderlineRectArray,
                                                 const QList<TGPColor>& AColorArray)
{
    if (AColorArray.isEmpty())
        return;
    // Trimmed to the number of colours, so that every bar has one: of 5 bars with 3 colours, the
    // first 3 are drawn. The loop below keeps to the same limit.
    if (D.FillBarsSnapped(AUnderlineRectArray.mid(0, AColorArray.size()), AColorArray))
        return;
    for (int i = 0; i < AUnderlineRectArray.size() && i < AColorArray.size(); ++i)
        D.FillPath(TQXGDIPlusPath::CreateRect(AUnderlineRectArray.at(i)), AColorArray.at(i), false);
}

void TZvk4SimpleBuffer::Draw_PageSymbol_2(IGPGraphics* g, int APageSymbolIndex)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_PageSymbol_ToDevice(D, APageSymbolIndex);
}

void TZvk4SimpleBuffer::Draw_PageSymbol_ToDevice(IZvk4DrawDevice& D, int APageSymbolIndex)
{
    TZvk4Symbol* S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S)
        return;
    // Brings the symbol up to date before it is replayed, as the line symbols are. There is no
    // clip test here.
    S->Update(false);
    S->Replay(D);
}

void TZvk4SimpleBuffer::Draw_TitleBlock_2(IGPGraphics* g, TGPColor AColor_Title, TGPColor AColor_Other)
{
    if (!g)
        return;
    TZvk4GraphicsDrawDevice D(g);
    Draw_TitleBlock_ToDevice(D, AColor_Title, AColor_Other);
}

void TZvk4SimpleBuffer::Draw_TitleBlock_ToDevice(IZvk4DrawDevice& D, TGPColor AColor_Title, TGPColor AColor_Other)
{
    // The position in the outer list selects the colour: the paths at index 1 take AColor_Title,
    // those at other positions AColor_Other.
    for (int i = 0; i < TitleBlockPathes.size(); ++i)
        for (const PGPGraphicsPath& Path : TitleBlockPathes.at(i))
            D.FillPath(Path, i == 1 ? AColor_Title : AColor_Other, true);
}

// Collects the page's attachments of one outer layer, in the order of the index list. AttachBuffer
// keeps ownership, so the pointers are for immediate use and must not be held across a change of
// the buffer.
QList<TZvk4Symbol*> TZvk4SimpleBuffer::Attach_GetPageLayerSymbols(const TQXRange& APageBasicRange, bool bTop)
{
    QList<TZvk4Symbol*> Result;
    if (APageBasicRange.IsInvalidOrEmpty())
        return Result;
    for (const int i : Attach_GetIndexArrayFromBasicRange(APageBasicRange))
    {
        TZvk4Symbol* S = AttachBuffer[std::size_t(i)].get();
        if (!S)
            continue;
        if (bTop ? !S->DrawOrderIsTop() : !S->DrawOrderIsBottom())
            continue;
        // Done here so that the caller can test the bounds and replay without a further update.
        S->Update(false);
        Result.append(S);
    }
    return Result;
}

// Has three outcomes: true with a null panel means draw without clipping, true with a panel means
// test against APageIndex, and false means that the range is on no page and is to be skipped.
bool TZvk4SimpleBuffer::Draw_GetClipPanel(const TQXRange& ABasicIndexRange, bool bUseClip,
                                          TZvk4ScorePanelGeometry*& APanel, int& APageIndex) const
{
    APanel = bUseClip ? ScorePanel : nullptr;
    APageIndex = -1;
    // With clipping off, or without a panel, the page is not looked up at all. APageIndex stays -1
    // and must not be used then.
    if (!APanel)
        return true;
    APageIndex = GetPageIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    return APageIndex >= 0;
}
