/*
 * Turns presses, moves, releases and double clicks on the score panel into caret, highlight,
 * sound, panning and menu actions. A press clears the gesture flags and stores what lies under the
 * mouse in CurrBufferPos, then acts by FEditMode. Moves refresh that position and read the flags
 * to choose between panning, dragging a symbol and stretching the selection. The release ends the
 * drag, silences the notes and clears the flags again. A double click carries no coordinates, so
 * it works from the CurrBufferPos that the last press or move left behind.
 */
#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QCursor>
#include <QMenu>

#include <cstdlib>

// The mouse on the score panel: clicks by edit mode, selection by dragging, panning with the
// right button, the mode's pop-up menu and the hand-over to the drag machinery.

TrecZvk4BufferPos TFormZvk4Main::DevicePosToBufferPos(const QPoint& ADevicePos)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel)
        return TrecZvk4BufferPos();
    // Hit tests measure their pixel tolerance on the panel's graphics.
    TZvk4DestGraphicsGuard dest(FScorePanel->GetMemGraphics());
    TrecZvk4BufferPos result = model->DevicePosToBufferPos(TGPPoint(ADevicePos.x(), ADevicePos.y()));
    // The raw device point travels with the hit, because PopupMenu_LyricOverlay places its menu
    // from it later, when no mouse coordinates are at hand.
    result.DevicePos = ADevicePos;
    return result;
}

// When set, its answer replaces the real keyboard state in MouseShiftState; while it is empty the
// platform is asked.
std::function<unsigned()> TFormZvk4Main::MouseShiftStateHook;

// The double-click event brings no modifier argument as the other mouse events do, so its handler
// asks for the keys here.
unsigned TFormZvk4Main::MouseShiftState() const
{
    return MouseShiftStateHook ? MouseShiftStateHook() : TQXMyUtilsWindows::GetShiftState();
}

// While this pointer is null a right-button release opens no menu. The next press calls
// UpdatePopMenu again before any release looks at it.
void TFormZvk4Main::ClearPopMenu()
{
    FScorePanelPopupMenu = nullptr;
}

void TFormZvk4Main::OnScorePanelEvent_PaintBoxMouseDown(Qt::MouseButton AButton, int AShift, int X, int Y)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel)
        return;
    // Each press, whatever its button, starts from cleared flags. A release that never arrived
    // therefore leaves no pan or selection drag running, and a second button pressed during a
    // gesture ends the first one's flags too.
    DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMadeSelectionWhenLeftButtonPressed = false;
    UpdatePopMenu();
    const QPoint pt(X, Y);
    // A press without a move before it (a test, a touch) still hits what lies under it.
    CurrBufferPos = DevicePosToBufferPos(pt);

    // A right press only takes notes, since it may still turn into a pan. Whether the menu opens
    // is settled on release.
    if (AButton == Qt::RightButton)
    {
        bMouseRightButtonDown = true;
        // This point stays where the press was, while the one below it is moved forward by each
        // pan step.
        MousePosWhenMouseRightButtonDown = pt;
        LastMousePosWhenMouseRightButtonPressed = pt;
        return;
    }
    if (AButton != Qt::LeftButton)
        return;
    // The second press of a double click arrives as the double-click event, never here.
    bMouseLeftButtonDown = true;
    TZvk4Symbol* hit = nullptr;
    const TrecZvk4SymbolBufferIndex index = CurrBufferPos_GetSymbol(hit);
    // While a symbol is being edited in place, a left press moves neither caret nor highlight. The
    // button flag is set by now, but the selecting code in the move handler tests the same state
    // and holds still as well.
    if (model->InternalStatus.WithinSymbolEditStatusInfo.bEnable)
        return;
    // Guards the NoteOn calls and the Ctrl+click move below, which take the index as one into the
    // basic symbols. A negative index means nothing was hit.
    const bool bBasicHit = index.BufferType == sbtBasic && index.BufferInex >= 0;
    switch (FEditMode)
    {
    case emStandard:
        // Alt with a press inside a suitable selection starts dragging the whole selection. The
        // early return keeps UpdateCaretPosFromMousePos from running, so the caret is not set by
        // this press.
        if ((AShift & TQXMyUtilsWindows::ssAlt) != 0 && model->DraggingSelctionBecomeAttachBranch_IsGood() &&
            model->DraggingSelctionBecomeAttachBranch_PtInSelection(pt))
        {
            DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = true;
            Drag_Start(index, pt, AShift);
            return;
        }
        UpdateCaretPosFromMousePos(pt);
        // A clicked note sounds until the button is released.
        if (bBasicHit)
            NoteOn(index.BufferInex, true);
        break;
    case emExtend:
        if ((AShift & TQXMyUtilsWindows::ssCtrl) != 0 && bBasicHit && model->Highlight_IsAttachments())
        {
            // Ctrl+click: the highlighted attachment moves onto the clicked note.
            const int attach = model->Highlight_GetAttachIndex();
            TrecZvk4ABCTextReplaceItem item;
            if (model->CanChangeAttachmentsSymbolAttachTo(attach, index.BufferInex, false, TGPPointF(0.0f, 0.0f), item))
            {
                TZvk4ABCTextReplaceItems items{item};
                ApplyReplaceItems(items, nullptr, nullptr, false);
            }
            // Leaves even when the model refuses the move, so that the highlight stays on the
            // attachment and no drag begins.
            return;
        }
        // A basic or attached symbol (a note, a syllable ...) becomes the highlight.
        if (index.BufferType == sbtPage)
            model->Highlight_Clear();
        else
            model->Highlight_SetFromSymbolBufferIndex(index);
        // In the continuous paste mode a clicked basic symbol gets the copied attachment.
        if (!(bBasicHit && ContinuePaste_ExtendMode()))
            Redraw_Fast(false);
        Drag_Start(index, pt, AShift);
        if (bBasicHit)
            NoteOn(index.BufferInex, true);
        break;
    case emPage:
        // A press beside the pages keeps the page that was current before.
        if (CurrBufferPos.PageIndex >= 0)
            model->InternalStatus.CurrPageIndexForPageMode = CurrBufferPos.PageIndex;
        // Only page symbols can be highlighted in this mode; a press on a note or an attachment
        // clears the highlight just as an empty spot does.
        if (index.BufferType == sbtPage && index.BufferInex >= 0)
            model->Highlight_SetFromSymbolBufferIndex(index);
        else
            model->Highlight_Clear();
        Redraw_Fast(false);
        Drag_Start(index, pt, AShift);
        break;
    case emLayout:
        // With a modifier held the press itself changes nothing, yet a following move can still
        // stretch the selection, because bMouseLeftButtonDown is already set.
        if (AShift != 0)
            break;
        if (index.BufferType == sbtAttach && index.BufferInex >= 0)
        {
            // A highlighted attachment takes over from the selection and the caret: the one is
            // cleared, the other hidden. The other branch goes the opposite way and drops the
            // highlight before it places the caret.
            model->Highlight_SetFromSymbolBufferIndex(index);
            model->Selection_Clear();
            FScorePanel->SetShowCaret(false);
        }
        else
        {
            model->Highlight_Clear();
            UpdateCaretPosFromMousePos(pt);
            if (References_Current().bShowAdjustAWFloatWindow)
                Operation_SetAdjustAWFloatWindowVisible(true);
        }
        Redraw_Fast(false);
        break;
    }
}

// Serves both hovering and dragging. Panning with the right button comes first and returns early;
// otherwise the edit mode decides about the drag and the cursor, and the status bar is refreshed
// at the end.
void TFormZvk4Main::OnScorePanelEvent_PaintBoxMouseMove(int AShift, int X, int Y, bool bStartDragging, bool bDragging)
{
    Q_UNUSED(bStartDragging);
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel)
        return;
    const QPoint pt(X, Y);
    CurrBufferPos = DevicePosToBufferPos(pt);

    if (bMouseRightButtonDown)
    {
        // Until panning starts, the last point is still the pressed one, so the distance is
        // measured from the press. With a press at (100,100), a move to (103,97) does nothing, as
        // neither distance exceeds 3. A move to (104,100) starts the pan and already carries the
        // full 4 pixels. Once started, the threshold is not asked again, so single-pixel steps
        // count.
        const int dx = X - LastMousePosWhenMouseRightButtonPressed.x();
        const int dy = Y - LastMousePosWhenMouseRightButtonPressed.y();
        if (!bMouseRightBufferIsDragging && (std::abs(dx) > 3 || std::abs(dy) > 3))
        {
            bMouseRightBufferIsDragging = true;
            // From here the gesture is a pan, so its release must not open a menu.
            ClearPopMenu();
        }
        if (!bMouseRightBufferIsDragging)
            return;
        const TGPPointF size = FScorePanel->Geometry().GetViewOffsetFromTwoDevicePts(
            TGPPoint(LastMousePosWhenMouseRightButtonPressed.x(), LastMousePosWhenMouseRightButtonPressed.y()),
            TGPPoint(X, Y));
        Operation_Pan(TGPPointF(-size.X, -size.Y));
        // The offset above covers just the way since the previous step. If this point were not
        // moved forward, each further move would add the earlier distance again and the score
        // would run away from the mouse.
        LastMousePosWhenMouseRightButtonPressed = pt;
        return;
    }

    const bool bWithinSymbolEdit = model->InternalStatus.WithinSymbolEditStatusInfo.bEnable;
    const bool bOnPage = CurrBufferPos.PageIndex >= 0;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // Selecting by dragging in the standard and layout modes.
    auto dragSelection = [&]() {
        // The lambda returns true when the caller may go on to the cursor and the status text. It
        // returns false only during a left drag at a point with no valid page position; the caller
        // then leaves both as they were.
        if (!bMouseLeftButtonDown || bWithinSymbolEdit)
            return true;
        const TrecZvk4PagePos pagePos = FScorePanel->Geometry().DevicePosToPagePos(TGPPoint(X, Y));
        if (!pagePos.IsValid())
            return false;
        const TrecZvk4CaretPos_Index caretPos = model->PagePosToCaretPos(pagePos);
        // Many mouse positions share one caret position. Without this test each small move would
        // set the caret again and strike the same note anew.
        if (!caretPos.EqualWith(GetCaretPos()))
        {
            SetupCaretPos(caretPos, true, true);
            bMadeSelectionWhenLeftButtonPressed = true;
            // The caret can stand where it has no symbol to edit, so the index is checked before
            // it is played.
            if (model->Basic_CheckIndex(model->GetCaretEditPos()))
                NoteOn(model->GetCaretEditPos(), true);
        }
        return true;
    };
    switch (FEditMode)
    {
    case emExtend:
        // The status has to be updated before it is asked, so that the very move that turns the
        // press into a drag can already carry the symbol along.
        Drag_UpdateStatus(bDragging, AShift);
        if (DragInfo.DragStatus_IsDragging())
            Drag_Move(pt);
        break;
    case emPage:
        if (bWithinSymbolEdit)
            break;
        Drag_UpdateStatus(bDragging, AShift);
        if (DragInfo.DragStatus_IsDragging())
            Drag_Move(pt);
        cursor = bOnPage ? Qt::SizeAllCursor : Qt::ArrowCursor;
        break;
    case emStandard:
        // Alt is asked on each move and not just at the press: once it is let go, the move is
        // handled as ordinary selecting.
        if (DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection &&
            (AShift & TQXMyUtilsWindows::ssAlt) != 0)
        {
            Drag_UpdateStatus(bDragging, AShift);
            if (DragInfo.DragStatus_IsDragging())
                Drag_Move(pt);
        }
        else if (!dragSelection())
            return;
        // Off the pages or with a modifier held the arrow stays. On a page the I-beam shows where
        // a click would place the caret, and the arrow shows that the mouse is over the selection.
        if (bOnPage && AShift == 0)
        {
            const bool bOverSelection = DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection ||
                                        FScorePanel->PtInSelection(TGPPoint(X, Y));
            cursor = bOverSelection ? Qt::ArrowCursor : Qt::IBeamCursor;
        }
        break;
    case emLayout:
        if (!dragSelection())
            return;
        cursor = bOnPage ? Qt::PointingHandCursor : Qt::ArrowCursor;
        break;
    }
    // The paint box is looked up by its object name; renaming it there would silently stop the
    // cursor from changing.
    if (QWidget* paintBox = FScorePanel->findChild<QWidget*>(QStringLiteral("GDIPlusPaintBox")))
        paintBox->setCursor(cursor);

    const TGPPointF view = FScorePanel->Geometry().DevicePosToViewPos(TGPPoint(X, Y));
    // The first arg call fills %1 to %4 in one pass; the two that follow each take the lowest
    // number left. X=120 and Y=45 thus end up as "Device=120,45".
    SetStatusText(6, QStringLiteral("Page=%1,%2mm, View=%3,%4mm, Device=%5,%6")
                         .arg(QString::number(double(CurrBufferPos.PosAtPage.X), 'f', 1),
                              QString::number(double(CurrBufferPos.PosAtPage.Y), 'f', 1),
                              QString::number(double(view.X), 'f', 1), QString::number(double(view.Y), 'f', 1))
                         .arg(X)
                         .arg(Y));
    UpdateStatusBar_CursorInfo_SymbolInfo();
}

void TFormZvk4Main::OnScorePanelEvent_PaintBoxMouseUp(Qt::MouseButton AButton, int AShift, int X, int Y)
{
    Q_UNUSED(AShift);
    if (!GetSimpleBuffer() || !FScorePanel)
        return;
    // Has to be worked out before the flags are cleared below, because it depends on two of them.
    const bool bOpenMenu = AButton == Qt::RightButton && bMouseRightButtonDown && !bMouseRightBufferIsDragging;
    if (AButton == Qt::LeftButton)
        Drag_End(QPoint(X, Y));
    // Ends the note started by a press or by dragging over symbols, whichever button is released.
    NotesOff(true);
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMadeSelectionWhenLeftButtonPressed = false;
    DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    // A right click without panning opens the mode's menu where the mouse is.
    if (bOpenMenu && FScorePanelPopupMenu)
    {
        QWidget* paintBox = FScorePanel->findChild<QWidget*>(QStringLiteral("GDIPlusPaintBox"));
        // Mouse coordinates arrive in device pixels, while mapToGlobal expects Qt's logical ones.
        // At a ratio of 1.5, X=300 becomes 200. Without a paint box the menu opens at the system
        // cursor instead.
        const qreal ratio = paintBox ? paintBox->devicePixelRatioF() : 1.0;
        PopupMenu(FScorePanelPopupMenu,
                  paintBox ? paintBox->mapToGlobal(QPointF(X / ratio, Y / ratio)).toPoint() : QCursor::pos());
    }
}

void TFormZvk4Main::OnScorePanelEvent_PaintBoxMouseDblClick()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The layout mode opens nothing on a double click.
    if (!model || !FScorePanel || EditMode_IsLayout(FEditMode))
        return;
    // Further bits in the state would make exact comparisons such as shift == 0 fail, so just the
    // three modifiers are kept.
    const unsigned shift =
        MouseShiftState() & (TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssAlt | TQXMyUtilsWindows::ssCtrl);
    TZvk4Symbol* symbol = nullptr;
    TrecZvk4SymbolBufferIndex index = CurrBufferPos_GetSymbol(symbol);
    const bool bStandard = EditMode_IsStandard(FEditMode);

    // Page mode ends here for good, so the code below serves the standard and the extend mode.
    if (EditMode_IsPage(FEditMode))
    {
        if (symbol && index.IsPage())
            DblClick_PageSymbol(symbol->SymbolType(), index.BufferInex);
        return;
    }

    if (!symbol)
    {
        // A hit on a title item edits that item; a hit elsewhere in the title block passes -1,
        // which stands for no particular item.
        if (CurrBufferPos.TitleItemIndex >= 0)
            Operation_EditTitleBlock(CurrBufferPos.TitleItemIndex);
        else if (CurrBufferPos.bAtTitleBlock)
            Operation_EditTitleBlock(-1);
        return;
    }

    if (index.IsAttach() && model->Attach_IsLyric(index.BufferInex))
    {
        // Lyrics lying over each other: one is taken as it is, several without keys are offered.
        FOverlayLyricVerseArray = model->Lyric_GetOverlayLyricArray(index.BufferInex);
        if (FOverlayLyricVerseArray.isEmpty())
            return;
        if (FOverlayLyricVerseArray.size() == 1)
            index.BufferInex = FOverlayLyricVerseArray.first();
        else if (shift == 0)
        {
            PopupMenu_LyricOverlay();
            return;
        }
        // Reached with a single lyric, or with several and a modifier held. In the second case the
        // lyric found under the mouse is used without asking.
        DblClick_Lyric(index.BufferInex, shift);
        return;
    }

    // The number counts within the buffer named by index.BufferType: a note's index and an
    // attachment's index are not interchangeable, and each case must pass it to an operation for
    // its own kind.
    const int at = index.BufferInex;
    switch (symbol->SymbolType())
    {
    case sbstNote:
        // Shift goes to the note's own double-click command, no modifier adds a lyric verse, and
        // other combinations do nothing.
        if (shift == TQXMyUtilsWindows::ssShift)
            Operation_DblClick_Note(at);
        else if (shift == 0)
            Operation_AddLyricVerse(at, QString());
        break;
    case sbstText:
        Operation_DblClick_Text(at);
        break;
    case sbstBarline:
        Operation_DblClick_Barline(at);
        break;
    case sbstMeter:
        Operation_DblClick_Meter(at);
        break;
    case sbstAccompMarker:
        Operation_DblClick_AccompMarker(at);
        break;
    case sbstArticulation:
        Operation_DblClick_Articulation(at);
        break;
    case sbstAttachText:
        Operation_DblClick_AttachText(at);
        break;
    case sbstAttachBrace:
        Operation_DblClick_AttachBrace(at);
        break;
    case sbstAttachArc:
        Operation_DblClick_AttachArc(at);
        break;
    case sbstAttachFangZi:
        Operation_DblClick_AttachFangZi(at);
        break;
    case sbstAttachDynamic:
        Operation_DblClick_AttachDynamic(at);
        break;
    case sbstAttachOften:
        Operation_DblClick_AttachOften(at);
        break;
    case sbstAttachExtend:
    {
        // The dashed mark of a repeat with several dots stands for its barline.
        const int basic = model->Attach_GetBasicIndex(at);
        bool bStart = false;
        // Merely the yes or no of the call below matters; the start, dots and extend values it
        // fills in are not used.
        int dots = 0, extend = -1;
        if (model->Basic_WithMultiDotsRepeat(basic, bStart, dots, extend))
            Operation_DblClick_Barline(basic);
        else
            Operation_DblClick_AttachExtend(at);
        break;
    }
    case sbstMemo:
    case sbstQRCode:
    case sbstTitleBlock:
        // Page mode has dealt with these above, so this serves the standard mode alone; in the
        // extend mode the double click has no effect.
        if (bStandard && index.IsPage())
            DblClick_PageSymbol(symbol->SymbolType(), at);
        break;
    // Arcs, voltas, returns and temporary voices have no editor of their own yet.
    default:
        break;
    }
}

// The modifiers are compared as exact combinations, so AShift must hold no other bits; the caller
// masks them off. The test for the standard mode sits in the middle of the chain on purpose of
// order: plain and Shift double clicks work in the extend mode too, while all below it are for the
// standard mode. Ctrl+Alt matches nothing and is ignored.
void TFormZvk4Main::DblClick_Lyric(int ALyric, unsigned AShift)
{
    using U = TQXMyUtilsWindows;
    const bool bStandard = EditMode_IsStandard(FEditMode);
    if (AShift == 0)
        DoEditLyricVerse(ALyric);
    else if (AShift == U::ssShift)
        Operation_DblClick_Lyric(ALyric);
    else if (!bStandard)
        return;
    else if (AShift == U::ssAlt)
        Operation_MoveLyrics(ALyric, false);
    else if (AShift == (U::ssShift | U::ssAlt))
        Operation_MoveLyrics(ALyric, true);
    else if (AShift == U::ssCtrl)
        Operation_ReformatLyricsVerseFromPos_StandardMode(ALyric);
    else if (AShift == (U::ssCtrl | U::ssShift))
        Operation_MergeLyric(ALyric);
}

// Called from the page mode and the standard mode alike; a symbol of another type is passed over.
void TFormZvk4Main::DblClick_PageSymbol(int AType, int APageSymbol)
{
    if (AType == sbstMemo)
        Operation_DblClick_Memo(APageSymbol);
    else if (AType == sbstQRCode)
        Operation_DblClick_QRCode(APageSymbol);
    else if (AType == sbstTitleBlock)
        Operation_DblClick_TitleBlockAsPageSymbol(APageSymbol);
}

void TFormZvk4Main::PopupMenu_LyricOverlay()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return;
    if (FPopMenu_LyricOverlay)
    {
        FPopMenu_LyricOverlay->close();
        // deleteLater leaves the deletion to the event loop, so a menu that is still handling an
        // event is not destroyed underneath it.
        FPopMenu_LyricOverlay->deleteLater();
    }
    FPopMenu_LyricOverlay = new QMenu(this);
    QAction* head = FPopMenu_LyricOverlay->addAction(QStringLiteral("请选择重叠的歌词段落："));
    // The first entry is a heading, not a choice, so it cannot be triggered.
    head->setEnabled(false);
    for (int i = 0; i < FOverlayLyricVerseArray.size(); ++i)
    {
        // "&" would become an access key.
        QString caption = model->Lyric_GetLyricText_FromLyric(FOverlayLyricVerseArray[i]);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = FPopMenu_LyricOverlay->addAction(caption);
        // The action remembers the position in FOverlayLyricVerseArray, not the lyric's own index.
        // The array must therefore stay unchanged while the menu is open.
        connect(action, &QAction::triggered, this, [this, i]() { PopMenu_LyricOverlayClick(i); });
    }
    // Where the mouse was when it clicked.
    QWidget* box = FScorePanel->PaintBox();
    const qreal ratio = box->devicePixelRatioF();
    const QPoint at = CurrBufferPos.DevicePos;
    PopupMenu(FPopMenu_LyricOverlay, box->mapToGlobal(QPointF(at.x() / ratio, at.y() / ratio)).toPoint());
}
