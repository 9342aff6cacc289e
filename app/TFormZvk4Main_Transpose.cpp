// The transposition commands of the main window: by key, by the transposition dialog, and the
// pitch tools' dialogs (accidental writing, accidental replacement, staff copy renaming).

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Each hook, when set, takes the place of one dialog: it receives the same record to fill in, and
// its result stands for accepting or cancelling. They are static, so one hook serves all main
// windows, and an empty function means that the real dialog is shown.
std::function<bool(TrecZvk4FormInfo_Transpose&)> TFormZvk4Main::TransposeHook;
std::function<bool(TrecZvk4RewriteAccidentAttr&)> TFormZvk4Main::RewriteAccidentalHook;
std::function<bool(TrecAddOrRemoveAccident&)> TFormZvk4Main::AddOrRemoveAccidentalHook;
std::function<bool(TrecFormInfo_StaffToJP&)> TFormZvk4Main::StaffToJPHook;

namespace
{
const char* const cStandardModeOnly = "此操作要求必须在标准模式进行.";
} // namespace

bool TFormZvk4Main::ExecuteTranspose(TrecZvk4FormInfo_Transpose& AInfo)
{
    // The leading :: picks the free function that opens the dialog; without it the name would mean
    // this member, which takes one argument.
    return TransposeHook ? TransposeHook(AInfo) : ::ExecuteTranspose(AInfo, GetSimpleBuffer(), this);
}

bool TFormZvk4Main::ExecuteSetupRewriteAccidentalAttr(TrecZvk4RewriteAccidentAttr& AInfo)
{
    return RewriteAccidentalHook ? RewriteAccidentalHook(AInfo) : ::ExecuteSetupRewriteAccidentalAttr(AInfo, this);
}

bool TFormZvk4Main::ExecuteAddOrRemoveAccidental(TrecAddOrRemoveAccident& AInfo)
{
    return AddOrRemoveAccidentalHook ? AddOrRemoveAccidentalHook(AInfo) : ::ExecuteAddOrRemoveAccidental(AInfo, this);
}

bool TFormZvk4Main::ExecuteStaffToJP(TrecFormInfo_StaffToJP& AInfo)
{
    return StaffToJPHook ? StaffToJPHook(AInfo) : ::ExecuteStaffToJP(AInfo, this);
}

bool TFormZvk4Main::Operation_Transpose_CaretOrSelection_WithoutDialog(int Offset, bool bSemitone, bool bUseFlat)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Stops without a message, unlike the dialog commands below, which tell the user about the
    // standard mode.
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // The model only computes the replacements and the new selection; ApplyReplaceItems carries
    // them out. If the first fails, the second does not run and the text stays untouched.
    if (!model->CanTranspose_CaretOrSelection(Offset, bSemitone, bUseFlat, false, items, selection) ||
        !ApplyReplaceItems(items, &selection, nullptr, false))
        return false;
    NoteOn_Caret();
    return true;
}

bool TFormZvk4Main::Operation_Transpose_Selection_WithDialog_Semitone()
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QString::fromUtf8(cStandardModeOnly));
        return false;
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // Taken once and used again after the text has changed, so the later steps count on the
    // replacements leaving the basic indexes as they were.
    const TQXRange range = model->GetBasicIndexRangeFromSelection(true);
    if (range.IsInvalidOrEmpty())
        return false;
    const int firstNote = model->Basic_FindFirstNote(range);
    TrecZvk4FormInfo_Transpose info;
    info.SetToDefault();
    // A selection without a note gives a negative index and the old key is then taken as 0.
    info.OldKey = firstNote >= 0 ? model->Basic_GetKey(firstNote) : 0;
    if (!ExecuteTranspose(info))
        return false;

    // Each step applies and recompiles before the next one computes; one undo step at the end.
    bool bChanged = false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // The sounding pitches must be read before the first replacement; they are compared below with
    // those read after it.
    const auto oldNotes = model->ForTranspose_GetMidiNotesArray_Selection(true);
    if (model->CanTranspose_Semitone_Selection(info.Offset, true, info.bUseFlat, items, selection) &&
        ApplyReplaceItems(items, &selection, nullptr, false, false))
    {
        bChanged = true;
        // Applying recompiles the score, so the model is fetched again after each successful step
        // and the earlier pointer is no longer used.
        model = GetSimpleBuffer();
        const auto newNotes = model->ForTranspose_GetMidiNotesArray_Selection(true);
        // Corrects accidentals by comparing old and new pitches with the offset: with an offset of
        // 2, a note that sounded as 60 should now sound as 62. If nothing needs correcting, the
        // model from the first step stays in use.
        if (model->ForTranspose_ModifyAccidental(oldNotes, newNotes, info.Offset, range.StartIndex, items) &&
            ApplyReplaceItems(items, nullptr, nullptr, false, false))
            model = GetSimpleBuffer();
    }
    // The temporary voices attached inside the range move with it.
    const bool bNotesMoved = bChanged;
    // Runs even if the main notes did not move. It then counts as a change for undo, but not for
    // the key change, because bNotesMoved was fixed beforehand.
    if (model->CanTransposeAllBranch_FromBasicIndexRange(range, info.Offset, true, info.bUseFlat, items) &&
        ApplyReplaceItems(items, nullptr, nullptr, false, false))
    {
        bChanged = true;
        model = GetSimpleBuffer();
    }
    // The key change keeps the sound only of notes that moved: none moved, none is written.
    if (info.bAddKeyChange && bNotesMoved)
    {
        TrecZvk4KeySignature key;
        // The key moves against the notes: from old key 0 with an offset of 2, FromKey12 receives
        // -2. The argument can thus be negative.
        key.FromKey12(info.OldKey - info.Offset);
        TrecZvk4ABCTextReplaceItem item;
        // The first note is looked up again from the present selection, since the first step also
        // set a new one.
        const int note = model->Basic_FindFirstNote(model->GetBasicIndexRangeFromSelection(true));
        if (model->CanAddOrChangeKeyChange(note, key, item))
        {
            items = {item};
            // The call stands to the left of ||, so it always runs, and a failure here does not
            // erase the changes made before.
            bChanged = ApplyReplaceItems(items, nullptr, nullptr, false, false) || bChanged;
        }
    }
    // The steps above pass false as their last argument and leave undo to this line, so the user
    // takes the whole transposition back at once. A run without changes adds no undo step.
    if (bChanged)
        UndoRedo_AddItem();
    return bChanged;
}

namespace
{
// Leaves out the items that would write what stands there already.
bool KeepChanges(const TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& AItems)
{
    // The ranges refer to the text of AModel, so it has to be the same model that computed the
    // items.
    AItems.removeIf([&AModel](const TrecZvk4ABCTextReplaceItem& AItem)
                    { return AModel.GetABCText(AItem.TextRange) == AItem.NewText; });
    // False for an empty list ends the caller's && chain, so a command that would change nothing
    // neither replaces text nor reports success.
    return !AItems.isEmpty();
}
} // namespace

bool TFormZvk4Main::Operation_RewriteAccidental_Selection_WithDialog()
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QString::fromUtf8(cStandardModeOnly));
        return false;
    }
    TrecZvk4RewriteAccidentAttr attr;
    SetupRewriteAccidentalAttr_InfoSetToDefault(attr);
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The model is tested before the dialog opens, so the user is not asked for settings that
    // could not be applied.
    if (!model || !ExecuteSetupRewriteAccidentalAttr(attr))
        return false;
    // Fetched again, because the dialog may run for a long time and the earlier pointer is not
    // relied on after it.
    model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    return model && model->CanChangeNote_RewriteAccident_Selection(attr, items) && KeepChanges(*model, items) &&
           ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_AddOrRemoveAccidental_Selection_WithDialog()
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QString::fromUtf8(cStandardModeOnly));
        return false;
    }
    TrecAddOrRemoveAccident table;
    // The record gets its defaults before the dialog or hook sees it, so fields that neither
    // touches still hold valid values.
    AddOrRemoveAccidental_InfoSetToDefault(table);
    if (!GetSimpleBuffer() || !ExecuteAddOrRemoveAccidental(table))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    // Compute, drop what is unchanged, apply: each step runs only if the one before left something
    // to do.
    return model && model->CanChangeNote_AddOrRemoveAccidental_Selection(table, items) &&
           KeepChanges(*model, items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_StaffToJP_Selection_WithDialog()
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QString::fromUtf8(cStandardModeOnly));
        return false;
    }
    TrecFormInfo_StaffToJP info;
    StaffToJP_InfoSetToDefault(info);
    // A cancelled dialog ends the command before any replacement is computed.
    if (!GetSimpleBuffer() || !ExecuteStaffToJP(info))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    return model && model->CanChangeNote_StaffToJP_Selection(info.SharpCount, info.bConvertToShouDiao, items) &&
           KeepChanges(*model, items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}
