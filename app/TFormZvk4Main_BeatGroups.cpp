// The beat-group commands of the main window, the pattern menu that draws each fitting rhythm
// as notes, and the duration menu.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvkPopmenu_SetDuration.h"
#include "ui/ZvkAttachBranchPreview.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4DVGroupItems.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvkOwnerDrawnMenu.h"

#include <QPainter>

#include <cmath>

// Offers the rhythm patterns that fit the notes at the caret or in the selection, either applied
// directly or picked from a pop-up menu. A command checks mode and notes, then a single note leads
// to the duration menu and several notes to the pattern menu. Building the pattern menu fills
// parallel lists of texts, item indexes and images, and the measure, draw and click handlers find
// their entry by tag. The shared TypedNoteCount steers these choices and is reset once a command
// has used it. The hook defined here, when set, receives menus in place of the normal pop-up.
std::function<void(QMenu*, const QPoint&)> TFormZvk4Main::PopupMenuHook;

namespace
{

// The pattern menu's item size.
constexpr int cDVGroupItemWidth = 140;
constexpr int cDVGroupItemHeight = 50;

// Takes UTF-8 literals and joins them with line breaks; an empty string in the list gives a blank
// line in the message.
QString JoinLines(std::initializer_list<const char*> ALines)
{
    QStringList lines;
    for (const char* line : ALines)
        lines << QString::fromUtf8(line);
    return lines.join(QStringLiteral("\r\n"));
}

// The bottom lines and the key label every pop-up item ends with.
void DrawItemFrameAndKey(QPainter& ACanvas, const QRect& ARect, const QString& AKeyText)
{
    // The grey line sits one pixel above the white one, which lies on the item's bottom edge;
    // together they separate neighbouring items. The pen is set back to black before the label is
    // drawn.
    ACanvas.setPen(QColor(0xE0, 0xE0, 0xE0));
    ACanvas.drawLine(ARect.left(), ARect.bottom() - 1, ARect.right(), ARect.bottom() - 1);
    ACanvas.setPen(Qt::white);
    ACanvas.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
    ACanvas.setPen(Qt::black);
    ACanvas.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("(%1)").arg(AKeyText));
}

} // namespace

// --- checks and pattern texts ------------------------------------------------------------------

bool TFormZvk4Main::ToggleDVGroup_Check(bool bShowMessage)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const TQXRange range = model->Selection_GetBasicRange();
    // An empty selection passes, because the caret commands then decide for themselves whether
    // there are notes to group.
    if (model->Selection_IsEmpty() || range.Length <= 0)
        return true;
    // One symbol that is not a note is enough to refuse the whole range.
    if (model->_AllIsNote(range))
        return true;
    if (bShowMessage)
        ShowMessage(QStringLiteral("选区内必须全都是音符才能进行音值组合操作."));
    return false;
}

QStringList TFormZvk4Main::GetABCTextArrayForDVGroup(bool bUpdateDVGroupItems)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    QList<int> indexes;
    QStringList texts;
    if (model)
    {
        // Two user preferences narrow the search: whether all notes must be quarter notes and
        // whether the group must start on a full beat.
        const TrecZvk4References& refs = References_Current();
        texts = model->GetABCTextArrayForDVGroup_CaretOrSelection(refs.WhenSearchNotesForDVGroup_AllNotesMustBe4th,
                                                                  refs.WhenSearchNotesForDVGroup_MustStartAtFullBeat,
                                                                  indexes);
    }
    // The indexes belong to the texts returned with them. With the flag false the stored list
    // stays untouched, so a mere query does not change what an open menu's tags refer to. Without
    // a model, both lists come out empty.
    if (bUpdateDVGroupItems)
        FDVGroupItemIndexes = indexes;
    return texts;
}

// --- commands ------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ToggleDVGroup_Caret()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    bool bBarline = false;
    if (!model->CanToggleDVGroup_Caret(items, selection, bBarline))
        return false;
    // The model supplies the selection to set after the edit, unlike the selection command below,
    // which passes none.
    return ApplyReplaceItems(items, &selection, nullptr, true);
}

bool TFormZvk4Main::Operation_ToggleDVGroup_Selection()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanToggleDVGroup_Selection(items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, true);
}

// Tells the caller what happened: 0 when model, mode or notes refuse, 1 when the duration menu was
// asked for, 2 when the pattern menu opened and 3 when no pattern fitted. The button handler shows
// its help on 3, and the shortcut counts 1 and 2 as handled.
int TFormZvk4Main::ToggleDVGroup_OpenPopup(QWidget* AButton)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode) || !ToggleDVGroup_Check(true))
        return 0;
    const bool bEmpty = model->Selection_IsEmpty();
    const TQXRange range = model->Selection_GetBasicRange();
    // With no selection, a single note means exactly one typed note and a note at the caret
    // position. With a selection, it means a range of length 1 holding a note. Four typed notes,
    // or a range of four, therefore go on to the pattern menu.
    const bool bOneNote = bEmpty ? TZvk4SimpleBuffer::TypedNoteCount == 1 && model->Basic_IsNote(model->GetCaretEditPos())
                                 : range.Length == 1 && model->Basic_IsNote(range.StartIndex);
    if (bOneNote)
    {
        if (AButton)
            CreateAndPopupMenuForSetDuration_FromButton(AButton);
        else
            CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
        return 1;
    }
    if (AButton)
        CreateAndPopupMenuForSetDVGroup_FromButton(AButton);
    else
        CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
    // The member is null after the call if no pattern fitted, since building the menu first clears
    // the old one.
    return FPopupMenuForSetDVGroup ? 2 : 3;
}

bool TFormZvk4Main::Operation_ToggleDVGroup_CaretOrSelction()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    // This preference decides whether the shortcut opens a menu or applies the grouping at once.
    // The menu route returns here and leaves the typed count to the menu functions.
    if (ApplicationOptions_Current().General.bPopupMenuForDVGroupShortCutKey)
    {
        const int opened = ToggleDVGroup_OpenPopup(nullptr);
        return opened == 1 || opened == 2;
    }
    if (!ToggleDVGroup_Check(true))
        return false;
    const bool bResult =
        model->Selection_IsEmpty() ? Operation_ToggleDVGroup_Caret() : Operation_ToggleDVGroup_Selection();
    // The count is cleared after the command has run, not before, so the model still finds it
    // while computing. The next grouping then starts from newly typed notes.
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    return bResult;
}

void TFormZvk4Main::tbtnToolBarModeStandard_Buttons_SetDurationClick(QWidget* AButton)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The menu needs a note to work on; otherwise the click explains how to use the button.
    if (model && model->CaretPosIsNote_Or_SelectionStartIsNote())
    {
        CreateAndPopupMenuForSetDuration_FromButton(AButton);
        return;
    }
    ShowMessage(JoinLines({"“设置时值”功能的使用方法：", "-------------------------", "",
                           "(1) 把光标定位到音符的右侧, 点击“设置时值”按钮.", "", "(2) 对应的快捷键为Tab.", "",
                           "(3) 也可针对选区操作(此时要求选区的开头必须是音符)."}));
}

void TFormZvk4Main::tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick(QWidget* AButton)
{
    // Codes 0, 1 and 2 need no help text: the request was refused with its own handling, or a menu
    // was asked for.
    if (ToggleDVGroup_OpenPopup(AButton) != 3)
        return;
    ShowMessage(JoinLines({"“音值组合”功能的使用方法：", "-------------------------", "",
                           " 连续输入几个音符，然后立即点击“音值组合”按钮(或者按空格键)，见证奇迹的时刻！", "",
                           " 也可拖动鼠标抹黑选中几个音符，然后点击“音值组合”按钮(或者按空格键)。"}));
}

void TFormZvk4Main::OnMyMsg_SetDuration()
{
    CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
}

void TFormZvk4Main::OnMyMsg_SetDVGroup()
{
    Operation_ToggleDVGroup_CaretOrSelction();
}

// --- pop-up positions ------------------------------------------------------------------------------

QPoint TFormZvk4Main::GetPopPosForPopupMenu_FromButton(QWidget* AButton) const
{
    // The menu hangs from the button's lower left corner; without a button it falls back to the
    // screen origin.
    return AButton ? AButton->mapToGlobal(QPoint(0, AButton->height())) : QPoint(0, 0);
}

QPoint TFormZvk4Main::GetPopPosForPopupMenu_FromCaretOrSelection() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!FScorePanel || !FScorePanel->PaintBox())
        return QPoint(0, 0);
    TGPPoint pt;
    // Without a selection the menu opens at the caret. With one it opens at the upper right corner
    // of the selection's rectangle.
    if (!model || model->Selection_IsEmpty())
        pt = FScorePanel->GetCaretPt_Device();
    else
    {
        const TRect r = FScorePanel->GetSelectionRect();
        pt = TGPPoint(r.Right, r.Top);
    }
    // The four-pixel shift is made in device pixels, so it has to come before the division by the
    // ratio.
    pt.X += 4;
    // Device pixels of the panel's bitmap to the paint box's points, then to the screen.
    QWidget* box = FScorePanel->PaintBox();
    const qreal ratio = box->devicePixelRatioF();
    // At a ratio of 2, a caret at x 300 becomes 304 with the shift and ends up 152 points from the
    // box's left edge.
    return box->mapToGlobal(QPointF(pt.X / ratio, pt.Y / ratio)).toPoint();
}

void TFormZvk4Main::PopupMenu(QMenu* AMenu, const QPoint& AScreenPos)
{
    // The builders leave their menu null when it has nothing to offer, and this test lets their
    // callers pass it on unchecked.
    if (!AMenu)
        return;
    // A set hook replaces the pop-up entirely. QMenu::popup returns without waiting for a choice,
    // so callers carry on while the menu is still showing and the result arrives through the item
    // handlers.
    if (PopupMenuHook)
        PopupMenuHook(AMenu, AScreenPos);
    else
        AMenu->popup(AScreenPos);
}

// --- the pattern menu ---------------------------------------------------------------------------

void TFormZvk4Main::CreateMenuForSetDVGroup()
{
    if (FPopupMenuForSetDVGroup)
    {
        FPopupMenuForSetDVGroup->close();
        // Destruction waits for the event loop, so a menu whose own event is still being handled
        // stays alive until that ends. The member is cleared at once, and a null value afterwards
        // means that no menu was built.
        FPopupMenuForSetDVGroup->deleteLater();
        FPopupMenuForSetDVGroup = nullptr;
    }
    // Cleared before the early returns, so a failed build leaves no texts or images from the
    // previous menu behind.
    FDVGroupTexts.clear();
    FDVGroupItemImages.clear();
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return;
    // The texts are fetched once for the menu's life: nothing changes the score while it shows.
    FDVGroupTexts = GetABCTextArrayForDVGroup(true);
    if (FDVGroupTexts.isEmpty())
        return;
    // The beat unit the group's patterns share: the one of the meter over the group.
    FDVGroupUCDV = FDVGroupItemIndexes.isEmpty() ? model->GetUCDV(model->GetCaretEditPos())
                                                 : DVGroupItems_Current().GetItem(FDVGroupItemIndexes.first()).UCDV;
    // One null image per text, so a tag indexes both lists. The drawing handler fills a slot when
    // its item is first painted.
    FDVGroupItemImages.resize(FDVGroupTexts.size());
    auto* menu = new TZvkOwnerDrawnMenu(this);
    // The handlers capture the window, which is also passed to the menu as its parent.
    menu->OnMeasureItem = [this](int ATag) { return PopupmenuForDVGroupMeasureItem(ATag); };
    menu->OnDrawItem = [this](QPainter& ACanvas, const QRect& ARect, int ATag, bool)
    { PopupmenuForDVGroupDrawItem(ACanvas, ARect, ATag); };
    menu->OnItemClick = [this](int ATag) { PopupMenuForDVGroupClick(ATag); };
    // The index becomes the item's tag, which ties it to its text, image and pattern index. The
    // last argument is true for items 6, 12, 18 and so on, and false for the first six. The
    // painted image and key label come from the drawing handler, not from this caption.
    for (int i = 0; i < FDVGroupTexts.size(); ++i)
        menu->AddItem(QStringLiteral("asdf(&%1)").arg(PopupMenu_SetDuration_GetItemKeyText(i, 0)), i,
                      i >= 6 && i % 6 == 0);
    FPopupMenuForSetDVGroup = menu;
}

void TFormZvk4Main::CreateAndPopupMenuForSetDVGroup(const QPoint& AScreenPos)
{
    CreateMenuForSetDVGroup();
    if (FPopupMenuForSetDVGroup)
    {
        // The typed count is left alone while the menu is open; the click handler clears it after
        // the model has computed the change.
        PopupMenu(FPopupMenuForSetDVGroup, AScreenPos);
        return;
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Reached when no pattern fitted. With the preference on and no selection, the same command
    // may insert a barline at the caret instead.
    if (model && model->Selection_IsEmpty() && ApplicationOptions_Current().General.bAutoInsertBarline)
    {
        TZvk4ABCTextReplaceItems items;
        TrecZvk4Selection selection;
        if (model->CanAutoInsertBarline_Caret(items, selection))
        {
            const TrecZvk4SymbolNote* left = model->Basic_GetNoteRec(model->GetCaretLeftPos());
            const int typed = TZvk4SimpleBuffer::TypedNoteCount;
            // The barline goes in after exactly one typed note, or when nothing was typed and the
            // note left of the caret has a right line. With three typed notes nothing is inserted,
            // although the model could do it.
            if (typed == 1 || (typed == 0 && left && left->WithRightline()))
                ApplyReplaceItems(items, &selection, nullptr, false);
        }
    }
    TZvk4SimpleBuffer::TypedNoteCount = 0;
}

void TFormZvk4Main::CreateAndPopupMenuForSetDVGroup_FromButton(QWidget* AButton)
{
    if (AButton)
        CreateAndPopupMenuForSetDVGroup(GetPopPosForPopupMenu_FromButton(AButton));
}

void TFormZvk4Main::CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection()
{
    CreateAndPopupMenuForSetDVGroup(GetPopPosForPopupMenu_FromCaretOrSelection());
}

void TFormZvk4Main::PopupMenuForDVGroupClick(int ATag)
{
    // The tag is checked against the index list, since that is the list read next; the drawing
    // handler checks against the texts instead.
    if (ATag < 0 || ATag >= FDVGroupItemIndexes.size())
        return;
    const TrecZvk4DVGroupItem item = DVGroupItems_Current().GetItem(FDVGroupItemIndexes[ATag]);
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (model && model->CanSetDVGroup_CaretOrSelection(item, items, selection))
        ApplyReplaceItems(items, &selection, nullptr, false);
    // Cleared even if the model refused the pattern, but only after it was asked.
    TZvk4SimpleBuffer::TypedNoteCount = 0;
}

QSize TFormZvk4Main::PopupmenuForDVGroupMeasureItem(int) const
{
    return QSize(cDVGroupItemWidth, cDVGroupItemHeight);
}

void TFormZvk4Main::PopupmenuForDVGroupDrawItem(QPainter& ACanvas, const QRect& ARect, int ATag)
{
    // The painter is expected to arrive with the item's background as its brush. Filling comes
    // before the tag check, so an item with a bad tag still gets a background.
    ACanvas.fillRect(ARect, ACanvas.brush());
    if (ATag < 0 || ATag >= FDVGroupTexts.size())
        return;
    // A reference into the list, so the image assigned below stays cached for the next repaint.
    QImage& notes = FDVGroupItemImages[ATag];
    const qreal ratio = ACanvas.device() ? ACanvas.device()->devicePixelRatioF() : 1.0;
    // A changed ratio, as when the window moves to another screen, makes the cached image the
    // wrong resolution, so it is drawn anew.
    if (notes.isNull() || notes.devicePixelRatio() != ratio)
    {
        // Drawn once per item; a repaint (the selection moving) only copies it.
        QString text = FDVGroupTexts[ATag];
        // The meter is put in front of a copy of the text, so the stored pattern stays unchanged.
        // dvgiuc4thDot gives 6/8 and dvgiuc8th gives 3/8; other beat units draw the pattern
        // without a prefix.
        if (FDVGroupUCDV == dvgiuc4thDot)
            text.prepend(QStringLiteral("6/8{C:0.05,None} "));
        else if (FDVGroupUCDV == dvgiuc8th)
            text.prepend(QStringLiteral("3/8{C:0.05,None} "));
        // The size is rounded up so that no edge is cut off: an item of 140 by 50 at a ratio of
        // 1.25 needs 175 by 62.5 pixels and gets 175 by 63.
        notes = QImage(int(std::ceil(ARect.width() * ratio)), int(std::ceil(ARect.height() * ratio)),
                       QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is created, so the drawing below can use the item's own units at
        // any ratio.
        notes.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels; the transparent fill also lets the item's
        // background show through around the notes.
        notes.fill(Qt::transparent);
        QPainter p(&notes);
        // Starting at x 35 leaves the left side free for the key label, and half the height
        // centres the notes, at 25 for an item 50 high. The painter ends with this block, before
        // the image is copied to the canvas.
        DrawAttachBranchFromABCText_Canvas_VCentered(p, text, QString(), Qt::black, nssNormal, true,
                                                     GetPreviewScale(), QPointF(35, ARect.height() / 2.0));
    }
    ACanvas.drawImage(ARect.topLeft(), notes);
    DrawItemFrameAndKey(ACanvas, ARect, PopupMenu_SetDuration_GetItemKeyTextOrEmpty(ATag, 0));
}

// --- the duration menu ----------------------------------------------------------------------------

void TFormZvk4Main::CreateMenuForSetDuration()
{
    if (FPopupMenuForSetDuration)
    {
        FPopupMenuForSetDuration->close();
        FPopupMenuForSetDuration->deleteLater();
        FPopupMenuForSetDuration = nullptr;
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return;
    // The note at the caret or at the selection's start provides the pitches for the menu. Without
    // a note the menu member stays null and nothing pops up.
    const TrecZvk4SymbolNote* note = model->Basic_GetNoteRec(model->GetBasicIndexOfCaretOrSelectionStart());
    if (!note)
        return;
    // The chosen duration comes back through the callback and is applied to the caret or selection
    // as it stands at that moment.
    FPopupMenuForSetDuration = new TZvkPopmenu_SetDuration(
        note->GetPitches(), [this](TZvk4Duration ADuration) { Operation_ChangeNote_SetDuration_CaretOrSelection(ADuration); },
        this);
}

void TFormZvk4Main::PopupMenuForSetDuration_FromScreenPos(const QPoint& AScreenPos)
{
    PopupMenu(FPopupMenuForSetDuration, AScreenPos);
}

void TFormZvk4Main::CreateAndPopupMenuForSetDuration_FromScreenPos(const QPoint& AScreenPos)
{
    CreateMenuForSetDuration();
    PopupMenuForSetDuration_FromScreenPos(AScreenPos);
    // Asking for this menu ends the typed run, even if no menu could be built.
    TZvk4SimpleBuffer::TypedNoteCount = 0;
}

void TFormZvk4Main::CreateAndPopupMenuForSetDuration_FromButton(QWidget* AButton)
{
    CreateAndPopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromButton(AButton));
}

void TFormZvk4Main::CreateAndPopupMenuForSetDuration_FromCaretOrSelection()
{
    CreateAndPopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromCaretOrSelection());
}
