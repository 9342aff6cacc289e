// Single lyrics of the main window: edited in their dialog, moved, merged, re-spaced from one of
// them, dragged, given punctuation and prefixes (the prefix menu), and the highlight stepped
// from lyric to lyric.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditLyric.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TZvk4EditMode.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QMenu>

namespace
{
// These captions also serve as commands: PopMenu_LyricPrefixClick compares the clicked text with
// them. They must stay different from the prefixes offered in the same menu.
const QString cPrefix_Remove = QStringLiteral("删除前缀");
const QString cPrefix_Setup = QStringLiteral("设置前缀...");

// The fixed prefixes, then the score's own in attach order, each once.
QStringList LyricPrefixList(const TZvk4SimpleBuffer& AModel)
{
    QStringList list{QStringLiteral("(男)"), QStringLiteral("(女)"), QStringLiteral("(合)"), QStringLiteral("(齐)"),
                     QStringLiteral("(独)"), QStringLiteral("(伴)"), QStringLiteral("(领)"), QStringLiteral("(童)"),
                     QStringLiteral("1."),   QStringLiteral("2."),   QStringLiteral("3."),   QStringLiteral("4."),
                     QStringLiteral("1.2."), QStringLiteral("1.3."), QStringLiteral("2.3.")};
    for (int a = 0; a < AModel.Attach_GetCount(); ++a)
    {
        if (!AModel.Attach_IsLyric(a))
            continue;
        const QString prefix = AModel.Lyric_GetPureLyricData(a).GetPrefixText();
        // The check runs against the whole list, fixed entries included, so a lyric that already
        // uses "(男)" adds no second entry. Lyrics without a prefix are skipped, as they would give
        // a blank menu item.
        if (!prefix.isEmpty() && !list.contains(prefix))
            list << prefix;
    }
    return list;
}

// Masks the shift state down to these three keys, so that comparing the result with one of them
// means that key alone is held, whatever other bits are set.
constexpr unsigned cModifierKeys = TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssAlt | TQXMyUtilsWindows::ssCtrl;
} // namespace

// Changes or removes one lyric; adding is refused at the start. The punctuation and prefix
// commands below end here, so their changes reach the score along the same path.
bool TFormZvk4Main::Operation_EditLyric(TZvk4SymbolEditType AEditType, int ALyricForDblClick,
                                        const TrecZvk4SymbolPureLyricData& NewValue, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || AEditType == setAdd)
        return false;
    // The lyric index counts only in standard mode and when it is not negative. With index 7 in
    // standard mode lyric 7 is edited; in another mode the same call works on the highlighted
    // lyric and ignores the 7.
    const bool bHighlightRoad = !EditMode_IsStandard(FEditMode) || ALyricForDblClick < 0;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    if (AEditType == setChange)
    {
        TrecZvk4ABCTextReplaceItem item;
        const bool bDone = bHighlightRoad ? model->CanChangePureLyric_Highlight(NewValue, item, highlight)
                                          : model->CanChangePureLyric(ALyricForDblClick, NewValue, item);
        if (!bDone)
            return false;
        items << item;
    }
    else if (AEditType == setRemove)
    {
        bool bDone = false;
        // The deletion query is for attached symbols in general, so the lyric test comes first;
        // without it another kind of highlighted symbol could be removed.
        if (bHighlightRoad)
            bDone = model->Highlight_IsLyric() && model->CanDeleteAttachSymbol_Highlight(items, highlight);
        else
            bDone = model->Attach_IsLyric(ALyricForDblClick) && model->CanDeleteAttachSymbol(ALyricForDblClick, items);
        if (!bDone)
            return false;
    }
    else
        return false;
    if (bOnlyCalc)
        return true;
    // Only the highlight road has filled in the new highlight. On the index road it still holds
    // its initial value, so null is passed instead.
    return ApplyReplaceItems(items, nullptr, bHighlightRoad ? &highlight : nullptr, false);
}

bool TFormZvk4Main::Operation_MoveLyrics(int ALyricToMove, bool bToLeft)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // With a lyric index in standard mode the move goes by that index, with -1 for left and 1 for
    // right, and fails without a hint. All other calls need a highlighted lyric.
    if (EditMode_IsStandard(FEditMode) && ALyricToMove >= 0)
    {
        if (!model->Attach_IsLyric(ALyricToMove) || !model->Lyrics_CanMoveLyrics(ALyricToMove, bToLeft ? -1 : 1, item))
            return false;
        TZvk4ABCTextReplaceItems items{item};
        return ApplyReplaceItems(items, nullptr, nullptr, false);
    }
    if (!CheckHighlightedLyric(true))
        return false;
    if (!model->Lyrics_CanMoveLyrics_Highlight(bToLeft, item))
    {
        // The hint gives the likely cause: on a move to the left there is no free place on that
        // side.
        ShowOperationFailedHint(QStringLiteral("移动歌词操作失败.\r\n原因很可能是：向左拖动歌词时，左侧没有空位."));
        return false;
    }
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_MergeLyric(int ALyric)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->Lyrics_CanMergeLyric(ALyric, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// The counterpart for extend mode: the model finds the lyric from the highlight and also returns
// the highlight to set once the text has changed.
bool TFormZvk4Main::Operation_MergeLyric_Highlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    if (!model->Lyrics_CanMergeLyric_Highlight(item, highlight))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_ReformatLyricsVerseFromPos_StandardMode(int ALyricFrom)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanReformatLyricsVerseFromPos(ALyricFrom, items))
        return false;
    // A line already in place gives no replacements and no undo step.
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ReformatLyricsVerseFromPos_Highlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !CheckHighlightedLyric(true))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    if (!model->CanReformatLyricsVerseFromPos_Highlight(items, highlight))
        return false;
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Moves the highlight only. No text is replaced, so a redraw is enough and no undo step is added
// here.
bool TFormZvk4Main::Operation_SelectLyricForEdit(TZvk4MoveDirection ADirection)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Highlight highlight;
    if (!model || !model->CanSelectLyricToEdit_Highlight(ADirection, highlight))
        return false;
    SetHighlight(highlight);
    Redraw_Fast(false);
    return true;
}

// Drops the highlighted lyric on the note at NewPos. Shift alone merges it into the previous
// lyric, Alt alone moves it and re-spaces the rest of the line, and any other combination, Shift
// with Alt included, is a plain move. Dropping it on its own note changes nothing and returns
// false.
bool TFormZvk4Main::Operation_Drag_MovingLyric_Highlight(int NewPos, unsigned ShiftState)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !model->Basic_IsNote(NewPos) || !model->Highlight_IsLyric())
        return false;
    const int lyric = model->Highlight_GetAttachIndex();
    const int note = model->Attach_GetBasicIndex(lyric);
    if (NewPos == note)
        return false;
    const unsigned keys = ShiftState & cModifierKeys;
    if (keys == TQXMyUtilsWindows::ssShift)
    {
        // Only onto the note of the lyric before it in its verse line: the two merge.
        const int verse = model->Lyric_GetVerseBufferIndexFromAttachIndex(lyric);
        // The position in the verse is tested before lyric - 1 is looked up, since the first lyric
        // of a verse has none before it. If lyric 8 is on note position 40 and lyric 7 of the same
        // verse on 36, a drop on 36 may merge them, while a drop on 38 or 44 only redraws.
        const bool bOntoPrevious = NewPos < note && model->Lyric_GetVerseBufferPosFromAttachIndex(lyric) > 0 &&
                                   model->Lyric_GetVerseBufferIndexFromAttachIndex(lyric - 1) == verse &&
                                   model->Attach_GetBasicIndex(lyric - 1) == NewPos;
        TrecZvk4ABCTextReplaceItem item;
        TrecZvk4Highlight highlight;
        if (!bOntoPrevious || !model->Lyrics_CanMergeLyric_Highlight(item, highlight))
        {
            Redraw(false);
            return false;
        }
        TZvk4ABCTextReplaceItems items{item};
        return ApplyReplaceItems(items, nullptr, &highlight, false);
    }
    // The distance is counted in notes, not in buffer positions, because barlines and other
    // symbols take up positions too. From note index 9 to 12 the offset is 3; a drag to the left
    // gives a negative one.
    const int offset = model->Lyrics_GetNoteIndex(NewPos) - model->Lyrics_GetNoteIndex(note);
    TZvk4ABCTextReplaceItems items;
    if (!model->Lyrics_CanMoveLyrics_All_FromLyric(lyric, offset, false, items))
    {
        Redraw(false);
        return false;
    }
    // The last argument holds back the undo step, which is added once at the end, after the
    // re-spacing that Alt may bring.
    bool bChanged = ApplyReplaceItems(items, nullptr, nullptr, false, false);
    if (keys == TQXMyUtilsWindows::ssAlt)
    {
        // The rest of the line follows the moved lyric; one undo step for both.
        const TZvk4SimpleBuffer* moved = GetSimpleBuffer();
        TZvk4ABCTextReplaceItems respace;
        TrecZvk4Highlight highlight;
        if (moved && moved->CanReformatLyricsVerseFromPos_Highlight(respace, highlight) &&
            ApplyReplaceItems(respace, nullptr, &highlight, false, false))
            bChanged = true;
    }
    // One step covers the move and the re-spacing, and none is added if neither call reported a
    // change.
    if (bChanged)
        UndoRedo_AddItem();
    return bChanged;
}

bool TFormZvk4Main::Operation_Lyric_AddBiaoDian_Highlight(int ABiaoDianType)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !CheckHighlightedLyric(true))
        return false;
    const int lyric = model->Highlight_GetAttachIndex();
    if (!model->Attach_IsLyric(lyric))
        return false;
    TrecZvk4SymbolPureLyricData data = model->Lyric_GetPureLyricData(lyric);
    data.CheckCenteredRange();
    // Works on the local data only, so when the mark cannot be added the score is left as it was.
    if (!data.AddBiaoDian(ABiaoDianType, false))
        return false;
    // The index passed is that of the highlighted lyric, so both roads in Operation_EditLyric
    // reach the same lyric in every edit mode.
    return Operation_EditLyric(setChange, lyric, data, false);
}

bool TFormZvk4Main::Operation_Lyric_AddPrefix_Highlight()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !CheckHighlightedLyric(true))
        return false;
    // The menu is built anew on each call because its entries depend on the prefixes now in the
    // score. The old one is closed at once but deleted later, from the event loop, so that any
    // handler of it still running can finish.
    if (FPopMenu_LyricPrefix)
    {
        FPopMenu_LyricPrefix->close();
        FPopMenu_LyricPrefix->deleteLater();
    }
    FPopMenu_LyricPrefix = new QMenu(this);
    const auto addItem = [this](const QString& ACaption)
    {
        // "&" would become an access key.
        QString shown = ACaption;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = FPopMenu_LyricPrefix->addAction(shown);
        // The caption is captured by value, since the reference would no longer be valid when the
        // item is clicked. It is the text before "&" was doubled, so the handler gets the real
        // prefix.
        connect(action, &QAction::triggered, this, [this, ACaption]() { PopMenu_LyricPrefixClick(ACaption); });
    };
    for (const QString& prefix : LyricPrefixList(*model))
        addItem(prefix);
    FPopMenu_LyricPrefix->addSeparator();
    addItem(cPrefix_Remove);
    FPopMenu_LyricPrefix->addSeparator();
    addItem(cPrefix_Setup);

    // At the bottom-right corner of the lyric on the screen.
    QPoint pos;
    const TrecZvk4RectAtPage bounds = model->Attach_GetSymbolBounds_RectAtPage(model->Highlight_GetAttachIndex());
    QWidget* box = FScorePanel ? FScorePanel->PaintBox() : nullptr;
    // Without a paint box or a valid page the position stays at its default of (0, 0), and the
    // menu is still shown.
    if (box && bounds.PageIndex >= 0)
    {
        const TGPPoint pt = FScorePanel->Geometry().PagePosToDevicePos(TrecZvk4PagePos::Create(
            bounds.PageIndex, TGPPointF(bounds.Rect.X + bounds.Rect.Width, bounds.Rect.Y + bounds.Rect.Height)));
        // Device pixels of the panel's bitmap to the paint box's points, then to the screen.
        const qreal ratio = box->devicePixelRatioF();
        // Qt widgets measure in logical units, so device pixels are divided by the ratio first:
        // 300 pixels at a ratio of 1.5 become 200.
        pos = box->mapToGlobal(QPointF(pt.X / ratio, pt.Y / ratio)).toPoint();
    }
    PopupMenu(FPopMenu_LyricPrefix, pos);
    return true;
}

// Gets the clicked caption as its only input. The setup entry opens the editing of the lyric and
// leaves; the other entries change the prefix directly.
bool TFormZvk4Main::PopMenu_LyricPrefixClick(const QString& ACaption)
{
    if (ACaption == cPrefix_Setup)
        return EditHighlight_Lyric();
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Checked again because the click comes some time after the menu was built, and the highlight
    // may have changed in between.
    if (!model || !model->Highlight_IsLyric())
        return false;
    const int lyric = model->Highlight_GetAttachIndex();
    TrecZvk4SymbolPureLyricData data = model->Lyric_GetPureLyricData(lyric);
    // Removing is the same change with an empty prefix: a click on "(女)" sets that text, a click
    // on the remove entry sets an empty string, and both go through Operation_EditLyric as a
    // change.
    data.SetPrefixText(ACaption == cPrefix_Remove ? QString() : ACaption);
    return Operation_EditLyric(setChange, lyric, data, false);
}
