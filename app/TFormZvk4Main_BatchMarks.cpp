// The main window's batch marks over the selection's lines: bar numbers, line numbers, melody
// lines, beat drawings and solfège names, with their dialogs and the passes their "应用" runs.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormAddBeatDrawing.h"
#include "dialogs/TFormAddDoReMi.h"
#include "dialogs/TFormAddLineNumber.h"
#include "dialogs/TFormAddMelodyLines.h"
#include "dialogs/TZvk4FormAddBarNumber.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"

namespace
{
using TBatchPass = std::function<bool(const TZvk4SimpleBuffer&, const TQXRange&, TZvk4ABCTextReplaceItems&)>;

// The pass over the selection's lines, applied as one edit with the selection and highlight
// kept; without a selection nothing changes.
bool RunBatchPass(TFormZvk4Main& AForm, const TBatchPass& APass, bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    // The null test comes first because the selection is asked through the same pointer.
    if (!model || model->Selection_IsEmpty())
        return false;
    const TQXRange lines = model->BatchMarks_GetLineRange();
    TZvk4ABCTextReplaceItems items;
    // The line range is checked before the pass sees it, so a pass can index lines from it
    // directly. A pass that returns false leaves its items unapplied, even if it had already
    // filled some.
    if (!model->Line_CheckIndex(lines) || !APass(*model, lines, items))
        return false;
    // The two null pointers stand for a new selection and a new highlight; passing none keeps the
    // current ones.
    return AForm.ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}

// Gate of the melody-line and beat-drawing dialogs, which also work in layout mode. The solfège
// dialog tests for standard mode alone, and the number dialogs go through
// CheckSelection_StandardMode.
bool StandardOrLayout(TFormZvk4Main& AForm)
{
    return EditMode_IsStandard(AForm.EditMode()) || EditMode_IsLayout(AForm.EditMode());
}
} // namespace

// --- the passes ----------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_AddBarNumber_Selection_NoDialog(const TrecDataForAddBarNumber& AData, bool bDeleteOnly)
{
    // The lambda holds AData and bDeleteOnly by reference. That works because RunBatchPass calls
    // it before returning and stores it nowhere; a pass that ran later would need copies.
    return RunBatchPass(
        *this,
        [&](const TZvk4SimpleBuffer& B, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
        { return B.CanAddBarNumbers_Lines(L, AData, bDeleteOnly, I); },
        true);
}

bool TFormZvk4Main::Operation_AddLineNumber_Selection_NoDialog(const TrecDataForAddLineNumber& AData, bool bDeleteOnly,
                                                               bool, bool bAddUndoItem)
{
    // The unnamed bool in the signature is accepted but has no effect here; the same goes for the
    // beat, solfège and melody passes below. Callers control the undo item through the last
    // argument.
    return RunBatchPass(
        *this,
        [&](const TZvk4SimpleBuffer& B, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
        { return B.CanAddLineNumbers_Lines(L, AData, bDeleteOnly, I); },
        bAddUndoItem);
}

bool TFormZvk4Main::Operation_AddBeatDrawing_NoDialog(const TrecBeatDrawingOperationInfo& AInfo, bool bDeleteOnly,
                                                      bool, bool bAddUndoItem)
{
    return RunBatchPass(
        *this,
        [&](const TZvk4SimpleBuffer& B, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
        { return B.CanAddBeatDrawings_Lines(L, AInfo, bDeleteOnly, I); },
        bAddUndoItem);
}

bool TFormZvk4Main::Operation_AddDoReMi_NoDialog(const TrecDoReMiOperationInfo& AInfo, bool bDeleteOnly, bool,
                                                 bool bAddUndoItem)
{
    return RunBatchPass(
        *this,
        [&](const TZvk4SimpleBuffer& B, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
        { return B.CanAddDoReMi_Lines(L, AInfo, bDeleteOnly, I); },
        bAddUndoItem);
}

bool TFormZvk4Main::Operation_AddMelodyLines_NoDialog(const TrecMelodyLinesOperationInfo& AInfo, bool bDeleteOnly,
                                                      bool, bool bAddUndoItem)
{
    return RunBatchPass(
        *this,
        [&](const TZvk4SimpleBuffer& B, const TQXRange& L, TZvk4ABCTextReplaceItems& I)
        { return B.CanAddMelodyLines_Lines(L, AInfo, bDeleteOnly, I); },
        bAddUndoItem);
}

// --- the dialogs ---------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_AddBarNumber_Selection_WithDialog(bool bForLastOperation)
{
    if (!CheckSelection_StandardMode(true))
        return false;
    TrecFormInfo_AddBarNumber info;
    // Defaults go in before the dialog runs, because the same record carries its starting values
    // in and the user's choices out.
    AddBarNumber_DataSetToDefault(info);
    if (!ExecuteAddBarNumber(info, bForLastOperation, this))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The model is fetched after the dialog has closed, so no pointer is held across it.
    if (!model)
        return false;
    const TQXRange lines = model->GetLineRangeFromSelection();
    // Line_CheckIndex has to come before HasPickupMeasure_Line, which is handed the range's first
    // line. If that line has a pickup measure, the chosen start is replaced: a Start of 1 becomes
    // 0. Without detection or without a pickup the user's number stands.
    if (info.Value.bDetectPickup && model->Line_CheckIndex(lines) && model->HasPickupMeasure_Line(lines.StartIndex))
        info.Value.Mode.Start = 0;
    return Operation_AddBarNumber_Selection_NoDialog(info.Value, info.bDelete);
}

bool TFormZvk4Main::Operation_AddLineNumber_Selection_WithDialog(bool bForLastOperation)
{
    if (!CheckSelection_StandardMode(true))
        return false;
    TrecFormInfo_AddLineNumber info;
    AddLineNumber_DataSetToDefault(info);
    if (!ExecuteAddLineNumber(info, bForLastOperation, this))
        return false;
    // info.bDelete makes this the deleting run; the final true adds the undo item.
    return Operation_AddLineNumber_Selection_NoDialog(info.Value, info.bDelete, true, true);
}

bool TFormZvk4Main::Operation_AddMelodyLines_WithDialog(bool bShowMessage, bool bAddUndoItem, bool bForLastOperation)
{
    if (!StandardOrLayout(*this))
    {
        if (bShowMessage)
            ShowMessage(QStringLiteral("必须在标准模式进行此操作."));
        return false;
    }
    TrecFormInfo_AddMelodyLines info;
    AddMelodyLines_DataSetToDefault(info);
    // These two sizes depend on the window's CoefToWorld_Y, so they are set after the defaults,
    // which would otherwise overwrite them, and before the dialog, which receives the record.
    info.Value.GapY_mm = CoefToWorld_Y(1.0f);
    info.Value.Height_mm = CoefToWorld_Y(2.0f);
    if (!ExecuteAddMelodyLines(info, bForLastOperation, this))
        return false;
    // bShowMessage has done its work in the mode check above; the pass takes it but ignores it.
    return Operation_AddMelodyLines_NoDialog(info.Value, info.bDelete, bShowMessage, bAddUndoItem);
}

bool TFormZvk4Main::Operation_AddBeatDrawing_WithDialog(bool bShowMessage, bool bAddUndoItem, bool bForLastOperation)
{
    if (!StandardOrLayout(*this))
    {
        if (bShowMessage)
            ShowMessage(QStringLiteral("必须在标准模式下进行此操作."));
        return false;
    }
    TrecFormInfo_AddBeatDrawing info;
    AddBeatDrawing_DataSetToDefault(info);
    info.Value.GapY_mm = CoefToWorld_Y(1.0f);
    // The beat drawing starts from a coefficient of 1.5 for its height, where the melody lines use
    // 2.0; the gap coefficient is 1.0 in both.
    info.Value.Height_mm = CoefToWorld_Y(1.5f);
    if (!ExecuteAddBeatDrawing(info, bForLastOperation, this))
        return false;
    // The dialog returns an action rather than a flag. Only cBeatDrawingActionDelete becomes a
    // delete-only run; another action value takes the adding path.
    return Operation_AddBeatDrawing_NoDialog(info.Value, info.Action == cBeatDrawingActionDelete, bShowMessage,
                                             bAddUndoItem);
}

bool TFormZvk4Main::Operation_AddDoReMi_WithDialog(bool bShowMessage, bool bAddUndoItem, bool bForLastOperation)
{
    if (!EditMode_IsStandard(EditMode()))
    {
        ShowMessage(QStringLiteral("必须在标准模式下进行此操作."));
        return false;
    }
    TrecFormInfo_AddDoReMi info;
    info.SetToDefault();
    if (!ExecuteAddDoReMi(info, bForLastOperation, this))
        return false;
    // The pass runs over the selection's lines like the others, so with an empty selection it
    // returns false even after the dialog was confirmed.
    return Operation_AddDoReMi_NoDialog(info.Value, info.bDeleteOnly, bShowMessage, bAddUndoItem);
}
