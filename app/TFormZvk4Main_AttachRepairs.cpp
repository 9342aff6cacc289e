// Attachments moved with the selection, their locations rewritten, dragged, repaired when too
// far, the section cleared, and the document text reformatted.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkAttachmentsBatchOps.h"
#include "model/TZvk4SimpleBuffer.h"

// --- moving and locations ----------------------------------------------------------------------

bool TFormZvk4Main::Operation_MoveAttachments_Selection(int Offset)
{
    // The check is called with false and the message is shown here, since this command accepts two
    // modes and its text names both.
    if (!CheckSelection_StandardOrLayoutMode(false))
    {
        ShowMessage(QStringLiteral("必须在标准模式，或者排版模式，\r\n并且有选区(拖动鼠标抹黑)，\r\n才能进行此操作."));
        return false;
    }
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    // Offset applies to the attachments of the basic symbols in the selected range; if the
    // computation finds nothing to move, the text stays unchanged.
    if (!model->CanMoveAttachments(model->Selection_GetBasicRange(), Offset, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Rewrites the location of the note attachments in the whole document, so neither a selection nor
// a mode is required. With bAddUndoItem false the caller has to add the undo step itself.
bool TFormZvk4Main::Operation_Attachments_SetHorzLocation_AttachToNote(int HorzLocationType, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model || !model->Attachments_SetHorzLocation_AttachToNote_All(HorzLocationType, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}

bool TFormZvk4Main::Operation_Attachments_SetHorzLocation_AttachToBarline(bool bAtAt, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model || !model->Attachments_SetHorzLocation_AttachToBarline_All(bAtAt, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}

// Translates a menu item's name into a location command. True means that the text was changed, so
// a known item can still return false if there was nothing to rewrite.
bool TFormZvk4Main::mnuPopABCText_SetAttachmentsHorzLocationClick(const QString& AItemName)
{
    static const QString cPrefix = QStringLiteral("mnuPopABCText_SetAttachmentsHorzLocation_");
    // The name ending in "Note_Type1" leaves exactly that as Kind and leads to type 1. A name
    // without the prefix gives an empty Kind, which matches no case and ends in false.
    const QString Kind = AItemName.startsWith(cPrefix) ? AItemName.mid(cPrefix.size()) : QString();
    if (Kind == QLatin1String("Note_Type0"))
        return Operation_Attachments_SetHorzLocation_AttachToNote(0, true);
    if (Kind == QLatin1String("Note_Type1"))
        return Operation_Attachments_SetHorzLocation_AttachToNote(1, true);
    if (Kind == QLatin1String("Note_Type2"))
        return Operation_Attachments_SetHorzLocation_AttachToNote(2, true);
    // The barline types map to a flag and not to a number: Type0 is true and Type1 is false.
    if (Kind == QLatin1String("Barline_Type0"))
        return Operation_Attachments_SetHorzLocation_AttachToBarline(true, true);
    if (Kind == QLatin1String("Barline_Type1"))
        return Operation_Attachments_SetHorzLocation_AttachToBarline(false, true);
    return false;
}

// --- drags -------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(const TGPPointF& ANewOffsetCoef)
{
    if (!CheckHighlightedAttachment_ExtendMode(false))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    // The attachment keeps the symbol it belongs to, and only its offset changes. A refusal is
    // told to the user, as the drag would otherwise end without a visible reason: a symbol can't
    // be dragged to another page unless what it is attached to changes too.
    if (!model->CanChangeAttachmentsSymbolOffsetCoef(model->Highlight_GetAttachIndex(), ANewOffsetCoef, item))
    {
        ShowMessage(QStringLiteral("不允许跨页拖动符号！除非相应的改变关联位置。"));
        return false;
    }
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(const TGPPointF& ANewOffsetCoef)
{
    if (!CheckHighlightedAttachment_ExtendMode(false))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    int attachTo = -1;
    TrecZvk4ABCTextReplaceItem item;
    // Here the model also looks for the basic symbol that suits the new place best. The index
    // found comes back in attachTo, but the change itself is already in the item, so nothing more
    // is done with it.
    if (!model->CanChangeAttachTo_ToBestBasicSymbol(model->Highlight_GetAttachIndex(), true, ANewOffsetCoef, attachTo,
                                                    item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int ANewBasicIndex,
                                                                         const TGPPointF& ANewOffsetCoef)
{
    if (!CheckHighlightedAttachment_ExtendMode(false))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    // The original stays in place; the copy goes to ANewBasicIndex with the given offset, and the
    // highlight that comes back is passed on with the edit.
    if (!GetSimpleBuffer()->CanDuplicateAttachmentsSymbol_Highlight(ANewBasicIndex, ANewOffsetCoef, item, highlight))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_Drag_ResizingLineSymbol(const TrecZvk4SymbolBufferIndex& ADragged,
                                                      const TrecZvk4SymbolResizeInfo& AResizeInfo)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Only attachments can be resized here. The test must come before BufferInex is used, since
    // CanResizeAttachmentsSymbol takes that number as an attachment index.
    if (!model || !EditMode_IsExtend(FEditMode) || !ADragged.IsAttach())
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanResizeAttachmentsSymbol(ADragged.BufferInex, AResizeInfo, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- clean-up and repairs ----------------------------------------------------------------------

bool TFormZvk4Main::Operation_Cleanup_Section_Attachments()
{
    if (!CheckStandardMode(false))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    if (!GetSimpleBuffer()->CanClearSection_Attachments(item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_CheckAllAttachments_TooFar_2()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    int tooFar = 0;
    int checked = 0;
    TZvk4ABCTextReplaceItems items;
    // False from the check means nothing too far away was found. The command still returns true,
    // as the question has been answered.
    if (!model || !model->CheckAllAttachments_TooFar_2(tooFar, checked, items))
    {
        ShowMessage(QStringLiteral("没有发现偏离太远的Attachments符号."));
        return true;
    }
    // Found but none repairable still counts as one step.
    if (!ApplyReplaceItems(items, nullptr, nullptr, false))
    {
        // With no item applied there was no redraw and no undo step from ApplyReplaceItems, so
        // both are done by hand.
        Redraw(false);
        UndoRedo_AddItem();
    }
    // The first number is what was found, the second what was repaired, taken from the count of
    // items: 5 found with 3 items reads as 5 and 3.
    ShowMessage(QStringLiteral("发现了%1个偏离太远的Attachments符号，修正了其中的%2个。").arg(tooFar).arg(items.size()));
    return true;
}

// --- reformatting the text ---------------------------------------------------------------------

bool TFormZvk4Main::Operation_ReformatABCText()
{
    if (!FABCSynRichEdit || !GetSimpleBuffer())
        return true;
    // Holding Shift while choosing the menu item selects the other form of the locations. The
    // state is read once, so all steps below work with the same choice.
    const bool bBasicIndexForms = MainMenuShiftState() == TQXMyUtilsWindows::ssShift;
    // Each step reads the model rebuilt from the step before; none takes an undo step.
    auto step = [this](const std::function<bool(const TZvk4SimpleBuffer&, TZvk4ABCTextReplaceItems&)>& ACompute) {
        // The model is fetched anew for each step, because the items refer to the text as it
        // stands and the step before may have changed it. A step with nothing to do returns false
        // and is skipped without stopping the rest.
        const TZvk4SimpleBuffer* model = GetSimpleBuffer();
        TZvk4ABCTextReplaceItems items;
        if (model && ACompute(*model, items))
            ApplyReplaceItems(items, nullptr, nullptr, false, false);
    };
    // Comments go first and blank lines second, so that lines left empty by a removed comment are
    // caught as well.
    step([](const TZvk4SimpleBuffer& M, TZvk4ABCTextReplaceItems& AItems) {
        return M.GetABCBuffer() && M.GetABCBuffer()->FormatSectionVoice_RemoveComment(AItems);
    });
    step([](const TZvk4SimpleBuffer& M, TZvk4ABCTextReplaceItems& AItems) {
        return M.GetABCBuffer() && M.GetABCBuffer()->FormatSectionVoice_RemoveBlankLines(AItems);
    });
    step([](const TZvk4SimpleBuffer& M, TZvk4ABCTextReplaceItems& AItems) {
        return M.FormatABCText_SectionVoice_Wrap(AItems);
    });
    step([bBasicIndexForms](const TZvk4SimpleBuffer& M, TZvk4ABCTextReplaceItems& AItems) {
        return M.Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(bBasicIndexForms, AItems);
    });
    // The flag is the reverse of the one above: with Shift held the attachments get true and this
    // call gets false.
    Operation_LyricVersePrefix_NormalizeHorzLocation(!bBasicIndexForms, false);
    step([](const TZvk4SimpleBuffer& M, TZvk4ABCTextReplaceItems& AItems) {
        return M.PageBuffer_CleanUpInvalidSectionItem(AItems);
    });
    // Works on the editor's text directly and not through replace items, so it comes after the
    // last step that computes items from the model.
    FABCSynRichEdit->RemoveContinueEmptyLines();
    Redraw(false);
    // The single undo step for the whole command; since the steps above add none, one undo takes
    // back all of them.
    UndoRedo_AddItem();
    return true;
}

void TFormZvk4Main::ReformatVoiceSection()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !model->GetABCBuffer())
        return;
    TrecZvk4ABCTextReplaceItem item;
    // The new text is worked out from the current model first, then the buffer turns it into one
    // item that replaces the voice section.
    model->GetABCBuffer()->SectionVoice_SetNewABCText(ReformatVoiceSection_GetNewABCText(*model), item);
    TZvk4ABCTextReplaceItems items{item};
    // Unlike the steps of Operation_ReformatABCText, this call leaves the undo argument at its
    // default.
    ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::mnuPopABCText_Reformat2Click()
{
    ReformatVoiceSection();
    // True reports the menu item as handled, even if there was no model and nothing was
    // reformatted.
    return true;
}
