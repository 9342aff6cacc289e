// The redraw cycle of the main window: full redraw with recompile, fast redraw from the
// current model, caret moves, view state and the status bar.

#include "app/TFormZvk4Main.h"

#include "app/ZvkStatusTexts.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSymbolBound.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "io/ZvkDocumentFiles.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <algorithm>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>
#include <memory>

namespace
{
// How long the status bar tells of refused option values.
constexpr int cRefusedOptionsMessageMs = 10000;

// Hands the panel's view context to the model about to be drawn: the pages and areas of the
// view, the panel's geometry and its page images. Hit tests and caret queries between draws
// read what the last draw left; a new model is drawn before anything reads them.
void AttachModelToPanel(TZvk4SimpleBuffer* AModel, TQXScorePanel* APanel)
{
    // The geometry and the page images are handed over as pointers into the panel, which must
    // outlive their use, while the page rectangles and both areas are copies. The copies go stale
    // when the view moves, so this has to run again before each draw.
    if (!AModel || !APanel)
        return;
    AModel->ScorePanel = &APanel->Geometry();
    AModel->PageImages = &APanel->PageImages();
    const std::vector<TGPRectF>& rects = APanel->Geometry().CalcInfo.PageRectArray;
    AModel->PageRectArray_View = QList<TGPRectF>(rects.begin(), rects.end());
    AModel->ViewPortArea = APanel->Geometry().GetWorldRect_Panel();
    AModel->ScoreArea = APanel->Geometry().GetWorldRect_PaintBox();
}
} // namespace

// The editor owns the model and callers borrow it. A recompile can put a new model in its place,
// so a pointer must not be kept across a redraw that compiles, an applied replacement or a dialog;
// fetch it again. Null means that there is no editor or no model yet.
TZvk4SimpleBuffer* TFormZvk4Main::GetSimpleBuffer() const
{
    return FABCSynRichEdit ? FABCSynRichEdit->SimpleBuffer.get() : nullptr;
}

// --- redraw ----------------------------------------------------------------------------------------

void TFormZvk4Main::Redraw(bool bScrollToCaretVisible)
{
    // The flag covers the compile and the draw together and is cleared at the end, so a return
    // added between the two assignments would leave it set.
    TrecZvk4References& refs = References_Current();
    refs.HashCacheOptions.bRedrawInside = true;
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-Redraw**"));
    // The compiled state follows the visible page: true while the text page is current, false on
    // the score page.
    DoRedraw(FPageControl && FPageControl->currentWidget() == FTabSheetABCText, bScrollToCaretVisible);
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-Redraw"));
    refs.HashCacheOptions.bRedrawInside = false;
}

// The order matters here: the compile comes first, then the page background for the paper now in
// force, then the drawing. Unlike Redraw, this takes the compiled state from the caller, which
// lets the toggle command on the text page choose it.
void TFormZvk4Main::DoRedraw(bool bCompiled, bool bScrollToCaretVisible)
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-DoRedraw"));
    SetCompiled(bCompiled);
    const TGPRectF paper = DocOptions_Current().Param_Paper.GetPaperRect();
    // Sizes are compared with a tolerance, so rounding does not rebuild the background image: a
    // width going from 210.0 to 210.005 counts as unchanged, one going to 210.5 does not.
    if (std::fabs(paper.Width - FLastPaperWidth) >= 0.01f || std::fabs(paper.Height - FLastPaperHeight) >= 0.01f)
    {
        if (FScorePanel)
            FScorePanel->UpdatePageBkGndImage();
        FLastPaperWidth = paper.Width;
        FLastPaperHeight = paper.Height;
    }
    Redraw_Fast(bScrollToCaretVisible);
    UpdateStatusBar_TotalInfo();
    // Option values the compile refused (a paper too large) are told in the status bar.
    if (FABCSynRichEdit && FABCSynRichEdit->ABCBuffer)
    {
        const QString refused = DocFile_RefusedOptionsReport(*FABCSynRichEdit->ABCBuffer);
        if (!refused.isEmpty())
            statusBar()->showMessage(refused, cRefusedOptionsMessageMs);
    }
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-DoRedraw"));
}

// The error text is emptied before the compile and filled on failure, and the result is read from
// it. The compile counter goes up whether or not the compile succeeded.
bool TFormZvk4Main::SetCompiled(bool Value)
{
    if (!FABCSynRichEdit)
        return false;
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-SetCompiled"));
    {
        // Texts are measured on the window's own device, never on the panel's graphics.
        TZvk4DestGraphicsGuard dest(MeasureGraphics(), true);
        // The previous error is saved before it is cleared; comparing against it keeps the message
        // box from coming back at each compile of a text that is still too large.
        const QString previousError = FCompileError;
        FCompileError.clear();
        if (!FABCSynRichEdit->SetCompiled(Value))
            FCompileError = FABCSynRichEdit->CompileError();
        // A text grown too large is told once, whole; the status bar repeats it at every compile.
        if (FCompileError == ABC_TooManySymbolsMessage() && previousError != FCompileError)
            ShowMessage(FCompileError);
    }
    ++FCompileCount;
    UpdateStatusBar_TotalInfo();
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-SetCompiled"));
    return FCompileError.isEmpty();
}

IGPGraphics* TFormZvk4Main::MeasureGraphics()
{
    // The resolution of the panel's memory graphics (the screen's before there is a panel), so
    // the score is laid out as it is drawn.
    float dpiX = float(logicalDpiX() > 0 ? logicalDpiX() : 96);
    float dpiY = dpiX;
    if (const IGPGraphics* panel = FScorePanel ? FScorePanel->GetMemGraphics() : nullptr)
    {
        dpiX = panel->GetDpiX();
        dpiY = panel->GetDpiY();
    }
    // The graphics is kept between compiles and rebuilt when either resolution changes.
    if (!FMeasureGraphics || FMeasureGraphics->GetDpiX() != dpiX || FMeasureGraphics->GetDpiY() != dpiY)
    {
        // The graphics goes first because it was built on the image; replacing the image while it
        // lives would leave it with a dangling pointer. One pixel is enough, since this surface is
        // for measuring.
        FMeasureGraphics.reset();
        FMeasureImage = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
        FMeasureGraphics = std::make_unique<IGPGraphics>(FMeasureImage.get(), dpiX, dpiY);
    }
    return FMeasureGraphics.get();
}

bool TFormZvk4Main::GetCompiled() const
{
    return FABCSynRichEdit && FABCSynRichEdit->Compiled();
}

bool TFormZvk4Main::Operation_Redraw()
{
    Redraw(false);
    return true;
}

// Pages are told apart by their position in the tab control, score at 0 and text at 1, so
// reordering the tabs would break both tests.
bool TFormZvk4Main::PageControlIsScore() const
{
    return FPageControl && FPageControl->currentIndex() == 0;
}

bool TFormZvk4Main::PageControlIsABCText() const
{
    return FPageControl && FPageControl->currentIndex() == 1;
}

// The editor's mode, the focus and the caches are settled before the redraw, which compiles for
// the page now showing. The selection is carried to the text page after it, so its range comes
// from the model that the redraw left.
void TFormZvk4Main::PageControlWorkAreaChange()
{
    if (!FABCSynRichEdit)
        return;
    FABCSynRichEdit->bABCMode = PageControlIsABCText();
    if (PageControlIsScore())
    {
        if (FScorePanel)
            FScorePanel->setFocus();
        // Cached dictionaries and font usage are dropped on the way to the score page, before the
        // redraw below, so that it does not start from what was gathered earlier.
        ABC_CachedDics_ClearAll(true);
        FontUsage_SetAllToDefault();
    }
    else if (FABCTextView)
        FABCTextView->setFocus();
    Redraw(false);
    if (PageControlIsABCText())
        SelectScoreStateOnTextPage();
}

// The text of the score's selection (standard mode), highlight (extend and page modes) or
// either (layout mode) is selected on the text page.
void TFormZvk4Main::SelectScoreStateOnTextPage()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FABCSynRichEdit)
        return;
    TQXRange range = TQXRange::Invalid();
    switch (FEditMode)
    {
    case emStandard:
        range = model->Selection_GetABCTextRange();
        break;
    case emLayout:
        range = model->Highlight_IsEmpty() ? model->Selection_GetABCTextRange() : model->Highlight_GetABCTextRange();
        break;
    case emExtend:
    case emPage:
        range = model->Highlight_GetABCTextRange();
        break;
    }
    // A mode without a usable range leaves the text page's own selection alone.
    if (!range.IsValid() || range.StartIndex < 0)
        return;
    FABCSynRichEdit->SetSelection(range);
    if (FABCTextView)
    {
        QTextCursor c(FABCTextView->document());
        // The character count of a QTextDocument includes the closing paragraph separator, so the
        // last cursor position is one less. With an end of 12, a range starting at 10 with length
        // 5 is selected from 10 to 12; setPosition would refuse a position past the end.
        const int end = int(FABCTextView->document()->characterCount()) - 1;
        c.setPosition(std::clamp(range.StartIndex, 0, end));
        // KeepAnchor leaves the anchor at the start set above, which makes the move a selection.
        c.setPosition(std::clamp(range.StartIndex + range.Length, 0, end), QTextCursor::KeepAnchor);
        FABCTextView->setTextCursor(c);
        FABCTextView->ensureCursorVisible();
    }
}

// The zoom keeps the point under the mouse in place. When it also changes the number of page
// columns, the pages are laid out anew and that point may fall on another page, so the page
// position remembered beforehand is centred and the mouse pointer is moved to it.
bool TFormZvk4Main::Operation_ZoomAtCenter(bool bOut, bool bFine)
{
    if (!FScorePanel)
        return true;
    TZvk4ScorePanelGeometry& geometry = FScorePanel->Geometry();
    const QPoint mouse = FScorePanel->PaintBox()->mapFromGlobal(QCursor::pos());
    const TGPPointF view = geometry.DevicePosToViewPos(TGPPoint(mouse.x(), mouse.y()));
    // The page position and the column count must be read before the transform changes; afterwards
    // the old layout is gone.
    const TrecZvk4PagePos page = geometry.ViewPosToPagePos(view);
    const int columns = geometry.GetPageColumnCount_fromCalcInfo();

    // The transform change reports itself, which updates the scale in the status bar.
    geometry.SetTransformInfo_ZoomAtCenterPt2(view, bOut, bFine);
    FScorePanel->Redraw(0);

    // An invalid page position, with the mouse off the pages, skips the recentring and leaves the
    // pointer where it is.
    if (geometry.GetPageColumnCount_fromCalcInfo() != columns && page.IsValid() &&
        geometry.SetTransformInfo_Location_CenterPt(page))
    {
        FScorePanel->Redraw(0);
        const TGPPoint screen = geometry.PagePosToScreenPos(page);
        QCursor::setPos(screen.X, screen.Y);
    }
    return true;
}

bool TFormZvk4Main::Operation_ToggleCompiledOnTextPage()
{
    if (!PageControlIsABCText())
        return false;
    DoRedraw(!GetCompiled(), false);
    return true;
}

// Draws the current model without compiling. Selection and caret are checked first, then the page
// count is brought up to date, then the view is scrolled and drawn, and the caret is placed last.
// Without a panel or a model nothing happens.
void TFormZvk4Main::Redraw_Fast(bool bScrollToCaretVisible)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!FScorePanel || !model)
        return;
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-Redraw_Fast**"));
    model->Selection_Check(true);
    if (EditMode_IsStandard(FEditMode))
        model->CheckCaretAndHighlight(true);
    // The part-name labels follow the score.
    if (ChorusModeParams_Current().bEnable)
        model->ChorusMode_UpdateInfoItemsByScan_ByNote();
    const int pages = model->GetPagesCount();
    // The geometry must know the new page count before the scroll is calculated and the pages are
    // drawn; an unchanged count spares the recalculation.
    if (pages != FScorePanel->Geometry().GetPageCount())
    {
        FScorePanel->Geometry().SetPageCount(pages);
        FScorePanel->Geometry().GetCalcInfoAndUpdateHMI();
    }

    TrecZvk4CaretPos_PtAndSize caret;
    model->ConvertCaretInfo_IndexToPosAndSize(model->Selection_GetCaretPos(), caret);
    // Whether the caret shows is worked out after the selection checks above, since it depends on
    // the selection and the highlight being empty.
    const bool show = GetCaretShow();
    if (bScrollToCaretVisible && EditMode_IsStandardOrLayout(FEditMode))
    {
        TGPPointF location;
        if (FScorePanel->Geometry()._ScrollToCaretVisible_Calc(caret, location))
            FScorePanel->Geometry().SetViewLocation(location);
    }
    FScorePanel->Redraw(pages);
    FScorePanel->SetCaretPos_PtAndSize(caret);
    FScorePanel->SetShowCaret(show);
    UpdateButtonStatus_tbtnJustifyHorzAll();
    SetMenuItemCheckedFromReferences();
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-Redraw_Fast"));
}

// A lighter path than Redraw_Fast for a caret that merely moved: the score is drawn again just
// when the view had to scroll. The result tells whether it scrolled, not whether the caret was
// set.
bool TFormZvk4Main::SetCaret(bool bScrollToCaretVisible)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!FScorePanel || !model)
        return false;
    TrecZvk4CaretPos_PtAndSize caret;
    model->ConvertCaretInfo_IndexToPosAndSize(model->Selection_GetCaretPos(), caret);
    bool scrolled = false;
    if (bScrollToCaretVisible && EditMode_IsStandardOrLayout(FEditMode))
    {
        TGPPointF location;
        if (FScorePanel->Geometry()._ScrollToCaretVisible_Calc(caret, location))
        {
            FScorePanel->Geometry().SetViewLocation(location);
            FScorePanel->Redraw(0);
            scrolled = true;
        }
    }
    FScorePanel->SetCaretPos_PtAndSize(caret);
    FScorePanel->SetShowCaret(GetCaretShow());
    return scrolled;
}

// --- view state ------------------------------------------------------------------------------------

TrecZvk4CaretPos_Index TFormZvk4Main::GetCaretPos() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model ? model->Selection_GetCaretPos() : TrecZvk4CaretPos_Index();
}

TrecZvk4Selection TFormZvk4Main::GetSelection() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Selection s;
    if (model)
        s = model->Selection_Get();
    else
        s.SetToDefault();
    return s;
}

// This changes the model and the status bar but draws nothing; the caller has to redraw for the
// new selection to appear.
void TFormZvk4Main::SetSelection(const TrecZvk4Selection& Value)
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        model->Selection_Set(Value);
    UpdateStatusBar_CartePosInfo();
}

void TFormZvk4Main::SetSelectionFromBasicIndexRange(const TQXRange& ABasicIndexRange)
{
    TrecZvk4Selection s;
    s.InitializeFromBasicIndexRange(ABasicIndexRange);
    SetSelection(s);
}

void TFormZvk4Main::SetSelectionToEmpty()
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        SetSelection(model->Selection_GetNewSelectionForClear());
}

TrecZvk4Highlight TFormZvk4Main::GetHighlight() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model ? model->Highlight_Get() : TrecZvk4Highlight();
}

void TFormZvk4Main::SetHighlight(const TrecZvk4Highlight& Value)
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        model->Highlight_Set(Value);
}

// The caret shows in standard mode with an empty selection, and in layout mode when the highlight
// is empty as well. The other modes have no caret.
bool TFormZvk4Main::GetCaretShow() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    if (EditMode_IsStandard(FEditMode))
        return model->Selection_IsEmpty();
    if (EditMode_IsLayout(FEditMode))
        return model->Selection_IsEmpty() && model->Highlight_IsEmpty();
    return false;
}

bool TFormZvk4Main::SetCaretShow(bool Value)
{
    // A request to show the caret is refused while the mode or a selection forbids it; hiding it
    // is accepted at any time.
    if (Value && !GetCaretShow())
        return false;
    if (FScorePanel)
        FScorePanel->SetShowCaret(Value);
    return true;
}

void TFormZvk4Main::SetupCaretPos(const TrecZvk4CaretPos_Index& NewPos, bool bScrollToCaretVisible,
                                  bool bForChangeSelection)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    if (bForChangeSelection)
    {
        // Extending a selection moves its end and keeps its start, so the anchor stays where the
        // selection began.
        TrecZvk4Selection s = model->Selection_Get();
        s.CaretPos_End = NewPos;
        model->Selection_Set(s);
        Redraw_Fast(bScrollToCaretVisible);
    }
    else
    {
        // The state is read before the caret moves. A hidden caret means that a selection or
        // highlight may be on the screen, and it takes a redraw of the score to remove it; with
        // the caret already showing, moving the caret is enough.
        const bool shownBefore = GetCaretShow();
        SetCaretPos(NewPos);
        if (!shownBefore)
            Redraw_Fast(bScrollToCaretVisible);
        else
            SetCaret(bScrollToCaretVisible);
    }
    UpdateStatusBar_CartePosInfo();
}

// A device point that falls on no valid page position is ignored, so a click beside the pages
// leaves the caret and the selection alone.
void TFormZvk4Main::UpdateCaretPosFromMousePos(const QPoint& MousePt)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel)
        return;
    const TrecZvk4PagePos pagePos = FScorePanel->Geometry().DevicePosToPagePos(TGPPoint(MousePt.x(), MousePt.y()));
    if (!pagePos.IsValid())
        return;
    SetupCaretPos(model->PagePosToCaretPos(pagePos), true, false);
}

// Selection and highlight are converted while the old mode is still in force, and the new mode is
// set after the switch, followed by one fast redraw. Page mode does both itself and returns early.
// The same mode, or a value beyond emLayout, changes nothing.
void TFormZvk4Main::SetEditMode(TZvk4EditMode AMode)
{
    if (AMode == FEditMode || AMode > emLayout)
        return;
    const TZvk4EditMode oldMode = FEditMode;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
    {
        FEditMode = AMode;
        return;
    }
    const bool bSelectionEmpty = model->Selection_IsEmpty();
    const TrecZvk4Highlight none;
    switch (AMode)
    {
    case emStandard:
        // The selection is derived from the highlight before the highlight is cleared below; the
        // other order would lose it.
        if (bSelectionEmpty && (EditMode_IsExtend(oldMode) || EditMode_IsLayout(oldMode)))
            SetSelection(model->GetSelectionFromHighlight());
        SetHighlight(none);
        break;
    case emExtend:
        // Extend mode starts in one of four ways: a selection is cleared together with the
        // highlight; with neither, the symbol at the caret is highlighted; a highlight coming from
        // layout mode is kept; from other modes it is cleared.
        if (!bSelectionEmpty)
        {
            SetSelectionToEmpty();
            SetHighlight(none);
        }
        else if (model->Highlight_IsEmpty())
        {
            // An empty score has no symbol at the caret to highlight.
            TrecZvk4Highlight atCaret;
            if (model->Basic_CheckIndex(model->GetCaretEditPos()))
                atCaret.InitializeToBasic(model->GetCaretEditPos());
            SetHighlight(atCaret);
        }
        else if (!EditMode_IsLayout(oldMode))
            SetHighlight(none);
        break;
    case emPage:
        FEditMode = emPage;
        SetSelectionToEmpty();
        SetHighlight(none);
        // The current page is taken from the centre of the view, so page mode opens on the page
        // being looked at.
        model->InternalStatus.CurrPageIndexForPageMode = model->PageMode_GetPagePosOfScoreCenter().PageIndex;
        Redraw_Fast(false);
        return;
    case emLayout:
        if (bSelectionEmpty && EditMode_IsExtend(oldMode) && !model->Highlight_IsEmpty())
        {
            // Highlighted attachments stay highlighted in layout mode: the break skips both the
            // conversion to a selection and the clearing below.
            if (model->Highlight_IsAttachments())
                break;
            SetSelection(model->GetSelectionFromHighlight());
        }
        SetHighlight(none);
        break;
    }
    FEditMode = AMode;
    Redraw_Fast(false);
}

// --- score panel events ------------------------------------------------------------------------------

void TFormZvk4Main::ScorePanelEventHandler(TQXScorePanel* Sender, TrecZvk4ScorePanelEventInfo* APEventInfo)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!APEventInfo || !model)
        return;
    switch (APEventInfo->aType)
    {
    case spetBeforeDraw:
        // The one place the model learns the view; the panel's graphics is the destination
        // for the whole draw.
        AttachModelToPanel(model, Sender);
        // The watermark path is measured on the panel's graphics, set for the whole cycle.
        TZvk4SimpleBuffer::CreateWM();
        break;
    case spetRequestDrawHighlight:
        // The highlight a command set lives in the state the recompile carried over; the
        // new model's symbols learn it here.
        model->Highlight_Update();
        break;
    case spetRequestDrawForeGround:
        model->Draw_AllSymbols_ToDisplay_3();
        break;
    case spetRequestSelectionRectArray:
        // The panel is given the selection's rectangles; the model itself draws nothing at this
        // stage.
        Sender->SetSelectionRectArray(model->GetSelectionRectArray());
        break;
    // The marks over the drawn pages, in view coordinates on the panel's graphics.
    case spetRequestDrawHighlightSymbolIndicator:
        model->DrawHighlightSymbolIndicator();
        break;
    case spetRequestDrawAWCoefLockedIndicator:
        model->DrawAWCoefLockedIndicator();
        break;
    case spetRequestDrawPageBreakMarker:
        model->DrawPageBreakMarker();
        break;
    case spetRequestDrawPlayingIndicator:
        OnScorePanelEvent_DrawPlayingIndicator();
        break;
    case spetPaintBoxMouseMove:
        OnScorePanelEvent_PaintBoxMouseMove(APEventInfo->MouseMove_Shift, APEventInfo->MouseMove_X,
                                            APEventInfo->MouseMove_Y, APEventInfo->bStartDragging,
                                            APEventInfo->bDragging);
        break;
    case spetPaintBoxMouseDown:
        OnScorePanelEvent_PaintBoxMouseDown(APEventInfo->MouseDown_Button, APEventInfo->MouseDown_Shift,
                                            APEventInfo->MouseDown_X, APEventInfo->MouseDown_Y);
        break;
    case spetPaintBoxMouseUp:
        OnScorePanelEvent_PaintBoxMouseUp(APEventInfo->MouseUp_Button, APEventInfo->MouseUp_Shift,
                                          APEventInfo->MouseUp_X, APEventInfo->MouseUp_Y);
        break;
    case spetPaintBoxMouseDblClick:
        OnScorePanelEvent_PaintBoxMouseDblClick();
        break;
    case spetTransformChanged:
        UpdateHMIForChangeViewScale();
        break;
    case spetRequestWatch:
        Operation_ZoomAtCenter(APEventInfo->ChangeViewScaleLevel_bOut, APEventInfo->ChangeViewScaleLevel_bFine);
        break;
    default:
        break;
    }
}

// Several symbols can lie under the mouse, one of each kind, and the edit mode decides which is
// reported. With basic index 12 and attachment index 3, standard mode gives basic 12 and extend
// mode gives attachment 3.
TrecZvk4SymbolBufferIndex TFormZvk4Main::CurrBufferPos_GetSymbol(TZvk4Symbol*& ASymbol) const
{
    TrecZvk4SymbolBufferIndex result;
    result.SetToInvalid();
    ASymbol = nullptr;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return result;
    // Each helper acts while the result is still invalid, so the order of the calls below is the
    // order of preference. A negative index means that no symbol of that kind was found.
    auto tryBasic = [&]() {
        if (result.IsInvalid() && CurrBufferPos.BasicIndex >= 0)
            result.InitializeToBasic(CurrBufferPos.BasicIndex);
    };
    auto tryAttach = [&]() {
        if (result.IsInvalid() && CurrBufferPos.AttachIndex >= 0)
            result.InitializeToAttach(CurrBufferPos.AttachIndex);
    };
    auto tryPage = [&]() {
        if (result.IsInvalid() && CurrBufferPos.PageSymbolIndex >= 0)
            result.InitializeToPage(CurrBufferPos.PageSymbolIndex);
    };
    switch (FEditMode)
    {
    case emStandard:
        // A hidden basic symbol goes last, so that a visible attachment or page symbol at the same
        // place wins.
        if (model->Basic_IsHided(CurrBufferPos.BasicIndex))
        {
            tryAttach();
            tryPage();
            tryBasic();
        }
        else
        {
            tryBasic();
            tryAttach();
            tryPage();
        }
        break;
    case emExtend:
        tryAttach();
        tryBasic();
        tryPage();
        break;
    case emPage:
        tryPage();
        tryAttach();
        tryBasic();
        break;
    case emLayout:
        tryBasic();
        tryAttach();
        tryPage();
        break;
    }
    ASymbol = model->GetSymbolFromSymbolBufferIndex(result);
    return result;
}

// --- status bar ------------------------------------------------------------------------------------

void TFormZvk4Main::UpdateStatusBar_CursorInfo_SymbolInfo()
{
    TZvk4Symbol* symbol = nullptr;
    const TrecZvk4SymbolBufferIndex index = CurrBufferPos_GetSymbol(symbol);
    if (!symbol)
    {
        SetStatusText(5, QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));
        return;
    }
    auto n = [](float v) { return QString::number(double(v), 'f', 1); };
    const TGPRectF b = symbol->Bounds();
    // Numbers are cut to one decimal, so 12.34 shows as 12.3. The last call fills %3 to %8 in one
    // pass, in the order of its arguments.
    SetStatusText(5, QStringLiteral("Symbol: %1, Index=%2, Pos=%3,%4mm, Bounds=%5,%6,%7,%8")
                         .arg(TZvk4SimpleBuffer::GetSymbolTypeName_FromSymbol(symbol))
                         .arg(index.BufferInex)
                         .arg(n(symbol->Pos().X), n(symbol->Pos().Y), n(b.X), n(b.Y), n(b.Width), n(b.Height)));
}

void TFormZvk4Main::SetStatusText(int APanel, const QString& AText)
{
    // An index outside 0 to 7, or a panel not created yet, is ignored, so the updates may run
    // before the status bar is complete.
    if (APanel >= 0 && APanel < 8 && FStatusPanels[APanel])
        FStatusPanels[APanel]->setText(AText);
}

QString TFormZvk4Main::StatusText(int APanel) const
{
    return (APanel >= 0 && APanel < 8 && FStatusPanels[APanel]) ? FStatusPanels[APanel]->text() : QString();
}

void TFormZvk4Main::UpdateStatusBar_EditMode()
{
    SetStatusText(0, ZvkStatus_EditModeText(FEditMode));
}

void TFormZvk4Main::SetLyricLockMode(int AMode)
{
    // The stored mode changes for values from llmAuto to llmNo; the test relies on these being the
    // ends of the enumeration.
    if (AMode >= llmAuto && AMode <= llmNo)
        References_Current().LyricLockMode = TZvk4LyricLockMode(AMode);
    SetStatusText(1, ZvkStatus_LyricLockModeText(AMode));
}

void TFormZvk4Main::UpdateStatusBar_ViewScale()
{
    if (FScorePanel)
        SetStatusText(2, ZvkStatus_ViewScaleText(FScorePanel->Geometry().GetViewScale()));
}

void TFormZvk4Main::UpdateStatusBar_CartePosInfo()
{
    SetStatusText(3, ZvkStatus_CaretPosText(GetSimpleBuffer()));
}

void TFormZvk4Main::UpdateStatusBar_TotalInfo()
{
    // After a failed compile the error takes the place of the totals and stays until a compile
    // succeeds, as FCompileError is emptied at the start of each one.
    SetStatusText(4, FCompileError.isEmpty() ? ZvkStatus_TotalText(GetSimpleBuffer())
                                             : ZvkStatus_CompileFailedText(FCompileError));
    UpdateStatusBar_CartePosInfo();
}

void TFormZvk4Main::UpdateStatusBar_ABCInfo()
{
    // Nothing is written before the window's first activation has finished.
    if (!FbFirstActivationDone || !FABCTextView)
        return;
    const QTextCursor c = FABCTextView->textCursor();
    // Block number and position in the block count from zero as Qt gives them. The selection is
    // passed as start and length, and the total leaves out the document's closing separator.
    SetStatusText(7, ZvkStatus_ABCInfoText(c.blockNumber(), c.positionInBlock(), c.selectionStart(),
                                           c.selectionEnd() - c.selectionStart(),
                                           FABCTextView->document()->characterCount() - 1));
}

void TFormZvk4Main::OnScorePanelEvent_DrawPlayingIndicator()
{
    if (TZvk4SimpleBuffer* model = GetSimpleBuffer())
        model->DrawPlayingIndicator();
}
