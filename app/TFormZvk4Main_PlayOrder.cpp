// The main window's commands on a song's custom play order: the order's text on the song's first
// note written, cleared, extended by the selection's measures and edited in its dialog.

#include "app/TFormZvk4Main.h"

#include "dialogs/IZvk4CustomPlayOrderHost.h"
#include "dialogs/TFormEditCustomPlayOrder.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4References.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"

namespace
{

// The order's text sits this far above the first note.
constexpr float cOrderOffsetY = -1.5f;

// The main window behind the play-order dialog.
class TPlayOrderDialogHost : public IZvk4CustomPlayOrderHost
{
public:
    // The host keeps a reference and owns nothing, so the form must outlive it; the dialog command
    // below keeps the host on its stack while the dialog runs.
    explicit TPlayOrderDialogHost(TFormZvk4Main& AForm) : FForm(AForm) {}

    TZvk4SimpleBuffer* ScoreModel() override { return FForm.GetSimpleBuffer(); }
    void Redraw() override { FForm.Redraw(false); }
    void MoveScoreToSystemMeasureRange(const TQXRange& ASystemMeasureRange) override
    {
        FForm.MoveScoreToSystemMeasureRange(ASystemMeasureRange);
    }
    void MoveScore(bool bHorz, bool bBackward) override { FForm.MoveScore(bHorz, false, bBackward); }
    // The zoom is followed by a fast redraw, which draws from the current model without compiling
    // the text again.
    void ZoomAtScorePanelCenter(float AFactor) override
    {
        FForm.Operation_ZoomAtScorePanelCenter(AFactor);
        FForm.Redraw_Fast(false);
    }
    bool AuxInfoIsShowed() override { return FForm.AuxInfoIsShowed(); }
    // True brings back the default auxiliary information, false hides it.
    void SetAuxInfoVisible(bool bDefault) override
    {
        if (bDefault)
            FForm.Operation_SetAuxInfoVisibleToDefault();
        else
            FForm.Operation_SetAuxInfoVisibleToNone(true);
    }

private:
    TFormZvk4Main& FForm;
};

} // namespace

// The order is stored as an attachment, so clearing it means finding that attachment's index and
// applying a remove edit. Without a song at the caret, or without a stored order, nothing changes
// and the result is false.
bool TFormZvk4Main::Operation_ComplexOrder_Clear()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int song = model->GetSongOfCaret();
    if (song < 0)
        return false;
    TrecZvk5RepeatRangeArray order;
    int check = 0;
    // The index starts at -1 and a negative value after the call means that the song has no stored
    // order, which decides between adding and changing in the method below.
    int attach = -1;
    model->Song_GetComplexOrder(song, order, check, attach);
    if (attach < 0)
        return false;
    // A removal still names the kind it removes.
    TrecZvk4SectionItem_Attachments value;
    value.SetToDefaultForText();
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanEditAttachText(setRemove, -1, attach, value, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// This is the common way of writing the order: the selection command and the dialog both end here.
// The stored order is looked up again, then the attachment is deleted, added or changed, and the
// one list of replacements is applied at the end.
bool TFormZvk4Main::Operation_ComplexOrder_UpdateFromNewValue(const TrecZvk5RepeatRangeArray& NewValue)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int song = model->GetSongOfCaret();
    // The first note carries the order, so a song without a note is refused; a negative song index
    // never reaches the lookup.
    const int first = song >= 0 ? model->Song_GetFirstNote(song) : -1;
    if (first < 0)
        return false;
    TrecZvk5RepeatRangeArray order;
    int check = 0;
    int attach = -1;
    model->Song_GetComplexOrder(song, order, check, attach);
    TZvk4ABCTextReplaceItems items;
    if (NewValue.IsInvalid())
    {
        // An order without a piece goes away; without an order there is nothing to take away.
        if (attach < 0 || !model->CanDeleteAttachSymbol(attach, items))
            return false;
    }
    else
    {
        TrecZvk4SectionItem_Attachments value;
        value.InitializeToText(NewValue.ToABCText(), fuAttachText1, 0.0f, -2.5f, 1.0f, 1.0f, {});
        // The vertical offset is set after InitializeToText because that call fills the record and
        // would overwrite a value set earlier.
        value.Header.OffsetCoef.Y = cOrderOffsetY;
        TrecZvk4ABCTextReplaceItem item;
        // Adding names the note and passes -1 for the attachment; changing names the attachment
        // and passes -1 for the note, so the order is edited where it already hangs.
        const bool bDone = attach < 0 ? model->CanEditAttachText(setAdd, first, -1, value, item)
                                      : model->CanEditAttachText(setChange, -1, attach, value, item);
        if (!bDone)
            return false;
        items.append(item);
    }
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// The selection goes through three counts: basic symbols to measures, measures to system measures
// of the document, and those to the song's own measures. The result is appended to the stored
// order and the whole order is written back.
bool TFormZvk4Main::Operation_ComplexOrder_AddMeasureRangeFromSelection()
{
    if (!CheckSelection_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const TQXRange measures = model->GetMeasureRangeFromBasicIndexRange(model->GetBasicIndexRangeFromSelection(false));
    const TQXRange columns = model->System_GetSystemMeasureRangeFromMeasureRange(measures);
    const int song = model->GetSongOfCaret();
    // The selected measures must lie wholly within the caret's song; a selection that runs on into
    // a neighbouring song is refused, since the stored order has no way to count measures outside
    // its own song.
    if (song < 0 || columns.IsInvalidOrEmpty() ||
        !model->SectionInfo_Get_SystemMeasureIndexRange(song).Include(columns))
        return false;
    TrecZvk5RepeatRangeArray order;
    int check = 0;
    int attach = -1;
    model->Song_GetComplexOrder(song, order, check, attach);
    // The stored order counts the song's own measures.
    order.AddItem(model->Song_GetSystemMeasureRange_FromDocToSong(song, columns));
    return Operation_ComplexOrder_UpdateFromNewValue(order);
}

// The dialog works on a copy of the order in info and reaches the score through the host. The text
// is written after the dialog is accepted, so a cancelled dialog leaves the document as it was and
// returns false.
bool TFormZvk4Main::Operation_ComplexOrder_DetailSetupWithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    const int song = model->GetSongOfCaret();
    if (song < 0)
        return false;
    TrecZvk5FormInfo_EditCustomPlayOrder info;
    info.SetToDefault();
    TrecZvk5RepeatRangeArray order;
    int check = 0;
    int attach = -1;
    model->Song_GetComplexOrder(song, order, check, attach);
    // Data goes both ways: it carries the stored ranges in and, after acceptance, the edited
    // ranges out.
    info.Data = order.RangeArray;
    // The dialog counts the song's own measures, as the stored order does.
    info.MaxDataRange =
        model->Song_GetSystemMeasureRange_FromDocToSong(song, model->SectionInfo_Get_SystemMeasureIndexRange(song));
    info.NoteDataRange = model->Song_GetSystemMeasureRange_FromDocToSong(
        song, model->SectionInfo_Get_SystemMeasureIndexRange_HasNote(song));
    info.Data_Auto = model->Song_GetAutoRepeatRangeArray_FromCaretSong();
    info.Data_TwicePerLine = model->Song_GetTwicePerLineRangeArray_FromCaretSong();

    TrecZvk5DisplayOption_CustomPlay& display = References_Current().DisplayOption_CustomPlay;
    // The defaults come first, since they would wipe the song index; the redraw then shows the
    // score with this display option before the dialog opens.
    display.SetToDefault();
    display.SongIndex = song;
    Redraw(false);

    TPlayOrderDialogHost host(*this);
    bool bChanged = false;
    if (ExecuteEditCustomPlayOrder(info, &host, this))
    {
        TrecZvk5RepeatRangeArray newOrder;
        newOrder.RangeArray = info.Data;
        bChanged = Operation_ComplexOrder_UpdateFromNewValue(newOrder);
    }
    // The display option is reset on acceptance and on cancelling alike, and the redraw removes
    // its traces from the score. The option is fetched anew here instead of through the reference
    // taken before the dialog.
    References_Current().DisplayOption_CustomPlay.SetToDefault();
    Redraw(false);
    return bChanged;
}
